// A long report's window shows its first pages at once and the rest as soon
// as they are rendered behind them, never losing the page the clerk is on.
#include "reports/window/ReportWinTestFixture.h"

#include "reports/engine/ReportRowSource.h"
#include "reports/output/PDFCanvas.h"
#include "reports/output/PDFReportPrinter.h"
#include "reports/output/PreviewWinToolbarCC.h"
#include "reports/window/TemplateSaverSheet.h"

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>

namespace {

constexpr int kFirst = ReportOutput::kFirstPreviewPages;

// A report type, and whether its groups stream their rows past the first
// ones (the limits lowered so that a small file streams).
struct Road {
    const char* name;
    ReportType type;
    bool streamed;
};

class ReportWinFirstPagesTest : public ReportWinTest, public ::testing::WithParamInterface<Road> {
protected:
    ReportWinFirstPagesTest()
    {
        if (GetParam().streamed)
            ReportRowSource::SetLimits(100, 40);
    }
    ~ReportWinFirstPagesTest() override { ReportRowSource::SetLimits(before.first, before.second); }

    // A report well past the first pages.
    ReportWin* OpenLong()
    {
        AddEntries(900);
        ReportWin* window = Open(GetParam().type);
        if (window && GetParam().streamed) {
            int streamed = 0;
            for (const auto& group : window->Controller().Report()->ShownGroups())
                streamed += group && group->RestRows ? 1 : 0;
            EXPECT_GT(streamed, 0);
        }
        return window;
    }

    std::pair<qsizetype, qsizetype> before{ReportRowSource::StreamAbove(), ReportRowSource::HeldRows()};

    static bool WaitForTheRest(ReportWinController& controller)
    {
        return QTest::qWaitFor([&] { return controller.Output().PreviewComplete(); }, 120000);
    }

    // The report rendered whole, as Save as PDF writes it.
    QString SavedWhole(ReportWin* window, const QString& name)
    {
        const QString pdf = QDir(output.path()).filePath(name);
        chooser->answers.push_back(pdf);
        window->Controller().Output().SavePDF();
        return pdf;
    }
};

} // namespace

