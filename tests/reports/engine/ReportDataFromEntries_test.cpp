/*
 * Checks that report rows built from loaded DataEntry objects equal the rows a project report's
 * query produces. The fixture writes clients, projects, categories and entry lines into a data
 * file. One path then reads them through ProjectRows into InitializeValues, the other through
 * LoadEntries into BuildDateDataFromEntries, and the rows are compared one by one. The other tests
 * pin down which entries give no row, the text of single fields, and the date and currency forms.
 * Preferences are shared by both paths, so they have to be set before either one builds its rows.
 */
#include "ReportEntriesTestFile.h"

#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "data/DataEntry.h"
#include "reports/engine/ReportControl.h"
#include "reports/engine/ReportData.h"
#include "core/UtilitiesDates.h"
#include "support/DateForms.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

// Fixed project IDs. Loose starts without entries, so a test can give it exactly the line it
// needs.
enum { AuditJob = 7, OldAuditJob = 8, Loose = 9 };

// Every grid column that shows a value of an entry.
std::initializer_list<int> kAllColumns{7, 8, 9, 10, 11, 14, 16, 17, 13, 5, 12, 31, 20, 21, 22, 27, 42, 55};

// Writes a row as "key=value, key=value" for the failure messages, since a bare mismatch of two
// rows would not show which field differs.
std::string Describe(const ReportRow& row)
{
    QStringList parts;
    for (int i = 0; i < row.Count(); ++i)
        parts << row.KeyAt(i) + QLatin1Char('=') + row.ValueAt(i).toString();
    return parts.join(QStringLiteral(", ")).toStdString();
}

} // namespace

// The same entries read once by a project report's query and once loaded as
// entries.
class ReportDataFromEntriesTest : public ReportEntriesTestFile {
protected:
    // Clients, categories and keepers are added before the lines because their returned IDs go
    // into the lines.
    ReportDataFromEntriesTest()
    {
        const int acme = AddClient(QStringLiteral("Acme"));
        Exec(QStringLiteral("UPDATE ClientTable SET cl_Code = 'AC' WHERE cl_ID = ?"), {acme});
        AddProject(AuditJob, acme, QStringLiteral("1007"), QStringLiteral("Audit"));
        Exec(QStringLiteral("UPDATE ProjectTable SET pr_Description = 'Year end' WHERE pr_ID = ?"), {AuditJob});
        AddProject(OldAuditJob, acme, QStringLiteral("1008"), QStringLiteral("Old audit"), true);
        AddProject(Loose, acme, QStringLiteral("1009"), QStringLiteral("Loose ends"));
        const int research = AddCategory(QStringLiteral("Research"), 0, 150, QStringLiteral("Research work"));
        const int travel = AddCategory(QStringLiteral("Travel"), 1, 0);
        const int retainer = AddCategory(QStringLiteral("Retainer"), -4, 0);
        const int pat = AddKeeper(QStringLiteral("Pat Lee"));
        // The line with the most fields set. Markup is 10% of 225, or 22.50, and 225 + 22.50 + 18
        // + 0.33 gives the entry total of 265.83 expected below. The tab in the note separates its
        // first part from its second.
        AddLine({.project = AuditJob, .category = research, .keeper = pat, .hours = 1.5, .rate = 150, .net = 225,
                 .markupPercent = 10, .tax1 = 18, .tax3 = 0.33, .note = QStringLiteral("Fieldwork\tat cost")});
        AddLine({.project = AuditJob, .category = travel, .keeper = pat, .day = 38001, .type = 1, .hours = 2.5,
                 .rate = 12.5, .net = 31.25});
        // Has a net amount and a writeoff but no hours or rate, so rows are also compared for a
        // line that gives neither.
        AddLine({.project = AuditJob, .category = travel, .keeper = pat, .type = 1, .net = 1080.25, .writeoff = 80});
        AddLine({.project = AuditJob, .category = retainer, .keeper = pat, .type = -4, .net = -500});
        AddLine({.project = AuditJob, .category = research, .keeper = pat, .hours = 0.75, .rate = 150, .net = 112.5,
                 .tax2 = 4.5, .applied = true});
        AddLine({.project = OldAuditJob, .category = research, .keeper = pat, .hours = 2, .rate = 150, .net = 300,
                 .markupPercent = 7.5});
        SetUpProjectReport(report);
        // Set after SetUpProjectReport so that its settings cannot override them. The Entries
        // query filters neither retainers nor applied lines, so the report must not leave them out
        // either, or the row counts would differ.
        report.IncludeRetainers = true;
        report.IncludeAppliedToRetainer = true;
    }

    // Ordering by ID makes positions predictable: the tests take [0] as the fieldwork line and [2]
    // as the writeoff line. The caller owns the returned entries.
    [[nodiscard]] std::vector<std::unique_ptr<DataEntry>> Entries(int project) const
    {
        return DataEntry::LoadEntries(
            db, QStringLiteral("SELECT * FROM DataEntryTable WHERE de_JobID = ? ORDER BY de_ID"), {project});
    }

    ReportControl report{1};
};

