/*
 * Exercises the preview's paging strip twice: alone, through its widgets and signals, and then
 * joined to a canvas by a navigator that turns clicks and keys into page changes. A scripted
 * prompter stands in for the user's prompts, and its running count of beeps and list of messages
 * show what was refused. In the joined tests the canvas asks for its file by signal and the
 * fixture answers with the path held in preview, so a test sets preview before it has the
 * navigator open another file. The PDFs print their page number at a different height on each
 * page, which lets a grab of the canvas prove which page was painted.
 */
#include "reports/output/PDFCanvas.h"
#include "reports/output/PreviewNavigator.h"
#include "reports/output/PreviewTestFiles.h"
#include "reports/output/PreviewWinToolbarCC.h"
#include "support/ScriptedPrompter.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace PreviewTestFiles;

namespace {

// Shows the toolbar alone with the focus in its page field, with no navigator to answer its
// signals. The prompter is declared before the toolbar, so it is in place before the toolbar is
// built and outlives it.
class ToolbarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        toolbar.show();
        toolbar.activateWindow();
        toolbar.PageEF()->setFocus();
    }

    ScriptedPrompter::Scope prompter;
    PreviewWinToolbarCC toolbar;
};

TEST_F(ToolbarTest, ThePageFieldTakesDigitsAndEditingKeysAndBeepsAtTheRest)
{
    QSignalSpy view(&toolbar, &PreviewWinToolbarCC::ViewBtnPush);
    QLineEdit* field = toolbar.PageEF();
    // Each row starts from "12" with the cursor at the end, so 7 gives "127" and Backspace "1".
    // Delete has nothing to its right there, and a beep is expected. The text column only labels a
    // failed check; the key alone is sent.
    const struct {
        Qt::Key key;
        const char* text;
        const char* after; // the field's text after the key (from "12")
        int beeps;
        int views;
    } cases[] = {
        {Qt::Key_7, "7", "127", 0, 0},
        {Qt::Key_0, "0", "120", 0, 0},
        {Qt::Key_A, "a", "12", 1, 0},
        {Qt::Key_Space, " ", "12", 1, 0},
        {Qt::Key_Minus, "-", "12", 1, 0},
        {Qt::Key_Delete, "", "12", 1, 0},
        {Qt::Key_Backspace, "", "1", 0, 0},
        {Qt::Key_Left, "", "12", 0, 0},
        {Qt::Key_Tab, "\t", "12", 0, 0},
        {Qt::Key_Return, "\r", "12", 0, 1},
        {Qt::Key_Enter, "\r", "12", 0, 1},
    };
    for (const auto& c : cases) {
        field->setText(QStringLiteral("12"));
        field->end(false);
        // The prompter's count runs on through the whole test, so each row compares the
        // difference, while the spy is emptied instead.
        const int beeps = prompter->Beeps();
        view.clear();
        QTest::keyClick(field, c.key);
        EXPECT_EQ(field->text(), QString::fromUtf8(c.after)) << c.text;
        EXPECT_EQ(prompter->Beeps() - beeps, c.beeps) << c.text;
        EXPECT_EQ(view.count(), c.views) << c.text;
    }
    // Tab inserts nothing and raises nothing; it moves the focus on.
    field->setFocus();
    // The field still holds the "12" set for the last row above.
    view.clear();
    QTest::keyClick(field, Qt::Key_Tab);
    EXPECT_EQ(field->text(), QStringLiteral("12"));
    EXPECT_EQ(view.count(), 0);

    // The toolbar does not judge what was typed: Return on an empty field still raises the signal,
    // and refusing it is left to the navigator, as the paging tests below check.
    field->clear();
    view.clear();
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(view.count(), 1) << "raised even when empty";
}

