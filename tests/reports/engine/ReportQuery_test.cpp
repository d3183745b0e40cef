#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "data/QueriesTestFile.h"
#include "invoices/Invoice.h"
#include "reports/engine/ReportControl.h"
#include "reports/engine/ReportLayoutTestSupport.h"
#include "reports/engine/ReportData.h"
#include "reports/engine/ReportEntryAmounts.h"

#include <QMap>
#include <functional>
#include <gtest/gtest.h>

namespace {

const QString kProjectColumns = QStringLiteral(
    "COALESCE(P.pr_Name, A.ar_Name) AS ProjName, COALESCE(P.pr_JobNum, A.ar_JobNum) AS JobNum, "
    "COALESCE(P.pr_Estimate, A.ar_Estimate) AS Estimate, COALESCE(P.pr_CustomData, A.ar_CustomData) AS Custom, "
    "COALESCE(P.pr_PONum, A.ar_PONum) AS POnum, COALESCE(P.pr_Description, A.ar_Description) AS Description");

// Every variant selects one row per entry with its stored columns: the
// report works out what it shows, and every sum, from them.
const QString kTimeColumns =
    QStringLiteral("D.de_EntryDate AS Date, D.de_Category, D.de_BillingRate AS Rate, D.de_Charges AS Net, "
                   "D.de_EntryTotal AS EntryTotal, D.de_MarkupAmt AS MarkupPct, D.de_Note AS Note, "
                   "D.de_Hours AS Hours, D.de_Tax1 AS Tax1, D.de_Tax2 AS Tax2, D.de_Tax3 AS Tax3, "
                   "D.de_WriteOffAmount AS Writeoff, "
                   "D.de_JobID AS JobID, C.cl_Name AS ClientName, C.cl_Code AS ClientCode, ") +
    kProjectColumns +
    QStringLiteral(", D.de_Type AS Type, D.de_ID AS EntryID, D.de_InitialID AS exportID, COALESCE(D.de_ApplyToRetainer, 0) AS ATR");

const QString kDailyLogColumns =
    QStringLiteral("D.dle_EntryDate AS Date, D.dle_Category, D.dle_Timekeeper, D.dle_BillingRate AS Rate, "
                   "D.dle_Charges AS Net, D.dle_EntryTotal AS EntryTotal, D.dle_MarkupAmt AS MarkupPct, "
                   "D.dle_Note AS Note, D.dle_Hours AS Hours, D.dle_Tax1 AS Tax1, D.dle_Tax2 AS Tax2, "
                   "D.dle_Tax3 AS Tax3, D.dle_WriteOffAmount AS Writeoff, "
                   "D.dle_JobID AS JobID, C.cl_Name AS ClientName, C.cl_Code AS ClientCode, ") +
    kProjectColumns + QStringLiteral(", D.dle_Type AS Type, D.dle_ID AS EntryID");

const QString kTimeFrom =
    QStringLiteral(" FROM DataEntryTable D  LEFT JOIN BillCatTable B ON (D.de_Category = B.bc_ID)  "
                   "LEFT JOIN ProjectTable P ON D.de_JobID = P.pr_ID  "
                   "LEFT JOIN ArchiveTable A ON (P.pr_ID IS NULL AND D.de_JobID = A.ar_ID)  "
                   "LEFT JOIN ClientTable C ON (C.cl_id = COALESCE(P.pr_client, A.ar_Client))  "
                   "LEFT JOIN UserTable ON D.de_Timekeeper = UserTable.us_ID");

const QString kDailyLogFrom =
    QStringLiteral(" FROM DLEntriesTable D  LEFT JOIN BillCatTable B ON (D.dle_Category = B.bc_ID)  "
                   "LEFT JOIN ProjectTable P ON D.dle_JobID = P.pr_ID  "
                   "LEFT JOIN ArchiveTable A ON (P.pr_ID IS NULL AND D.dle_JobID = A.ar_ID)  "
                   "LEFT JOIN ClientTable C ON (C.cl_id = COALESCE(P.pr_client, A.ar_Client))  "
                   "LEFT JOIN UserTable ON D.dle_Timekeeper = UserTable.us_ID");

const QString kAliasHead = QStringLiteral("SELECT  B.bc_Alias AS Category, UserTable.us_Name AS Timekeeper,");
const QString kNameHead = QStringLiteral("SELECT  B.bc_Name AS Category, UserTable.us_Name AS Timekeeper,");

// A report that includes everything, over days 100 to 110.
void includeAll(ReportControl& report)
{
    report.IncludeTime = report.IncludeExpenses = true;
    report.IncludeMarked = report.IncludeUnmarked = true;
    report.IncludeInvoicedEntries = report.IncludeInvoices = true;
    report.IncludeRetainers = report.IncludeAppliedToRetainer = true;
    report.FirstDate = 100;
    report.LastDate = 110;
}

struct ReportCase {
    const char* name;
    std::function<void(ReportControl&)> setup;
    bool invoice = false;
};

std::unique_ptr<ReportControl> makeReport(const ReportCase& c)
{
    std::unique_ptr<ReportControl> report =
        c.invoice ? std::make_unique<Invoice>(1) : std::make_unique<ReportControl>(1);
    includeAll(*report);
    if (c.setup)
        c.setup(*report);
    return report;
}

// The where-clause option sets, with their texts and values.
struct WhereCase {
    ReportCase report;
    bool retainerActivity;
    const char* sql;
    QVariantList values;
};

const std::vector<WhereCase>& whereCases()
{
    static const std::vector<WhereCase> cases{
        {{"date report, all on", [](ReportControl& r) { r.RType = ReportType::Date; }}, false, "", {}},
        {{"type 2, all on", [](ReportControl& r) { r.RType = ReportType::Project; }},
         false,
         " AND de_EntryDate >= ? AND de_EntryDate <= ?",
         {100, 110}},
        {{"both mark options off",
          [](ReportControl& r) {
              r.RType = ReportType::DateRange;
              r.IncludeMarked = r.IncludeUnmarked = false;
          }},
         false,
         " AND COALESCE(de_HasMark, 0) = ? AND COALESCE(de_HasMark, 0) <> ?",
         {0, 0}},
        {{"time and expense off",
          [](ReportControl& r) {
              r.RType = ReportType::Date;
              r.IncludeTime = r.IncludeExpenses = false;
          }},
         false,
         " AND de_Type <> ? AND de_Type <> ?",
         {1, 0}},
        {{"every option off",
          [](ReportControl& r) {
              r.RType = ReportType::MultiProject;
              r.IncludeTime = r.IncludeExpenses = r.IncludeMarked = r.IncludeUnmarked = false;
              r.IncludeInvoicedEntries = r.IncludeInvoices = r.IncludeRetainers = r.IncludeAppliedToRetainer = false;
          }},
         false,
         " AND de_EntryDate >= ? AND de_EntryDate <= ? AND COALESCE(de_HasMark, 0) = ? AND COALESCE(de_HasMark, 0) <> "
         "? AND de_Type <> ? "
         "AND de_Type <> ? AND (de_InvoiceDate IS NULL OR de_InvoiceDate = ?) AND de_Category <> ? "
         "AND de_Type <> ? AND COALESCE(de_ApplyToRetainer, 0) = ?",
         {100, 110, 0, 0, 1, 0, 0, -11, -4, 0}},
        {{"invoice, whatever its invoice options",
          [](ReportControl& r) {
              r.RType = ReportType::Project;
              r.IncludeInvoicedEntries = r.IncludeInvoices = false;
          },
          true},
         false,
         " AND de_EntryDate >= ? AND de_EntryDate <= ? AND (de_InvoiceDate IS NULL OR de_InvoiceDate = ?) "
         "AND (de_InvoiceNumber IS NULL OR de_InvoiceNumber = ?)",
         {100, 110, 0, 0}},
        {{"invoice with invoice options on", [](ReportControl& r) { r.RType = ReportType::Project; }, true},
         false,
         " AND de_EntryDate >= ? AND de_EntryDate <= ? AND (de_InvoiceDate IS NULL OR de_InvoiceDate = ?) "
         "AND (de_InvoiceNumber IS NULL OR de_InvoiceNumber = ?)",
         {100, 110, 0, 0}},
        {{"retainer activity with retainers on", [](ReportControl& r) { r.RType = ReportType::Project; }, true},
         true,
         " AND de_EntryDate >= ? AND de_EntryDate <= ? AND (de_InvoiceDate IS NULL OR de_InvoiceDate = ?) "
         "AND (de_InvoiceNumber IS NULL OR de_InvoiceNumber = ?) AND de_Type <> ?",
         {100, 110, 0, 0, -4}},
        {{"retainer activity with applied-to-retainer off",
          [](ReportControl& r) {
              r.RType = ReportType::Project;
              r.IncludeAppliedToRetainer = false;
          }},
         true,
         " AND de_EntryDate >= ? AND de_EntryDate <= ? AND de_Type <> ?",
         {100, 110, -4}},
        {{"daily log, every option off",
          [](ReportControl& r) {
              r.RType = ReportType::DailyLog;
              r.SetDLQuery(true);
              r.IncludeTime = r.IncludeExpenses = r.IncludeMarked = r.IncludeUnmarked = false;
              r.IncludeInvoicedEntries = r.IncludeInvoices = r.IncludeRetainers = r.IncludeAppliedToRetainer = false;
          },
          true},
         false,
         " AND COALESCE(dle_HasMark, 0) = ? AND COALESCE(dle_HasMark, 0) <> ? AND dle_Type <> ? AND dle_Type <> ? AND "
         "dle_Type <> ? "
         "AND COALESCE(dle_ApplyToRetainer, 0) = ?",
         {0, 0, 1, 0, -4, 0}},
    };
    return cases;
}

// The select-clause variants.
struct SelectCase {
    ReportCase report;
    QString select;
};

const std::vector<SelectCase>& selectCases()
{
    static const std::vector<SelectCase> cases{
        {{"entries", [](ReportControl& r) { r.RType = ReportType::Project; }}, kAliasHead + kTimeColumns + kTimeFrom},
        {{"summarized",
          [](ReportControl& r) {
              r.RType = ReportType::Summary;
              r.Summarize = true;
          }},
         kAliasHead + kTimeColumns + kTimeFrom},
        {{"daily log",
          [](ReportControl& r) {
              r.RType = ReportType::DailyLog;
              r.SetDLQuery(true);
          }},
         kAliasHead + kDailyLogColumns + kDailyLogFrom},
        {{"merge-format export",
          [](ReportControl& r) {
              r.RType = ReportType::Project;
              r.SetExport(true);
              Prefs::BoolPrefs(Prefs::kReportMergeExport) = true;
          }},
         kNameHead + kTimeColumns + kTimeFrom},
        {{"export without the merge format",
          [](ReportControl& r) {
              r.RType = ReportType::Project;
              r.SetExport(true);
              Prefs::BoolPrefs(Prefs::kReportMergeExport) = false;
          }},
         kAliasHead + kTimeColumns + kTimeFrom},
        {{"on screen with the merge format on",
          [](ReportControl& r) {
              r.RType = ReportType::Project;
              Prefs::BoolPrefs(Prefs::kReportMergeExport) = true;
          }},
         kAliasHead + kTimeColumns + kTimeFrom},
    };
    return cases;
}

class ReportQueryTest : public ::testing::Test {
protected:
    ReportQueryTest() { Prefs::ResetArrays(); }
    ~ReportQueryTest() override { Prefs::ResetArrays(); }
};

} // namespace

