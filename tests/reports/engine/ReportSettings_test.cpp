#include "invoices/Invoice.h"
#include "reports/engine/ReportControl.h"
#include "reports/engine/ReportLayoutTestSupport.h"
#include "reports/engine/ReportSettings.h"

#include <QColor>
#include <gtest/gtest.h>

namespace {

using RC = ReportControl;

// Every value the snapshot keeps, derived from one number so two layouts
// differ in each of them.
void FillLayout(ReportControl& r, int n)
{
    r.TextFont = QStringLiteral("Text%1").arg(n);
    r.FontSize = 10 + n;
    r.Title(QStringLiteral("Title %1").arg(n));
    r.TitleLeft = 20 + n;
    r.TitleTop = 30 + n;
    r.TitleWidth = 200 + n;
    r.TitleHeight = 40 + n;
    r.TitleSize = 18 + n;
    r.TitleFont = QStringLiteral("TitleFont%1").arg(n);
    r.TitleLineSpacing = 2 + n;
    r.TitleBold = n % 2 == 1;
    r.TitleItalic = n % 2 == 0;
    r.TitleUnderline = n % 2 == 1;
    r.TitleTextColor = QColor(n, 2, 3);
    r.BodyLabelLeft = 50 + n;
    r.ColumnTextLeading = 12 + n;
    r.FieldFont = QStringLiteral("Field%1").arg(n);
    r.FieldSize = 9 + n;
    r.SetFooterHeight(60 + n);
    r.SetHeaderHeight(100 + n);
    r.ShowLabels = n % 2 == 1;
    r.ShowHeaderLine = n % 2 == 0;
    r.HeaderLineWidth = 1 + n;
    r.HeaderLineColor = QColor(4, n, 6);
    r.FirstGroupOffset = 5 + n;
    r.InterProjectOffset = 15 + n;
    r.IncludeColumnLabels = n % 2 == 1;
    r.ColumnLabelTextColor = QColor(7, 8, n);
}

void ExpectLayout(const ReportControl& r, int n)
{
    SCOPED_TRACE(n);
    EXPECT_EQ(r.TextFont, QStringLiteral("Text%1").arg(n));
    EXPECT_EQ(r.FontSize, 10 + n);
    EXPECT_EQ(r.Title(), QStringLiteral("Title %1").arg(n));
    EXPECT_EQ(r.TitleLeft, 20 + n);
    EXPECT_EQ(r.TitleTop, 30 + n);
    EXPECT_EQ(r.TitleWidth, 200 + n);
    EXPECT_EQ(r.TitleHeight, 40 + n);
    EXPECT_EQ(r.TitleSize, 18 + n);
    EXPECT_EQ(r.TitleFont, QStringLiteral("TitleFont%1").arg(n));
    EXPECT_EQ(r.TitleLineSpacing, 2 + n);
    EXPECT_EQ(r.TitleBold, n % 2 == 1);
    EXPECT_EQ(r.TitleItalic, n % 2 == 0);
    EXPECT_EQ(r.TitleUnderline, n % 2 == 1);
    EXPECT_EQ(r.TitleTextColor, QColor(n, 2, 3));
    EXPECT_EQ(r.BodyLabelLeft, 50 + n);
    EXPECT_EQ(r.ColumnTextLeading, 12 + n);
    EXPECT_EQ(r.FieldFont, QStringLiteral("Field%1").arg(n));
    EXPECT_EQ(r.FieldSize, 9 + n);
    EXPECT_EQ(r.GetFooterHeight(), 60 + n);
    EXPECT_EQ(r.GetHeaderHeight(), 100 + n);
    EXPECT_EQ(r.ShowLabels, n % 2 == 1);
    EXPECT_EQ(r.ShowHeaderLine, n % 2 == 0);
    EXPECT_EQ(r.HeaderLineWidth, 1 + n);
    EXPECT_EQ(r.HeaderLineColor, QColor(4, n, 6));
    EXPECT_EQ(r.FirstGroupOffset, 5 + n);
    EXPECT_EQ(r.InterProjectOffset, 15 + n);
    EXPECT_EQ(r.IncludeColumnLabels, n % 2 == 1);
    EXPECT_EQ(r.ColumnLabelTextColor, QColor(7, 8, n));
}

// A small layout of grid columns, fields and drawn items, the grid's left
// margin included.
void FillTables(ReportControl& r)
{
    ReportLayout& layout = r.Layout();
    layout.gridLeft = 36;
    layout.columns.append(LayoutTest::ColumnOf(7));
    layout.columns.last().width = 60;
    layout.columns.append(LayoutTest::ColumnOf(13));
    layout.columns.last().width = 40;
    layout.AddField(9).left = 80;
    layout.drawItems.append(LayoutTest::DrawItemOf(1001));
    layout.drawItems.last().typeName = QStringLiteral("HLine");
}

using Tables = ReportLayout;

Tables TablesOf(const ReportControl& r)
{
    return r.Layout();
}

} // namespace

TEST(ReportSettingsTest, NoSnapshotNoRestore)
{
    ReportControl report(1);
    FillLayout(report, 1);
    const auto layout = report.SharedLayout();
    EXPECT_EQ(report.Settings(), nullptr);
    EXPECT_FALSE(report.RestoreSettings());
    ExpectLayout(report, 1);
    EXPECT_EQ(report.SharedLayout(), layout);
}

TEST(ReportSettingsTest, DiscardingEditsPutsEveryKeptValueBack)
{
    ReportControl report(1);
    FillLayout(report, 1);
    report.SaveSettings();
    FillLayout(report, 2);
    ASSERT_TRUE(report.RestoreSettings());
    ExpectLayout(report, 1);
}

