// Turning between the preview and layout editing: the undo history and the
// modified mark, the template question when editing ends or the window
// closes, reverting, the preview's fit and saving as PDF. What the window's
// logic decides runs on a recording stand-in; what a widget shows runs on a
// window.
#include "reports/window/ReportWinStandInFixture.h"

#include "reports/output/PDFCanvas.h"
#include "reports/window/LayoutHistory.h"
#include "reports/window/PageBackgroundItem.h"
#include "reports/window/PreviewFit.h"
#include "reports/window/TemplateSaverSheet.h"
#include "reports/engine/ReportControl.h"
#include "reports/engine/ReportGrid.h"
#include "reports/engine/ReportSettings.h"
#include "reports/engine/ReportTemplateFile.h"
#include "reports/window/items/TextColumn.h"
#include "core/WriteFailure.h"
#include "support/ScriptedPrompter.h"
#include "support/SmallDisk.h"
#include "support/TempFolders.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace {

// Takes a bare template name and gives its full path in the template folder, so "Own" becomes
// "Own.xml" there. It creates nothing; a test that needs the folder or the file has to make it.
QString TemplatePath(const QString& name)
{
    return QDir(::Globals::GetReportTemplateFolder()).filePath(name + QStringLiteral(".xml"));
}

// For checks that need real widgets: the canvas size, the visible preview, the close of a window.
// Tests either call Editing() or open the window themselves and store it in the member.
class ReportWinEditingTest : public ReportWinTest {
protected:
    // A window of a project report in layout editing.
    ReportWinController& Editing(int entries = 5)
    {
        // The entries come before the window, so the report has rows when it opens.
        AddEntries(entries);
        window = Open(ReportType::MultiProject);
        // EXPECT is used here because ASSERT returns without a value, which a function returning a
        // reference does not allow.
        EXPECT_NE(window, nullptr);
        window->SetEditMode(true);
        EXPECT_TRUE(window->Controller().EditMode());
        return window->Controller();
    }

    // Null until Editing() or the test itself has opened a window.
    ReportWin* window = nullptr;
};

// The same on the window's logic alone, its view a recording stand-in.
class ReportWinEditingStandInTest : public ReportWinStandInTest {
protected:
    // Switches to editing through the fixture's Edit() helper rather than through a window, as
    // there is no widget to ask. The tests then work on the returned controller and read what the
    // view was told from its record.
    ReportWinController& Editing(int entries = 5)
    {
        AddEntries(entries);
        RecordingReportWindows::Shown& shown = OpenStandIn(ReportType::MultiProject);
        view = shown.view.get();
        Edit(*shown.controller, true);
        EXPECT_TRUE(shown.controller->EditMode());
        return *shown.controller;
    }

    // The modified mark the window shows now.
    [[nodiscard]] bool Marked() const { return view && !view->modifiedMarks.isEmpty() && view->modifiedMarks.last(); }

    // Null until Editing() has run; Marked() answers false in that case, and also when no mark has
    // been recorded yet.
    RecordingReportWinView* view = nullptr;
};

} // namespace

