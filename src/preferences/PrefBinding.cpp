#include "preferences/PrefBinding.h"

#include "core/Globals.h"
#include "core/Prefs.h"
#include "core/PrefsNotifier.h"
#include "core/TypedNumber.h"
#include "ui/NumberFieldHint.h"
#include "ui/NumberKeyFilter.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QSignalBlocker>
#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

namespace PrefBinding {

namespace {

int readOf(Prefs::BytePref pref) { return Prefs::BytePrefs(pref); }
int readOf(Prefs::ShortPref pref) { return Prefs::ShortPrefs(pref); }

template <typename Pref>
void radios(const QList<QAbstractButton*>& buttons, Pref pref, const QList<int>& values)
{
    const auto valueOf = [values](int i) { return values.isEmpty() ? i : values.value(i); };
    for (int i = 0; i < buttons.size(); ++i) {
        QAbstractButton* button = buttons.at(i);
        Follow(button, {Of(pref)}, [button, pref, value = valueOf(i)] {
            const QSignalBlocker quiet(button);
            const bool on = readOf(pref) == value;
            // An exclusive group will not uncheck its last checked button.
            if (!on && button->isChecked() && button->autoExclusive()) {
                button->setAutoExclusive(false);
                button->setChecked(false);
                button->setAutoExclusive(true);
            } else {
                button->setChecked(on);
            }
        });
        QObject::connect(button, &QAbstractButton::clicked, button, [button, pref, value = valueOf(i)] {
            if (button->isChecked())
                Prefs::Store(pref, value);
        });
    }
}

template <typename Pref>
void choice(QComboBox* menu, Pref pref, const QList<int>& values)
{
    Follow(menu, {Of(pref)}, [menu, pref, values] {
        const QSignalBlocker quiet(menu);
        const int value = readOf(pref);
        menu->setCurrentIndex(values.isEmpty() ? (value < menu->count() ? value : -1)
                                               : static_cast<int>(values.indexOf(value)));
    });
    QObject::connect(menu, &QComboBox::activated, menu, [pref, values](int row) {
        Prefs::Store(pref, values.isEmpty() ? row : values.value(row));
    });
}

// The shared part of the number fields: parseAndStore stores when the text
// is acceptable, show puts the stored value back, keep notes the stored
// value and gives what puts it back.
void number(QLineEdit* field, StoreWhen when, const std::function<bool(const QString&)>& parseAndStore,
            const std::function<void()>& show, const std::function<std::function<void()>()>& keep,
            const std::function<QString(const QString&)>& refusal, bool negative, bool decimals)
{
    // A key that cannot belong to the number is told as it is typed (and
    // kept); the text is read whole when the field is left.
    new NumberKeyFilter(field, negative, decimals);
    // What the setting held before this edit began: a refused text puts it
    // back, so "31" refused after its "3" was stored leaves the old value.
    auto undo = std::make_shared<std::function<void()>>();
    if (when == StoreWhen::Typing)
        QObject::connect(field, &QLineEdit::textEdited, field, [parseAndStore, keep, undo](const QString& text) {
            if (!*undo)
                *undo = keep();
            parseAndStore(text);
        });
    // The alert takes the focus from the field: that second leaving must not
    // tell again.
    auto telling = std::make_shared<bool>(false);
    QObject::connect(field, &QLineEdit::editingFinished, field,
                     [field = QPointer<QLineEdit>(field), parseAndStore, show, refusal, telling, undo] {
                         if (!field || *telling || !field->isModified())
                             return;
                         field->setModified(false);
                         const std::function<void()> restore = std::exchange(*undo, {});
                         // The value shown afterwards is one the setting
                         // holds: it carries no sign of a refusal.
                         const auto unmarked = [&field, &show] {
                             show();
                             NumberFieldHint::Show(field, QString());
                         };
                         const QString typed = field->text();
                         if (parseAndStore(typed)) {
                             unmarked();
                             return;
                         }
                         *telling = true;
                         Globals::MyAlert(refusal(typed), true);
                         *telling = false;
                         if (restore)
                             restore();
                         unmarked();
                     });
}

template <typename Pref>
void whole(QLineEdit* field, Pref pref, int minimum, int maximum, StoreWhen when, std::optional<int> fallback)
{
    const auto show = [field, pref, minimum, maximum, fallback] {
        int value = readOf(pref);
        if (fallback && (value < minimum || value > maximum))
            value = *fallback;
        const QSignalBlocker quiet(field);
        field->setText(QLocale().toString(value).remove(QLocale().groupSeparator()));
        field->setModified(false);
    };
    // A field that already holds the value (it was just typed there) is
    // left as the user is typing it.
    Follow(field, {Of(pref)}, [field, pref, show] {
        int shown = 0;
        if (!field->isModified() || !ParseWhole(field->text(), shown) || shown != readOf(pref))
            show();
    });
    number(
        field, when,
        [pref, minimum, maximum](const QString& text) {
            int value = 0;
            if (!ParseWhole(text, value) || value < minimum || value > maximum)
                return false;
            Prefs::Store(pref, value);
            return true;
        },
        show,
        [pref] {
            return std::function<void()>([pref, value = readOf(pref)] { Prefs::Store(pref, value); });
        },
        [minimum, maximum](const QString& text) { return Refusal(text, minimum, maximum, 0); }, minimum < 0, false);
}

} // namespace

void Follow(QObject* control, const QList<Watched>& settings, const std::function<void()>& show)
{
    show();
    QObject::connect(&Prefs::Notifier::Instance(), &Prefs::Notifier::Changed, control,
                     [settings, show](Prefs::Array array, int at) {
                         for (const Watched& watched : settings) {
                             if (watched.array == array && watched.index == at) {
                                 show();
                                 return;
                             }
                         }
                     });
}

void Check(QAbstractButton* box, Prefs::BoolPref pref, bool inverted)
{
    Follow(box, {Of(pref)}, [box, pref, inverted] {
        const QSignalBlocker quiet(box);
        box->setChecked(Prefs::BoolPrefs(pref) != inverted);
    });
    QObject::connect(box, &QAbstractButton::clicked, box,
                     [pref, inverted](bool checked) { Prefs::Store(pref, checked != inverted); });
}

void Radios(const QList<QAbstractButton*>& buttons, Prefs::BytePref pref, const QList<int>& values)
{
    radios(buttons, pref, values);
}

void Radios(const QList<QAbstractButton*>& buttons, Prefs::ShortPref pref, const QList<int>& values)
{
    radios(buttons, pref, values);
}

void Radios(const QList<QAbstractButton*>& buttons, Prefs::BoolPref pref)
{
    for (int i = 0; i < buttons.size() && i < 2; ++i) {
        QAbstractButton* button = buttons.at(i);
        const bool value = i == 1;
        Follow(button, {Of(pref)}, [button, pref, value] {
            const QSignalBlocker quiet(button);
            button->setChecked(Prefs::BoolPrefs(pref) == value);
        });
        QObject::connect(button, &QAbstractButton::clicked, button, [button, pref, value] {
            if (button->isChecked())
                Prefs::Store(pref, value);
        });
    }
}

void Choice(QComboBox* menu, Prefs::BytePref pref, const QList<int>& values) { choice(menu, pref, values); }
void Choice(QComboBox* menu, Prefs::ShortPref pref, const QList<int>& values) { choice(menu, pref, values); }

void Text(QLineEdit* field, Prefs::StringPref pref)
{
    Follow(field, {Of(pref)}, [field, pref] {
        if (field->text() == Prefs::StringPrefs(pref))
            return;
        const QSignalBlocker quiet(field);
        field->setText(Prefs::StringPrefs(pref));
    });
    QObject::connect(field, &QLineEdit::textEdited, field,
                     [pref](const QString& text) { Prefs::Store(pref, text); });
}

void Whole(QLineEdit* field, Prefs::BytePref pref, int minimum, int maximum, StoreWhen when,
           std::optional<int> fallback)
{
    whole(field, pref, minimum, maximum, when, fallback);
}

void Whole(QLineEdit* field, Prefs::ShortPref pref, int minimum, int maximum, StoreWhen when,
           std::optional<int> fallback)
{
    whole(field, pref, minimum, maximum, when, fallback);
}

void Decimal(QLineEdit* field, Prefs::DoublePref pref, double minimum, double maximum, int decimals,
             StoreWhen when)
{
    const auto show = [field, pref, decimals] {
        const QSignalBlocker quiet(field);
        field->setText(DecimalText(Prefs::DoublePrefs(pref), decimals));
        field->setModified(false);
    };
    Follow(field, {Of(pref)}, [field, pref, show] {
        double shown = 0.0;
        if (!field->isModified() || !ParseDecimal(field->text(), shown) || shown != Prefs::DoublePrefs(pref))
            show();
    });
    number(
        field, when,
        [pref, minimum, maximum, decimals](const QString& text) {
            double value = 0.0;
            if (!ParseDecimal(text, value) || value < minimum || value > maximum)
                return false;
            // More places than the setting keeps would be changed silently
            // by its rounding: they are refused instead.
            const double scale = std::pow(10.0, decimals);
            const double kept = std::round(value * scale) / scale;
            if (std::abs(kept - value) > 1e-9 * std::max(1.0, std::abs(value)))
                return false;
            Prefs::Store(pref, kept);
            return true;
        },
        show,
        [pref] {
            return std::function<void()>([pref, value = Prefs::DoublePrefs(pref)] { Prefs::Store(pref, value); });
        },
        [minimum, maximum, decimals](const QString& text) { return Refusal(text, minimum, maximum, decimals); },
        minimum < 0, decimals > 0);
}

QString DecimalText(double value, int decimals)
{
    const QLocale locale;
    QString text = locale.toString(value, 'f', decimals);
    text.remove(locale.groupSeparator());
    const QString point = locale.decimalPoint();
    if (decimals > 0 && text.contains(point)) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(point))
            text.chop(point.size());
    }
    return text;
}

