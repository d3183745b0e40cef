// A report made from a report-layout template and shown: the template named
// as a report run names it (the report reads it while it builds its type's
// columns and fields), the data file's entries gathered into its groups, the
// report built on its page scene headless as its window builds it, and its
// first page rendered to a PDF in memory, so every value the template gave
// is used, not only read. The first byte chooses the report's type; the
// rest is the template.
#include "FuzzReports.h"

#include "reports/engine/modReport.h"
#include "reports/output/PDFReportPrinter.h"
#include "reports/window/ReportPageBuild.h"
#include "reports/window/items/ReportPage.h"

#include <QBuffer>
#include <QPdfWriter>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    FuzzSupport::Setup();
    FuzzSupport::DataFile();
    FuzzReports::AddEntries();
    static const ReportType types[] = {ReportType::MultiProject, ReportType::Project,  ReportType::DateRange,
                                       ReportType::Category,     ReportType::Timekeeper, ReportType::Summary,
                                       ReportType::Date,         ReportType::ProjectTotals};
    const ReportType type = types[data[0] % std::size(types)];
    const QString path = FuzzSupport::WriteInput(FuzzSupport::Folder(QStringLiteral("templates")),
                                                 QStringLiteral("Layout.xml"), data + 1, size - 1);

    const std::shared_ptr<ReportControl> report = modReport::NewReportControl();
    if (!report)
        std::abort();
    const int id = report->ReportID;
    report->RType = type;
    FuzzReports::TakeInAll(*report);
    if (type == ReportType::Date)
        report->LastDate = report->FirstDate = FuzzReports::kFirstDay;
    report->TemplateFile = path;
    report->MakeReport(false, true);
    // A report that found nothing has left the registry: nothing to show.
    if (modReport::Find(id)) {
        ReportPage page;
        {
            ReportPageBuild build(page, id);
            build.Build(report->ShownGroups());
            PDFReportPrinter printer(*report, build.PrintModel());
            printer.SetQuiet(true);
            printer.SetPageLimit(1);
            QBuffer pdf;
            if (pdf.open(QIODevice::WriteOnly)) {
                QPdfWriter writer(&pdf);
                (void)printer.Render(writer);
            }
            build.ClearPage();
        }
    }
    modReport::RemoveReportDictEntry(id);
    return 0;
}
