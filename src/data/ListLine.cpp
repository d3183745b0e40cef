#include "data/ListLine.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QVarLengthArray>

#include <cmath>
#include <limits>

namespace ListLine {

QString Field(const QString& text)
{
    QString field = text;
    for (QChar& c : field) {
        const char16_t u = c.unicode();
        if (u == u'\t' || u == u'\n' || u == u'\r' || u == u'\v' || u == u'\f' || u == 0x85 || u == 0x2028 || u == 0x2029)
            c = QLatin1Char(' ');
    }
    return field;
}

QString Quoted(const QString& field)
{
    if (!field.contains(QLatin1Char('"')))
        return field;
    QString quoted = field;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

bool IsQuoted(QStringView field)
{
    if (field.size() < 4 || !field.startsWith(QLatin1Char('"')) || !field.endsWith(QLatin1Char('"')))
        return false;
    // Inside, quotes come only in pairs; a value without one is never quoted.
    const QStringView inside = field.sliced(1, field.size() - 2);
    bool any = false;
    for (qsizetype i = 0; i < inside.size(); ++i) {
        if (inside.at(i) != QLatin1Char('"'))
            continue;
        if (i + 1 >= inside.size() || inside.at(i + 1) != QLatin1Char('"'))
            return false;
        any = true;
        ++i;
    }
    return any;
}

QString Unquoted(QStringView field)
{
    if (!IsQuoted(field))
        return field.toString();
    QString value = field.sliced(1, field.size() - 2).toString();
    value.replace(QLatin1String("\"\""), QLatin1String("\""));
    return value;
}

std::optional<double> PlainNumber(QStringView field, QStringView decimal, QStringView group)
{
    qsizetype i = 0;
    const qsizetype n = field.size();
    // The number's characters as the C locale reads them, on the stack for
    // any field of a usual length.
    QVarLengthArray<char, 64> plain;
    plain.reserve(n);
    if (i < n && field.at(i) == QLatin1Char('-')) {
        plain.append('-');
        ++i;
    }
    const auto digitAt = [&](qsizetype at) {
        return at < n && field.at(at) >= QLatin1Char('0') && field.at(at) <= QLatin1Char('9');
    };
    int digits = 0;
    int run = 0;      // digits since the last group separator
    bool grouped = false;
    while (i < n) {
        if (digitAt(i)) {
            plain.append(char(field.at(i).unicode()));
            ++digits;
            ++run;
            ++i;
        } else if (!group.isEmpty() && field.sliced(i).startsWith(group)) {
            // A group separator stands between whole groups of three digits.
            if (digits == 0 || run > 3 || (grouped && run != 3)
                || !(digitAt(i + group.size()) && digitAt(i + group.size() + 1) && digitAt(i + group.size() + 2)))
                return std::nullopt;
            grouped = true;
            run = 0;
            i += group.size();
        } else {
            break;
        }
    }
    if (grouped && run != 3)
        return std::nullopt;
    if (i < n && !decimal.isEmpty() && field.sliced(i).startsWith(decimal)) {
        i += decimal.size();
        plain.append('.');
        int fraction = 0;
        while (digitAt(i)) {
            plain.append(char(field.at(i).unicode()));
            ++digits;
            ++fraction;
            ++i;
        }
        if (fraction > kMaxFractionDigits)
            return std::nullopt;
    }
    if (i != n || digits == 0)
        return std::nullopt;
    bool ok = false;
    const double value = QByteArrayView(plain.constData(), plain.size()).toDouble(&ok);
    // The form is checked: only a value beyond a double's range is left.
    if (!ok || !std::isfinite(value))
        return plain.front() == '-' ? -std::numeric_limits<double>::infinity()
                                     : std::numeric_limits<double>::infinity();
    return value;
}

QString Join(const QStringList& fields)
{
    QStringList safe;
    safe.reserve(fields.size());
    for (const QString& f : fields)
        safe << Field(f);
    return safe.join(QLatin1Char('\t'));
}

} // namespace ListLine
