#include "reports/output/PrintModelBuilder.h"

#include "PdfCheck.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "reports/engine/ReportControl.h"
#include "reports/output/PDFReportPrinter.h"
#include "reports/window/items/DrawRect.h"
#include "reports/window/items/LabelText.h"
#include "reports/window/items/ReportFonts.h"
#include "reports/window/items/ReportPage.h"
#include "reports/window/items/TextRect.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolders.h"

#include <QFile>
#include <QHash>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <utility>
#include <gtest/gtest.h>
#include <sys/stat.h>

// The page's own items reach the PDF: title, header field with its label,
// footer fields on every page, the report total on the last page only, and
// drawn lines; the temporary file stays inside the caller's folder.
TEST(PrintModelBuilder, PageItemsPrintWhereTheReportPutsThem)
{
    TempFolders folders;
    ScriptedPrompter::Scope prompter;
    Prefs::BytePrefs(Prefs::kLabelMarginSpaces) = 1;
    ReportControl report(1);
    report.Page.FontSize = 10;
    report.Page.PageCountType = 4;
    Prefs::StringPrefs(Prefs::kPageWord) = QStringLiteral("Sheet");
    const int height = int(PDFReportPrinter::PageLayout(QString()).fullRectPoints().height());

    ReportPage page;
    page.header = {0, 90};
    page.body = {90, height - 150};
    page.footer = {height - 60, 60};
    TextRect* title = page.NewField(QStringLiteral("Quarterly Report"), -5, 40, 20, LayoutSection::Header, {}, 16);
    page.SetTitleText(title);
    TextRect* client = page.NewField(QStringLiteral("Acme Mills"), 0, 200, 50, LayoutSection::Header, {}, 10);
    page.NewLabel(QStringLiteral("Client:"), 0, LayoutSection::Header, 100, 50, client, {}, 10);
    client->SetShowLabel(true);
    page.NewField(QStringLiteral("#"), 32, 400, height - 40, LayoutSection::Footer, {}, 10);
    TextRect* total =
        page.NewField(QStringLiteral("GrandTotal 99.00"), 0, 40, height - 40, LayoutSection::Footer, {}, 10);
    page.AddReportTotal(total);
    page.NewDrawItem(SceneItemKind::HorizontalLine, 40, 80, 500, 2, LayoutSection::Header);

    PrintModelBuilder builder(page, QStringLiteral("Window Title"));
    ReportPrintModel model = builder.Model();
    // Two groups that show only their captions.
    for (int g = 0; g < 2; ++g) {
        PrintGrid grid;
        PrintText caption;
        caption.SetText(QStringLiteral("Caption%1").arg(g));
        PrintTextLook look;
        look.section = LayoutSection::Body;
        look.style.font = title->GetQFont();
        caption.SetLook(look);
        caption.rect = QRect(40, 0, 300, 14);
        grid.items.AddBody(model.Add(caption));
        grid.bodyFldOnly = true;
        model.grids << grid;
    }
    ASSERT_EQ(model.texts[model.title].Text(), QStringLiteral("Quarterly Report"));
    ASSERT_EQ(model.headerFields.size(), 2);

    QTemporaryDir out;
    PDFReportPrinter printer(report, model);
    const QString file = printer.PrintDoc(out.path());
    ASSERT_FALSE(file.isEmpty());
    EXPECT_TRUE(file.startsWith(out.path()));
    EXPECT_EQ(PdfCheck::Info(file, QStringLiteral("Title")), QStringLiteral("Window Title"));
    const QString text = PdfCheck::Text(file);
    EXPECT_EQ(text.count(QStringLiteral("Quarterly Report")), PdfCheck::Pages(file));
    EXPECT_TRUE(text.contains(QStringLiteral("Client:")));
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Sheet +1/%1").arg(PdfCheck::Pages(file)))))
        << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("GrandTotal 99.00")), 1);
    EXPECT_TRUE(text.contains(QStringLiteral("Caption0")));
    EXPECT_TRUE(text.contains(QStringLiteral("Caption1")));
    // The label ends one margin unit before its field.
    double labelEnd = 0;
    double fieldStart = 0;
    for (const PdfCheck::Word& w : PdfCheck::Words(file)) {
        if (w.page == 1 && w.text == QStringLiteral("Client:"))
            labelEnd = w.xMax;
        if (w.page == 1 && w.text == QStringLiteral("Acme"))
            fieldStart = w.xMin;
    }
    EXPECT_GT(fieldStart, labelEnd);
    EXPECT_LT(fieldStart - labelEnd, 12);
}

