#include "PageSetupTestSupport.h"
#include "core/Prefs.h"
#include "reports/engine/ReportControl.h"
#include "reports/engine/ReportLayoutTestSupport.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolders.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// A report whose template reading is played: with readable set, "reading"
// puts a small layout of its own in place; otherwise it fails and changes
// nothing.
class LayoutReport : public ReportControl {
public:
    using ReportControl::ReportControl;

    bool readable = false;
    int reads = 0;

    bool ReadReportTemplateFile() override
    {
        ++reads;
        if (!readable)
            return false;
        InitializeArrays();
        Layout().columns.append(LayoutTest::ColumnOf(11, QStringLiteral("Work")));
        Layout().columns.append(LayoutTest::ColumnOf(10, QStringLiteral("Matter")));
        Layout().AddField(FieldId::Description);
        return true;
    }
};

const char* const kCommon = "7,11,14,13,5,8,42,31,20,21,22,27,12";
const char* const kProjectFields = "9,92,10,16,17,18,55,44,45,34,-43";

class LayoutByTypeTest : public testing::Test {
protected:
    void SetUp() override
    {
        Prefs::ResetArrays();
        Prefs::InitStringPrefs();
        Prefs::StringPrefs(Prefs::kPageSetup) = LetterPageSetup();
    }
    void TearDown() override { Prefs::ResetArrays(); }

    // A report of the type as the report run hands it over: isMulti and
    // Summarize set as the run sets them.
    static std::unique_ptr<LayoutReport> Make(ReportType type, const QString& subSort = QString(),
                                              bool subtotals = false)
    {
        auto report = std::make_unique<LayoutReport>(1);
        report->RType = type;
        report->isMulti = QList<ReportType>{ReportType::DateRange, ReportType::MultiProject, ReportType::MultiSummary,
                                            ReportType::Client,    ReportType::Category,     ReportType::ProjectTotals}
                              .contains(type);
        report->Summarize = QList<ReportType>{ReportType::Summary, ReportType::MultiSummary, ReportType::ClientSummary,
                                              ReportType::ProjectTotals}
                                .contains(type);
        report->SubSortCol = subSort;
        report->SubtotalOnSubsort = subtotals;
        return report;
    }

    static QString GridIDs(const ReportControl& report)
    {
        QStringList ids;
        for (const GridColumnSpec& column : report.Layout().columns)
            ids << column.id.Text();
        return ids.join(QLatin1Char(','));
    }

    // The header fields as "id@left,top", joined by ";".
    static QString FieldRows(const ReportControl& report)
    {
        QStringList rows;
        for (const FieldSpec& field : report.Layout().fields)
            rows << field.id.Text() + QLatin1Char('@') + field.left.Text() + QLatin1Char(',') + field.top.Text();
        return rows.join(QLatin1Char(';'));
    }

    TempFolders folders;
    ScriptedPrompter::Scope prompter;
};

} // namespace

