#pragma once

#include <QDate>
#include <QString>
#include <optional>

// The decisions of the date-entry panel, apart from its window: how a date
// is shown and read back, how it steps, when OK may be pressed and what a
// key does in the date field.
namespace DateEntryRules {

// The alert of OK on a text that is no date.
inline constexpr char kInvalidDateMessage[] = "Please enter a valid date.";

// A date as the panel shows it: the short form every date on screen takes
// (Utilities::ShortDateText). Its year may have two digits only, so a shown
// date is read back through the field's kept date (DateFieldMemory).
[[nodiscard]] QString ShownText(const QDate& date);

// The date in the short form with the year in full, so that reading the text
// back gives the same date in any century.
[[nodiscard]] QString FullYearText(const QDate& date);

// The date a typed text stands for (Utilities::validDate, no year shift);
// nothing when it is none.
[[nodiscard]] std::optional<QDate> Read(const QString& text);

// The date a text proposes, read as typed dates are and else in the
// locale's short or long form or ISO form; a null date when none of them
// reads it.
[[nodiscard]] QDate ParseAnyDate(const QString& text);

// The alert that refuses a typed text that is no date, with an example of
// the form dates are typed in.
[[nodiscard]] QString NotADateMessage(const QString& text);
// A date in the form dates are typed in (the short form): 31 January 2024.
[[nodiscard]] QString Example();
// The tip by a date field that was given a key no date holds.
[[nodiscard]] QString Takes();
// Whether a typed text holds only what a date can: digits and separators.
[[nodiscard]] bool TypesDateCharacter(const QString& text);

// OK may be pressed whenever the field holds any text.
[[nodiscard]] bool OkEnabled(const QString& text);

// The text after stepping by days: an empty field starts from today. Nothing
// when the text is no date (the field then stays as it is).
[[nodiscard]] std::optional<QString> Stepped(const QString& text, int days, const QDate& today);

// What a key in the date field does.
enum class KeyAction {
    PassOn,      // the field and the window treat it as usual
    Refuse,      // dropped, with the alert sound
    Swallow,     // dropped silently (a Ctrl shortcut the panel does not use)
    StepForward, // one day later
    StepBack,    // one day earlier
    TodayAndOK,  // today's date, accepted at once
};

// key is the Qt key code, text what it types, ctrl and alt the modifiers held,
// dateSeparator the locale's date separator.
// Whether the key is a modifier alone (Shift, Control, Alt, Meta, AltGr,
// Caps Lock), which a date field always lets through.
[[nodiscard]] bool IsModifierKey(int key);

[[nodiscard]] KeyAction ForKey(int key, const QString& text, bool ctrl, bool alt, const QString& dateSeparator);

} // namespace DateEntryRules