TEST_F(ToolbarTest, GoIsEnabledForAnyTextWithItsTip)
{
    QPushButton* go = toolbar.ViewBtn();
    EXPECT_FALSE(go->isEnabled());
    QTest::keyClicks(toolbar.PageEF(), QStringLiteral("12"));
    EXPECT_TRUE(go->isEnabled());
    EXPECT_EQ(go->toolTip(), QStringLiteral("Go to page 12"));
    toolbar.PageEF()->clear();
    EXPECT_FALSE(go->isEnabled());
    EXPECT_EQ(go->toolTip(), QStringLiteral(""));
    // Text put in by code must update the button and its tip just as typed text does.
    toolbar.ShowPage(QStringLiteral("3"));
    EXPECT_EQ(toolbar.PageEF()->text(), QStringLiteral("3"));
    EXPECT_TRUE(go->isEnabled());
    EXPECT_EQ(go->toolTip(), QStringLiteral("Go to page 3"));
}

TEST_F(ToolbarTest, EachButtonRaisesItsOwnSignal)
{
    // Go is disabled while the page field is empty, and a click on a disabled button raises
    // nothing, so a page is shown first.
    toolbar.ShowPage(QStringLiteral("1"));
    const struct {
        QPushButton* button;
        void (PreviewWinToolbarCC::*signal)();
        const char* caption;
    } buttons[] = {
        {toolbar.EditLayoutBtn(), &PreviewWinToolbarCC::EditLayoutBtnPush, "Edit Layout"},
        {toolbar.PrintBtn(), &PreviewWinToolbarCC::PrintBtnPush, "Print"},
        {toolbar.SaveBtn(), &PreviewWinToolbarCC::SaveBtnPush, "Save as PDF\u2026"},
        {toolbar.PrevBtn(), &PreviewWinToolbarCC::PrevBtnPush, "< Prev"},
        {toolbar.NextBtn(), &PreviewWinToolbarCC::NextBtnPush, "Next >"},
        {toolbar.ViewBtn(), &PreviewWinToolbarCC::ViewBtnPush, "Go"},
    };
    for (const auto& b : buttons) {
        QSignalSpy spy(&toolbar, b.signal);
        QTest::mouseClick(b.button, Qt::LeftButton);
        EXPECT_EQ(spy.count(), 1) << b.caption;
        EXPECT_EQ(b.button->text(), QString::fromUtf8(b.caption));
    }
    // Only the two fixed captions can be reached by index; the next index gives null.
    EXPECT_EQ(toolbar.st(0)->text(), QStringLiteral("Page:"));
    EXPECT_EQ(toolbar.st(1)->text(), QStringLiteral("of"));
    EXPECT_EQ(toolbar.st(2), nullptr);
}

// A firm's report runs to tens of thousands of pages: the count and the
// page field show every digit, in a strip as narrow as a report window's
// first width, while the count still grows and once it is known.
TEST_F(ToolbarTest, APageCountOfManyDigitsAndItsPageReadWhole)
{
    toolbar.resize(480, toolbar.height());
    for (const QString& count : {QStringLiteral("177494\u2026"), QStringLiteral("177494"), QStringLiteral("7")}) {
        SCOPED_TRACE(count.toStdString());
        toolbar.ShowPageCount(count, QString());
        // The ellipsis marks a count that is still growing and is no part of a page number:
        // "177494…" has 7 characters, of which the left 6 are kept.
        const QString page = count.left(count.size() - (count.endsWith(u'\u2026') ? 1 : 0));
        toolbar.ShowPage(page);
        // The width is set again once the new texts are in, and the events are run so that the
        // layout has settled before the widths are read.
        toolbar.resize(480, toolbar.height());
        QCoreApplication::processEvents();
        QLabel* label = toolbar.TotalPagesST();
        EXPECT_EQ(label->text(), count);
        EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(count)) << "the count is cut";
        QLineEdit* field = toolbar.PageEF();
        // The 8 pixels beyond the digits allow for the field's own frame and margins.
        EXPECT_GE(field->width(), field->fontMetrics().horizontalAdvance(page) + 8) << "the page is cut";
    }
}