TEST_F(ReportQueryTest, SelectClauseAndColumnListByVariant)
{
    for (const auto& c : selectCases()) {
        SCOPED_TRACE(c.report.name);
        Prefs::ResetArrays();
        const auto report = makeReport(c.report);
        EXPECT_EQ(report->BuildReportSelectClause(), c.select);
    }
}

TEST_F(ReportQueryTest, WhereClauseByOptionSet)
{
    for (const auto& c : whereCases()) {
        SCOPED_TRACE(c.report.name);
        const auto report = makeReport(c.report);
        const ReportCriteria where = report->BuildQueryWhereClause(c.retainerActivity);
        EXPECT_EQ(where.AndClause().sql, QString::fromLatin1(c.sql));
        EXPECT_EQ(where.AndClause().values, c.values);
    }
}

TEST_F(ReportQueryTest, JobIDReplacementLeavesTheReportsOtherConditions)
{
    ReportControl report(1);
    includeAll(report);
    report.RType = ReportType::Project;
    report.IncludeUnmarked = false;
    ReportCriteria where = report.BuildQueryWhereClause(false);
    where.AddGroupCondition(ReportColumn::JobID, ReportOperator::Equal, 12);

    const ReportCriteria moved = ReportControl::ReplaceJobIDInWhereClause(where, 7);
    EXPECT_EQ(moved.WhereClause().sql,
              QStringLiteral(" WHERE de_JobID = ? AND de_EntryDate >= ? AND de_EntryDate <= ? AND COALESCE(de_HasMark, 0) <> ?"));
    EXPECT_EQ(moved.WhereClause().values, (QVariantList{7, 100, 110, 0}));
    EXPECT_EQ(where.WhereClause().values.first(), 12);
}

