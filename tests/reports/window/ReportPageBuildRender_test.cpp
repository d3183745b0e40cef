// A report gathered from a real data file, built on its page as its window
// builds it, rendered to PDF, read back from outside, and taken down.
#include "data/CurrencyFormat.h"
#include "reports/engine/SubtotalsTestFile.h"
#include "reports/engine/modReport.h"
#include "reports/output/PDFReportPrinter.h"
#include "reports/output/PdfCheck.h"
#include "reports/window/ReportPageBuild.h"
#include "reports/window/items/ReportPage.h"
#include "reports/window/items/TextRect.h"

#include <QGraphicsScene>
#include <QTemporaryDir>

namespace {

class PageBuildRender : public SubtotalsTestFile {
protected:
    // Set before any test body runs, so the amounts are formatted under this setting from the
    // first build on.
    PageBuildRender() { Prefs::BoolPrefs(Prefs::kShowCents) = true; }
    // Lives as long as the fixture and collects the messages, which the print check below quotes
    // when no file comes back.
    ScriptedPrompter::Scope prompter;
};

// Members not listed here keep their defaults. The tests pass H as the part for the header and F
// for the footer.
FieldSpec RenderFieldSpec(int id, const QString& text, int left, int top, const QString& part)
{
    FieldSpec f;
    f.id = id;
    f.fieldText = text;
    f.left = left;
    f.top = top;
    f.part = part;
    return f;
}

} // namespace

