#pragma once

#include <QString>
#include <QToolButton>

// A 22 x 22 bold "?" button that opens the help page HelpID ("" or "0":
// the help book's start page). Tab stops at it; the help key (F1) presses
// it (WindowHabits).
class HelpButton : public QToolButton {
    Q_OBJECT

public:
    explicit HelpButton(QWidget* parent = nullptr);

    QString HelpID = QStringLiteral("0");

signals:
    // Shown for the first time; the owner sets HelpID here.
    void Open();

protected:
    void showEvent(QShowEvent* event) override;
    // Makes the button "?" in bold at 22 x 22, whatever was set before.
    void applyLook();
    virtual void Action();

private:
    bool m_opened = false;
};
