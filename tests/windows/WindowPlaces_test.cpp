// Every window that keeps its place, opened and closed again and again: it
// opens where it was, its frame where the user left it, however it went
// (its close box, Escape), and on a screen when its kept place is on none.
#include "reports/window/ReportWinTestFixture.h"
#include "windows/QuickReportOpened.h"

#include "analysis/AnalysisDetails.h"
#include "analysis/AnalysisDetailsWin.h"
#include "analysis/AnalysisReportSetupDlg.h"
#include "analysis/ChartWin.h"
#include "app/HelpTopics.h"
#include "app/HelpWindow.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "data/DataEntry.h"
#include "entries/EntryEditDlg.h"
#include "invoices/InvoicePrintDlg.h"
#include "lists/AddrBookWin.h"
#include "lists/ListChooserDlg.h"
#include "lists/ProjectChooserWin.h"
#include "preferences/PrefsWin.h"
#include "reports/dialogs/QuickReportDlg.h"
#include "reports/dialogs/QuickReportSettings.h"
#include "reports/dialogs/ReportFontWin.h"
#include "reports/dialogs/ReportLayoutPrefs.h"
#include "reports/dialogs/ReportOptionsDlg.h"
#include "reports/dialogs/ReportSetupDlg.h"
#include "reports/window/TextFontWin.h"
#include "reports/window/ToolPaletteWin.h"
#include "transfer/DataExportOptionsDlg.h"
#include "transfer/ImportWin.h"
#include "transfer/ListImportOptionsDlg.h"
#include "ui/LogWindow.h"
#include "ui/WindowHabits.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>
#include <functional>

namespace {

// Gives the openers in placedWindows() what they need from the report fixture: an entry, report
// windows and a temporary folder. The using line makes AnEntry public, as the openers are lambdas
// outside the class.
class WindowPlacesTest : public ReportWinTest {
public:
    using ReportWinTest::AnEntry;

    // The window habits the program installs when it starts.
    WindowPlacesTest()
    {
        AddEntries(4);
        WindowHabits::Install();
    }

    // Opens another report window at each call, unlike Controller(), which keeps using one.
    ReportWin* OpenReport() { return Open(ReportType::MultiProject); }

    // Writes the settings file anew in the temporary folder at each call, so repeated openings
    // start from the same settings.
    QDialog* QuickReport() { return OpenQuickReport(m_folder.path()); }

    // An address book folder without cards.
    QString EmptyFolder() const { return m_folder.path(); }

