/*
 * Exercises how a report's layout is saved, edited and put back. Two routes are covered: the
 * snapshot a report keeps itself (SaveSettings, then RestoreSettings after edits) and a
 * free-standing ReportSettings value taken with Of and written back with ApplyTo. The two differ
 * in reach, since the kept snapshot leaves some page values as edited while the free-standing one
 * restores them too. FillLayout and ExpectLayout write and check the same values from one number;
 * FillTables and TablesOf do the like for columns, fields and drawn items.
 */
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
    r.Page.TextFont = QStringLiteral("Text%1").arg(n);
    r.Page.FontSize = 10 + n;
    // The title and the two heights further down are set through methods and not through Page; the
    // snapshot test finds them as Page.ReportTitle, Page.HeaderHeight and Page.FooterHeight.
    r.Title(QStringLiteral("Title %1").arg(n));
    r.Page.TitleLeft = 20 + n;
    r.Page.TitleTop = 30 + n;
    r.Page.TitleWidth = 200 + n;
    r.Page.TitleHeight = 40 + n;
    r.Page.TitleSize = 18 + n;
    r.Page.TitleFont = QStringLiteral("TitleFont%1").arg(n);
    r.Page.TitleLineSpacing = 2 + n;
    // The flags carry only the parity of n: 1 turns bold on and italic off, 2 does the reverse.
    // Layouts that are to differ in the flags as well need one odd and one even number; 1 and 3
    // would share them all.
    r.Page.TitleBold = n % 2 == 1;
    r.Page.TitleItalic = n % 2 == 0;
    r.Page.TitleUnderline = n % 2 == 1;
    // The number goes into red here, into green for the header line and into blue for the column
    // labels, so mixed-up colours do not match. It has to stay within 0 to 255 for QColor to be
    // valid.
    r.Page.TitleTextColor = QColor(n, 2, 3);
    r.Page.BodyLabelLeft = 50 + n;
    r.Page.ColumnTextLeading = 12 + n;
    r.Page.FieldFont = QStringLiteral("Field%1").arg(n);
    r.Page.FieldSize = 9 + n;
    r.SetFooterHeight(60 + n);
    r.SetHeaderHeight(100 + n);
    r.Page.ShowLabels = n % 2 == 1;
    r.Page.ShowHeaderLine = n % 2 == 0;
    r.Page.HeaderLineWidth = 1 + n;
    r.Page.HeaderLineColor = QColor(4, n, 6);
    r.Page.FirstGroupOffset = 5 + n;
    r.Page.InterProjectOffset = 15 + n;
    r.Page.IncludeColumnLabels = n % 2 == 1;
    r.Page.ColumnLabelTextColor = QColor(7, 8, n);
}

// Mirrors FillLayout line by line, so a value added or changed there needs the same formula here.
// The checks are EXPECTs, so one run reports each value that is off, with n in the trace.
void ExpectLayout(const ReportControl& r, int n)
{
    SCOPED_TRACE(n);
    EXPECT_EQ(r.Page.TextFont, QStringLiteral("Text%1").arg(n));
    EXPECT_EQ(r.Page.FontSize, 10 + n);
    EXPECT_EQ(r.Title(), QStringLiteral("Title %1").arg(n));
    EXPECT_EQ(r.Page.TitleLeft, 20 + n);
    EXPECT_EQ(r.Page.TitleTop, 30 + n);
    EXPECT_EQ(r.Page.TitleWidth, 200 + n);
    EXPECT_EQ(r.Page.TitleHeight, 40 + n);
    EXPECT_EQ(r.Page.TitleSize, 18 + n);
    EXPECT_EQ(r.Page.TitleFont, QStringLiteral("TitleFont%1").arg(n));
    EXPECT_EQ(r.Page.TitleLineSpacing, 2 + n);
    EXPECT_EQ(r.Page.TitleBold, n % 2 == 1);
    EXPECT_EQ(r.Page.TitleItalic, n % 2 == 0);
    EXPECT_EQ(r.Page.TitleUnderline, n % 2 == 1);
    EXPECT_EQ(r.Page.TitleTextColor, QColor(n, 2, 3));
    EXPECT_EQ(r.Page.BodyLabelLeft, 50 + n);
    EXPECT_EQ(r.Page.ColumnTextLeading, 12 + n);
    EXPECT_EQ(r.Page.FieldFont, QStringLiteral("Field%1").arg(n));
    EXPECT_EQ(r.Page.FieldSize, 9 + n);
    EXPECT_EQ(r.GetFooterHeight(), 60 + n);
    EXPECT_EQ(r.GetHeaderHeight(), 100 + n);
    EXPECT_EQ(r.Page.ShowLabels, n % 2 == 1);
    EXPECT_EQ(r.Page.ShowHeaderLine, n % 2 == 0);
    EXPECT_EQ(r.Page.HeaderLineWidth, 1 + n);
    EXPECT_EQ(r.Page.HeaderLineColor, QColor(4, n, 6));
    EXPECT_EQ(r.Page.FirstGroupOffset, 5 + n);
    EXPECT_EQ(r.Page.InterProjectOffset, 15 + n);
    EXPECT_EQ(r.Page.IncludeColumnLabels, n % 2 == 1);
    EXPECT_EQ(r.Page.ColumnLabelTextColor, QColor(7, 8, n));
}

