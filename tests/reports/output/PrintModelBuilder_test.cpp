#include "reports/output/PrintModelBuilder.h"

#include "PdfCheck.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "reports/engine/ReportControl.h"
#include "reports/output/PDFReportPrinter.h"
#include "reports/window/items/DrawRect.h"
#include "reports/window/items/LabelText.h"
#include "reports/window/items/ReportPage.h"
#include "reports/window/items/TextRect.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolders.h"

#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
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
        caption.text = QStringLiteral("Caption%1").arg(g);
        PrintTextLook look;
        look.section = LayoutSection::Body;
        look.style.font = title->GetQFont();
        caption.SetLook(look);
        caption.rect = QRect(40, 0, 300, 14);
        grid.items.AddBody(model.Add(caption));
        grid.bodyFldOnly = true;
        model.grids << grid;
    }
    ASSERT_EQ(model.texts[model.title].text, QStringLiteral("Quarterly Report"));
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
