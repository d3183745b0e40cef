/*
 * Reads the end of a PDF file and builds the bytes of an update to append to it. Read finds the
 * last startxref, walks the table it points to and splits the trailer into entries; it has to
 * succeed before lookups and new numbers mean anything. NewObject and SetObject then gather object
 * texts by number, SetTrailerEntry changes the trailer in memory, and Bytes turns both into text
 * without touching the file. Beneath them a small scanner finds where a value ends without
 * interpreting it.
 */
#include "reports/output/PDFAppendedUpdate.h"

#include <QIODevice>
#include <cstring>

namespace {

// The most of an object read to find its end, and of a trailer.
constexpr qint64 kObjectLimit = 1 << 20;
constexpr qint64 kTailBytes = 4096;
// Containers inside containers beyond this are refused, not followed.
constexpr int kDepthLimit = 64;

bool isWhite(char c)
{
    return c == '\0' || c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ' ';
}

bool isDelimiter(char c)
{
    // strchr also matches the terminating null of its list, so without the first test a null byte,
    // which is white space here, would count as a delimiter too.
    return c != '\0' && std::strchr("()<>[]{}/%", c) != nullptr;
}

qsizetype skipWhite(const QByteArray& s, qsizetype i)
{
    while (i < s.size()) {
        if (isWhite(s.at(i))) {
            ++i;
        } else if (s.at(i) == '%') {
            // Stops at the line break itself, which the next turn skips as white space.
            while (i < s.size() && s.at(i) != '\n' && s.at(i) != '\r')
                ++i;
        } else {
            break;
        }
    }
    return i;
}

bool isWholeNumber(const QByteArray& token)
{
    // An empty token would pass the loop below and count as a number.
    if (token.isEmpty())
        return false;
    for (const char c : token)
        if (c < '0' || c > '9')
            return false;
    return true;
}

qsizetype valueEnd(const QByteArray& s, qsizetype i, int depth);

// Where the object that starts at i (after any white space) ends; -1 when
// none reads there.
qsizetype objectEnd(const QByteArray& s, qsizetype i, int depth)
{
    // Each container adds one to depth, so nested input cannot use up the stack.
    if (depth > kDepthLimit)
        return -1;
    i = skipWhite(s, i);
    if (i >= s.size())
        return -1;
    const char c = s.at(i);
    if (c == '(') {
        // Parentheses may nest unescaped: "(a(b)c)" counts 1, 2, 1, 0 and ends at the last one.
        int open = 0;
        for (; i < s.size(); ++i) {
            // The character after a backslash is stepped over, so an escaped parenthesis changes
            // no count.
            if (s.at(i) == '\\') {
                ++i;
            } else if (s.at(i) == '(') {
                ++open;
            } else if (s.at(i) == ')' && --open == 0) {
                return i + 1;
            }
        }
        return -1;
    }
    if (c == '<' && i + 1 < s.size() && s.at(i + 1) == '<') {
        i += 2;
        for (;;) {
            i = skipWhite(s, i);
            if (i + 1 < s.size() && s.at(i) == '>' && s.at(i + 1) == '>')
                return i + 2;
            if (i >= s.size() || s.at(i) != '/')
                return -1;
            const qsizetype key = objectEnd(s, i, depth + 1);
            if (key < 0)
                return -1;
            // A key with no value meets the closing brackets here; they start no object, so the
            // whole dictionary is refused.
            i = valueEnd(s, key, depth + 1);
            if (i < 0)
                return -1;
        }
    }
    if (c == '<') {
        const qsizetype end = s.indexOf('>', i);
        return end < 0 ? -1 : end + 1;
    }
    if (c == '[') {
        ++i;
        for (;;) {
            i = skipWhite(s, i);
            if (i < s.size() && s.at(i) == ']')
                return i + 1;
            // In an array that is never closed, no value reads at the end of the text, and that
            // ends the loop.
            i = valueEnd(s, i, depth + 1);
            if (i < 0)
                return -1;
        }
    }
    if (c == '/') {
        ++i;
        while (i < s.size() && !isWhite(s.at(i)) && !isDelimiter(s.at(i)))
            ++i;
        return i;
    }
    if (isDelimiter(c))
        return -1;
    // Numbers, true, null and any other bare word: a run up to white space or a delimiter, not
    // checked further.
    qsizetype end = i;
    while (end < s.size() && !isWhite(s.at(end)) && !isDelimiter(s.at(end)))
        ++end;
    return end;
}

// An object, or a reference of two whole numbers and R.
qsizetype valueEnd(const QByteArray& s, qsizetype i, int depth)
{
    const qsizetype start = skipWhite(s, i);
    const qsizetype end = objectEnd(s, start, depth);
    if (end < 0 || !isWholeNumber(s.mid(start, end - start)))
        return end;
    // Two numbers alone do not make a reference. In "[0 0 612 792]" the first 0 is followed by
    // another 0 but then by 6, not R, so the value is that first 0 and the scan goes on after it.
    const qsizetype second = skipWhite(s, end);
    const qsizetype secondEnd = objectEnd(s, second, depth);
    if (secondEnd < 0 || !isWholeNumber(s.mid(second, secondEnd - second)))
        return end;
    const qsizetype r = skipWhite(s, secondEnd);
    // R has to stand alone: a longer word that begins with it makes no reference.
    if (r < s.size() && s.at(r) == 'R' && (r + 1 == s.size() || isWhite(s.at(r + 1)) || isDelimiter(s.at(r + 1))))
        return r + 1;
    return end;
}

QByteArray readAt(QIODevice& file, qint64 at, qint64 length)
{
    // Moves the file's position. A failed seek gives empty bytes, which the callers then find
    // unreadable; near the end of the file the result may be shorter than length.
    if (at < 0 || !file.seek(at))
        return {};
    return file.read(length);
}

// A whole number at the start of text (after white space); -1 when none.
qint64 leadingNumber(const QByteArray& text, qsizetype* after = nullptr)
{
    qsizetype i = skipWhite(text, 0);
    const qsizetype start = i;
    while (i < text.size() && text.at(i) >= '0' && text.at(i) <= '9')
        ++i;
    // Eighteen digits fit a qint64 whatever they are; longer runs are refused rather than
    // overflow.
    if (i == start || i - start > 18)
        return -1;
    if (after)
        *after = i;
    return text.mid(start, i - start).toLongLong();
}

} // namespace

std::optional<PDFAppendedUpdate::Entries> PDFAppendedUpdate::DictionaryEntries(const QByteArray& text)
{
    qsizetype i = skipWhite(text, 0);
    if (i + 1 >= text.size() || text.at(i) != '<' || text.at(i + 1) != '<')
        return std::nullopt;
    Entries entries;
    i += 2;
    for (;;) {
        i = skipWhite(text, i);
        // Text after the closing brackets is not looked at, so Read can pass bytes that run on
        // past the trailer.
        if (i + 1 < text.size() && text.at(i) == '>' && text.at(i + 1) == '>')
            return entries;
        if (i >= text.size() || text.at(i) != '/')
            return std::nullopt;
        const qsizetype keyEnd = objectEnd(text, i, 1);
        if (keyEnd < 0)
            return std::nullopt;
        const qsizetype valueStart = skipWhite(text, keyEnd);
        const qsizetype end = valueEnd(text, valueStart, 1);
        if (end < 0)
            return std::nullopt;
        entries.append({text.mid(i, keyEnd - i), text.mid(valueStart, end - valueStart)});
        i = end;
    }
}

QByteArray PDFAppendedUpdate::TextString(const QString& text)
{
    // The byte order mark comes first, then each UTF-16 unit with its high byte leading: "A"
    // becomes <FEFF0041>. A character beyond 16 bits goes out as its two surrogates.
    QByteArray bytes("\xFE\xFF", 2);
    for (const QChar c : text) {
        bytes.append(char(c.unicode() >> 8));
        bytes.append(char(c.unicode() & 0xFF));
    }
    return '<' + bytes.toHex().toUpper() + '>';
}

bool PDFAppendedUpdate::Read(QIODevice& file)
{
    // Objects gathered so far are dropped as well, so Read comes before NewObject and SetObject.
    m_sections.clear();
    m_trailer.clear();
    m_objects.clear();
    const qint64 size = file.size();
    const qint64 tailStart = std::max<qint64>(0, size - kTailBytes);
    const QByteArray tail = readAt(file, tailStart, size - tailStart);
    // The last mark counts, since a file that was added to holds an earlier one for each stage.
    const qsizetype mark = tail.lastIndexOf("startxref");
    if (mark < 0)
        return false;
    m_startXref = leadingNumber(tail.mid(mark + 9));
    // This also catches the -1 of a missing number.
    if (m_startXref <= 0 || m_startXref >= size)
        return false;

    // The table: "xref", then sections of a header line ("first count")
    // and count entries of 20 bytes each, then "trailer" and its dictionary.
    qint64 at = m_startXref;
    QByteArray head = readAt(file, at, 64);
    if (!head.startsWith("xref"))
        return false;
    at += 4;
    for (;;) {
        head = readAt(file, at, 64);
        qsizetype i = skipWhite(head, 0);
        if (head.mid(i).startsWith("trailer")) {
            at += i + 7;
            break;
        }
        qsizetype after = 0;
        // For the header "0 6" and a line feed, first is 0 with after at 1, and count is 6 with
        // countEnd at 2. So i becomes 3, and 4 once the line feed is passed: the entries begin 4
        // bytes on.
        const qint64 first = leadingNumber(head, &after);
        qsizetype countEnd = 0;
        const qint64 count = first < 0 ? -1 : leadingNumber(head.mid(after), &countEnd);
        // The bound keeps the sum, and so both numbers, within the int fields of Section.
        if (first < 0 || count < 0 || first + count > (1 << 30))
            return false;
        i = after + countEnd;
        // The header ends its line; the entries begin on the next.
        while (i < head.size() && (head.at(i) == ' ' || head.at(i) == '\t'))
            ++i;
        if (i < head.size() && head.at(i) == '\r')
            ++i;
        if (i < head.size() && head.at(i) == '\n')
            ++i;
        if (i == 0 || i >= head.size())
            return false;
        m_sections.append({int(first), int(count), at + i});
        // Entries are passed over unread, 120 bytes for a count of 6. Since at only grows, a table
        // with no trailer ends at the size check below.
        at += i + 20 * count;
        if (at >= size)
            return false;
    }
    // The trailer's dictionary has to close within these bytes, or it does not read.
    const QByteArray rest = readAt(file, at, std::min<qint64>(size - at, kTailBytes));
    const std::optional<Entries> trailer = DictionaryEntries(rest);
    if (!trailer)
        return false;
    m_trailer = *trailer;
    m_size = -1;
    // With no earlier section to follow, the sections read are the whole table, which ObjectText
    // relies on.
    for (const auto& [key, value] : m_trailer) {
        // A file changed before, or of a cross-reference stream, is read
        // whole by whoever finishes it.
        if (key == "/Prev" || key == "/XRefStm" || key == "/Encrypt")
            return false;
        if (key == "/Size")
            m_size = int(leadingNumber(value));
    }
    return m_size > 0 && !m_sections.isEmpty();
}