TEST(PreviewToolbarOpen, GivesThePageFieldTheFocusThenRaisesOpen)
{
    PreviewWinToolbarCC toolbar;
    int opens = 0;
    bool focused = false;
    // Connected before the first show, so that the first Open is counted; showing the toolbar
    // again after hiding it must not raise another. The focus is read inside the handler because
    // it has to be set before the signal. The toolbar's own focus widget is accepted too, since
    // hasFocus is false while the window is not active.
    QObject::connect(&toolbar, &PreviewWinToolbarCC::Open, [&] {
        ++opens;
        focused = toolbar.PageEF()->hasFocus() || toolbar.focusWidget() == toolbar.PageEF();
    });
    toolbar.show();
    toolbar.hide();
    toolbar.show();
    EXPECT_EQ(opens, 1);
    EXPECT_TRUE(focused);
}

// A three-page preview in a canvas and a toolbar paged by a navigator.
class PagingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        preview = dir.filePath(QStringLiteral("preview.pdf"));
        ASSERT_TRUE(WritePdf(preview, 3));
        // Answers with the value preview has at the time of asking, so changing the member is
        // enough to redirect the canvas.
        QObject::connect(&canvas, &PDFCanvas::File, [this](QString* file) { *file = preview; });
        toolbar.show();
        ASSERT_TRUE(navigator.Open(preview, QString()));
    }

    // The page the canvas, the navigator and the field agree on, with the
    // buttons' states; checks that the canvas paints it.
    void expectPage(int page)
    {
        EXPECT_EQ(navigator.CurrentPage(), page);
        EXPECT_EQ(canvas.CurrentPage(), page);
        EXPECT_EQ(toolbar.PageEF()->text(), QString::number(page));
        // The last page is written in as 3, so this helper suits only the three-page file made in
        // SetUp.
        EXPECT_EQ(toolbar.NextBtn()->isEnabled(), page < 3) << page;
        EXPECT_EQ(toolbar.PrevBtn()->isEnabled(), page > 1) << page;
        // At 300 by 400 pixels the canvas has one pixel to a page point, so the text area can be
        // used on the grab as it is. Page 1's number lies in rows 72 to 131 and page 2's in 144 to
        // 203; the areas do not overlap, so ink in one cannot pass for another page.
        canvas.resize(kPageWidth, kPageHeight);
        EXPECT_GT(DarkPixels(canvas.grab().toImage(), TextArea(page)), 100) << page;
    }

    // Sets the text directly, past the field's check of single keys, so that entries such as "x"
    // reach the navigator.
    void go(const QString& typed)
    {
        toolbar.PageEF()->setText(typed);
        QTest::keyClick(toolbar.PageEF(), Qt::Key_Return);
    }

    QTemporaryDir dir;
    QString preview;
    ScriptedPrompter::Scope prompter;
    PDFCanvas canvas;
    PreviewWinToolbarCC toolbar;
    // Declared last because it is built from the canvas and the toolbar; it is also destroyed
    // before them.
    PreviewNavigator navigator{canvas, toolbar};
};

TEST_F(PagingTest, NextAndPrevStopAtTheFirstAndLastPages)
{
    EXPECT_EQ(toolbar.TotalPagesST()->text(), QStringLiteral("3"));
    expectPage(1);
    QTest::mouseClick(toolbar.PrevBtn(), Qt::LeftButton); // disabled: nothing
    // Called directly because the disabled button sends no signal: the navigator must hold the
    // limit by itself.
    navigator.PrevBtnPush();
    expectPage(1);
    QTest::mouseClick(toolbar.NextBtn(), Qt::LeftButton);
    expectPage(2);
    QTest::mouseClick(toolbar.NextBtn(), Qt::LeftButton);
    expectPage(3);
    navigator.NextBtnPush();
    expectPage(3);
    QTest::mouseClick(toolbar.PrevBtn(), Qt::LeftButton);
    expectPage(2);
    EXPECT_EQ(prompter->Beeps(), 0);
}

