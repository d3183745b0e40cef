#pragma once

#include <QObject>
#include <QPointer>

class QFocusEvent;
class QWidget;

// Tells the user once about a date field's text that is no date: when the
// user moves on from the field by Tab or to another control of the window.
// A click on the window's OK or Cancel is no such moment (OK judges the
// dates itself and Cancel gives them up), nor is a window hidden, closed or
// left for an alert; so a bad date is told when it is left or at OK, never
// both, and never on Cancel or Escape. A date the field was given and still shows is
// never judged again.
class DateFieldTeller : public QObject {
    Q_OBJECT

public:
    // Watches the field (a one-line field or one of the program's own) for
    // the life of the field.
    static void Watch(QWidget* field);

    // Whether the focus left by the user's move: Tab or Backtab, or a click
    // or shortcut to a control other than the window's OK or Cancel.
    [[nodiscard]] static bool MovedOn(const QFocusEvent* event);

    // Whether the field's text is something that should be told: not
    // empty, not a date the field was given, and not a readable date.
    [[nodiscard]] static bool Unreadable(const QWidget* field);

    // Tells the user about the field's text once the focus has moved on,
    // while the window still shows that very text, and gives the focus back
    // to the field with its text selected for the correction.
    static void TellLater(QWidget* field);

    // A key typed into a date field: a character no date holds (a letter)
    // sounds the alert and shows a tip by the field saying what it takes;
    // the key is kept either way, so the text is read whole (a year first
    // "2026-12-31" never becomes "20261231") and refused as typed.
    static void TellKey(QWidget* field, const QEvent* event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit DateFieldTeller(QWidget* field);
};