TEST_F(ReportDataFromEntriesTest, RowsFromEntriesMatchTheRowsOfTheReportQuery)
{
    struct Case {
        int hoursDisplay;
        int expenseDisplay;
        bool secondNotePart;
        int applySymbol;
    };
    // The two sets differ in every preference, so a setting that only one path honours shows up as
    // a row mismatch.
    const Case cases[] = {{0, 0, false, 0}, {1, 1, true, 2}};
    const QString dataFile = folders.DataFile(QStringLiteral("Quillmark Manager Data.qm7m"));
    // The whole file is kept as bytes, so a write from either path would be noticed, whatever
    // table it touched.
    const QByteArray before = TempFolders::ReadAll(dataFile);
    for (const Case& c : cases) {
        Prefs::BytePrefs(Prefs::kHoursDisplay) = c.hoursDisplay;
        Prefs::BytePrefs(Prefs::kExpenseQuantityDisplay) = c.expenseDisplay;
        Prefs::BoolPrefs(Prefs::kShowNoteSecondPart) = c.secondNotePart;
        Prefs::BytePrefs(Prefs::kApplySymbol) = c.applySymbol;
        for (int project : {AuditJob, OldAuditJob}) {
            // Both paths get the same grid, because the columns and their order decide the keys of
            // a row.
            const auto grid = Grid(kAllColumns);
            ReportData fromQuery(&report);
            auto records = ProjectRows(report, project);
            fromQuery.InitializeValues(*records, grid, report.RType, {}, false);

            ReportData fromEntries(&report);
            fromEntries.BuildDateDataFromEntries(Entries(project), grid);

            EXPECT_EQ(fromEntries.ColumnOrderNames(), fromQuery.ColumnOrderNames());
            // Stops the test on a difference, since the loop below indexes both arrays by the size
            // of one.
            ASSERT_EQ(fromEntries.DataArr().size(), fromQuery.DataArr().size()) << project;
            // Two empty results would compare equal and prove nothing.
            ASSERT_FALSE(fromQuery.DataArr().isEmpty());
            for (int i = 0; i < fromQuery.DataArr().size(); ++i)
                EXPECT_EQ(fromEntries.DataArr()[i], fromQuery.DataArr()[i])
                    << "entries: " << Describe(fromEntries.DataArr()[i])
                    << "\nquery:   " << Describe(fromQuery.DataArr()[i]);
        }
    }
    // Reading entries and their lists leaves the data file as it was.
    EXPECT_EQ(TempFolders::ReadAll(dataFile), before);
    // A sample of what the rows show, so the comparison above compares
    // something.
    Prefs::BytePrefs(Prefs::kApplySymbol) = 0;
    // The last case left 1 here, while the texts below are those for 0, such as "1.50" for an hour
    // and a half.
    Prefs::BytePrefs(Prefs::kHoursDisplay) = 0;
    ReportData group(&report);
    group.BuildDateDataFromEntries(Entries(AuditJob), Grid({7, 8, 9, 11, 14, 13, 5, 31, 42}));
    ASSERT_EQ(group.DataArr().size(), 5);
    const ReportRow& first = group.DataArr()[0];
    // The nine requested columns come first in grid order. Type, ID, ExportID and ATR follow
    // without having been requested.
    EXPECT_EQ(first.Keys(), (QStringList{QStringLiteral("Date"), QStringLiteral("Timekeeper"), QStringLiteral("ClientName"), QStringLiteral("Category"), QStringLiteral("Note"), QStringLiteral("Hours"), QStringLiteral("Rate"),
                                         QStringLiteral("Markup"), QStringLiteral("EntryTotal"), QStringLiteral("Type"), QStringLiteral("ID"), QStringLiteral("ExportID"), QStringLiteral("ATR")}));
    for (const auto& [key, text] : {std::pair{"Date", "1/15/2008"}, {"Timekeeper", "Pat Lee"}, {"ClientName", "Acme"},
                                    {"Category", "Research work"}, {"Hours", "1.50"}, {"Rate", "150.00"},
                                    {"Markup", "22.50"}, {"EntryTotal", "265.83"}, {"Type", "0"}})
        EXPECT_EQ(first.Text(QString::fromLatin1(key)), QString::fromLatin1(text)) << key;
}

