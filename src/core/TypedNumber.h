#pragma once

#include <QString>
#include <optional>

// What a user typed into a number field, read whole in the user's locale or
// not at all: a text is a number in the field's form, or it is no number.
// Nothing is read from the front of a text and the rest passed over, and no
// character is left out: "4oo.00", "1,5x0", "1e3" and "12x5.5" are no
// numbers. Blanks around the text are passed over; an empty text is 0.
class TypedNumber {
public:
    // An amount of money: an optional minus sign, digits with the locale's
    // group separators between groups of three (or none) and its decimal
    // separator; the currency symbol (kCurrencySymbol, or the locale's own)
    // before or after it is passed over ("$1,234.50" is 1234.5 in English,
    // "1.234,50 €" in German). Nothing for "-", "1.2.3", "1,23.4" or an
    // amount too large to hold.
    [[nodiscard]] static std::optional<double> Amount(const QString& text);

    // A number in the same form, without a currency symbol (units, a
    // percentage).
    [[nodiscard]] static std::optional<double> Number(const QString& text);

    // A whole number in the same form: digits with the locale's group
    // separators between groups of three (or none), an optional minus sign;
    // no decimal part ("12,5" is none in English, "1 234" is 1234 in French,
    // "1.234" in German). Nothing for any other text.
    [[nodiscard]] static std::optional<qint64> Whole(const QString& text);

    // The text as the user's locale writes the number it stands for when
    // read in the other common form (decimal point and comma changing
    // places): "8.25" is "8,25" in German, "1.234,50" is "1,234.50" in
    // English; empty when that reading gives no number either.
    [[nodiscard]] static QString InUserForm(const QString& text, bool decimals);

    // The message that refuses a typed text that is no number of the
    // field's kind, quoting the text as typed and showing the form wanted:
    // the text itself in the user's form where it reads in the other one
    // ("“8.25” is not a number. Please type it as 8,25."), else an
    // example. range, when given, says which numbers the field takes ("from
    // 0 to 100").
    [[nodiscard]] static QString Refusal(const QString& text, bool decimals, const QString& range = QString());

    // Hours: a number as above, or hours and minutes joined by the locale's
    // time separator (Utilities::gTimeSym), each a whole number of digits
    // ("1:30" is 1.5, ":45" 0.75, "2:" 2); minutes past 59 count on into
    // the next hours ("1:90" is 2.5, "0:90" 1.5). A sign stands in front and
    // counts for the whole time ("-1:30" is -1.5). Nothing for a part that
    // is no whole number ("1:abc", "1:3x", "1.5:30", "1:3.5"), a sign inside
    // ("1:-30"), a third part ("1:30:45") or a separator alone.
    [[nodiscard]] static std::optional<double> Hours(const QString& text);

    // Whether the text holds the locale's time separator.
    [[nodiscard]] static bool HoldsTime(const QString& text);

    // The examples a refusal gives of the forms above, in the user's locale:
    // an amount ("1,234.50", "1.234,50"; no group separator where the
    // locale writes none), hours ("1.50") and units ("2.5").
    [[nodiscard]] static QString ExampleAmount();
    [[nodiscard]] static QString ExampleHours();
    [[nodiscard]] static QString ExampleUnits();

private:
    [[nodiscard]] static std::optional<double> read(const QString& text, bool currency);
    [[nodiscard]] static std::optional<double> readIn(const QString& text, bool currency, const QString& group,
                                                      const QString& point);
};
