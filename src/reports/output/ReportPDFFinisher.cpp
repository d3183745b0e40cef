#include "reports/output/ReportPDFFinisher.h"

#include "reports/engine/ReportTemplateFile.h"

#include <QFile>
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>
#include <qpdf/QUtil.hh>

#include <exception>
#include <set>
#include <vector>

namespace {

void readInto(QPDF& pdf, const char* name, const QByteArray& bytes)
{
    pdf.setSuppressWarnings(true);
    pdf.processMemoryFile(name, bytes.constData(), size_t(bytes.size()));
}

void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

} // namespace

bool ReportPDFFinisher::FinishFile(const QString& rendered, const QString& target, const QString& author,
                                   const QByteArray& background, bool firstPageOnly, QString* error)
{
    // With nothing to add the rendered document is the finished one: it is
    // copied as it is, not read whole into the PDF library's objects (which
    // grow with the page count) and written again.
    if (author.isEmpty() && background.isEmpty()) {
        QFile::remove(target);
        if (QFile::copy(rendered, target))
            return true;
        setError(error, QStringLiteral("the file could not be written"));
        return false;
    }
    try {
        QPDF doc;
        doc.setSuppressWarnings(true);
        const QByteArray renderedName = QFile::encodeName(rendered);
        doc.processFile(renderedName.constData());
        if (!author.isEmpty()) {
            QPDFObjectHandle trailer = doc.getTrailer();
            QPDFObjectHandle info = trailer.getKey("/Info");
            if (!info.isDictionary()) {
                info = doc.makeIndirectObject(QPDFObjectHandle::newDictionary());
                trailer.replaceKey("/Info", info);
            }
            info.replaceKey("/Author", QPDFObjectHandle::newUnicodeString(author.toStdString()));
        }
        QPDF under;
        if (!background.isEmpty()) {
            readInto(under, "background", background);
            std::vector<QPDFPageObjectHelper> sources = QPDFPageDocumentHelper(under).getAllPages();
            if (sources.empty())
                throw std::runtime_error("no page");
            QPDFObjectHandle form = doc.copyForeignObject(sources.front().getFormXObjectForPage());
            std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(doc).getAllPages();
            for (size_t i = 0; i < pages.size() && !(firstPageOnly && i > 0); ++i) {
                QPDFPageObjectHelper& page = pages[i];
                QPDFObjectHandle resources = page.getAttribute("/Resources", true);
                if (!resources.isDictionary()) {
                    resources = QPDFObjectHandle::newDictionary();
                    page.getObjectHandle().replaceKey("/Resources", resources);
                }
                if (!resources.getKey("/XObject").isDictionary())
                    resources.replaceKey("/XObject", QPDFObjectHandle::newDictionary());
                int suffix = 0;
                const std::string name = resources.getUniqueResourceName("/QMBackground", suffix);
                resources.getKey("/XObject").replaceKey(name, form);
                const std::string place = page.placeFormXObject(
                    form, name, page.getTrimBox().getArrayAsRectangle(), true, true, true);
                page.addPageContents(QPDFObjectHandle::newStream(&doc, "q\n" + place + "\nQ\n"), true);
            }
        }
        // The writer keeps the name it is given, not a copy.
        const QByteArray targetName = QFile::encodeName(target);
        QPDFWriter writer(doc, targetName.constData());
        writer.setStaticID(false);
        writer.write();
        return true;
    } catch (const std::exception& e) {
        setError(error, QString::fromStdString(e.what()));
        return false;
    }
}

QByteArray ReportPDFFinisher::ReadBackground(const QString& path, QString* error)
{
    SafeFile::BoundedRead read = ReportTemplateFile::ReadReferencedFile(path);
    if (!read.Ok()) {
        setError(error, QStringLiteral("not a regular file of accepted size"));
        return {};
    }
    const QByteArray bytes = std::move(read.bytes);
    const int pages = PageCount(bytes, kMaxBackgroundPages);
    if (pages > kMaxBackgroundPages) {
        setError(error, TooManyPagesText());
        return {};
    }
    if (pages < 1) {
        setError(error, QStringLiteral("not a PDF with a page"));
        return {};
    }
    return bytes;
}

QString ReportPDFFinisher::TooManyPagesText()
{
    return QStringLiteral("it lists more than %1 pages").arg(kMaxBackgroundPages);
}

int ReportPDFFinisher::PageCount(const QByteArray& pdf)
{
    try {
        QPDF doc;
        readInto(doc, "count", pdf);
        return int(QPDFPageDocumentHelper(doc).getAllPages().size());
    } catch (const std::exception&) {
        return -1;
    }
}

int ReportPDFFinisher::PageCount(const QByteArray& pdf, int limit)
{
    try {
        QPDF doc;
        readInto(doc, "count", pdf);
        QPDFObjectHandle root = doc.getRoot().getKey("/Pages");
        if (!root.isDictionary())
            return -1;
        // The count the tree claims settles a large tree at once; a tree
        // that claims less than it lists is still walked only until it
        // passes the limit.
        QPDFObjectHandle claimed = root.getKey("/Count");
        if (claimed.isInteger() && claimed.getIntValue() > limit)
            return limit + 1;
        int pages = 0;
        // Nodes already met: a tree whose kids lead back up is walked once.
        std::set<QPDFObjGen> seen;
        std::vector<QPDFObjectHandle> waiting{root};
        while (!waiting.empty()) {
            QPDFObjectHandle node = waiting.back();
            waiting.pop_back();
            if (node.isIndirect() && !seen.insert(node.getObjGen()).second)
                continue;
            if (!node.isDictionary())
                continue;
            QPDFObjectHandle kids = node.getKey("/Kids");
            if (!kids.isArray()) {
                if (++pages > limit)
                    return limit + 1;
                continue;
            }
            // Every kid is at least one page or one more node: a list
            // longer than what is left of the limit ends the walk unread.
            const int count = kids.getArrayNItems();
            if (count > limit - pages || seen.size() + waiting.size() + size_t(count) > size_t(limit) * 4)
                return limit + 1;
            for (int i = count - 1; i >= 0; --i)
                waiting.push_back(kids.getArrayItem(i));
        }
        return pages;
    } catch (const std::exception&) {
        return -1;
    }
}
