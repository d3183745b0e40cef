#pragma once

#include "core/FileChooser.h"

#include <QStringList>
#include <deque>

// Answers the open, save and folder dialogs from a script, in order, and
// records what each asked; an unscripted dialog is cancelled.
class ScriptedChooser final : public FileChooser {
public:
    std::deque<QString> answers;
    QStringList prompts;
    // The names the save dialogs suggested.
    QStringList suggested;

    QString OpenFile(const QStringList&, const QString& prompt) override { return next(prompt); }
    QString SaveFile(const QStringList&, const QString& prompt, const QString& suggestedName, const QString&) override
    {
        suggested << suggestedName;
        return next(prompt);
    }
    QString ChooseFolder(const QString& prompt) override { return next(prompt); }

private:
    QString next(const QString& prompt)
    {
        prompts << prompt;
        if (answers.empty())
            return {};
        QString answer = answers.front();
        answers.pop_front();
        return answer;
    }
};