TEST_P(ReportWinFirstPagesTest, TheFirstPagesShowAtOnceAndTheRestFollowOnThePageShown)
{
    ReportWin* window = OpenLong();
    ASSERT_NE(window, nullptr);
    ReportWinController& controller = window->Controller();
    ASSERT_FALSE(controller.Output().PreviewComplete());
    // A report summed behind its page 1 shows that page alone first, the
    // first pages once it is on show.
    if (controller.Report()->SumsPending()) {
        EXPECT_EQ(controller.Output().PDFPageCount(), 1);
        EXPECT_TRUE(controller.Output().FirstPagesPending());
        ASSERT_TRUE(WaitForFirstPages(window));
    }
    EXPECT_EQ(controller.Output().PDFPageCount(), kFirst);
    EXPECT_EQ(PdfCheck::Pages(controller.Output().PDFPreviewFile()), kFirst);
    QLabel* count = window->Toolbar().TotalPagesST();
    EXPECT_EQ(count->text(), QString::number(kFirst) + QStringLiteral("\u2026"));

    // The clerk reads on while the rest is made.
    QTest::mouseClick(window->Toolbar().NextBtn(), Qt::LeftButton);
    QTest::mouseClick(window->Toolbar().NextBtn(), Qt::LeftButton);
    ASSERT_EQ(window->Navigator().CurrentPage(), 3);

    ASSERT_TRUE(WaitForTheRest(controller));
    const int pages = controller.Output().PDFPageCount();
    EXPECT_GT(pages, kFirst);
    EXPECT_EQ(count->text(), QString::number(pages));
    EXPECT_EQ(window->Navigator().CurrentPage(), 3);
    EXPECT_EQ(window->Toolbar().PageEF()->text(), QStringLiteral("3"));

    // Pages are read from the preview's file as they are shown: page 1 shown
    // again after the last one is the page 1 shown before it.
    const auto shown = [&](int page) {
        EXPECT_FALSE(ShownPage(window, page).isEmpty()) << page;
        return window->PreviewCanvas().grab().toImage();
    };
    const QImage first = shown(1);
    EXPECT_NE(shown(pages), first);
    EXPECT_EQ(shown(1), first);

    // Any page turned to, the last among them, is the page of the report
    // rendered whole; the preview holds only the pages about it.
    const QStringList whole = PdfCheck::PageTexts(SavedWhole(window, QStringLiteral("whole.pdf")));
    ASSERT_EQ(whole.size(), pages);
    for (const int page : {pages, 3, kFirst + 1, pages / 2, pages - 1, kFirst, 1}) {
        EXPECT_EQ(ShownPage(window, page), whole.at(page - 1)) << page;
        EXPECT_EQ(window->Toolbar().PageEF()->text(), QString::number(page));
        EXPECT_EQ(controller.Output().PDFPageCount(), pages);
        EXPECT_EQ(count->text(), QString::number(pages));
        if (pages > ReportOutput::kWholePreviewPages) {
            EXPECT_LE(PdfCheck::Pages(controller.Output().PDFPreviewFile()), kFirst);
        }
    }
    // End and Next reach pages the file did not hold: each shows as soon
    // as it is drawn alone, as a picture of what its page in the file
    // holds once the pages about it have come.
    const auto reached = [&](int page) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->Navigator().CurrentPage() == page; }, 120000));
        const QImage onShow = window->PreviewCanvas().grab().toImage();
        ASSERT_TRUE(WaitForTheRest(controller));
        ASSERT_EQ(window->Navigator().CurrentPage(), page);
        const QString file = controller.Output().PDFPreviewFile();
        const int inFile = page - controller.Output().PreviewFirstPage() + 1;
        EXPECT_EQ(PdfCheck::PageTexts(file).value(inFile - 1), whole.at(page - 1)) << page;
        const QImage filed = PdfCheck::PageImage(file, inFile, onShow.size(), output.path());
        EXPECT_GE(PdfCheck::InkMet(onShow, filed), 0.9) << page;
        EXPECT_GE(PdfCheck::InkMet(filed, onShow), 0.9) << page;
    };
    ASSERT_FALSE(ShownPage(window, kFirst).isEmpty());
    QTest::mouseClick(window->Toolbar().NextBtn(), Qt::LeftButton);
    reached(kFirst + 1);
    // End pressed with the keyboard on the page (a click there gives it to
    // the area the page scrolls in).
    auto* area = window->findChild<QScrollArea*>();
    ASSERT_NE(area, nullptr);
    // A last page the file does not hold is drawn alone: the page on show
    // lets its pixels go meanwhile, and a paint shows it as before.
    const QImage before = window->PreviewCanvas().grab().toImage();
    QTest::keyClick(area, Qt::Key_End);
    if (pages > ReportOutput::kWholePreviewPages) {
        ASSERT_EQ(window->Navigator().CurrentPage(), kFirst + 1);
        EXPECT_EQ(window->PreviewCanvas().grab().toImage(), before);
    }
    reached(pages);
    EXPECT_FALSE(window->Toolbar().NextBtn()->isEnabled());
    EXPECT_TRUE(Told().isEmpty()) << Told().join(QLatin1Char('\n')).toStdString();
}

// The last page asked for while the rest is still to be counted shows once
// it is counted: the pages drawn with the count are the last ones, no page
// is asked for again, and the page on show stays on show meanwhile once
// every total is in.
TEST_P(ReportWinFirstPagesTest, TheLastPageAwaitedIsDrawnWithTheCount)
{
    AddEntries(1500);
    ReportWin* window = Open(GetParam().type);
    ASSERT_NE(window, nullptr);
    ReportWinController& controller = window->Controller();
    ASSERT_FALSE(controller.Output().PreviewComplete());
    QTest::keyClick(window->Toolbar().PageEF(), Qt::Key_End);
    // Rendered again (its count among it) while the last page is awaited.
    ASSERT_TRUE(controller.Output().RefreshPreview());
    // With every total in (the groups held whole), the page on show stays.
    if (!GetParam().streamed) {
        EXPECT_EQ(window->Navigator().CurrentPage(), kFirst);
    }
    const QSignalSpy wanted(&window->Navigator(), &PreviewNavigator::PageWanted);
    ASSERT_TRUE(WaitForTheRest(controller));
    const int pages = controller.Output().PDFPageCount();
    ASSERT_GT(pages, ReportOutput::kWholePreviewPages);
    EXPECT_EQ(window->Navigator().CurrentPage(), pages);
    EXPECT_EQ(wanted.count(), 0);
    EXPECT_EQ(controller.Output().PreviewFirstPage(), pages - kFirst + 1);
    const QStringList whole = PdfCheck::PageTexts(SavedWhole(window, QStringLiteral("whole.pdf")));
    ASSERT_EQ(whole.size(), pages);
    EXPECT_EQ(PdfCheck::PageTexts(controller.Output().PDFPreviewFile()), whole.mid(pages - kFirst));
    EXPECT_TRUE(Told().isEmpty()) << Told().join(QLatin1Char('\n')).toStdString();
}