TEST_F(LayoutByTypeTest, EachTypeGetsItsAllowedListsGridAndHeaderFields)
{
    const struct {
        ReportType type;
        bool businessInfo;
        const char* columnsAllowed;
        const char* fieldsAllowed;
        const char* grid;
        const char* fields;
    } cases[] = {
        {ReportType::Date, true, "9,16,10,17,14,13,5,42,31,20,21,22,27,12", "7,-43", "9,10,11,14,8,13,42",
         "8@80,50;7@80,70;-43@385,50"},
        {ReportType::DateRange, false, "9,16,10,17,14,13,5,42,31,20,21,22,27,12", "34,-43", "9,10,11,14,8,13,42",
         "8@120,50;34@120,70"},
        {ReportType::DailyLog, false, "9,16,10,17,14,13,5,42,31,20,21,22,27,12", "7,-43", "9,10,11,14,8,13,42",
         "8@,50"},
        {ReportType::Project, true, kCommon, kProjectFields, "7,11,14,8,13,42", "9@80,50;10@80,70;-43@385,50"},
        {ReportType::MultiProject, false, kCommon, "34,-43", "7,11,14,8,13,42", ""},
        {ReportType::MultiProject, true, kCommon, "34,-43", "7,11,14,8,13,42", "-43@385,50"},
        {ReportType::Summary, false, "11,13,5,42,31,20,21,22,27,12", kProjectFields, "11,13,42", "9@80,50;10@80,70"},
        {ReportType::MultiSummary, false, "11,13,5,42,31,20,21,22,27,12", "34,-43", "11,13,42", ""},
        {ReportType::Client, false, kCommon, "34,9,92,16,44,45,-43", "7,11,14,8,13,42", "9@80,50"},
        {ReportType::ClientSummary, false, "11,13,5,42,31,20,21,22,27,12", kProjectFields, "11,13,42",
         "9@80,50;10@80,70"},
        {ReportType::ProjectTotals, false, "11,13,42,31,20,21,22,27,12", "34,-43", "11,13,42", ""},
        {ReportType::Category, true, "7,9,10,14,13,42,5,8,31,20,21,22,27,12", "34,-43", "7,9,10,8,13,42", "-43@385,50"},
        {ReportType::Timekeeper, false, "7,11,14,13,5,8,42,31,20,21,22,27,12,9,16,10,17", "34,-43",
         "7,9,10,11,14,13,42", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("type " + std::to_string(StoredNumber(c.type)) + (c.businessInfo ? " with business info" : ""));
        Prefs::BoolPrefs(Prefs::kIncludeBusinessInfo) = c.businessInfo;
        const auto report = Make(c.type);
        const QStringList returned = report->SetupLayout();
        EXPECT_EQ(report->GetColumnsAllowed(), QString::fromLatin1(c.columnsAllowed));
        EXPECT_EQ(returned.join(QLatin1Char(',')), report->GetColumnsAllowed());
        EXPECT_EQ(report->GetFieldsAllowed(), QString::fromLatin1(c.fieldsAllowed));
        EXPECT_EQ(GridIDs(*report), QString::fromLatin1(c.grid));
        EXPECT_EQ(FieldRows(*report), QString::fromLatin1(c.fields));
        EXPECT_EQ(report->reads, 0) << "no template, nothing read";

        for (const FieldSpec& field : report->Layout().fields) {
            const int id = field.id.Text().toInt();
            EXPECT_EQ(field.part, QStringLiteral("H"));
            EXPECT_EQ(field.label, id < 0 ? QString() : Prefs::GetDefaultString(id));
            EXPECT_EQ(field.showLabel.Text(), id < 0 ? QStringLiteral("0") : QStringLiteral("1"));
            EXPECT_TRUE(field.width.IsEmpty());
        }
        // The first field's place is no field; all kinds but the timekeeper
        // report mark it.
        const bool rowZero = c.type != ReportType::Timekeeper;
        const FieldSpec& place = report->Layout().firstFieldPlace;
        EXPECT_EQ(place.top.Text(), rowZero ? QStringLiteral("50") : QString());
        EXPECT_EQ(place.left.Text(), rowZero ? QStringLiteral("80") : QString());
        EXPECT_EQ(place.part, rowZero ? QStringLiteral("H") : QString());
        EXPECT_EQ(place.showLabel.Text(), rowZero ? QStringLiteral("1") : QString());

        // The category column carries its heading in every kind of report;
        // the totals report's lists its projects, under the word for them.
        const qsizetype category = report->Layout().ColumnIndex(FieldId::Category);
        if (category >= 0) {
            EXPECT_EQ(report->Layout().columns[category].name,
                      Prefs::GetDefaultString(c.type == ReportType::ProjectTotals ? 10 : 11));
        }
    }
    EXPECT_TRUE(prompter->Messages().isEmpty());
}

TEST_F(LayoutByTypeTest, TheTimekeeperReportOffersTheColumnsItsSubSortLeavesOut)
{
    const struct {
        const char* subSort;
        bool legalTerms;
        const char* allowed;
    } cases[] = {
        {"", false, "7,11,14,13,5,8,42,31,20,21,22,27,12,9,16,10,17"},
        {"Client", false, "7,11,14,13,5,8,42,31,20,21,22,27,12,10,17"},
        {"Project", false, kCommon},
        {"PROJECT", false, kCommon},
        {"Matter", true, kCommon},
        {"Project", true, "7,11,14,13,5,8,42,31,20,21,22,27,12,9,16,10,17"}, // not the user's word
        {"Date", false, "11,14,13,5,8,42,31,20,21,22,27,12,9,16,10,17"},
        {"Billing Category", false, "7,14,13,5,8,42,31,20,21,22,27,12,9,16,10,17"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.subSort) + (c.legalTerms ? " (legal terms)" : ""));
        Prefs::BoolPrefs(Prefs::kLegalTerms) = c.legalTerms;
        // Subtotals play no part in what is offered.
        for (bool subtotals : {false, true}) {
            const auto report = Make(ReportType::Timekeeper, QString::fromLatin1(c.subSort), subtotals);
            report->SetupLayout();
            EXPECT_EQ(report->GetColumnsAllowed(), QString::fromLatin1(c.allowed));
        }
    }
}