// --- Statements run on a real data file ------------------------------------

namespace {

// Two clients, three projects (Alpha active, Beta flagged archived in the
// active table, Gamma moved to the archive table), categories for time,
// expenses and retainers, two timekeepers and entries over days 100 to 105:
//
//   id  project  category    keeper day  type  hours charges flags        invoice date / number
//   1   Alpha    Consulting  Ann    100   0    1.5   150                  NULL / NULL
//   2   Alpha    Copies      Bob    101   1    0       5                  0 / 0
//   3   Alpha    Consulting  Ann    102   0    2     200                  150 / 7
//   4   Beta     Consulting  Bob    100   0    1     100                  0 / 0
//   5   Gamma    Consulting  Ann    101   0    0.5    50     marked       0 / 0
//   6   Gamma    Retainer    Ann    100  -4    0     500                  0 / 0
//   7   Alpha    Consulting  Bob    103   0    1     100     applied      NULL / 0
//   8   Alpha    invoice     Ann    104   0    0       0                  0 / NULL
//   9   Alpha    Consulting  Ann    105   0    1     100                  0 / 12
class ReportQueryFile : public QueriesTestFile {
protected:
    enum { Alpha = 1, Beta = 2, Gamma = 3, Missing = 99 };

    ReportQueryFile()
    {
        acme = AddClient(QStringLiteral("Acme"));
        baker = AddClient(QStringLiteral("Baker"));
        Exec(QStringLiteral("UPDATE ClientTable SET cl_Code = 'AC' WHERE cl_ID = ?"), {acme});
        AddProject(Alpha, acme, QStringLiteral("A-1"), QStringLiteral("Alpha"));
        AddProject(Beta, acme, QStringLiteral("A-2"), QStringLiteral("Beta"));
        Exec(QStringLiteral("UPDATE ProjectTable SET pr_Archive = 1 WHERE pr_ID = ?"), {Beta});
        AddProject(Gamma, baker, QStringLiteral("B-1"), QStringLiteral("Gamma"), true);
        consulting = AddCategory(QStringLiteral("Consulting"), 0);
        copies = AddCategory(QStringLiteral("Copies"), 1);
        retainer = AddCategory(QStringLiteral("Retainer"), -4);
        ann = AddKeeper(QStringLiteral("Ann"));
        bob = AddKeeper(QStringLiteral("Bob"));
        const QVariant none;
        AddReportEntry({1, Alpha, consulting, ann, 100, 0, 1.5, 150, 0, 0, none, none});
        AddReportEntry({2, Alpha, copies, bob, 101, 1, 0, 5, 0, 0, 0, 0});
        AddReportEntry({3, Alpha, consulting, ann, 102, 0, 2, 200, 0, 0, 150, 7});
        AddReportEntry({4, Beta, consulting, bob, 100, 0, 1, 100, 0, 0, 0, 0});
        AddReportEntry({5, Gamma, consulting, ann, 101, 0, 0.5, 50, 1, 0, 0, 0});
        AddReportEntry({6, Gamma, retainer, ann, 100, -4, 0, 500, 0, 0, 0, 0});
        AddReportEntry({7, Alpha, consulting, bob, 103, 0, 1, 100, 0, 1, none, 0});
        AddReportEntry({8, Alpha, -11, ann, 104, 0, 0, 0, 0, 0, 0, none});
        AddReportEntry({9, Alpha, consulting, ann, 105, 0, 1, 100, 0, 0, 0, 12});
    }

