#pragma once

// The data file and the report shared by the project-report benchmarks.
#include "BenchApplication.h"
#include "BenchSupport.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "data/DBOps.h"
#include "data/OBDataBase.h"
#include "reports/engine/ReportControl.h"
#include "reports/engine/modReport.h"
#include "reports/output/PDFReportPrinter.h"
#include "reports/window/ReportPageBuild.h"
#include "reports/window/items/ReportPage.h"

#include <QTemporaryDir>
#include <memory>
#include <sqlite3.h>

namespace ProjectReportData {

inline constexpr char kNote[] = "Drafted the reply to opposing counsel's motion";

// One client, one project, one timekeeper and the categories "Research"
// (time, 100 an hour) and "Copies" (expense), grown to as many entries of
// the project as asked: 1.5 hours at 100, every twentieth an expense, over
// a year of days.
struct DataFile {
    DataFile()
    {
        BenchSupport::EnsureApplication();
        BenchSupport::MakeDataFile(folder);
        Prefs::BytePrefs(Prefs::kBillingIncrement) = 6;
        Prefs::StringPrefs(Prefs::kReportFontName) = QStringLiteral("DejaVu Sans");
        Prefs::StringPrefs(Prefs::kPageSetup) = QStringLiteral("qm-page-setup;612x792;portrait;36,36,36,36");
        OBDataBase* db = DBOps::DataDB();
        DBOps::VerifyTable(QStringLiteral("UserTable"), db);
        DBOps::VerifyTable(QStringLiteral("ArchiveTable"), db);
        db->Begin();
        BenchSupport::Exec(db, QStringLiteral("INSERT INTO BillCatTable (bc_ID, bc_Name, bc_Alias, bc_Rate, bc_Type) "
                                              "VALUES (1, 'Research', 'Research', 100, 0), "
                                              "(2, 'Copies', 'Copies', 0, 1)"));
        BenchSupport::Exec(db, QStringLiteral("INSERT INTO UserTable (us_ID, us_Name) VALUES (1, 'Pat Lee')"));
        BenchSupport::AddClientsAndProjects(db, 1, 1);
        db->Commit();
    }

    void Hold(int count)
    {
        if (count <= held)
            return;
        BenchSupport::BareConnection engine(SQLITE_OPEN_READWRITE);
        sqlite3_exec(engine.get(), "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(engine.get(), BenchSupport::kBareEntryInsert, -1, &statement, nullptr);
        BenchSupport::BareEntry row;
        row.job = row.client = row.timekeeper = 1;
        row.note = kNote;
        for (int e = held; e < count; ++e) {
            row.category = e % 20 == 0 ? 2 : 1;
            row.initialID = e + 1;
            row.day = 43830 + e % 365;
            BenchSupport::InsertBareEntry(engine.get(), statement, row);
        }
        sqlite3_finalize(statement);
        sqlite3_exec(engine.get(), "COMMIT", nullptr, nullptr, nullptr);
        held = count;
    }

    QTemporaryDir folder;
    int held = 0;
};

inline DataFile& dataFile(int entries)
{
    static DataFile file;
    file.Hold(entries);
    return file;
}

// A project report of every entry of the one project, over the grid of a
// project report (date, category, note, hours, rate, net, total).
inline std::shared_ptr<ReportControl> newProjectReport()
{
    const auto report = modReport::NewReportControl();
    report->RType = ReportType::Project;
    report->IncludeTime = report->IncludeExpenses = true;
    report->IncludeMarked = report->IncludeUnmarked = true;
    report->IncludeInvoicedEntries = report->IncludeInvoices = true;
    report->FirstDate = 1;
    report->LastDate = 100000;
    report->SetJobID(QList<int>{1});
    for (int id : {7, 11, 14, 13, 5, 12, 42}) {
        GridColumnSpec column;
        column.id = id;
        report->Layout().columns.append(column);
    }
    report->Page.PageSetupString = Prefs::StringPrefs(Prefs::kPageSetup);
    report->SetInited(true);
    return report;
}

// The gathered report laid out on pages of its page setup's size, as its
// window lays it out: what the printer draws.
inline ReportPrintModel laidOutModel(const ReportControl& report)
{
    ReportPage page;
    ReportPageBuild build(page, report.ReportID);
    const QRectF full = PDFReportPrinter::PageLayout(report.Page.PageSetupString).fullRectPoints();
    build.Specs = {int(full.width()), int(full.height())};
    build.Build(report.ShownGroups());
    return build.PrintModel();
}

} // namespace ProjectReportData
