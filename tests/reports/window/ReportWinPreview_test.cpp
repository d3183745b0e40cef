// The preview of a report window used as a clerk uses it: the toolbar's
// buttons clicked, its page field typed into, the window's shortcuts pressed
// whatever has the focus.
#include "core/StringUtils.h"
#include "reports/window/ReportWinTestFixture.h"
#include "support/ShownAmounts.h"

#include "reports/output/PDFCanvas.h"
#include "reports/window/LayoutHistory.h"
#include "reports/window/PreviewFit.h"

#include <QComboBox>
#include <QStyleOptionComboBox>
#include <QMap>
#include <QPushButton>
#include <QScrollArea>

namespace {

class ReportWinPreviewTest : public ReportWinTest {
protected:
    // A date report of several pages, its window active with the page field
    // focused as a shown page leaves it.
    ReportWin* OpenActive(ReportType type, int entries)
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
    ReportWin* window = OpenActive(ReportType::DateRange, 400);
    ASSERT_NE(window, nullptr);
    // Every page there: a page past them is refused, not waited for.
    window->Controller().Output().FinishPreview();
    const int pages = window->Controller().Output().PDFPageCount();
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
    ReportWin* window = OpenActive(ReportType::MultiProject, 30);
    ASSERT_NE(window, nullptr);
    const QString pdf = QDir(output.path()).filePath(QStringLiteral("from the toolbar.pdf"));
    chooser->answers.push_back(pdf);
    // Its caption says what it writes: the report itself is saved from the
    // File menu.
    EXPECT_EQ(StringUtils::FromMenuText(window->Toolbar().SaveBtn()->text()), QStringLiteral("Save as PDF\u2026"));
    EXPECT_GE(window->Toolbar().SaveBtn()->width(),
              window->Toolbar().SaveBtn()->fontMetrics().horizontalAdvance(QStringLiteral("Save as PDF\u2026")));
    QTest::mouseClick(window->Toolbar().SaveBtn(), Qt::LeftButton);
    ASSERT_TRUE(QFileInfo::exists(pdf));
    EXPECT_TRUE(PdfCheck::QpdfCheckPasses(pdf));
    EXPECT_EQ(PdfCheck::Pages(pdf), window->Controller().Output().PDFPageCount());
    EXPECT_EQ(PdfCheck::Text(pdf), PdfCheck::Text(window->Controller().Output().PDFPreviewFile()));
    EXPECT_TRUE(Told().isEmpty()) << Told().join(QLatin1Char('\n')).toStdString();
}

TEST_F(ReportWinPreviewTest, CtrlArrowsTurnPagesWhileThePageFieldHasTheFocus)
{
    ReportWin* window = OpenActive(ReportType::DateRange, 400);
    ASSERT_NE(window, nullptr);
    ASSERT_GE(window->Controller().Output().PDFPageCount(), 3);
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
    ReportWin* window = OpenActive(ReportType::MultiProject, 200);
    ASSERT_NE(window, nullptr);
    QLineEdit* field = window->Toolbar().PageEF();
    if (window->Controller().Output().PDFPageCount() > 1)
        QTest::mouseClick(window->Toolbar().NextBtn(), Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), field);
    const QString file = QDir(output.path()).filePath(QStringLiteral("shortcut export.txt"));
    chooser->answers.push_back(file);
    QTest::keyClick(field, Qt::Key_E, Qt::ControlModifier);
    EXPECT_TRUE(QFileInfo::exists(file)) << chooser->prompts.join(QLatin1Char('|')).toStdString();
}

