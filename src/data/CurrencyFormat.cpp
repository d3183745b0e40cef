#include "data/CurrencyFormat.h"

#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/Trail.h"
#include "core/UtilitiesNumbers.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Every character escaped, so a symbol prints as typed even when it holds
// characters that mean something in a pattern ("Fr." or "0").
QString escaped(const QString& text)
{
    QString pattern;
    pattern.reserve(text.size() * 2);
    for (const QChar c : text) {
        pattern += QLatin1Char('\\');
        pattern += c;
    }
    return pattern;
}

QString patternOf(bool showSymbol, const QString& symbol, bool useSeparator, bool showCents, int placement)
{
    QString pattern = QStringLiteral("-");
    if (useSeparator)
        pattern += QLatin1Char(',');
    pattern += QLatin1Char('#');
    if (showCents)
        pattern += QStringLiteral(".00");
    if (!showSymbol)
        return pattern;
    const QString mark = symbol.isEmpty() ? escaped(Prefs::StringPrefs(Prefs::kCurrencySymbol)) : symbol;
    return placement == 0 ? mark + pattern : pattern + mark;
}

// The digits of one number element of a pattern: ",", "#", "0" and a "."
// followed by zeros, read from `at` on.
struct NumberElement {
    bool grouped = false;
    int minDigits = 0;
    int decimals = 0;
    qsizetype end = 0;
};

bool startsNumber(const QString& pattern, qsizetype at)
{
    const QChar c = pattern.at(at);
    if (c == QLatin1Char(',') || c == QLatin1Char('#') || c == QLatin1Char('0'))
        return true;
    return c == QLatin1Char('.') && at + 1 < pattern.size() && pattern.at(at + 1) == QLatin1Char('0');
}

NumberElement readNumber(const QString& pattern, qsizetype at)
{
    NumberElement element;
    qsizetype i = at;
    while (i < pattern.size()) {
        const QChar c = pattern.at(i);
        if (c == QLatin1Char(','))
            element.grouped = true;
        else if (c == QLatin1Char('0'))
            ++element.minDigits;
        else if (c != QLatin1Char('#'))
            break;
        ++i;
    }
    if (i + 1 < pattern.size() && pattern.at(i) == QLatin1Char('.') && pattern.at(i + 1) == QLatin1Char('0')) {
        ++i;
        while (i < pattern.size() && pattern.at(i) == QLatin1Char('0')) {
            ++element.decimals;
            ++i;
        }
    }
    element.end = i;
    return element;
}

// The magnitude rounded to the decimals, as plain ASCII digits with "." for
// the point: two decimals the way money rounds (Utilities::QMRound), others
// half away from zero.
QString roundedDigits(double magnitude, int decimals)
{
    if (!std::isfinite(magnitude))
        magnitude = 0;
    double rounded = 0;
    if (decimals == 2) {
        rounded = Utilities::QMRound(magnitude);
    } else {
        const double scale = std::pow(10.0, decimals);
        rounded = std::round(magnitude * scale) / scale;
    }
    return QString::number(rounded, 'f', decimals);
}

QString numberText(double value, const NumberElement& element, const QLocale& locale, bool& negative)
{
    const QString digits = roundedDigits(std::abs(value), element.decimals);
    const qsizetype point = digits.indexOf(QLatin1Char('.'));
    QString whole = point < 0 ? digits : digits.left(point);
    const QString fraction = point < 0 ? QString() : digits.mid(point + 1);
    // A value that rounds to zero shows no minus sign.
    negative = value < 0 && std::any_of(digits.begin(), digits.end(), [](QChar c) {
                   return c >= QLatin1Char('1') && c <= QLatin1Char('9');
               });
    const int minDigits = std::max(1, element.minDigits);
    if (whole.size() < minDigits)
        whole = QString(minDigits - whole.size(), QLatin1Char('0')) + whole;
    if (element.grouped) {
        const QString separator = locale.groupSeparator();
        for (qsizetype at = whole.size() - 3; at > 0; at -= 3)
            whole.insert(at, separator);
    }
    if (element.decimals == 0)
        return whole;
    return whole + locale.decimalPoint() + fraction;
}

} // namespace

