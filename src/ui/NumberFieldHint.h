#pragma once

#include <QString>

class QWidget;

// The visible sign of a number field: a tip by the field saying what it
// takes, shown when the user types or pastes something outside the
// number's form, and the message of a text that cannot be read, shown when
// the field is left. The field keeps its text; nothing is dropped silently.
class NumberFieldHint {
public:
    // What a number field of that kind takes, in the user's number form:
    // "Type a number, such as 1,234.50." (decimals), "Type a whole number,
    // such as 1234." (none), and hours and minutes where times are taken.
    [[nodiscard]] static QString Takes(bool decimals, bool times);

    // The characters of a number of that kind as it may be typed: the
    // digits, the minus sign (the locale's too), with decimals the
    // locale's decimal and group separators, with times the time
    // separator, and with money the currency symbol.
    [[nodiscard]] static QString FormCharacters(bool decimals, bool times, bool money);

    // Whether every character of the text belongs to the form.
    [[nodiscard]] static bool InForm(const QString& text, const QString& form);

    // Shows the text as a tip below the field, as the field's tip on hover
    // and its text in red, and keeps it as the field's sign (Shown), until
    // an empty text takes the sign away.
    static void Show(QWidget* field, const QString& text);
    // The last sign the field showed; empty when none or hidden again.
    [[nodiscard]] static QString Shown(const QWidget* field);
};
