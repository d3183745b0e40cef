/*
 * Checks the application's menu bar, whose items, handlers and enabling rules are static state
 * shared by the windows of the process. Fake targets stand in for the focused control, the window
 * and the application, and write into a common log, so a test can compare the order of calls as
 * well as the outcome. Enabling runs from application to window to focused control, so the last
 * word wins; a command runs the other way and stops at the first taker, with a bound handler as
 * the last resort. Because state outlives each test, the fixture puts the shared parts back after
 * every one.
 */
#include "ui/AppMenuBar.h"
#include "ui/MenuCommandTarget.h"
#include "core/StringUtils.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QSignalSpy>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace {

// A window or control that records what the menu bar asked of it.
class FakeTarget : public QWidget, public MenuCommandTarget {
public:
    // The log is borrowed and has to outlive the target, so the tests declare it before the
    // window. A target given a parent is deleted by that parent, which is why the field targets
    // are made with new and not deleted.
    FakeTarget(QString label, QStringList* log, QWidget* parent = nullptr)
        : QWidget(parent), m_label(std::move(label)), m_log(log)
    {
    }

    // Enables first and disables second, so a name in both lists ends disabled. The names must be
    // those of existing items, since Item gives null for an unknown name and the result is used
    // unchecked.
    void EnableMenuItems(AppMenuBar& bar) override
    {
        m_log->append(m_label + QStringLiteral(".Enable"));
        for (const QString& name : enable)
            bar.Item(name)->setEnabled(true);
        for (const QString& name : disable)
            bar.Item(name)->setEnabled(false);
    }

    // Logs the question before answering it, so a target that declines still shows in the log.
    // That is how the tests see who was asked and where the search stopped.
    bool MenuHandler(const QString& itemName) override
    {
        m_log->append(m_label + QLatin1Char('.') + itemName);
        return handles.contains(itemName);
    }

    QStringList enable;
    QStringList disable;
    // Names this target claims to have dealt with; for others MenuHandler returns false and the
    // command is passed on.
    QStringList handles;

private:
    QString m_label;
    QStringList* m_log;
};

// The application's part, not a widget.
class FakeApp : public MenuCommandTarget {
public:
    // Not being a widget, this target cannot be handed over as focus or window. It takes part
    // through SetApplicationTarget, and that registration has to be cleared before the object goes
    // out of scope or is used up by a later test.
    explicit FakeApp(QStringList* log) : m_log(log) {}
    void EnableMenuItems(AppMenuBar& bar) override
    {
        m_log->append(QStringLiteral("app.Enable"));
        for (const QString& name : disable)
            bar.Item(name)->setEnabled(false);
    }
    bool MenuHandler(const QString& itemName) override
    {
        m_log->append(QStringLiteral("app.") + itemName);
        return handles.contains(itemName);
    }
    // Items to turn off. The application speaks first, so a window or control may turn them on
    // again.
    QStringList disable;
    QStringList handles;

private:
    QStringList* m_log;
};

// Undoes what a test leaves in the static menu bar, so that tests do not depend on the order they
// run in.
class AppMenuBarTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Has to come before the UpdateMenuItems below: the test's local FakeApp is already
        // destroyed here, and an update would call it through the old pointer.
        AppMenuBar::SetApplicationTarget(nullptr);
        // A name may be listed more than once, as the dispatch test adds FileClose for each of its
        // four bound cases, so Unbind is also called for names that have no handler left.
        for (const QString& name : bound)
            AppMenuBar::Unbind(name);
        // The submenu test expects Quick Reports to start empty, so entries set by an earlier run
        // must go.
        AppMenuBar::SetSubmenuItems(QStringLiteral("ViewQuickReports"), {});
        // With no targets left, this returns the items to their default enabling.
        AppMenuBar::UpdateMenuItems(nullptr, nullptr);
    }
    // Names given to Bind by the test. A test that binds a handler must add the name here, or the
    // handler stays on with references to the test's dead locals.
    QStringList bound;
};