TEST(PreviewFit, ThePageKeepsItsProportionsWithinTheArea)
{
    struct Case {
        QSize page, area, shown;
    };
    // The side that limits the page is filled and the other is scaled and cut to whole pixels. For
    // 792 x 612 in 200 x 800 the width gives 200 * 612 / 792 = 154.5, shown as 154. An area
    // without width gives a default QSize, which is invalid rather than 0 x 0.
    const Case cases[] = {
        {{612, 792}, {550, 558}, {431, 558}}, // portrait: full height
        {{792, 612}, {550, 558}, {550, 425}}, // landscape: full width
        {{500, 500}, {550, 558}, {550, 550}}, // square counts as portrait, held by the width
        {{792, 612}, {200, 800}, {200, 154}}, // narrow window: within its width
        {{612, 792}, {900, 300}, {231, 300}},
        {{612, 792}, {0, 300}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PreviewFit::Fit(c.page, c.area), c.shown) << c.page.width() << "x" << c.page.height();
}

TEST_F(ReportWinEditingStandInTest, EachChangeIsOneUndoStepAndTheMarkFollowsTheHistory)
{
    ReportWinController& controller = Editing();
    const auto report = controller.Report();
    // Both values are kept from before the first change, so each undo can be compared with the
    // layout it should return to.
    const int left = report->Page.TitleLeft;
    const int header = report->GetHeaderHeight();

    // A call with nothing changed records nothing.
    controller.RecordLayoutChange();
    EXPECT_FALSE(controller.Dirty());
    EXPECT_FALSE(Marked());

    // The two changes are recorded by separate calls, which makes them two steps. One call after
    // both would have put them into a single step.
    report->Page.TitleLeft = left + 30;
    controller.RecordLayoutChange();
    report->SetHeaderHeight(header + 20);
    controller.RecordLayoutChange();
    EXPECT_EQ(controller.History().Count(), 2);
    EXPECT_TRUE(controller.Dirty());
    EXPECT_TRUE(Marked());

    // The first undo takes back the header height alone; the title keeps its 30 until the second
    // undo, which also reaches the clean starting point and clears the mark.
    controller.Undo();
    EXPECT_EQ(report->GetHeaderHeight(), header);
    EXPECT_EQ(report->Page.TitleLeft, left + 30);
    EXPECT_EQ(controller.Page().header.Height, header) << "the page is built again from the layout put back";
    controller.Undo();
    EXPECT_EQ(report->Page.TitleLeft, left);
    EXPECT_FALSE(controller.Dirty());
    EXPECT_FALSE(Marked());
    controller.History().Redo();
    EXPECT_EQ(report->Page.TitleLeft, left + 30);
    EXPECT_TRUE(controller.Dirty());

    // Saving is the new clean point; undoing past it marks the window again.
    report->TemplateFile.clear();
    // With no template file set, saving asks for a name, and this answer is what it gets.
    prompter->AnswerText(QStringLiteral("Steps"));
    ASSERT_TRUE(controller.SaveCurrentTemplate());
    EXPECT_FALSE(Marked());
    // The save happened with the title moved by 30, so that is now the clean state. This undo
    // returns to the layout the window opened with, which counted as clean before the save and is
    // a change after it.
    controller.Undo();
    EXPECT_TRUE(Marked());
}

// A template name is kept as typed in its field; one holding a character a
// file name cannot ("/", ":", "\\") is told, naming the name as typed and as
// it will be saved, before the template is written, and Cancel brings the
// typed name back to be edited. "–" stays in the file name as typed.
TEST_F(ReportWinEditingStandInTest, ATemplateNameThatLosesCharactersIsToldBeforeItIsSaved)
{
    ReportWinController& controller = Editing();
    const std::shared_ptr<ReportControl> report = controller.Report();
    ASSERT_TRUE(report);
    const QDir folder(::Globals::GetReportTemplateFolder());

    // The scripted answers are taken in the order the questions come: a name, Cancel on its
    // warning, a second name, and agreement. A change in the order of the questions would hand an
    // answer to the wrong one.
    prompter->AnswerText(QStringLiteral("Q1/Q2"));
    prompter->AnswerBool(false); // Cancel: back to the name
    prompter->AnswerText(QStringLiteral("Q1/Q2: fees"));
    prompter->AnswerBool(true);
    report->TemplateFile.clear();
    ASSERT_TRUE(controller.SaveCurrentTemplate());
    // The slash and the colon each become a hyphen and the space stays, so "Q1/Q2: fees" is saved
    // as "Q1-Q2- fees".
    EXPECT_EQ(report->TemplateFile, TemplatePath(QStringLiteral("Q1-Q2- fees")));
    EXPECT_TRUE(QFileInfo(TemplatePath(QStringLiteral("Q1-Q2- fees"))).size() > 0);
    EXPECT_FALSE(QFileInfo::exists(TemplatePath(QStringLiteral("Q1-Q2"))));

    // The log holds all kinds of prompts in one list. Splitting it into name requests and
    // confirmations lets the two rounds be checked by position.
    std::vector<ScriptedPrompter::Asked> names;
    QStringList questions;
    for (const auto& a : prompter->Log()) {
        if (a.kind == QLatin1String("Ask"))
            names.push_back(a);
        else if (a.kind == QLatin1String("MessageConfirm"))
            questions << a.message;
    }
    ASSERT_EQ(names.size(), 2u);
    // The name field itself bars no characters; the question after it deals with them. The second
    // request then starts from the refused name as it was typed, not from its file name form.
    EXPECT_TRUE(names[0].request.dontAllow.isEmpty()) << names[0].request.dontAllow.toStdString();
    EXPECT_EQ(names[1].request.defaultText, QStringLiteral("Q1/Q2"));
    ASSERT_EQ(questions.size(), 2);
    EXPECT_TRUE(questions[0].contains(QStringLiteral("\"Q1/Q2\" as \"Q1-Q2\""))) << questions[0].toStdString();
    EXPECT_TRUE(questions[1].contains(QStringLiteral("\"Q1/Q2: fees\" as \"Q1-Q2- fees\"")))
        << questions[1].toStdString();

    // A name the file system holds as typed is saved without a question.
    const QString dashed = QStringLiteral("Fees \u2013 2026");
    prompter->AnswerText(dashed);
    report->TemplateFile.clear();
    // The two confirmations from the first part are the baseline. The count below runs over the
    // whole log again, so it matches only if the dashed name added none.
    const qsizetype asked = questions.size();
    ASSERT_TRUE(controller.SaveCurrentTemplate());
    // Listing the folder compares the name as the file system stored it, dash included.
    EXPECT_TRUE(folder.entryList(QDir::Files).contains(dashed + QStringLiteral(".xml")));
    qsizetype after = 0;
    for (const auto& a : prompter->Log())
        after += a.kind == QLatin1String("MessageConfirm") ? 1 : 0;
    EXPECT_EQ(after, asked);
}

TEST_F(ReportWinEditingTest, LeavingEditingAsksAndSavesRevertsOrStays)
{
    struct Case {
        const char* name;
        bool hasTemplate;
        // What the replaced template question returns for this row.
        int answer;
        // An empty name is handed to the prompter as a null string, which stands for cancelling
        // the name question.
        QString typedName;  // the name question's answer, when it comes
        bool stillEditing;
        // Whether the title keeps its move of 44 or is back where it was before editing.
        bool keptEdit;
        // Checked by file name just for the rows that type a name; a row that saves to its own
        // template is checked by the file's time instead.
        bool written;
    };
    const Case cases[] = {
        {"no, without a template", false, TemplateSaverSheet::kNo, {}, false, false, false},
        {"yes, name cancelled", false, TemplateSaverSheet::kYes, QString(), true, true, false},
        {"yes, named", false, TemplateSaverSheet::kYes, QStringLiteral("Named"), false, true, true},
        {"yes, to its template", true, TemplateSaverSheet::kYes, {}, false, true, true},
        {"no, with a template", true, TemplateSaverSheet::kNo, {}, false, false, false},
        {"new file, name cancelled", true, TemplateSaverSheet::kSaveToNewFile, QString(), true, true, false},
        {"new file, named", true, TemplateSaverSheet::kSaveToNewFile, QStringLiteral("Other"), false, true, true},
        {"sheet closed another way", true, -1, {}, true, true, false},
        // Escape on the question: nothing asked next, nothing written.
        {"escape, with a template", true, TemplateSaverSheet::kKeepEditing, {}, true, true, false},
        {"escape, without a template", false, TemplateSaverSheet::kKeepEditing, {}, true, true, false},
    };
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AddEntries(2);
        window = Open(ReportType::MultiProject);
        ASSERT_NE(window, nullptr);
        ReportWinController& controller = window->Controller();
        const auto report = controller.Report();
        // The round number keeps the files of different rows apart in the shared template folder.
        // The third row has its own path at "Own3" and saves as "Named3", so a file left by an
        // earlier row cannot satisfy a later check.
        const QString own = TemplatePath(QStringLiteral("Own%1").arg(++round));
        if (c.hasTemplate) {
            ASSERT_TRUE(report->SaveReportTemplate(own));
            report->TemplateFile = own;
        }
        // Taken before editing starts, to show later that the file was written again. In rows
        // without a template the file does not exist and this time is invalid, but those rows do
        // not compare it.
        const QDateTime ownWritten = QFileInfo(own).lastModified();
        window->SetEditMode(true);
        const int left = report->Page.TitleLeft;
        report->Page.TitleLeft = left + 44;
        controller.RecordLayoutChange();

        bool offered = false;
        int asked = 0;
        // Answers in place of the sheet, so no dialog has to be operated. It also records how
        // often it was asked and whether a new file was offered, which is expected just when the
        // report already has a template.
        controller.TemplateSaveQuestion = [&](QWidget*, bool offerNewFile) {
            ++asked;
            offered = offerNewFile;
            return c.answer;
        };
        // A name is queued only for the rows that lead to a name question. Queued for the others,
        // it would stay unused and answer a question in a later row.
        if (c.answer == TemplateSaverSheet::kSaveToNewFile || (c.answer == TemplateSaverSheet::kYes && !c.hasTemplate))
            prompter->AnswerText(c.typedName.isEmpty() ? QString() : c.typedName + QString::number(round));
        // This call runs the whole path: the question, then a name where one is needed, then the
        // save or the revert. A cancelled name counts as staying, so the edit is kept and the
        // window remains in editing.
        window->SetEditMode(false);

        EXPECT_EQ(asked, 1);
        EXPECT_EQ(offered, c.hasTemplate);
        EXPECT_EQ(controller.EditMode(), c.stillEditing);
        EXPECT_EQ(window->PreviewShown(), !c.stillEditing);
        if (!c.stillEditing) {
            // The preview shown again draws its page at the canvas's size.
            PDFCanvas& canvas = window->PreviewCanvas();
            ASSERT_TRUE(canvas.GetRect().has_value());
            EXPECT_EQ(canvas.GetRect()->size().toSize(), canvas.size());
            EXPECT_LE(canvas.width(), window->width());
        }
        EXPECT_EQ(report->Page.TitleLeft, c.keptEdit ? left + 44 : left);
        // Leaving ends clean in both ways, as the layout was either saved or put back. A row that
        // stays in editing still holds its unsaved move.
        EXPECT_EQ(controller.Dirty(), c.stillEditing);
        if (c.written && !c.typedName.isEmpty()) {
            EXPECT_TRUE(QFileInfo::exists(TemplatePath(c.typedName + QString::number(round))));
        }
        if (c.hasTemplate && c.answer == TemplateSaverSheet::kYes) {
            EXPECT_NE(QFileInfo(own).lastModified(), ownWritten);
        }
        // Rows that stayed in editing are still changed, and closing them would ask about saving.
        controller.MakeClean();
        window->close();
        QApplication::processEvents();
    }
}

