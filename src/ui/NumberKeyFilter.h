#pragma once

#include <QObject>
#include <QString>

class QKeyEvent;
class QWidget;

// Tells the keys a one-line number field's number cannot hold as they are
// typed: the number takes the digits, the minus sign where it may be below
// zero and the locale's decimal symbol where it has decimal places. Any
// other printable key sounds the alert and shows a tip by the field saying
// what it takes (NumberFieldHint), and is kept: the owner reads the whole
// text and refuses what is no number. Control keys (arrows,
// backspace, tab, return) and shortcuts pass. What is pasted is left to the
// field's own checks.
class NumberKeyFilter : public QObject {
    Q_OBJECT

public:
    // Watches field's keys for as long as the field lives: a QLineEdit or
    // one of the program's own text fields (UndoableEditfield).
    NumberKeyFilter(QWidget* field, bool negative, bool decimals);

    // The characters a field of that kind takes.
    [[nodiscard]] static QString Accepted(bool negative, bool decimals);
    // Whether the key is outside what a field taking only accepted takes.
    [[nodiscard]] static bool Refuses(const QKeyEvent& event, const QString& accepted);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString m_accepted;
    QString m_takes;
};
