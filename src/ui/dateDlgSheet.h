#pragma once

#include "ui/dateDlgWin.h"

// The date dialog as a sheet: modal to the window it is attached to only
// (application-modal when there is none). In every other respect it is the
// date dialog.
class dateDlgSheet : public dateDlgWin {
    Q_OBJECT

public:
    explicit dateDlgSheet(QWidget* parent = nullptr);

    // The open sheet, or a new one.
    static dateDlgSheet* Shared();

    // Shows the sheet on parent and returns the date entered; null after
    // Cancel or a failure.
    QDate Init(const QString& initialText, QWidget* parent);
    // Attaches and fills the sheet as Init does, without running it.
    void Prepare(const QString& initialText, QWidget* parent);

private:
    static QPointer<dateDlgWin> s_shared;
};