TEST_F(PagingTest, ATypedPageIsShownWhenItIsOneOfTheDocumentsPages)
{
    // A fraction is cut, so "2.9" shows page 2, and 99999999999, too large for a 32-bit int, is
    // refused and not wrapped to some other page.
    const struct {
        const char* typed;
        int page; // 0: refused with a beep
    } cases[] = {
        {"3", 3}, {"0", 0}, {"4", 0}, {"99999999999", 0}, {"", 0}, {"x", 0}, {"2.9", 2}, {"1", 1},
    };
    // The page a refused entry must leave in place: after "3", the five refused rows all stay on
    // 3.
    int current = 1;
    for (const auto& c : cases) {
        const int beeps = prompter->Beeps();
        go(QString::fromUtf8(c.typed));
        if (c.page)
            current = c.page;
        EXPECT_EQ(prompter->Beeps() - beeps, c.page ? 0 : 1) << c.typed;
        EXPECT_EQ(navigator.CurrentPage(), current) << c.typed;
        EXPECT_EQ(canvas.CurrentPage(), current) << c.typed;
    }
    // The next number typed then replaces the old one instead of being added to it.
    EXPECT_TRUE(toolbar.PageEF()->hasSelectedText() || toolbar.PageEF()->text().isEmpty());
}

TEST_F(PagingTest, APreviewThatCannotBeReadIsTold)
{
    const QString garbage = dir.filePath(QStringLiteral("garbage.pdf"));
    ASSERT_TRUE(WriteBytes(garbage, "this is no PDF"));
    for (const QString& file : {garbage, dir.filePath(QStringLiteral("missing.pdf")), dir.path()}) {
        preview = file;
        EXPECT_FALSE(navigator.Open(file, QString())) << file.toStdString();
        // The three pages opened in SetUp must not stay counted after a failed open.
        EXPECT_EQ(navigator.PageCount(), 0);
    }
    EXPECT_EQ(prompter->Messages(), QStringList(3, QStringLiteral("There was a problem loading the PDF preview.")));
    go(QStringLiteral("1"));
    EXPECT_EQ(prompter->Beeps(), 1) << "no pages to go to";
}

TEST_F(PagingTest, EndAndCtrlEndGoToTheLastPage)
{
    // End would normally just move the cursor in a line edit; here it turns the page, from the
    // field and from the canvas alike.
    for (const Qt::KeyboardModifiers held : {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ControlModifier)}) {
        go(QStringLiteral("1"));
        expectPage(1);
        QTest::keyClick(toolbar.PageEF(), Qt::Key_End, held);
        expectPage(3);
        go(QStringLiteral("1"));
        QTest::keyClick(&canvas, Qt::Key_End, held);
        expectPage(3);
    }
    EXPECT_EQ(prompter->Beeps(), 0);
}

