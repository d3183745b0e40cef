#pragma once

// A data file for report tests, built by the test: categories, timekeepers,
// clients, projects (active or archived) and entries with every amount a
// report shows, in an English (United States) locale with amounts in
// dollars with cents and thousands separators.

#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/UtilitiesDates.h"
#include "core/UtilitiesNumbers.h"
#include "data/QueriesTestFile.h"
#include "reports/engine/ReportControl.h"
#include "reports/engine/ReportCriteria.h"
#include "reports/engine/ReportData.h"
#include "reports/engine/ReportEntryAmounts.h"
#include "reports/engine/ReportLayoutTestSupport.h"

#include <QLocale>
#include <memory>

class ReportEntriesTestFile : public QueriesTestFile {
protected:
    ReportEntriesTestFile()
    {
        UseLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        Prefs::InitStringPrefs();
        Prefs::StringPrefs(Prefs::kCurrencySymbol) = QStringLiteral("$");
        Prefs::BoolPrefs(Prefs::kShowCents) = true;
        Prefs::BoolPrefs(Prefs::kThousandsSeparator) = true;
    }
    ~ReportEntriesTestFile() override { UseLocale(QLocale::c()); }

    static void UseLocale(const QLocale& locale)
    {
        QLocale::setDefault(locale);
        Utilities::ForgetLocaleSymbols();
    }

    // A report layout whose grid shows the given field ids.
    static std::shared_ptr<ReportLayout> Grid(std::initializer_list<int> ids) { return LayoutTest::Grid(ids); }

    int AddCategory(const QString& name, int type, double rate, const QString& alias = {}) const
    {
        Exec(QStringLiteral("INSERT INTO BillCatTable (bc_Name, bc_Alias, bc_Rate, bc_Type, bc_NoRate) "
                            "VALUES (?, ?, ?, ?, 0)"),
             {name, alias.isEmpty() ? name : alias, rate, type});
        return static_cast<int>(db->LastInsertRowID());
    }

    int AddKeeper(const QString& name) const
    {
        Exec(QStringLiteral("INSERT INTO UserTable (us_Name) VALUES (?)"), {name});
        return static_cast<int>(db->LastInsertRowID());
    }

    struct Line {
        int project = 0;
        int category = 0;
        int keeper = 0;
        int day = 38000; // 15 January 2008
        int type = 0;
        double hours = 0;
        double rate = 0;
        double net = 0;
        double markupPercent = 0;
        double tax1 = 0;
        double tax2 = 0;
        double tax3 = 0;
        double writeoff = 0;
        QString note = {};
        bool applied = false;
    };

    // The entry's total as the entry arithmetic makes it.
    static double TotalOf(const Line& line)
    {
        return Utilities::QMRound(line.net + line.net * line.markupPercent / 100 + line.tax1 + line.tax2 + line.tax3 -
                                  line.writeoff);
    }

    // Stores the entry (client from its project) and returns its id.
    int AddLine(const Line& line) const
    {
        const int client = Value(QStringLiteral("SELECT COALESCE((SELECT pr_Client FROM ProjectTable WHERE pr_ID = ?), "
                                                "(SELECT ar_Client FROM ArchiveTable WHERE ar_ID = ?))"),
                                 {line.project, line.project})
                               .toInt();
        Exec(QStringLiteral("INSERT INTO DataEntryTable (de_JobID, de_Client, de_Category, de_Timekeeper, "
                            "de_EntryDate, de_Type, de_Hours, de_BillingRate, de_Charges, de_MarkupAmt, de_Tax1, "
                            "de_Tax2, de_Tax3, de_WriteoffAmount, de_EntryTotal, de_Note, de_ApplyToRetainer, "
                            "de_HasMark, de_InvoiceDate, de_InvoiceNumber) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0)"),
             {line.project, client, line.category, line.keeper, line.day, line.type, line.hours, line.rate, line.net,
              line.markupPercent, line.tax1, line.tax2, line.tax3, line.writeoff, TotalOf(line), line.note,
              line.applied ? 1 : 0});
        const int id = static_cast<int>(db->LastInsertRowID());
        Exec(QStringLiteral("UPDATE DataEntryTable SET de_InitialID = de_ID WHERE de_ID = ?"), {id});
        return id;
    }

    // The rows of one project as a project report's group query selects
    // them, in entry order.
    [[nodiscard]] std::unique_ptr<RecordSet> ProjectRows(const ReportControl& report, int project) const
    {
        ReportCriteria where = report.BuildQueryWhereClause(false);
        where.AddGroupCondition(ReportColumn::JobID, ReportOperator::Equal, project);
        const ReportStatement statement = where.Statement(report.BuildReportSelectClause(),
                                                          QStringLiteral(" ORDER BY D.de_ID"));
        auto rows = db->DBSelect(statement.sql, statement.values);
        EXPECT_TRUE(rows) << db->ErrorMessage().toStdString();
        return rows ? ReportEntryAmounts::Shown(*rows, report.Summarize) : nullptr;
    }

    // A project report of time and expenses, as the setup leaves it.
    static void SetUpProjectReport(ReportControl& report)
    {
        report.RType = ReportType::MultiProject;
        report.FirstDate = 1;
        report.LastDate = 100000;
        report.IncludeTime = true;
        report.IncludeExpenses = true;
        report.IncludeMarked = true;
        report.IncludeUnmarked = true;
    }
};