    struct ReportEntry {
        int id;
        int project;
        int category;
        int keeper;
        int day;
        int type;
        double hours;
        double charges;
        int marked;
        int applied;
        QVariant invoiceDate;
        QVariant invoiceNumber;
    };

    void AddReportEntry(const ReportEntry& e) const
    {
        const int client = e.project == Gamma ? baker : acme;
        Exec(QStringLiteral("INSERT INTO DataEntryTable (de_ID, de_InitialID, de_JobID, de_Client, de_Category, "
                            "de_Timekeeper, de_EntryDate, de_Type, de_Hours, de_Charges, de_EntryTotal, "
                            "de_BillingRate, de_HasMark, de_ApplyToRetainer, de_InvoiceDate, de_InvoiceNumber, "
                            "de_MarkupAmt, de_Tax1, de_Tax2, de_Tax3, de_WriteoffAmount) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 100, ?, ?, ?, ?, 0, 0, 0, 0, 0)"),
             {e.id, e.id, e.project, client, e.category, e.keeper, e.day, e.type, e.hours, e.charges, e.charges,
              e.marked, e.applied, e.invoiceDate, e.invoiceNumber});
    }

    void AddDailyLogEntry(int id, int project, int day, int marked) const
    {
        Exec(QStringLiteral("INSERT INTO DLEntriesTable (dle_ID, dle_JobID, dle_Client, dle_Category, "
                            "dle_BillingRate, dle_Charges, dle_EntryDate, dle_EntryTotal, dle_Timekeeper, "
                            "dle_HasMark, dle_ApplyToRetainer, dle_Hours, dle_Type) "
                            "VALUES (?, ?, 0, ?, 100, 100, ?, 100, ?, ?, 0, 1, 0)"),
             {id, project, consulting, day, ann, marked});
    }

