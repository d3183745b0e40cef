#pragma once

#include "ui/ModalTypeWindow.h"
#include "ui/ShowHelpBtn.h"

class HelpConfirmCont;
class QLabel;
class QPushButton;
class QTimer;

// The program's own message box: the "Yes"/"No" confirmation (0 for Yes or
// when its time-out fires, 1 for No) and the one-button alert form.
class ConfirmDlg : public ModalTypeWindow {
    Q_OBJECT

public:
    explicit ConfirmDlg(QWidget* parent = nullptr);

    // The confirmation form, application-modal; returns Result.
    int init(const QString& message, bool beep, const QString& helpID, bool timeOut);
    // The confirmation form whose default button is "No".
    int realinit(const QString& message);
    // The alert form: one centred "OK" button.
    void AlertInit(const QString& message, const QString& helpID, const QString& helpAnchor);

    // Fill the window as the forms above do, without showing it.
    void PrepareConfirm(const QString& message, const QString& helpID, bool timeOut);
    void PrepareRealConfirm(const QString& message);
    void PrepareAlert(const QString& message, const QString& helpID, const QString& helpAnchor);

    [[nodiscard]] int Result() const { return m_result; }
    [[nodiscard]] QLabel* prompt() const { return m_prompt; }
    [[nodiscard]] QPushButton* OKButton() const { return m_ok; }
    [[nodiscard]] QPushButton* CancelButton() const { return m_cancel; }
    // Opens the help book at HelpID and HelpAnchor; shown when either is set.
    [[nodiscard]] ShowHelpBtn* HelpButton() const { return m_help; }
    [[nodiscard]] HelpConfirmCont* btns() const { return m_btns; }
    [[nodiscard]] const QString& HelpID() const { return m_helpID; }
    [[nodiscard]] const QString& HelpAnchor() const { return m_helpAnchor; }

    // The time-out in milliseconds (5,000); tests shorten it. 0 restores it.
    static void SetTimeoutForTesting(int milliseconds);

signals:
    // The help button was pressed (the button itself opens the help book).
    void helpRequested(const QString& helpID, const QString& anchor);

public slots:
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void setup(const QString& helpID, const QString& anchorName, const QString& message);
    void answer(int result);
    // The real confirmation guards against a hasty Return: "No" is default.
    void makeNoDefault();

    QLabel* m_prompt = nullptr;
    HelpConfirmCont* m_btns;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    ShowHelpBtn* m_help;
    QTimer* m_timeout;
    QString m_helpID;
    QString m_helpAnchor;
    int m_result = 0;
};
