#pragma once

#include "core/FileChooser.h"

// The Qt file dialogs, application-modal.
class QtFileChooser final : public FileChooser {
public:
    QString OpenFile(const QStringList& nameFilters, const QString& prompt) override;
    QString SaveFile(const QStringList& nameFilters, const QString& prompt, const QString& suggestedName,
                     const QString& title) override;
    QString ChooseFolder(const QString& prompt) override;
};
