/*
 * Turns version texts into three numbers and compares those, so that text order plays no part.
 * Compare() and IsNewer() both rest on Parts().
 */
#include "app/VersionCompare.h"

#include <QStringList>
#include <limits>

namespace VersionCompare {

namespace {

// The digits at the start of the field as a number; very long runs stop at
// the largest int rather than wrapping.
int leadingNumber(QStringView field)
{
    // The value is at most the largest int before each step, so ten times that plus a digit still
    // fits in 64 bits.
    qint64 value = 0;
    for (const QChar c : field) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        value = value * 10 + (c.unicode() - '0');
        if (value > std::numeric_limits<int>::max())
            return std::numeric_limits<int>::max();
    }
    return static_cast<int>(value);
}

} // namespace

std::array<int, 3> Parts(const QString& text)
{
    std::array<int, 3> parts{0, 0, 0};
    const QList<QStringView> fields = QStringView(text).trimmed().split(QLatin1Char('.'));
    // "2.0.1b3" gives 2, 0, 1 and "1.2" gives 1, 2, 0.
    for (qsizetype i = 0; i < fields.size() && i < 3; ++i)
        parts[static_cast<size_t>(i)] = leadingNumber(fields[i]);
    return parts;
}

bool HasNumber(const QString& text)
{
    const QString trimmed = text.trimmed();
    // isDigit() also accepts digits of other scripts, which leadingNumber() would read as 0; hence
    // the ASCII limit.
    return !trimmed.isEmpty() && trimmed.front().isDigit() && trimmed.front().unicode() < 128;
}

int Compare(const QString& a, const QString& b)
{
    const auto left = Parts(a);
    const auto right = Parts(b);
    // The first differing part decides.
    for (size_t i = 0; i < left.size(); ++i) {
        if (left[i] != right[i])
            return left[i] < right[i] ? -1 : 1;
    }
    return 0;
}

bool IsNewer(const QString& candidate, const QString& current) { return Compare(candidate, current) > 0; }

} // namespace VersionCompare
