// Reports opened in their windows through the engine's presenter: shown,
// paged, printed to a PDF printer, set up and closed, with nothing left
// behind.
#include "reports/window/ReportWinTestFixture.h"

#include "core/WriteFailure.h"
#include "support/TempFolders.h"

#include "reports/window/PageBackgroundItem.h"
#include "reports/output/PreviewNavigator.h"
#include "reports/output/PreviewWinToolbarCC.h"

#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <functional>

// Runs reports through real windows and judges the result by the PDF files, the page shown and the
// messages told. The first tests call static helpers with tables of cases; the others take the
// controller of an opened window and run commands on it, with print, chooser and prompter objects
// standing in for the dialogs. Their answers must be set before the command that asks for them.
// Closing may delete a window later than the call returns, so tests process events and then look
// through a QPointer instead of the plain pointer.
TEST(ReportPrintJob, SheetsRunTheRangeOncePerCopyWithinThePages)
{
    struct Case {
        int first, last, copies, pages;
        QList<int> sheets;
    };
    // Pages 2 to 3 twice give 2, 3, 2, 3, whole copies one after another. A last page of 99 is cut
    // to the 3 pages there are, and a first page of 0 is raised to 1. A range that runs backwards
    // or zero copies gives no sheets.
    const Case cases[] = {
        {2, 3, 2, 5, {2, 3, 2, 3}},
        {1, 99, 1, 3, {1, 2, 3}},
        {4, 3, 1, 5, {}},
        {1, 5, 0, 5, {}},
        {0, 2, 1, 5, {1, 2}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReportPrintJob::Sheets(c.first, c.last, c.copies, c.pages), c.sheets)
            << c.first << "-" << c.last << " x" << c.copies;
}

TEST(ReportWinFrame, AStoredFrameThatCannotBeUsedIsReplaced)
{
    struct Case {
        int left, top, width, height;
        QRect frame;
    };
    // A top of 39 is replaced by 60 while 40 is kept, so 40 is the smallest top accepted. Widths
    // and heights of zero or less become 593 and 472. Each value is judged alone: the second case
    // loses its top but keeps its left and size.
    const Case cases[] = {
        {0, 0, 0, 0, {20, 60, 593, 472}},
        {5, 39, 700, 600, {5, 60, 700, 600}},
        {5, 40, -1, -3, {5, 40, 593, 472}},
    };
    for (const Case& c : cases) {
        Prefs::ShortPrefs(Prefs::kReportWinLeft) = c.left;
        Prefs::ShortPrefs(Prefs::kReportWinTop) = c.top;
        Prefs::ShortPrefs(Prefs::kReportWinWidth) = c.width;
        Prefs::ShortPrefs(Prefs::kReportWinHeight) = c.height;
        EXPECT_EQ(ReportWin::StoredFrame(), c.frame);
        // The replacement is also written back to the preferences, so the next reader finds the
        // usable value and not the refused one.
        EXPECT_EQ(Prefs::ShortPrefs(Prefs::kReportWinTop), c.frame.top());
        EXPECT_EQ(Prefs::ShortPrefs(Prefs::kReportWinWidth), c.frame.width());
    }
}

TEST(ReportWinTemplateName, ATypedNameIsOneFileOfTheTemplatesFolder)
{
    for (const char* name : {"Monthly", "Monthly.xml", "Client & Co", "Été"})
        EXPECT_TRUE(ReportWinController::TemplateNameAllowed(QString::fromUtf8(name))) << name;
    // Separators of more than one platform are refused, as are blank names, the two dot names and
    // a control character. Each could be something other than a plain file name in the folder.
    for (const char* name : {"", " ", ".", "..", "a/b", "a\\b", "a:b", "../up", "tab\there"})
        EXPECT_FALSE(ReportWinController::TemplateNameAllowed(QString::fromUtf8(name))) << name;
    // The length limit lies between these two: 245 letters still pass and 250 do not.
    EXPECT_TRUE(ReportWinController::TemplateNameAllowed(QString(245, QLatin1Char('n'))));
    EXPECT_FALSE(ReportWinController::TemplateNameAllowed(QString(250, QLatin1Char('n'))));
}

// The whole life of a window is run once for each listed type: open, page, print, take down,
// close. The counts are checked inside the loop, so a report left behind by one type fails there
// and not under the next.
TEST_F(ReportWinTest, EachReportTypeOpensPagesPrintsAndClosesWithNothingLeft)
{
    AddEntries(60);
    // Opening a report leaves the guidelines preference alone.
    Prefs::BoolPrefs(Prefs::kShowGuidelines) = true;
    AddDailyLog({.hours = 1.5, .net = 150});
    AddDailyLog({.category = Travel, .type = 1, .hours = 2, .net = 20.4});
    for (const ReportType type :
         {ReportType::Date, ReportType::DateRange, ReportType::Project, ReportType::MultiProject, ReportType::Summary,
          ReportType::MultiSummary, ReportType::Client, ReportType::ClientSummary, ReportType::Category,
          ReportType::ProjectTotals, ReportType::Timekeeper, ReportType::DailyLog}) {
        // Puts the type's stored number into the message of a failure inside the loop, which would
        // otherwise not tell the types apart.
        SCOPED_TRACE(StoredNumber(type));
        ReportWin* window = Open(type);
        ASSERT_NE(window, nullptr) << Told().join(QLatin1Char('\n')).toStdString();
        ReportWinController& controller = window->Controller();
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(window->PreviewShown());
        ASSERT_GE(controller.Output().PDFPageCount(), 1);
        EXPECT_EQ(window->Navigator().CurrentPage(), 1);
        EXPECT_EQ(window->Toolbar().PageEF()->text(), QStringLiteral("1"));
        // The page count the controller reports is held against the file itself, not against
        // another number of the controller.
        EXPECT_EQ(PdfCheck::Pages(controller.Output().PDFPreviewFile()), controller.Output().PDFPageCount());

        // Paging stays within the pages.
        window->PreviousPage();
        EXPECT_EQ(window->Navigator().CurrentPage(), 1);
        // Goes one step too far on purpose. With 3 pages, page takes 2, 3 and 4, so NextPage is
        // called three times where two are enough, and the last call must leave the page at 3.
        for (int page = 2; page <= controller.Output().PDFPageCount() + 1; ++page)
            window->NextPage();
        EXPECT_EQ(window->Navigator().CurrentPage(), controller.Output().PDFPageCount());

        // Printed as the preview shows it.
        QFile::remove(print->printFile);
        // A first page of 0 means the whole report, as the page count compared below shows. The
        // remove before it ensures that the file read is this type's print and not the one before.
        print->fromPage = 0;
        print->copies = 1;
        controller.Output().PrintReport();
        EXPECT_EQ(PdfCheck::Pages(print->printFile), controller.Output().PDFPageCount());
        EXPECT_EQ(PdfCheck::Text(print->printFile), PdfCheck::Text(controller.Output().PDFPreviewFile()));

        // Taking the page down leaves only the editor's rubber band and the
        // sheet under the page.
        controller.CloseReport();
        // Runs the deletions that deleteLater has put off, so objects already given up are not
        // counted among the items left in the scene.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QList<QGraphicsItem*> left = controller.Page().Scene().items();
        EXPECT_EQ(left.size(), 2);
        for (QGraphicsItem* item : left)
            EXPECT_TRUE(dynamic_cast<SelectionRect*>(item) || item == &controller.PageSheet());

        // Read before closing, because the controller may be gone with its window afterwards.
        const QString preview = controller.Output().PDFPreviewFile();
        QPointer<ReportWin> closing = window;
        window->close();
        QApplication::processEvents();
        // Both outcomes count as closed: the window already deleted, or hidden with its deletion
        // still to come.
        EXPECT_TRUE(closing.isNull() || !closing->isVisible());
        EXPECT_FALSE(QFileInfo::exists(preview));
        EXPECT_EQ(modReport::Count(), 0);
    }
    EXPECT_EQ(ReportWindows::Count(), 0);
    EXPECT_TRUE(Prefs::BoolPrefs(Prefs::kShowGuidelines));
    EXPECT_TRUE(Told().isEmpty()) << Told().join(QLatin1Char('\n')).toStdString();
}

TEST_F(ReportWinTest, APreviewThatCannotBeReadClosesTheWindowAndEndsTheBuild)
{
    AddEntries(3);
    ReportWin* window = Open(ReportType::MultiProject);
    ASSERT_NE(window, nullptr);
    QPointer<ReportWin> guard = window;
    const QString bogus = QDir(output.path()).filePath(QStringLiteral("bogus.pdf"));
    QFile file(bogus);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file exists and can be opened, so the failure comes from its contents and not from a
    // missing file.
    file.write("not a pdf at all");
    file.close();
    // A failed load closes the window as well as returning false. From here on only the guard is
    // used, since the plain pointer may no longer be valid.
    EXPECT_FALSE(window->Controller().Output().PreviewInit(bogus));
    QApplication::processEvents();
    EXPECT_TRUE(guard.isNull() || !guard->isVisible());
    EXPECT_EQ(modReport::Count(), 0);
    EXPECT_TRUE(Told().contains(QStringLiteral("There was a problem loading the PDF preview.")));
}

TEST_F(ReportWinTest, PrintingARangeOfCopiesPrintsThosePagesCopyAfterCopy)
{
    AddEntries(400);
    ReportWin* window = Open(ReportType::DateRange);
    ASSERT_NE(window, nullptr);
    ReportWinController& controller = window->Controller();
    // Four pages are asked for so that the range 2 to 3 leaves out a page at both ends, and
    // printing everything could not pass for it.
    ASSERT_GE(controller.Output().PDFPageCount(), 4);
    const QString preview = PdfCheck::Text(controller.Output().PDFPreviewFile());
    // The extracted text parts its pages with form feeds. The list counts from 0, so
    // previewPages[1] is page 2 and previewPages[2] is page 3.
    const QStringList previewPages = preview.split(QLatin1Char('\f'));

    print->fromPage = 2;
    print->toPage = 3;
    print->copies = 2;
    controller.Output().PrintReport();
    ASSERT_EQ(PdfCheck::Pages(print->printFile), 4);
    const QStringList printed = PdfCheck::Text(print->printFile).split(QLatin1Char('\f'));
    // Two pages in two copies make four sheets, in the order 2, 3, 2, 3 and not 2, 2, 3, 3. Only
    // the first four parts are compared, so anything after the last form feed does not matter.
    EXPECT_EQ(printed.mid(0, 4), (QStringList{previewPages[1], previewPages[2], previewPages[1], previewPages[2]}));

    // A cancelled dialog prints nothing and is no failure.
    QFile::remove(print->printFile);
    print->print = false;
    // The earlier print was removed first, so a file found after this call could only come from
    // the cancelled job.
    controller.Output().PrintReport();
    EXPECT_FALSE(QFileInfo::exists(print->printFile));
    EXPECT_TRUE(Told().isEmpty()) << Told().join(QLatin1Char('\n')).toStdString();
}

TEST_F(ReportWinTest, PageSetupRendersTheNewPageAndACancelChangesNothing)
{
    AddEntries(10);
    ReportWin* window = Open(ReportType::MultiProject);
    ASSERT_NE(window, nullptr);
    ReportWinController& controller = window->Controller();
    const auto report = controller.Report();
    const QString before = controller.Output().PDFPreviewFile();
    // Letter paper is 612 by 792 points. Only the first 11 characters are compared, so whatever
    // follows the size plays no part.
    EXPECT_EQ(PdfCheck::Info(before, QStringLiteral("Page size")).left(11), QStringLiteral("612 x 792 p"));

    // Cancelled: the same preview, the same page, nothing marked.
    print->pageSetup.clear();
    // An empty setup string is how the scripted dialog reports a cancel.
    controller.Output().HandlePageSetup();
    EXPECT_EQ(controller.Output().PDFPreviewFile(), before);
    EXPECT_EQ(report->Page.PageSetupString, LetterPageSetup());
    EXPECT_FALSE(controller.Dirty());
    EXPECT_FALSE(window->isWindowModified());

    // Landscape: stored, rendered again on page 1, marked changed.
    window->NextPage();
    // The paper size stays 612x792 in the stored text and the turn is a separate word, yet the
    // rendered page must measure 792 by 612.
    const QString landscape = QStringLiteral("qm-page-setup;612x792;landscape;36,36,36,36");
    print->pageSetup = landscape;
    controller.Output().HandlePageSetup();
    EXPECT_EQ(report->Page.PageSetupString, landscape);
    EXPECT_NE(controller.Output().PDFPreviewFile(), before);
    // The new rendering gets a file of its own and the old one is removed, so page setups do not
    // pile up previews.
    EXPECT_FALSE(QFileInfo::exists(before));
    EXPECT_EQ(PdfCheck::Info(controller.Output().PDFPreviewFile(), QStringLiteral("Page size")).left(11),
              QStringLiteral("792 x 612 p"));
    // NextPage was called before the setup, so where the report has a second page this shows a
    // return to page 1 and not a page that never changed.
    EXPECT_EQ(window->Navigator().CurrentPage(), 1);
    EXPECT_TRUE(controller.Dirty());
    EXPECT_TRUE(window->isWindowModified());
    // The first number of Specs is the page width, which has followed the turn to landscape.
    EXPECT_EQ(controller.Specs()[0], 792);
    EXPECT_TRUE(Told().isEmpty());
}

TEST_F(ReportWinTest, ATemplateNameTakenOrUnfitIsAskedAgain)
{
    AddEntries(3);
    ReportWin* window = Open(ReportType::MultiProject);
    ASSERT_NE(window, nullptr);
    const QString folder = ::Globals::GetReportTemplateFolder();
    ASSERT_TRUE(QDir().mkpath(folder));
    // An empty file is enough, since only the name has to be taken.
    QFile taken(QDir(folder).filePath(QStringLiteral("Monthly.xml")));
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    taken.close();

    // The answers are used in order within one GetTemplateFile call. "Monthly" meets Monthly.xml,
    // so the suffix counts in the comparison; "../Outside" is refused as a name; "Weekly.xml" is
    // accepted and does not get a second suffix.
    prompter->AnswerText(QStringLiteral("Monthly"));
    prompter->AnswerText(QStringLiteral("../Outside"));
    prompter->AnswerText(QStringLiteral("Weekly.xml"));
    EXPECT_EQ(window->Controller().GetTemplateFile(), QDir(folder).filePath(QStringLiteral("Weekly.xml")));
    const QStringList told = prompter->Messages();
    EXPECT_TRUE(told.contains(QStringLiteral("You already have a report named \"Monthly\"!"))) << told.join(u';').toStdString();

    // An empty answer ends the asking, and the caller gets no path instead of an empty one.
    prompter->AnswerText(QString());
    EXPECT_EQ(window->Controller().GetTemplateFile(), std::nullopt);
}

// A template folder that cannot be made, or a name that is a link out of
// the folder, is told with the folder or the name and why, and nothing is
// saved: the file in the folder's place and the place the link leads to
// read back as they were, and the layout stays changed.
TEST_F(ReportWinTest, ATemplateFolderThatCannotBeMadeOrANameLeadingOutOfItSavesNothingAndSaysWhy)
{
    AddEntries(3);
    ReportWin* window = Open(ReportType::MultiProject);
    ASSERT_NE(window, nullptr);
    ReportWinController& controller = window->Controller();
    const auto report = controller.Report();
    ASSERT_TRUE(report);
    const QString folder = ::Globals::GetReportTemplateFolder();
    const QString first = QStringLiteral("There is a problem saving this report layout template.");
    const QString elsewhere = QDir(output.path()).filePath(QStringLiteral("Elsewhere"));
    const QString outside = QDir(elsewhere).filePath(QStringLiteral("Escape.xml"));
    const QString link = QDir(folder).filePath(QStringLiteral("Escape.xml"));
    const QByteArray inPlace("notes kept where the folder would go\n");

    struct Case {
        const char* what;
        // Run inside the loop and not when the table is built. The cases share one folder, and the
        // second starts from what the first left there, so their order matters.
        std::function<void()> arrange;
        QString answer;
        QString expected;
        // The files there afterwards, each with its bytes ("" for a link).
        std::function<QMap<QString, QByteArray>()> read;
        QMap<QString, QByteArray> kept;
    };
    const auto filesOf = [](const QString& dir) {
        QMap<QString, QByteArray> found;
        // System is needed in the filter because QDir lists a link whose target does not exist
        // only with it, and the link in the second case is of that kind.
        for (const QFileInfo& info : QDir(dir).entryInfoList(QDir::Files | QDir::System | QDir::Hidden))
            found.insert(info.fileName(), info.isSymLink() ? QByteArray() : TempFolders::ReadAll(info.filePath()));
        return found;
    };
    const Case cases[] = {
        {"a file where the folder goes",
         [&] {
             QDir(folder).removeRecursively();
             // A failed ASSERT returns only from the lambda it stands in, not from the test, and
             // this needs a lambda that returns nothing.
             ASSERT_TRUE(TempFolders::WriteAll(folder, inPlace));
         },
         QString(),
         WriteFailure::Text(first, {{QStringLiteral("report template folder"), folder}},
                            QStringLiteral("a file, not a folder, stands in its place"),
                            QStringLiteral("Nothing was saved.")),
         [&] {
             // If a folder had been made in the file's place, the bytes would be empty here and
             // differ from the text kept.
             const QByteArray bytes = QFileInfo(folder).isFile() ? TempFolders::ReadAll(folder) : QByteArray();
             return QMap<QString, QByteArray>{{folder, bytes}};
         },
         {{folder, inPlace}}},
        {"a name that is a link out of the folder",
         [&] {
             // Clears away the file the first case put where the folder belongs; otherwise mkpath
             // would fail.
             QFile::remove(folder);
             ASSERT_TRUE(QDir().mkpath(folder));
             // The folder the link leads to must exist, so that a save following the link would
             // succeed and be noticed. The target file itself is not made.
             ASSERT_TRUE(QDir().mkpath(elsewhere));
             ASSERT_TRUE(QFile::link(outside, link));
         },
         QStringLiteral("Escape"),
         WriteFailure::Text(first, {{QStringLiteral("report layout template"), link}},
                            QStringLiteral("the name is a link to \"%1\", outside the report template folder \"%2\"")
                                .arg(QDir::toNativeSeparators(outside), QDir::toNativeSeparators(folder)),
                            QStringLiteral("Nothing was saved.")),
         [&] {
             QMap<QString, QByteArray> found = filesOf(folder);
             // Both folders go into one map keyed by file name. An Escape.xml written outside
             // would replace the link's empty entry with its own bytes and so differ from what is
             // expected.
             found.insert(filesOf(elsewhere));
             return found;
         },
         {{QStringLiteral("Escape.xml"), QByteArray()}}},
    };
    // What the user was told, the question for the name left out.
    const auto alerts = [&] {
        QStringList told;
        for (const ScriptedPrompter::Asked& asked : prompter->Log()) {
            // Status lines and the question for a name are left out, so that what remains can be
            // compared whole with the one failure text expected.
            if (asked.kind != QLatin1String("Status") && asked.kind != QLatin1String("Ask"))
                told << asked.message;
        }
        return told;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange();
        // The first case must fail before a name is asked for. An answer queued for it would stay
        // unused and be taken by the next case.
        if (!c.answer.isEmpty())
            prompter->AnswerText(c.answer);
        // Cleared in each round so that the save has to find a file name anew.
        report->TemplateFile.clear();
        controller.RecordLayoutChange();
        // Marks where this case's messages begin. If the first case left one message, before is 1
        // in the second, and mid(1) holds only the new one.
        const qsizetype before = alerts().size();
        EXPECT_FALSE(controller.SaveCurrentTemplate());
        EXPECT_EQ(alerts().mid(before), QStringList{c.expected}) << alerts().mid(before).join(u'|').toStdString();
        EXPECT_EQ(c.read(), c.kept);
        EXPECT_FALSE(QFileInfo::exists(outside)) << "nothing was written where the link leads";
        // A failed save must not leave the report tied to a file that was never written.
        EXPECT_TRUE(report->TemplateFile.isEmpty());
    }
}

TEST_F(ReportWinTest, TheWindowIsPicturedForReview)
{
    AddEntries(30);
    // A multi-project report in the type's own layout, which its first
    // generation lays out; its title as the report setup gives it, and the
    // firm's business information in the header.
    const auto report = modReport::NewReportControl();
    ShowAll(*report, ReportType::MultiProject);
    report->Layout() = ReportLayout();
    report->isMulti = true;
    report->Title(Prefs::StringOrDefault(Prefs::StringPref{38}));
    // Switches the preference on and puts the old value back in the destructor. An ASSERT that
    // returns early therefore cannot leave it switched on for later tests.
    struct BusinessInfoPref {
        bool saved = std::exchange(Prefs::BoolPrefs(Prefs::kIncludeBusinessInfo), true);
        ~BusinessInfoPref() { Prefs::BoolPrefs(Prefs::kIncludeBusinessInfo) = saved; }
    } businessInfo;
    report->Page.PageSetupString = LetterPageSetup();
    // Generates the report and opens its window, so the layout, title, page setup and preference
    // must all be set before it. The window is then found by the number the report holds.
    report->MakeReport(false, true);
    ReportWin* window = ReportWindows::RptWin(report->RWin());
    ASSERT_NE(window, nullptr);
    window->resize(700, 800);
    // Lets the resize take effect before the window is grabbed.
    QApplication::processEvents();
    const QImage picture = window->grab().toImage();
    EXPECT_FALSE(picture.isNull());
    EXPECT_TRUE(picture.save(QDir(picturesFolder()).filePath(QStringLiteral("report-window.png"))));

    // The default columns, each once and each with its heading.
    QStringList names;
    for (const GridColumnSpec& column : report->Layout().columns)
        names << column.name;
    EXPECT_EQ(names.join(QLatin1Char('|')), QStringLiteral("Date|Category|Notes|Employee|Hours|Charges"));

    // On the rendered page 1 each heading stands over its own column, and
    // the heading row holds nothing else.
    ReportWinController& controller = window->Controller();
    const QList<PdfCheck::Word> words = PdfCheck::Words(controller.Output().PDFPreviewFile());
    const LabelText* first = controller.Page().GetNthLabel(0);
    ASSERT_NE(first, nullptr);
    // The first label's top and height mark out the heading row. They are compared directly with
    // word positions in the PDF, so page and file must share one scale and one origin.
    const double rowTop = first->Top();
    const double rowBottom = rowTop + first->Height();
    QList<PdfCheck::Word> headings;
    for (const PdfCheck::Word& word : words)
        if (word.page == 1 && word.yMin >= rowTop && word.yMax <= rowBottom)
            headings << word;
    const ReportGrid* grid = controller.Build().GetNthGrid(0);
    ASSERT_NE(grid, nullptr);
    QStringList over;
    for (const TextColumn* column : grid->Columns()) {
        // A page column and its layout row are matched by ID and not by position, so the check
        // does not rest on both lists having the same order.
        const qsizetype index = report->Layout().ColumnIndex(FieldIdOf(column->ID));
        ASSERT_GE(index, 0) << column->ID;
        const GridColumnSpec* spec = &report->Layout().columns.at(index);
        QStringList inside;
        for (const PdfCheck::Word& word : headings)
            if (word.xMin >= column->Left() && word.xMax <= column->Left() + column->Width())
                inside << word.text;
        // A word counts only if it lies wholly within the column's edges. A heading that runs over
        // into its neighbour is therefore missing from both, and the comparison fails.
        EXPECT_EQ(inside.join(QLatin1Char(' ')), spec->name) << column->ID;
        over << inside;
    }
    QStringList row;
    for (const PdfCheck::Word& word : headings)
        row << word.text;
    // Every word of the row against those found inside columns. A stray word beside the columns
    // would make the row longer, and a word inside two columns would make the other list longer.
    EXPECT_EQ(row.size(), over.size()) << row.join(QLatin1Char(' ')).toStdString();

    // The title, centred on the page, and the business information.
    QStringList title;
    // Starting values beyond any real edge, so the first title word sets both left and right.
    double left = 1e9;
    double right = 0;
    for (const PdfCheck::Word& word : words) {
        // The title is taken as the words of page 1 that end within the top 45 units.
        if (word.page == 1 && word.yMax <= 45) {
            title << word.text;
            left = std::min(left, word.xMin);
            right = std::max(right, word.xMax);
        }
    }
    EXPECT_EQ(title.join(QLatin1Char(' ')), report->Title());
    // The middle of the title's outer edges against half the page width. On a page 612 wide that
    // is 306, and anything from 303 to 309 passes.
    EXPECT_NEAR((left + right) / 2, controller.Specs()[0] / 2.0, 3);
    const QString text = PdfCheck::Text(controller.Output().PDFPreviewFile());
    // The lines are parted by carriage returns and looked for one at a time, since the extracted
    // text need not keep them next to each other.
    for (const QString& line : ReportPageBuild::DefaultBusinessInfo().split(QLatin1Char('\r'), Qt::SkipEmptyParts))
        EXPECT_TRUE(text.contains(line)) << line.toStdString();
}

TEST_F(ReportWinTest, TemplatesAndPdfFilesAreWrittenWholeWhereTheUserSays)
{
    AddEntries(5);
    ReportWin* window = Open(ReportType::MultiProject);
    ASSERT_NE(window, nullptr);
    ReportWinController& controller = window->Controller();
    const auto report = controller.Report();

    // A layout without a template file asks for a name and keeps the file.
    controller.RecordLayoutChange();
    prompter->AnswerText(QStringLiteral("Quarterly"));
    // The typed name has no suffix and the file gets .xml. A successful save also ties the report
    // to the file and clears both the controller's and the window's mark of change.
    EXPECT_TRUE(controller.SaveCurrentTemplate());
    const QString file = QDir(::Globals::GetReportTemplateFolder()).filePath(QStringLiteral("Quarterly.xml"));
    EXPECT_EQ(report->TemplateFile, file);
    EXPECT_TRUE(QFileInfo::exists(file));
    EXPECT_FALSE(controller.Dirty());
    EXPECT_FALSE(window->isWindowModified());

    // Save as PDF: the rendered pages, text and all.
    const QString pdf = QDir(output.path()).filePath(QStringLiteral("saved.pdf"));
    chooser->answers.push_back(pdf);
    controller.Output().SavePDF();
    EXPECT_TRUE(PdfCheck::QpdfCheckPasses(pdf));
    // The saved file is compared by its text with the preview on show, so it has to hold the same
    // pages and not a different rendering.
    EXPECT_EQ(PdfCheck::Text(pdf), PdfCheck::Text(controller.Output().PDFPreviewFile()));

    // A background that cannot be read is refused; the layout is unchanged.
    controller.MakeClean();
    const QString notPdf = QDir(output.path()).filePath(QStringLiteral("note.pdf"));
    QFile bad(notPdf);
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a pdf");
    bad.close();
    chooser->answers.push_back(notPdf);
    // The file comes from the answer queued on the chooser. The layout was declared clean
    // beforehand, so Dirty would show a background that was set in spite of the refusal.
    controller.Output().SetPDFBackground();
    EXPECT_TRUE(report->Page.BackgroundFile.isEmpty());
    EXPECT_FALSE(controller.Dirty());
    EXPECT_TRUE(Told().last().startsWith(QStringLiteral("The background PDF \"note.pdf\" could not be read"))) << Told().last().toStdString();

    // A landscape background under a portrait page is refused too.
    const QString landscape = QDir(output.path()).filePath(QStringLiteral("landscape.pdf"));
    {
        // The block matters: the painter and then the writer are destroyed at its end, which
        // finishes the file. Without it SetPDFBackground would read a PDF not yet complete.
        QPdfWriter writer(landscape);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape, QMarginsF()));
        QPainter painter(&writer);
        painter.drawText(100, 100, QStringLiteral("Letterhead"));
    }
    chooser->answers.push_back(landscape);
    // This file is a valid PDF, so it gets past the reading that stopped the one before and is
    // refused for its orientation alone.
    controller.Output().SetPDFBackground();
    EXPECT_TRUE(report->Page.BackgroundFile.isEmpty());
    EXPECT_TRUE(Told().contains(QStringLiteral("The image in this file is the wrong page orientation for this layout.")));
}

