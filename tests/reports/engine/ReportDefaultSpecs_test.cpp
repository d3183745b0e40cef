#include "PageSetupTestSupport.h"
#include "core/Prefs.h"
#include "core/UtilitiesNumbers.h"
#include "reports/engine/ReportControl.h"
#include "reports/window/items/ReportFonts.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolders.h"
#include "core/UtilitiesDates.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QStringList>
#include <QVariant>
#include <gtest/gtest.h>

namespace {

// Gives the default-layout builders to the tests.
class SpecsReport : public ReportControl {
public:
    using ReportControl::ReportControl;
    using ReportControl::BuildDefaultCatReportSpecs;
    using ReportControl::BuildDefaultDateReportSpecs;
    using ReportControl::BuildDefaultEmployeeReportSpecs;
    using ReportControl::BuildDefaultProjReportSpecs;
};

using Builder = void (SpecsReport::*)();

// One report kind as its builder sees it.
struct Kind {
    const char* name;
    Builder build;
    ReportType type;
    bool summarize;
};

const Kind kDate{"date", &SpecsReport::BuildDefaultDateReportSpecs, ReportType::Date, false};
const Kind kProject{"project", &SpecsReport::BuildDefaultProjReportSpecs, ReportType::Project, false};
const Kind kProjectSummary{"project summary", &SpecsReport::BuildDefaultProjReportSpecs, ReportType::Summary, true};
const Kind kProjectTotals{"project totals", &SpecsReport::BuildDefaultProjReportSpecs, ReportType::ProjectTotals, true};
const Kind kCategory{"category", &SpecsReport::BuildDefaultCatReportSpecs, ReportType::Category, false};
const Kind kEmployee{"timekeeper", &SpecsReport::BuildDefaultEmployeeReportSpecs, ReportType::Timekeeper, false};
const Kind kAllKinds[] = {kDate, kProject, kProjectSummary, kProjectTotals, kCategory, kEmployee};


// Fresh preferences with the default labels and a usable page setup.
class DefaultSpecsTest : public testing::Test {
protected:
    void SetUp() override
    {
        Prefs::ResetArrays();
        Prefs::InitStringPrefs();
        Prefs::StringPrefs(Prefs::kPageSetup) = LetterPageSetup();
    }
    void TearDown() override { Prefs::ResetArrays(); }

    static std::unique_ptr<SpecsReport> Build(const Kind& kind)
    {
        auto report = std::make_unique<SpecsReport>(1);
        report->RType = kind.type;
        report->Summarize = kind.summarize;
        ((*report).*kind.build)();
        return report;
    }

    // One value of every grid column, joined by commas.
    static QString Column(const QList<GridColumnSpec>& grid, LayoutNumber GridColumnSpec::*value)
    {
        QStringList cells;
        for (const GridColumnSpec& column : grid)
            cells << (column.*value).Text();
        return cells.join(QLatin1Char(','));
    }

    TempFolders folders;
    ScriptedPrompter::Scope prompter;
};

} // namespace

TEST_F(DefaultSpecsTest, EachKindHasItsColumnsMarginAndLayoutValues)
{
    // Printed dates ("12/28/2028") fit every default date column.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    Prefs::StringPrefs(Prefs::kEmployeeTerm) = QStringLiteral("Attorney"); // the label of field 8
    const struct {
        Kind kind;
        const char* ids;
        const char* widths;
        const char* aligns;
        const char* subtotals;
        int leftMargin;
        const char* cell00;
    } cases[] = {
        {kDate, "9,10,11,14,8,13,42", "80,80,80,100,80,60,60", "0,0,0,0,0,2,2", "0,0,0,0,0,1,1", 20, "20"},
        {kProject, "7,11,14,8,13,42", "80,100,120,80,70,80", "0,0,0,0,2,2", "0,0,0,0,1,1", 20, "20"},
        {kProjectSummary, "11,13,42", "100,70,80", "0,2,2", "0,1,1", 80, "80"},
        {kProjectTotals, "11,13,42", "250,70,80", "0,2,2", "0,1,1", 100, "100"},
        {kCategory, "7,9,10,8,13,42", "74,90,100,136,70,80", "0,0,0,0,2,2", "0,0,0,0,1,1", 40, "20"},
        {kEmployee, "7,9,10,11,14,13,42", "74,70,90,90,96,70,80", "0,0,0,0,0,2,2", "0,0,0,0,0,1,1", 20, "20"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind.name);
        const auto report = Build(c.kind);
        const QList<GridColumnSpec>& grid = report->Layout().columns;
        EXPECT_EQ(Column(grid, &GridColumnSpec::id), QString::fromLatin1(c.ids));
        EXPECT_EQ(Column(grid, &GridColumnSpec::width), QString::fromLatin1(c.widths));
        EXPECT_EQ(Column(grid, &GridColumnSpec::align), QString::fromLatin1(c.aligns));
        EXPECT_EQ(Column(grid, &GridColumnSpec::subtotal), QString::fromLatin1(c.subtotals));
        for (const GridColumnSpec& column : grid) {
            // Headings are the labels as they stand now, a renamed one included.
            const int id = column.id.Text().toInt();
            EXPECT_EQ(column.name, id == Prefs::kEmployeeTerm.index ? QStringLiteral("Attorney")
                                                                    : Prefs::GetDefaultString(id));
            EXPECT_TRUE(column.wrap.IsEmpty());
        }
        EXPECT_EQ(report->Page.LeftMargin, c.leftMargin);
        EXPECT_EQ(report->Layout().gridLeft.Text(), QString::fromLatin1(c.cell00));
        EXPECT_EQ(report->Page.BodyLabelLeft, 20);
        EXPECT_EQ(report->GetHeaderHeight(), 140);
        EXPECT_EQ(report->GetFooterHeight(), 80);
        EXPECT_TRUE(report->Page.ShowLabels);
        EXPECT_EQ(report->Page.PageSetupString, LetterPageSetup());
        EXPECT_EQ(report->Layout().fields.size(), 0);
        EXPECT_EQ(report->Layout().drawItems.size(), 0);
    }
    EXPECT_TRUE(prompter->Messages().isEmpty());
    QLocale::setDefault(QLocale::c());
}