    int AddCategory(const QString& name, int type) const
    {
        Exec(QStringLiteral("INSERT INTO BillCatTable (bc_Name, bc_Alias, bc_Rate, bc_Type, bc_NoRate) "
                            "VALUES (?, ?, 100, ?, 0)"),
             {name, name, type});
        return static_cast<int>(db->LastInsertRowID());
    }

    int AddKeeper(const QString& name) const
    {
        Exec(QStringLiteral("INSERT INTO UserTable (us_Name) VALUES (?)"), {name});
        return static_cast<int>(db->LastInsertRowID());
    }

    // The statement must parse (EXPLAIN) and run; its rows.
    std::unique_ptr<RecordSet> Run(const ReportStatement& statement) const
    {
        EXPECT_TRUE(Parses(statement));
        auto rows = db->DBSelect(statement.sql, statement.values);
        EXPECT_TRUE(rows) << statement.sql.toStdString() << ": " << db->ErrorMessage().toStdString();
        return rows;
    }

    [[nodiscard]] bool Parses(const ReportStatement& statement) const
    {
        const bool parsed = db->DBSelect(QStringLiteral("EXPLAIN ") + statement.sql, statement.values) != nullptr;
        EXPECT_TRUE(parsed) << statement.sql.toStdString() << ": " << db->ErrorMessage().toStdString();
        return parsed;
    }

    // A data group's statement as the data gathering composes it: the select
    // clause, the group condition and the report's conditions, then tail.
    static ReportStatement GroupStatement(const ReportControl& report, ReportColumn column, int key,
                                          const QString& tail = QStringLiteral(" ORDER BY D.de_ID"))
    {
        ReportCriteria where = report.BuildQueryWhereClause(false);
        where.AddGroupCondition(column, ReportOperator::Equal, key);
        return where.Statement(report.BuildReportSelectClause(), tail);
    }

    static QList<int> EntryIDs(RecordSet* rows)
    {
        QList<int> ids;
        if (!rows)
            return ids;
        for (rows->MoveFirst(); !rows->AtEnd(); rows->MoveNext())
            ids.append(rows->Field(QStringLiteral("EntryID")).toInt());
        return ids;
    }