TEST_F(ReportWinTest, TheMenusFollowThePageAndTheModeAndRunTheirCommands)
{
    AddEntries(400);
    ReportWin* window = Open(ReportType::DateRange);
    ASSERT_NE(window, nullptr);
    ReportMenuBar& menus = window->Menus();
    const auto enabled = [&](const char* name) { return menus.Item(QString::fromLatin1(name))->isEnabled(); };
    window->EnableMenuItems();
    EXPECT_TRUE(enabled("FilePrint"));
    // Page 1 of several: there is nothing before it and something after it, so just one of the two
    // paging items is on.
    EXPECT_FALSE(enabled("ReportPreviousPage"));
    EXPECT_TRUE(enabled("ReportNextPage"));
    EXPECT_FALSE(enabled("ReportExportReport")); // a date report is never exported

    menus.Item(QStringLiteral("ReportNextPage"))->trigger();
    EXPECT_EQ(window->Navigator().CurrentPage(), 2);
    EXPECT_TRUE(enabled("ReportPreviousPage"));

    // Editing the layout: the page itself, no printing, no paging.
    menus.Item(QStringLiteral("ReportEditLayout"))->trigger();
    EXPECT_TRUE(window->Controller().EditMode());
    EXPECT_FALSE(window->PreviewShown());
    // Printing and paging belong to the preview, so both go off while the page itself is being
    // edited, and the items that add to the layout come on.
    EXPECT_FALSE(enabled("FilePrint"));
    EXPECT_FALSE(enabled("ReportNextPage"));
    EXPECT_TRUE(enabled("ReportAddHeaderField"));
    EXPECT_TRUE(window->PageView().scene()->items().size() > 0);

    // A custom header field asked for and added to the layout.
    prompter->AnswerText(QStringLiteral("Prepared for the board"));
    menus.Item(QStringLiteral("ReportAddHeaderField"))->trigger();
    const auto report = window->Controller().Report();
    // The first custom header field is numbered 101.
    ASSERT_NE(report->Layout().Field(FieldIdOf(101)), nullptr);
    EXPECT_EQ(report->Layout().Field(FieldIdOf(101))->fieldText, QStringLiteral("Prepared for the board"));
    EXPECT_TRUE(window->Controller().Dirty());

    // Back to the preview, the layout saved as a new template, which shows
    // the new field.
    prompter->AnswerSave(Prompter::kSave);
    prompter->AnswerText(QStringLiteral("Board"));
    // The same menu item that began editing ends it. Since the layout has changed, leaving first
    // asks whether to save and then for a name, which are the two answers queued above.
    menus.Item(QStringLiteral("ReportEditLayout"))->trigger();
    EXPECT_FALSE(window->Controller().Dirty());
    EXPECT_TRUE(window->PreviewShown());
    const QString preview = window->Controller().Output().PDFPreviewFile();
    // Only the beginning of the text is looked for, so the check still holds if the field breaks
    // the rest onto another line.
    EXPECT_TRUE(PdfCheck::Text(preview, false).contains(QStringLiteral("Prepared for")))
        << PdfCheck::Text(preview).left(600).toStdString();
}

