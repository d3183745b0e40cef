#pragma once

#include "core/Prompter.h"

#include <memory>

class QMessageBox;
class QWidget;

// The prompter of the running application: every alert, confirmation and
// prompt of Globals shown with the shared dialogs. Application-modal
// dialogs run their own event loop here; sheets are window-modal.
class QtPrompter final : public Prompter {
public:
    void Beep() override;
    void Alert(const QString& message) override;
    void HelpAlert(const QString& message, const QString& helpID, const QString& helpAnchor) override;
    bool NoWarnAgainAlert(const QString& message, int prefIndex, const QString& caption) override;
    int Confirm(const QString& message, const QString& helpID, bool timeOut) override;
    bool MessageConfirm(const QString& message, const QString& explanation, QObject* parent) override;
    bool DeleteConfirm(const QString& message, const QString& explanation, QObject* parent) override;
    bool RealConfirm(const QString& message) override;
    int SaveConfirm(const QString& message, const QString& explanation, QObject* parent,
                    const QString& helpID) override;
    QString Ask(const PromptRequest& request) override;
    void ShowStatus(const QString& text) override;
    void CloseStatus() override;

    // The message boxes, built apart from showing them.
    // Yes is its default, or No when defaultNo is set (before a deletion).
    [[nodiscard]] static std::unique_ptr<QMessageBox> MakeMessageConfirmBox(const QString& message,
                                                                          const QString& explanation,
                                                                          QWidget* parent, bool defaultNo = false);
    // Its action (default) button reads "No"; "Yes" has no cancel role, so
    // Escape answers nothing.
    [[nodiscard]] static std::unique_ptr<QMessageBox> MakeRealConfirmBox(const QString& message);
    // Whether the box was answered with its "Yes" button.
    [[nodiscard]] static bool AnsweredYes(const QMessageBox& box);
};