TEST(ReportSettingsTest, SnapshotHoldsTheValuesUnderTheirKeys)
{
    Invoice invoice(1);
    FillLayout(invoice, 3);
    invoice.SaveSettings();
    const ReportSettings* s = invoice.Settings();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->TextFont, QStringLiteral("Text3"));
    EXPECT_EQ(s->ReportTitle, QStringLiteral("Title 3"));
    EXPECT_EQ(s->HeaderHeight, 103);
    EXPECT_EQ(s->FooterHeight, 63);
    EXPECT_EQ(s->TitleTextColor, QColor(3, 2, 3));
    EXPECT_EQ(s->ColumnLabelTextColor, QColor(7, 8, 3));
    // The layout in the snapshot is its own copy, not the report's layout.
    EXPECT_NE(&s->Layout, &invoice.Layout());
    EXPECT_EQ(s->Layout, invoice.Layout());
}

TEST(ReportSettingsTest, TitleAlignmentFillAndFrameAreNotPutBack)
{
    ReportControl report(1);
    report.SaveSettings();
    report.TitleAlign = 2;
    report.TitleBackFill = true;
    report.TitleFillColor = QColor(1, 2, 3);
    report.TitleLineWidth = 4;
    report.TitleLineColor = QColor(5, 6, 7);
    report.PageSetupString = QStringLiteral("letter");
    report.BackgroundFile = QStringLiteral("/tmp/back.pdf");
    report.LeftMargin = 44;
    ASSERT_TRUE(report.RestoreSettings());
    EXPECT_EQ(report.TitleAlign, 2);
    EXPECT_TRUE(report.TitleBackFill);
    EXPECT_EQ(report.TitleFillColor, QColor(1, 2, 3));
    EXPECT_EQ(report.TitleLineWidth, 4);
    EXPECT_EQ(report.TitleLineColor, QColor(5, 6, 7));
    EXPECT_EQ(report.PageSetupString, QStringLiteral("letter"));
    EXPECT_EQ(report.BackgroundFile, QStringLiteral("/tmp/back.pdf"));
    EXPECT_EQ(report.LeftMargin, 44);
}

TEST(ReportSettingsTest, TablesComeBackAfterEveryKindOfEdit)
{
    struct Case {
        const char* what;
        void (*edit)(ReportControl&);
    };
    const Case cases[] = {
        {"cells set in place",
         [](ReportControl& r) {
             r.Layout().columns[0].width = 99;
             r.Layout().gridLeft = 10;
             r.Layout().fields[0].left = 300;
             r.Layout().drawItems[0].top = 12;
         }},
        {"rows added and deleted",
         [](ReportControl& r) {
             r.Layout().columns.removeFirst();
             r.Layout().AddField(10);
             r.Layout().drawItems.append(LayoutTest::DrawItemOf(1002));
         }},
        {"layout replaced", [](ReportControl& r) { r.SetLayout(ReportLayout()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReportControl report(1);
        FillTables(report);
        const Tables shown = TablesOf(report);
        report.SaveSettings();
        c.edit(report);
        ASSERT_NE(TablesOf(report), shown);
        ASSERT_TRUE(report.RestoreSettings());
        EXPECT_EQ(TablesOf(report), shown);
        // The restored tables are the report's own to edit: a second round
        // of edits is discarded just the same.
        c.edit(report);
        ASSERT_TRUE(report.RestoreSettings());
        EXPECT_EQ(TablesOf(report), shown);
        EXPECT_NE(&report.Layout(), &report.Settings()->Layout);
    }
}

TEST(ReportSettingsTest, ANewSnapshotReplacesTheOld)
{
    // Saving the layout as a template takes a new snapshot: discarding later
    // edits returns to the saved layout, not the one first shown.
    ReportControl report(1);
    FillTables(report);
    FillLayout(report, 1);
    report.SaveSettings();
    report.Layout().fields[0].left = 200;
    FillLayout(report, 2);
    const Tables saved = TablesOf(report);
    report.SaveSettings();
    report.Layout().fields[0].left = 400;
    FillLayout(report, 3);
    ASSERT_TRUE(report.RestoreSettings());
    ExpectLayout(report, 2);
    EXPECT_EQ(TablesOf(report), saved);
}

TEST(ReportSettingsTest, LogoNumbersOnlyWithALogo)
{
    struct Case {
        const char* what;
        QString logo;
        int expectedNumber;  // each of the four after the restore
    };
    const Case cases[] = {
        {"with a logo", QStringLiteral("/data/logo.png"), 5},
        {"without a logo", QString(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReportControl report(1);
        report.LogoFile = c.logo;
        report.LogoLeft = report.LogoTop = report.LogoScale = report.LogoLayer = 5;
        report.SaveSettings();
        const ReportSettings* s = report.Settings();
        EXPECT_EQ(s->LogoFile, c.logo);
        const bool kept = !c.logo.isEmpty();
        EXPECT_EQ(s->LogoLeft.has_value(), kept);
        EXPECT_EQ(s->LogoTop.has_value(), kept);
        EXPECT_EQ(s->LogoScale.has_value(), kept);
        EXPECT_EQ(s->LogoLayer.has_value(), kept);

        report.LogoFile = QStringLiteral("/data/other.png");
        report.LogoLeft = report.LogoTop = report.LogoScale = report.LogoLayer = 9;
        ASSERT_TRUE(report.RestoreSettings());
        EXPECT_EQ(report.LogoFile, c.logo);
        for (int number : {report.LogoLeft, report.LogoTop, report.LogoScale, report.LogoLayer})
            EXPECT_EQ(number, c.expectedNumber);
    }
}
