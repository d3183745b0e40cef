#pragma once

#include <QByteArray>
#include <QString>

class QCryptographicHash;
class QIODevice;

// Reads a source file a line at a time, in bounded memory: a chunk of the
// file and the line being gathered are all it holds. CR, LF and CR LF each
// end one line (a byte-order mark is text here, removed from its line when
// the line is decoded: CR, a mark and LF are two lines, as ImportText::Lines
// reads them); a last line without a line end is a line; a file ending in
// a line end gives no further, empty line. Each line is decoded on its own
// (ImportText::DecodeLine), so a line that is not UTF-8 changes no other.
class SourceLineReader {
public:
    // What keeps a line from being read as text.
    enum class Problem {
        None,
        Nul,     // the line holds NUL bytes
        TooLong, // the line is longer than kMaxLineBytes; its text is empty
    };

    static constexpr qsizetype kChunkBytes = 64 * 1024;
    static constexpr qsizetype kMaxLineBytes = 1024 * 1024;

    explicit SourceLineReader(QIODevice& device) : m_device(device) {}

    // Every byte read from here on is added to the hash as well, so a file
    // read to its end has its sum without being read again.
    void SumInto(QCryptographicHash* hash) { m_sum = hash; }

    // Moves to the next line; false at the end of the file or when reading
    // failed (ReadFailed tells which).
    bool Next();

    [[nodiscard]] const QString& Text() const { return m_text; }
    [[nodiscard]] Problem LineProblem() const { return m_problem; }
    // The 0-based number of the line Next moved to.
    [[nodiscard]] int Index() const { return m_index; }
    [[nodiscard]] bool ReadFailed() const { return m_failed; }

private:
    bool fill();

    QIODevice& m_device;
    QCryptographicHash* m_sum = nullptr;
    QByteArray m_buffer;
    qsizetype m_pos = 0;
    bool m_end = false;
    bool m_failed = false;
    // The last line ended with CR at the end of a chunk: an LF that starts
    // the next chunk belongs to it.
    bool m_skipLF = false;
    // Where the chunk's next LF at or after m_pos is (the chunk's size when
    // it holds none); below m_pos when not looked for yet.
    qsizetype m_nextLF = -1;
    // The line being gathered across chunks; its room is used again.
    QByteArray m_line;
    QString m_text;
    Problem m_problem = Problem::None;
    int m_index = -1;
};