TEST_F(LayoutByTypeTest, SubtotalsOnASubSortDropTheColumnsItMakesRedundant)
{
    const struct {
        ReportType type;
        const char* subSort;
        bool subtotals;
        bool legalTerms;
        const char* grid;
    } cases[] = {
        {ReportType::Date, "Project", true, false, "11,14,8,13,42"},
        {ReportType::Date, "client", true, false, "10,11,14,8,13,42"},
        {ReportType::Date, "Billing Category", true, false, "9,10,14,8,13,42"},
        {ReportType::Date, "Timekeeper", true, false, "9,10,11,14,13,42"},
        {ReportType::Date, "Client", false, false, "9,10,11,14,8,13,42"}, // no subtotals: nothing goes
        {ReportType::Date, "Show Time entries first", true, false, "9,10,11,14,8,13,42"},
        {ReportType::Project, "Billing Category", true, false, "7,14,8,13,42"},
        {ReportType::Project, "Timekeeper", true, false, "7,11,14,13,42"},
        {ReportType::Project, "Date", true, false, "11,14,8,13,42"},
        {ReportType::Summary, "Date", true, false, "11,13,42"},
        {ReportType::Category, "Timekeeper", true, false, "7,9,10,13,42"},
        {ReportType::Category, "Project", true, false, "7,8,13,42"},
        {ReportType::Category, "Matter", true, true, "7,8,13,42"},
        {ReportType::Category, "Project", true, true, "7,9,10,8,13,42"}, // the user's word is "matter"
        {ReportType::Category, "Client", true, false, "7,10,8,13,42"},
        {ReportType::Category, "Date", true, false, "9,10,8,13,42"},
        {ReportType::Timekeeper, "Project", true, false, "7,11,14,13,42"},
        {ReportType::Timekeeper, "Client", true, false, "7,10,11,14,13,42"},
        {ReportType::Timekeeper, "Billing Category", true, false, "7,9,10,14,13,42"},
        {ReportType::Timekeeper, "Date", true, false, "7,9,10,11,14,13,42"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("type " + std::to_string(StoredNumber(c.type)) + " by " + c.subSort);
        Prefs::BoolPrefs(Prefs::kLegalTerms) = c.legalTerms;
        const auto report = Make(c.type, QString::fromLatin1(c.subSort), c.subtotals);
        report->SetupLayout();
        EXPECT_EQ(GridIDs(*report), QString::fromLatin1(c.grid));
    }
}

TEST_F(LayoutByTypeTest, ATemplateThatReadsKeepsItsLayoutAndOneThatDoesNotGivesTheDefault)
{
    Prefs::BoolPrefs(Prefs::kIncludeBusinessInfo) = true;
    const QString background = folders.DataFile(QStringLiteral("paper.pdf"));
    ASSERT_TRUE(TempFolders::WriteAll(background, "%PDF-1.4\n"));
    Prefs::StringPrefs(Prefs::kReportBackground) = background;

    const struct {
        ReportType type;
        bool readable;
        const char* grid;
        const char* fields;
        const char* categoryName; // of the column with id 11
        bool background;
    } cases[] = {
        {ReportType::Project, true, "11,10", "55@,", "Work", false},
        {ReportType::Category, true, "11,10", "55@,", "Work", false},
        {ReportType::Date, true, "11,10", "55@,", "Work", false},
        {ReportType::Timekeeper, true, "11,10", "55@,", "Work", false},
        {ReportType::Project, false, "7,11,14,8,13,42", "9@80,50;10@80,70;-43@385,50", "Category", true},
        {ReportType::Category, false, "7,9,10,8,13,42", "-43@385,50", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("type " + std::to_string(StoredNumber(c.type))
                     + (c.readable ? " template read" : " template unreadable"));
        const auto report = Make(c.type);
        report->TemplateFile = folders.DataFile(QStringLiteral("Report Templates/Monthly.xml"));
        report->readable = c.readable;
        report->SetupLayout();
        EXPECT_EQ(report->reads, 1);
        EXPECT_EQ(GridIDs(*report), QString::fromLatin1(c.grid));
        EXPECT_EQ(FieldRows(*report), QString::fromLatin1(c.fields));
        const ReportLayout& layout = report->Layout();
        if (c.type != ReportType::Category || c.readable) {
            EXPECT_EQ(layout.columns.value(layout.ColumnIndex(FieldId::Category)).name,
                      QString::fromLatin1(c.categoryName));
        }
        EXPECT_EQ(report->Page.BackgroundFile, c.background ? background : QString());
        // The allowed lists are the type's, wherever the layout came from.
        EXPECT_FALSE(report->GetColumnsAllowed().isEmpty());
        EXPECT_TRUE(report->GetFieldsAllowed().endsWith(QStringLiteral("-43")));
    }
}
