#include "core/UtilitiesNumbers.h"

#include "core/Trail.h"
#include "core/UtilitiesDates.h"

#include <QByteArrayView>
#include <QDateTime>
#include <QRandomGenerator>
#include <QVarLengthArray>
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <iterator>
#include <cmath>
#include <memory>
#include <optional>
#include <utility>

namespace {

// The symbols kept for the whole run. An empty separator is not kept: a
// locale whose short date or time shows none is asked again next time.
struct SymbolCache {
    QString decimalSym;
    QString dateSeparator;
    QString timeSeparator;
    // ExtractNumberFromCharge's own pair, fetched on its first call.
    std::optional<std::pair<QString, QString>> chargeSymbols;
};

SymbolCache& cache()
{
    static SymbolCache symbols;
    return symbols;
}

// True when a non-empty symbol stands at position i of the text.
bool symbolAt(const QString& text, qsizetype i, const QString& symbol)
{
    return !symbol.isEmpty() && QStringView(text).mid(i).startsWith(symbol);
}

// Exactly three digits at position i, and no fourth: a whole thousands group.
bool groupOfThreeAt(const QString& text, qsizetype i)
{
    if (i + 3 > text.size())
        return false;
    for (qsizetype k = i; k < i + 3; ++k) {
        if (!Utilities::IsAsciiDigit(text.at(k)))
            return false;
    }
    return i + 3 == text.size() || !Utilities::IsAsciiDigit(text.at(i + 3));
}

// Reads the leading number of text with the given decimal and group
// separators (an empty group separator accepts no grouping): 0 when the text
// begins with no number, nothing when its digits are too many for a double.
std::optional<double> checkedLeadingNumber(const QString& text, const QString& decimal, const QString& group,
                                           const QString& minus)
{
    qsizetype i = 0;
    while (i < text.size() && (text.at(i) == QLatin1Char(' ') || text.at(i) == QLatin1Char('\t')))
        ++i;

    // Nearly every amount fits the buffer, so reading one allocates nothing.
    QVarLengthArray<char, 64> plain;
    if (i < text.size() && text.at(i) == QLatin1Char('-')) {
        plain.append('-');
        ++i;
    } else if (minus != QLatin1String("-") && symbolAt(text, i, minus)) {
        plain.append('-');
        i += minus.size();
    }

    bool anyDigit = false;
    while (i < text.size()) {
        if (Utilities::IsAsciiDigit(text.at(i))) {
            plain.append(char(text.at(i).unicode()));
            anyDigit = true;
            ++i;
        } else if (anyDigit && symbolAt(text, i, group) && groupOfThreeAt(text, i + group.size())) {
            i += group.size();
        } else {
            break;
        }
    }
    if (symbolAt(text, i, decimal)) {
        i += decimal.size();
        plain.append('.');
        while (i < text.size() && Utilities::IsAsciiDigit(text.at(i))) {
            plain.append(char(text.at(i).unicode()));
            anyDigit = true;
            ++i;
        }
    }
    if (!anyDigit)
        return 0.0;
    // A whole number of up to 15 digits is exact as a double: it is summed
    // here as the full conversion would read it.
    if (plain.size() <= 16 && !plain.contains('.')) {
        const bool negative = plain.front() == '-';
        if (plain.size() - (negative ? 1 : 0) <= 15) {
            std::int64_t whole = 0;
            for (const char digit : plain) {
                if (digit != '-')
                    whole = whole * 10 + (digit - '0');
            }
            const auto value = static_cast<double>(whole);
            return negative ? -value : value;
        }
    }
    bool ok = false;
    const double value = QByteArrayView(plain.constData(), plain.size()).toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

double leadingNumber(const QString& text, const QString& decimal, const QString& group, const QString& minus)
{
    return checkedLeadingNumber(text, decimal, group, minus).value_or(0.0);
}

// Both JoinIntArrayToString overloads: the ids of either width read alike.
template <typename Number>
QString joinNumbers(const QList<Number>& values, const QString& separator)
{
    return Trail("Utilities.JoinIntArrayToString", [&] {
        QStringList texts;
        texts.reserve(values.size());
        for (Number v : values)
            texts << QString::number(v);
        return texts.join(separator);
    });
}

} // namespace

namespace Utilities {

QString GetSymbol(const QString& key)
{
    return Trail("Utilities.GetSymbol", [&]() -> QString {
        auto is = [&](const char* name) { return key.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; };
        SymbolCache& symbols = cache();
        if (is("TimeSep")) {
            if (symbols.timeSeparator.isEmpty())
                symbols.timeSeparator = GetTimeSeparator();
            return symbols.timeSeparator;
        }
        const QLocale locale;
        if (is("Decimal"))
            return locale.decimalPoint();
        if (is("Thousand"))
            return locale.groupSeparator();
        if (is("Currency"))
            return locale.currencySymbol();
        if (is("DateSep")) {
            if (symbols.dateSeparator.isEmpty())
                symbols.dateSeparator = GetDateSeparator();
            return symbols.dateSeparator;
        }
        return {};
    });
}

QString GetDecimalSym()
{
    return Trail("Utilities.GetDecimalSym", [&] {
        QString& decimal = cache().decimalSym;
        if (decimal.isEmpty())
            decimal = GetSymbol(QStringLiteral("Decimal"));
        return decimal;
    });
}

QString gTimeSym()
{
    return GetSymbol(QStringLiteral("TimeSep"));
}

void ForgetLocaleSymbols()
{
    cache() = SymbolCache{};
    ForgetDateFieldOrder();
}

bool IsNumber(const QString& text)
{
    return Trail("Utilities.IsNumber", [&] {
        return std::all_of(text.begin(), text.end(),
                           [](QChar c) { return IsAsciiDigit(c) || c == QLatin1Char('.'); });
    });
}

bool NumCheck(const QString& text)
{
    return Trail("Utilities.NumCheck", [&] {
        const QString decimal = GetDecimalSym();
        qsizetype i = 0;
        while (i < text.size()) {
            if (IsAsciiDigit(text.at(i)))
                ++i;
            else if (symbolAt(text, i, decimal))
                i += decimal.size();
            else
                return false;
        }
        return true;
    });
}

QString ExtractNumberFromCharge(const QString& text)
{
    return Trail("Utilities.ExtractNumberFromCharge", [&] {
        auto& symbols = cache().chargeSymbols;
        if (!symbols)
            symbols.emplace(GetSymbol(QStringLiteral("Decimal")), GetSymbol(QStringLiteral("Thousand")));
        const auto& [decimal, thousands] = *symbols;
        QString kept;
        qsizetype i = 0;
        while (i < text.size()) {
            if (IsAsciiDigit(text.at(i))) {
                kept += text.at(i);
                ++i;
            } else if (symbolAt(text, i, decimal)) {
                kept += decimal;
                i += decimal.size();
            } else if (symbolAt(text, i, thousands)) {
                kept += thousands;
                i += thousands.size();
            } else {
                ++i;
            }
        }
        return kept;
    });
}

QString Decolonize(QString text)
{
    while (text.endsWith(QLatin1Char(':')))
        text.chop(1);
    return text;
}

QString JoinIntArrayToString(const QList<int>& values, const QString& separator)
{
    return joinNumbers(values, separator);
}

QString JoinIntArrayToString(const QList<qint64>& values, const QString& separator)
{
    return joinNumbers(values, separator);
}

int BoolToNum(bool value)
{
    return value ? 1 : 0;
}

QString BoolToString(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

bool NumToBool(qint64 value)
{
    return value != 0;
}

bool StringToBool(const QString& value)
{
    return value == QLatin1String("1");
}

double ColorToNum(const QColor& value)
{
    return Trail("Utilities.ColorToNum", [&] {
        return static_cast<double>(value.red()) * 65536.0 + value.green() * 256.0 + value.blue();
    });
}

QColor NumToColor(const QVariant& value)
{
    return Trail("Utilities.NumToColor", [&]() -> QColor {
        const QColor black(0, 0, 0);
        if (!value.isValid() || value.isNull())
            return black;
        bool ok = false;
        const double number = value.toDouble(&ok);
        if (!ok || !std::isfinite(number) || std::fabs(number) >= 9.0e15)
            return black;
        const auto bits = static_cast<quint64>(static_cast<qint64>(number));
        return QColor(int((bits >> 16) & 0xFF), int((bits >> 8) & 0xFF), int(bits & 0xFF));
    });
}

int RandInt(int high)
{
    return Trail("Utilities.RandInt", [&] { return RandInt(0, high); });
}

int RandInt(int low, int high)
{
    return Trail("Utilities.RandInt", [&] {
        static std::unique_ptr<QRandomGenerator> generator;
        if (!generator) {
            // Seeded with the local seconds since 1 January 1904.
            const QDateTime now = QDateTime::currentDateTime();
            const qint64 seconds = qint64(DateInteger(now.date())) * 86400 + now.time().msecsSinceStartOfDay() / 1000;
            generator = std::make_unique<QRandomGenerator>(static_cast<quint32>(seconds));
        }
        if (low > high)
            std::swap(low, high);
        const quint64 span = quint64(qint64(high) - qint64(low));
        const quint64 offset = span == 0 ? 0 : generator->bounded(span + 1);
        return static_cast<int>(qint64(low) + qint64(offset));
    });
}

double QMRound(double value)
{
    return Trail("Utilities.QMRound", [&] {
        if (!std::isfinite(value) || value == 0.0)
            return value;
        // An amount that is already whole cents (most stored amounts) has
        // those cents as its fifteen digits, with nothing below them to round.
        if (const double cents = value * 100.0;
            std::fabs(cents) < 1e15 && cents == std::trunc(cents) && cents / 100.0 == value)
            return value;
        // The amount's decimal value is its first fifteen significant digits:
        // arithmetic leaves binary noise below them (256.52 * 0.125 is stored
        // as 32.06499999...), and a half cent in those digits is a half cent.
        char text[32];
        const auto written = std::to_chars(std::begin(text), std::end(text), std::fabs(value),
                                           std::chars_format::scientific, 14);
        if (written.ec != std::errc())
            return value;
        // "d.dddddddddddddde+XX": fifteen digits and a power of ten.
        std::int64_t digits = 0;
        const char* p = text;
        for (; p < written.ptr && *p != 'e'; ++p) {
            if (*p >= '0' && *p <= '9')
                digits = digits * 10 + (*p - '0');
        }
        int exponent = 0;
        std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), written.ptr, exponent);
        // The value in cents is digits * 10^(exponent - 12).
        const int shift = exponent - 12;
        if (shift >= 0)
            return value;  // nothing below the cent among the fifteen digits
        if (shift < -15)
            return std::copysign(0.0, value);  // under half a cent
        std::int64_t divisor = 1;
        for (int i = 0; i < -shift; ++i)
            divisor *= 10;
        std::int64_t cents = digits / divisor;
        if ((digits % divisor) * 2 >= divisor)
            ++cents;  // a half goes away from zero
        const double rounded = static_cast<double>(cents) / 100.0;
        return value < 0 ? -rounded : rounded;
    });
}

double Val(const QString& text)
{
    return leadingNumber(text, QStringLiteral("."), QString(), QStringLiteral("-"));
}

std::optional<qint64> WholeNumber(double value, qint64 low, qint64 high)
{
    if (!std::isfinite(value))
        return std::nullopt;
    const double whole = std::trunc(value);
    // 2^63 is exact as a double; qint64's ends are not, so the bounds are
    // compared once the value is known to fit.
    constexpr double kTwoTo63 = 9223372036854775808.0;
    if (whole >= kTwoTo63 || whole < -kTwoTo63)
        return std::nullopt;
    const auto number = static_cast<qint64>(whole);
    if (number < low || number > high)
        return std::nullopt;
    return number;
}

std::optional<qint64> WholeVal(const QString& text, qint64 low, qint64 high)
{
    const std::optional<double> value = checkedLeadingNumber(text, QStringLiteral("."), QString(), QStringLiteral("-"));
    if (!value)
        return std::nullopt;
    return WholeNumber(*value, low, high);
}

std::optional<double> BoundedLocaleVal(const QString& text, double limit, const QLocale& locale)
{
    const std::optional<double> value =
        checkedLeadingNumber(text, locale.decimalPoint(), locale.groupSeparator(), locale.negativeSign());
    if (!value || std::fabs(*value) > limit)
        return std::nullopt;
    return value;
}

double LocaleVal(const QString& text, const QLocale& locale)
{
    return leadingNumber(text, locale.decimalPoint(), locale.groupSeparator(), locale.negativeSign());
}

LocaleNumberForm::LocaleNumberForm(const QLocale& locale)
    : decimal(locale.decimalPoint()), group(locale.groupSeparator()), minus(locale.negativeSign())
{
}

double LocaleVal(const QString& text, const LocaleNumberForm& form)
{
    return leadingNumber(text, form.decimal, form.group, form.minus);
}

} // namespace Utilities
