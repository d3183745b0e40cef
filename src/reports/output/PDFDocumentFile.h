#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <memory>

class QIODevice;
class QPdfDocument;

// One PDF document read from a file and kept: the file is read whole into
// memory once (nothing stays open on disk), and read again only when it is
// another path or the same path with another modification time or size. A
// file that has gone since it was read keeps the document already loaded, so
// a page can still be drawn after its owner deleted the file.
//
// Only a regular file of bounded size is read; anything else, and a file that
// holds no readable PDF, gives no document.
//
// A holder set to read in place (the program's own rendering of a report of
// any length) keeps the file open instead and reads from it only what the
// pages drawn need, so the memory it takes does not grow with the file; its
// file has no size bound. Its owner clears it before deleting the file.
class PDFDocumentFile {
public:
    enum class Status {
        None,       // no file asked for
        Loaded,     // a document with at least one page
        Refused,    // missing, not a regular file, or too large
        NotPDF,     // read, but no readable PDF
        TooManyPages, // a PDF of more pages than the holder's page limit
    };

    PDFDocumentFile();
    ~PDFDocumentFile();
    PDFDocumentFile(const PDFDocumentFile&) = delete;
    PDFDocumentFile& operator=(const PDFDocumentFile&) = delete;
    PDFDocumentFile(PDFDocumentFile&&) noexcept;
    PDFDocumentFile& operator=(PDFDocumentFile&&) noexcept;

    // Brings the kept document in line with the file at path (empty: none)
    // and returns the status; reads the file only when it changed.
    Status Refresh(const QString& path);

    // Drops the document and forgets the file.
    void Clear();

    // A document of more pages than this is not loaded (its page tree is
    // read only as far as the limit needs); 0, the default, sets no limit.
    void SetPageLimit(int maxPages) { m_pageLimit = maxPages; }
    // The document is read from its open file as it is drawn, not whole
    // (from the next file read on).
    void SetReadInPlace(bool inPlace) { m_readInPlace = inPlace; }

    // The loaded document, or null.
    [[nodiscard]] QPdfDocument* Document() const;
    [[nodiscard]] Status CurrentStatus() const { return m_status; }
    [[nodiscard]] const QString& Path() const { return m_path; }
    [[nodiscard]] int PageCount() const;
    // A number no other read of a file has had (in any holder), so that a
    // caller can tell a new document from the kept one.
    [[nodiscard]] int Generation() const { return m_generation; }

private:
    Status load(const QString& path);

    QString m_path;
    QDateTime m_modified;
    qint64 m_size = -1;
    Status m_status = Status::None;
    int m_generation = 0;
    int m_pageLimit = 0;
    bool m_readInPlace = false;
    // What the document reads from: the file's bytes, or the open file.
    std::unique_ptr<QIODevice> m_device;
    std::unique_ptr<QPdfDocument> m_document;
};