TEST_F(ReportWinPreviewTest, PageSetupChangesThisReportAndReachesTheTemplateOnlyWhenSaved)
{
    AddEntries(10);
    ReportWin* window = Open(ReportType::MultiProject);
    ASSERT_NE(window, nullptr);
    QPointer<ReportWin> guard = window;
    ReportWinController& controller = window->Controller();
    const auto report = controller.Report();
    controller.RecordLayoutChange();
    prompter->AnswerText(QStringLiteral("Firm layout"));
    ASSERT_TRUE(controller.SaveCurrentTemplate());
    const QString file = report->TemplateFile;
    const auto bytes = [&] {
        QFile stored(file);
        return stored.open(QIODevice::ReadOnly) ? stored.readAll() : QByteArray();
    };
    const QByteArray saved = bytes();
    ASSERT_FALSE(saved.isEmpty());
    QAction* pageSetup = window->Menus().Item(QStringLiteral("FilePageSetup"));
    const QString landscape = QStringLiteral("qm-page-setup;612x792;landscape;36,36,36,36");

    // The new page shows in this window; the template stays as it was.
    print->pageSetup = landscape;
    pageSetup->trigger();
    EXPECT_EQ(report->Page.PageSetupString, landscape);
    EXPECT_EQ(PdfCheck::Info(controller.Output().PDFPreviewFile(), QStringLiteral("Page size")).left(11),
              QStringLiteral("792 x 612 p"));
    EXPECT_TRUE(bytes() == saved);
    EXPECT_TRUE(controller.Dirty());

    // It is one step of the layout's history.
    ASSERT_TRUE(controller.History().CanUndo());
    controller.Undo();
    EXPECT_EQ(report->Page.PageSetupString, LetterPageSetup());
    EXPECT_EQ(PdfCheck::Info(controller.Output().PDFPreviewFile(), QStringLiteral("Page size")).left(11),
              QStringLiteral("612 x 792 p"));
    EXPECT_FALSE(controller.Dirty());

    // Given up when the window closes: the template never saw it.
    print->pageSetup = landscape;
    pageSetup->trigger();
    prompter->AnswerSave(Prompter::kDiscard);
    window->close();
    QApplication::processEvents();
    EXPECT_TRUE(guard.isNull() || !guard->isVisible());
    EXPECT_TRUE(bytes() == saved);

    // Saved when the window closes: the template has the new page.
    const auto again = modReport::NewReportControl();
    ShowAll(*again, ReportType::MultiProject);
    again->TemplateFile = file;
    ASSERT_TRUE(again->ReadReportTemplateFile());
    EXPECT_EQ(again->Page.PageSetupString, LetterPageSetup());
    again->MakeReport(false, true);
    ReportWin* second = ReportWindows::RptWin(again->RWin());
    ASSERT_NE(second, nullptr);
    print->pageSetup = landscape;
    second->Menus().Item(QStringLiteral("FilePageSetup"))->trigger();
    EXPECT_TRUE(bytes() == saved);
    prompter->AnswerSave(Prompter::kSave);
    second->close();
    QApplication::processEvents();
    ReportControl reread(99);
    reread.TemplateFile = file;
    ASSERT_TRUE(reread.ReadReportTemplateFile());
    EXPECT_EQ(reread.Page.PageSetupString, landscape);
}

namespace {

// A tab-delimited text export as a spreadsheet reads it: its lines, each
// split into its fields.
QList<QStringList> ReadTabText(const QString& file)
{
    QFile text(file);
    QList<QStringList> lines;
    if (!text.open(QIODevice::ReadOnly))
        return lines;
    for (const QString& line : QString::fromUtf8(text.readAll()).split(QLatin1Char('\n')))
        lines << line.split(QLatin1Char('\t'));
    return lines;
}

} // namespace

TEST_F(ReportWinPreviewTest, ExportReportWritesWhatTheWindowShowsAndNeverClosesIt)
{
    for (const ReportType type : {ReportType::MultiProject, ReportType::Summary}) {
        SCOPED_TRACE(StoredNumber(type));
        Exec(QStringLiteral("DELETE FROM DataEntryTable"));
        ReportWin* window = OpenActive(type, 12);
        ASSERT_NE(window, nullptr);
        QPointer<ReportWin> guard = window;
        const auto report = window->Controller().Report();

        // What the report exports while its entries are there.
        const QString before = QDir(output.path()).filePath(QStringLiteral("before %1.txt").arg(StoredNumber(type)));
        chooser->answers.push_back(before);
        ReportPresenter::Current()->ExportReport(*report);
        QList<QStringList> expected = ReadTabText(before);
        ASSERT_GT(expected.size(), 12);
        // A summary by category shows no timekeeper: its export keeps the
        // column, empty, where the gathered export named the timekeeper.
        if (type == ReportType::Summary) {
            qsizetype keeper = -1;
            qsizetype width = 0;
            for (QStringList& line : expected) {
                if (line.contains(QStringLiteral("Timekeeper"))) {
                    keeper = line.indexOf(QStringLiteral("Timekeeper"));
                    width = line.size();
                } else if (keeper >= 0 && line.size() == width && !line.at(keeper).endsWith(QLatin1Char(':'))) {
                    line[keeper].clear();
                }
            }
            ASSERT_GE(keeper, 0);
        }

        // The entries go; the window still shows them and exports them.
        Exec(QStringLiteral("DELETE FROM DataEntryTable"));
        const QString shown = QDir(output.path()).filePath(QStringLiteral("shown %1.txt").arg(StoredNumber(type)));
        chooser->answers.push_back(shown);
        window->Menus().Item(QStringLiteral("ReportExportReport"))->trigger();
        QApplication::processEvents();
        ASSERT_FALSE(guard.isNull());
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(modReport::Count(), 1);
        EXPECT_EQ(ReadTabText(shown), expected);
        EXPECT_FALSE(Told().contains(QStringLiteral("There were no entries that met your criteria.")));
        window->close();
        QApplication::processEvents();
    }
}

