#include "import/ImportText.h"

#include "platform/TextEncoding.h"

#include <QStringDecoder>

namespace ImportText {

namespace {

QString decodePart(QByteArrayView bytes)
{
    // Stateless: a sequence cut off at the end of the part is an error, not
    // a start kept for more bytes.
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = utf8(bytes);
    if (utf8.hasError())
        text = TextEncoding(TextEncoding::Kind::Windows1252).Decode(bytes.toByteArray());
    return text;
}

} // namespace

QString DecodeLine(QByteArrayView bytes)
{
    QString text;
    DecodeLineInto(bytes, text);
    return text;
}

void DecodeLineInto(QByteArrayView bytes, QString& text)
{
    // The text's own room is written over, and grows only for a longer line.
    if (bytes.isEmpty()) {
        text.resize(0);
        return;
    }
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    const qsizetype room = utf8.requiredSpace(bytes.size());
    if (text.isDetached())
        text.resize(room);
    else
        text = QString(room, Qt::Uninitialized);
    QChar* const begin = text.data();
    QChar* const end = utf8.appendToBuffer(begin, bytes);
    if (utf8.hasError()) {
        text = TextEncoding(TextEncoding::Kind::Windows1252).Decode(bytes.toByteArray());
        return;
    }
    text.truncate(end - begin);
    // A byte-order mark is the bytes EF BB BF.
    if (bytes.contains('\xEF'))
        text.remove(QChar(0xFEFF));
}

QString Decoded(const QByteArray& bytes)
{
    // A UTF-8 sequence never holds CR or LF, so the text splits there.
    QString text;
    text.reserve(bytes.size());
    qsizetype from = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes.at(i) == '\n' || bytes.at(i) == '\r') {
            text += decodePart(QByteArrayView(bytes).sliced(from, i + 1 - from));
            from = i + 1;
        }
    }
    if (from < bytes.size())
        text += decodePart(QByteArrayView(bytes).sliced(from));
    return text;
}

QString PreparedText(const QByteArray& bytes)
{
    QString text = Decoded(bytes);
    // The line ends first, as the line reader finds them in the bytes; the
    // marks then go from the lines' texts, so a mark between a CR and an LF
    // stands on a line of its own, as it does for the line reader.
    if (text.contains(QLatin1Char('\r'))) {
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    }
    text.remove(QChar(0xFEFF));
    return text;
}

QStringList Lines(const QByteArray& bytes) { return PreparedText(bytes).split(QLatin1Char('\n')); }

Mark LineMark(QStringView line)
{
    const qsizetype tab = line.lastIndexOf(QLatin1Char('\t'));
    const QStringView mark = tab < 0 ? line : line.mid(tab + 1);
    if (mark.size() != 1)
        return Mark::Other;
    // No letter but these has one of them as its capital.
    switch (mark.at(0).unicode()) {
    case 'H':
    case 'h':
        return Mark::Header;
    case 'L':
    case 'l':
        return Mark::Titles;
    case 'D':
    case 'd':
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

FieldViews Views(const QString& line)
{
    FieldViews views;
    ViewsInto(line, views);
    return views;
}

void ViewsInto(QStringView line, FieldViews& views)
{
    views.clear();
    qsizetype from = 0;
    for (qsizetype tab = line.indexOf(QLatin1Char('\t')); tab >= 0; tab = line.indexOf(QLatin1Char('\t'), from)) {
        views.append(line.sliced(from, tab - from));
        from = tab + 1;
    }
    views.append(line.sliced(from));
}

} // namespace ImportText
