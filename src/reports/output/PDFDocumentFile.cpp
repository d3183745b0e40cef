/*
 * Keeps one PDF open for drawing and decides when the file must be read again. Refresh compares
 * the path, modification time and size with those of the last read and returns the kept status
 * while they match; otherwise load starts over. load picks a device, either the open file or a
 * memory buffer, and builds the document on it, so the device must outlive the document. Document
 * and PageCount answer only while the status is Loaded.
 */
#include "reports/output/PDFDocumentFile.h"

#include "core/Trail.h"
#include "reports/engine/ReportTemplateFile.h"
#include "platform/SafeFile.h"
#include "reports/output/ReportPDFFinisher.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QPdfDocument>
#include <limits>

namespace {

// The counter is shared by all holders and its first number is 1, so a holder still at 0 has read
// no file.
int nextGeneration()
{
    static int generation = 0;
    return ++generation;
}

} // namespace

PDFDocumentFile::PDFDocumentFile() = default;
PDFDocumentFile::PDFDocumentFile(PDFDocumentFile&&) noexcept = default;

PDFDocumentFile& PDFDocumentFile::operator=(PDFDocumentFile&& other) noexcept
{
    if (this == &other)
        return *this;
    // The document reads from its buffer, so the old pair goes document first.
    Clear();
    m_path = std::move(other.m_path);
    m_modified = other.m_modified;
    m_size = other.m_size;
    m_status = other.m_status;
    m_generation = other.m_generation;
    m_pageLimit = other.m_pageLimit;
    m_readInPlace = other.m_readInPlace;
    m_device = std::move(other.m_device);
    m_document = std::move(other.m_document);
    // The status was only copied; left at Loaded, it would have PageCount call through the
    // document pointer just moved away.
    other.Clear();
    return *this;
}

PDFDocumentFile::~PDFDocumentFile()
{
    Clear();
}

// The generation, page limit and reading mode survive, so load can clear first and still follow
// the settings.
void PDFDocumentFile::Clear()
{
    // The document reads from the device: it goes first.
    m_document.reset();
    m_device.reset();
    m_path.clear();
    m_modified = {};
    m_size = -1;
    m_status = Status::None;
}

QPdfDocument* PDFDocumentFile::Document() const
{
    return m_status == Status::Loaded ? m_document.get() : nullptr;
}

int PDFDocumentFile::PageCount() const
{
    return m_status == Status::Loaded ? m_document->pageCount() : 0;
}

PDFDocumentFile::Status PDFDocumentFile::Refresh(const QString& path)
{
    return Trail("PDFDocumentFile.Refresh", [&] {
        if (path.isEmpty()) {
            Clear();
            return m_status;
        }
        // Failures are kept too: a missing path gives Refused once, and is tried again only when a
        // file appears there.
        if (path == m_path && m_status != Status::None) {
            const QFileInfo info(path);
            // Gone since it was read: what was read stays.
            if (!info.exists())
                return m_status;
            if (info.lastModified() == m_modified && info.size() == m_size)
                return m_status;
        }
        return load(path);
    });
}

PDFDocumentFile::Status PDFDocumentFile::load(const QString& path)
{
    Clear();
    m_path = path;
    m_generation = nextGeneration();
    // Taken before the read, so a file changed during it no longer matches at the next Refresh.
    const QFileInfo info(path);
    m_modified = info.lastModified();
    m_size = info.size();
    if (m_readInPlace) {
        // Only a regular file; the document reads it as its pages are drawn.
        auto file = std::make_unique<QFile>(path);
        if (!SafeFile::IsBoundedRegularFile(path, std::numeric_limits<qint64>::max())
            || !file->open(QIODevice::ReadOnly)) {
            m_status = Status::Refused;
            return m_status;
        }
        m_device = std::move(file);
    } else {
        // Read no more than the bound, whatever size the file reports.
        const SafeFile::BoundedRead read = ReportTemplateFile::ReadReferencedFile(path);
        if (!read.Ok()) {
            m_status = Status::Refused;
            return m_status;
        }
        // Counted before a document is built. With a limit of 10, ten pages pass and eleven do
        // not.
        if (m_pageLimit > 0 && ReportPDFFinisher::PageCount(read.bytes, m_pageLimit) > m_pageLimit) {
            m_status = Status::TooManyPages;
            return m_status;
        }
        auto buffer = std::make_unique<QBuffer>();
        buffer->setData(read.bytes);
        buffer->open(QIODevice::ReadOnly);
        m_device = std::move(buffer);
    }
    m_document = std::make_unique<QPdfDocument>();
    m_document->load(m_device.get());
    const bool ready = m_document->status() == QPdfDocument::Status::Ready && m_document->pageCount() > 0;
    m_status = ready ? Status::Loaded : Status::NotPDF;
    // Reading in place skips the count above, so the document's own count is checked here.
    if (ready && m_readInPlace && m_pageLimit > 0 && m_document->pageCount() > m_pageLimit)
        m_status = Status::TooManyPages;
    if (m_status != Status::Loaded) {
        // Nothing of a file refused stays open.
        m_document.reset();
        m_device.reset();
    }
    return m_status;
}
