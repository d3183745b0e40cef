/*
 * Builds report groups from data-file queries and from small results made in memory, and checks
 * the texts, header values, counts and names they end up with. Most tests set preferences or a
 * locale, pass a result and a grid to InitializeValues, then read the rows back by column key.
 * Preferences and locale are shared by the whole process, so they must be set before a group is
 * built, and the fixture puts the C locale back at its end. Other tests build rows in parts, on
 * other threads or ahead of their group, and hold them against rows built the plain way. The last
 * ones leave out rows and check only how a group is named.
 */
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/UtilitiesNumbers.h"
#include "data/EntryType.h"
#include "data/QueriesTestFile.h"
#include "invoices/Invoice.h"
#include "reports/engine/ReportControl.h"
#include "reports/engine/ReportData.h"
#include "reports/engine/ReportLayoutTestSupport.h"
#include "reports/engine/ReportSubTotals.h"

#include <QLocale>
#include <gtest/gtest.h>
#include <thread>

namespace {

// The id of the project the fixture adds; AddLine enters each line under it and GroupRecords
// selects it unless told otherwise.
constexpr int kProjectReport = 7;
constexpr int kDay = 38000; // 15 January 2008

// A report layout whose grid shows the given field ids.
using LayoutTest::Grid;

// The row's texts under the keys, in the keys' order.
QStringList Cells(const ReportRow& row, const QStringList& keys)
{
    QStringList texts;
    for (const QString& key : keys)
        texts << row.Text(key);
    return texts;
}

// The columns of an invoice's rows as its statement reads them.
const QStringList& InvoiceRowColumns()
{
    // Tests fill their rows by position against these 13 names, so a column moved or added here
    // has to be moved or added in their value lists too.
    static const QStringList columns{QStringLiteral("Date"),  QStringLiteral("Category"), QStringLiteral("de_Category"),
                                     QStringLiteral("Note"),  QStringLiteral("Timekeeper"), QStringLiteral("Hours"),
                                     QStringLiteral("Rate"),  QStringLiteral("Net"),       QStringLiteral("EntryTotal"),
                                     QStringLiteral("Type"),  QStringLiteral("EntryID"),   QStringLiteral("ExportID"),
                                     QStringLiteral("ATR")};
    return columns;
}

// Rows of the same keys and values, each value of the same kind, null
// where the other's is.
bool SameRows(const ReportRow& a, const ReportRow& b)
{
    // Equality alone isn't enough, as Qt counts a null QString equal to an empty one; the loop
    // therefore also looks at the kind and nullness of each value.
    if (!(a == b))
        return false;
    for (int k = 0; k < a.Count(); ++k) {
        const QVariant& x = a.ValueAt(k);
        const QVariant& y = b.ValueAt(k);
        // A variant can hold a null QString without being null itself, so the string inside is
        // asked as well.
        if (x.metaType() != y.metaType() || x.isNull() != y.isNull()
            || (x.typeId() == QMetaType::QString && x.toString().isNull() != y.toString().isNull()))
            return false;
    }
    return true;
}

// An invoice reopened from the invoice file.
class ReopenedDataInvoice : public Invoice {
public:
    ReopenedDataInvoice() : Invoice(9) {}
    [[nodiscard]] bool IsExistingInvoice() const override { return true; }
};

} // namespace

// Groups filled from a data file built here, with the columns named as the
// report queries name them, in an English (United States) locale unless a
// test picks another.
class ReportDataTest : public QueriesTestFile {
protected:
    ReportDataTest()
    {
        // The locale is set first, as the tests expect month/day/year dates, commas between
        // thousands and a point before the cents.
        UseLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        Prefs::InitStringPrefs();
        // Set after InitStringPrefs, so that nothing the initialisation puts there can replace the
        // dollar sign.
        Prefs::StringPrefs(Prefs::kCurrencySymbol) = QStringLiteral("$");
        Prefs::BoolPrefs(Prefs::kShowCents) = true;
        Prefs::BoolPrefs(Prefs::kThousandsSeparator) = true;
        // GroupRecords uses inner joins, so an entry whose user or category is missing here would
        // silently drop out of the result. AddLine relies on user 1 and on categories 1 to 3.
        Exec(QStringLiteral("INSERT INTO UserTable (us_ID, us_Name) VALUES (1, 'Pat Lee')"));
        Exec(QStringLiteral("INSERT INTO BillCatTable (bc_ID, bc_Name, bc_Alias, bc_Rate, bc_Type) VALUES "
                            "(1, 'Research', 'Research', 150, 0), (2, 'Travel', 'Travel', 0, 1), "
                            "(3, 'Retainer', 'Retainer', 0, -4)"));
        client = AddClient(QStringLiteral("Acme"));
        // GroupRecords selects only the client's name and code. Contact, company and address have
        // to come from this table, which is how a test can tell that the group looked them up.
        Exec(QStringLiteral("UPDATE ClientTable SET cl_Code = 'AC', cl_Contact = 'Jo Smith', cl_Company = 'Acme Ltd', "
                            "cl_Address1 = '1 Main St', cl_City = 'Springfield', cl_State = 'IL', cl_Zip = '62701' "
                            "WHERE cl_ID = ?"),
             {client});
        AddProject(kProjectReport, client, QStringLiteral("1007"), QStringLiteral("Audit"));
        Exec(QStringLiteral("UPDATE ProjectTable SET pr_PONum = 'PO-9', pr_Description = 'Year end', "
                            "pr_Estimate = 5000, pr_CustomData = 'Ref 3' WHERE pr_ID = ?"),
             {kProjectReport});
    }
    // The default locale belongs to the process and would otherwise carry over into tests that run
    // later.
    ~ReportDataTest() override { UseLocale(QLocale::c()); }

    static void UseLocale(const QLocale& locale)
    {
        // The kept symbols are dropped after the default has changed, so the next use reads them
        // from the new locale. Dropped before, they could be read again from the old one.
        QLocale::setDefault(locale);
        Utilities::ForgetLocaleSymbols();
    }

    // The defaults make a time entry of category 1 on kDay with no amounts, so a test names only
    // what matters to it. Designated initialisers must follow the order of declaration, so moving
    // a field breaks the calls.
    struct Line {
        int category = 1;
        int type = 0;
        double hours = 0;
        double rate = 0;
        double net = 0;
        // A percentage and not an amount: 10 on a net of 225 makes a markup of 22.50, worked out
        // by the query in GroupRecords.
        double markupPercent = 0;
        // Stored as given. The caller adds net and markup itself, as in 225 + 22.5 = 247.5.
        double total = 0;
        QString note = {};
        bool appliedToRetainer = false;
        int day = kDay;
    };

    // The timekeeper is the literal 1 in the middle of the VALUES list and the taxes and write-off
    // are literal zeros, so the bound values pass straight from the total to the type and from the
    // hours to the retainer flag.
    void AddLine(const Line& line) const
    {
        Exec(QStringLiteral("INSERT INTO DataEntryTable (de_JobID, de_Client, de_Category, de_BillingRate, de_Charges, "
                            "de_EntryDate, de_EntryTotal, de_Timekeeper, de_Type, de_MarkupAmt, de_Note, de_Hours, "
                            "de_Tax1, de_Tax2, de_Tax3, de_WriteoffAmount, de_ApplyToRetainer) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, 1, ?, ?, ?, ?, 0, 0, 0, 0, ?)"),
             {kProjectReport, client, line.category, line.rate, line.net, line.day, line.total, line.type,
              line.markupPercent, line.note, line.hours, line.appliedToRetainer ? 1 : 0});
    }

    // The project's entries as a report's group query returns them.
    [[nodiscard]] std::unique_ptr<RecordSet> GroupRecords(int project = kProjectReport) const
    {
        // Rows come in the order the lines were added, which the tests use to match them by index.
        // The markup is rounded to cents for each entry here, so sums of shown markups must be
        // compared with a sum of rounded values.
        auto records = db->DBSelect(
            QStringLiteral(
                "SELECT D.de_EntryDate AS Date, B.bc_Name AS Category, D.de_Note AS Note, D.de_Hours AS Hours, "
                "D.de_BillingRate AS Rate, D.de_Charges AS Net, ROUND(D.de_Charges * D.de_MarkupAmt / 100.0, 2) "
                "AS Markup, D.de_Tax1 AS Tax1, D.de_Tax2 AS Tax2, D.de_Tax3 AS Tax3, D.de_WriteoffAmount AS "
                "Writeoff, D.de_EntryTotal AS EntryTotal, D.de_Type AS Type, D.de_ID AS EntryID, "
                "D.de_ApplyToRetainer AS ATR, D.de_Category, C.cl_Name AS ClientName, C.cl_Code AS ClientCode, "
                "C.cl_Code, P.pr_Name AS ProjName, P.pr_JobNum AS JobNum, P.pr_PONum AS POnum, P.pr_ID AS JobID, "
                "P.pr_Description AS Description, P.pr_Estimate AS Estimate, P.pr_CustomData AS Custom, "
                "U.us_Name AS Timekeeper FROM DataEntryTable D JOIN BillCatTable B ON B.bc_ID = D.de_Category "
                "JOIN ProjectTable P ON P.pr_ID = D.de_JobID JOIN ClientTable C ON C.cl_ID = D.de_Client "
                "JOIN UserTable U ON U.us_ID = D.de_Timekeeper WHERE D.de_JobID = ? ORDER BY D.de_ID"),
            {project});
        EXPECT_TRUE(records);
        return records;
    }

    int client = 0;
};

