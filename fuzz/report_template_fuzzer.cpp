// A report-layout template file: read into a report and into an invoice as
// their layouts are read (values clamped to the page, items dropped), its
// report-level values read afresh, the folder listing that finds it, and
// the template written back from what was read and read again.
#include "FuzzSupport.h"

#include "invoices/Invoice.h"
#include "reports/engine/ReportControl.h"
#include "reports/engine/ReportTemplateFile.h"

#include <QFile>

namespace {

void readInto(ReportControl& report, const QString& path, const QString& copy)
{
    report.isPrintJob = true;
    report.TemplateFile = path;
    if (!report.ReadReportTemplateFile())
        return;
    (void)report.GetTemplateValue(QStringLiteral("fontsize"));
    (void)report.GetTemplateValue(QStringLiteral("backgroundfile"));
    QFile::remove(copy);
    QString saved;
    if (report.SaveReportTemplate(copy, &saved)) {
        report.TemplateFile = saved;
        (void)report.ReadReportTemplateFile();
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