TEST_F(ReportWinTest, DroppedToolsJoinTheLayoutOfHeaderOrFooterAndSelectedItemsGoOrComeBack)
{
    AddEntries(5);
    ReportWin* window = Open(ReportType::MultiProject);
    ASSERT_NE(window, nullptr);
    ReportWinController& controller = window->Controller();
    const auto report = controller.Report();
    window->SetEditMode(true);
    ASSERT_TRUE(controller.EditMode());
    const ReportPage& page = controller.Page();

    // The body takes no item; the header takes a line, the footer a text.
    EXPECT_FALSE(
        controller.LayoutEditor().Selection().DropTool(QStringLiteral("HLine"), QPointF(50, page.body.Top + 5)));
    // The drop was aimed 5 below the top of the body, so it is the place that is refused; the same
    // tool is accepted in the header next.
    EXPECT_TRUE(Told().contains(QStringLiteral("Items can only be added to the report header or footer.")));
    EXPECT_TRUE(controller.LayoutEditor().Selection().DropTool(QStringLiteral("hline"), QPointF(40, 10)));
    ASSERT_EQ(report->Layout().drawItems.size(), 1);
    // A copy and not a reference, because the move below rewrites the row and the old left is
    // needed for comparison.
    const DrawItemSpec line = report->Layout().drawItems.first();
    EXPECT_TRUE(line.id.Is(1001));
    EXPECT_EQ(line.typeName, QStringLiteral("HLineItem"));
    EXPECT_TRUE(line.width.Is(100));
    EXPECT_TRUE(line.height.Is(2));
    EXPECT_TRUE(
        controller.LayoutEditor().Selection().DropTool(QStringLiteral("TextItem"), QPointF(30, page.footer.Top + 12)));
    // The first text put in the footer is numbered 201, where custom header fields begin at 101
    // and drawn items at 1001.
    ASSERT_NE(report->Layout().Field(FieldIdOf(201)), nullptr);
    // The row stores the top measured from the footer and not from the page: a drop at the
    // footer's top plus 12 is kept as 12.
    EXPECT_TRUE(report->Layout().Field(FieldIdOf(201))->top.Is(12));
    EXPECT_TRUE(controller.Dirty());
    // The place is one the header accepted before, so the refusal is for the unknown tool name.
    EXPECT_FALSE(controller.LayoutEditor().Selection().DropTool(QStringLiteral("Circle"), QPointF(40, 10)));

    // The new line stands on the page with its overlay; selected and
    // deleted, it leaves the layout.
    Overlay* lineOverlay = nullptr;
    // The overlay is found through the control it carries. Not every overlay need have one, hence
    // the test for null before the ID is read.
    for (Overlay* overlay : Overlay::InScene(&page.Scene())) {
        if (overlay->ChildControl() && overlay->ChildControl()->ID == 1001)
            lineOverlay = overlay;
    }
    ASSERT_NE(lineOverlay, nullptr);
    lineOverlay->SetSelected(true);
    // Moved and stretched, the line is written back into the layout.
    lineOverlay->SetRect(lineOverlay->Rect().translated(30, 4).adjusted(0, 0, 20, 0));
    // The order matters: SetRect moves only the overlay, its Update follows, and the control's own
    // Update then takes the overlay over and writes the layout row.
    lineOverlay->Update();
    lineOverlay->ChildControl()->Update(lineOverlay, true);
    const DrawItemSpec moved = report->Layout().drawItems.first();
    // Compared with the control's values and not with 30 and 20 added by hand, so the test asks
    // for agreement between page and layout.
    EXPECT_EQ(moved.left.Number(), lineOverlay->ChildControl()->Left());
    EXPECT_EQ(moved.width.Number(), lineOverlay->ChildControl()->Width());
    EXPECT_NE(moved.left.Number(), line.left.Number());

    // A footer text item keeps its top below the footer's top.
    int footerItems = 0;
    for (Overlay* overlay : Overlay::InScene(&page.Scene())) {
        DrawRect* item = overlay->ChildControl();
        if (!item || item->ID != 201)
            continue;
        ++footerItems;
        overlay->SetRect(overlay->Rect().translated(10, 3));
        overlay->Update();
        item->Update(overlay, true);
        // The control's top counts from the top of the page and the row's from the top of the
        // footer, so the footer's top is taken off. A control 15 below it must be stored as 15.
        EXPECT_EQ(report->Layout().Field(FieldIdOf(201))->top.Number(), item->Top() - page.footer.Top);
        EXPECT_EQ(report->Layout().Field(FieldIdOf(201))->left.Number(), item->Left());
    }
    // Without this count the loop would pass silently if no overlay carried the footer text.
    EXPECT_EQ(footerItems, 1);
    window->resize(700, 800);
    QApplication::processEvents();
    EXPECT_TRUE(window->grab().toImage().save(QDir(picturesFolder()).filePath(QStringLiteral("report-window-editing.png"))));
    // Deletes the selection, and the line is still selected from above. With it gone no drawn item
    // is left in the layout.
    controller.LayoutEditor().Selection().DoDelete();
    EXPECT_TRUE(report->Layout().drawItems.isEmpty());
}

