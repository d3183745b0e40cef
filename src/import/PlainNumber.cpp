#include "import/PlainNumber.h"

#include "core/UtilitiesNumbers.h"

#include <QByteArrayView>
#include <QVarLengthArray>

namespace PlainNumber {

namespace {

// More whole digits than a double holds exactly are left to the locale's
// reading, which bounds them.
constexpr qsizetype kMostWholeDigits = 15;

} // namespace

std::optional<double> Read(QStringView text)
{
    text = text.trimmed();
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    const qsizetype first = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    if (point <= first || point - first > kMostWholeDigits || text.size() - point != 3)
        return std::nullopt;
    QVarLengthArray<char, 32> plain;
    plain.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (Utilities::IsAsciiDigit(c) || i == point || (i == 0 && first == 1))
            plain.append(static_cast<char>(c.unicode()));
        else
            return std::nullopt;
    }
    bool ok = false;
    const double value = QByteArrayView(plain.constData(), plain.size()).toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

} // namespace PlainNumber
