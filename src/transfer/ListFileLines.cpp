#include "transfer/ListFileLines.h"

#include "platform/TextEncoding.h"

#include <algorithm>
#include <cstring>

namespace {

QStringDecoder listDecoder(int encoding)
{
    // Windows Latin 1 is decoded by its table, a byte for a character.
    switch (encoding) {
    case 1:
        return QStringDecoder(QStringConverter::Utf16, QStringConverter::Flag::Default);
    case 2:
        return QStringDecoder(QStringConverter::Utf8, QStringConverter::Flag::Default);
    default:
        return QStringDecoder();
    }
}

// The size of the piece of UTF-8 from from on: at most pieceBytes, ended
// after its last line end byte, so that no character is cut (the decoder
// reads bad bytes cut between two pieces otherwise than uncut); a line
// longer than a piece is one piece.
qsizetype utf8Piece(const QByteArray& bytes, qsizetype from, qsizetype pieceBytes)
{
    const qsizetype left = bytes.size() - from;
    if (left <= pieceBytes)
        return left;
    const char* const begin = bytes.constData() + from;
    const auto lineEnd = [&](qsizetype size) { return begin[size - 1] == '\n' || begin[size - 1] == '\r'; };
    qsizetype size = pieceBytes;
    while (size > 0 && !lineEnd(size))
        --size;
    if (size > 0)
        return size;
    size = pieceBytes;
    while (size < left && !lineEnd(size))
        ++size;
    return size;
}

} // namespace

int ListFileLines::EncodingOf(const QByteArray& bytes, qsizetype pieceBytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return 2;
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return 1;
    // Decoded as the UTF-8 decoding of list files decodes them, a piece at
    // a time into one room: UTF-8 when it decoded cleanly.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Default);
    pieceBytes = std::max<qsizetype>(pieceBytes, 1);
    QString room(utf8.requiredSpace(pieceBytes), Qt::Uninitialized);
    for (qsizetype at = 0; at < bytes.size() && !utf8.hasError();) {
        const qsizetype size = utf8Piece(bytes, at, pieceBytes);
        if (room.size() < utf8.requiredSpace(size))
            room.resize(utf8.requiredSpace(size));
        utf8.appendToBuffer(room.data(), QByteArrayView(bytes).sliced(at, size));
        at += size;
    }
    return utf8.hasError() ? 3 : 2;
}

qsizetype ListFileLines::LineFeeds(const QByteArray& bytes)
{
    qsizetype feeds = 0;
    const char* at = bytes.constData();
    const char* const end = at + bytes.size();
    while (const auto* feed = static_cast<const char*>(std::memchr(at, '\n', static_cast<size_t>(end - at)))) {
        ++feeds;
        at = feed + 1;
    }
    return feeds;
}

ListFileLines::ListFileLines(QByteArray bytes, qsizetype pieceBytes)
    : m_bytes(std::move(bytes)), m_pieceBytes(std::max<qsizetype>(pieceBytes, 1)),
      m_encoding(EncodingOf(m_bytes, m_pieceBytes)), m_decoder(listDecoder(m_encoding))
{
}

void ListFileLines::Rewind()
{
    m_decoder = listDecoder(m_encoding);
    m_read = 0;
    m_text.clear();
    m_at = 0;
    m_feed = -1;
    m_done = false;
}

bool ListFileLines::decodeMore()
{
    if (m_read >= m_bytes.size())
        return false;
    const qsizetype size = m_encoding == 2 ? utf8Piece(m_bytes, m_read, m_pieceBytes)
                                           : std::min(m_pieceBytes, m_bytes.size() - m_read);
    const QByteArrayView piece = QByteArrayView(m_bytes).sliced(m_read, size);
    m_read += piece.size();
    // The text handed over goes; the line begun stays at the front.
    m_text.remove(0, m_at);
    m_at = 0;
    m_feed = -1;
    if (m_encoding == 3) {
        m_text += TextEncoding(TextEncoding::Kind::Windows1252).Decode(piece.toByteArray());
        return true;
    }
    const qsizetype held = m_text.size();
    m_text.resize(held + m_decoder.requiredSpace(piece.size()));
    const QChar* const end = m_decoder.appendToBuffer(m_text.data() + held, piece);
    m_text.truncate(end - m_text.constData());
    return true;
}

bool ListFileLines::Next(QStringView& line)
{
    if (m_done)
        return false;
    qsizetype from = m_at;
    for (;;) {
        const auto* const text = reinterpret_cast<const char16_t*>(m_text.constData());
        // The next line feed by the engine's fast search, kept for the lines
        // before it (a file of carriage returns alone has none), then a
        // carriage return before it, which ends the line sooner.
        if (m_feed < from) {
            const qsizetype feed = QStringView(m_text).sliced(from).indexOf(u'\n');
            m_feed = feed < 0 ? m_text.size() : from + feed;
        }
        const qsizetype ret = QStringView(m_text).sliced(from, m_feed - from).indexOf(u'\r');
        const qsizetype end = ret >= 0 ? from + ret : m_feed;
        const char16_t* const stop = text + end;
        // A CR at the end of what is decoded may be the first half of CR LF.
        if (end == m_text.size() || (*stop == u'\r' && end + 1 == m_text.size())) {
            const qsizetype searched = end - m_at;
            if (decodeMore()) {
                from = m_at + searched;
                continue;
            }
        }
        if (end == m_text.size()) {
            m_done = true;
            line = QStringView(m_text).sliced(m_at);
            return true;
        }
        line = QStringView(m_text).sliced(m_at, end - m_at);
        m_at = end + (*stop == u'\r' && end + 1 < m_text.size() && text[end + 1] == u'\n' ? 2 : 1);
        return true;
    }
}