// One expected menu item, compared field by field with the real one.
struct ItemRow {
    const char* menu;
    const char* name;
    const char* caption; // "-" for a separator
    // Empty for an item without keys; it then makes an empty QKeySequence, which equals the
    // shortcut of an action that has none.
    const char* shortcut;
    // The state an update gives the item when no target or text field says otherwise: EditCut
    // (false) goes off, FileClose (true) goes on.
    bool autoEnable;
};

// The order of rows within a menu is the expected order of its items. Later tests also reach items
// by position, counting separators: FileClose is at 2 in its menu, ViewListManager at 1 and
// ViewQuickReports at 5, so adding or moving a row there means changing those numbers too.
const ItemRow kItems[] = {
    {"UntitledMenu4", "FileOpenInvoiceFile", "Open Invoice File", "Ctrl+Shift+O", true},
    {"UntitledMenu4", "UntitledSeparator2", "-", "", true},
    {"UntitledMenu4", "FileClose", "Close", "Ctrl+W", true},
    {"UntitledMenu4", "FileCloseInvoiceFile", "Close Invoice File", "Ctrl+Shift+W", true},
    {"UntitledMenu4", "FileCopyQuillmarkFileLists", "Copy Quillmark File Lists", "", true},
    {"UntitledMenu4", "FileMenuSep", "-", "", false},
    {"UntitledMenu4", "FilePageSetup", "Page Setup...", "", true},
    {"UntitledMenu4", "FileQuit", "&Quit", "Ctrl+Q", true},
    {"UntitledMenu0", "EditUndo", "Undo", "Ctrl+Z", false},
    {"UntitledMenu0", "EditRedo", "Redo", "Ctrl+Shift+Z", true},
    {"UntitledMenu0", "UntitledMenu3", "-", "", false},
    {"UntitledMenu0", "EditCut", "Cut", "Ctrl+X", false},
    {"UntitledMenu0", "EditCopy", "Copy", "Ctrl+C", false},
    {"UntitledMenu0", "EditPaste", "Paste", "Ctrl+V", false},
    {"UntitledMenu0", "EditClear", "Clear", "", false},
    {"UntitledMenu0", "UntitledSeparator", "-", "", true},
    {"UntitledMenu0", "EditSelectAll", "Select All", "Ctrl+A", true},
    {"UntitledMenu0", "EditPreferences", "Pre&ferences", "Ctrl+,", true},
    {"TasksMenu", "TasksViewEditLists", "View/Edit Lists", "Ctrl+Shift+L", true},
    {"TasksMenu", "TasksExportLists", "Export Lists", "Ctrl+Shift+E", true},
    {"TasksMenu", "TasksImportData", "Import Data", "Ctrl+Shift+I", true},
    {"TasksMenu", "TasksExportData", "Export Data", "Ctrl+Shift+D", true},
    {"TasksMenu", "TasksViewReports", "View Reports", "Ctrl+Shift+R", true},
    {"TasksMenu", "TasksViewCreateInvoices", "View/Create Invoices", "Ctrl+I", true},
    {"TasksMenu", "UntitledSeparator3", "-", "", true},
    {"TasksMenu", "TasksImportLists", "Import Lists", "", true},
    {"TasksMenu", "UntitledSeparator4", "-", "", true},
    {"TasksMenu", "TasksAddRetainerEntry", "Add Retainer Entry", "", true},
    {"DataMenu", "DataResetExportedStatus", "Reset Exported Status", "", true},
    {"DataMenu", "DataDeleteCheckedEntries", "Delete Checked Entries", "", true},
    {"DataMenu", "UntitledSeparator1", "-", "", true},
    {"DataMenu", "DataEditEntry", "Edit Entry", "", true},
    {"DataMenu", "DataUpdateBillingRates", "Update selected entries with current billing rates", "", true},
    {"DataMenu", "DataMenuSep", "-", "", true},
    {"DataMenu", "DataResetColumnWidths", "Reset Column Widths", "", false},
    {"ViewMenu", "ViewData", "Data", "Ctrl+D", true},
    // Shares Ctrl+Shift+L with View/Edit Lists in the original; the later item gives it up.
    {"ViewMenu", "ViewListManager", "List Manager", "", true},
    {"ViewMenu", "ViewReports", "Reports", "Ctrl+R", true},
    {"ViewMenu", "ViewCharts", "Analysis Charts", "Ctrl+Shift+A", true},
    {"ViewMenu", "UntitledSeparator0", "-", "", true},
    {"ViewMenu", "ViewQuickReports", "Quick Reports", "", true},
    {"ViewMenu", "ViewQuickInvoices", "Quick Invoices", "", true},
    {"HelpMenu", "HelpAbout", "About Quillmark Manager", "", true},
    {"HelpMenu", "HelpCheckforlatestversion", "Check for latest version", "", true},
    {"HelpMenu", "HelpEmailSupport", "Email Support", "", true},
    {"HelpMenu", "TSSeparator", "-", "", true},
    {"HelpMenu", "HelpRevealPreferencesFile", "Reveal Preferences File", "", true},
    {"HelpMenu", "HelpRevealSupportFolder", "Reveal Support Folder", "", true},
};

} // namespace