TEST_F(DefaultSpecsTest, ADateColumnHoldsTheLongestDateAndTheGridKeepsItsWidth)
{
    // The date preference's longest date (in numbers, as the plain C locale
    // shows them): wider than the narrower date columns at the first size.
    QLocale::setDefault(QLocale::c());
    const struct {
        Kind kind;
        int defaultDateWidth;
        int gridWidth;
    } cases[] = {{kProject, 80, 530}, {kCategory, 70, 550}, {kEmployee, 60, 570}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind.name);
        const auto report = Build(c.kind);
        const QList<GridColumnSpec>& grid = report->Layout().columns;
        const qsizetype date = report->Layout().ColumnIndex(FieldId::Date);
        ASSERT_GE(date, 0);
        const QFontMetricsF metrics(ReportFonts::Font(report->Page.TextFont, report->Page.FontSize));
        const double longest = metrics.horizontalAdvance(Utilities::ShortDateText(QDate(2028, 9, 28)));
        const double width = grid[date].width.Number();
        EXPECT_GE(width, c.defaultDateWidth);
        EXPECT_GE(width, longest + 7);
        double sum = 0;
        for (const GridColumnSpec& column : grid) {
            sum += column.width.Number();
            // No column is left narrower than its heading.
            EXPECT_GE(column.width.Number(), QFontMetricsF(ReportFonts::Font(report->Page.TextFont, report->Page.FontSize, true))
                                                 .horizontalAdvance(column.name));
        }
        EXPECT_EQ(sum, c.gridWidth);
    }
}