// The three answers to the save question are tried in turn on one window. The first two attempts
// must leave it open, or the next could not be made.
TEST_F(ReportWinTest, AChangedLayoutIsSavedGivenUpOrKeptOpenWhenItsWindowCloses)
{
    AddEntries(3);
    ReportWin* window = Open(ReportType::MultiProject);
    ASSERT_NE(window, nullptr);
    QPointer<ReportWin> guard = window;
    ReportWinController& controller = window->Controller();
    // The title is moved directly in the report, which tells nobody; RecordLayoutChange is what
    // makes the controller see the change.
    controller.Report()->Page.TitleLeft += 12;
    controller.RecordLayoutChange();

    // Cancel keeps the window open with its change.
    prompter->AnswerSave(Prompter::kCancel);
    window->close();
    QApplication::processEvents();
    ASSERT_FALSE(guard.isNull());
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(controller.Dirty());

    // Save with no name given: nothing saved, still open.
    prompter->AnswerSave(Prompter::kSave);
    prompter->AnswerText(QString());
    // An empty name gives up the save. Closing has to stop there too, or the change would be lost
    // although the user asked to keep it.
    window->close();
    QApplication::processEvents();
    // This has to stop the test on failure, because the next line uses the plain window pointer.
    ASSERT_FALSE(guard.isNull());
    EXPECT_TRUE(window->isVisible());

    // Save under a name: written, and the window closes.
    prompter->AnswerSave(Prompter::kSave);
    prompter->AnswerText(QStringLiteral("Kept"));
    window->close();
    QApplication::processEvents();
    EXPECT_TRUE(guard.isNull() || !guard->isVisible());
    EXPECT_TRUE(QFileInfo::exists(QDir(::Globals::GetReportTemplateFolder()).filePath(QStringLiteral("Kept.xml"))));
    EXPECT_EQ(modReport::Count(), 0);
}

