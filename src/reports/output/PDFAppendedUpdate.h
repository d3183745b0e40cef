#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <map>
#include <optional>

class QIODevice;

// An update added to the end of a PDF file, as the PDF format lets a
// document change without being written again: objects that replace the
// file's own or join them, a cross-reference section for those alone and a
// trailer that points back to the file's own. Only the file's end and the
// few objects asked for are read, so a document of any length is changed
// in the time and memory of the change.
//
// Files whose last cross-reference section is a table (as Qt's PDF writer
// ends its documents) are read; a file of a cross-reference stream, or one
// that does not read as PDF, is refused (Read gives false).
class PDFAppendedUpdate {
public:
    // A dictionary as its keys and values read, in the file's order: each
    // key a name with its slash ("/Title"), each value the text of one
    // object ("(Report)", "1 0 R", "[0 0 612 792]").
    using Entries = QList<QPair<QByteArray, QByteArray>>;

    // Reads the trailer and the cross-reference table of the file; false
    // when they do not read.
    bool Read(QIODevice& file);

    [[nodiscard]] const Entries& Trailer() const { return m_trailer; }
    // The object a trailer entry refers to ("/Info" of "1 0 R"); nothing
    // when the entry is missing or no reference.
    [[nodiscard]] std::optional<int> TrailerObject(const QByteArray& key) const;

    // The text of the file's object between "obj" and "endobj" (a stream's
    // dictionary and data alike); nothing when the table does not list it
    // or the file does not hold it there.
    [[nodiscard]] std::optional<QByteArray> ObjectText(QIODevice& file, int number) const;

    // A number for a new object, above every number the file and the
    // update use.
    int NewObject();
    // The object's new text (what goes between "obj" and "endobj"), in
    // place of the file's object of the number or as a new one.
    void SetObject(int number, QByteArray text);
    // The trailer entry's new value.
    void SetTrailerEntry(const QByteArray& key, const QByteArray& value);

    // The bytes to append to the file, which is fileSize bytes long: the
    // objects set, their cross-reference section and the new trailer.
    [[nodiscard]] QByteArray Bytes(qint64 fileSize) const;

    // The entries of a dictionary's text ("<< /A 1 /B (x) >>"); nothing
    // when it is no dictionary.
    [[nodiscard]] static std::optional<Entries> DictionaryEntries(const QByteArray& text);
    // A text string as a PDF text string: hexadecimal UTF-16 with its byte
    // order mark, so any letters and no separator break it.
    [[nodiscard]] static QByteArray TextString(const QString& text);

private:
    struct Section {
        int first = 0;
        int count = 0;
        qint64 entries = 0; // the offset of the section's first entry
    };

    QList<Section> m_sections;
    Entries m_trailer;
    qint64 m_startXref = -1;
    int m_size = 0;
    std::map<int, QByteArray> m_objects;
};