    [[nodiscard]] QStringList SQLErrorLines() const
    {
        const QString text = QString::fromUtf8(TempFolders::ReadAll(folders.DataFile(Globals::SQLErrorLogName())));
        return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    int acme = 0;
    int baker = 0;
    int consulting = 0;
    int copies = 0;
    int retainer = 0;
    int ann = 0;
    int bob = 0;
};

} // namespace

TEST_F(ReportQueryFile, EachReportTypesGroupGivesItsRowsWithProjectAndClientNames)
{
    struct Case {
        const char* name;
        ReportType rtype;
        ReportColumn column;
        int key;
        QList<int> ids;
    };
    const std::vector<Case> cases{
        {"date report", ReportType::Date, ReportColumn::EntryDate, 100, {1, 4, 6}},
        {"project report", ReportType::Project, ReportColumn::JobID, Alpha, {1, 2, 3, 7, 8, 9}},
        {"project flagged archived", ReportType::MultiProject, ReportColumn::JobID, Beta, {4}},
        {"project in the archive table", ReportType::Client, ReportColumn::JobID, Gamma, {5, 6}},
        {"category report", ReportType::Category, ReportColumn::Category, consulting, {1, 3, 4, 5, 7, 9}},
        {"timekeeper report", ReportType::Timekeeper, ReportColumn::Timekeeper, bob, {2, 4, 7}},
    };
    const QMap<int, QPair<QString, QString>> names{
        {Alpha, {QStringLiteral("Alpha"), QStringLiteral("Acme")}},
        {Beta, {QStringLiteral("Beta"), QStringLiteral("Acme")}},
        {Gamma, {QStringLiteral("Gamma"), QStringLiteral("Baker")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ReportControl report(1);
        includeAll(report);
        report.RType = c.rtype;
        const auto rows = Run(GroupStatement(report, c.column, c.key));
        EXPECT_EQ(EntryIDs(rows.get()), c.ids);
        for (rows->MoveFirst(); !rows->AtEnd(); rows->MoveNext()) {
            const int job = rows->Field(QStringLiteral("JobID")).toInt();
            EXPECT_EQ(rows->Field(QStringLiteral("ProjName")).toString(), names.value(job).first);
            EXPECT_EQ(rows->Field(QStringLiteral("ClientName")).toString(), names.value(job).second);
        }
    }
}

TEST_F(ReportQueryFile, ArchivedProjectKeepsEveryProjectColumn)
{
    Exec(QStringLiteral("UPDATE ArchiveTable SET ar_PONum = 'PO-9', ar_Description = 'Old work', ar_Estimate = 900, "
                        "ar_CustomData = 'x' WHERE ar_ID = ?"),
         {Gamma});
    ReportControl report(1);
    includeAll(report);
    report.RType = ReportType::Project;
    const auto rows = Run(GroupStatement(report, ReportColumn::JobID, Gamma));
    ASSERT_TRUE(rows && !rows->AtEnd());
    EXPECT_EQ(rows->Field(QStringLiteral("JobNum")).toString(), QStringLiteral("B-1"));
    EXPECT_EQ(rows->Field(QStringLiteral("POnum")).toString(), QStringLiteral("PO-9"));
    EXPECT_EQ(rows->Field(QStringLiteral("Description")).toString(), QStringLiteral("Old work"));
    EXPECT_EQ(rows->Field(QStringLiteral("Estimate")).toDouble(), 900);
    EXPECT_EQ(rows->Field(QStringLiteral("Custom")).toString(), QStringLiteral("x"));
    EXPECT_EQ(rows->Field(QStringLiteral("Category")).toString(), QStringLiteral("Consulting"));
    EXPECT_EQ(rows->Field(QStringLiteral("Timekeeper")).toString(), QStringLiteral("Ann"));
}

TEST_F(ReportQueryFile, NullInvoiceDateAndNumberCountAsNeverInvoiced)
{
    struct Case {
        const char* name;
        bool invoice;
        QList<int> ids;
    };
    const std::vector<Case> cases{
        // Entry 3 carries an invoice date; entry 9 only an invoice number.
        {"report without invoiced entries", false, {1, 2, 7, 8, 9}},
        {"invoice", true, {1, 2, 7, 8}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto report = makeReport({c.name,
                                        [](ReportControl& r) {
                                            r.RType = ReportType::Project;
                                            r.IncludeInvoicedEntries = false;
                                        },
                                        c.invoice});
        const auto rows = Run(GroupStatement(*report, ReportColumn::JobID, Alpha));
        EXPECT_EQ(EntryIDs(rows.get()), c.ids);
    }
}

TEST_F(ReportQueryFile, SummarizedReportGivesOneRowPerCategoryWithSums)
{
    ReportControl report(1);
    includeAll(report);
    report.RType = ReportType::Summary;
    report.Summarize = true;
    const auto entries = Run(GroupStatement(report, ReportColumn::JobID, Alpha, QStringLiteral(" ORDER BY D.de_Category")));
    ASSERT_TRUE(entries);
    const auto rows = ReportEntryAmounts::Shown(*entries, true);
    ASSERT_EQ(rows->RecordCount(), 3);
    rows->MoveFirst();
    EXPECT_EQ(rows->Field(QStringLiteral("de_Category")).toInt(), -11);
    rows->MoveNext();
    EXPECT_EQ(rows->Field(QStringLiteral("Category")).toString(), QStringLiteral("Consulting"));
    EXPECT_DOUBLE_EQ(rows->Field(QStringLiteral("Hours")).toDouble(), 5.5);
    EXPECT_DOUBLE_EQ(rows->Field(QStringLiteral("Net")).toDouble(), 550);
    rows->MoveNext();
    EXPECT_EQ(rows->Field(QStringLiteral("Category")).toString(), QStringLiteral("Copies"));
    EXPECT_DOUBLE_EQ(rows->Field(QStringLiteral("Net")).toDouble(), 5);
}

TEST_F(ReportQueryFile, RetainerActivitySumsOnlyChargesBilledAgainstRetainers)
{
    ReportControl report(1);
    includeAll(report);
    report.RType = ReportType::Project;
    ReportCriteria where = report.BuildQueryWhereClause(true);
    where.AddGroupIn(ReportColumn::JobID, {Alpha, Gamma});
    where.Add(ReportColumn::ApplyToRetainer, ReportOperator::Equal, 1);
    const auto rows = Run(where.Statement(QStringLiteral("SELECT SUM(de_Charges) FROM DataEntryTable")));
    ASSERT_TRUE(rows && !rows->AtEnd());
    EXPECT_DOUBLE_EQ(rows->IdxField(0).toDouble(), 100);
}

TEST_F(ReportQueryFile, ReplacedJobIDSelectsTheOtherProjectsEntries)
{
    ReportControl report(1);
    includeAll(report);
    report.RType = ReportType::Project;
    ReportCriteria where = report.BuildQueryWhereClause(false);
    where.AddGroupCondition(ReportColumn::JobID, ReportOperator::Equal, Alpha);
    const ReportCriteria moved = ReportControl::ReplaceJobIDInWhereClause(where, Gamma);
    const auto rows = Run(moved.Statement(report.BuildReportSelectClause(), QStringLiteral(" ORDER BY D.de_ID")));
    EXPECT_EQ(EntryIDs(rows.get()), (QList<int>{5, 6}));
}

TEST_F(ReportQueryFile, DailyLogGroupUsesTheDailyLogColumns)
{
    AddDailyLogEntry(1, Alpha, 100, 0);
    AddDailyLogEntry(2, Gamma, 100, 0);
    AddDailyLogEntry(3, Alpha, 100, 1);
    AddDailyLogEntry(4, Alpha, 101, 0);
    ReportControl report(1);
    includeAll(report);
    report.RType = ReportType::DailyLog;
    report.SetDLQuery(true);
    report.IncludeMarked = report.IncludeInvoicedEntries = report.IncludeInvoices = false;
    const auto rows =
        Run(GroupStatement(report, ReportColumn::EntryDate, 100, QStringLiteral(" ORDER BY D.dle_ID")));
    EXPECT_EQ(EntryIDs(rows.get()), (QList<int>{1, 2}));
    rows->MoveFirst();
    rows->MoveNext();
    EXPECT_EQ(rows->Field(QStringLiteral("ProjName")).toString(), QStringLiteral("Gamma"));
    EXPECT_EQ(rows->Field(QStringLiteral("ClientName")).toString(), QStringLiteral("Baker"));
}

TEST_F(ReportQueryFile, DailyLogQueryLoadsRowsOfActiveAndArchivedProjects)
{
    AddDailyLogEntry(1, Alpha, 100, 0);
    AddDailyLogEntry(2, Gamma, 100, 0);
    AddDailyLogEntry(3, Beta, 101, 1);
    AddDailyLogEntry(4, Missing, 101, 0);
    ReportControl report(1);
    report.RType = ReportType::DailyLog;
    ReportData data(&report);
    // A timekeeper and a category no table holds any longer.
    AddDailyLogEntry(5, Alpha, 101, 0);
    for (const char* id : {"8", "11", "42"})
        report.Layout().columns.append(LayoutTest::ColumnOf(LayoutNumber::FromText(QString::fromLatin1(id))));
    Exec(QStringLiteral("UPDATE DLEntriesTable SET dle_Timekeeper = 77, dle_Category = 78 WHERE dle_ID = 5"));
    const ReportGroupLoad load = report.BuildDailyLogReportQuery(data);
    EXPECT_FALSE(load.failed);
    // Every entry of the table, those whose project, client, category or
    // timekeeper row is missing among them.
    EXPECT_EQ(load.rows, 5);
    EXPECT_NE(data.Subtotals(), nullptr);
    // The group holds the rows, its header from the first of them.
    EXPECT_EQ(data.DataArr().size(), 5);
    EXPECT_FALSE(data.project.isEmpty());
    EXPECT_FALSE(data.client.isEmpty());
    // The Employee column shows each entry's timekeeper.
    for (const ReportRow& row : data.DataArr()) {
        const int id = row.Text(QStringLiteral("ID")).toInt();
        EXPECT_EQ(row.Text(QStringLiteral("Timekeeper")), id == 5 ? QString() : QStringLiteral("Ann")) << id;
    }
}

TEST_F(ReportQueryFile, DailyLogQueryWithoutRowsLeavesTheGroupUntouched)
{
    ReportControl report(1);
    ReportData data(&report);
    const ReportGroupLoad load = report.BuildDailyLogReportQuery(data);
    EXPECT_FALSE(load.failed);
    EXPECT_EQ(load.rows, 0);
    EXPECT_EQ(data.Subtotals(), nullptr);
}

TEST_F(ReportQueryFile, DailyLogQueryThatCannotRunIsAFailure)
{
    ReportControl report(1);
    ReportData data(&report);

    Exec(QStringLiteral("DROP TABLE DLEntriesTable"));
    const ReportGroupLoad failed = report.BuildDailyLogReportQuery(data);
    EXPECT_TRUE(failed.failed);
    EXPECT_EQ(data.Subtotals(), nullptr);
    const QStringList log = SQLErrorLines();
    ASSERT_FALSE(log.isEmpty());
    EXPECT_TRUE(log.last().contains(QStringLiteral("ReportControl.BuildDailyLogReportQuery")))
        << log.last().toStdString();

    DBOps::SetDataDB(nullptr);
    db = nullptr;
    EXPECT_TRUE(report.BuildDailyLogReportQuery(data).failed);
    EXPECT_EQ(data.Subtotals(), nullptr);
}

TEST_F(ReportQueryFile, EveryBuiltStatementParses)
{
    for (const auto& s : selectCases()) {
        for (const auto& w : whereCases()) {
            SCOPED_TRACE(std::string(s.report.name) + " / " + w.report.name);
            Prefs::BoolPrefs(Prefs::kReportMergeExport) = false;
            const auto selecting = makeReport(s.report);
            const auto filtering = makeReport(w.report);
            ReportCriteria where = filtering->BuildQueryWhereClause(w.retainerActivity);
            where.SetEntryTable(selecting->GetDLQuery() ? ReportCriteria::Entries::DailyLog
                                                        : ReportCriteria::Entries::Time);
            where.AddGroupCondition(ReportColumn::JobID, ReportOperator::Equal, Alpha);
            EXPECT_TRUE(Parses(where.Statement(selecting->BuildReportSelectClause())));
            EXPECT_TRUE(Parses(where.Statement(QStringLiteral("SELECT COUNT(*) FROM ") +
                                               (where.IsDailyLog() ? QStringLiteral("DLEntriesTable")
                                                                   : QStringLiteral("DataEntryTable")))));
        }
    }
}
