#pragma once

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QStringView>

// The lines of a list file's bytes, decoded a bounded piece at a time. The
// lines are those ListImporter::SplitLines makes of the text
// ListImporter::DecodeListFile makes of the whole file: the same encoding
// (ListFileLines::EncodingOf), a byte-order mark dropped, lines ending with
// LF, CR LF or CR, and the text after the last line end the last line. Only
// the piece being read (about kPieceBytes of them, or one line longer than
// that) is held as text, so a long list costs its bytes and little more.
class ListFileLines {
public:
    // The bytes are shared, never copied.
    explicit ListFileLines(QByteArray bytes, qsizetype pieceBytes = kPieceBytes);

    // The bytes decoded in one step.
    static constexpr qsizetype kPieceBytes = 64 * 1024;

    // The next line, a view valid until the next call; false after the last.
    bool Next(QStringView& line);
    // Back before the first line.
    void Rewind();

    // The encoding ListImporter::DetectEncoding finds in the bytes (1 UTF-16,
    // 2 UTF-8, 3 Windows Latin 1), told without holding their text.
    [[nodiscard]] static int EncodingOf(const QByteArray& bytes, qsizetype pieceBytes = kPieceBytes);
    [[nodiscard]] int Encoding() const { return m_encoding; }
    // The line feed bytes, as many as the lines of a file of 8-bit text
    // or UTF-8 ending with LF or CR LF: room to make for what they bring.
    [[nodiscard]] static qsizetype LineFeeds(const QByteArray& bytes);

private:
    // Decodes the next piece onto the text not handed over yet; false when
    // every byte has been decoded.
    bool decodeMore();

    QByteArray m_bytes;
    qsizetype m_pieceBytes;
    int m_encoding;
    QStringDecoder m_decoder;
    // The next byte to decode.
    qsizetype m_read = 0;
    // Decoded text; what is before m_at has been handed over.
    QString m_text;
    qsizetype m_at = 0;
    // Where the next line feed at or after m_at stands, the text's size when
    // none does; below m_at when not yet searched for.
    qsizetype m_feed = -1;
    bool m_done = false;
};
