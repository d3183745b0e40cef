#include "import/ImportText.h"

#include "platform/TextEncoding.h"

#include <QStringDecoder>

namespace ImportText {

QString Decoded(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    if (utf8.hasError())
        text = TextEncoding(TextEncoding::Kind::Windows1252).Decode(bytes);
    return text;
}

QString PreparedText(const QByteArray& bytes)
{
    QString text = Decoded(bytes);
    text.remove(QChar(0xFEFF));
    if (text.contains(QLatin1Char('\r'))) {
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    }
    return text;
}

QStringList Lines(const QByteArray& bytes) { return PreparedText(bytes).split(QLatin1Char('\n')); }

Mark LineMark(QStringView line)
{
    const qsizetype tab = line.lastIndexOf(QLatin1Char('\t'));
    const QStringView mark = tab < 0 ? line : line.mid(tab + 1);
    if (mark.size() != 1)
        return Mark::Other;
    switch (mark.at(0).toUpper().unicode()) {
    case 'H':
        return Mark::Header;
    case 'L':
        return Mark::Titles;
    case 'D':
        return Mark::Entry;
    default:
        return Mark::Other;
    }
}

bool HasTypeIndicators(const QStringList& lines)
{
    const qsizetype examined = std::min<qsizetype>(lines.size(), 13);
    for (qsizetype i = 0; i < examined; ++i) {
        if (!lines.at(i).isEmpty() && LineMark(lines.at(i)) != Mark::Other)
            return true;
    }
    return false;
}

QStringList Fields(const QString& line) { return line.split(QLatin1Char('\t')); }

FieldViews Views(const QString& line) { return QStringView(line).split(QLatin1Char('\t')); }

} // namespace ImportText