TEST_F(PageBuildRender, AReportWithGroupsIsBuiltRenderedAndTakenDownWhole)
{
    // Adds 40 entries: 30 in the default project, and 10 in Beta for i = 0, 3, up to 27. Their
    // hours come to 22.5 + 15 = 37.5, with quarter hours among them so that fractions reach the
    // totals.
    for (int i = 0; i < 30; ++i) {
        Add({.category = Research, .day = kDay + i % 10, .hours = 0.25 * (i % 5 + 1), .net = 20.5 + i});
        if (i % 3 == 0)
            Add({.project = Beta, .category = Research, .day = kDay + i % 7, .hours = 1.5, .net = 88.25 + i});
    }
    Exec(QStringLiteral("UPDATE FileInfoDataTable SET fi_BusinessInfo = ?"),
         {QStringLiteral("Lee Partners\rLaw Office\r")});

    auto report = modReport::NewReportControl();
    ShowAll(*report, ReportType::MultiProject);
    // Names made from the column id can be recognized in the PDF text, where Col13 is looked for.
    for (GridColumnSpec& column : report->Layout().columns) {
        column.width = 70;
        column.name = QStringLiteral("Col%1").arg(column.id.Text());
    }
    report->SetInited(true);
    report->Page.FontSize = 9;
    report->Page.LeftMargin = 20;
    report->Page.ShowLabels = true;
    report->Page.IncludeColumnLabels = true;
    report->Page.FirstGroupOffset = 10;
    report->Page.InterProjectOffset = 20;
    report->Page.HeaderHeight = 120;
    report->Page.FooterHeight = 60;
    report->Title(QStringLiteral("Quarterly Billing"));
    // Field -43 is given no text of its own. The PDF must still contain Lee Partners, which this
    // test writes only into the data file's business information.
    report->Layout().fields << RenderFieldSpec(101, QStringLiteral("Prepared for the partners"), 300, 40,
                                               QStringLiteral("H"))
                            << RenderFieldSpec(-43, QString(), 20, 40, QStringLiteral("H"))
                            << RenderFieldSpec(201, QStringLiteral("Thank you"), 20, 30, QStringLiteral("F"));
    DrawItemSpec line;
    line.id = 1001;
    line.typeName = QStringLiteral("HLineItem");
    line.section = QStringLiteral("H");
    line.left = 20;
    line.top = 90;
    line.width = 500;
    line.height = 1;
    line.lineWidth = 1;
    report->Layout().drawItems << line;
    report->MakeReport(false, true);
    const ReportGroups groups = report->ShownGroups();
    // Two projects make two groups; the grid counts below depend on this, so the test stops if it
    // fails.
    ASSERT_EQ(groups.size(), 2);

    ReportPage page;
    ReportPageBuild build(page, report->ReportID);
    // Set before Build, since the height limits how much is laid out on screen: one grid is
    // expected for the two groups.
    build.WindowHeight = 700;
    build.Build(groups);
    ASSERT_EQ(build.GetGridCount(), 1);
    EXPECT_GT(build.bottom, page.body.Top);
    // Without this check an empty list would let the loop over the totals pass without testing
    // anything.
    ASSERT_FALSE(page.ReportTotals().isEmpty());
    EXPECT_EQ(build.TotalsGrid, build.GetNthGrid(0));
    ASSERT_NE(build.TotalFld, nullptr);
    EXPECT_EQ(build.TotalFld->GetFieldLabel(), build.TotalLabel.data());
    // Taken from the report rather than the page, so the field text is compared with an
    // independent total.
    const QString hours = ReportPageBuild::FormatTotal(FieldId::Hours, report->GetTotalHours());
    QStringList totals;
    for (const TextRect* field : page.ReportTotals()) {
        totals << field->Text;
        EXPECT_EQ(field->Top(), page.footer.Top + 10);
    }
    EXPECT_TRUE(totals.contains(hours)) << totals.join(QLatin1Char('|')).toStdString();
    // A refresh writes the same texts.
    build.RefreshTotalFields();
    QStringList again;
    for (const TextRect* field : page.ReportTotals())
        again << field->Text;
    // List equality covers count and order too, so a refresh may neither add fields nor shuffle
    // them.
    EXPECT_EQ(again, totals);

    // The group past the page is laid out for printing alone, and printed.
    const ReportPrintModel model = build.PrintModel();
    // The page itself holds one grid, but the print model must carry both groups or the PDF would
    // lose the second.
    ASSERT_EQ(model.grids.size(), 2);

    // The directory is deleted with this object, so the PDF has to be read back before the test
    // ends.
    QTemporaryDir out;
    PDFReportPrinter printer(*report, model);
    const QString file = printer.PrintDoc(out.path());
    ASSERT_FALSE(file.isEmpty()) << prompter->Messages().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(PdfCheck::QpdfCheckPasses(file));
    const QString text = PdfCheck::Text(file);
    for (const QString& shown : {QStringLiteral("Quarterly Billing"), QStringLiteral("Prepared for the partners"),
                                 QStringLiteral("Lee Partners"), QStringLiteral("Thank you"), QStringLiteral("Col13"),
                                 QStringLiteral("Audit"), QStringLiteral("Review"), hours})
        EXPECT_TRUE(text.contains(shown)) << shown.toStdString() << "\n" << text.toStdString();
    const QString net = CurrencyFormat::FormatCurr(report->GetReportTotal(FieldId::Net), true);
    EXPECT_TRUE(text.contains(net)) << net.toStdString();

    build.ClearPage();
    EXPECT_TRUE(page.Scene().items().isEmpty());
    // A cleared page reports -1 rather than 0.
    EXPECT_EQ(build.GetGridCount(), -1);
    modReport::RemoveReportDictEntry(report->ReportID);
}

TEST_F(PageBuildRender, TheBusinessInformationComesFromTheDataFileOrIsTheDefaultText)
{
    // The untouched data file has no business information yet, so the default applies.
    EXPECT_EQ(ReportPageBuild::GetBusinessInfo(), ReportPageBuild::DefaultBusinessInfo());
    // The apostrophe goes in as a bound value, and the text must come back unaltered, closing
    // carriage return included.
    Exec(QStringLiteral("UPDATE FileInfoDataTable SET fi_BusinessInfo = ?"), {QStringLiteral("O'Neil & Sons\r")});
    EXPECT_EQ(ReportPageBuild::GetBusinessInfo(), QStringLiteral("O'Neil & Sons\r"));
    // Emptying the field again must bring back the default and not a blank text.
    Exec(QStringLiteral("UPDATE FileInfoDataTable SET fi_BusinessInfo = ?"), {QString()});
    EXPECT_EQ(ReportPageBuild::GetBusinessInfo(), ReportPageBuild::DefaultBusinessInfo());
}
