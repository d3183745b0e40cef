/*
 * Builds the program's windows, dialogs and panels one after another from a table, shows each and
 * hands it to a layout check that returns a list of problems. A table row pairs a name with a
 * function that makes and fills the widget, and the loop owns the result for one pass. An empty
 * problem list means that the layout holds; otherwise the texts are joined into the failure
 * message. A second test feeds the check a deliberately bad window, so that an empty list from the
 * first one carries weight.
 */
#include "UiTestSupport.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolders.h"
#include "ui/AboutWin.h"
#include "ui/AlertNoWarnAgainDlg.h"
#include "ui/Asker.h"
#include "ui/AskerSheet.h"
#include "ui/BugReportWin.h"
#include "ui/ConfirmDlg.h"
#include "ui/cColorList.h"
#include "ui/DialogIconContainer.h"
#include "ui/FilePathContainer.h"
#include "ui/FontAndSizeCC.h"
#include "ui/HelpConfirmCont.h"
#include "ui/LogWindow.h"
#include "ui/MultiAsker.h"
#include "ui/OKCC.h"
#include "ui/OKCancelCC.h"
#include "ui/ProgressWin.h"
#include "ui/QtPrompter.h"
#include "ui/SelectAllEditField.h"
#include "ui/SpellCheckWin.h"
#include "ui/SplashWin.h"
#include "ui/StartEndDateCC.h"
#include "ui/StatusWin.h"
#include "ui/infoWin.h"

#include <QDate>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Repeated so that the text has to wrap over several lines wherever it is used, which tests how a
// dialog makes room for it.
const QString kLongMessage = QStringLiteral("The entries could not be exported because the export file is open in "
                                            "another program. Close it there and try again. ")
                                 .repeated(3);

// A window or panel filled as the program fills it, not yet shown.
struct Case {
    // Names the failing row in the test output and is also handed to the picture code, so two rows
    // of one class get different names.
    const char* name;
    // A function and not a finished widget: the table is filled before main runs, when there is no
    // QApplication yet and no widget may be created.
    std::function<std::unique_ptr<QWidget>()> make;
};

// Takes over a new window. If the window kept its delete-on-close attribute, closing it would free
// it once and the returned unique_ptr would free it a second time. The template accepts a pointer
// to any widget class and returns it as a QWidget, whose virtual destructor deletes the full
// object.
template <class Window>
std::unique_ptr<QWidget> own(Window* window)
{
    // The tests own every window they make, whatever closing would do.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    return std::unique_ptr<QWidget>(window);
}