namespace {

// The user's locale without its group separator: "8,5" typed for 8.5 in an
// English locale must be refused, not read as 85.
QLocale ungrouped()
{
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() | QLocale::RejectGroupSeparator);
    return locale;
}

} // namespace

bool ParseDecimal(const QString& text, double& value)
{
    // Read whole, as every typed number is: "1e3" is no tax rate. Settings
    // are written without groups.
    const QString typed = text.trimmed();
    if (typed.isEmpty() || typed.contains(QLocale().groupSeparator()))
        return false;
    const std::optional<double> read = TypedNumber::Number(typed);
    if (!read)
        return false;
    value = *read;
    return true;
}

bool ParseWhole(const QString& text, int& value)
{
    bool ok = false;
    value = ungrouped().toInt(text.trimmed(), &ok);
    return ok;
}

QString Refusal(const QString& text, double minimum, double maximum, int decimals)
{
    const QString from = DecimalText(minimum, decimals);
    const QString to = DecimalText(maximum, decimals);
    QString range = QStringLiteral("from %1 to %2").arg(from, to);
    if (decimals > 0)
        range += QStringLiteral(", with at most %1 decimal places").arg(decimals);
    int whole = 0;
    double number = 0.0;
    const bool reads = decimals > 0 ? ParseDecimal(text, number) : ParseWhole(text, whole);
    // A number in the field's form that the setting cannot take is told by
    // its range; any other text by the form the field wants.
    if (reads)
        return QStringLiteral("\u201C%1\u201D is not %2 %3.")
            .arg(text.trimmed(), decimals > 0 ? QStringLiteral("a number") : QStringLiteral("a whole number"), range);
    return TypedNumber::Refusal(text, decimals > 0, range);
}

QString RangeMessage(double minimum, double maximum, int decimals)
{
    const QString from = DecimalText(minimum, decimals);
    const QString to = DecimalText(maximum, decimals);
    if (decimals <= 0)
        return QStringLiteral("Please enter a whole number from %1 to %2.").arg(from, to);
    return QStringLiteral("Please enter a number from %1 to %2, with at most %3 decimal places.")
        .arg(from, to)
        .arg(decimals);
}

} // namespace PrefBinding
