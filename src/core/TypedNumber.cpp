#include "core/TypedNumber.h"

#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/Trail.h"
#include "core/UtilitiesNumbers.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace {

// Largest amount a typed text may stand for: cents stay exact below it.
constexpr double kLargestTyped = 1e15;
// Most digits of the hours, and of the minutes, of a typed time.
constexpr qsizetype kTimeDigits = 9;

bool allDigits(const QString& text)
{
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

// Takes one leading minus sign (the locale's or "-") off the text; true
// when there was one.
bool takeMinus(QString& text)
{
    const QLocale locale;
    for (const QString& minus : {locale.negativeSign(), QStringLiteral("-")}) {
        if (!minus.isEmpty() && text.startsWith(minus)) {
            text = text.mid(minus.size()).trimmed();
            return true;
        }
    }
    return false;
}

} // namespace

std::optional<double> TypedNumber::Amount(const QString& text)
{
    return Trail("TypedNumber.Amount", [&] { return read(text, true); });
}

std::optional<double> TypedNumber::Number(const QString& text)
{
    return Trail("TypedNumber.Number", [&] { return read(text, false); });
}

std::optional<double> TypedNumber::read(const QString& text, bool currency)
{
    const QLocale locale;
    return readIn(text, currency, locale.groupSeparator(), locale.decimalPoint());
}

std::optional<qint64> TypedNumber::Whole(const QString& text)
{
    return Trail("TypedNumber.Whole", [&]() -> std::optional<qint64> {
        const QLocale locale;
        // No decimal separator: a whole number is read as its digits and
        // groups only.
        if (text.contains(locale.decimalPoint()) && locale.decimalPoint() != locale.groupSeparator())
            return std::nullopt;
        const std::optional<double> value = read(text, false);
        if (!value || std::abs(*value) > 1e12)
            return std::nullopt;
        return qint64(*value);
    });
}

QString TypedNumber::InUserForm(const QString& text, bool decimals)
{
    return Trail("TypedNumber.InUserForm", [&]() -> QString {
        const QLocale locale;
        const QString point = locale.decimalPoint();
        // The other common form: "." and "," change places; a locale that
        // writes neither (a blank group) is read in the English form.
        QString otherPoint = point == QLatin1String(",") ? QStringLiteral(".") : QStringLiteral(",");
        QString otherGroup = otherPoint == QLatin1String(".") ? QStringLiteral(",") : QStringLiteral(".");
        if (point != QLatin1String(",") && point != QLatin1String("."))
            return QString();
        const QString trimmed = text.trimmed();
        const std::optional<double> value = readIn(trimmed, false, otherGroup, otherPoint);
        if (!value || (!decimals && *value != std::floor(*value)))
            return QString();
        const qsizetype at = trimmed.indexOf(otherPoint);
        const int places = at < 0 ? 0 : int(trimmed.size() - at - 1);
        QString written = locale.toString(*value, 'f', places);
        if (!trimmed.contains(otherGroup))
            written.remove(locale.groupSeparator());
        // Only a text that reads another way here is worth showing.
        return written == trimmed || read(written, false) != value ? QString() : written;
    });
}

QString TypedNumber::Refusal(const QString& text, bool decimals, const QString& range)
{
    return Trail("TypedNumber.Refusal", [&] {
        const QString kind = decimals ? QStringLiteral("a number") : QStringLiteral("a whole number");
        const QString what = range.isEmpty() ? kind : kind + QLatin1Char(' ') + range;
        const QString userForm = InUserForm(text, decimals);
        const QString wanted = !userForm.isEmpty()
                                   ? QStringLiteral("Please type it as %1.").arg(userForm)
                                   : QStringLiteral("Please type %1 such as %2.")
                                         .arg(kind, decimals ? ExampleAmount() : QStringLiteral("1234"));
        return QStringLiteral("\u201C%1\u201D is not %2. %3").arg(text.trimmed(), what, wanted);
    });
}