TEST_F(ReportDataTest, ProjectGroupHoldsHeaderValuesAndOneRowPerEntry)
{
    Prefs::BytePrefs(Prefs::kExpenseQuantityDisplay) = 1;
    // The part of the note after the tab is not shown under the preferences in force here, so the
    // cell is expected to read "Fieldwork" alone.
    AddLine({.hours = 1.5, .rate = 150, .net = 225, .markupPercent = 10, .total = 247.5,
             .note = QStringLiteral("Fieldwork\tbilled at cost")});
    AddLine({.category = 2, .type = 1, .hours = 2, .rate = 12.5, .net = 25, .total = 25});
    AddLine({.category = 2, .type = 1, .hours = 0, .rate = 0, .net = 1080.25, .total = 1080.25});
    AddLine({.category = 3, .type = -4, .net = -500, .total = -500});
    AddLine({.hours = 0.75, .rate = 150, .net = 112.5, .total = 112.5, .appliedToRetainer = true, .day = kDay + 1});

    ReportControl report(1);
    report.RType = ReportType::MultiProject;
    report.DescriptionsSetting = 1;
    ReportData group(&report);
    auto records = GroupRecords();
    group.InitializeValues(*records, Grid({7, 11, 14, 13, 18, 5, 12, 31, 42}), report.RType, {}, false);

    // Nine field ids give eight columns: id 18 adds no key, and the columns after it close up.
    const QStringList columns{QStringLiteral("Date"), QStringLiteral("Category"), QStringLiteral("Note"), QStringLiteral("Hours"), QStringLiteral("Rate"), QStringLiteral("Net"), QStringLiteral("Markup"), QStringLiteral("EntryTotal")};
    EXPECT_EQ(group.ColumnOrderNames(), columns);
    EXPECT_TRUE(group.inited);
    EXPECT_EQ(group.client, QStringLiteral("Acme"));
    EXPECT_EQ(group.project, QStringLiteral("Audit"));
    EXPECT_EQ(group.jobNum, QStringLiteral("1007"));
    EXPECT_EQ(group.PONum, QStringLiteral("PO-9"));
    EXPECT_EQ(group.JobID, kProjectReport);
    // The category is the first row's, though the rows after it are Travel and Retainer. The date
    // further down is the last row's, so the header values don't all come from one row.
    EXPECT_EQ(group.category, QStringLiteral("Research"));
    EXPECT_EQ(group.UserName, QStringLiteral("Pat Lee"));
    EXPECT_EQ(group.custom, QStringLiteral("Ref 3"));
    EXPECT_EQ(group.estimate, 5000.0);
    EXPECT_EQ(group.ProjectDescription, QStringLiteral("Year end"));
    EXPECT_EQ(group.ClientCode, QStringLiteral("AC"));
    EXPECT_EQ(group.Contact, QStringLiteral("Jo Smith"));
    EXPECT_EQ(group.company, QStringLiteral("Acme Ltd"));
    EXPECT_TRUE(group.Address.startsWith(QStringLiteral("1 Main St")));
    // The group's date follows the dates its Date cells show: the last row's.
    EXPECT_EQ(group.dateStr, QStringLiteral("1/16/2008"));
    EXPECT_EQ(group.MainBodyFldStr, QStringLiteral("Acme:Audit"));
    ASSERT_TRUE(group.Subtotals());
    // The rows' charges come to 942.75, but the accumulator starts at zero: InitializeValues makes
    // it and leaves the summing to others.
    EXPECT_EQ(group.Subtotals()->GetTotal(FieldId::Charges), 0.0);

    const ReportRows& rows = group.DataArr();
    ASSERT_EQ(rows.size(), 5);
    // Each row carries three keys that are not columns of the grid; ID holds the entry's EntryID.
    EXPECT_EQ(rows[0].Keys(), columns + QStringList({QStringLiteral("Type"), QStringLiteral("ID"), QStringLiteral("ATR")}));
    // The ID is left out because the data file assigns it; it is checked on its own below.
    const QStringList keys = columns + QStringList({QStringLiteral("Type"), QStringLiteral("ATR")});
    // The two Travel rows differ only through their quantity. With 2, the hours read "*2" and the
    // rate keeps its own decimals, "12.5". With 0, they read "E" and "NR". The retainer shows "R"
    // and "NR", and only the last row has its retainer flag set.
    const QList<QStringList> expected{
        {QStringLiteral("1/15/2008"), QStringLiteral("Research"), QStringLiteral("Fieldwork"), QStringLiteral("1.50"), QStringLiteral("150.00"), QStringLiteral("225.00"), QStringLiteral("22.50"), QStringLiteral("247.50"), QStringLiteral("0"), QStringLiteral("0")},
        {QStringLiteral("1/15/2008"), QStringLiteral("Travel"), QStringLiteral(""), QStringLiteral("*2"), QStringLiteral("12.5"), QStringLiteral("25.00"), QStringLiteral("0.00"), QStringLiteral("25.00"), QStringLiteral("1"), QStringLiteral("0")},
        {QStringLiteral("1/15/2008"), QStringLiteral("Travel"), QStringLiteral(""), QStringLiteral("E"), QStringLiteral("NR"), QStringLiteral("1,080.25"), QStringLiteral("0.00"), QStringLiteral("1,080.25"), QStringLiteral("1"), QStringLiteral("0")},
        {QStringLiteral("1/15/2008"), QStringLiteral("Retainer"), QStringLiteral(""), QStringLiteral("R"), QStringLiteral("NR"), QStringLiteral("-500.00"), QStringLiteral("0.00"), QStringLiteral("-500.00"), QStringLiteral("-4"), QStringLiteral("0")},
        {QStringLiteral("1/16/2008"), QStringLiteral("Research"), QStringLiteral(""), QStringLiteral("0.75"), QStringLiteral("150.00"), QStringLiteral("112.50"), QStringLiteral("0.00"), QStringLiteral("112.50"), QStringLiteral("0"), QStringLiteral("1")},
    };
    for (int i = 0; i < rows.size(); ++i)
        EXPECT_EQ(Cells(rows[i], keys), expected[i]) << i;
    // The key is written in lower case on purpose: a row finds its ID whatever the case.
    EXPECT_EQ(rows[0].Text(QStringLiteral("id")),
              Value(QStringLiteral("SELECT MIN(de_ID) FROM DataEntryTable")).toString());

    // Time and expense rows both: a mixed group; the retainer row is no
    // type of its own in the mean.
    EXPECT_FALSE(group.isExpenseType);
    EXPECT_TRUE(group.IsMixed());
    EXPECT_EQ(group.CountRowsOfType(EntryType::Activity), 2);
    EXPECT_EQ(group.CountRowsOfType(EntryType::Expense), 2);
    // The mean of the types without the retainer: (0 + 1 + 1 + 0) / 4 = 0.5. Counting -4 in would
    // make it negative.
    EXPECT_EQ(group.TypeAverage, 0.5);
}

// The groups of a report look their clients' details up once a client
// while the client list stays as it was: groups of one client one after
// another, of another between them, and after the list changed, each shows
// its own client's details as the list holds them then.
TEST_F(ReportDataTest, KeptClientDetailsAreEachGroupsOwnClientsAsTheListHoldsThem)
{
    AddLine({.hours = 1, .rate = 150, .net = 150, .total = 150});
    const int baker = AddClient(QStringLiteral("Baker"));
    Exec(QStringLiteral("UPDATE ClientTable SET cl_Contact = 'Bo Baker', cl_Company = 'Baker & Sons', "
                        "cl_Address1 = '9 Elm Rd' WHERE cl_ID = ?"),
         {baker});
    // One above the fixture's project, which gives 8, so that the two clients have a project each.
    constexpr int kBakerProject = kProjectReport + 1;
    AddProject(kBakerProject, baker, QStringLiteral("2001"), QStringLiteral("Tax"));
    // Written out by hand because AddLine enters its lines under the fixture's own project and
    // client.
    Exec(QStringLiteral("INSERT INTO DataEntryTable (de_JobID, de_Client, de_Category, de_BillingRate, de_Charges, "
                        "de_EntryDate, de_EntryTotal, de_Timekeeper, de_Type, de_Hours) "
                        "VALUES (?, ?, 1, 150, 300, ?, 300, 1, 0, 2)"),
         {kBakerProject, baker, kDay});

    ReportControl report(1);
    report.RType = ReportType::MultiProject;
    // Declared outside both blocks, so what the first run kept is still there when the second
    // begins and could be wrongly used again.
    ReportData::ClientDetailsKept kept;
    // Builds a whole new group for each call, so only the kept details can link one call to the
    // next.
    const auto contactOf = [&](int project) {
        ReportData group(&report);
        auto records = GroupRecords(project);
        group.InitializeValues(*records, Grid({7, 11, 14, 13, 42}), report.RType, {}, false);
        return std::pair(group.Contact, group.company);
    };
    const std::pair<QString, QString> acme{QStringLiteral("Jo Smith"), QStringLiteral("Acme Ltd")};
    const std::pair<QString, QString> bakers{QStringLiteral("Bo Baker"), QStringLiteral("Baker & Sons")};
    {
        const ReportData::ClientDetailsKept::Use use(kept);
        // The order matters: the same client twice, a change, a change back, and the other client
        // twice. Details kept from the group before would show in the wrong group at one of these
        // changes.
        for (const auto& [project, expected] : {std::pair(kProjectReport, acme), std::pair(kProjectReport, acme),
                                                std::pair(kBakerProject, bakers), std::pair(kProjectReport, acme),
                                                std::pair(kBakerProject, bakers), std::pair(kBakerProject, bakers)})
            EXPECT_EQ(contactOf(project), expected) << project;
    }
    // The list changes between two runs of the same kept details: the
    // client looked up last is looked up anew.
    Exec(QStringLiteral("UPDATE ClientTable SET cl_Contact = 'Al Baker' WHERE cl_ID = ?"), {baker});
    {
        const ReportData::ClientDetailsKept::Use use(kept);
        // Baker was also the last client of the first run, so details reused by client alone would
        // still say "Bo Baker". Only the contact was updated; the company stays as it was.
        EXPECT_EQ(contactOf(kBakerProject), std::pair(QStringLiteral("Al Baker"), bakers.second));
        EXPECT_EQ(contactOf(kProjectReport), acme);
        EXPECT_EQ(contactOf(kBakerProject), std::pair(QStringLiteral("Al Baker"), bakers.second));
    }
}