// A small layout of grid columns, fields and drawn items, the grid's left
// margin included.
void FillTables(ReportControl& r)
{
    // The edits in the tests index columns[0], fields[0] and drawItems[0], so at least one of each
    // has to be added here.
    ReportLayout& layout = r.Layout();
    layout.gridLeft = 36;
    layout.columns.append(LayoutTest::ColumnOf(7));
    layout.columns.last().width = 60;
    layout.columns.append(LayoutTest::ColumnOf(13));
    layout.columns.last().width = 40;
    layout.AddField(FieldId::Client).left = 80;
    layout.drawItems.append(LayoutTest::DrawItemOf(1001));
    layout.drawItems.last().typeName = QStringLiteral("HLine");
}

using Tables = ReportLayout;

// Returns a copy, so the result keeps the tables as they were while the report is edited further.
// A reference would follow the edits and compare equal to itself.
Tables TablesOf(const ReportControl& r)
{
    return r.Layout();
}

} // namespace

TEST(ReportSettingsTest, NoSnapshotNoRestore)
{
    ReportControl report(1);
    FillLayout(report, 1);
    // Taken before the refused restore, to show afterwards that the report still has the same
    // layout and was not given a new one.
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
    // 2 differs from 1 in the flags too, so a value the restore missed would still show its figure
    // for 2, such as a font size of 12 where 11 is expected.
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
    EXPECT_EQ(s->Page.TextFont, QStringLiteral("Text3"));
    EXPECT_EQ(s->Page.ReportTitle, QStringLiteral("Title 3"));
    // 100 + 3 and 60 + 3, from FillLayout's formulas for the two heights.
    EXPECT_EQ(s->Page.HeaderHeight, 103);
    EXPECT_EQ(s->Page.FooterHeight, 63);
    EXPECT_EQ(s->Page.TitleTextColor, QColor(3, 2, 3));
    EXPECT_EQ(s->Page.ColumnLabelTextColor, QColor(7, 8, 3));
    // The layout in the snapshot is its own copy, not the report's layout.
    EXPECT_NE(&s->Layout, &invoice.Layout());
    EXPECT_EQ(s->Layout, invoice.Layout());
}

TEST(ReportSettingsTest, TitleAlignmentFillAndFrameAreNotPutBack)
{
    ReportControl report(1);
    // The snapshot is taken of a new report, before the values below are set, so the later checks
    // see what the restore does to values edited since.
    report.SaveSettings();
    report.Page.TitleAlign = 2;
    report.Page.TitleBackFill = true;
    report.Page.TitleFillColor = QColor(1, 2, 3);
    report.Page.TitleLineWidth = 4;
    report.Page.TitleLineColor = QColor(5, 6, 7);
    report.Page.PageSetupString = QStringLiteral("letter");
    report.Page.BackgroundFile = QStringLiteral("/tmp/back.pdf");
    report.Page.LeftMargin = 44;
    ASSERT_TRUE(report.RestoreSettings());
    EXPECT_EQ(report.Page.TitleAlign, 2);
    EXPECT_TRUE(report.Page.TitleBackFill);
    EXPECT_EQ(report.Page.TitleFillColor, QColor(1, 2, 3));
    EXPECT_EQ(report.Page.TitleLineWidth, 4);
    EXPECT_EQ(report.Page.TitleLineColor, QColor(5, 6, 7));
    EXPECT_EQ(report.Page.PageSetupString, QStringLiteral("letter"));
    EXPECT_EQ(report.Page.BackgroundFile, QStringLiteral("/tmp/back.pdf"));
    EXPECT_EQ(report.Page.LeftMargin, 44);
}

