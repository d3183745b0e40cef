// Page 1 of a report with no groups still to gather is drawn on a thread of
// its own while its window shows itself: the window's first paint shows it
// as page 1 of the report's PDF, whatever the window did before that paint.
#include "reports/window/ReportWinTestFixture.h"

#include "reports/engine/ReportRowSource.h"
#include "reports/output/PDFCanvas.h"
#include "reports/output/PDFReportPrinter.h"

#include <QImage>
#include <QPointer>

namespace {

class ReportWinPageOneAheadTest : public ReportWinTest {
protected:
    // Two long projects, their rows streamed past their first ones, both
    // gathered before page 1.
    ReportWinPageOneAheadTest()
    {
        ReportRowSource::SetLimits(100, 40);
        AddEntries(900);
    }
    ~ReportWinPageOneAheadTest() override { ReportRowSource::SetLimits(before.first, before.second); }

    // Page 1 as the canvas shows it now is page 1 of the report's PDF at the
    // canvas's size.
    void ExpectPageOne(ReportWin* window)
    {
        PDFReportPrinter printer(*window->Controller().Report(), window->Controller().FieldDict());
        printer.SetPageLimit(1);
        const QString pageOne = printer.PrintDoc(output.path());
        ASSERT_FALSE(pageOne.isEmpty());
        const QImage shown = window->PreviewCanvas().grab().toImage();
        const QImage poppler = PdfCheck::PageImage(pageOne, 1, shown.size(), output.path());
        EXPECT_EQ(poppler.size(), shown.size());
        EXPECT_GE(PdfCheck::InkMet(shown, poppler), 0.9);
        EXPECT_GE(PdfCheck::InkMet(poppler, shown), 0.9);
        QFile::remove(pageOne);
    }

    static bool Gone(QPointer<ReportWin>& window)
    {
        window->Controller().MakeClean();
        window->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return window.isNull();
    }

    std::pair<qsizetype, qsizetype> before{ReportRowSource::StreamAbove(), ReportRowSource::HeldRows()};
};

// The page as first painted, at the size the window has then: as opened, or
// laid out larger before the paint (drawn again at that size).
TEST_F(ReportWinPageOneAheadTest, TheFirstPaintShowsPageOneAtTheSizeTheWindowHasThen)
{
    for (const bool larger : {false, true}) {
        SCOPED_TRACE(larger ? "laid out larger first" : "as opened");
        QPointer<ReportWin> window = Open(ReportType::MultiProject);
        ASSERT_FALSE(window.isNull());
        ASSERT_TRUE(window->Controller().Output().FirstPagesPending());
        const QSize opened = window->PreviewCanvas().size();
        if (larger) {
            window->resize(window->width() + 200, window->height() + 260);
            QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            ASSERT_NE(window->PreviewCanvas().size(), opened);
        }
        ExpectPageOne(window);
        ASSERT_TRUE(WaitForFirstPages(window));
        ExpectPageOne(window);
        ASSERT_TRUE(Gone(window));
    }
    EXPECT_TRUE(Told().isEmpty()) << Told().join(QLatin1Char('\n')).toStdString();
}

// A window closed before its first paint goes at once, leaving no preview
// file, and the next window's page 1 shows as before.
TEST_F(ReportWinPageOneAheadTest, AWindowClosedBeforeItsFirstPaintGoesAtOnce)
{
    QPointer<ReportWin> window = Open(ReportType::MultiProject);
    ASSERT_FALSE(window.isNull());
    const QString folder = window->Controller().Report()->PreviewFolder();
    ASSERT_TRUE(Gone(window));
    EXPECT_TRUE(QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files).isEmpty());

    QPointer<ReportWin> next = Open(ReportType::MultiProject);
    ASSERT_FALSE(next.isNull());
    ExpectPageOne(next);
    ASSERT_TRUE(Gone(next));
    EXPECT_TRUE(Told().isEmpty()) << Told().join(QLatin1Char('\n')).toStdString();
}

} // namespace