TEST_F(ReportDataTest, DisplayedAmountsAddUpToTheDataFileSums)
{
    // Amounts with cents and thousands, as the body cells show them, read
    // back the way they were written, sum to what the data file sums.
    for (int i = 0; i < 60; ++i) {
        // Spreads the amounts between 0 and about 2,500 with uneven cents. For i = 1 it is
        // 1,234.57 + 0.01 = 1,234.58, which is shown with a thousands separator that has to be
        // read back.
        const double net = (i * 123457 % 250000) / 100.0 + 0.01 * (i % 7);
        AddLine({.type = i % 3 == 0 ? 1 : 0, .hours = 0.25 * (i % 9), .rate = 150, .net = net,
                 .markupPercent = 7.5, .total = net * 1.075});
    }
    ReportControl report(1);
    report.RType = ReportType::MultiProject;
    ReportData group(&report);
    auto records = GroupRecords();
    group.InitializeValues(*records, Grid({7, 13, 12, 31, 42}), report.RType, {}, false);

    double net = 0;
    double markup = 0;
    int timeRows = 0;
    for (const ReportRow& row : group.DataArr()) {
        // LocaleVal turns the shown text back into a number under the current locale, so
        // "1,234.58" must not stop at the comma.
        net += Utilities::LocaleVal(row.Text(QStringLiteral("Net")));
        markup += Utilities::LocaleVal(row.Text(QStringLiteral("Markup")));
        timeRows += row.Text(QStringLiteral("Type")) == QLatin1String("0") ? 1 : 0;
    }
    // Both sides are rounded to cents, since adding 60 doubles leaves small binary errors that
    // would depend on the order of adding.
    EXPECT_DOUBLE_EQ(Utilities::QMRound(net),
                     Value(QStringLiteral("SELECT ROUND(SUM(de_Charges), 2) FROM DataEntryTable")).toDouble());
    // Here the file sums values already rounded, as the cells show them. Rounding only the total
    // could differ by some cents.
    EXPECT_DOUBLE_EQ(Utilities::QMRound(markup),
                     Value(QStringLiteral("SELECT SUM(ROUND(de_Charges * de_MarkupAmt / 100.0, 2)) "
                                          "FROM DataEntryTable"))
                         .toDouble());
    EXPECT_EQ(timeRows, 40);
    EXPECT_EQ(group.CountRowsOfType(EntryType::Activity), 40);
    EXPECT_TRUE(group.IsMixed());
}

TEST_F(ReportDataTest, ReportTypeNamesTheGroup)
{
    AddLine({.hours = 1, .rate = 150, .net = 150, .total = 150});
    struct Case {
        ReportType type;
        int descriptions;
        QString body;
        // Whether the group should carry the project's description.
        bool description;
    };
    // The body text follows the report type: client and project, project, category, timekeeper or
    // date, and none for Date and DailyLog. The description is missing for Category although its
    // setting is 1; the Timekeeper case has the setting at 0.
    const Case cases[] = {
        {ReportType::MultiProject, 1, QStringLiteral("Acme:Audit"), true},
        {ReportType::Client, 1, QStringLiteral("Audit"), true},
        {ReportType::Category, 1, QStringLiteral("Research"), false},
        {ReportType::Timekeeper, 0, QStringLiteral("Pat Lee"), false},
        {ReportType::DateRange, 1, QStringLiteral("1/15/2008"), true},
        {ReportType::Date, 1, QString(), true},
        {ReportType::DailyLog, 1, QString(), true},
    };
    for (const Case& c : cases) {
        ReportControl report(1);
        report.RType = c.type;
        report.DescriptionsSetting = c.descriptions;
        ReportData group(&report);
        auto records = GroupRecords();
        group.InitializeValues(*records, Grid({7, 13}), report.RType, {}, false);
        EXPECT_EQ(group.MainBodyFldStr, c.body) << StoredNumber(c.type);
        EXPECT_EQ(group.ProjectDescription.isEmpty(), !c.description) << StoredNumber(c.type);
        EXPECT_EQ(group.DataArr().size(), 1) << StoredNumber(c.type);
    }
}

TEST_F(ReportDataTest, HoursShowDecimalOrHoursAndMinutesWhateverTheTimeSeparator)
{
    struct Case {
        QLocale locale;
        int display;
        QVariant stored;
        QString shown;
    };
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale finnish(QLocale::Finnish, QLocale::Finland);
    // Display 0 shows decimal hours and 1 shows hours and minutes: 1.75 becomes 1:45, as 0.75 * 60
    // = 45. Under the Finnish locale 1.08 gives 4.8 minutes, shown as 1.05. A stored text "2.15"
    // is there taken as a decimal number and not as a time, so it shows 2 hours and 0.15 * 60 = 9
    // minutes, "2.09".
    const Case cases[] = {
        {english, 0, 1.5, QStringLiteral("1.50")},
        {english, 1, 1.75, QStringLiteral("1:45")},
        {english, 0, QStringLiteral("1:30"), QStringLiteral("1.50")},
        {english, 1, QStringLiteral("1:30"), QStringLiteral("1:30")},
        // A time separator of "." never turns a stored 1.5 into 1:05.
        {finnish, 0, 1.5, QStringLiteral("1,50")},
        {finnish, 1, 1.5, QStringLiteral("1.30")},
        {finnish, 1, 1.08, QStringLiteral("1.05")},
        {finnish, 0, QStringLiteral("1.30"), QStringLiteral("1,30")},
        {finnish, 1, QStringLiteral("2.15"), QStringLiteral("2.09")},
    };
    for (const Case& c : cases) {
        // Set before the group is built, as the cell texts are made then and not when they are
        // read.
        UseLocale(c.locale);
        Prefs::BytePrefs(Prefs::kHoursDisplay) = c.display;
        RecordSet records({QStringLiteral("Hours"), QStringLiteral("Type")}, {{c.stored, 0}});
        ReportData group(nullptr);
        group.InitializeValues(records, Grid({13}), ReportType::MultiProject, {}, false);
        ASSERT_EQ(group.DataArr().size(), 1);
        EXPECT_EQ(group.DataArr()[0].Text(QStringLiteral("Hours")), c.shown)
            << c.locale.name().toStdString() << " " << c.display << " " << c.stored.toString().toStdString();
    }
    // The last case left the Finnish locale in force. This shows that its time separator really is
    // a period, without which the cases above would prove nothing.
    EXPECT_EQ(Utilities::gTimeSym(), QStringLiteral("."));
}

TEST_F(ReportDataTest, HoursFromTheDataFileUnderATimeSeparatorOfAPeriod)
{
    UseLocale(QLocale(QLocale::Finnish, QLocale::Finland));
    Prefs::BytePrefs(Prefs::kHoursDisplay) = 1;
    AddLine({.hours = 1.5, .rate = 150, .net = 225, .total = 225});
    AddLine({.hours = 0.1, .rate = 150, .net = 15, .total = 15});
    ReportControl report(1);
    report.RType = ReportType::MultiProject;
    ReportData group(&report);
    auto records = GroupRecords();
    group.InitializeValues(*records, Grid({13, 12}), report.RType, {}, false);
    ASSERT_EQ(group.DataArr().size(), 2);
    EXPECT_EQ(Cells(group.DataArr()[0], {QStringLiteral("Hours"), QStringLiteral("Net")}), (QStringList{QStringLiteral("1.30"), QStringLiteral("225,00")}));
    // 0.1 hours are 6 minutes, written with a leading zero as "0.06"; the amount beside it uses
    // the locale's decimal comma.
    EXPECT_EQ(Cells(group.DataArr()[1], {QStringLiteral("Hours"), QStringLiteral("Net")}), (QStringList{QStringLiteral("0.06"), QStringLiteral("15,00")}));
}

TEST_F(ReportDataTest, JobNumbersCarryTheClientCodeAsThePreferencesSay)
{
    struct Case {
        bool withCode;
        int placement;
        QString code;
        QString jobNum;
    };
    // Placement 0 puts the code in front and 1 puts it behind. An empty code takes the separator
    // with it, so the number stays "1007" and not "-1007", and with the preference off the code is
    // left out whatever the placement.
    const Case cases[] = {
        {true, 0, QStringLiteral("AC"), QStringLiteral("AC-1007")},
        {true, 1, QStringLiteral("AC"), QStringLiteral("1007-AC")},
        {true, 0, QString(), QStringLiteral("1007")},
        {false, 1, QStringLiteral("AC"), QStringLiteral("1007")},
    };
    Prefs::StringPrefs(Prefs::kCodeSeparator) = QStringLiteral("-");
    for (const Case& c : cases) {
        Prefs::BoolPrefs(Prefs::kCodeInJobNumbers) = c.withCode;
        Prefs::BytePrefs(Prefs::kJobNumberCodePlacement) = c.placement;
        // The code's column is named in capitals here and cl_Code in GroupRecords; the group finds
        // it either way.
        RecordSet records({QStringLiteral("JobNum"), QStringLiteral("CL_CODE")}, {{QStringLiteral("1007"), c.code}});
        ReportData group(nullptr);
        // The grid has no columns, yet the job number is read: header values depend on the result
        // and not on what the grid shows.
        group.InitializeValues(records, Grid({}), ReportType::MultiProject, {}, false);
        EXPECT_EQ(group.jobNum, c.jobNum) << c.withCode << " " << c.placement << " " << c.code.toStdString();
    }
}