// A page item's text with a line end (a new line or a return) prints a line
// each side of it, counted and drawn, and one without prints on one line:
// its line ends are found as its text is set, taken from the page or set
// again.
TEST(PrintModelBuilder, ATextsLineEndsAreKeptAsTheItemIsTaken)
{
    TempFolders folders;
    ScriptedPrompter::Scope prompter;
    ReportControl report(1);
    report.Page.FontSize = 10;
    report.Page.PageCountType = 4;
    const int height = int(PDFReportPrinter::PageLayout(QString()).fullRectPoints().height());

    ReportPage page;
    page.header = {0, 200};
    page.body = {200, height - 260};
    page.footer = {height - 60, 60};
    page.NewField(QStringLiteral("Acme Mills\n12 Weir Road"), 0, 40, 20, LayoutSection::Header, {}, 10);
    page.NewField(QStringLiteral("Suite Four\rBack Lane"), 0, 40, 80, LayoutSection::Header, {}, 10);
    page.NewField(QStringLiteral("Plain Caption"), 0, 40, 140, LayoutSection::Header, {}, 10);
    page.NewField(QStringLiteral("#"), 32, 400, height - 40, LayoutSection::Footer, {}, 10);

    ReportPrintModel model = PrintModelBuilder(page, QStringLiteral("Lines")).Model();
    QHash<QString, bool> ends;
    for (const PrintText& text : model.texts)
        ends.insert(text.Text(), text.HasLineEnds());
    EXPECT_TRUE(ends.value(QStringLiteral("Acme Mills\n12 Weir Road")));
    EXPECT_TRUE(ends.value(QStringLiteral("Suite Four\rBack Lane")));
    EXPECT_FALSE(ends.value(QStringLiteral("Plain Caption"), true));
    // Body items whose texts are set on them, one set again after the
    // first was taken.
    PrintGrid grid;
    PrintText set;
    PrintTextLook look;
    look.section = LayoutSection::Body;
    look.style.font = ReportFonts::Font(QStringLiteral("Helvetica"), 10);
    set.SetLook(look);
    set.rect = QRect(40, 0, 300, 14);
    set.SetText(QStringLiteral("Body Above\nBody Below"));
    EXPECT_TRUE(set.HasLineEnds());
    grid.items.AddBody(model.Add(set));
    PrintText again = set;
    again.SetText(QStringLiteral("One Body Line"));
    EXPECT_FALSE(again.HasLineEnds());
    again.SetText(QStringLiteral("Later First\rLater Second"));
    EXPECT_TRUE(again.HasLineEnds());
    again.rect = QRect(40, 40, 300, 14);
    grid.items.AddBody(model.Add(again));
    grid.bodyFldOnly = true;
    model.grids << grid;

    QTemporaryDir out;
    PDFReportPrinter printer(report, model);
    const QString file = printer.PrintDoc(out.path());
    ASSERT_FALSE(file.isEmpty());
    QHash<QString, double> tops;
    for (const PdfCheck::Word& w : PdfCheck::Words(file))
        if (w.page == 1)
            tops.insert(w.text, w.yMin);
    for (const auto& [above, below] : {std::pair{"Acme", "Weir"}, std::pair{"Four", "Lane"},
                                       std::pair{"Above", "Below"}, std::pair{"First", "Second"}}) {
        SCOPED_TRACE(above);
        ASSERT_TRUE(tops.contains(QLatin1String(above)) && tops.contains(QLatin1String(below)))
            << PdfCheck::Text(file).toStdString();
        EXPECT_GT(tops.value(QLatin1String(below)), tops.value(QLatin1String(above)) + 5);
    }
    EXPECT_TRUE(PdfCheck::Text(file).contains(QStringLiteral("Plain Caption")));
}

// A logo is read only from a regular file of a real file system, never past
// the bound: a kernel file that reports 0 bytes and reads without end, a
// device or a FIFO gives no picture and a message, at once.
TEST(PrintModelBuilder, ALogoIsReadOnlyFromARegularFileAndNeverPastTheBound)
{
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("logo.png"));
    QImage picture(8, 4, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(png));
    const QString fifo = dir.filePath(QStringLiteral("pipe.png"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString linked = dir.filePath(QStringLiteral("linked.png"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/pagemap"), linked));

    QString error;
    EXPECT_EQ(PrintModelBuilder::LoadLogo(png, &error).size(), QSize(8, 4));
    EXPECT_TRUE(error.isEmpty());
    for (const QString& path : {QStringLiteral("/proc/self/pagemap"), linked, QStringLiteral("/dev/zero"), fifo}) {
        SCOPED_TRACE(path.toStdString());
        error.clear();
        EXPECT_TRUE(PrintModelBuilder::LoadLogo(path, &error).isNull());
        EXPECT_EQ(error, QStringLiteral("The logo picture could not be read."));
    }
}
