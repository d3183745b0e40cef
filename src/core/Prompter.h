#pragma once

#include <QString>

class QObject;

// What a text prompt asks for; one request type serves every prompt form.
struct PromptRequest {
    enum class Form {
        Modal,      // the application-modal one-line prompt
        Sheet,      // the one-line prompt attached to a window
        Note,       // the multi-line note prompt (sheet when a parent is given)
        MultiLine,  // the application-modal multi-line prompt
    };
    Form form = Form::Modal;
    QString prompt;
    QString defaultText;
    QString title;
    QString dontAllow;      // characters the field refuses
    QString filter;         // the only characters the field accepts; empty: any
    int limit = 0;          // most characters the field takes; 0: no limit
    bool allowEmpty = false;
    bool numTest = false;   // digits, "-" and the decimal symbol only
    // The window the prompt attaches to; the prompter shows its own
    // windows, so any object but a widget counts as none.
    QObject* parent = nullptr;
};

// The one replaceable object behind every alert, confirmation and prompt.
// The application installs the Qt dialogs; tests install a scripted one.
class Prompter {
public:
    virtual ~Prompter() = default;

    // The system alert sound.
    virtual void Beep() = 0;

    // A plain message box with one OK button, application-modal.
    virtual void Alert(const QString& message) = 0;

    // The alert form of the confirmation dialog: one centred OK button and a
    // help button when a help id or anchor is given.
    virtual void HelpAlert(const QString& message, const QString& helpID, const QString& helpAnchor) = 0;

    // An alert with an optional "do not warn again" box (shown only when
    // prefIndex >= 1 and caption is not empty); returns the box's state.
    virtual bool NoWarnAgainAlert(const QString& message, int prefIndex, const QString& caption) = 0;

    // The "Yes"/"No" confirmation dialog: 0 for Yes or when the 5 s time-out
    // fires, 1 for No.
    virtual int Confirm(const QString& message, const QString& helpID, bool timeOut) = 0;

    // A message box with "Yes" (default) and "No", as a sheet on parent when
    // one is given; true for Yes.
    virtual bool MessageConfirm(const QString& message, const QString& explanation, QObject* parent) = 0;

    // The same question before something is deleted or removed for good:
    // "No" is its default, so a Return pressed in haste keeps the data.
    // A prompter without its own box asks MessageConfirm.
    virtual bool DeleteConfirm(const QString& message, const QString& explanation, QObject* parent)
    {
        return MessageConfirm(message, explanation, parent);
    }

    // A message box titled "Confirm" whose default button is "No" and whose
    // Escape key answers nothing; true only for a press of "Yes".
    virtual bool RealConfirm(const QString& message) = 0;

    // The answers of SaveConfirm.
    enum SaveAnswer { kSave = 0, kDiscard = 1, kCancel = 2 };
    // A message box with "Save" (default), "Don't Save" and "Cancel" (also
    // Escape), as a sheet on parent when one is given, and a help button
    // to the help id when one is given. A prompter without its own box asks
    // MessageConfirm: Yes saves, No discards.
    virtual int SaveConfirm(const QString& message, const QString& explanation, QObject* parent,
                            const QString& helpID)
    {
        (void)helpID;
        return MessageConfirm(message, explanation, parent) ? kSave : kDiscard;
    }

    // A text prompt; the text as typed on OK, empty on cancel.
    virtual QString Ask(const PromptRequest& request) = 0;

    // The small status window: shown (or its text replaced) and closed.
    virtual void ShowStatus(const QString& text) = 0;
    virtual void CloseStatus() = 0;
};