TEST_F(ReportDataTest, NotesShowTheirSecondPartAsThePreferenceSays)
{
    struct Case {
        bool secondPart;
        QString note;
        QString shown;
    };
    // A tab divides the note. Its second part goes in brackets when wanted and is dropped with the
    // tab when not. If that part is only blanks there are no brackets: the tab becomes a space
    // before the two blanks, which makes the three spaces expected in the third case.
    const Case cases[] = {
        {true, QStringLiteral("Drafting\tSection 2"), QStringLiteral("Drafting (Section 2)")},
        {false, QStringLiteral("Drafting\tSection 2"), QStringLiteral("Drafting")},
        {true, QStringLiteral("Drafting\t  "), QStringLiteral("Drafting   ")},
        {true, QStringLiteral("Drafting"), QStringLiteral("Drafting")},
    };
    for (const Case& c : cases) {
        Prefs::BoolPrefs(Prefs::kShowNoteSecondPart) = c.secondPart;
        RecordSet records({QStringLiteral("Note")}, {{c.note}});
        ReportData group(nullptr);
        group.InitializeValues(records, Grid({14}), ReportType::MultiProject, {}, false);
        EXPECT_EQ(group.DataArr()[0].Text(QStringLiteral("Note")), c.shown) << c.note.toStdString();
    }
}

TEST_F(ReportDataTest, MoneyCellsFollowTheCurrencyPreferences)
{
    struct Case {
        int applySymbol;
        int placement;
        bool alreadyFormatted;
        QStringList shown; // Net, Rate, Tax1, EntryTotal
    };
    // Only setting 2 puts the symbol on these cells; 0 and 1 give the same texts. A stored
    // "$1234.5" is read as an amount and written anew, unless the group is already formatted, when
    // the text stays as it is. A null rate shows "--" in both, and a total that the result lacks
    // stays empty.
    const Case cases[] = {
        {0, 0, false, {QStringLiteral("1,234.50"), QStringLiteral("--"), QStringLiteral("--"), QStringLiteral("")}},
        {1, 0, false, {QStringLiteral("1,234.50"), QStringLiteral("--"), QStringLiteral("--"), QStringLiteral("")}},
        {2, 0, false, {QStringLiteral("$1,234.50"), QStringLiteral("--"), QStringLiteral("--"), QStringLiteral("")}},
        {2, 1, false, {QStringLiteral("1,234.50$"), QStringLiteral("--"), QStringLiteral("--"), QStringLiteral("")}},
        {2, 0, true, {QStringLiteral("$1234.5"), QStringLiteral("--"), QStringLiteral("--"), QStringLiteral("")}},
    };
    for (const Case& c : cases) {
        Prefs::BytePrefs(Prefs::kApplySymbol) = c.applySymbol;
        Prefs::BytePrefs(Prefs::kCurrencySymbolPlacement) = c.placement;
        RecordSet records({QStringLiteral("Net"), QStringLiteral("Rate"), QStringLiteral("Tax1")},
                          {{QStringLiteral("$1234.5"), QString(), QStringLiteral("--")}});
        ReportData group(nullptr);
        // Has to be set before InitializeValues, which makes the cell texts.
        group.AlreadyFormatted = c.alreadyFormatted;
        group.InitializeValues(records, Grid({12, 5, 20, 42}), ReportType::MultiProject, {}, false);
        EXPECT_EQ(Cells(group.DataArr()[0], {QStringLiteral("Net"), QStringLiteral("Rate"), QStringLiteral("Tax1"), QStringLiteral("EntryTotal")}), c.shown)
            << c.applySymbol << " " << c.placement << " " << c.alreadyFormatted;
    }
}

TEST_F(ReportDataTest, InvoiceGroupsMarkEveryRowAndCountPaymentsAndAdjustments)
{
    RecordSet records({QStringLiteral("type"), QStringLiteral("Category"), QStringLiteral("de_Category"),
                       QStringLiteral("Hours"), QStringLiteral("Rate"), QStringLiteral("Balance"),
                       QStringLiteral("Number")},
                      {{0, QStringLiteral("Research"), 1, 2, 150, 300, 1001},
                       {47, QStringLiteral("Payment"), 5, 0, 0, -100, 1002},
                       {54, QStringLiteral("Adjustment"), 5, 0, 0, -20, 1003},
                       {0, QStringLiteral("Old invoice"), -11, 0, 0, 45.5, 1004}});
    ReportData group(nullptr);
    // Set before the rows are built, because it is then that each row gets its "Ignore" key.
    group.IsInvoiceData = true;
    group.InitializeValues(records, Grid({76, 11, 13, 5, 75}), ReportType::Client, {}, false);

    EXPECT_EQ(group.PaymentCount, 1);
    EXPECT_EQ(group.AdjustmentCount, 1);
    const QStringList keys{QStringLiteral("Number"), QStringLiteral("Category"), QStringLiteral("Hours"), QStringLiteral("Rate"), QStringLiteral("Balance"), QStringLiteral("Type")};
    // Payments and adjustments show no hours and "NR" for the rate. The row with de_Category -11
    // shows "Invoice" in place of its stored name and keeps "0.00" for hours and rate, as its type
    // is 0.
    const QList<QStringList> expected{
        {QStringLiteral("1001"), QStringLiteral("Research"), QStringLiteral("2.00"), QStringLiteral("150.00"), QStringLiteral("300.00"), QStringLiteral("0")},
        {QStringLiteral("1002"), QStringLiteral("Payment"), QStringLiteral(""), QStringLiteral("NR"), QStringLiteral("-100.00"), QStringLiteral("47")},
        {QStringLiteral("1003"), QStringLiteral("Adjustment"), QStringLiteral(""), QStringLiteral("NR"), QStringLiteral("-20.00"), QStringLiteral("54")},
        {QStringLiteral("1004"), QStringLiteral("Invoice"), QStringLiteral("0.00"), QStringLiteral("0.00"), QStringLiteral("45.50"), QStringLiteral("0")},
    };
    ASSERT_EQ(group.DataArr().size(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Cells(group.DataArr()[i], keys), expected[i]) << i;
        EXPECT_EQ(group.DataArr()[i].Value(QStringLiteral("Ignore")), QVariant(0)) << i;
    }
    // Other groups carry no such key.
    ReportData plain(nullptr);
    // Building the first group read the records to their end, so they go back to the first row
    // before a second group reads them.
    records.MoveFirst();
    plain.InitializeValues(records, Grid({11}), ReportType::Client, {}, false);
    EXPECT_FALSE(plain.DataArr()[0].HasKey(QStringLiteral("Ignore")));
    EXPECT_TRUE(plain.CellFormat(QStringLiteral("Balance")).isEmpty());
}

TEST_F(ReportDataTest, RowsBuiltManyTogetherReadAsRowsBuiltAlone)
{
    // Enough rows to be built together, with dates, names, hours and
    // amounts that repeat, notes that don't, null and empty texts, and rows
    // of other types.
    const QStringList& columns = InvoiceRowColumns();
    // The types repeat every 7 rows and the other values every 4, 5, 6, 8, 9, 10, 11, 13, 17 or
    // 20, so the rows mix their special cases in many ways.
    const int types[] = {0, 0, 0, 1, 47, 0, 3};
    std::vector<QVariantList> stored;
    for (int r = 0; r < 150; ++r) {
        const int type = types[r % 7];
        // Null is tested first, so row 55, a multiple of both 11 and 5, has a null category and
        // not an empty one. Both kinds are needed, as SameRows tells them apart.
        const QVariant category = r % 11 == 0 ? QVariant() : QVariant(r % 5 == 0 ? QStringLiteral("") : QStringLiteral("Research %1").arg(r % 3));
        const QVariant rate = r % 13 == 0 ? QVariant() : QVariant(100 + 25 * (r % 4));
        stored.push_back({kDay - r % 20, category, r % 17 == 0 ? -11 : 1, QStringLiteral("Note %1").arg(r),
                          r % 9 == 0 ? QVariant() : QVariant(QStringLiteral("Pat Lee")), 0.25 * (r % 6), rate,
                          1.5 * (r % 8), 1.75 * (r % 10), type, r + 1, r % 4 == 0 ? QVariant() : QVariant(r % 2),
                          r % 6 == 0 ? 1 : 0});
    }
    const auto grid = Grid({7, 11, 14, 8, 13, 5, 12, 42, 31});
    RecordSet together(columns, stored);
    ReportData group(nullptr);
    group.IsInvoiceData = true;
    group.InitializeValues(together, grid, ReportType::Client, {}, false);
    ASSERT_EQ(group.DataArr().size(), 150);

    for (int r = 0; r < 150; ++r) {
        // A result of one row gives the group nothing to share between rows, which makes it the
        // measure for the rows built together.
        RecordSet alone(columns, {stored.at(static_cast<size_t>(r))});
        ReportData single(nullptr);
        single.IsInvoiceData = true;
        single.InitializeValues(alone, grid, ReportType::Client, {}, false);
        ASSERT_EQ(single.DataArr().size(), 1);
        EXPECT_TRUE(SameRows(group.DataArr().at(r), single.DataArr().at(0))) << r;
    }

    // A row of the many changed later changes alone.
    ReportRows rows = group.DataArr();
    ReportRow& changed = rows[3];
    changed.Set(QStringLiteral("Hours"), QStringLiteral("9.99"));
    // The value is taken from a neighbouring row of the same build, so the two rows end up with an
    // equal value while the rest of row 3 stays its own.
    changed.Set(QStringLiteral("Category"), group.DataArr().at(4).Value(QStringLiteral("Category")));
    EXPECT_EQ(changed.Text(QStringLiteral("Hours")), QStringLiteral("9.99"));
    EXPECT_EQ(changed.Text(QStringLiteral("Category")), group.DataArr().at(4).Text(QStringLiteral("Category")));
    EXPECT_EQ(changed.Text(QStringLiteral("Note")), QStringLiteral("Note 3"));
    EXPECT_NE(group.DataArr().at(3).Text(QStringLiteral("Hours")), QStringLiteral("9.99"));
    EXPECT_TRUE(SameRows(group.DataArr().at(4), rows.at(4)));
}