// While the later pages are still being prepared, a page past those there
// are is kept and shown once the whole preview is there; End asks for the
// last one there will be. A page the report never reaches beeps then.
TEST_F(PagingTest, APageAskedForBeforeItIsReadyIsShownOnceItIs)
{
    const QString whole = dir.filePath(QStringLiteral("whole.pdf"));
    ASSERT_TRUE(WritePdf(whole, 5));
    // The order matters: the flag is cleared and preview redirected before the open, and only then
    // is the awaited page shown, or the current one if none is awaited. A failed assertion in here
    // leaves the lambda only, not the test.
    const auto restArrives = [&] {
        navigator.SetMorePages(false);
        preview = whole;
        ASSERT_TRUE(navigator.Open(whole, QString()));
        navigator.ShowPageOrWaiting(navigator.CurrentPage());
    };
    // The first file has 3 pages and the whole one 5: page 4 waits and then shows, End waits for
    // 5, and 9 is refused only when the whole file is there, leaving page 1.
    const struct {
        const char* asked; // "End" for the key
        int shown;
        int beeps;
    } cases[] = {{"4", 4, 0}, {"End", 5, 0}, {"9", 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        preview = dir.filePath(QStringLiteral("preview.pdf"));
        // Opening the short file again has to bring back page 1, as the case before may have ended
        // on page 4 or 5.
        ASSERT_TRUE(navigator.Open(preview, QString()));
        navigator.SetMorePages(true);
        const int beeps = prompter->Beeps();
        if (QByteArray(c.asked) == "End") {
            QTest::keyClick(toolbar.PageEF(), Qt::Key_End);
            EXPECT_EQ(navigator.CurrentPage(), 3) << "the last page there is, meanwhile";
        } else {
            go(QString::fromUtf8(c.asked));
            EXPECT_EQ(navigator.CurrentPage(), 1);
            EXPECT_EQ(toolbar.PageEF()->text(), QString::fromUtf8(c.asked)) << "kept as typed";
            EXPECT_FALSE(toolbar.PageEF()->toolTip().isEmpty());
        }
        EXPECT_EQ(prompter->Beeps(), beeps) << "nothing refused yet";
        // The first pages made again meanwhile (their totals came in): the
        // page asked for is still awaited.
        const int awaited = navigator.WaitingPage();
        // Goes through the same steps as the final arrival but with the same three pages, so the
        // awaited page must survive more pages being switched off and on again.
        navigator.SetMorePages(false);
        ASSERT_TRUE(navigator.Open(preview, QString()));
        navigator.SetMorePages(true);
        navigator.ShowPageOrWaiting(navigator.CurrentPage());
        EXPECT_EQ(navigator.WaitingPage(), awaited);
        restArrives();
        EXPECT_EQ(navigator.CurrentPage(), c.shown);
        EXPECT_EQ(prompter->Beeps() - beeps, c.beeps);
        EXPECT_EQ(navigator.WaitingPage(), 0);
    }
}

// A file that holds some of the report's pages: a page outside it is asked
// for, the field showing it, and shows once a file that holds it is open;
// Next goes on from the page on its way, End asks for the last.
TEST_F(PagingTest, APageTheFileDoesNotHoldIsAskedForAndShownOnceAFileHoldsIt)
{
    const QString part = dir.filePath(QStringLiteral("part.pdf"));
    ASSERT_TRUE(WritePdf(part, 5));
    QList<int> wanted;
    QObject::connect(&navigator, &PreviewNavigator::PageWanted, &navigator, [&](int page) { wanted << page; });
    preview = part;
    // The first argument is the report page that the file's first page holds, the second the
    // report's page total. The file has 5 pages, so it covers report pages 1 to 5 of 40.
    navigator.SetFilePages(1, 40);
    ASSERT_TRUE(navigator.Open(part, QString()));
    EXPECT_EQ(navigator.PageCount(), 40);
    EXPECT_EQ(toolbar.TotalPagesST()->text(), QStringLiteral("40"));
    go(QStringLiteral("4"));
    EXPECT_EQ(canvas.CurrentPage(), 4);
    EXPECT_TRUE(wanted.isEmpty());

    go(QStringLiteral("30"));
    EXPECT_EQ(wanted, QList<int>{30});
    EXPECT_EQ(navigator.CurrentPage(), 4);
    EXPECT_EQ(toolbar.PageEF()->text(), QStringLiteral("30"));
    // Next counts from the awaited page 30, not from page 4 still on show, so it asks for 31 and
    // not 5.
    QTest::mouseClick(toolbar.NextBtn(), Qt::LeftButton);
    EXPECT_EQ(wanted, (QList<int>{30, 31}));

    // The report's pages 29 to 33 arrive.
    navigator.SetFilePages(29, 40);
    // The same five-page file is opened again under new numbers, so report page 31 is its page 31
    // - 29 + 1 = 3.
    ASSERT_TRUE(navigator.Open(part, QString()));
    navigator.ShowPageOrWaiting(navigator.CurrentPage());
    EXPECT_EQ(navigator.CurrentPage(), 31);
    EXPECT_EQ(canvas.CurrentPage(), 3);
    EXPECT_EQ(navigator.WaitingPage(), 0);
    EXPECT_EQ(toolbar.PageEF()->text(), QStringLiteral("31"));
    QTest::mouseClick(toolbar.PrevBtn(), Qt::LeftButton);
    EXPECT_EQ(navigator.CurrentPage(), 30);
    EXPECT_EQ(canvas.CurrentPage(), 2);

    // Page 40 lies outside 29 to 33, so End asks for it and waits, with no beep.
    QTest::keyClick(toolbar.PageEF(), Qt::Key_End);
    EXPECT_EQ(wanted.back(), 40);
    EXPECT_EQ(navigator.WaitingPage(), 40);
    EXPECT_EQ(prompter->Beeps(), 0);
}

} // namespace