// The Merge form written from the window, read as the timekeepers' data
// files are read: the line marked "L" heads the fields, each line marked
// "D" is an entry and each marked "I" a total line.
TEST_F(ReportWinPreviewTest, TheWindowsMergeFormCarriesEveryAmountOfEveryRowAndItsTotals)
{
    Prefs::BoolPrefs(Prefs::kShowCents) = true;
    // Taxes, a markup and write-offs the report's own columns do not show.
    Add({.hours = 1.5, .net = 225, .markup = 10, .tax1 = 11.25, .tax2 = 4.5, .tax3 = 1.13, .writeoff = 12.5});
    Add({.project = Beta, .hours = 0.75, .net = 112.5, .tax1 = 5.63, .writeoff = 2});
    ReportWin* window = OpenActive(ReportType::MultiProject, 12);
    ASSERT_NE(window, nullptr);
    QPointer<ReportWin> guard = window;
    Prefs::BoolPrefs(Prefs::kReportMergeExport) = true;
    const QString file = QDir(output.path()).filePath(QStringLiteral("merge.txt"));
    chooser->answers.push_back(file);
    window->Menus().Item(QStringLiteral("ReportExportReport"))->trigger();
    QApplication::processEvents();
    Prefs::BoolPrefs(Prefs::kReportMergeExport) = false;
    ASSERT_FALSE(guard.isNull());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(modReport::Count(), 1);

    QStringList heading;
    QList<QStringList> rows;
    QStringList totals;
    for (const QStringList& line : ReadTabText(file)) {
        if (line.last() == QLatin1String("L"))
            heading = line;
        else if (line.last() == QLatin1String("D"))
            rows << line;
        else if (line.last() == QLatin1String("I") && line.contains(QStringLiteral("Totals:")))
            totals = line;
    }
    const QStringList amounts{QStringLiteral("Net"),   QStringLiteral("Tax 1"),  QStringLiteral("Tax 2"),
                              QStringLiteral("Tax 3"), QStringLiteral("Markup"), QStringLiteral("Writeoff"),
                              QStringLiteral("Charges")};
    for (const QString& title : amounts + QStringList{QStringLiteral("Billing rate")})
        ASSERT_TRUE(heading.contains(title)) << heading.join(u'|').toStdString();
    ASSERT_EQ(rows.size(), 14);
    ASSERT_EQ(totals.size(), heading.size());
    const auto at = [&](const QStringList& line, const QString& title) { return line.value(heading.indexOf(title)); };
    QMap<QString, long long> sums;
    for (const QStringList& row : rows) {
        SCOPED_TRACE(row.join(u'|').toStdString());
        EXPECT_FALSE(at(row, QStringLiteral("Billing rate")).isEmpty());
        for (const QString& title : amounts) {
            EXPECT_FALSE(at(row, title).isEmpty()) << title.toStdString();
            sums[title] += CentsOf(at(row, title));
        }
    }
    for (const QString& title : amounts)
        EXPECT_EQ(CentsOf(at(totals, title)), sums.value(title)) << title.toStdString();
    EXPECT_EQ(sums.value(QStringLiteral("Tax 3")), 113);
    EXPECT_EQ(sums.value(QStringLiteral("Writeoff")), 1450);
    window->close();
    QApplication::processEvents();
}

TEST(PreviewZoomSteps, ZoomingGoesToTheNextStepAboveOrBelowThePageShown)
{
    struct Case {
        int shown, larger, smaller;
    };
    const Case cases[] = {
        {100, 125, 75}, {93, 100, 75}, {25, 33, 25}, {10, 25, 25}, {400, 400, 300}, {520, 400, 400}, {49, 50, 33},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PreviewFit::StepPercent(c.shown, true), c.larger) << c.shown;
        EXPECT_EQ(PreviewFit::StepPercent(c.shown, false), c.smaller) << c.shown;
    }
    EXPECT_EQ(PreviewFit::FitWidth({612, 792}, 500), QSize(500, 647));
    EXPECT_EQ(PreviewFit::Scaled({612, 792}, 150), QSize(918, 1188));
}