// A long result's parts built side by side, on threads of their own and in
// any order, then joined in order, give the group the rows and the facts
// of the same parts appended one after another: entries of every type,
// parts long and short, and parts with no date of their own.
TEST_F(ReportDataTest, PartsBuiltSideBySideJoinAsPartsAppendedInTurn)
{
    const QStringList& columns = InvoiceRowColumns();
    const int types[] = {0, 0, 1, 47, 0, 54, 3, 1};
    // The parts' sizes; the third's and the last's entries have no date.
    const std::vector<qsizetype> sizes{50, 250, 7, 250, 1, 64, 130};
    std::vector<std::vector<QVariantList>> parts;
    // Runs on across the parts and is not reset, so the patterns don't start again with each part;
    // at the end it holds the number of rows, 752.
    int entry = 0;
    for (size_t p = 0; p < sizes.size(); ++p) {
        std::vector<QVariantList> rows;
        // The last part has no dates, so the date the group ends with depends on how joining and
        // appending treat such a part.
        const bool undated = p == 2 || p + 1 == sizes.size();
        for (qsizetype r = 0; r < sizes[p]; ++r, ++entry) {
            const int type = types[entry % 8];
            rows.push_back({undated ? 0 : kDay - entry % 30, QStringLiteral("Research %1").arg(entry % 3),
                            entry % 17 == 0 ? -11 : 1, QStringLiteral("Note %1").arg(entry),
                            entry % 9 == 0 ? QVariant() : QVariant(QStringLiteral("Pat Lee")), 0.25 * (entry % 6),
                            100 + 25 * (entry % 4), 1.5 * (entry % 8), 1.75 * (entry % 10), type, entry + 1,
                            entry % 4 == 0 ? QVariant() : QVariant(entry % 2), entry % 6 == 0 ? 1 : 0});
        }
        parts.push_back(std::move(rows));
    }
    const auto grid = Grid({7, 11, 14, 8, 13, 5, 12, 42, 31});
    // Both groups begin alike: the first part goes through InitializeValues, which sets up the
    // grid and the header that the later parts build on.
    const auto first = [&](ReportData& group) {
        group.IsInvoiceData = true;
        RecordSet records(columns, parts.front());
        group.InitializeValues(records, grid, ReportType::Client, {}, false);
    };
    ReportData inTurn(nullptr);
    first(inTurn);
    for (size_t p = 1; p < parts.size(); ++p) {
        RecordSet records(columns, parts[p]);
        inTurn.AppendRows(records, ReportData::Records::Kept);
    }
    ReportData apart(nullptr);
    first(apart);
    ASSERT_FALSE(apart.dateStr.isEmpty());
    // Sized before the threads start, so that each one writes only to its own element. No lock is
    // needed as long as neither vector grows while they run.
    std::vector<ReportRows> built(parts.size());
    std::vector<ReportData::RowFacts> facts(parts.size());
    std::vector<std::thread> builders;
    // Starts with the last part, so that the order of starting is not the order of joining. It
    // stops at 1 because part 0 is already in the group; with an unsigned counter a test for p >=
    // 0 would never end.
    for (size_t p = parts.size() - 1; p >= 1; --p)
        builders.emplace_back([&, p] {
            RecordSet records(columns, parts[p]);
            // Several threads call this on the same group at once, so RowsApart must go on leaving
            // the group unchanged and giving its findings back through the facts.
            built[p] = apart.RowsApart(records, facts[p]);
        });
    // Each builder has to finish before the first JoinRows, which changes the group that the
    // builders read.
    for (std::thread& builder : builders)
        builder.join();
    // Joined in the order of the parts, since the rows' order and the group's date depend on it.
    for (size_t p = 1; p < parts.size(); ++p)
        apart.JoinRows(std::move(built[p]), facts[p]);

    ASSERT_EQ(apart.DataArr().size(), inTurn.DataArr().size());
    ASSERT_EQ(apart.DataArr().size(), entry);
    for (qsizetype r = 0; r < apart.DataArr().size(); ++r)
        EXPECT_TRUE(SameRows(apart.DataArr().at(r), inTurn.DataArr().at(r))) << r;
    EXPECT_EQ(apart.dateStr, inTurn.dateStr);
    EXPECT_EQ(apart.TypeAverage, inTurn.TypeAverage);
    EXPECT_EQ(apart.PaymentCount, inTurn.PaymentCount);
    EXPECT_EQ(apart.AdjustmentCount, inTurn.AdjustmentCount);
    EXPECT_EQ(apart.isExpenseType, inTurn.isExpenseType);
    // Makes sure the equal counts above are not just zero on both sides.
    EXPECT_GT(apart.PaymentCount, 0);
    EXPECT_GT(apart.AdjustmentCount, 0);
}

TEST_F(ReportDataTest, GroupsBuiltOneAfterAnotherReadAsGroupsBuiltFirst)
{
    // Results of the same columns in another order, of fewer columns, laid
    // out in other columns, of an invoice, and under another locale's dates.
    struct Case {
        QStringList columns;
        QVariantList row;
        std::shared_ptr<ReportLayout> grid;
        bool invoice;
        bool british;
    };
    // The next list has the same seven names in another order. Column positions remembered from
    // one build and used for the other would put a value under the wrong key, for instance the net
    // amount as the date.
    const QStringList named{QStringLiteral("Date"), QStringLiteral("Hours"), QStringLiteral("Rate"),
                            QStringLiteral("Net"),  QStringLiteral("Type"),  QStringLiteral("EntryID"),
                            QStringLiteral("ATR")};
    const QVariantList values{kDay + 40, 1.5, 150, 225.5, 0, 12, 1};
    const QStringList reordered{QStringLiteral("Net"), QStringLiteral("Type"), QStringLiteral("ATR"),
                                QStringLiteral("Rate"), QStringLiteral("EntryID"), QStringLiteral("Date"),
                                QStringLiteral("Hours")};
    const QVariantList reorderedValues{99.25, 1, 0, 20, 13, kDay + 41, 2};
    const Case cases[] = {
        {named, values, Grid({7, 13, 5, 12}), false, false},
        {reordered, reorderedValues, Grid({7, 13, 5, 12}), false, false},
        {{QStringLiteral("Date"), QStringLiteral("Hours")}, {kDay + 42, 3.0}, Grid({7, 13}), false, false},
        {named, values, Grid({12, 7}), false, false},
        {named, values, Grid({7, 13, 5, 12}), true, false},
        {named, values, Grid({7, 13, 5, 12}), false, true},
    };
    // Sets the locale on each call, because the British case leaves its own behind. The texts may
    // be null, and then the group is built without those of earlier groups.
    const auto build = [&](const Case& c, ReportData::RowTexts* texts) {
        UseLocale(c.british ? QLocale(QLocale::English, QLocale::UnitedKingdom)
                            : QLocale(QLocale::English, QLocale::UnitedStates));
        RecordSet records(c.columns, {c.row});
        ReportData group(nullptr);
        group.IsInvoiceData = c.invoice;
        group.InitializeValues(records, c.grid, ReportType::MultiProject, {}, false, texts);
        EXPECT_EQ(group.DataArr().size(), 1);
        return group.DataArr().value(0);
    };
    // Each built first on a thread of its own, then all in turn on this
    // one, forwards and backwards, on their own and then taking the texts
    // of the groups built before them.
    QList<ReportRow> first;
    for (const Case& c : cases) {
        // A new thread for each case means that nothing a thread may keep from groups built on it
        // is there yet. It is joined at once, because build changes the locale of the whole
        // process and adds to a shared list.
        std::thread alone([&] { first << build(c, nullptr); });
        alone.join();
    }
    ASSERT_EQ(first.size(), std::size(cases));
    // The first and last cases hold the same values, so only the locale can tell their dates
    // apart. If they read alike, the British case would test nothing.
    EXPECT_NE(first.at(0).Text(QStringLiteral("Date")), first.at(5).Text(QStringLiteral("Date")));
    ReportData::RowTexts texts;
    // Passes 0 and 1 build without shared texts, forwards and then backwards; passes 2 and 3 do
    // the same with one set of texts that goes on filling.
    for (int pass = 0; pass < 4; ++pass) {
        for (qsizetype n = 0; n < first.size(); ++n) {
            const qsizetype at = pass % 2 == 0 ? n : first.size() - 1 - n;
            const ReportRow row = build(cases[at], pass < 2 ? nullptr : &texts);
            EXPECT_TRUE(row == first.at(at)) << "case " << at << " pass " << pass;
            // The texts are compared too, key by key. "Ignore" belongs to the invoice case only;
            // in the other cases it must be missing from both rows alike.
            for (const QString& key : {QStringLiteral("Date"), QStringLiteral("Hours"), QStringLiteral("Rate"),
                                       QStringLiteral("Net"), QStringLiteral("Type"), QStringLiteral("ID"),
                                       QStringLiteral("ATR"), QStringLiteral("Ignore")})
                EXPECT_EQ(row.Text(key), first.at(at).Text(key)) << "case " << at << " " << key.toStdString();
        }
    }
}