TEST_F(ReportWinEditingTest, AFailedTemplateWriteKeepsTheLayoutChangedAndTheCloseAsksAgain)
{
    ReportWinController& controller = Editing();
    const auto report = controller.Report();
    // A folder where the template file should be: nothing can replace it.
    const QString blocked = TemplatePath(QStringLiteral("Blocked"));
    // The path ends in ".xml" but is made as a directory, so opening the template for writing or
    // moving a new file over it fails.
    ASSERT_TRUE(QDir().mkpath(blocked));
    report->TemplateFile = blocked;
    report->Page.TitleLeft += 8;
    controller.RecordLayoutChange();

    controller.TemplateSaveQuestion = [](QWidget*, bool) { return TemplateSaverSheet::kYes; };
    window->SetEditMode(false);
    EXPECT_TRUE(controller.EditMode());
    EXPECT_TRUE(controller.Dirty());
    // The template is named, once, with why it could not be written.
    EXPECT_EQ(Told().filter(QStringLiteral("There was a problem saving this file. The report layout template \"%1\" "
                                           "could not be written")
                                .arg(QDir::toNativeSeparators(blocked))).size(),
              1)
        << Told().join(u'|').toStdString();

    // A QPointer turns null when its window is destroyed. It is tested before the window is used
    // again, so a close that wrongly went through shows as a failed check rather than as use of a
    // deleted object.
    QPointer<ReportWin> guard = window;
    // The close asks its own question. The answer is to save, which meets the same blocked path,
    // so the window has to stay open with its change.
    prompter->AnswerSave(Prompter::kSave);
    window->close();
    QApplication::processEvents();
    ASSERT_FALSE(guard.isNull());
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(controller.Dirty());
}