TEST_F(AppMenuBarTest, HasSixMenusInOrderWithTheirCaptions)
{
    EXPECT_EQ(AppMenuBar::MenuNames(), (QStringList{QStringLiteral("UntitledMenu4"), QStringLiteral("UntitledMenu0"), QStringLiteral("TasksMenu"), QStringLiteral("DataMenu"),
                                                    QStringLiteral("ViewMenu"), QStringLiteral("HelpMenu")}));
    // Captions pair with the names by position, so UntitledMenu4 is the File menu and
    // UntitledMenu0 the Edit menu.
    const QStringList captions{QStringLiteral("&File"), QStringLiteral("&Edit"), QStringLiteral("&Tasks"), QStringLiteral("&Data"), QStringLiteral("&View"), QStringLiteral("&Help")};
    for (int i = 0; i < captions.size(); ++i)
        EXPECT_EQ(AppMenuBar::MenuCaption(AppMenuBar::MenuNames().at(i)), captions.at(i));
}

TEST_F(AppMenuBarTest, EveryItemHasItsCaptionShortcutAndAutoEnableInMenuOrder)
{
    // Collects the table's names per menu while the rows are checked, to compare whole menus
    // afterwards.
    QHash<QString, QStringList> expectedOrder;
    for (const ItemRow& row : kItems) {
        SCOPED_TRACE(row.name);
        const QString name = QString::fromLatin1(row.name);
        expectedOrder[QString::fromLatin1(row.menu)].append(name);
        QAction* item = AppMenuBar::Item(name);
        // Asserted, since the lines below use the pointer; a missing item ends the test at that
        // row.
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->objectName(), name);
        if (QByteArray(row.caption) == "-")
            EXPECT_TRUE(item->isSeparator());
        else
            // The captions' words as they stand, whatever Alt letter they carry.
            EXPECT_EQ(StringUtils::FromMenuText(item->text()), StringUtils::FromMenuText(QString::fromUtf8(row.caption)));
        EXPECT_EQ(item->shortcut(), QKeySequence(QString::fromLatin1(row.shortcut)));
        EXPECT_EQ(AppMenuBar::AutoEnable(name), row.autoEnable);
    }
    // The row loop finds missing or altered items but not extra ones. Comparing whole lists also
    // catches an item the table lacks, and a menu without rows is expected to be empty.
    for (const QString& menu : AppMenuBar::MenuNames())
        EXPECT_EQ(AppMenuBar::ItemNames(menu), expectedOrder.value(menu)) << menu.toStdString();
}