TEST_F(ReportDataFromEntriesTest, EntriesWithoutACategoryAndMissingEntriesAddNoRow)
{
    // No category with ID 77 exists, so the loaded entry has a null Category(), which the
    // assertion below makes sure of before the test relies on it.
    AddLine({.project = Loose, .category = 77, .hours = 1, .rate = 100, .net = 100});
    std::vector<std::unique_ptr<DataEntry>> entries = Entries(Loose);
    ASSERT_EQ(entries.size(), 1U);
    ASSERT_FALSE(entries.front()->Category());
    entries.push_back(nullptr);
    // The range-for keeps the returned vector alive while its entries are moved out. The list then
    // holds one entry without a category, one null pointer and one usable entry.
    for (auto& entry : Entries(OldAuditJob))
        entries.push_back(std::move(entry));

    ReportData group(&report);
    // A null grid is accepted and gives no rows, even though one entry is usable.
    group.BuildDateDataFromEntries(entries, nullptr);
    EXPECT_TRUE(group.DataArr().isEmpty());
    group.BuildDateDataFromEntries(entries, Grid({10, 12}));
    // Only the Old audit entry of the three makes a row. Its Net is 300.00, without the 7.5%
    // markup.
    ASSERT_EQ(group.DataArr().size(), 1);
    EXPECT_EQ(group.DataArr()[0].Text(QStringLiteral("ProjName")), QStringLiteral("Old audit"));
    EXPECT_EQ(group.DataArr()[0].Text(QStringLiteral("Net")), QStringLiteral("300.00"));
    // Appended, not replaced.
    group.BuildDateDataFromEntries(entries, Grid({10, 12}));
    EXPECT_EQ(group.DataArr().size(), 2);
}

// Fields are asked for one at a time here, without a grid or stored rows. Category shows the
// description "Research work" rather than the name "Research", the note stops at its tab, and a
// zero amount reads "0.00". IDs 1 and 18 give an empty text for an entry.
TEST_F(ReportDataFromEntriesTest, EntryFieldTexts)
{
    const auto entries = Entries(AuditJob);
    ASSERT_EQ(entries.size(), 5U);
    const DataEntry& time = *entries[0];
    ReportData group(&report);
    struct Case {
        int fieldID;
        QString text;
    };
    const Case cases[] = {
        {5, QStringLiteral("150.00")},  {7, QStringLiteral("1/15/2008")}, {8, QStringLiteral("Pat Lee")},   {9, QStringLiteral("Acme")},      {10, QStringLiteral("Audit")},
        {11, QStringLiteral("Research work")}, {12, QStringLiteral("225.00")}, {13, QStringLiteral("1.50")}, {14, QStringLiteral("Fieldwork")}, {16, QStringLiteral("AC")},
        {17, QStringLiteral("1007")},   {20, QStringLiteral("18.00")},  {21, QStringLiteral("0.00")},     {22, QStringLiteral("0.33")},     {27, QStringLiteral("0.00")},
        {31, QStringLiteral("22.50")},  {42, QStringLiteral("265.83")}, {55, QStringLiteral("Year end")}, {1, QStringLiteral("")},          {18, QStringLiteral("")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(group.GetEntryField(time, FieldIdOf(c.fieldID)), c.text) << c.fieldID;
    EXPECT_EQ(group.GetEntryField(*entries[2], FieldId::Writeoff), QStringLiteral("80.00"));
}

// A report's entry shows its date in the form of the date preference, as
// the program's lists do.
TEST_F(ReportDataFromEntriesTest, TheEntryDateFollowsTheDatePreference)
{
    const auto entries = Entries(AuditJob);
    ASSERT_FALSE(entries.empty());
    const DataEntry& time = *entries[0];
    // DateSecs counts seconds, and dividing by 86400 leaves the whole day number that
    // DateFromInteger takes.
    const QDate date = Utilities::DateFromInteger(static_cast<qint32>(time.DateSecs / 86400));
    ASSERT_TRUE(date.isValid());
    for (const DateForm& form : kDateForms) {
        // Needs a name: an unnamed temporary would be destroyed at the end of this statement,
        // before the field is read.
        const UsingDateForm using_(form);
        ReportData group(&report);
        EXPECT_EQ(group.GetEntryField(time, FieldId::Date), InPrintForm(date, form)) << form.name;
    }
}

// The separators in the pattern are the locale's own: with thousands and decimals, English gives
// "-,#.00" and German "-.#,00". An empty symbol with showSymbol set falls back to the locale's
// currency sign. A backslash precedes the symbol, which stands in front of the minus when after is
// 0 and behind the number when it is 1.
TEST_F(ReportDataFromEntriesTest, CurrencyPatternWithTheLocalesSeparators)
{
    struct Case {
        QLocale locale;
        bool showSymbol;
        const char* symbol;
        bool thousands;
        bool decimals;
        int after;
        QString pattern;
    };
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale german(QLocale::German, QLocale::Germany);
    const Case cases[] = {
        {english, false, "", false, false, 0, QStringLiteral("-#")},
        {english, false, "", true, true, 0, QStringLiteral("-,#.00")},
        {german, false, "", true, true, 0, QStringLiteral("-.#,00")},
        {german, false, "", false, true, 0, QStringLiteral("-#,00")},
        {english, true, "", false, true, 0, QStringLiteral("\\$-#.00")},
        {english, true, "EUR", false, false, 1, QStringLiteral("-#\\EUR")},
    };
    for (const Case& c : cases) {
        // CurrFormatStr takes no locale argument, so the locale has to be switched before the
        // call.
        UseLocale(c.locale);
        EXPECT_EQ(ReportData::CurrFormatStr(c.showSymbol, QString::fromLatin1(c.symbol), c.thousands, c.decimals,
                                            c.after),
                  c.pattern)
            << c.locale.name().toStdString();
    }
}