// A layout whose template would be larger than a template is read is not
// written: its old template stays, the layout stays changed, and the one
// message names the template and says why.
TEST_F(ReportWinEditingStandInTest, ALayoutTooLargeForItsTemplateIsNotSavedAndToldOnce)
{
    ReportWinController& controller = Editing();
    const auto report = controller.Report();
    ASSERT_TRUE(report);
    const QString own = TemplatePath(QStringLiteral("Own"));
    // The template folder may not exist yet, and the first save here must succeed to give an old
    // file to compare with.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(own).path()));
    ASSERT_TRUE(report->SaveReportTemplate(own));
    report->TemplateFile = own;
    const QByteArray old = TempFolders::ReadAll(own);
    ASSERT_FALSE(old.isEmpty());

    FieldSpec& field = report->Layout().AddField(FieldIdOf(100));
    // The label alone has as many one-byte characters as the limit allows bytes. With the XML
    // around it, the template is over the limit whatever else the layout holds.
    field.label = QString(ReportTemplateFile::kMaxTemplateBytes, QLatin1Char('x'));
    controller.RecordLayoutChange();
    // Messages are counted from this point on, and status lines are left out, so what remains is
    // what the failed save told the user.
    const std::size_t before = prompter->Log().size();
    EXPECT_FALSE(controller.SaveCurrentTemplate());
    EXPECT_TRUE(controller.Dirty());
    EXPECT_EQ(TempFolders::ReadAll(own), old);
    QStringList told;
    for (std::size_t i = before; i < prompter->Log().size(); ++i)
        if (prompter->Log()[i].kind != QLatin1String("Status"))
            told << prompter->Log()[i].message;
    ASSERT_EQ(told.size(), 1) << told.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(told.front().startsWith(QStringLiteral("The template \"Own\" was not saved"))) << told.front().toStdString();
}

