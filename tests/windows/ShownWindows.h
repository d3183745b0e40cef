/*
 * Opens dialogs and windows of the program for tests that repeat one check over many of them. A
 * test walks the rows of shownWindows(), hands each to showWindow(), which calls the row's opener,
 * shows the result and lets queued events run, and ends with putAway(), which closes and frees the
 * window before the next one opens. The openers take a ShownWindowsTest because some need its
 * entry, project or temporary folder. Panels and pages inside one window go through
 * forEachPanelAndPage() instead, which opens and closes its windows itself.
 */
#pragma once

// Every dialog and preference page as the program shows it, with the
// application's window habits installed: the windows that tests of a shared
// habit go over one by one.
#include "reports/window/ReportWinTestFixture.h"
#include "windows/QuickReportOpened.h"

#include "analysis/AnalysisReportSetupDlg.h"
#include "data/DataEntry.h"
#include "entries/DataViewWin.h"
#include "entries/EntryEditDlg.h"
#include "invoices/InvoicePrintDlg.h"
#include "invoices/InvoiceSetupWin.h"
#include "lists/AddrBookWin.h"
#include "lists/ListChooserDlg.h"
#include "lists/ProjEditWin.h"
#include "lists/ProjectChooserWin.h"
#include "preferences/PrefsWin.h"
#include "reports/dialogs/ReportSetupDlg.h"
#include "transfer/DataExportOptionsDlg.h"
#include "transfer/ImportWin.h"
#include "transfer/ListImportOptionsDlg.h"
#include "ui/WindowHabits.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QListWidget>
#include <QPointer>
#include <QTemporaryDir>
#include <functional>
#include <string>
#include <vector>

// The using lines make these fixture members public, since the openers in shownWindows() are
// lambdas outside the class.
class ShownWindowsTest : public ReportWinTest {
public:
    using ReportWinTest::AnEntry;
    using ReportWinTest::acme;
    using ReportWinTest::Alpha;

    // Googletest builds a new fixture for each test, so the entries and the habits are in place
    // before any row is opened.
    ShownWindowsTest()
    {
        AddEntries(2);
        WindowHabits::Install();
    }

    QString Folder() const { return m_folder.path(); }

    // A report of the type in its own window.
    ReportWin* OpenReport(ReportType type) { return Open(type); }

private:
    // Removed with its files when the fixture goes, so a window using Folder() has to be put away
    // before the test ends.
    QTemporaryDir m_folder;
};

// The opener may return a hidden window, one already on screen, or null; showWindow() copes with
// all three. The name labels the row in a failure message.
struct ShownWindow {
    const char* name;
    std::function<QWidget*(ShownWindowsTest&)> open;
};

inline std::vector<ShownWindow> shownWindows()
{
    return {
        {"Data Export Options", [](ShownWindowsTest&) { return new DataExportOptionsDlg; }},
        {"List Import Options", [](ShownWindowsTest&) { return new ListImportOptionsDlg; }},
        {"List Import", [](ShownWindowsTest&) { return new ImportWin; }},
        {"Edit Entry",
         [](ShownWindowsTest& test) {
             // Without an entry the failure is recorded here and null is returned, which the test
             // sees as a null QPointer.
             auto entry = DataEntry::NewDataEntry(test.AnEntry());
             EXPECT_NE(entry, nullptr);
             return entry ? new EntryEditDlg(*entry) : nullptr;
         }},
        {"Report Setup",
         [](ShownWindowsTest&) {
             auto* dialog = new ReportSetupDlg(ReportSetup::Services::Defaults());
             dialog->init(ReportType::DateRange, 0);
             return dialog;
         }},
        {"Analysis setup",
         [](ShownWindowsTest&) {
             auto* dialog = new AnalysisReportSetupDlg;
             dialog->init();
             return dialog;
         }},
        {"Quick Report", [](ShownWindowsTest& test) { return static_cast<QWidget*>(OpenQuickReport(test.Folder())); }},
        {"Print Invoices",
         [](ShownWindowsTest&) {
             InvoicePrintDlg* sheet = InvoicePrintDlg::Instance();
             sheet->init();
             return sheet;
         }},
        {"Invoice Setup", [](ShownWindowsTest&) { return static_cast<QWidget*>(InvoiceSetupWin::Open()); }},
        {"List chooser", [](ShownWindowsTest&) { return new ListChooserDlg(ListKind::Clients, QString(), QString()); }},
        {"Project info", [](ShownWindowsTest& test) { return static_cast<QWidget*>(new ProjEditWin(nullptr, test.acme, {})); }},
        {"Bulk Address Book import",
         [](ShownWindowsTest& test) { return static_cast<QWidget*>(new AddrBookWin(test.Folder())); }},
        {"Project chooser", [](ShownWindowsTest&) { return new ProjectChooserWin; }},
        {"Data viewer", [](ShownWindowsTest&) { return new DataViewWin; }},
    };
}

// Closing may already delete the window, so the QPointer is tested again before the delete. A
// window with WA_DeleteOnClose is left to its own deferred deletion, which the last line carries
// out at once instead of leaving it for an event loop.
inline void putAway(QPointer<QWidget>& window)
{
    if (!window)
        return;
    if (window->isVisible())
        window->close();
    if (window && !window->testAttribute(Qt::WA_DeleteOnClose))
        delete window.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Lets queued showing (a panel put in a layout) and lettering run.
inline void settle()
{
    // Handling an event can post further ones; the later rounds pick those up, and the fixed count
    // keeps the wait bounded.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// Returns a QPointer, so a window that deletes itself while events run reads as null and not as a
// dangling pointer.
inline QPointer<QWidget> showWindow(ShownWindowsTest& test, const ShownWindow& row)
{
    QPointer<QWidget> window = row.open(test);
    if (window && !window->isVisible())
        window->show();
    settle();
    return window;
}


// Each panel of Data Export Options and each page of the preferences
// window, shown in turn, handed to check with its name.
inline void forEachPanelAndPage(const std::function<void(QWidget& window, const std::string& what)>& check)
{
    {
        DataExportOptionsDlg dialog;
        dialog.show();
        auto* type = dialog.findChild<QComboBox*>(QStringLiteral("SaveAsPM"));
        EXPECT_NE(type, nullptr);
        // A missing combo box fails the expectation above and skips the loop, as type is part of
        // its condition.
        for (int panel = 0; type && panel < type->count(); ++panel) {
            type->setCurrentIndex(panel);
            settle();
            check(dialog, "Data Export Options: " + type->itemText(panel).toStdString());
        }
        dialog.close();
    }
    PrefsWin::ShowPrefs();
    QPointer<PrefsWin> prefs = PrefsWin::Existing();
    EXPECT_TRUE(prefs);
    if (!prefs)
        return;
    QCoreApplication::processEvents();
    // Pages are numbered from 1, and 20 is included.
    for (int page = 1; page <= 20; ++page) {
        prefs->ShowPage(page);
        settle();
        check(*prefs, "Preferences: " + (prefs->list()->currentItem() ? prefs->list()->currentItem()->text().toStdString()
                                                                      : std::string("?")));
    }
    prefs->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