// A firm's report counts tens of thousands of pages: the window widens with
// the count, and the toolbar's controls stay side by side, none over another.
TEST_F(ReportWinPreviewTest, APageCountOfManyDigitsWidensTheWindowSoNoControlRunsOverAnother)
{
    Prefs::ShortPrefs(Prefs::kReportWinWidth) = 0;
    Prefs::ShortPrefs(Prefs::kReportWinHeight) = 0;
    ReportWin* window = OpenActive(ReportType::DateRange, 40);
    ASSERT_NE(window, nullptr);
    PreviewWinToolbarCC& toolbar = window->Toolbar();
    for (const QString& count : {QStringLiteral("177494\u2026"), QStringLiteral("77498"), QStringLiteral("1777494")}) {
        SCOPED_TRACE(count.toStdString());
        toolbar.ShowPageCount(count, QString());
        toolbar.ShowPage(QStringLiteral("77498"));
        QApplication::processEvents();
        EXPECT_LE(toolbar.minimumSizeHint().width(), window->width());
        QList<QWidget*> shown;
        for (QWidget* control : toolbar.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (control->isVisible())
                shown << control;
        ASSERT_GE(shown.size(), 10);
        for (qsizetype a = 0; a < shown.size(); ++a)
            for (qsizetype b = a + 1; b < shown.size(); ++b)
                EXPECT_FALSE(shown[a]->geometry().intersects(shown[b]->geometry()))
                    << shown[a]->objectName().toStdString() << " " << shown[b]->objectName().toStdString();
        EXPECT_LE(toolbar.ZoomPM()->geometry().right(), toolbar.width());
    }
}

TEST_F(ReportWinPreviewTest, TheDefaultWindowShowsThePageReadablyAndThePreviewZooms)
{
    Prefs::ShortPrefs(Prefs::kReportWinWidth) = 0;
    Prefs::ShortPrefs(Prefs::kReportWinHeight) = 0;
    ReportWin* window = OpenActive(ReportType::DateRange, 400);
    ASSERT_NE(window, nullptr);
    QApplication::processEvents();
    const PDFCanvas& canvas = window->PreviewCanvas();
    const auto shown = [&] { return QSize(canvas.width(), canvas.height()); };
    const QSize page(612, 792);
    const QString pictures = picturesFolder();

    // A new window shows the page across its width: text within a tenth of
    // its printed size.
    EXPECT_GE(shown().width(), page.width() * 9 / 10) << shown().width();
    EXPECT_EQ(shown().height(), shown().width() * page.height() / page.width());
    EXPECT_TRUE(window->grab().toImage().save(QDir(pictures).filePath(QStringLiteral("report-window-preview.png"))));
    // The toolbar fits the window, its zoom pop-up too.
    EXPECT_LE(window->Toolbar().minimumSizeHint().width(), window->width());
    EXPECT_LE(window->Toolbar().ZoomPM()->geometry().right(), window->Toolbar().width());

    // The toolbar's zoom choices, each read whole on the pop-up's face.
    QComboBox* zoom = window->Toolbar().ZoomPM();
    ASSERT_NE(zoom, nullptr);
    for (int index = 0; index < zoom->count(); ++index) {
        QStyleOptionComboBox face;
        face.initFrom(zoom);
        face.editable = false;
        const QRect text = zoom->style()->subControlRect(QStyle::CC_ComboBox, &face, QStyle::SC_ComboBoxEditField, zoom);
        EXPECT_GE(text.width(), zoom->fontMetrics().horizontalAdvance(zoom->itemText(index)))
            << zoom->itemText(index).toStdString();
    }
    const auto choose = [&](const QString& text) {
        const int index = zoom->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        zoom->setFocus();
        while (zoom->currentIndex() != index)
            QTest::keyClick(zoom, zoom->currentIndex() < index ? Qt::Key_Down : Qt::Key_Up);
    };
    choose(QStringLiteral("100%"));
    EXPECT_EQ(shown(), page);
    choose(QStringLiteral("Fit Page"));
    const QSize area = window->findChild<QScrollArea*>()->viewport()->size();
    EXPECT_LE(shown().height(), area.height());
    EXPECT_LE(shown().width(), area.width());
    EXPECT_TRUE(shown().height() == area.height() || shown().width() == area.width());
    choose(QStringLiteral("Fit Width"));
    EXPECT_GE(shown().width(), page.width() * 9 / 10);

    // Ctrl+plus and Ctrl+minus step the zoom, whatever has the focus.
    choose(QStringLiteral("100%"));
    window->Toolbar().PageEF()->setFocus();
    QTest::keyClick(window->Toolbar().PageEF(), Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(shown(), PreviewFit::Scaled(page, 125));
    EXPECT_EQ(zoom->currentText(), QStringLiteral("125%"));
    QTest::keyClick(window->Toolbar().PageEF(), Qt::Key_Minus, Qt::ControlModifier);
    QTest::keyClick(window->Toolbar().PageEF(), Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(shown(), PreviewFit::Scaled(page, 75));
    EXPECT_EQ(zoom->currentText(), QStringLiteral("75%"));
    // The zoom holds from page to page and through a resize.
    QTest::mouseClick(window->Toolbar().NextBtn(), Qt::LeftButton);
    window->resize(window->width() + 40, window->height());
    QApplication::processEvents();
    EXPECT_EQ(shown(), PreviewFit::Scaled(page, 75));
}