TEST_F(ReportWinEditingStandInTest, RevertPutsTheWholeLayoutBackAsOftenAsAsked)
{
    ReportWinController& controller = Editing();
    const auto report = controller.Report();
    // A copy of the settings by value, taken before any edit. Both rounds are compared with this
    // same copy, so anything the first revert failed to put back would show.
    const ReportSettings before = ReportSettings::Of(*report);

    // The values depend on the step, so the second round is not a repeat of the first: the header
    // grows by 10 and then by 20, and the added fields take ids 101 and 102. Values, colours, an
    // added field and a drawn item are all changed in one recorded step.
    const auto edit = [&](int step) {
        report->SetHeaderHeight(report->GetHeaderHeight() + 10 * step);
        report->Page.TitleAlign = 2;
        report->Page.TitleBackFill = !before.Page.TitleBackFill;
        report->Page.TitleFillColor = QColor(10 * step, 20, 30);
        report->Page.TitleLineWidth = 3 + step;
        report->Page.TitleLineColor = Qt::red;
        report->Page.LeftMargin = before.Page.LeftMargin + 15 * step;
        report->Page.PageCountType = 2;
        report->Page.PrintDateType = 3;
        FieldSpec& field = report->Layout().AddField(FieldIdOf(100 + step));
        field.fieldText = QStringLiteral("Added");
        field.SetSection(LayoutSection::Header);
        report->Layout().drawItems.append(DrawItemSpec{});
        report->Title(QStringLiteral("Edited %1").arg(step));
        controller.RecordLayoutChange();
    };
    controller.TemplateSaveQuestion = [](QWidget*, bool) { return TemplateSaverSheet::kNo; };
    for (int step = 1; step <= 2; ++step) {
        SCOPED_TRACE(step);
        edit(step);
        ASSERT_TRUE(controller.Dirty());
        Edit(controller, false);
        EXPECT_FALSE(controller.EditMode());
        EXPECT_FALSE(controller.Dirty());
        EXPECT_TRUE(ReportSettings::Of(*report) == before);
        EXPECT_EQ(report->Title(), before.Page.ReportTitle);
        // Editing is entered again so that the next round starts from the reverted layout. It
        // shows that a revert leaves a usable starting point for a further one.
        Edit(controller, true);
    }
}

