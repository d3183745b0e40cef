#pragma once

#include "core/PrefsIndex.h"
#include "core/PrefsNotifier.h"

#include <QList>
#include <functional>
#include <optional>

class QAbstractButton;
class QComboBox;
class QLineEdit;
class QObject;

// Ties a control of the preferences window to its setting. A bound control
// shows the stored value at once and again whenever the setting is stored
// through Prefs::Store, by this control or any other, so two controls that
// show one setting always agree. Showing a value stores nothing: only the
// user's own change does, and a number only once it is checked against its
// range. Every binding lives as long as its control.
namespace PrefBinding {

// A setting a control watches.
struct Watched {
    Prefs::Array array;
    int index;
};
inline Watched Of(Prefs::BoolPref pref) { return {Prefs::Array::Bool, pref.index}; }
inline Watched Of(Prefs::BytePref pref) { return {Prefs::Array::Byte, pref.index}; }
inline Watched Of(Prefs::ShortPref pref) { return {Prefs::Array::Short, pref.index}; }
inline Watched Of(Prefs::DoublePref pref) { return {Prefs::Array::Double, pref.index}; }
inline Watched Of(Prefs::StringPref pref) { return {Prefs::Array::String, pref.index}; }
// Runs show now and whenever one of the settings is stored, for as long as
// control lives: how every binding, and a page's enabling and captions,
// keep in line with the settings.
void Follow(QObject* control, const QList<Watched>& settings, const std::function<void()>& show);

// A check box; inverted shows the box checked while the setting is false.
void Check(QAbstractButton* box, Prefs::BoolPref pref, bool inverted = false);

// Radio buttons: button i stands for values[i], or for i when values is
// empty. A stored value no button stands for checks none.
void Radios(const QList<QAbstractButton*>& buttons, Prefs::BytePref pref, const QList<int>& values = {});
void Radios(const QList<QAbstractButton*>& buttons, Prefs::ShortPref pref, const QList<int>& values = {});
// Two buttons: the first for false, the second for true.
void Radios(const QList<QAbstractButton*>& buttons, Prefs::BoolPref pref);

// A pop-up menu: row i stands for values[i], or for i when values is empty.
void Choice(QComboBox* menu, Prefs::BytePref pref, const QList<int>& values = {});
void Choice(QComboBox* menu, Prefs::ShortPref pref, const QList<int>& values = {});

// A text, stored as it is typed.
void Text(QLineEdit* field, Prefs::StringPref pref);

// When a number field stores what is typed.
enum class StoreWhen {
    // At every keystroke that leaves a number in range, and on leaving.
    Typing,
    // Only when the user leaves the field or presses Return.
    Leaving,
};

// A whole number from minimum to maximum. A key that cannot belong to it
// (a letter, the decimal symbol, a minus sign while minimum is 0 or more)
// beeps and goes nowhere. What is typed is stored when it is a number in
// range; leaving the field with anything else says so and shows the stored
// value again. A stored value outside the range (a file edited by hand) is
// shown as fallback, when one is given, and stays stored until the user
// types or steps another.
void Whole(QLineEdit* field, Prefs::BytePref pref, int minimum, int maximum, StoreWhen when = StoreWhen::Typing,
           std::optional<int> fallback = std::nullopt);
void Whole(QLineEdit* field, Prefs::ShortPref pref, int minimum, int maximum, StoreWhen when = StoreWhen::Typing,
           std::optional<int> fallback = std::nullopt);

// A number with up to decimals places, written and read in the user's
// locale (the same one both ways, so showing and storing never shift it);
// more places are refused like a number out of range. Its keys are kept to
// the number as a whole number's are, with the decimal symbol taken.
void Decimal(QLineEdit* field, Prefs::DoublePref pref, double minimum, double maximum, int decimals,
             StoreWhen when = StoreWhen::Typing);

// The text a decimal setting shows: the locale's form with at most decimals
// places and no trailing zeros ("8.25", "8,25", "15").
[[nodiscard]] QString DecimalText(double value, int decimals);
// The number a typed text holds in the locale's form; false when it holds
// none (letters, two separators, an empty text).
[[nodiscard]] bool ParseDecimal(const QString& text, double& value);
[[nodiscard]] bool ParseWhole(const QString& text, int& value);

// The message told when a field is left holding what it cannot store: a
// text that is no number, a number out of range or with more decimal places
// than the setting keeps (0: a whole number).
[[nodiscard]] QString RangeMessage(double minimum, double maximum, int decimals);
// The message that refuses a typed text for such a setting: quoting the
// text, with its range, and the text in the user's own number form where
// it was typed in the other common one ("8.25" in German: "8,25").
[[nodiscard]] QString Refusal(const QString& text, double minimum, double maximum, int decimals);

} // namespace PrefBinding