TEST_F(DefaultSpecsTest, FontDefaultsFillTheEmptyPreferencesAndNeverLeaveSizeZero)
{
    // Preferences before (text font, field font, text size, leading, field
    // size, fallback size), then the report's values and the preferences
    // after. A size of 0 falls back on 11 in every kind of report, so a
    // first report never has text size 0; the leading is 1.2 times the size
    // to the nearest point.
    const struct {
        const char* what;
        QString textFont, fieldFont;
        int textSize, leading, fieldSize, fallback;
        QString wantTextFont, wantFieldFont;
        int wantSize, wantLeading, wantFieldSize, wantFallback;
    } cases[] = {
        {"fresh, fallback 10", {}, {}, 0, 0, 0, 10, QStringLiteral("System"), QStringLiteral("System"), 10, 12, 10, 10},
        {"fresh, no fallback yet", {}, {}, 0, 0, 0, 0, QStringLiteral("System"), QStringLiteral("System"), 11, 13, 11, 11},
        {"text font set, field font empty", QStringLiteral("Courier"), {}, 9, 0, 0, 0, QStringLiteral("Courier"), QStringLiteral("System"), 9, 11, 11, 11},
        {"size 13 rounds its leading up", {}, {}, 13, 0, 7, 10, QStringLiteral("System"), QStringLiteral("System"), 13, 16, 7, 10},
        {"everything set stays", QStringLiteral("Times"), QStringLiteral("Helvetica"), 12, 15, 8, 10, QStringLiteral("Times"), QStringLiteral("Helvetica"), 12, 15, 8, 10},
    };
    for (const Kind& kind : kAllKinds) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(kind.name) + ": " + c.what);
            Prefs::StringPrefs(Prefs::kReportTextFont) = c.textFont;
            Prefs::StringPrefs(Prefs::kReportFieldFont) = c.fieldFont;
            Prefs::BytePrefs(Prefs::kReportTextSize) = c.textSize;
            Prefs::BytePrefs(Prefs::kReportTextLeading) = c.leading;
            Prefs::BytePrefs(Prefs::kReportFieldSize) = c.fieldSize;
            Prefs::BytePrefs(Prefs::kReportFallbackFontSize) = c.fallback;
            // The text export's line-end choice is a setting of its own.
            Prefs::BytePrefs(Prefs::kExportLineEnds) = 1;

            const auto report = Build(kind);
            EXPECT_EQ(report->Page.TextFont, c.wantTextFont);
            EXPECT_EQ(report->Page.FieldFont, c.wantFieldFont);
            EXPECT_EQ(report->Page.FontSize, c.wantSize);
            EXPECT_EQ(report->Page.ColumnTextLeading, c.wantLeading);
            EXPECT_EQ(Prefs::StringPrefs(Prefs::kReportTextFont), c.wantTextFont);
            EXPECT_EQ(Prefs::StringPrefs(Prefs::kReportFieldFont), c.wantFieldFont);
            EXPECT_EQ(Prefs::BytePrefs(Prefs::kReportTextSize), c.wantSize);
            EXPECT_EQ(Prefs::BytePrefs(Prefs::kReportTextLeading), c.wantLeading);
            EXPECT_EQ(Prefs::BytePrefs(Prefs::kReportFieldSize), c.wantFieldSize);
            EXPECT_EQ(Prefs::BytePrefs(Prefs::kReportFallbackFontSize), c.wantFallback);
            EXPECT_EQ(Prefs::BytePrefs(Prefs::kExportLineEnds), 1);
        }
    }
}

TEST_F(DefaultSpecsTest, HeaderLineOffsetsAndColumnLabelsComeFromTheLayoutDefaults)
{
    const QColor blue(0, 0, 255);
    const QColor grey(90, 90, 90);
    const QColor kept(200, 10, 10);
    Prefs::BytePrefs(Prefs::kHeaderLineWidth) = 3;
    Prefs::DoublePrefs(Prefs::kHeaderLineColor) = Utilities::ColorToNum(blue);
    Prefs::DoublePrefs(Prefs::kColumnLabelTextColor) = Utilities::ColorToNum(grey);
    Prefs::BytePrefs(Prefs::kFirstGroupOffset) = 12;
    Prefs::BytePrefs(Prefs::kInterProjectOffset) = 18;
    const struct {
        bool showLine;
        bool omitLabels;
        int wantWidth;
        QColor wantColor;
    } cases[] = {
        {true, false, 3, blue},
        {false, true, 7, kept}, // without the line its width and colour stay
    };
    for (const Kind& kind : kAllKinds) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(kind.name) + (c.showLine ? " with line" : " without line"));
            Prefs::BoolPrefs(Prefs::kShowHeaderLine) = c.showLine;
            Prefs::BoolPrefs(Prefs::kOmitColumnLabels) = c.omitLabels;
            SpecsReport report(1);
            report.RType = kind.type;
            report.Summarize = kind.summarize;
            report.Page.HeaderLineWidth = 7;
            report.Page.HeaderLineColor = kept;
            (report.*kind.build)();
            EXPECT_EQ(report.Page.ShowHeaderLine, c.showLine);
            EXPECT_EQ(report.Page.HeaderLineWidth, c.wantWidth);
            EXPECT_EQ(report.Page.HeaderLineColor, c.wantColor);
            EXPECT_EQ(report.Page.IncludeColumnLabels, !c.omitLabels);
            EXPECT_EQ(report.Page.ColumnLabelTextColor, grey);
            EXPECT_EQ(report.Page.FirstGroupOffset, 12);
            EXPECT_EQ(report.Page.InterProjectOffset, 18);
        }
    }
}

TEST_F(DefaultSpecsTest, WrapNotesWrapsTheNotesColumnWhereverItStands)
{
    Prefs::BoolPrefs(Prefs::kWrapNotesByDefault) = true;
    // The wrap column of each kind, joined over its rows.
    const struct {
        Kind kind;
        const char* wraps;
    } cases[] = {
        {kDate, ",,,1,,,"},
        {kProject, ",,1,,,"},
        {kProjectSummary, ",,"},
        {kProjectTotals, ",,"},
        {kCategory, ",,,,,"}, // no Notes column
        {kEmployee, ",,,,1,,"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind.name);
        const auto report = Build(c.kind);
        EXPECT_EQ(Column(report->Layout().columns, &GridColumnSpec::wrap), QString::fromLatin1(c.wraps));
    }
}