TEST_F(ReportWinEditingTest, SaveAsPdfRendersTheReportAtItsOwnPageSizeIntoTheChosenFile)
{
    AddEntries(60);
    window = Open(ReportType::MultiProject);
    ASSERT_NE(window, nullptr);
    ReportWinController& controller = window->Controller();
    const auto report = controller.Report();
    // The preview is shown smaller than the page.
    window->resize(560, 600);
    QApplication::processEvents();
    EXPECT_LT(window->PreviewCanvas().width(), 612);

    // A name typed without the extension gets it; an existing file is
    // replaced whole.
    const QString typed = QDir(output.path()).filePath(QStringLiteral("March"));
    // The old file stands at the name with the extension, where the save should land. Its text is
    // no PDF, so the later check of the file passes only if the content was replaced.
    QFile old(typed + QStringLiteral(".pdf"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old content");
    old.close();
    chooser->answers.push_back(typed);
    controller.Output().SavePDF();
    const QString saved = typed + QStringLiteral(".pdf");
    EXPECT_EQ(chooser->prompts.last(), QStringLiteral("Save report as..."));
    EXPECT_EQ(chooser->suggested.last(), report->Title() + QStringLiteral(".pdf"));
    EXPECT_TRUE(PdfCheck::QpdfCheckPasses(saved));
    EXPECT_TRUE(PdfCheck::Info(saved, QStringLiteral("Page size")).startsWith(QStringLiteral("612 x 792 pts")))
        << PdfCheck::Info(saved, QStringLiteral("Page size")).toStdString();
    EXPECT_EQ(PdfCheck::Pages(saved), controller.Output().PDFPageCount());
    // The saved file and the preview must carry the same text, so what the user saw is what was
    // written.
    EXPECT_EQ(PdfCheck::Text(saved), PdfCheck::Text(controller.Output().PDFPreviewFile()));
    EXPECT_TRUE(PdfCheck::Text(saved).contains(report->Title()));

    // A name in capitals keeps its extension; a render that finds the
    // report gone writes nothing.
    const QString upper = QDir(output.path()).filePath(QStringLiteral("Upper.PDF"));
    chooser->answers.push_back(upper);
    controller.Output().SavePDF();
    EXPECT_TRUE(QFileInfo::exists(upper));
    // The extension is recognised whatever its case; otherwise the result would be
    // "Upper.PDF.pdf".
    EXPECT_FALSE(QFileInfo::exists(upper + QStringLiteral(".pdf")));
}

// Save as PDF onto a full disk, over an older PDF and as a new file: the
// user hears which PDF file could not be written and that the disk is full,
// the older file stays whole and nothing half-written is left beside it.
TEST_F(ReportWinEditingTest, SaveAsPdfOntoAFullDiskNamesTheFileAndKeepsTheOldOne)
{
    SmallDisk disk(QDir(output.path()).filePath(QStringLiteral("small")));
    // A machine on which the small disk cannot be set up skips the test and gives the reason.
    if (!disk.Ready())
        GTEST_SKIP() << disk.Why().toStdString();
    AddEntries(10);
    window = Open(ReportType::MultiProject);
    ASSERT_NE(window, nullptr);
    ReportWinController& controller = window->Controller();
    const QString old = disk.Path() + QStringLiteral("/March.pdf");
    // The older file has to be written before the disk is filled, as there would be no room for it
    // afterwards.
    ASSERT_TRUE(TempFolders::WriteAll(old, "old content"));
    const QString fresh = disk.Path() + QStringLiteral("/April.pdf");
    ASSERT_TRUE(disk.Fill());
    const struct {
        const char* what;
        QString file;
        QString kept;
    } cases[] = {
        {"over an older PDF", old, QStringLiteral("Nothing was saved: the file was left as it was.")},
        {"as a new file", fresh, QStringLiteral("Nothing was saved.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const qsizetype before = prompter->Messages().size();
        chooser->answers.push_back(c.file);
        controller.Output().SavePDF();
        // Comparing the whole list of new messages also fails on a second message for the same
        // save. The last sentence differs by row, because just one of the two has an older file to
        // leave as it was.
        EXPECT_EQ(prompter->Messages().mid(before),
                  QStringList{WriteFailure::Text({{QStringLiteral("PDF file"), c.file}}, WriteFailure::DiskFull(),
                                                 c.kept)});
        EXPECT_EQ(TempFolders::ReadAll(old), QByteArray("old content"));
        // Hidden files are listed too, so a temporary file left by the failed save would be found.
        // The new file must not appear under its own name either, not even empty.
        EXPECT_EQ(QDir(disk.Path()).entryList(QDir::Files | QDir::Hidden),
                  (QStringList{QStringLiteral(".filler"), QStringLiteral("March.pdf")}));
    }
    // With room on the disk again, the save that failed before goes through under the same name.
    disk.Free();
    chooser->answers.push_back(fresh);
    controller.Output().SavePDF();
    EXPECT_TRUE(PdfCheck::QpdfCheckPasses(fresh));
}

TEST_F(ReportWinEditingStandInTest, TheBackgroundLiesUnderTheEditedPageAndUnderThePagesItIsFor)
{
    ReportWinController& controller = Editing(120);
    const auto report = controller.Report();
    const QString letterhead = QDir(output.path()).filePath(QStringLiteral("letterhead.pdf"));
    {
        QPdfWriter writer(letterhead);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF()));
        // At 72 dots per inch one unit is one point, so the text stands 200 points from the left
        // and 30 from the top.
        writer.setResolution(72);
        QPainter painter(&writer);
        painter.drawText(200, 30, QStringLiteral("Letterhead Acme Partners"));
    }
    chooser->answers.push_back(letterhead);
    controller.Output().SetPDFBackground();
    EXPECT_EQ(report->Page.BackgroundFile, letterhead);
    EXPECT_TRUE(controller.Dirty());
    EXPECT_EQ(controller.PageSheet().BackgroundFile(), letterhead);
    EXPECT_TRUE(controller.PageSheet().isVisible());
    EXPECT_EQ(controller.PageSheet().BackgroundSize(), QSizeF(612, 792));

    // Cancelling the file choice keeps the background.
    controller.Output().SetPDFBackground();
    EXPECT_EQ(report->Page.BackgroundFile, letterhead);

    // Saved with the background on page 1 only.
    report->Page.BackgroundOnFirstPageOnly = true;
    controller.TemplateSaveQuestion = [](QWidget*, bool) { return TemplateSaverSheet::kYes; };
    prompter->AnswerText(QStringLiteral("Letterhead layout"));
    Edit(controller, false);
    ASSERT_FALSE(controller.EditMode());
    EXPECT_FALSE(controller.PageSheet().isVisible());
    ASSERT_GT(controller.Output().PDFPageCount(), 1);
    const QString saved = QDir(output.path()).filePath(QStringLiteral("with letterhead.pdf"));
    chooser->answers.push_back(saved);
    controller.Output().SavePDF();
    // Reads the text of a single page by giving the same number as first and last page; the "-"
    // sends it to standard output. Finding the text on page 1 also proves that it can be read at
    // all, which gives its absence on page 2 a meaning.
    const auto pageText = [&](int page) {
        return PdfCheck::run(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                                            QString::number(page), saved, QStringLiteral("-")});
    };
    EXPECT_TRUE(pageText(1).contains(QStringLiteral("Letterhead Acme Partners"))) << pageText(1).left(300).toStdString();
    EXPECT_FALSE(pageText(2).contains(QStringLiteral("Letterhead Acme Partners")));
}

TEST_F(ReportWinEditingStandInTest, AHeaderOrFooterItemDraggedOutOfItsSectionComesBackToItsEdge)
{
    ReportWinController& controller = Editing();
    const ReportPage& page = controller.Page();
    ASSERT_TRUE(
        controller.LayoutEditor().Selection().DropTool(QStringLiteral("TextItem"), QPointF(30, page.footer.Top + 12)));
    Overlay* title = nullptr;
    Overlay* footerText = nullptr;
    // Items are recognised by the id of the control under the overlay: -5 is the title and 201 the
    // text just dropped. Overlays without a control are passed over.
    for (Overlay* overlay : Overlay::InScene(&page.Scene())) {
        if (!overlay->ChildControl())
            continue;
        if (overlay->ChildControl()->ID == -5)
            title = overlay;
        if (overlay->ChildControl()->ID == 201)
            footerText = overlay;
    }
    ASSERT_NE(title, nullptr);
    ASSERT_NE(footerText, nullptr);

    // Still inside: nothing moves, nothing is heard.
    EXPECT_FALSE(controller.LayoutEditor().Selection().SectionCheck(title));
    const int beeps = prompter->Beeps();

    // A move down by the full header height takes the title past the header's lower edge, wherever
    // in the header it began.
    title->SetRect(title->Rect().translated(0, page.header.Height));
    title->Update();
    EXPECT_TRUE(controller.LayoutEditor().Selection().SectionCheck(title));
    DrawRect* item = title->ChildControl();
    // The item is measured, not the overlay around it. Its lower edge comes to rest kMargin above
    // the end of the header.
    EXPECT_EQ(item->Top() + item->Height(), page.header.Bottom() - Overlay::kMargin);

    // The text was dropped 12 below the top of the footer, so a move of 60 upwards takes it out
    // into the body. It comes back to kMargin below the footer's top.
    footerText->SetRect(footerText->Rect().translated(0, -60));
    footerText->Update();
    EXPECT_TRUE(controller.LayoutEditor().Selection().SectionCheck(footerText));
    EXPECT_EQ(footerText->ChildControl()->Top(), page.footer.Top + Overlay::kMargin);
    // One beep for each of the two items brought back.
    EXPECT_EQ(prompter->Beeps(), beeps + 2);
}

TEST_F(ReportWinEditingStandInTest, TheEditedPageShowsTheBodyRowsDownToTheBodysFootOnly)
{
    ReportWinController& controller = Editing(120);
    const ReportPage& page = controller.Page();
    ASSERT_GE(controller.Build().GetGridCount(), 0); // the last index: one grid at least
    // Asks the build afresh on each call, so the check after editing has ended looks at the
    // columns the build holds then and not at earlier pointers.
    const auto columns = [&] { return controller.Build().GetNthGrid(0)->Columns(); };
    ASSERT_FALSE(columns().isEmpty());
    for (TextColumn* column : columns()) {
        // The rows must need more height than the body has. With fewer rows, the limit checked on
        // the next line would cut nothing off.
        ASSERT_GT(column->RowCount() * column->LineSpacing, page.body.Height) << "more rows than the body holds";
        EXPECT_EQ(column->ShownHeight(), page.body.Bottom() - column->Top());
    }
    // Every grid's rows end there, the last one's too (the build counts
    // its grids by their last index).
    for (int n = 0; n <= controller.Build().GetGridCount(); ++n) {
        // A column that begins below the body's foot gets a height of 1. With the foot at 700 and
        // the column at 720 the difference is -20, and the lower bound keeps it from becoming
        // negative or 0, the value found once editing has ended.
        for (TextColumn* column : controller.Build().GetNthGrid(n)->Columns())
            EXPECT_EQ(column->ShownHeight(), std::max(1, page.body.Bottom() - column->Top())) << "grid " << n;
    }
    Edit(controller, false);
    for (TextColumn* column : columns())
        EXPECT_EQ(column->ShownHeight(), 0);
}

TEST_F(ReportWinEditingStandInTest, EditsSavedOnLeavingAreInTheTemplateFileFieldByField)
{
    ReportWinController& controller = Editing();
    const auto report = controller.Report();
    const ReportPage& page = controller.Page();

    // A boundary moved, a line and a footer text dropped, the title moved.
    controller.LayoutEditor().Frame().HandleHeaderDrop(page.header.Height - 20);
    ASSERT_TRUE(controller.LayoutEditor().Selection().DropTool(QStringLiteral("HLine"), QPointF(40, 10)));
    ASSERT_TRUE(
        controller.LayoutEditor().Selection().DropTool(QStringLiteral("TextItem"), QPointF(60, page.footer.Top + 14)));
    for (Overlay* overlay : Overlay::InScene(&page.Scene())) {
        if (!overlay->ChildControl() || overlay->ChildControl()->ID != -5)
            continue;
        // The title is selected and its overlay moved by 25 and 3 first; the control then takes
        // its new place from the overlay. In the other order the control would read the old
        // rectangle.
        overlay->SetSelected(true);
        overlay->SetRect(overlay->Rect().translated(25, 3));
        overlay->Update();
        overlay->ChildControl()->Update(overlay, true);
    }
    ASSERT_TRUE(controller.Dirty());

    controller.TemplateSaveQuestion = [](QWidget*, bool) { return TemplateSaverSheet::kYes; };
    prompter->AnswerText(QStringLiteral("Edited layout"));
    Edit(controller, false);
    ASSERT_FALSE(controller.EditMode());
    const QString file = TemplatePath(QStringLiteral("Edited layout"));
    ASSERT_EQ(report->TemplateFile, file);
    // Starts at -1 so that a tool that could not be run is not taken for a clean result. The run
    // itself parses the file, prints no document and fetches nothing from the network.
    int code = -1;
    PdfCheck::run(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("--nonet"), file}, &code);
    EXPECT_EQ(code, 0);

    // Read into a fresh report, the template gives the edited layout back.
    ReportControl read(0);
    read.RType = report->RType;
    read.isPrintJob = true;
    // The read takes its path from this member, so it has to be set before the call, as does the
    // report type.
    read.TemplateFile = file;
    ASSERT_TRUE(read.ReadReportTemplateFile());
    EXPECT_EQ(read.GetHeaderHeight(), report->GetHeaderHeight());
    EXPECT_EQ(read.GetFooterHeight(), report->GetFooterHeight());
    EXPECT_EQ(QRect(read.Page.TitleLeft, read.Page.TitleTop, read.Page.TitleWidth, read.Page.TitleHeight),
              QRect(report->Page.TitleLeft, report->Page.TitleTop, report->Page.TitleWidth, report->Page.TitleHeight));
    const ReportLayout& saved = read.Layout();
    const ReportLayout& edited = report->Layout();
    // The sizes are asserted before the loop, because both lists are indexed by the length of the
    // edited one. The same holds for the fields and columns below.
    ASSERT_EQ(saved.drawItems.size(), edited.drawItems.size());
    for (qsizetype i = 0; i < edited.drawItems.size(); ++i)
        EXPECT_TRUE(saved.drawItems.at(i) == edited.drawItems.at(i)) << "drawn item " << i;
    // Numbers compare as numbers: the file may write "0" for a value the
    // layout holds empty.
    const auto same = [](const LayoutNumber& a, const LayoutNumber& b) { return a.Number() == b.Number(); };
    ASSERT_EQ(saved.fields.size(), edited.fields.size());
    for (qsizetype i = 0; i < edited.fields.size(); ++i) {
        const FieldSpec& a = saved.fields.at(i);
        const FieldSpec& b = edited.fields.at(i);
        SCOPED_TRACE(b.id.Text().toStdString());
        EXPECT_TRUE(same(a.id, b.id) && same(a.left, b.left) && same(a.top, b.top) && same(a.width, b.width) &&
                    same(a.height, b.height) && same(a.showLabel, b.showLabel) && same(a.labelAlign, b.labelAlign));
        EXPECT_EQ(a.label, b.label);
        EXPECT_EQ(a.fieldText, b.fieldText);
        EXPECT_EQ(a.part, b.part);
    }
    ASSERT_EQ(saved.columns.size(), edited.columns.size());
    for (qsizetype i = 0; i < edited.columns.size(); ++i) {
        const GridColumnSpec& a = saved.columns.at(i);
        const GridColumnSpec& b = edited.columns.at(i);
        SCOPED_TRACE(b.name.toStdString());
        EXPECT_TRUE(same(a.id, b.id) && same(a.width, b.width) && same(a.align, b.align) && same(a.wrap, b.wrap));
        EXPECT_EQ(a.name, b.name);
    }
    ASSERT_NE(saved.Field(FieldIdOf(201)), nullptr);
    // The text was dropped at the footer's top plus 14 and is stored as 14, so a field's position
    // counts from the top of its section and not of the page.
    EXPECT_TRUE(saved.Field(FieldIdOf(201))->top.Is(14));
}

