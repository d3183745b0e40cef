#include "core/Globals.h"

#include "core/Prefs.h"
#include "core/Prompter.h"
#include "core/Trail.h"
#include "core/Utilities.h"

namespace {

// Until the application installs its dialogs, prompts answer as if cancelled
// and alerts go nowhere: nothing may block on a window that cannot be shown.
class SilentPrompter final : public Prompter {
public:
    void Beep() override {}
    void Alert(const QString&) override {}
    void HelpAlert(const QString&, const QString&, const QString&) override {}
    bool NoWarnAgainAlert(const QString&, int, const QString&) override { return false; }
    int Confirm(const QString&, const QString&, bool) override { return 1; }
    bool MessageConfirm(const QString&, const QString&, QObject*) override { return false; }
    bool RealConfirm(const QString&) override { return false; }
    int SaveConfirm(const QString&, const QString&, QObject*, const QString&) override { return kCancel; }
    QString Ask(const PromptRequest&) override { return {}; }
    void ShowStatus(const QString&) override {}
    void CloseStatus() override {}
};

std::unique_ptr<Prompter>& installed()
{
    static std::unique_ptr<Prompter> prompter = std::make_unique<SilentPrompter>();
    return prompter;
}

void beepIf(bool beep)
{
    if (beep)
        installed()->Beep();
}

// The window a sheet prompt attaches to, or none for the modal prompt.
QObject* sheetParent(bool noSheet, QObject* parent)
{
    if (noSheet)
        return nullptr;
    if (parent)
        return parent;
    // A window that is not shown takes no sheet.
    QObject* top = Globals::TopWin().data();
    return (top && top->property("visible").toBool()) ? top : nullptr;
}

// The one-line prompt, as a sheet on its window when there is one to attach
// to, otherwise application-modal.
PromptRequest sheetRequest(bool noSheet, QObject* parent)
{
    PromptRequest request;
    request.parent = sheetParent(noSheet, parent);
    request.form = request.parent ? PromptRequest::Form::Sheet : PromptRequest::Form::Modal;
    return request;
}

} // namespace

namespace Globals {

std::unique_ptr<Prompter> SetPrompter(std::unique_ptr<Prompter> prompter)
{
    std::unique_ptr<Prompter> previous = std::move(installed());
    installed() = prompter ? std::move(prompter) : std::make_unique<SilentPrompter>();
    return previous;
}

Prompter& CurrentPrompter() { return *installed(); }

bool& ApplicationQuitting()
{
    static bool quitting = false;
    return quitting;
}

QPointer<QObject>& TopWin()
{
    static QPointer<QObject> window;
    return window;
}

void MyAlert(const QString& message, bool beep)
{
    Trail("Globals.MyAlert", [&] {
        beepIf(beep);
        installed()->Alert(message);
    });
}

void MyAlert(const QString& message, const QString& helpID, const QString& helpAnchor, bool beep)
{
    Trail("Globals.MyAlert", [&] {
        beepIf(beep);
        installed()->HelpAlert(message, helpID, helpAnchor);
    });
}

void myAlert(const QString& message, bool beep, const QString& caption, int prefIndex)
{
    Trail("Globals.myAlert", [&] {
        beepIf(beep);
        const bool checked = installed()->NoWarnAgainAlert(message, prefIndex, caption);
        if (prefIndex >= 0)
            Prefs::BoolPrefs(prefIndex) = checked;
    });
}

bool MyConfirm(const QString& message, bool beep, const QString& helpID, bool timeOut)
{
    return Trail("Globals.MyConfirm", [&] {
        beepIf(beep);
        return installed()->Confirm(message, helpID, timeOut) == 0;
    });
}

bool MyConfirm(const QString& message, const QString& explanation, bool beep, QObject* parent)
{
    return Trail("Globals.MyConfirm", [&] {
        beepIf(beep);
        return installed()->MessageConfirm(message, explanation, parent);
    });
}

bool ConfirmDelete(const QString& message, const QString& explanation, bool beep, QObject* parent)
{
    return Trail("Globals.ConfirmDelete", [&] {
        beepIf(beep);
        return installed()->DeleteConfirm(message, explanation, parent);
    });
}

bool RealConfirm(const QString& message, bool beep)
{
    return Trail("Globals.RealConfirm", [&] {
        beepIf(beep);
        return installed()->RealConfirm(message);
    });
}

int SaveConfirm(const QString& message, const QString& explanation, QObject* parent, const QString& helpID)
{
    return Trail("Globals.SaveConfirm",
                 [&] { return installed()->SaveConfirm(message, explanation, parent, helpID); });
}

QString Ask(const QString& prompt, const QString& defaultText, bool noSheet, const QString& dontAllow,
            int maxLength, QObject* parent, bool allowEmpty)
{
    return Trail("Globals.Ask", [&] {
        PromptRequest request = sheetRequest(noSheet, parent);
        request.prompt = prompt;
        request.defaultText = defaultText;
        request.dontAllow = dontAllow;
        request.limit = maxLength;
        request.allowEmpty = allowEmpty;
        return installed()->Ask(request);
    });
}

QString AskNum(const QString& prompt, const QString& defaultText, QObject* parent, bool noSheet)
{
    return Trail("Globals.AskNum", [&] {
        PromptRequest request = sheetRequest(noSheet, parent);
        request.prompt = prompt;
        request.defaultText = defaultText;
        request.filter = QStringLiteral("0123456789-") + Utilities::GetDecimalSym();
        request.numTest = true;
        request.allowEmpty = false;
        return installed()->Ask(request);
    });
}

QString AskNote(const QString& prompt, const QString& note, QObject* parent)
{
    return Trail("Globals.AskNote", [&] {
        PromptRequest request;
        request.form = PromptRequest::Form::Note;
        request.prompt = prompt;
        request.defaultText = note;
        request.parent = parent;
        request.allowEmpty = true;
        return installed()->Ask(request);
    });
}

QString MultiAsk(const QString& prompt, const QString& defaultText, const QString& dontAllow, int maxLength,
                 bool allowEmpty)
{
    return Trail("Globals.MultiAsk", [&] {
        PromptRequest request;
        request.form = PromptRequest::Form::MultiLine;
        request.prompt = prompt;
        request.defaultText = defaultText;
        request.dontAllow = dontAllow;
        request.limit = maxLength;
        request.allowEmpty = allowEmpty;
        return installed()->Ask(request);
    });
}

void ShowStatus(const QString& text)
{
    Trail("Globals.ShowStatus", [&] {
        // The label reads "&" as a mnemonic mark; double it to show it.
        QString shown = text;
        shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
        installed()->ShowStatus(shown);
    });
}

void CloseStatus()
{
    Trail("Globals.CloseStatus", [&] { installed()->CloseStatus(); });
}

} // namespace Globals