TEST_F(ReportDataTest, RowsBuiltAwayAreTakenOnlyByAGroupThatBuildsThemAlike)
{
    // The first four columns feed the header and the rest feed the row. The third case keeps the
    // first eight, which leaves out the type, the entry id and the retainer flag.
    const QStringList columns{QStringLiteral("ClientName"), QStringLiteral("ProjName"), QStringLiteral("JobNum"),
                              QStringLiteral("JobID"),      QStringLiteral("Date"),     QStringLiteral("Hours"),
                              QStringLiteral("Rate"),       QStringLiteral("Net"),      QStringLiteral("Type"),
                              QStringLiteral("EntryID"),    QStringLiteral("ATR")};
    const auto grid = Grid({7, 13, 5, 12});
    // A time entry, an expense, and a result without the entries' types.
    const struct {
        QStringList columns;
        QVariantList row;
    } cases[] = {
        {columns, {QStringLiteral("Acme"), QStringLiteral("Audit & Review"), QStringLiteral("1007"), kProjectReport,
                   kDay + 40, 1.5, 150, 225.5, 0, 12, 0}},
        {columns, {QStringLiteral("Acme"), QStringLiteral("Audit"), QStringLiteral("1007"), kProjectReport, kDay + 41,
                   2, 20, 40, 1, 13, 1}},
        {columns.mid(0, 8), {QStringLiteral("Acme"), QStringLiteral("Audit"), QStringLiteral("1007"), kProjectReport,
                             kDay + 42, 3.0, 10, 30}},
    };
    for (const auto& c : cases) {
        const RecordSet records(c.columns, {c.row});
        // InitializeValues moves through the records it is given, so it gets a copy and the
        // original stays at its start for the later uses.
        RecordSet own = records;
        ReportData read(nullptr);
        read.InitializeValues(own, grid, ReportType::MultiProject, {}, false);
        ASSERT_EQ(read.DataArr().size(), 1);
        // Taken from a group that is already set up, since the builder has to know the columns the
        // rows are to be made for.
        const std::shared_ptr<const ReportData> builder = read.RowBuilder();

        // Built on a thread of its own, as a group read ahead is.
        std::pair<ReportRows, ReportData::RowFacts> built;
        std::thread away([&] {
            // The thread makes a copy of its own, so it doesn't move a position that another
            // reader uses.
            RecordSet copy = records;
            built = builder->BuildFirstRows(copy);
        });
        away.join();
        // Taken with the row whole, or with what a group read ahead keeps
        // of it (its header's columns and its type).
        const RecordSet header = ReportData::HeaderRecord(records);
        // Shows that the header result really is cut down; otherwise both rounds of the loop would
        // test the same thing.
        EXPECT_LT(header.FieldCount(), records.FieldCount());
        for (const RecordSet* from : {&records, &header}) {
            ReportData taken(nullptr);
            // The same built rows are handed in twice, once for each result, so taking them must
            // leave them as they were.
            ASSERT_TRUE(taken.InitializeBuilt(*from, built, *builder, grid, {}, false)) << c.row.size();
            ASSERT_EQ(taken.DataArr().size(), 1);
            EXPECT_TRUE(taken.DataArr().first() == read.DataArr().first());
            EXPECT_EQ(taken.dateStr, read.dateStr);
            EXPECT_EQ(taken.TypeAverage, read.TypeAverage);
            EXPECT_EQ(taken.isExpenseType, read.isExpenseType);
            EXPECT_EQ(taken.PaymentCount, read.PaymentCount);
            EXPECT_EQ(taken.client, read.client);
            EXPECT_EQ(taken.project, read.project);
            EXPECT_EQ(taken.jobNum, read.jobNum);
            EXPECT_EQ(taken.JobID, read.JobID);
            EXPECT_EQ(taken.MainBodyFldStr, read.MainBodyFldStr);
            EXPECT_TRUE(taken.BuildsAs(*builder));
        }
    }

    // Rows of other columns, of an invoice, or for a group that holds rows
    // already are not taken: the group then reads its own as ever.
    RecordSet first(columns, {cases[0].row});
    ReportData reference(nullptr);
    reference.InitializeValues(first, grid, ReportType::MultiProject, {}, false);
    const RecordSet records(columns, {cases[0].row});
    // Case 0 builds its rows for fewer columns, case 1 as an invoice's rows, and case 2 builds
    // them alike but offers them to a group that already holds a row.
    for (int unlike = 0; unlike < 3; ++unlike) {
        RecordSet other = records;
        ReportData otherGroup(nullptr);
        otherGroup.IsInvoiceData = unlike == 1;
        otherGroup.InitializeValues(other, unlike == 0 ? Grid({7, 13}) : grid, ReportType::MultiProject, {}, false);
        const std::shared_ptr<const ReportData> builder = otherGroup.RowBuilder();
        RecordSet copy = records;
        const auto built = builder->BuildFirstRows(copy);
        ReportData group(nullptr);
        if (unlike == 2)
            group.AddEmptyData();
        else if (unlike == 1)
            group.IsInvoiceData = false;
        // In case 2 the reference's builder matches the group in full, so the row already there is
        // the only ground for the refusal.
        EXPECT_FALSE(group.InitializeBuilt(records, built, unlike == 2 ? *reference.RowBuilder() : *builder, grid,
                                           {}, false))
            << unlike;
        // This group still holds its empty row, so it can't be compared with the reference.
        if (unlike == 2)
            continue;
        RecordSet again = records;
        // A refusal must leave the group fit for an ordinary build; the checks below find the same
        // row as in a group that was never offered others.
        group.InitializeValues(again, grid, ReportType::MultiProject, {}, false);
        ASSERT_EQ(group.DataArr().size(), 1) << unlike;
        EXPECT_TRUE(group.DataArr().first() == reference.DataArr().first()) << unlike;
        EXPECT_TRUE(group.BuildsAs(*reference.RowBuilder())) << unlike;
    }
}

TEST_F(ReportDataTest, ResultWithoutTypesHasNoMarksAndNoMean)
{
    Prefs::BytePrefs(Prefs::kHoursDisplay) = 0;
    // Without a Type column, zero hours show "0.00" and not a mark, and the rate given as the text
    // "12" is still written with two decimals.
    RecordSet records({QStringLiteral("Hours"), QStringLiteral("Rate")},
                      {{0, 150}, {2.5, QStringLiteral("12")}});
    ReportData group(nullptr);
    group.InitializeValues(records, Grid({13, 5}), ReportType::MultiProject, {}, false);
    ASSERT_EQ(group.DataArr().size(), 2);
    EXPECT_EQ(Cells(group.DataArr()[0], {QStringLiteral("Hours"), QStringLiteral("Rate"), QStringLiteral("Type")}), (QStringList{QStringLiteral("0.00"), QStringLiteral("150.00"), QStringLiteral("0")}));
    EXPECT_EQ(Cells(group.DataArr()[1], {QStringLiteral("Hours"), QStringLiteral("Rate"), QStringLiteral("Type")}), (QStringList{QStringLiteral("2.50"), QStringLiteral("12.00"), QStringLiteral("0")}));
    // Types 1 and -4 would bring marks in a result that has types. Here both texts come back
    // unchanged, even though the type is passed in.
    EXPECT_EQ(group.SetExpenseCells(QStringLiteral("2"), 1), QStringLiteral("2"));
    EXPECT_EQ(group.SetRateCells(-4, 0, QStringLiteral("12")), QStringLiteral("12"));
    EXPECT_FALSE(group.isExpenseType);
    EXPECT_EQ(group.TypeAverage, 0.0);

    // Only retainer rows: no row to average over.
    RecordSet retainers({QStringLiteral("Type")}, {{-4}, {-4}});
    ReportData retainerGroup(nullptr);
    retainerGroup.InitializeValues(retainers, Grid({}), ReportType::MultiProject, {}, false);
    EXPECT_EQ(retainerGroup.TypeAverage, 0.0);
    EXPECT_FALSE(retainerGroup.IsMixed());
}

