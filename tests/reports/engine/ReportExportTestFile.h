#pragma once

// A data file for the text export tests: two clients (one with a code,
// contact and address), two projects (one with a PO number, custom value,
// estimate and a description holding a tab), two timekeepers and entries
// whose notes hold line ends (a note's tab starts the part a report leaves
// out).

#include "ReportEntriesTestFile.h"
#include "ReportTemplateTestSupport.h"
#include "support/ScriptedPrompter.h"

#include "data/QMDFiles.h"
#include "reports/engine/modReport.h"

#include <QStringList>

class ReportExportTestFile : public ReportEntriesTestFile {
protected:
    enum { Audit = 7, Tax = 9 };

    ReportExportTestFile()
    {
        const int acme = AddClient(QStringLiteral("Acme"));
        Exec(QStringLiteral("UPDATE ClientTable SET cl_Code = 'AC', cl_Contact = 'Jo Doe', cl_Address1 = '1 Main St', "
                            "cl_City = 'Springfield', cl_State = 'IL', cl_Zip = '62701' WHERE cl_ID = ?"),
             {acme});
        const int baker = AddClient(QStringLiteral("Baker"));
        AddProject(Audit, acme, QStringLiteral("1007"), QStringLiteral("Audit"));
        Exec(QStringLiteral("UPDATE ProjectTable SET pr_PONum = 'PO-9', pr_CustomData = 'Dept\n5', "
                            "pr_Estimate = 1500, pr_Description = 'Year-end\taudit' WHERE pr_ID = ?"),
             {Audit});
        AddProject(Tax, baker, QStringLiteral("2001"), QStringLiteral("Tax"));
        const int research = AddCategory(QStringLiteral("Research"), 0, 150, QStringLiteral("Res"));
        const int travel = AddCategory(QStringLiteral("Travel"), 1, 0);
        const int pat = AddKeeper(QStringLiteral("Pat Lee"));
        const int sam = AddKeeper(QStringLiteral("Sam Roe"));
        const Line lines[] = {
            {.project = Audit, .category = research, .keeper = pat, .hours = 1.5, .rate = 150, .net = 1225,
             .markupPercent = 10, .tax1 = 18, .note = QStringLiteral("Field work\nday two")},
            {.project = Audit, .category = travel, .keeper = sam, .day = 38001, .type = 1, .net = 25,
             .note = QStringLiteral("Taxi\r\nback")},
            {.project = Tax, .category = research, .keeper = sam, .hours = 1, .rate = 150, .net = 150,
             .writeoff = 10, .note = QStringLiteral("Return"), .applied = true},
        };
        for (const Line& line : lines)
            AddLine(line);
    }

    // A report of the type over both projects, filed in the registry.
    std::shared_ptr<ReportControl> NewReport(ReportType type) const
    {
        auto report = modReport::NewReportControl();
        SetUpProjectReport(*report);
        report->RType = type;
        report->IncludeAppliedToRetainer = true;
        report->SetJobID(QList<int>{Audit, Tax});
        report->DescriptionsSetting = 1;
        report->Title(QStringLiteral("Work\tin progress"));
        report->isMulti = true;
        return report;
    }

    QMDFiles files;
    ScriptedPrompter::Scope prompter;
};
