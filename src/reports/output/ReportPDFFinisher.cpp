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

QByteArray ReportPDFFinisher::Finish(const QByteArray& pdf, const QString& author, const QByteArray& background,
                                     bool firstPageOnly, QString* error)
{
    try {
        QPDF doc;
        readInto(doc, "report", pdf);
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
        QPDFWriter writer(doc);
        writer.setOutputMemory();
        writer.setStaticID(false);
        writer.write();
        std::shared_ptr<Buffer> out = writer.getBufferSharedPointer();
        return QByteArray(reinterpret_cast<const char*>(out->getBuffer()), qsizetype(out->getSize()));
    } catch (const std::exception& e) {
        setError(error, QString::fromStdString(e.what()));
        return {};
    }
}

QByteArray ReportPDFFinisher::ReadBackground(const QString& path, QString* error)
{
    if (!ReportTemplateFile::IsAcceptableFile(path)) {
        setError(error, QStringLiteral("not a regular file of accepted size"));
        return {};
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        setError(error, file.errorString());
        return {};
    }
    const QByteArray bytes = file.readAll();
    if (PageCount(bytes) < 1) {
        setError(error, QStringLiteral("not a PDF with a page"));
        return {};
    }
    return bytes;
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