TEST_F(ReportDataTest, TypedCellsOfTheHoursAndRateColumns)
{
    ReportData group(nullptr);
    // One typed row is built first because the marks depend on the result having a Type column, as
    // the test above shows from the other side.
    RecordSet typed({QStringLiteral("Type")}, {{1}});
    group.InitializeValues(typed, Grid({}), ReportType::MultiProject, {}, false);
    EXPECT_TRUE(group.isExpenseType);
    struct Case {
        int type;
        int quantityDisplay;
        bool exportMerge;
        QString hours;
        QString shown;
    };
    // A quantity shows as "*2" only when it isn't zero and the preference is 1; otherwise an
    // expense reads "E". In a merge export the bare "2" goes out even with the preference at 0.
    // Type 3 reads "I" and -4 reads "R" whatever the quantity, and a payment, 47, is left empty.
    const Case cases[] = {
        {1, 1, false, QStringLiteral("0"), QStringLiteral("E")},
        {1, 1, false, QStringLiteral("2"), QStringLiteral("*2")},
        {1, 0, false, QStringLiteral("2"), QStringLiteral("E")},
        {1, 0, true, QStringLiteral("2"), QStringLiteral("2")},
        {3, 1, false, QStringLiteral("2"), QStringLiteral("I")},
        {-4, 1, false, QStringLiteral("2"), QStringLiteral("R")},
        {47, 1, false, QStringLiteral("2"), QString()},
    };
    for (const Case& c : cases) {
        Prefs::BytePrefs(Prefs::kExpenseQuantityDisplay) = c.quantityDisplay;
        Prefs::BoolPrefs(Prefs::kReportMergeExport) = c.exportMerge;
        // The group's own flag is set along with the preference, so these cases don't tell which
        // of the two would do alone.
        group.Export = c.exportMerge;
        EXPECT_EQ(group.SetExpenseCells(c.hours, c.type), c.shown) << c.type << " " << c.hours.toStdString();
    }
    // The second argument is the quantity. An expense keeps its rate with 2 and shows "NR" with 0;
    // a retainer shows "NR" even with 2, and a time entry keeps its rate even with 0.
    EXPECT_EQ(group.SetRateCells(1, 2, QStringLiteral("12.50")), QStringLiteral("12.50"));
    EXPECT_EQ(group.SetRateCells(1, 0, QStringLiteral("12.50")), QStringLiteral("NR"));
    EXPECT_EQ(group.SetRateCells(-4, 2, QStringLiteral("12.50")), QStringLiteral("NR"));
    EXPECT_EQ(group.SetRateCells(0, 0, QStringLiteral("150.00")), QStringLiteral("150.00"));
}

TEST_F(ReportDataTest, ColumnKeysAndTheFirstSummedColumn)
{
    struct Case {
        std::shared_ptr<ReportLayout> grid;
        QStringList keys;
        int firstSum;
    };
    // The place of the first summed column is counted from 1 among the keys: hours come fourth in
    // the first grid and third in the second, where id 18 has no key and isn't counted. Without a
    // summed column, or without a grid, it is -1.
    const Case cases[] = {
        {Grid({7, 11, 14, 13, 5, 42}), {QStringLiteral("Date"), QStringLiteral("Category"), QStringLiteral("Note"), QStringLiteral("Hours"), QStringLiteral("Rate"), QStringLiteral("EntryTotal")}, 4},
        {Grid({7, 11, 18, 13, 12}), {QStringLiteral("Date"), QStringLiteral("Category"), QStringLiteral("Hours"), QStringLiteral("Net")}, 3},
        {Grid({7, 11, 8, 9, 10, 16, 17, 55}),
         {QStringLiteral("Date"), QStringLiteral("Category"), QStringLiteral("Timekeeper"), QStringLiteral("ClientName"), QStringLiteral("ProjName"), QStringLiteral("ClientCode"), QStringLiteral("JobNum"), QStringLiteral("Description")},
         -1},
        {nullptr, {}, -1},
    };
    for (const Case& c : cases) {
        // The result has no rows, so keys and places can come only from the grid.
        RecordSet records({QStringLiteral("Type")}, {});
        ReportData group(nullptr);
        group.InitializeValues(records, c.grid, ReportType::MultiProject, {}, false);
        EXPECT_EQ(group.ColumnOrderNames(), c.keys);
        EXPECT_EQ(group.GetFirstSumCol(), c.firstSum);
        // Holds for each of the grids, those without an hours column and the null one included:
        // the format doesn't depend on the column being shown.
        EXPECT_EQ(group.CellFormat(QStringLiteral("Hours")), QStringLiteral("#.00"));
        EXPECT_TRUE(group.DataArr().isEmpty());
    }
}

TEST_F(ReportDataTest, RowsMoveBetweenGroupsAndCopiesCarryHeaderValuesOnly)
{
    ReportControl report(1);
    report.RType = ReportType::MultiProject;
    RecordSet records({QStringLiteral("Note"), QStringLiteral("Type"), QStringLiteral("JobID"),
                       QStringLiteral("ProjName"), QStringLiteral("ClientName")},
                      {{QStringLiteral("a"), 0, 12, QStringLiteral("Audit"), QStringLiteral("Nobody")},
                       {QStringLiteral("b"), 1, 12, QStringLiteral("Audit"), QStringLiteral("Nobody")},
                       {QStringLiteral("c"), 0, 12, QStringLiteral("Audit"), QStringLiteral("Nobody")}});
    const auto grid = Grid({14});
    ReportData group(&report);
    group.InitializeValues(records, grid, ReportType::MultiProject, {}, false);
    // Given to the group only to check that the copy leaves it behind.
    group.SecondarySubtotals = std::make_shared<ReportSubTotals>();
    group.Criteria.AddGroupCondition(ReportColumn::JobID, ReportOperator::Equal, 12);
    group.Criteria.Add(ReportColumn::Type, ReportOperator::NotEqual, -4);
    group.GroupValue = 12;
    ASSERT_TRUE(group.Subtotals());

    const auto copy = group.Copy();
    // The copy sums what the group's own conditions select, never more.
    EXPECT_EQ(copy->Criteria, group.Criteria);
    EXPECT_EQ(copy->GroupValue, std::optional<int>(12));
    EXPECT_EQ(copy->RptCtl, &report);
    EXPECT_EQ(copy->project, QStringLiteral("Audit"));
    EXPECT_EQ(copy->JobID, 12);
    EXPECT_EQ(copy->MainBodyFldStr, QStringLiteral("Nobody:Audit"));
    EXPECT_EQ(copy->ColumnOrderNames(), QStringList{QStringLiteral("Note")});
    EXPECT_EQ(copy->GridLayout, grid);
    EXPECT_TRUE(copy->DataArr().isEmpty());
    EXPECT_FALSE(copy->Subtotals());
    EXPECT_FALSE(copy->SecondarySubtotals);
    EXPECT_TRUE(copy->isExpenseType);
    EXPECT_FALSE(copy->inited);
    EXPECT_EQ(copy->FirstDataEntry(), nullptr);
    // The copy holds the same layout and not one of its own, so a change made through this pointer
    // shows in the copy, and in the group as well.
    grid->columns[0].id = 12;
    EXPECT_EQ(copy->GridLayout->columns[0].id.Text(), QStringLiteral("12"));

    copy->AddEmptyData();
    // The group has rows 0 to 2, so index 3 is past its end: nothing moves, and the copy keeps its
    // empty row.
    group.MoveData(3, *copy);
    EXPECT_EQ(group.DataArr().size(), 3);
    EXPECT_EQ(copy->DataArr().size(), 1);
    // Moves the rows from index 1 to the end. They replace what the copy held and are not added to
    // it: the empty row is gone, and "b" and "c" are all it has.
    group.MoveData(1, *copy);
    ASSERT_EQ(copy->DataArr().size(), 2);
    EXPECT_EQ(copy->FirstDataEntry()->Text(QStringLiteral("Note")), QStringLiteral("b"));
    EXPECT_EQ(copy->DataArr()[1].Text(QStringLiteral("Note")), QStringLiteral("c"));
    EXPECT_EQ(group.DataArr().size(), 1);
    // Moving from 0 empties the group, and "a" takes the place of "b" and "c". A caller that still
    // needs the target's rows has to take them out first.
    group.MoveData(0, *copy);
    EXPECT_TRUE(group.DataArr().isEmpty());
    ASSERT_EQ(copy->DataArr().size(), 1);
    EXPECT_EQ(copy->FirstDataEntry()->Text(QStringLiteral("Note")), QStringLiteral("a"));

    // The change is seen through FirstDataEntry, so that gives the stored row itself. An empty
    // group gives null, which callers must test for.
    copy->DataArr()[0].Set(QStringLiteral("Note"), QStringLiteral("edited"));
    EXPECT_EQ(copy->FirstDataEntry()->Text(QStringLiteral("Note")), QStringLiteral("edited"));
    copy->SetData({});
    EXPECT_EQ(copy->FirstDataEntry(), nullptr);
    // Called with an argument, Subtotals replaces the accumulator; null takes it away.
    group.Subtotals(nullptr);
    EXPECT_FALSE(group.Subtotals());
}

