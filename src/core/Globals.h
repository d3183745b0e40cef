#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

class Prompter;

// Program-wide alerts, confirmations, prompts and status. Every short
// exchange with the user goes through these functions, which forward to the
// installed prompter.
namespace Globals {

// Installs the prompter (the application's dialogs, or a test's script) and
// returns the one it replaces.
std::unique_ptr<Prompter> SetPrompter(std::unique_ptr<Prompter> prompter);
Prompter& CurrentPrompter();

// The report window opened or activated last; a closed window reads as none.
// A prompt's parent window is held as a plain object: the installed
// prompter shows the windows.
QPointer<QObject>& TopWin();
// Set while the application closes its windows to quit: what a window
// remembers of itself for next time stays as it was.
bool& ApplicationQuitting();

void MyAlert(const QString& message, bool beep = false);
void MyAlert(const QString& message, const QString& helpID, const QString& helpAnchor, bool beep = false);
// The alert with a do-not-warn-again box; the box's state is stored in
// BoolPrefs(prefIndex) when prefIndex >= 0.
void myAlert(const QString& message, bool beep, const QString& caption, int prefIndex);

bool MyConfirm(const QString& message, bool beep, const QString& helpID, bool timeOut);
bool MyConfirm(const QString& message, const QString& explanation, bool beep = false, QObject* parent = nullptr);
bool RealConfirm(const QString& message, bool beep = false);
// MyConfirm before a deletion: "No" is the default answer.
bool ConfirmDelete(const QString& message, const QString& explanation, bool beep = false, QObject* parent = nullptr);
// Save, Don't Save or Cancel: Prompter::kSave, kDiscard or kCancel; a help
// button leads to helpID when one is given.
int SaveConfirm(const QString& message, const QString& explanation, QObject* parent = nullptr,
                const QString& helpID = QString());

QString Ask(const QString& prompt, const QString& defaultText = {}, bool noSheet = false,
            const QString& dontAllow = {}, int maxLength = 0, QObject* parent = nullptr,
            bool allowEmpty = false);
QString AskNum(const QString& prompt, const QString& defaultText = {}, QObject* parent = nullptr,
               bool noSheet = false);
QString AskNote(const QString& prompt, const QString& note, QObject* parent = nullptr);
QString MultiAsk(const QString& prompt, const QString& defaultText = {}, const QString& dontAllow = {},
                 int maxLength = 0, bool allowEmpty = false);

void ShowStatus(const QString& text);
void CloseStatus();

} // namespace Globals