TEST(ReportSettingsTest, TablesComeBackAfterEveryKindOfEdit)
{
    struct Case {
        const char* what;
        // The lambdas capture nothing and so convert to a plain function pointer, which lets the
        // loop run the same edit twice on one report.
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
             // Leaves one of the two columns. The second round can remove the first again only
             // because the restore has brought both back.
             r.Layout().columns.removeFirst();
             r.Layout().AddField(FieldId::Project);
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
        // Makes sure the edit changed the tables; otherwise the checks below would hold even if
        // the restore did nothing.
        ASSERT_NE(TablesOf(report), shown);
        ASSERT_TRUE(report.RestoreSettings());
        EXPECT_EQ(TablesOf(report), shown);
        // The restored tables are the report's own to edit: a second round
        // of edits is discarded just the same.
        c.edit(report);
        // No new SaveSettings comes in between: a restore does not use up the snapshot.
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
    // Holds the field's left at 200, between the 80 set by FillTables and the 400 set after the
    // second save.
    const Tables saved = TablesOf(report);
    report.SaveSettings();
    report.Layout().fields[0].left = 400;
    FillLayout(report, 3);
    ASSERT_TRUE(report.RestoreSettings());
    // 2 has the other parity from 1 and 3, so the flags too would tell the second snapshot from
    // the first and from the discarded edits.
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
        report.Page.LogoFile = c.logo;
        // The four numbers are 5 in both cases, so the 0 expected without a logo comes from taking
        // the snapshot and not from the report.
        report.Page.LogoLeft = report.Page.LogoTop = report.Page.LogoScale = report.Page.LogoLayer = 5;
        report.SaveSettings();
        const ReportSettings* s = report.Settings();
        EXPECT_EQ(s->Page.LogoFile, c.logo);
        for (int number : {s->Page.LogoLeft, s->Page.LogoTop, s->Page.LogoScale, s->Page.LogoLayer})
            EXPECT_EQ(number, c.expectedNumber);

        // Both cases now have a logo and 9s, so the restore has to overwrite them: back to 5 with
        // the first logo, and to 0 with no logo file in the second case.
        report.Page.LogoFile = QStringLiteral("/data/other.png");
        report.Page.LogoLeft = report.Page.LogoTop = report.Page.LogoScale = report.Page.LogoLayer = 9;
        ASSERT_TRUE(report.RestoreSettings());
        EXPECT_EQ(report.Page.LogoFile, c.logo);
        for (int number : {report.Page.LogoLeft, report.Page.LogoTop, report.Page.LogoScale, report.Page.LogoLayer})
            EXPECT_EQ(number, c.expectedNumber);
    }
}

// The whole layout, as the report window's undo steps hold it, puts back
// what a discarded snapshot leaves as it is, and keeps the logo place of a
// report without a logo.
TEST(ReportSettingsTest, TheWholeLayoutPutsBackEveryValue)
{
    ReportControl report(1);
    FillLayout(report, 1);
    report.Page.TitleAlign = 1;
    report.Page.LeftMargin = 30;
    report.Page.PageSetupString = QStringLiteral("a4");
    // No logo file is set here. SaveSettings would record 0 for this number, as the logo test
    // shows, while Of keeps the 12.
    report.Page.LogoLeft = 12;
    const ReportSettings whole = ReportSettings::Of(report);
    EXPECT_EQ(whole.Page.LogoLeft, 12);
    FillLayout(report, 2);
    report.Page.TitleAlign = 2;
    report.Page.LeftMargin = 44;
    report.Page.PageSetupString = QStringLiteral("letter");
    report.Page.LogoLeft = 0;
    // Writes into the report from a const value, without the report having taken a snapshot of its
    // own.
    whole.ApplyTo(report);
    ExpectLayout(report, 1);
    EXPECT_EQ(report.Page.TitleAlign, 1);
    EXPECT_EQ(report.Page.LeftMargin, 30);
    EXPECT_EQ(report.Page.PageSetupString, QStringLiteral("a4"));
    EXPECT_EQ(report.Page.LogoLeft, 12);
    // The report gets a layout object of its own, so editing it afterwards does not reach into the
    // held value.
    EXPECT_NE(&report.Layout(), &whole.Layout);
    // Taking the whole layout again gives an equal value, which closes the round trip beyond the
    // values checked one by one above.
    EXPECT_TRUE(ReportSettings::Of(report) == whole);
}