TEST_P(ReportWinFirstPagesTest, PrintingWhileTheRestIsMadePrintsEveryPage)
{
    ReportWin* window = OpenLong();
    ASSERT_NE(window, nullptr);
    ReportWinController& controller = window->Controller();
    ASSERT_FALSE(controller.Output().PreviewComplete());
    print->fromPage = 0;
    print->copies = 1;
    controller.Output().PrintReport();
    EXPECT_TRUE(controller.Output().PreviewComplete());
    ASSERT_GT(controller.Output().PDFPageCount(), kFirst);
    EXPECT_EQ(PdfCheck::Pages(print->printFile), controller.Output().PDFPageCount());
    // The pages the preview holds are the printed ones of their numbers.
    const QStringList printed = PdfCheck::PageTexts(print->printFile);
    const QStringList previewed = PdfCheck::PageTexts(controller.Output().PDFPreviewFile());
    EXPECT_EQ(printed.mid(controller.Output().PreviewFirstPage() - 1, previewed.size()), previewed);
}

TEST_P(ReportWinFirstPagesTest, ClosingOrRenderingAgainDropsTheRestLeavingNoFile)
{
    ReportWin* window = OpenLong();
    ASSERT_NE(window, nullptr);
    const QString folder = window->Controller().Report()->PreviewFolder();
    const auto previews = [&] {
        return QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    };
    ASSERT_FALSE(window->Controller().Output().PreviewComplete());

    // A new rendering starts over: one preview file at most (none while
    // page 1 shows alone as a picture), the old rest gone.
    ASSERT_TRUE(window->Controller().Output().RefreshPreview());
    EXPECT_FALSE(window->Controller().Output().PreviewComplete());
    EXPECT_EQ(previews().size(), window->Controller().Output().FirstPagesPending() ? 0 : 1)
        << previews().join(QLatin1Char(' ')).toStdString();

    // Closing mid-way waits for nothing and leaves no file behind.
    QPointer<ReportWin> closing = window;
    window->Controller().MakeClean();
    window->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(previews().isEmpty()) << previews().join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(Told().isEmpty()) << Told().join(QLatin1Char('\n')).toStdString();
}

TEST_P(ReportWinFirstPagesTest, ALayoutEditRendersEveryPageAgain)
{
    ReportWin* window = OpenLong();
    ASSERT_NE(window, nullptr);
    ReportWinController& controller = window->Controller();
    ASSERT_TRUE(WaitForTheRest(controller));
    const int pages = controller.Output().PDFPageCount();
    ASSERT_GT(pages, kFirst);

    // The title moves; leaving the editor keeps the edit, unsaved.
    window->SetEditMode(true);
    const auto report = controller.Report();
    report->Page.TitleLeft += 44;
    controller.RecordLayoutChange();
    controller.TemplateSaveQuestion = [](QWidget*, bool) { return int(TemplateSaverSheet::kNo); };
    report->TemplateFile.clear();
    window->SetEditMode(false);
    ASSERT_FALSE(controller.EditMode());

    ASSERT_TRUE(controller.Output().RefreshPreview());
    ASSERT_TRUE(WaitForTheRest(controller));
    EXPECT_EQ(controller.Output().PDFPageCount(), pages);
    const QStringList whole = PdfCheck::PageTexts(SavedWhole(window, QStringLiteral("edited.pdf")));
    ASSERT_EQ(whole.size(), pages);
    for (const int page : {1, pages})
        EXPECT_EQ(ShownPage(window, page), whole.at(page - 1)) << page;
    EXPECT_TRUE(Told().isEmpty()) << Told().join(QLatin1Char('\n')).toStdString();
}