std::optional<int> PDFAppendedUpdate::TrailerObject(const QByteArray& key) const
{
    for (const auto& [name, value] : m_trailer) {
        if (name != key)
            continue;
        // Line breaks between the parts become single spaces first. The generation in the middle
        // is neither checked nor returned.
        const QList<QByteArray> parts = value.simplified().split(' ');
        if (parts.size() == 3 && parts[2] == "R" && isWholeNumber(parts[0]))
            return parts[0].toInt();
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<QByteArray> PDFAppendedUpdate::ObjectText(QIODevice& file, int number) const
{
    for (const Section& section : m_sections) {
        if (number < section.first || number >= section.first + section.count)
            continue;
        // Entries have a fixed length, so one is reached directly: object 5 of a section that
        // starts at 0 lies 100 bytes in.
        const QByteArray entry = readAt(file, section.entries + 20 * qint64(number - section.first), 20);
        // Ten digits of offset, a space, five of generation and a space put the type at byte 17;
        // "n" marks an object in use. The line ending after it is not needed.
        if (entry.size() < 18 || entry.at(17) != 'n')
            return std::nullopt;
        const qint64 offset = leadingNumber(entry.left(10));
        if (offset < 0)
            return std::nullopt;
        // The object's head, "number generation obj", then its text up to
        // "endobj".
        for (qint64 length = 4096; length <= kObjectLimit; length *= 4) {
            // Each turn reads again from the object's start, four times as much: 4096, 16384 and
            // so on up to the limit itself.
            const QByteArray bytes = readAt(file, offset, length);
            qsizetype after = 0;
            // The number at the offset has to be the one asked for, so an entry that points
            // elsewhere gives nothing.
            if (leadingNumber(bytes, &after) != number)
                return std::nullopt;
            const qsizetype obj = bytes.indexOf("obj", after);
            if (obj < 0)
                return std::nullopt;
            const qsizetype end = bytes.indexOf("endobj", obj + 3);
            if (end >= 0)
                return bytes.mid(obj + 3, end - obj - 3).trimmed();
            // A short read reached the end of the file, so a longer one would find no more.
            if (bytes.size() < length)
                return std::nullopt;
        }
        return std::nullopt;
    }
    return std::nullopt;
}

int PDFAppendedUpdate::NewObject()
{
    int number = m_size;
    if (!m_objects.empty())
        number = std::max(number, m_objects.rbegin()->first + 1);
    // The placeholder reserves the number at once: with a size of 12 the first call gives 12 and
    // the next 13. An object whose text is never set is written as null.
    m_objects[number] = QByteArray("null");
    return number;
}

void PDFAppendedUpdate::SetObject(int number, QByteArray text)
{
    m_objects[number] = std::move(text);
}

void PDFAppendedUpdate::SetTrailerEntry(const QByteArray& key, const QByteArray& value)
{
    // An entry keeps its place when changed. Values set for /Size and /Prev do not reach the
    // output, as Bytes writes its own.
    for (auto& entry : m_trailer) {
        if (entry.first == key) {
            entry.second = value;
            return;
        }
    }
    m_trailer.append({key, value});
}

QByteArray PDFAppendedUpdate::Bytes(qint64 fileSize) const
{
    // The line break separates the first object from a file that does not end in one, and is
    // counted in the offsets.
    QByteArray out("\n");
    std::map<int, qint64> offsets;
    for (const auto& [number, text] : m_objects) {
        // Offsets count from the start of the whole file, so fileSize has to be exactly where
        // these bytes are appended: at 1000 the first object is at 1001.
        offsets[number] = fileSize + out.size();
        out += QByteArray::number(number) + " 0 obj\n" + text + "\nendobj\n";
    }
    const qint64 xref = fileSize + out.size();
    out += "xref\n";
    for (auto it = offsets.cbegin(); it != offsets.cend();) {
        // A section for each run of consecutive numbers.
        auto end = it;
        int count = 0;
        // The map is in ascending order, so objects 3, 4 and 7 give the sections "3 2" and "7 1".
        while (end != offsets.cend() && end->first == it->first + count) {
            ++end;
            ++count;
        }
        out += QByteArray::number(it->first) + ' ' + QByteArray::number(count) + '\n';
        // Each entry must be exactly 20 bytes, ten digits and ten more characters, because readers
        // find entries by multiplying.
        for (; it != end; ++it)
            out += QByteArray::number(it->second).rightJustified(10, '0') + " 00000 n \n";
    }
    int size = m_size;
    // Size is one above the highest number in use, and never less than the file's own.
    if (!m_objects.empty())
        size = std::max(size, m_objects.rbegin()->first + 1);
    out += "trailer\n<<";
    for (const auto& [key, value] : m_trailer) {
        if (key == "/Size" || key == "/Prev")
            continue;
        out += key + ' ' + value + '\n';
    }
    // /Prev names the table that Read found, through which objects not replaced here are still
    // reached.
    out += "/Size " + QByteArray::number(size) + "\n/Prev " + QByteArray::number(m_startXref) + "\n>>\nstartxref\n"
           + QByteArray::number(xref) + "\n%%EOF\n";
    return out;
}