namespace CurrencyFormat {

bool ShowsSymbol(int level)
{
    return Trail("CurrencyFormat.ShowsSymbol", [&] {
        const int apply = Prefs::BytePrefs(Prefs::kApplySymbol);
        switch (level) {
        case kTotal:
            return true;
        case kSubtotal:
            return apply > 0;
        case kAmount:
            return apply == 2;
        default:
            return false;
        }
    });
}

QString CurrencyFormatStr(bool showSymbol, const QString& symbol, bool useSeparator, bool showCents, int placement)
{
    return Trail("CurrencyFormat.CurrencyFormatStr", [&] {
        return patternOf(showSymbol, symbol, useSeparator, showCents, placement);
    });
}

QString CurrencyFormatStr(int level)
{
    return Trail("CurrencyFormat.CurrencyFormatStr", [&] {
        return patternOf(ShowsSymbol(level), {}, Prefs::BoolPrefs(Prefs::kThousandsSeparator),
                         Prefs::BoolPrefs(Prefs::kShowCents), Prefs::BytePrefs(Prefs::kCurrencySymbolPlacement));
    });
}

QString FormatWithPattern(double value, const QString& pattern, const QLocale& locale)
{
    return Trail("CurrencyFormat.FormatWithPattern", [&] {
        // The number is worked out first: whether it is negative decides
        // what a "-" before it prints.
        NumberElement element;
        qsizetype numberAt = -1;
        for (qsizetype i = 0; i < pattern.size(); ++i) {
            if (pattern.at(i) == QLatin1Char('\\')) {
                ++i;
                continue;
            }
            if (startsNumber(pattern, i)) {
                numberAt = i;
                element = readNumber(pattern, i);
                break;
            }
        }
        bool negative = false;
        const QString number = numberAt < 0 ? QString() : numberText(value, element, locale, negative);

        QString text;
        for (qsizetype i = 0; i < pattern.size(); ++i) {
            const QChar c = pattern.at(i);
            if (c == QLatin1Char('\\')) {
                if (i + 1 < pattern.size())
                    text += pattern.at(++i);
            } else if (i == numberAt) {
                text += number;
                i = element.end - 1;
            } else if (c == QLatin1Char('-')) {
                if (negative)
                    text += QLatin1Char('-');
            } else {
                text += c;
            }
        }
        return text;
    });
}

QString FormatCurr(double amount, bool showSymbol)
{
    return Trail("CurrencyFormat.FormatCurr", [&] {
        const QString pattern = patternOf(showSymbol, {}, Prefs::BoolPrefs(Prefs::kThousandsSeparator),
                                          Prefs::BoolPrefs(Prefs::kShowCents),
                                          Prefs::BytePrefs(Prefs::kCurrencySymbolPlacement));
        return FormatWithPattern(amount, pattern);
    });
}

QString FormatCurr(double amount, int level)
{
    return Trail("CurrencyFormat.FormatCurr", [&] {
        // Plain amounts go into editable fields and files, which read them
        // back: no grouping there.
        const bool grouped = level != kPlain && Prefs::BoolPrefs(Prefs::kThousandsSeparator);
        const QString pattern = patternOf(ShowsSymbol(level), {}, grouped, Prefs::BoolPrefs(Prefs::kShowCents),
                                          Prefs::BytePrefs(Prefs::kCurrencySymbolPlacement));
        return FormatWithPattern(amount, pattern);
    });
}

QString FormatHours(double hours, bool forceDecimal)
{
    return Trail("CurrencyFormat.FormatHours", [&] {
        if (forceDecimal || Prefs::BytePrefs(Prefs::kHoursDisplay) == 0)
            return FormatWithPattern(Utilities::QMRound(hours), QStringLiteral("-#.00"));
        return FormatMinsAndSecs(hours);
    });
}

QString FormatHoursTotal(double hours)
{
    return Trail("CurrencyFormat.FormatHoursTotal", [&] {
        if (Prefs::BytePrefs(Prefs::kHoursDisplay) != 0)
            return FormatMinsAndSecs(hours);
        const bool grouped = Prefs::BoolPrefs(Prefs::kThousandsSeparator);
        return FormatWithPattern(Utilities::QMRound(hours), grouped ? QStringLiteral("-,#.00") : QStringLiteral("-#.00"));
    });
}

qint64 ShownMinutes(double hours)
{
    if (!std::isfinite(hours))
        return 0;
    // Thousandths of a minute first, so a value stored a hair below a
    // half minute still carries as the half it stands for.
    const double minutes = std::round(std::abs(hours) * 60.0 * 1000.0) / 1000.0;
    const double limit = static_cast<double>(std::numeric_limits<qint64>::max() / 2);
    const auto total = static_cast<qint64>(std::min(std::round(minutes), limit));
    return hours < 0 ? -total : total;
}

qint64 ShownHundredths(double hours)
{
    if (!std::isfinite(hours))
        return 0;
    return std::llround(Utilities::QMRound(hours) * 100.0);
}

QString FormatMinsAndSecs(double hours)
{
    return Trail("CurrencyFormat.FormatMinsAndSecs", [&] {
        const qint64 total = std::abs(ShownMinutes(hours));
        QString text = hours < 0 && total > 0 ? QStringLiteral("-") : QString();
        text += QString::number(total / 60) + Utilities::gTimeSym();
        text += QStringLiteral("%1").arg(total % 60, 2, 10, QLatin1Char('0'));
        return text;
    });
}

QString FormatExpense(double units, double rate)
{
    return Trail("CurrencyFormat.FormatExpense", [&] {
        if (rate == 0)
            return QStringLiteral("NR");
        if (Prefs::BytePrefs(Prefs::kExpenseQuantityDisplay) == 0)
            return Prefs::StringPrefs(Prefs::kExpenseAbbreviation);
        return QStringLiteral("*") + QString::number(units, 'g', 15);
    });
}

} // namespace CurrencyFormat