TEST_F(ReportDataTest, ProjectIdentifierPlacesJobAndPONumbers)
{
    Prefs::StringPrefs(Prefs::kPONumberTerm) = QStringLiteral("PO #");
    const QString gap = QStringLiteral("    ");
    struct Case {
        int display;
        int position;
        QString jobNum;
        QString body;
        QString label;
    };
    // Position 0 puts the numbers after the project, each with its term and a gap behind it.
    // Position 1 puts them in front; the first then goes without its term, which becomes the
    // label, and the project gets the word "Project". Display 3 gives job before PO and 4 the
    // reverse, and 0 shows neither even with position 1. An empty job number keeps its term.
    const Case cases[] = {
        {0, 1, QStringLiteral("J-7"), QStringLiteral("Acme:Audit"), QStringLiteral("Project")},
        {1, 0, QStringLiteral("J-7"), QStringLiteral("Acme:Audit") + gap + QStringLiteral("Job number: J-7") + gap, QStringLiteral("Project")},
        {1, 0, QStringLiteral(""), QStringLiteral("Acme:Audit") + gap + QStringLiteral("Job number: ") + gap, QStringLiteral("Project")},
        {2, 0, QStringLiteral("J-7"), QStringLiteral("Acme:Audit") + gap + QStringLiteral("PO #: PO-9") + gap, QStringLiteral("Project")},
        {3, 0, QStringLiteral("J-7"), QStringLiteral("Acme:Audit") + gap + QStringLiteral("Job number: J-7") + gap + QStringLiteral("PO #: PO-9") + gap, QStringLiteral("Project")},
        {4, 0, QStringLiteral("J-7"), QStringLiteral("Acme:Audit") + gap + QStringLiteral("PO #: PO-9") + gap + QStringLiteral("Job number: J-7") + gap, QStringLiteral("Project")},
        {1, 1, QStringLiteral("J-7"), QStringLiteral("J-7") + gap + QStringLiteral("Project: Acme:Audit"), QStringLiteral("Job number")},
        {2, 1, QStringLiteral("J-7"), QStringLiteral("PO-9") + gap + QStringLiteral("Project: Acme:Audit"), QStringLiteral("PO #")},
        {3, 1, QStringLiteral("J-7"), QStringLiteral("J-7") + gap + QStringLiteral("PO #: PO-9") + gap + QStringLiteral("Project: Acme:Audit"), QStringLiteral("Job number")},
        {4, 1, QStringLiteral("J-7"), QStringLiteral("PO-9") + gap + QStringLiteral("Job number: J-7") + gap + QStringLiteral("Project: Acme:Audit"), QStringLiteral("PO #")},
    };
    for (const Case& c : cases) {
        ReportControl report(1);
        report.RType = ReportType::MultiProject;
        report.JobPODisplaySetting = c.display;
        report.POJobPositionSetting = c.position;
        ReportData group(&report);
        group.client = QStringLiteral("Acme");
        group.project = QStringLiteral("Audit");
        group.jobNum = c.jobNum;
        group.PONum = QStringLiteral("PO-9");
        group.CreateBodyFldStr();
        EXPECT_EQ(group.MainBodyFldStr, c.body) << c.display << " " << c.position;
        // Sorting by project asks for the same body text again. It has to be equal to the first
        // and not have the numbers added a second time.
        group.AddSubSortBodyFld(QStringLiteral("DE_JOBID"));
        EXPECT_EQ(group.MainBodyFldStr, c.body) << c.display << " " << c.position;
        EXPECT_EQ(group.LabelForBodyFld, c.label) << c.display << " " << c.position;
        EXPECT_EQ(group.TotalLabelStr, c.body + QStringLiteral(" Subtotal")) << c.display << " " << c.position;
    }
}

TEST_F(ReportDataTest, ClientInFrontOfTheProjectByReportKind)
{
    struct Case {
        bool invoice;
        ReportType type;
        bool includeClientPref;
        bool displayClient;
        QString client;
        QString body;
    };
    // A multi-project report puts the client in front without the preference, while a client
    // report needs it. An empty client leaves no colon behind. An invoice of the multi-project
    // type leaves the client out until its own display setting asks for it.
    const Case cases[] = {
        {false, ReportType::MultiProject, false, false, QStringLiteral("Acme"), QStringLiteral("Acme:Audit")},
        {false, ReportType::Client, false, false, QStringLiteral("Acme"), QStringLiteral("Audit")},
        {false, ReportType::Client, true, false, QStringLiteral("Acme"), QStringLiteral("Acme:Audit")},
        {false, ReportType::MultiProject, false, false, QStringLiteral(""), QStringLiteral("Audit")},
        {true, ReportType::MultiProject, false, false, QStringLiteral("Acme"), QStringLiteral("Audit")},
        {true, ReportType::MultiProject, false, true, QStringLiteral("Acme"), QStringLiteral("Acme:Audit")},
        {true, ReportType::Client, true, false, QStringLiteral("Acme"), QStringLiteral("Acme:Audit")},
    };
    for (const Case& c : cases) {
        Prefs::BoolPrefs(Prefs::kIncludeClientInProjectNames) = c.includeClientPref;
        // The group gets only a pointer to the base class, so it has to find out from the object
        // itself whether it is an invoice. The report is declared before the group and so outlives
        // it.
        std::unique_ptr<ReportControl> report =
            c.invoice ? std::make_unique<Invoice>(2) : std::make_unique<ReportControl>(1);
        report->RType = c.type;
        report->DisplayClientInProjectNames = c.displayClient;
        ReportData group(report.get());
        group.client = c.client;
        group.project = QStringLiteral("Audit");
        group.CreateBodyFldStr();
        EXPECT_EQ(group.MainBodyFldStr, c.body)
            << c.invoice << " " << StoredNumber(c.type) << " " << c.includeClientPref;
    }
}

TEST_F(ReportDataTest, BodyFieldsAndSubtotalNamesByColumn)
{
    ReportControl report(1);
    report.RType = ReportType::MultiProject;
    struct Case {
        QString column;
        QString body;
        QString label;
        QString total;
    };
    // The column picks the group's value and its label, and the subtotal is named after that
    // value. A column that isn't recognised, dle_EntryDate, leaves body and label empty, and the
    // subtotal falls back on the project's name.
    const Case cases[] = {
        {QStringLiteral("de_Client"), QStringLiteral("Acme"), QStringLiteral("Client"), QStringLiteral("Acme Subtotal")},
        {QStringLiteral("de_Category"), QStringLiteral("Travel"), QStringLiteral("Category"), QStringLiteral("Travel Subtotal")},
        {QStringLiteral("de_Timekeeper"), QStringLiteral("Pat Lee"), QStringLiteral("Employee"), QStringLiteral("Pat Lee Subtotal")},
        {QStringLiteral("de_EntryDate"), QStringLiteral("1/15/2008"), QStringLiteral("Date"), QStringLiteral("1/15/2008 Subtotal")},
        {QStringLiteral("dle_EntryDate"), QStringLiteral(""), QStringLiteral(""), QStringLiteral("Audit Subtotal")},
    };
    for (const Case& c : cases) {
        ReportData group(&report);
        group.client = QStringLiteral("Acme");
        group.project = QStringLiteral("Audit");
        group.category = QStringLiteral("Travel");
        group.UserName = QStringLiteral("Pat Lee");
        group.dateStr = QStringLiteral("1/15/2008");
        group.AddSubSortBodyFld(c.column);
        EXPECT_EQ(group.MainBodyFldStr, c.body) << c.column.toStdString();
        EXPECT_EQ(group.LabelForBodyFld, c.label) << c.column.toStdString();
        EXPECT_EQ(group.TotalLabelStr, c.total) << c.column.toStdString();
        // A name already set stays, without a second suffix.
        group.AddSubSortBodyFld(QStringLiteral("de_Client"));
        EXPECT_EQ(group.TotalLabelStr, c.total) << c.column.toStdString();
    }

    // The word for project names a project's subtotal when the preference
    // of the report's kind asks for it.
    Prefs::BoolPrefs(Prefs::kReportSubtotalProjectWord) = true;
    ReportData worded(&report);
    worded.project = QStringLiteral("Audit");
    worded.AddSubSortBodyFld(QStringLiteral("de_JobID"));
    EXPECT_EQ(worded.TotalLabelStr, QStringLiteral("Project Subtotal"));
    Invoice invoice(2);
    ReportData invoiceGroup(&invoice);
    invoiceGroup.project = QStringLiteral("Audit");
    invoiceGroup.AddSubSortBodyFld(QStringLiteral("de_JobID"));
    EXPECT_EQ(invoiceGroup.TotalLabelStr, QStringLiteral("Audit Subtotal"));
}

TEST_F(ReportDataTest, SubSortGroupsNameTheirSubtotalWhenBuilt)
{
    AddLine({.category = 2, .type = 1, .hours = 1, .rate = 40, .net = 40, .total = 40});
    ReportControl report(1);
    report.RType = ReportType::MultiProject;
    ReportData byCategory(&report);
    auto records = GroupRecords();
    // The sort column is passed in capitals and still names the group by its category, so the case
    // of the name doesn't matter.
    byCategory.InitializeValues(*records, Grid({7}), ReportType::MultiProject, QStringLiteral("DE_CATEGORY"), false);
    EXPECT_EQ(byCategory.TotalLabelStr, QStringLiteral("Travel Subtotal"));
    ReportData byDate(&report);
    // A new select, as the first group has already read through the earlier records.
    records = GroupRecords();
    byDate.InitializeValues(*records, Grid({7}), ReportType::MultiProject, QStringLiteral("de_EntryDate"), false);
    EXPECT_EQ(byDate.TotalLabelStr, QStringLiteral("1/15/2008 Subtotal"));
    EXPECT_TRUE(byDate.isExpenseType);
}

TEST_F(ReportDataTest, ReopenedInvoiceKeepsItsSavedBodyField)
{
    ReopenedDataInvoice invoice;
    invoice.RType = ReportType::MultiProject;
    ReportData saved(&invoice);
    saved.project = QStringLiteral("Audit");
    saved.MainBodyFldStr = QStringLiteral("Audit (as saved)");
    // The text set above differs from the "Audit" that would be built from the project, so a
    // rebuilt text would show.
    saved.CreateBodyFldStr();
    EXPECT_EQ(saved.MainBodyFldStr, QStringLiteral("Audit (as saved)"));
    ReportData unsaved(&invoice);
    unsaved.project = QStringLiteral("Audit");
    // With no saved text the same invoice does get one built, so being reopened is not enough by
    // itself to keep the field as it is.
    unsaved.CreateBodyFldStr();
    EXPECT_EQ(unsaved.MainBodyFldStr, QStringLiteral("Audit"));
}