TEST_F(ReportWinEditingTest, AFailedRenderingKeepsThePreviewShownBefore)
{
    AddEntries(60);
    window = Open(ReportType::MultiProject);
    ASSERT_NE(window, nullptr);
    ReportWinController& controller = window->Controller();
    const QString before = controller.Output().PDFPreviewFile();
    const int pages = controller.Output().PDFPageCount();
    // With more than one page, a count that was reset to 0 or 1 by the failed rendering would be
    // noticed.
    ASSERT_GT(pages, 1);
    // The report's rendering folder cannot be written: a file stands there.
    const QString folder = controller.Report()->PreviewFolder();
    ASSERT_FALSE(folder.isEmpty());
    // The order matters: the old folder must be gone before a file can take its name. With a plain
    // file there, neither the folder nor anything in it can be created, even by a user who may
    // write everywhere.
    QFile::remove(before);
    ASSERT_TRUE(QDir(folder).removeRecursively());
    QFile blocker(folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    EXPECT_FALSE(controller.Output().RefreshPreview());
    // The path and the counts are compared, not the file, which the setup above has deleted. The
    // navigator must agree with the output on the number of pages.
    EXPECT_EQ(controller.Output().PDFPreviewFile(), before);
    EXPECT_EQ(controller.Output().PDFPageCount(), pages);
    EXPECT_EQ(window->Navigator().PageCount(), pages);
    // Frees the name again, so that a folder can be made there.
    QFile::remove(folder);
}
