#pragma once

#include "ui/ModalTypeWindow.h"
#include "ui/SelfAdjustingCheckBox.h"

class DialogIconContainer;
class OKCC;
class QLabel;
class QPushButton;

// A modal alert with one OK button and, when asked, a do-not-warn-again box
// whose final state is the answer.
class AlertNoWarnAgainDlg : public ModalTypeWindow {
    Q_OBJECT

public:
    explicit AlertNoWarnAgainDlg(QWidget* parent = nullptr);

    // Shows the message (the box only when prefIndex > 0 and caption is not
    // empty) until OK; returns the box's state, false when not shown.
    bool init(const QString& message, int prefIndex, const QString& caption);
    // Lays the dialog out as init does, without showing it.
    void Prepare(const QString& message, int prefIndex, const QString& caption);

    [[nodiscard]] bool Result() const { return m_result; }
    [[nodiscard]] SelfAdjustingCheckBox* DontRemindCB() const { return m_box; }
    [[nodiscard]] QLabel* prompt() const { return m_prompt; }
    [[nodiscard]] QPushButton* OKButton() const;
    [[nodiscard]] OKCC* btns() const { return m_btns; }
    [[nodiscard]] DialogIconContainer* icon() const { return m_icon; }

public slots:
    // OK is the only way out.
    void reject() override {}

protected:
    void changeEvent(QEvent* event) override;

private:

    DialogIconContainer* m_icon;
    QLabel* m_prompt = nullptr;
    SelfAdjustingCheckBox* m_box;
    OKCC* m_btns;
    int m_noRemindNum = 0;
    bool m_result = false;
};