TEST_F(ReportWinTest, PageDownAndPageUpTurnThePagesWhileThePageFieldHasTheFocus)
{
    AddEntries(400);
    ReportWin* window = Open(ReportType::DateRange);
    ASSERT_NE(window, nullptr);
    // A widget gets the keyboard focus only in the active window, so the window is activated
    // before the field asks for it.
    window->activateWindow();
    QApplication::setActiveWindow(window);
    QLineEdit* field = window->Toolbar().PageEF();
    field->setFocus();
    QApplication::processEvents();
    window->EnableMenuItems();
    // The keys are sent to the field and not to the window, so the field must let them through to
    // the paging.
    QTest::keyClick(field, Qt::Key_PageDown);
    EXPECT_EQ(window->Navigator().CurrentPage(), 2);
    QTest::keyClick(field, Qt::Key_PageUp);
    EXPECT_EQ(window->Navigator().CurrentPage(), 1);
}

TEST_F(ReportWinTest, TheFooterSubmenusTickNoneForAReportWithNeitherField)
{
    AddEntries(4);
    ReportWin* window = Open(ReportType::MultiProject);
    ASSERT_NE(window, nullptr);
    const auto report = window->Controller().Report();
    // Both types must be 0 at the start, since the ticks on "pcsub0" and "pdsub0" stand for that
    // value.
    ASSERT_EQ(report->Page.PageCountType, 0);
    ASSERT_EQ(report->Page.PrintDateType, 0);
    ReportMenuBar& menus = window->Menus();
    const auto ticked = [&](const char* name) { return menus.Item(QString::fromLatin1(name))->isChecked(); };
    EXPECT_TRUE(ticked("pcsub0"));
    EXPECT_TRUE(ticked("pdsub0"));
    for (const char* sample : {"pcsub1", "pcsub2", "pcsub3", "pcsub4", "pdsub1", "pdsub2", "pdsub3"})
        EXPECT_FALSE(ticked(sample)) << sample;

    // A page count chosen moves the tick off "None"; the print date keeps it.
    menus.Item(QStringLiteral("pcsub3"))->trigger();
    // The two submenus are separate groups: within one the tick moves from one item to another,
    // while the other is not touched.
    EXPECT_FALSE(ticked("pcsub0"));
    EXPECT_TRUE(ticked("pcsub3"));
    EXPECT_TRUE(ticked("pdsub0"));
}