// A layout that cannot print is told once each time the clerk builds its
// page: not again by the renderings that follow on their own, the first
// pages after page 1 and the page again once its totals are in.
TEST_P(ReportWinFirstPagesTest, ALayoutThatCannotPrintIsToldOnceEachTimeItIsBuilt)
{
    ReportWin* window = OpenLong();
    ASSERT_NE(window, nullptr);
    ReportWinController& controller = window->Controller();
    ASSERT_TRUE(WaitForTheRest(controller));
    const auto report = controller.Report();
    const auto settled = [&] {
        return QTest::qWaitFor([&] { return !report->SumsPending() && controller.Output().PreviewComplete(); },
                               120000);
    };
    // A footer that leaves the body no room for a line.
    const std::optional<QPageLayout> page = ReportOutput::PageOf(report->Page.PageSetupString);
    ASSERT_TRUE(page);
    report->SetFooterHeight(int(page->fullRectPoints().height()) - report->GetHeaderHeight() - 4);
    const QString error = QStringLiteral("A printing error has occurred. ");

    // The report run again, a long one's totals summed behind its page 1.
    report->MakeReport(false, true);
    if (GetParam().streamed)
        EXPECT_TRUE(report->SumsPending() || !controller.Output().PreviewComplete());
    ASSERT_TRUE(settled());
    QTest::qWait(50);
    EXPECT_EQ(Told(), QStringList{error});

    // Run again by the clerk: told again, once.
    report->MakeReport(false, true);
    ASSERT_TRUE(settled());
    QTest::qWait(50);
    EXPECT_EQ(Told(), QStringList({error, error}));
}

// Page 1 shown alone, before the first pages, is a picture drawn for the
// screen: what page 1 of the report's PDF shows, at the size the window
// shows it, drawn again when that changes; the first pages' file then takes
// its place.
TEST_P(ReportWinFirstPagesTest, PageOneAloneIsAPictureOfItsPageTillTheFirstPagesCome)
{
    ReportWin* window = OpenLong();
    ASSERT_NE(window, nullptr);
    ReportWinController& controller = window->Controller();
    PDFCanvas& canvas = window->PreviewCanvas();
    if (!controller.Output().FirstPagesPending()) {
        // Page 1 with the first pages at once: from their file.
        EXPECT_EQ(PdfCheck::Pages(controller.Output().PDFPreviewFile()), kFirst);
        return;
    }
    EXPECT_TRUE(controller.Output().PDFPreviewFile().isEmpty());
    EXPECT_EQ(window->Navigator().CurrentPage(), 1);
    EXPECT_EQ(window->Toolbar().TotalPagesST()->text(), QStringLiteral("1\u2026"));
    EXPECT_EQ(window->Toolbar().PageEF()->text(), QStringLiteral("1"));

    // Page 1 as a PDF of it shows it.
    PDFReportPrinter printer(*controller.Report(), controller.FieldDict());
    printer.SetPageLimit(1);
    const QString pageOne = printer.PrintDoc(output.path());
    ASSERT_FALSE(pageOne.isEmpty());
    const auto matches = [&](const QImage& shown) {
        const QImage poppler = PdfCheck::PageImage(pageOne, 1, shown.size(), output.path());
        EXPECT_EQ(poppler.size(), shown.size());
        EXPECT_GE(PdfCheck::InkMet(shown, poppler), 0.9);
        EXPECT_GE(PdfCheck::InkMet(poppler, shown), 0.9);
    };
    const QImage shown = canvas.grab().toImage();
    EXPECT_EQ(shown.size(), canvas.size());
    matches(shown);
    // A wider window, a larger page, still as its PDF shows it.
    const QSize smaller = canvas.size();
    window->resize(window->width() + 200, window->height() + 260);
    ASSERT_TRUE(QTest::qWaitFor([&] { return canvas.size() != smaller; }, 5000));
    const QImage larger = canvas.grab().toImage();
    EXPECT_GT(larger.width(), shown.width());
    matches(larger);
    EXPECT_TRUE(controller.Output().PDFPreviewFile().isEmpty());

    // The first pages come in their file, shown in the picture's place.
    ASSERT_TRUE(WaitForFirstPages(window));
    EXPECT_EQ(PdfCheck::Pages(controller.Output().PDFPreviewFile()), kFirst);
    EXPECT_EQ(window->Navigator().CurrentPage(), 1);
    matches(canvas.grab().toImage());
    QFile::remove(pageOne);
    EXPECT_TRUE(Told().isEmpty()) << Told().join(QLatin1Char('\n')).toStdString();
}

TEST_P(ReportWinFirstPagesTest, AShortReportIsWholeAtOnce)
{
    AddEntries(60);
    ReportWin* window = Open(GetParam().type);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->Controller().Output().PreviewComplete());
    EXPECT_LE(window->Controller().Output().PDFPageCount(), kFirst);
    EXPECT_EQ(window->Toolbar().TotalPagesST()->text(), QString::number(window->Controller().Output().PDFPageCount()));
}

INSTANTIATE_TEST_SUITE_P(Reports, ReportWinFirstPagesTest,
                         ::testing::Values(Road{"DatesHeldWhole", ReportType::DateRange, false},
                                           Road{"ProjectsStreamed", ReportType::MultiProject, true}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });
