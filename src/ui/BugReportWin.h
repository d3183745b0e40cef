#pragma once

#include "ui/ModalTypeWindow.h"

#include <QPointer>
#include <functional>

class BugReport;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The bug report window: shows the failure's explanation and gathers the
// steps, the computer model and the e-mail address; BugReport does the
// logging, sending and mail fallback. There is at most one.
class BugReportWin : public ModalTypeWindow {
    Q_OBJECT

public:
    explicit BugReportWin(QWidget* parent = nullptr);
    ~BugReportWin() override;

    // The open bug report window, or a new one not yet shown.
    static BugReportWin* Instance();

    // The error handler's presenter: shows the report of one failure and
    // returns when the window has closed. A window already open takes the
    // new failure text in place of the old one and does not beep again.
    // The application installs it: Globals::SetErrorPresenter(&BugReportWin::Present).
    static void Present(const QString& failureText);

    // Prepares the window for one failure and shows it modally; returns
    // false when it has closed.
    bool init(const QString& failureText);

    // What init does before showing: keeps the failure text, puts the stored
    // e-mail address into its field and beeps the first time.
    void Prepare(const QString& failureText);

    [[nodiscard]] BugReport& Report() { return *m_report; }
    [[nodiscard]] QPlainTextEdit* stepsFld() const { return m_steps; }
    [[nodiscard]] QLineEdit* emailFld() const { return m_email; }
    [[nodiscard]] QLineEdit* ModelInfoFld() const { return m_model; }
    [[nodiscard]] QLabel* StaticText1() const { return m_explanation; }
    [[nodiscard]] QPushButton* SendButton() const { return m_send; }
    [[nodiscard]] QPushButton* CancelButton() const { return m_cancel; }
    [[nodiscard]] QPushButton* QuitBtn() const { return m_quit; }

    // How Quit ends the application; tests replace it.
    void SetQuitAction(std::function<void()> quit) { m_quitAction = std::move(quit); }

public slots:
    // Escape counts as Cancel: the report is still logged.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildControls();
    void takeInput();
    void finish();
    void onSend();
    void onCancel();
    void onQuit();
    void onEmailChanged(const QString& text);

    BugReport* m_report = nullptr;
    QLabel* m_explanation = nullptr;
    QPlainTextEdit* m_steps = nullptr;
    QLineEdit* m_model = nullptr;
    QLineEdit* m_email = nullptr;
    QPushButton* m_quit = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_send = nullptr;
    bool m_hasBeeped = false;
    std::function<void()> m_quitAction;
};
