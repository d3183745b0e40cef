#include "import/SourceLineReader.h"

#include "import/ImportText.h"

#include <QCryptographicHash>
#include <QIODevice>

#include <cstring>

bool SourceLineReader::fill()
{
    if (m_end || m_failed)
        return false;
    m_buffer.resize(kChunkBytes);
    const qint64 got = m_device.read(m_buffer.data(), kChunkBytes);
    if (got < 0) {
        m_failed = true;
        m_buffer.clear();
        m_pos = 0;
        return false;
    }
    m_buffer.resize(got);
    if (m_sum)
        m_sum->addData(m_buffer);
    m_pos = 0;
    m_nextLF = -1;
    if (got == 0) {
        m_end = true;
        return false;
    }
    return true;
}

bool SourceLineReader::Next()
{
    m_problem = Problem::None;
    // A line that lies whole in the chunk is decoded from there; one that
    // runs on into the next chunk is gathered in m_line.
    m_line.resize(0);
    QByteArrayView whole;
    bool inChunk = false;
    bool tooLong = false;
    bool gathered = false;
    bool ended = false;
    while (!ended) {
        if (m_pos >= m_buffer.size() && !fill())
            break;
        if (m_skipLF) {
            m_skipLF = false;
            if (m_buffer.at(m_pos) == '\n') {
                ++m_pos;
                continue;
            }
        }
        const char* from = m_buffer.constData() + m_pos;
        const qsizetype left = m_buffer.size() - m_pos;
        // The line ends at the first CR or LF. The next LF of the chunk is
        // kept once found, so lines that end in CR alone never search the
        // rest of the chunk again.
        if (m_nextLF < m_pos) {
            const void* lf = std::memchr(from, '\n', static_cast<size_t>(left));
            m_nextLF = lf ? m_pos + (static_cast<const char*>(lf) - from) : m_buffer.size();
        }
        qsizetype length = m_nextLF - m_pos;
        if (const void* cr = std::memchr(from, '\r', static_cast<size_t>(length)))
            length = static_cast<const char*>(cr) - from;
        const bool endsHere = length < left;
        if (!tooLong) {
            if (m_line.size() + length > kMaxLineBytes) {
                tooLong = true;
                m_line.clear();
                m_line.squeeze();
            } else if (endsHere && !gathered) {
                whole = QByteArrayView(from, length);
                inChunk = true;
            } else {
                m_line.append(from, length);
            }
        }
        gathered = true;
        m_pos += length;
        if (endsHere) {
            ended = true;
            const char end = m_buffer.at(m_pos);
            ++m_pos;
            if (end == '\r') {
                if (m_pos < m_buffer.size()) {
                    if (m_buffer.at(m_pos) == '\n')
                        ++m_pos;
                } else {
                    m_skipLF = true;
                }
            }
        }
    }
    if (m_failed || (!gathered && !ended)) {
        m_text.clear();
        return false;
    }
    ++m_index;
    if (tooLong) {
        m_problem = Problem::TooLong;
        m_text.clear();
        return true;
    }
    // The chunk stays as it is until the next call: no more was read after
    // the line ended.
    const QByteArrayView line = inChunk ? whole : QByteArrayView(m_line);
    if (!line.isEmpty() && std::memchr(line.data(), '\0', static_cast<size_t>(line.size())) != nullptr)
        m_problem = Problem::Nul;
    ImportText::DecodeLineInto(line, m_text);
    return true;
}