TEST_F(AppMenuBarTest, NoTwoItemsShareAShortcut)
{
    std::set<QString> seen;
    for (const QString& menu : AppMenuBar::MenuNames()) {
        for (const QString& name : AppMenuBar::ItemNames(menu)) {
            const QKeySequence keys = AppMenuBar::Item(name)->shortcut();
            if (keys.isEmpty())
                continue;
            // insert reports false in second when the key text is already in the set, so the
            // message names the later of two items with the same keys.
            EXPECT_TRUE(seen.insert(keys.toString()).second) << name.toStdString();
        }
    }
    // The loop would also pass if no item had these keys, so their owner is checked by name.
    EXPECT_EQ(AppMenuBar::Item(QStringLiteral("TasksViewEditLists"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+L")));
}

TEST_F(AppMenuBarTest, KindsOfTheSpecialItems)
{
    EXPECT_EQ(AppMenuBar::ItemKind(QStringLiteral("FileQuit")), AppMenuBar::Kind::Quit);
    EXPECT_EQ(AppMenuBar::ItemKind(QStringLiteral("EditPreferences")), AppMenuBar::Kind::Preferences);
    EXPECT_EQ(AppMenuBar::ItemKind(QStringLiteral("HelpAbout")), AppMenuBar::Kind::ApplicationMenu);
    EXPECT_EQ(AppMenuBar::ItemKind(QStringLiteral("HelpCheckforlatestversion")), AppMenuBar::Kind::ApplicationMenu);
    EXPECT_EQ(AppMenuBar::ItemKind(QStringLiteral("ViewQuickReports")), AppMenuBar::Kind::Submenu);
    // An ordinary item, so that Plain is checked beside the special kinds.
    EXPECT_EQ(AppMenuBar::ItemKind(QStringLiteral("FileClose")), AppMenuBar::Kind::Plain);
}

TEST_F(AppMenuBarTest, UnknownNameHasNoItem)
{
    EXPECT_EQ(AppMenuBar::Item(QStringLiteral("NoSuchItem")), nullptr);
    EXPECT_EQ(AppMenuBar::Item(QStringLiteral("")), nullptr);
    // Listeners connect to this one object for signals, as the submenu test does, so repeated
    // calls must give the same instance.
    EXPECT_EQ(&AppMenuBar::Instance(), &AppMenuBar::Instance());
}

TEST_F(AppMenuBarTest, WithoutTextFieldEditingItemsFollowTheirDefaults)
{
    // Both items are set to the opposite of their defaults, so the checks below pass only if the
    // update really changes them.
    AppMenuBar::Item(QStringLiteral("EditUndo"))->setEnabled(true);
    AppMenuBar::Item(QStringLiteral("EditRedo"))->setEnabled(false);
    AppMenuBar::UpdateMenuItems(nullptr, nullptr);
    for (const char* name : {"EditUndo", "EditCut", "EditCopy", "EditPaste", "EditClear"})
        EXPECT_FALSE(AppMenuBar::Item(QString::fromUtf8(name))->isEnabled()) << name;
    for (const char* name : {"EditRedo", "EditSelectAll", "FileClose", "TasksExportData"})
        EXPECT_TRUE(AppMenuBar::Item(QString::fromUtf8(name))->isEnabled()) << name;
}

TEST_F(AppMenuBarTest, EnablingAsksApplicationThenWindowThenFocusedControl)
{
    // Each item follows a different path. FileClose is on by default, turned off by the
    // application and on again by the window, so it ends on. EditRedo is turned off by the
    // application and not mentioned again, so it stays off. EditPaste is mentioned by nobody and
    // keeps its default, off.
    QStringList log;
    FakeApp app(&log);
    app.disable = {QStringLiteral("EditRedo"), QStringLiteral("FileClose")};
    AppMenuBar::SetApplicationTarget(&app);
    FakeTarget window(QStringLiteral("window"), &log);
    window.enable = {QStringLiteral("EditCut"), QStringLiteral("FileClose")}; // overrules the application
    auto* field = new FakeTarget(QStringLiteral("field"), &log, &window);
    field->enable = {QStringLiteral("EditCopy")};

    AppMenuBar::UpdateMenuItems(field, &window);

    EXPECT_EQ(log, (QStringList{QStringLiteral("app.Enable"), QStringLiteral("window.Enable"), QStringLiteral("field.Enable")}));
    EXPECT_TRUE(AppMenuBar::Item(QStringLiteral("EditCut"))->isEnabled());
    EXPECT_TRUE(AppMenuBar::Item(QStringLiteral("EditCopy"))->isEnabled());
    EXPECT_TRUE(AppMenuBar::Item(QStringLiteral("FileClose"))->isEnabled());
    EXPECT_FALSE(AppMenuBar::Item(QStringLiteral("EditRedo"))->isEnabled());
    EXPECT_FALSE(AppMenuBar::Item(QStringLiteral("EditPaste"))->isEnabled());
}

TEST_F(AppMenuBarTest, CommandGoesToFirstOfFocusWindowApplication)
{
    // Each case takes away one more taker, from the field to the bound handler, and the expected
    // log grows by one step. In the second case the field declines and the window accepts, so the
    // log ends at the window although the application would accept too.
    struct Case {
        const char* name;
        QStringList fieldHandles, windowHandles, appHandles;
        bool bound;
        QStringList expectedLog;
        bool handled;
    };
    const Case cases[] = {
        {"FileClose", {QStringLiteral("FileClose")}, {QStringLiteral("FileClose")}, {QStringLiteral("FileClose")}, true, {QStringLiteral("field.FileClose")}, true},
        {"FileClose", {}, {QStringLiteral("FileClose")}, {QStringLiteral("FileClose")}, true, {QStringLiteral("field.FileClose"), QStringLiteral("window.FileClose")}, true},
        {"FileClose", {}, {}, {QStringLiteral("FileClose")}, true, {QStringLiteral("field.FileClose"), QStringLiteral("window.FileClose"), QStringLiteral("app.FileClose")}, true},
        {"FileClose", {}, {}, {}, true, {QStringLiteral("field.FileClose"), QStringLiteral("window.FileClose"), QStringLiteral("app.FileClose"), QStringLiteral("bound")}, true},
        {"FileClose", {}, {}, {}, false, {QStringLiteral("field.FileClose"), QStringLiteral("window.FileClose"), QStringLiteral("app.FileClose")}, false},
    };
    for (const Case& c : cases) {
        QStringList log;
        FakeApp app(&log);
        app.handles = c.appHandles;
        AppMenuBar::SetApplicationTarget(&app);
        FakeTarget window(QStringLiteral("window"), &log);
        window.handles = c.windowHandles;
        auto* field = new FakeTarget(QStringLiteral("field"), &log, &window);
        field->handles = c.fieldHandles;
        if (c.bound) {
            // The handler keeps a reference to this turn's log, so it must be replaced or removed
            // before the name is dispatched again. The bound cases bind anew each turn and the
            // last case unbinds.
            AppMenuBar::Bind(QString::fromUtf8(c.name), [&log] {
                log.append(QStringLiteral("bound"));
                return true;
            });
            bound.append(QString::fromUtf8(c.name));
        } else {
            // The cases before this one left FileClose bound, and that handler would make the
            // command count as handled.
            AppMenuBar::Unbind(QString::fromUtf8(c.name));
        }
        EXPECT_EQ(AppMenuBar::Dispatch(QString::fromUtf8(c.name), field, &window), c.handled);
        EXPECT_EQ(log, c.expectedLog);
        // The application target ends with this turn of the loop, so its pointer is withdrawn
        // first.
        AppMenuBar::SetApplicationTarget(nullptr);
    }
}

TEST_F(AppMenuBarTest, TriggeredItemWithoutFrontWindowReachesTheBoundHandler)
{
    int calls = 0;
    AppMenuBar::Bind(QStringLiteral("HelpEmailSupport"), [&] {
        ++calls;
        return true;
    });
    bound.append(QStringLiteral("HelpEmailSupport"));
    EXPECT_TRUE(AppMenuBar::IsBound(QStringLiteral("HelpEmailSupport")));
    // QAction ignores trigger while it is disabled, so the item is enabled first to keep the test
    // independent of its current state.
    AppMenuBar::Item(QStringLiteral("HelpEmailSupport"))->setEnabled(true);
    AppMenuBar::Item(QStringLiteral("HelpEmailSupport"))->trigger();
    EXPECT_EQ(calls, 1);
}

TEST_F(AppMenuBarTest, EachWindowGetsSixMenusOfTheSharedItems)
{
    QWidget first;
    QWidget second;
    QMenuBar* a = AppMenuBar::CreateMenuBar(&first);
    QMenuBar* b = AppMenuBar::CreateMenuBar(&second);
    // Asserted, because the positions read below must exist.
    ASSERT_EQ(a->actions().size(), 6);
    ASSERT_EQ(b->actions().size(), 6);
    EXPECT_EQ(a->parent(), &first);
    QMenu* fileA = a->actions().at(0)->menu();
    QMenu* fileB = b->actions().at(0)->menu();
    ASSERT_NE(fileA, nullptr);
    EXPECT_EQ(a->actions().at(0)->text(), QStringLiteral("&File"));
    EXPECT_EQ(a->actions().at(5)->text(), QStringLiteral("&Help"));
    // Compares pointers, not captions: both windows show the very same QAction, so its state and
    // text need setting just once.
    EXPECT_EQ(fileA->actions().at(2), AppMenuBar::Item(QStringLiteral("FileClose")));
    EXPECT_EQ(fileB->actions().at(2), AppMenuBar::Item(QStringLiteral("FileClose")));

    // A caption changed on the shared item shows in both bars.
    AppMenuBar::Item(QStringLiteral("ViewListManager"))->setText(QStringLiteral("Hide List Manager"));
    QMenu* viewB = b->actions().at(4)->menu();
    EXPECT_EQ(viewB->actions().at(1)->text(), QStringLiteral("Hide List Manager"));
    // The item outlives this test, and the caption table would fail on the changed text if its
    // test ran later.
    AppMenuBar::Item(QStringLiteral("ViewListManager"))->setText(QStringLiteral("List Manager"));
}

TEST_F(AppMenuBarTest, OpeningAMenuRecomputesEnabling)
{
    QWidget window;
    QMenuBar* bar = AppMenuBar::CreateMenuBar(&window);
    // Both items start in the wrong state, so the checks show that the menu's signal caused the
    // update.
    AppMenuBar::Item(QStringLiteral("EditRedo"))->setEnabled(false);
    AppMenuBar::Item(QStringLiteral("EditCut"))->setEnabled(true);
    QMenu* edit = bar->actions().at(1)->menu();
    // Emitting the signal directly runs what is connected to it without opening a popup.
    emit edit->aboutToShow();
    EXPECT_TRUE(AppMenuBar::Item(QStringLiteral("EditRedo"))->isEnabled());
    EXPECT_FALSE(AppMenuBar::Item(QStringLiteral("EditCut"))->isEnabled());
}

TEST_F(AppMenuBarTest, ShortcutWithModifierRecomputesEnablingFirst)
{
    // The keys go to the field the user types in, whatever window an
    // earlier test left with the focus.
    QLineEdit field;
    field.show();
    QApplication::setActiveWindow(&field);
    field.setFocus();
    // Activation arrives through the event loop, so the test waits for it; without the focus on
    // the field the key events would prove nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&field));
    ASSERT_EQ(QApplication::focusWidget(), &field);
    AppMenuBar::Item(QStringLiteral("EditRedo"))->setEnabled(false);
    // Qt sends ShortcutOverride before it matches shortcuts. Enabling has to be refreshed at that
    // point, because a disabled action's keys do not trigger it. Shift alone counts as typing and
    // must not cause a refresh.
    QKeyEvent plain(QEvent::ShortcutOverride, Qt::Key_Z, Qt::ShiftModifier, QStringLiteral("Z"));
    QCoreApplication::sendEvent(&field, &plain);
    EXPECT_FALSE(AppMenuBar::Item(QStringLiteral("EditRedo"))->isEnabled()) << "plain typing leaves the items alone";
    // Ctrl+Shift+Z is the shortcut of EditRedo, the item turned off above. sendEvent delivers at
    // once, so the result can be checked on the next line.
    QKeyEvent withCtrl(QEvent::ShortcutOverride, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCoreApplication::sendEvent(&field, &withCtrl);
    EXPECT_TRUE(AppMenuBar::Item(QStringLiteral("EditRedo"))->isEnabled());
}

TEST_F(AppMenuBarTest, PlainTextFieldGetsStandardEditing)
{
    QWidget window;
    // A plain QLineEdit is no MenuCommandTarget, and neither is the window, so the menu bar itself
    // has to enable and carry out the editing commands.
    auto* field = new QLineEdit(&window);
    field->setText(QStringLiteral("hello world"));
    field->setSelection(0, 5);

    AppMenuBar::UpdateMenuItems(field, &window);
    EXPECT_TRUE(AppMenuBar::Item(QStringLiteral("EditCut"))->isEnabled());
    EXPECT_TRUE(AppMenuBar::Item(QStringLiteral("EditCopy"))->isEnabled());
    EXPECT_TRUE(AppMenuBar::Item(QStringLiteral("EditClear"))->isEnabled());
    EXPECT_TRUE(AppMenuBar::Item(QStringLiteral("EditSelectAll"))->isEnabled());

    // Clear removes just the selection: with characters 0 to 4 selected, "hello world" becomes "
    // world", keeping the leading space.
    EXPECT_TRUE(AppMenuBar::Dispatch(QStringLiteral("EditClear"), field, &window));
    EXPECT_EQ(field->text(), QStringLiteral(" world"));
    EXPECT_TRUE(AppMenuBar::Dispatch(QStringLiteral("EditSelectAll"), field, &window));
    EXPECT_EQ(field->selectedText(), QStringLiteral(" world"));

    // The text selected above stays selected. Read-only therefore turns off the commands that
    // change text, while Copy stays on.
    field->setReadOnly(true);
    AppMenuBar::UpdateMenuItems(field, &window);
    EXPECT_FALSE(AppMenuBar::Item(QStringLiteral("EditCut"))->isEnabled());
    EXPECT_FALSE(AppMenuBar::Item(QStringLiteral("EditClear"))->isEnabled());
    EXPECT_TRUE(AppMenuBar::Item(QStringLiteral("EditCopy"))->isEnabled());

    field->setEchoMode(QLineEdit::Password);
    AppMenuBar::UpdateMenuItems(field, &window);
    EXPECT_FALSE(AppMenuBar::Item(QStringLiteral("EditCopy"))->isEnabled()) << "a password is never copied";
}

TEST_F(AppMenuBarTest, SubmenuItemsShowInEveryWindowAndReportTheirText)
{
    QWidget window;
    QMenuBar* bar = AppMenuBar::CreateMenuBar(&window);
    QMenu* view = bar->actions().at(4)->menu();
    // The holder is this window's own action for the submenu, separate from the shared item that
    // Item returns.
    QAction* holder = view->actions().at(5);
    ASSERT_NE(holder->menu(), nullptr);
    EXPECT_EQ(holder->text(), QStringLiteral("&Quick Reports"));
    EXPECT_TRUE(holder->menu()->actions().isEmpty());

    // Set after the bar was made, so the entries must reach menus that already exist. An entry of
    // "-" becomes a separator and still counts as a position.
    AppMenuBar::SetSubmenuItems(QStringLiteral("ViewQuickReports"), {QStringLiteral("Fees & Costs"), QStringLiteral("-"), QStringLiteral("Delete Quick Report")});
    EXPECT_EQ(AppMenuBar::SubmenuItems(QStringLiteral("ViewQuickReports")),
              (QStringList{QStringLiteral("Fees & Costs"), QStringLiteral("-"), QStringLiteral("Delete Quick Report")}));
    const QList<QAction*> shown = holder->menu()->actions();
    ASSERT_EQ(shown.size(), 3);
    // The ampersand in the text is doubled so that Qt shows it, and a single one is put before the
    // F as the Alt letter: "Fees & Costs" becomes "&Fees && Costs".
    EXPECT_EQ(shown.at(0)->text(), QStringLiteral("&Fees && Costs"));
    EXPECT_TRUE(shown.at(1)->isSeparator());

    QSignalSpy spy(&AppMenuBar::Instance(), &AppMenuBar::SubmenuItemTriggered);
    shown.at(0)->trigger();
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toString(), QStringLiteral("ViewQuickReports"));
    // The signal carries the text as it was given to SetSubmenuItems, not the menu form with its
    // added ampersands, so a receiver can compare it with its own names.
    EXPECT_EQ(spy.at(0).at(1).toString(), QStringLiteral("Fees & Costs"));

    // The holder follows the shared item's state.
    AppMenuBar::Item(QStringLiteral("ViewQuickReports"))->setEnabled(false);
    EXPECT_FALSE(holder->isEnabled());
    AppMenuBar::Item(QStringLiteral("ViewQuickReports"))->setEnabled(true);
}
