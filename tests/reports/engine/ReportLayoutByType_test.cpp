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
        Layout().AddField(55);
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
    static std::unique_ptr<LayoutReport> Make(int type, const QString& subSort = QString(), bool subtotals = false)
    {
        auto report = std::make_unique<LayoutReport>(1);
        report->RType = type;
        report->isMulti = QList<int>{1, 3, 5, 6, 8, 9}.contains(type);
        report->Summarize = QList<int>{4, 5, 7, 9}.contains(type);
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
        int type;
        bool businessInfo;
        const char* columnsAllowed;
        const char* fieldsAllowed;
        const char* grid;
        const char* fields;
    } cases[] = {
        {0, true, "9,16,10,17,14,13,5,42,31,20,21,22,27,12", "7,-43", "9,10,11,14,8,13,42",
         "8@80,50;7@80,70;-43@385,50"},
        {1, false, "9,16,10,17,14,13,5,42,31,20,21,22,27,12", "34,-43", "9,10,11,14,8,13,42", "8@120,50;34@120,70"},
        {501, false, "9,16,10,17,14,13,5,42,31,20,21,22,27,12", "7,-43", "9,10,11,14,8,13,42", "8@,50"},
        {2, true, kCommon, kProjectFields, "7,11,14,8,13,42", "9@80,50;10@80,70;-43@385,50"},
        {3, false, kCommon, "34,-43", "7,11,14,8,13,42", ""},
        {3, true, kCommon, "34,-43", "7,11,14,8,13,42", "-43@385,50"},
        {4, false, "11,13,5,42,31,20,21,22,27,12", kProjectFields, "11,13,42", "9@80,50;10@80,70"},
        {5, false, "11,13,5,42,31,20,21,22,27,12", "34,-43", "11,13,42", ""},
        {6, false, kCommon, "34,9,92,16,44,45,-43", "7,11,14,8,13,42", "9@80,50"},
        {7, false, "11,13,5,42,31,20,21,22,27,12", kProjectFields, "11,13,42", "9@80,50;10@80,70"},
        {9, false, "11,13,42,31,20,21,22,27,12", "34,-43", "11,13,42", ""},
        {8, true, "7,9,10,14,13,42,5,8,31,20,21,22,27,12", "34,-43", "7,9,10,8,13,42", "-43@385,50"},
        {10, false, "7,11,14,13,5,8,42,31,20,21,22,27,12,9,16,10,17", "34,-43", "7,9,10,11,14,13,42", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + (c.businessInfo ? " with business info" : ""));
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
        const bool rowZero = c.type != 10;
        const FieldSpec& place = report->Layout().firstFieldPlace;
        EXPECT_EQ(place.top.Text(), rowZero ? QStringLiteral("50") : QString());
        EXPECT_EQ(place.left.Text(), rowZero ? QStringLiteral("80") : QString());
        EXPECT_EQ(place.part, rowZero ? QStringLiteral("H") : QString());
        EXPECT_EQ(place.showLabel.Text(), rowZero ? QStringLiteral("1") : QString());

        // The category column carries its heading in every kind of report.
        const qsizetype category = report->Layout().ColumnIndex(11);
        if (category >= 0) {
            EXPECT_EQ(report->Layout().columns[category].name, Prefs::GetDefaultString(11));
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
            const auto report = Make(10, QString::fromLatin1(c.subSort), subtotals);
            report->SetupLayout();
            EXPECT_EQ(report->GetColumnsAllowed(), QString::fromLatin1(c.allowed));
        }
    }
}

TEST_F(LayoutByTypeTest, SubtotalsOnASubSortDropTheColumnsItMakesRedundant)
{
    const struct {
        int type;
        const char* subSort;
        bool subtotals;
        bool legalTerms;
        const char* grid;
    } cases[] = {
        {0, "Project", true, false, "11,14,8,13,42"},
        {0, "client", true, false, "10,11,14,8,13,42"},
        {0, "Billing Category", true, false, "9,10,14,8,13,42"},
        {0, "Timekeeper", true, false, "9,10,11,14,13,42"},
        {0, "Client", false, false, "9,10,11,14,8,13,42"}, // no subtotals: nothing goes
        {0, "Show Time entries first", true, false, "9,10,11,14,8,13,42"},
        {2, "Billing Category", true, false, "7,14,8,13,42"},
        {2, "Timekeeper", true, false, "7,11,14,13,42"},
        {2, "Date", true, false, "11,14,8,13,42"},
        {4, "Date", true, false, "11,13,42"},
        {8, "Timekeeper", true, false, "7,9,10,13,42"},
        {8, "Project", true, false, "7,8,13,42"},
        {8, "Matter", true, true, "7,8,13,42"},
        {8, "Project", true, true, "7,9,10,8,13,42"}, // the user's word is "matter"
        {8, "Client", true, false, "7,10,8,13,42"},
        {8, "Date", true, false, "9,10,8,13,42"},
        {10, "Project", true, false, "7,11,14,13,42"},
        {10, "Client", true, false, "7,10,11,14,13,42"},
        {10, "Billing Category", true, false, "7,9,10,14,13,42"},
        {10, "Date", true, false, "7,9,10,11,14,13,42"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + " by " + c.subSort);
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
        int type;
        bool readable;
        const char* grid;
        const char* fields;
        const char* categoryName; // of the column with id 11
        bool background;
    } cases[] = {
        {2, true, "11,10", "55@,", "Work", false},
        {8, true, "11,10", "55@,", "Work", false},
        {0, true, "11,10", "55@,", "Work", false},
        {10, true, "11,10", "55@,", "Work", false},
        {2, false, "7,11,14,8,13,42", "9@80,50;10@80,70;-43@385,50", "Category", true},
        {8, false, "7,9,10,8,13,42", "-43@385,50", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + (c.readable ? " template read" : " template unreadable"));
        const auto report = Make(c.type);
        report->TemplateFile = folders.DataFile(QStringLiteral("Report Templates/Monthly.xml"));
        report->readable = c.readable;
        report->SetupLayout();
        EXPECT_EQ(report->reads, 1);
        EXPECT_EQ(GridIDs(*report), QString::fromLatin1(c.grid));
        EXPECT_EQ(FieldRows(*report), QString::fromLatin1(c.fields));
        const ReportLayout& layout = report->Layout();
        if (c.type != 8 || c.readable) {
            EXPECT_EQ(layout.columns.value(layout.ColumnIndex(11)).name, QString::fromLatin1(c.categoryName));
        }
        EXPECT_EQ(report->BackgroundFile, c.background ? background : QString());
        // The allowed lists are the type's, wherever the layout came from.
        EXPECT_FALSE(report->GetColumnsAllowed().isEmpty());
        EXPECT_TRUE(report->GetFieldsAllowed().endsWith(QStringLiteral("-43")));
    }
}