// To have another window checked, add a row here; the test loop needs no change. Each function has
// to return a filled but still hidden widget, as the loop does the showing.
const Case kCases[] = {
    {"ProgressWin",
     [] { return own(new ProgressWin(QStringLiteral("Exporting the checked entries to the file"), 5, 10)); }},
    {"StatusWin",
     [] {
         auto* window = new StatusWin();
         window->st()->setText(QStringLiteral("Reading the data file"));
         return own(window);
     }},
    {"SplashWin", [] { return own(new SplashWin()); }},
    {"AboutWin", [] { return own(new AboutWin()); }},
    {"LogWindow",
     [] {
         auto* window = new LogWindow();
         window->AddLine(QStringLiteral("Imported 12 entries."));
         return own(window);
     }},
    {"BugReportWin", [] { return own(new BugReportWin()); }},
    {"infoWin",
     [] {
         auto* note = new infoWin(QStringLiteral("12.5 h"), nullptr);
         // With the timer running, the note could close itself while it is being measured.
         note->Closer()->stop();
         return own(note);
     }},
    {"cColorList",
     [] {
         auto* list = new cColorList();
         list->init(ChartColors::Load());
         // Wrapped directly and not through own(), so the attributes stay as the class sets them.
         return std::unique_ptr<QWidget>(list);
     }},
    {"SpellCheckWin",
     [] {
         auto* window = new SpellCheckWin();
         QPlainTextEdit field;
         field.setPlainText(QStringLiteral("Teh cat"));
         window->Start(&field);
         return own(window);
     }},
    {"ConfirmDlg",
     [] {
         auto* dialog = new ConfirmDlg();
         dialog->PrepareConfirm(QStringLiteral("Delete the checked entries?"), QStringLiteral("entries"), false);
         return own(dialog);
     }},
    {"ConfirmDlgAlert",
     [] {
         auto* dialog = new ConfirmDlg();
         // The same dialog class as in the row before, but prepared as an alert and with the long
         // text, which gives it a different set of buttons and a taller message.
         dialog->PrepareAlert(kLongMessage, QStringLiteral("files"), QStringLiteral("reading"));
         return own(dialog);
     }},
    {"AlertNoWarnAgainDlg",
     [] {
         auto* dialog = new AlertNoWarnAgainDlg();
         dialog->Prepare(QStringLiteral("Unsent invoices remain."), 5, QStringLiteral("Don't warn me again"));
         return own(dialog);
     }},
    {"AlertNoWarnAgainDlgLong",
     [] {
         auto* dialog = new AlertNoWarnAgainDlg();
         // Differs from the row before only in the length of the message, so a failure in this row
         // alone points to the wrapping.
         dialog->Prepare(kLongMessage, 5, QStringLiteral("Don't warn me again"));
         return own(dialog);
     }},
    {"Asker",
     [] {
         auto* dialog = new Asker();
         dialog->Prepare(QStringLiteral("Ann"), QStringLiteral("Name of the new list?"), QStringLiteral("New List"),
                         false, false);
         return own(dialog);
     }},
    {"AskerLongPrompt",
     [] {
         auto* dialog = new Asker();
         // Here the prompt is the long part and the answer starts empty, the reverse of a usual
         // short question.
         dialog->Prepare(QString(), kLongMessage, QStringLiteral("Title"), false, false);
         return own(dialog);
     }},
    {"AskerNote",
     [] {
         auto* dialog = new Asker();
         dialog->PrepareNote(QStringLiteral("Note for the entry"), QStringLiteral("Called the client"), nullptr);
         return own(dialog);
     }},
    {"AskerSheet",
     [] {
         auto* sheet = new AskerSheet();
         sheet->Prepare(QStringLiteral("12.5"), QStringLiteral("Rate?"), false, nullptr, false, true);
         return own(sheet);
     }},
    {"AskerSheetMultiLine",
     [] {
         auto* sheet = new AskerSheet();
         // The third argument is true here and false in the row before, together with a text of
         // two lines.
         sheet->Prepare(QStringLiteral("First line\nSecond line"), QStringLiteral("Description?"), true, nullptr,
                        false, true);
         return own(sheet);
     }},
    {"AskerSheetNote",
     [] {
         auto* sheet = new AskerSheet();
         sheet->PrepareNote(QStringLiteral("Note"), QStringLiteral("first"), nullptr);
         return own(sheet);
     }},
    {"MultiAsker",
     [] {
         auto* dialog = new MultiAsker();
         dialog->Prepare(QStringLiteral("ab\nc"), QStringLiteral("Description"), false);
         return own(dialog);
     }},
    {"MessageConfirmBox",
     [] {
         // release() gives up the first smart pointer, so the returned one is the sole owner of
         // the box.
         return std::unique_ptr<QWidget>(QtPrompter::MakeMessageConfirmBox(
                                             QStringLiteral("Save the changes?"),
                                             QStringLiteral("Changes not saved are lost."), nullptr)
                                             .release());
     }},
    {"RealConfirmBox",
     [] {
         return std::unique_ptr<QWidget>(
             QtPrompter::MakeRealConfirmBox(QStringLiteral("Erase every entry of the data file?")).release());
     }},
    {"OKCancelCC", [] { return std::unique_ptr<QWidget>(new OKCancelCC()); }},
    {"OKCC", [] { return std::unique_ptr<QWidget>(new OKCC()); }},
    {"HelpConfirmCont", [] { return std::unique_ptr<QWidget>(new HelpConfirmCont()); }},
    {"DialogIconContainer", [] { return std::unique_ptr<QWidget>(new DialogIconContainer()); }},
    {"StartEndDateCC",
     [] {
         auto* panel = new StartEndDateCC();
         panel->initDates(QDate(2024, 1, 1), QDate(2024, 12, 31));
         return std::unique_ptr<QWidget>(panel);
     }},
    {"FontAndSizeCC",
     [] {
         auto* panel = new FontAndSizeCC();
         panel->init(QStringLiteral("System"), 0, QString());
         return std::unique_ptr<QWidget>(panel);
     }},
    {"FilePathContainer",
     [] {
         auto* panel = new FilePathContainer();
         // A deep path makes a long text without sentence breaks, a hard case for a panel at its
         // smallest width.
         panel->SetFile(QStringLiteral("/home/user/Documents/Quillmark Reports/January"));
         return std::unique_ptr<QWidget>(panel);
     }},
};

} // namespace

// Every window and panel holds together with a large font, at its smallest
// size and at a larger one: nothing outside, nothing overlapping, no label
// cut. The pictures are for a look by eye.
TEST(Layouts, WindowsHoldWithALargeFontAtAnySize)
{
    // Both helpers are in place before the first window is made, and they outlive the windows,
    // since each of those is destroyed at the end of its pass.
    TempFolders folders;
    ScriptedPrompter::Scope prompter;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QWidget> window = c.make();
        // Stops the test, because the next lines dereference the pointer.
        ASSERT_NE(window, nullptr);
        window->show();
        const QStringList problems = UiTest::Pictures(*window, QString::fromLatin1(c.name));
        // EXPECT lets the loop go on after a bad window, so one run reports the problems of them
        // all, each under the name from the trace.
        EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
        window->hide();
    }
}

// The check itself finds what a window placed by numbers gets wrong once
// the font grows.
TEST(Layouts, CheckFindsControlsPlacedByNumbers)
{
    QWidget window;
    // The numbers are chosen to break three rules at once. The button starts at 50 and is 180
    // wide, so it ends at 230 in a window of 200. The label covers 10 to 70 across and 10 to 30
    // down, the button starts at 50 and 15, so they share a patch of 20 by 15. The label's 60
    // pixels are too few for its text.
    window.resize(200, 60);
    auto* label = new QLabel(QStringLiteral("Name of the new list:"), &window);
    label->setGeometry(10, 10, 60, 20);
    auto* button = new QPushButton(QStringLiteral("OK"), &window);
    button->setGeometry(50, 15, 180, 30);
    window.show();
    const QStringList problems = UiTest::LayoutProblems(window);
    // Joined into one text because the order of the problems does not matter, and so that a failed
    // line prints the whole list.
    const QString all = problems.join(QLatin1Char('\n'));
    EXPECT_TRUE(all.contains(QStringLiteral("lies outside the window"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("overlaps"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("is cut"))) << all.toStdString();
}