    // The report window the report dialogs belong to, opened once.
    ReportWinController& Controller()
    {
        // The QPointer turns null when that report window is deleted, so a later call opens a new
        // one instead of using a dead pointer.
        if (!m_report) {
            m_report = Open(ReportType::MultiProject);
            EXPECT_NE(m_report, nullptr) << Told().join(QStringLiteral(" | ")).toStdString();
        }
        return m_report->Controller();
    }

private:
    // Does not own the window; it only notices when it is gone.
    QPointer<ReportWin> m_report;
    // Serves both the quick report's settings file and the address book folder, and is removed
    // with the fixture.
    QTemporaryDir m_folder;
};

// A small table for the details and chart windows. The total of 40 is the sum of the items' first
// numbers, 10 and 30, so keep them in step when an item is added. Each call makes a table of its
// own.
std::shared_ptr<AnalysisTable> someAnalysis()
{
    auto table = std::make_shared<AnalysisTable>();
    table->kind = 0;
    table->total = 40;
    table->items = {{QStringLiteral("Drafting"), 10.0, 4.0}, {QStringLiteral("Research"), 30.0, 12.0}};
    return table;
}

// One window that keeps its place: how the program opens it (a new one each
// time, as the program does), where it keeps the place, and whether Escape
// closes it (a plain window stays open).
struct PlacedWindow {
    // Labels the row in failure messages through SCOPED_TRACE.
    const char* name;
    // Two rows may name the same pair of preferences, as Report Font and Report Layout Options do.
    // The tests that check places therefore store a starting place for each row before opening it.
    Prefs::ShortPref left;
    Prefs::ShortPref top;
    // May return the window hidden or already shown; show() deals with both.
    std::function<QWidget*(WindowPlacesTest&)> open;
    // Rows that leave this out count as closed by Escape. It also decides whether show() makes the
    // window modal, and the Escape tests skip the rows where it is false.
    bool escapeCloses = true;
};

// A window that keeps its place is covered by the tests below once it has a row here. The openers
// run only when a test calls them, so building the list opens nothing.
std::vector<PlacedWindow> placedWindows()
{
    return {
        {"Data Export Options", Prefs::kDataExportDlgLeft, Prefs::kDataExportDlgTop,
         [](WindowPlacesTest&) { return new DataExportOptionsDlg; }},
        {"List Import", Prefs::kListImportWinLeft, Prefs::kListImportWinTop,
         [](WindowPlacesTest&) { return new ImportWin; }},
        {"List Import Options", Prefs::kListImportDlgLeft, Prefs::kListImportDlgTop,
         [](WindowPlacesTest&) { return new ListImportOptionsDlg; }},
        {"Report Setup", Prefs::kReportSetupLeft, Prefs::kReportSetupTop,
         [](WindowPlacesTest&) {
             auto* dialog = new ReportSetupDlg(ReportSetup::Services::Defaults());
             dialog->init(ReportType::DateRange, 0);
             return dialog;
         }},
        {"Analysis setup", Prefs::kAnalysisSetupLeft, Prefs::kAnalysisSetupTop,
         [](WindowPlacesTest&) {
             auto* dialog = new AnalysisReportSetupDlg;
             dialog->init();
             return dialog;
         }},
        {"Analysis details", Prefs::kAnalysisDetailsLeft, Prefs::kAnalysisDetailsTop,
         [](WindowPlacesTest&) {
             auto* window = new AnalysisDetailsWin;
             window->Init(someAnalysis());
             return window;
         }},
        {"Analysis chart", Prefs::kChartWinLeft, Prefs::kChartWinTop,
         [](WindowPlacesTest&) {
             auto* window = new ChartWin;
             window->init(someAnalysis(), 0);
             return window;
         },
         false},
        {"Tool palette", Prefs::kToolPaletteLeft, Prefs::kToolPaletteTop,
         [](WindowPlacesTest&) { return new ToolPaletteWin(nullptr); }, false},
        {"Report window", Prefs::kReportWinLeft, Prefs::kReportWinTop,
         [](WindowPlacesTest& test) { return test.OpenReport(); }, false},
        {"Report Options", Prefs::kReportOptionsLeft, Prefs::kReportOptionsTop,
         [](WindowPlacesTest& test) { return new ReportOptionsDlg(*test.Controller().Report()); }},
        {"Report Font", Prefs::kFontWinLeft, Prefs::kFontWinTop,
         [](WindowPlacesTest& test) { return new ReportFontWin(test.Controller()); }},
        {"Report Layout Options", Prefs::kFontWinLeft, Prefs::kFontWinTop,
         [](WindowPlacesTest& test) { return new ReportLayoutPrefs(test.Controller()); }},
        {"Text Font", TextFontWin::kLeftPref, TextFontWin::kTopPref,
         [](WindowPlacesTest&) { return TextFontWin::Ask(nullptr, QStringLiteral("System"), 12, {}); }},
        {"Quick Report", Prefs::kQuickReportDlgLeft, Prefs::kQuickReportDlgTop,
         [](WindowPlacesTest& test) { return test.QuickReport(); }},
        {"Print Invoices", Prefs::kInvoicePrintSheetLeft, Prefs::kInvoicePrintSheetTop,
         [](WindowPlacesTest&) {
             InvoicePrintDlg* sheet = InvoicePrintDlg::Instance();
             sheet->init();
             return sheet;
         }},
        {"List chooser", Prefs::kListChooserLeft, Prefs::kListChooserTop,
         [](WindowPlacesTest&) { return new ListChooserDlg(ListKind::Clients, QString(), QString()); }},
        {"Project chooser", Prefs::kMultiChooserLeft, Prefs::kMultiChooserTop,
         [](WindowPlacesTest&) { return new ProjectChooserWin; }},
        {"Address Book", Prefs::kAddressBookLeft, Prefs::kAddressBookTop,
         [](WindowPlacesTest& test) { return new AddrBookWin(test.EmptyFolder()); }},
        {"Log", Prefs::kLogWindowLeft, Prefs::kLogWindowTop, [](WindowPlacesTest&) { return LogWindow::Shared(); },
         false},
        {"Help", Prefs::kHelpWinLeft, Prefs::kHelpWinTop,
         [](WindowPlacesTest&) -> QWidget* {
             HelpWindow* window = HelpWindow::Shared();
             window->ShowPage(QUrl::fromLocalFile(QDir(HelpTopics::Folder()).filePath(HelpTopics::StartPageName())));
             return window;
         }},
        {"Preferences", Prefs::kPrefsWinLeft, Prefs::kPrefsWinTop,
         [](WindowPlacesTest&) -> QWidget* {
             PrefsWin::ShowPrefs();
             return PrefsWin::Existing();
         },
         false},
    };
}

QPointer<QWidget> show(WindowPlacesTest& test, const PlacedWindow& row)
{
    // Held in a QPointer from the start, so that a window that goes away while events are handled
    // reads as null to the caller. The modality is set before show() because Qt does not apply a
    // change of it to a window already visible.
    QPointer<QWidget> window = row.open(test);
    // A dialog the program runs modally is shown so here, without waiting.
    if (window && row.escapeCloses && !window->isModal())
        window->setWindowModality(Qt::ApplicationModal);
    if (window && !window->isVisible())
        window->show();
    // Lets queued moves and layout run before a test reads the frame.
    QCoreApplication::processEvents();
    return window;
}

// Closes the window and lets it go, as the program's own closing does.
void dispose(QPointer<QWidget>& window)
{
    if (!window)
        return;
    // Done before close(), after which the report and its controller may be gone.
    if (auto* report = qobject_cast<ReportWin*>(window.data()))
        report->Controller().MakeClean();
    if (window->isVisible())
        window->close();
    // A window with WA_DeleteOnClose deletes itself through a deferred event, so deleting it here
    // as well would free it twice. The others are deleted directly, unless closing has already
    // cleared the pointer.
    if (window && !window->testAttribute(Qt::WA_DeleteOnClose))
        delete window.data();
    // processEvents() does not run deferred deletions, so they are sent explicitly. The old window
    // is then gone before the next one opens or the kept place is read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The place as stored now, left as x and top as y. Read it after dispose(), when closing has had
// its chance to write.
QPoint kept(const PlacedWindow& row)
{
    return {Prefs::ShortPrefs(row.left), Prefs::ShortPrefs(row.top)};
}

// Assigns through ShortPrefs(), so the next window opened from the row finds this place.
void keep(const PlacedWindow& row, const QPoint& place)
{
    Prefs::ShortPrefs(row.left) = place.x();
    Prefs::ShortPrefs(row.top) = place.y();
}

} // namespace

// Guards against drift: if closing stored the content's corner but opening placed the frame there,
// a title bar 30 high would move the window from top 60 to 90, then 120, and so on.
TEST_F(WindowPlacesTest, EachWindowOpensFiveTimesWithItsFrameWhereItWas)
{
    for (const PlacedWindow& row : placedWindows()) {
        SCOPED_TRACE(row.name);
        // High enough on the screen for the tallest of them to fit below,
        // and low enough for those that keep off the top.
        const QPoint place(300, 60);
        // Stored once for each row and not before each opening, so the second to fifth openings
        // depend on what the closing before them kept.
        keep(row, place);
        QRect first;
        for (int opening = 0; opening < 5; ++opening) {
            QPointer<QWidget> window = show(*this, row);
            ASSERT_TRUE(window);
            const QRect frame = window->frameGeometry();
            // The size is not prescribed, so the first frame becomes the measure for the later
            // ones, in size as well as place.
            if (opening == 0) {
                first = frame;
                EXPECT_EQ(frame.topLeft(), place) << "the frame, not the content, at the kept place";
            }
            EXPECT_EQ(frame, first) << "opening " << opening + 1;
            dispose(window);
            // Compared with the first frame, not the latest, so small shifts cannot add up
            // unnoticed.
            EXPECT_EQ(kept(row), first.topLeft()) << "kept at closing " << opening + 1;
        }
    }
}

// Starts from one place, moves the window to another and leaves by Escape; only a place stored on
// that way out can give 340, 230 afterwards.
TEST_F(WindowPlacesTest, EscapeKeepsThePlaceAsTheCloseBoxDoes)
{
    for (const PlacedWindow& row : placedWindows()) {
        if (!row.escapeCloses)
            continue;
        SCOPED_TRACE(row.name);
        keep(row, QPoint(300, 200));
        QPointer<QWidget> window = show(*this, row);
        ASSERT_TRUE(window);
        window->move(340, 230);
        // If the platform did not carry out the move, the comparisons below would say nothing
        // about Escape, so the test stops here.
        ASSERT_EQ(window->frameGeometry().topLeft(), QPoint(340, 230));
        // Sent to the control with the focus, as a typed key would be, so that a field gets the
        // chance to handle it first. The window itself is the fallback when nothing has the focus.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window.data(), Qt::Key_Escape);
        // Some close a moment later, once their run has ended.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !window || !window->isVisible(); }, 3000)) << "Escape closes it";
        // Also right for a window that Escape has only hidden or has already deleted.
        dispose(window);
        EXPECT_EQ(kept(row), QPoint(340, 230));

        // No keep() comes before this opening: the place has to come from the Escape above.
        window = show(*this, row);
        ASSERT_TRUE(window);
        EXPECT_EQ(window->frameGeometry().topLeft(), QPoint(340, 230)) << "opens where Escape left it";
        dispose(window);
    }
}

// Escape on an open drop-down closes the drop-down alone, in every window
// that has one and for each of its drop-downs, the key going the way a
// typed key goes (through the popup's window, its shortcuts first): the
// window waits for the next Escape.
TEST_F(WindowPlacesTest, EscapeOnAnOpenDropDownClosesTheDropDownOnly)
{
    std::vector<PlacedWindow> windows = placedWindows();
    // Added for this test only; the tests of places do not go over the entry editor. A missing
    // entry gives a null window, which fails the assertion in the loop.
    windows.push_back({"Edit Entry", Prefs::kEntryEditorLeft, Prefs::kEntryEditorTop, [](WindowPlacesTest& test) {
                           auto entry = DataEntry::NewDataEntry(test.AnEntry());
                           return entry ? static_cast<QWidget*>(new EntryEditDlg(*entry)) : nullptr;
                       }});
    // Counts the drop-downs really opened, so that the test cannot pass by skipping them all.
    int tried = 0;
    for (const PlacedWindow& row : windows) {
        if (!row.escapeCloses)
            continue;
        SCOPED_TRACE(row.name);
        QPointer<QWidget> window = show(*this, row);
        ASSERT_TRUE(window);
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        const QList<QComboBox*> boxes = window->findChildren<QComboBox*>();
        for (QComboBox* choices : boxes) {
            // The window is tested first because the boxes are plain pointers to its children:
            // once it is deleted, none of them may be touched. Boxes with fewer than two choices
            // are passed over.
            if (!window || !choices->isVisible() || !choices->isEnabled() || choices->count() < 2)
                continue;
            ++tried;
            SCOPED_TRACE(choices->objectName().toStdString() + " " + choices->currentText().toStdString());
            choices->setFocus();
            QTest::keyClick(choices, Qt::Key_A); // typed text goes nowhere once the list opens
            choices->showPopup();
            QWidget* popup = QApplication::activePopupWidget();
            // Without a popup the Escape would have nothing to close, and the checks after it
            // would prove nothing.
            ASSERT_NE(popup, nullptr);
            ASSERT_NE(popup->windowHandle(), nullptr);
            // Sent to the popup's QWindow and not to a widget, so it is delivered the way the
            // platform delivers keys.
            QTest::keyClick(popup->windowHandle(), Qt::Key_Escape);
            QCoreApplication::processEvents();
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
            ASSERT_TRUE(window && window->isVisible()) << "the window stays open";
        }
        // The next Escape is the window's.
        if (window && window->windowHandle())
            QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
        // The wait ends as soon as the window is hidden or deleted, and fails after 3000
        // milliseconds.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !window || !window->isVisible(); }, 3000)) << "Escape closes it";
        dispose(window);
    }
    // A lower limit over all rows together, not for each window; lower it only when drop-downs are
    // really removed.
    EXPECT_GE(tried, 8);
}

// Covers a stored place left of the screen, one below it, and one off to the right and above at
// once.
TEST_F(WindowPlacesTest, AKeptPlaceOffEveryScreenOpensOnAScreen)
{
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    for (const PlacedWindow& row : placedWindows()) {
        for (const QPoint lost : {QPoint(-5000, 200), QPoint(200, 9000), QPoint(9000, -9000)}) {
            SCOPED_TRACE(std::string(row.name) + " kept at " + std::to_string(lost.x()) + "," + std::to_string(lost.y()));
            // Stored again for each point, since closing the window before may have replaced it
            // with the corrected place.
            keep(row, lost);
            QPointer<QWidget> window = show(*this, row);
            ASSERT_TRUE(window);
            const QRect frame = window->frameGeometry();
            // Of the frame, the top left corner and the bottom edge are held to the available
            // area, which leaves out panels such as a taskbar.
            EXPECT_TRUE(available.contains(frame.topLeft())) << "its title bar can be reached";
            EXPECT_LE(frame.bottom(), available.bottom()) << "its bottom too";
            dispose(window);
        }
    }
}

// Opens report windows without closing any, so each new one has to find its place beside the one
// before, until the cascade starts again at the screen's top left corner.
TEST_F(WindowPlacesTest, ReportWindowsCascadeAndWrapBackOntoTheScreen)
{
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // A fixed size and starting place make the number of steps below predictable.
    Prefs::ShortPrefs(Prefs::kReportWinWidth) = 600;
    Prefs::ShortPrefs(Prefs::kReportWinHeight) = 560;
    Prefs::ShortPrefs(Prefs::kReportWinLeft) = 100;
    Prefs::ShortPrefs(Prefs::kReportWinTop) = 100;
    std::vector<QPointer<QWidget>> open;
    QRect previousPlace;
    bool wrapped = false;
    // The available area holds a round of a few steps, and then the next
    // window would leave it.
    const int steps = (available.bottom() - 100 - 564) / 20 + 3;
    for (int i = 0; i < steps; ++i) {
        SCOPED_TRACE("report window " + std::to_string(i + 1));
        QPointer<QWidget> window = Open(ReportType::MultiProject);
        ASSERT_TRUE(window);
        const QRect frame = window->frameGeometry();
        EXPECT_TRUE(available.contains(frame)) << "whole on the screen";
        if (i > 0) {
            // The corner of the available area marks the wrap. The window after it is again
            // expected 20 right and 20 down from its predecessor, so the cascade is followed into
            // the new round too.
            if (frame.topLeft() == available.topLeft())
                wrapped = true;
            else
                EXPECT_EQ(frame.topLeft(), previousPlace.topLeft() + QPoint(20, 20)) << "beside the one before";
        } else {
            EXPECT_EQ(frame.topLeft(), QPoint(100, 100));
        }
        // Updated only after the comparison, which needs the place of the window before.
        previousPlace = frame;
        open.push_back(window);
    }
    EXPECT_TRUE(wrapped) << "back at the top left once the next one would leave the screen";
    // Closed only now, because closing one earlier would change the set of open windows the next
    // one is placed among.
    for (QPointer<QWidget>& window : open)
        dispose(window);
}