std::optional<double> TypedNumber::readIn(const QString& text, bool currency, const QString& group,
                                          const QString& point)
{
    const QLocale locale;
    QString amount = text.trimmed();
    if (amount.isEmpty())
        return 0.0;
    bool negative = takeMinus(amount);
    if (currency) {
        // The currency symbol, before or after the number ("-$5", "$-5", "5 $").
        for (const QString& symbol :
             {Prefs::StringPrefs(Prefs::kCurrencySymbol), locale.currencySymbol(QLocale::CurrencySymbol)}) {
            if (symbol.isEmpty())
                continue;
            if (amount.startsWith(symbol, Qt::CaseInsensitive)) {
                amount = amount.mid(symbol.size()).trimmed();
                break;
            }
            if (amount.endsWith(symbol, Qt::CaseInsensitive)) {
                amount = amount.chopped(symbol.size()).trimmed();
                break;
            }
        }
        if (!negative)
            negative = takeMinus(amount);
    }

    // A group separator that is a kind of blank is typed as a plain one.
    if (group.size() == 1 && group.at(0).isSpace()) {
        amount.replace(QLatin1Char(' '), group);
        amount.replace(QChar(0x00A0), group);
        amount.replace(QChar(0x202F), group);
    }
    const QRegularExpression whole(QStringLiteral("^(\\d{1,3}(%1\\d{3})+|\\d+)(%2\\d*)?$|^%2\\d+$")
                                       .arg(QRegularExpression::escape(group), QRegularExpression::escape(point)));
    if (group.isEmpty() || point.isEmpty() || group == point || !whole.match(amount).hasMatch())
        return std::nullopt;
    amount.remove(group);
    amount.replace(point, QStringLiteral("."));
    bool ok = false;
    const double value = amount.toDouble(&ok);
    if (!ok || !std::isfinite(value) || std::abs(value) >= kLargestTyped)
        return std::nullopt;
    return negative ? -value : value;
}

bool TypedNumber::HoldsTime(const QString& text)
{
    const QString separator = Utilities::gTimeSym();
    return !separator.isEmpty() && text.contains(separator);
}

std::optional<double> TypedNumber::Hours(const QString& text)
{
    return Trail("TypedNumber.Hours", [&]() -> std::optional<double> {
        if (!HoldsTime(text))
            return read(text, false);
        QString time = text.trimmed();
        // The sign of a time stands in front and counts for hours and
        // minutes alike: read part by part, "-1:30" would be -1 hour plus
        // 30 minutes.
        double sign = 1;
        if (time.startsWith(QLatin1Char('+')))
            time.remove(0, 1);
        else if (takeMinus(time))
            sign = -1;
        const QStringList parts = time.split(Utilities::gTimeSym());
        // A part past the minutes leaves no telling what was meant.
        if (parts.size() != 2)
            return std::nullopt;
        const QString& hours = parts.at(0);
        const QString& minutes = parts.at(1);
        if (hours.isEmpty() && minutes.isEmpty())
            return std::nullopt;
        if (!allDigits(hours) || !allDigits(minutes) || hours.size() > kTimeDigits || minutes.size() > kTimeDigits)
            return std::nullopt;
        // Minutes past the hour count on into the next ones: a clerk's
        // "0:90" is ninety minutes, "1:90" two and a half hours.
        const double wholeHours = hours.isEmpty() ? 0 : hours.toDouble();
        const double wholeMinutes = minutes.isEmpty() ? 0 : minutes.toDouble();
        return sign * (wholeHours * 60 + wholeMinutes) / 60;
    });
}

QString TypedNumber::ExampleAmount()
{
    const QLocale locale;
    const QString group =
        locale.numberOptions().testFlag(QLocale::OmitGroupSeparator) ? QString() : locale.groupSeparator();
    return QStringLiteral("1") + group + QStringLiteral("234") + locale.decimalPoint() + QStringLiteral("50");
}

QString TypedNumber::ExampleHours()
{
    return QStringLiteral("1") + QLocale().decimalPoint() + QStringLiteral("50");
}

QString TypedNumber::ExampleUnits()
{
    return QStringLiteral("2") + QLocale().decimalPoint() + QStringLiteral("5");
}