// Undo and Redo walk the same steps back and forth from the window's Edit
// menu, Redo on its own shortcut, until a new change ends what may be done
// again.
TEST_F(ReportWinTest, UndoAndRedoWalkTheLayoutsStepsBackAndForth)
{
    AddEntries(12);
    ReportWin* window = Open(ReportType::DateRange);
    ASSERT_NE(window, nullptr);
    ReportMenuBar& menus = window->Menus();
    QAction* undo = menus.Item(QStringLiteral("EditUndo"));
    QAction* redo = menus.Item(QStringLiteral("EditRedo"));
    ASSERT_NE(redo, nullptr);
    EXPECT_EQ(redo->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+Z")));
    const auto enabled = [&](QAction* item) {
        // The menu states are refreshed before each reading, so the answer reflects the steps just
        // taken and not an earlier state.
        window->EnableMenuItems();
        return item->isEnabled();
    };
    menus.Item(QStringLiteral("ReportEditLayout"))->trigger();
    ReportWinController& c = window->Controller();
    // Asks the controller for its report at each call, so the count is that of the layout as it
    // stands after an undo or redo.
    const auto drawn = [&c] { return int(c.Report()->Layout().drawItems.size()); };
    const int before = drawn();
    // The rectangles go to x 100, 140, 180, 220 and 260, each dropped on its own and so each a
    // step of its own.
    for (int step = 1; step <= 5; ++step)
        ASSERT_TRUE(c.LayoutEditor().Selection().DropTool(QStringLiteral("Rect"), QPointF(60 + 40 * step, 60)));
    ASSERT_EQ(drawn(), before + 5);
    EXPECT_FALSE(enabled(redo)) << "nothing undone yet";

    for (int step = 1; step <= 5; ++step) {
        ASSERT_TRUE(enabled(undo)) << step;
        undo->trigger();
        // Takes back one rectangle at a time, from four added after the first undo down to none
        // after the fifth.
        EXPECT_EQ(drawn(), before + 5 - step);
    }
    // Five drops and five undos use up the history, so entering edit mode has not added a step of
    // its own.
    EXPECT_FALSE(enabled(undo));
    for (int step = 1; step <= 5; ++step) {
        ASSERT_TRUE(enabled(redo)) << step;
        redo->trigger();
        EXPECT_EQ(drawn(), before + step);
    }
    EXPECT_FALSE(enabled(redo)) << "every step done again";

    // Two back, then a change of its own: the steps undone are gone.
    undo->trigger();
    undo->trigger();
    ASSERT_TRUE(enabled(redo));
    ASSERT_TRUE(c.LayoutEditor().Selection().DropTool(QStringLiteral("Rect"), QPointF(100, 90)));
    // Five rectangles less the two undone plus the new one make four. The two undone steps can no
    // longer be redone, because they followed from a layout that has since changed.
    EXPECT_EQ(drawn(), before + 4);
    EXPECT_FALSE(enabled(redo));
}

// A page turned to opens at its top, whatever the scroll of the page before;
// End in the page field goes to the last page.
TEST_F(ReportWinTest, AnotherPageOpensAtItsTopAndEndGoesToTheLast)
{
    AddEntries(400);
    ReportWin* window = Open(ReportType::DateRange);
    ASSERT_NE(window, nullptr);
    window->Controller().Output().FinishPreview();
    // Made much smaller than a page so that there is something to scroll. The events are processed
    // before the bar is read, since its range follows from the new size.
    window->resize(500, 300);
    QCoreApplication::processEvents();
    auto* area = window->findChild<QScrollArea*>();
    ASSERT_NE(area, nullptr);
    QScrollBar* bar = area->verticalScrollBar();
    window->Navigator().ShowPage(1);
    ASSERT_GT(bar->maximum(), 0) << "the page is taller than the window";
    // Scrolled to the very bottom, so that finding the bar at its minimum afterwards can only come
    // from the page turn.
    bar->setValue(bar->maximum());
    window->Menus().Item(QStringLiteral("ReportNextPage"))->trigger();
    EXPECT_EQ(window->Navigator().CurrentPage(), 2);
    EXPECT_EQ(bar->value(), bar->minimum());

    bar->setValue(bar->maximum() / 2);
    auto* field = window->findChild<PreviewWinToolbarCC*>()->PageEF();
    // Sent with Ctrl, as a line edit uses plain End to move its own cursor.
    QTest::keyClick(field, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(window->Navigator().CurrentPage(), window->Navigator().PageCount());
    // With more than two pages the last is not the one already showing, so the jump to it was a
    // real one.
    EXPECT_GT(window->Navigator().PageCount(), 2);
    EXPECT_EQ(bar->value(), bar->minimum());
}
