// The preview of a report window used as a clerk uses it: the toolbar's
// buttons clicked, its page field typed into, the window's shortcuts pressed
// whatever has the focus.
#include "reports/window/ReportWinTestFixture.h"

#include <QPushButton>

namespace {

class ReportWinPreviewTest : public ReportWinTest {
protected:
    // A date report of several pages, its window active with the page field
    // focused as a shown page leaves it.
    ReportWin* OpenActive(int type, int entries)
    {
        AddEntries(entries);
        ReportWin* window = Open(type);
        if (!window)
            return nullptr;
        window->activateWindow();
        QApplication::setActiveWindow(window);
        QApplication::processEvents();
        return window;
    }
};

} // namespace

TEST_F(ReportWinPreviewTest, TheToolbarsNextPreviousAndGoTurnOnePage)
{
    ReportWin* window = OpenActive(1, 400);
    ASSERT_NE(window, nullptr);
    const int pages = window->Controller().PDFPageCount();
    ASSERT_GE(pages, 4);
    PreviewWinToolbarCC& toolbar = window->Toolbar();
    const auto page = [&] { return window->Navigator().CurrentPage(); };

    QTest::mouseClick(toolbar.NextBtn(), Qt::LeftButton);
    EXPECT_EQ(page(), 2);
    EXPECT_EQ(toolbar.PageEF()->text(), QStringLiteral("2"));
    QTest::mouseClick(toolbar.NextBtn(), Qt::LeftButton);
    EXPECT_EQ(page(), 3);
    QTest::mouseClick(toolbar.PrevBtn(), Qt::LeftButton);
    EXPECT_EQ(page(), 2);
    // The menus follow the page the toolbar turned to.
    EXPECT_TRUE(window->Menus().Item(QStringLiteral("ReportPreviousPage"))->isEnabled());

    // Go shows the typed page; a page that is not one beeps once and the
    // field shows the page on show again.
    toolbar.PageEF()->setText(QString::number(pages));
    QTest::mouseClick(toolbar.ViewBtn(), Qt::LeftButton);
    EXPECT_EQ(page(), pages);
    EXPECT_FALSE(toolbar.NextBtn()->isEnabled());
    for (const QString& typed : {QString::number(pages + 1), QStringLiteral("0")}) {
        const int beeps = prompter->Beeps();
        toolbar.PageEF()->setText(typed);
        QTest::mouseClick(toolbar.ViewBtn(), Qt::LeftButton);
        EXPECT_EQ(prompter->Beeps() - beeps, 1) << typed.toStdString();
        EXPECT_EQ(page(), pages);
        EXPECT_EQ(toolbar.PageEF()->text(), QString::number(pages)) << typed.toStdString();
    }
    // Return in the field refuses the same way.
    const int beeps = prompter->Beeps();
    toolbar.PageEF()->setText(QStringLiteral("9999"));
    QTest::keyClick(toolbar.PageEF(), Qt::Key_Return);
    EXPECT_EQ(prompter->Beeps() - beeps, 1);
    EXPECT_EQ(toolbar.PageEF()->text(), QString::number(pages));
    toolbar.PageEF()->setText(QStringLiteral("1"));
    QTest::keyClick(toolbar.PageEF(), Qt::Key_Return);
    EXPECT_EQ(page(), 1);
    EXPECT_FALSE(toolbar.PrevBtn()->isEnabled());
}

TEST_F(ReportWinPreviewTest, TheToolbarsSaveButtonSavesTheReportAsPdf)
{
    ReportWin* window = OpenActive(3, 30);
    ASSERT_NE(window, nullptr);
    const QString pdf = QDir(output.path()).filePath(QStringLiteral("from the toolbar.pdf"));
    chooser->answers.push_back(pdf);
    QTest::mouseClick(window->Toolbar().SaveBtn(), Qt::LeftButton);
    ASSERT_TRUE(QFileInfo::exists(pdf));
    EXPECT_TRUE(PdfCheck::QpdfCheckPasses(pdf));
    EXPECT_EQ(PdfCheck::Pages(pdf), window->Controller().PDFPageCount());
    EXPECT_EQ(PdfCheck::Text(pdf), PdfCheck::Text(window->Controller().PDFPreviewFile()));
    EXPECT_TRUE(Told().isEmpty()) << Told().join(QLatin1Char('\n')).toStdString();
}

TEST_F(ReportWinPreviewTest, CtrlArrowsTurnPagesWhileThePageFieldHasTheFocus)
{
    ReportWin* window = OpenActive(1, 400);
    ASSERT_NE(window, nullptr);
    ASSERT_GE(window->Controller().PDFPageCount(), 3);
    QLineEdit* field = window->Toolbar().PageEF();
    QTest::mouseClick(window->Toolbar().NextBtn(), Qt::LeftButton);
    ASSERT_EQ(window->Navigator().CurrentPage(), 2);
    ASSERT_EQ(QApplication::focusWidget(), field);
    QTest::keyClick(field, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(window->Navigator().CurrentPage(), 3);
    QTest::keyClick(field, Qt::Key_Left, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(window->Navigator().CurrentPage(), 1);
    EXPECT_EQ(field->text(), QStringLiteral("1"));
    // The same from a toolbar button holding the focus.
    window->Toolbar().SaveBtn()->setFocus();
    QTest::keyClick(window->Toolbar().SaveBtn(), Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(window->Navigator().CurrentPage(), 2);
}

TEST_F(ReportWinPreviewTest, CtrlEExportsWhileThePageFieldHasTheFocus)
{
    ReportWin* window = OpenActive(3, 200);
    ASSERT_NE(window, nullptr);
    QLineEdit* field = window->Toolbar().PageEF();
    if (window->Controller().PDFPageCount() > 1)
        QTest::mouseClick(window->Toolbar().NextBtn(), Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), field);
    const QString file = QDir(output.path()).filePath(QStringLiteral("shortcut export.txt"));
    chooser->answers.push_back(file);
    QTest::keyClick(field, Qt::Key_E, Qt::ControlModifier);
    EXPECT_TRUE(QFileInfo::exists(file)) << chooser->prompts.join(QLatin1Char('|')).toStdString();
}
