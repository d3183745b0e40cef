// A report-layout template file: read into a report and into an invoice as
// their layouts are read (values clamped to the page, items dropped), its
// report-level values read afresh, the folder listing that finds it, and
// the template written back from what was read and read again (a save the
// reader would refuse is refused, and leaves the file it would replace).
#include "FuzzSupport.h"

#include "invoices/Invoice.h"
#include "reports/engine/ReportControl.h"
#include "reports/engine/ReportTemplateFile.h"

#include <QFile>
#include <QFileInfo>

namespace {

void readInto(ReportControl& report, const QString& path, const QString& copy)
{
    report.isPrintJob = true;
    report.TemplateFile = path;
    if (!report.ReadReportTemplateFile())
        return;
    (void)report.GetTemplateValue(QStringLiteral("fontsize"));
    (void)report.GetTemplateValue(QStringLiteral("backgroundfile"));
    // The copy holds an earlier template: a save either replaces it with a
    // file the reader reads again, or is refused and leaves it as it was.
    static const QByteArray earlier = "<root filetype=\"QM 7.0 Report Template\"/>";
    FuzzSupport::WriteInput(QFileInfo(copy).path(), QFileInfo(copy).fileName(),
                            reinterpret_cast<const uint8_t*>(earlier.constData()), size_t(earlier.size()));
    QString saved;
    if (report.SaveReportTemplate(copy, &saved)) {
        report.TemplateFile = saved;
        if (!report.ReadReportTemplateFile())
            __builtin_trap();
    } else {
        QFile kept(copy);
        if (!kept.open(QIODevice::ReadOnly) || kept.readAll() != earlier)
            __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::Setup();
    FuzzSupport::DataFile();
    const QString folder = FuzzSupport::Folder(QStringLiteral("templates"));
    const QString path = FuzzSupport::WriteInput(folder, QStringLiteral("Layout.xml"), data, size);
    const QString copy = FuzzSupport::Folder(QStringLiteral("written")) + QStringLiteral("/Copy.xml");
    for (const ReportTemplateFile::FolderEntry& entry : ReportTemplateFile::ScanFolder(folder)) {
        if (entry.type)
            (void)ReportTemplateFile::OfType({entry}, *entry.type);
        (void)ReportTemplateFile::DisplayName(entry.path);
    }
    {
        ReportControl report(1);
        readInto(report, path, copy);
    }
    {
        Invoice invoice(1);
        readInto(invoice, path, copy);
    }
    return 0;
}
