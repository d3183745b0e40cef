/*
 * Builds report menu bars in throwaway windows and holds them against the item table in
 * ReportMenuItems, then drives them as a window would. Commands go in through Bind and come out
 * when an item's action is triggered, while enabled, checked and visible states arrive in a result
 * handed to Apply. Each test makes its own bar, so item states and bound commands start fresh. The
 * bindings made through AppMenuBar are static and outlive a bar, so the test that adds them also
 * takes them away. Tests that need keyboard focus or shortcuts skip themselves where the platform
 * activates no window.
 */
#include "core/StringUtils.h"
#include "reports/window/ReportMenuBar.h"
#include "reports/window/ReportMenuItems.h"
#include "ui/AppMenuBar.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

namespace {

// A bare window carrying one menu bar. The order of the members matters: bar's initialiser calls
// window.get(), and members are initialised in the order they are declared, so window has to stay
// first. The struct itself never deletes bar.
struct ReportMenuBarWindow {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    ReportMenuBar* bar = new ReportMenuBar(window.get());

    ReportMenuBarWindow()
    {
        // Constructing the layout on the window also installs it as window->layout(), which the
        // cut and paste test later uses to add its field. Setting the menu bar on it places the
        // bar inside the window, where its shortcuts can be reached.
        auto* layout = new QVBoxLayout(window.get());
        layout->setMenuBar(bar->MenuBar());
    }
};

// The names of a menu's entries in display order.
QStringList reportMenuEntryNames(const QMenu* menu)
{
    QStringList names;
    // Separators are listed too, by their object names. An entry without a name would show up as
    // an empty string and make the comparison with the table fail.
    for (const QAction* action : menu->actions())
        names.append(action->objectName());
    return names;
}

} // namespace

TEST(ReportMenuBarTest, BuildsEveryItemWithItsCaptionAndShortcutInOrder)
{
    ReportMenuBarWindow w;
    // Collects the expected entries of each menu, in table order, under the name of the parent.
    // Items with an empty parent belong to no menu in the table and are left out of the comparison
    // further down.
    QHash<QString, QStringList> children;
    for (const ReportMenuItems::Spec& spec : ReportMenuItems::All()) {
        SCOPED_TRACE(spec.name);
        QAction* action = w.bar->Item(QString::fromUtf8(spec.name));
        ASSERT_NE(action, nullptr);
        // Recorded before the separator check below, so that separators count in the order of
        // their menu as well.
        children[QString::fromLatin1(spec.parent)].append(QString::fromLatin1(spec.name));
        if (spec.kind == ReportMenuItems::Kind::Separator) {
            EXPECT_TRUE(action->isSeparator());
            continue;
        }
        // The captions' words as they stand, whatever Alt letter they carry.
        EXPECT_EQ(StringUtils::FromMenuText(action->text()), StringUtils::FromMenuText(QString::fromUtf8(spec.caption)));
        EXPECT_TRUE(action->isVisible());
        EXPECT_FALSE(action->isChecked());
        // A menu's item must be the menu's own menuAction: that is what lets a state applied to
        // the name reach the menu itself. Such an item carries no shortcut.
        if (spec.kind == ReportMenuItems::Kind::Menu || spec.kind == ReportMenuItems::Kind::Submenu) {
            ASSERT_NE(w.bar->Menu(QString::fromUtf8(spec.name)), nullptr);
            EXPECT_EQ(w.bar->Menu(QString::fromUtf8(spec.name))->menuAction(), action);
            EXPECT_TRUE(action->shortcut().isEmpty());
        } else {
            EXPECT_EQ(action->shortcut(), QKeySequence(QString::fromLatin1(spec.shortcut)));
        }
    }
    // A QHash has no fixed order, which does no harm here because each menu is compared by itself.
    // Only the lists inside it must keep the table's order.
    for (auto it = children.cbegin(); it != children.cend(); ++it) {
        if (it.key().isEmpty())
            continue;
        EXPECT_EQ(reportMenuEntryNames(w.bar->Menu(it.key())), it.value()) << it.key().toStdString();
    }
    QStringList menus;
    for (const QAction* action : w.bar->MenuBar()->actions())
        menus.append(action->objectName());
    EXPECT_EQ(menus, QStringList({QStringLiteral("FileMenu"), QStringLiteral("EditMenu"), QStringLiteral("ReportMenu"), QStringLiteral("HelpMenu")}));

    // The "Prefix..." items stand at positions 5 and 6 and keep the digits 4 and 5.
    EXPECT_EQ(w.bar->Menu(QStringLiteral("PrintDateMenu"))->actions().at(5)->objectName(), QStringLiteral("pdsub4"));
    EXPECT_EQ(w.bar->Menu(QStringLiteral("PageCountMenu"))->actions().at(6)->objectName(), QStringLiteral("pcsub5"));
    // No tutorial; About names the program in full.
    EXPECT_EQ(w.bar->Item(QStringLiteral("HelpQuillmarkTutorial")), nullptr);
    EXPECT_EQ(StringUtils::FromMenuText(w.bar->Item(QStringLiteral("HelpAbout"))->text()), QStringLiteral("About Quillmark Manager"));
    // Asking for an unknown name gives null and does not create an item.
    EXPECT_EQ(w.bar->Item(QStringLiteral("Nothing")), nullptr);
}

TEST(ReportMenuBarTest, PagesAlsoTurnWithPageUpAndPageDownAndNoShortcutIsGivenTwice)
{
    ReportMenuBarWindow w;
    // The Ctrl combination has to stay first in the list: QAction::shortcut() returns the first
    // entry, and that is what the build test compares with the table.
    EXPECT_EQ(w.bar->Item(QStringLiteral("ReportPreviousPage"))->shortcuts(),
              QList<QKeySequence>({QKeySequence(Qt::CTRL | Qt::Key_Left), QKeySequence(Qt::Key_PageUp)}));
    EXPECT_EQ(w.bar->Item(QStringLiteral("ReportNextPage"))->shortcuts(),
              QList<QKeySequence>({QKeySequence(Qt::CTRL | Qt::Key_Right), QKeySequence(Qt::Key_PageDown)}));

    // Maps each key sequence to the item that first claimed it, so a clash can name both items. Qt
    // treats a sequence shared by two enabled actions of one window as ambiguous and triggers
    // neither.
    QHash<QKeySequence, QString> owners;
    for (const ReportMenuItems::Spec& spec : ReportMenuItems::All()) {
        for (const QKeySequence& keys : w.bar->Item(QString::fromUtf8(spec.name))->shortcuts()) {
            EXPECT_FALSE(owners.contains(keys)) << keys.toString().toStdString() << " " << spec.name << " and "
                                                << owners.value(keys).toStdString();
            owners.insert(keys, QString::fromLatin1(spec.name));
        }
    }
    // Counts sequences, not items: the two page-turning items alone bring four of the 17. Adding
    // or removing a shortcut means changing this number.
    EXPECT_EQ(owners.size(), 17);
}

TEST(ReportMenuBarTest, BindsTheWindowsCommandsByName)
{
    ReportMenuBarWindow w;
    const QStringList names = ReportMenuItems::BoundNames();
    ASSERT_EQ(names.size(), 40);
    EXPECT_EQ(names.first(), QStringLiteral("AddFooterFieldCustomFooterField"));
    EXPECT_EQ(names.last(), QStringLiteral("ReportSnapToGrid"));
    QStringList chosen;
    for (const QString& name : names) {
        EXPECT_FALSE(w.bar->IsBound(name)) << name.toStdString();
        // The name is captured by value because the loop variable is gone by the time the command
        // runs; chosen is captured by reference so that all the commands write to one list.
        EXPECT_TRUE(w.bar->Bind(name, [&chosen, name] { chosen.append(name); })) << name.toStdString();
    }
    for (const QString& name : names)
        w.bar->Item(name)->trigger();
    // Equal lists show that each trigger ran its own command exactly once, in the order triggered.
    EXPECT_EQ(chosen, names);

    // Menu titles and separators take no command; a second binding replaces the first.
    EXPECT_FALSE(w.bar->Bind(QStringLiteral("ReportBackground"), [] {}));
    EXPECT_FALSE(w.bar->Bind(QStringLiteral("InvoiceSep"), [] {}));
    EXPECT_FALSE(w.bar->Bind(QStringLiteral("Nothing"), [] {}));
    int second = 0;
    w.bar->Bind(QStringLiteral("FilePrint"), [&] { ++second; });
    // The earlier triggers left their names here. Without emptying the list, the check below could
    // not tell whether the replaced command had run again.
    chosen.clear();
    w.bar->Item(QStringLiteral("FilePrint"))->trigger();
    EXPECT_TRUE(chosen.isEmpty());
    EXPECT_EQ(second, 1);
}

TEST(ReportMenuBarTest, ApplySetsOnlyTheStatesTheResultHolds)
{
    ReportMenuBarWindow w;
    ReportMenuEnabling::Result result;
    result.items[QStringLiteral("FilePrint")].enabled = false;
    result.items[QStringLiteral("ReportShowGrid")].checked = true;
    result.items[QStringLiteral("InvoiceSep")].visible = false;
    result.items[QStringLiteral("ReportBackground")].enabled = false;
    w.bar->Apply(result);
    EXPECT_FALSE(w.bar->Item(QStringLiteral("FilePrint"))->isEnabled());
    EXPECT_TRUE(w.bar->Item(QStringLiteral("ReportShowGrid"))->isChecked());
    EXPECT_FALSE(w.bar->Item(QStringLiteral("InvoiceSep"))->isVisible());
    EXPECT_FALSE(w.bar->Menu(QStringLiteral("ReportBackground"))->menuAction()->isEnabled());

    // States persist from one Apply to the next. This result speaks of FilePrint alone, so the
    // grid item stays checked and the separator stays hidden; undoing a state takes a result that
    // sets it explicitly.
    ReportMenuEnabling::Result next;
    next.items[QStringLiteral("FilePrint")].enabled = true;
    w.bar->Apply(next);
    EXPECT_TRUE(w.bar->Item(QStringLiteral("FilePrint"))->isEnabled());
    EXPECT_TRUE(w.bar->Item(QStringLiteral("ReportShowGrid"))->isChecked());
    EXPECT_FALSE(w.bar->Item(QStringLiteral("InvoiceSep"))->isVisible());

    // A check mark follows the window's state, not the click.
    int flips = 0;
    w.bar->Bind(QStringLiteral("ReportShowGrid"), [&] { ++flips; });
    w.bar->Item(QStringLiteral("ReportShowGrid"))->trigger();
    EXPECT_EQ(flips, 1);
    // The item has been checked since the first Apply. A plain checkable action would turn itself
    // off when triggered, and the command here merely counts, so a mark that is still on shows
    // that the bar put it back.
    EXPECT_TRUE(w.bar->Item(QStringLiteral("ReportShowGrid"))->isChecked());
}

TEST(ReportMenuBarTest, TheApplicationsItemsReachTheApplication)
{
    ReportMenuBarWindow w;
    int prefs = 0;
    int about = 0;
    // The bar's item and the application's command differ in name here: EditQuillmarkPreferences
    // reaches EditPreferences. HelpAbout is the same on both sides.
    AppMenuBar::Bind(QStringLiteral("EditPreferences"), [&] {
        ++prefs;
        return true;
    });
    AppMenuBar::Bind(QStringLiteral("HelpAbout"), [&] {
        ++about;
        return true;
    });
    // Asks for all three items to be enabled, including the one with no command behind it. An item
    // of the application ends up enabled only if the result says so and a command is bound.
    ReportMenuEnabling::Result all;
    for (const char* name : {"EditQuillmarkPreferences", "HelpAbout", "HelpCheckforlatestversion"})
        all.items[QString::fromUtf8(name)].enabled = true;
    w.bar->Apply(all);
    EXPECT_TRUE(w.bar->Item(QStringLiteral("EditQuillmarkPreferences"))->isEnabled());
    EXPECT_TRUE(w.bar->Item(QStringLiteral("HelpAbout"))->isEnabled());
    w.bar->Item(QStringLiteral("EditQuillmarkPreferences"))->trigger();
    w.bar->Item(QStringLiteral("HelpAbout"))->trigger();
    EXPECT_EQ(prefs, 1);
    EXPECT_EQ(about, 1);

    // Nothing answers the update check here, so it stays off.
    ASSERT_FALSE(AppMenuBar::IsBound(QStringLiteral("HelpCheckforlatestversion")));
    EXPECT_FALSE(w.bar->Item(QStringLiteral("HelpCheckforlatestversion"))->isEnabled());

    // The commands hold references to the local counters, so they must be unbound before the test
    // returns. Applying the same result again then turns the preferences item off, which shows
    // that the binding is looked up at each Apply.
    AppMenuBar::Unbind(QStringLiteral("EditPreferences"));
    AppMenuBar::Unbind(QStringLiteral("HelpAbout"));
    w.bar->Apply(all);
    EXPECT_FALSE(w.bar->Item(QStringLiteral("EditQuillmarkPreferences"))->isEnabled());
}

TEST(ReportMenuBarTest, CutCopyAndPasteReachTheFocusedField)
{
    ReportMenuBarWindow w;
    auto* field = new QLineEdit(QStringLiteral("page 12"), w.window.get());
    w.window->layout()->addWidget(field);
    w.window->show();
    w.window->activateWindow();
    if (!QTest::qWaitForWindowActive(w.window.get()))
        GTEST_SKIP() << "the platform activates no window";
    field->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), field);
    // Cut takes just the selected text, so without a selection the field would keep its content.
    field->selectAll();
    w.bar->Item(QStringLiteral("EditCut"))->trigger();
    EXPECT_TRUE(field->text().isEmpty());
    // The text comes back from the clipboard that the cut filled, so running this test replaces
    // whatever the clipboard held.
    w.bar->Item(QStringLiteral("EditPaste"))->trigger();
    EXPECT_EQ(field->text(), QStringLiteral("page 12"));
}

TEST(ReportMenuBarTest, EachWindowKeepsItsOwnCaptionsAndInvoiceItems)
{
    // Two bars live side by side, so that anything shared between them by mistake would show up in
    // the second one.
    ReportMenuBarWindow invoiceWin;
    ReportMenuBarWindow reportWin;
    invoiceWin.bar->SetReportMenuCaption(true);
    reportWin.bar->SetReportMenuCaption(false);
    EXPECT_EQ(invoiceWin.bar->Menu(QStringLiteral("ReportMenu"))->title(), QStringLiteral("&Invoice"));
    EXPECT_EQ(reportWin.bar->Menu(QStringLiteral("ReportMenu"))->title(), QStringLiteral("&Report"));

    // The actions are created without a parent. SetInvoiceItems takes them over, as the parent
    // check below confirms, so the test does not delete them.
    auto* payment = new QAction(QStringLiteral("Add Payment"));
    auto* separator = new QAction();
    separator->setSeparator(true);
    auto* remove = new QAction(QStringLiteral("Remove Payment"));
    invoiceWin.bar->SetInvoiceItems({payment, separator, remove});
    QMenu* menu = invoiceWin.bar->Menu(QStringLiteral("ReportMenu"));
    // The invoice items come first, in the order given, followed by ReportEditLayout, the first of
    // the menu's fixed entries.
    EXPECT_EQ(menu->actions().mid(0, 4),
              QList<QAction*>({payment, separator, remove, invoiceWin.bar->Item(QStringLiteral("ReportEditLayout"))}));
    EXPECT_EQ(payment->parent(), invoiceWin.bar);
    EXPECT_EQ(reportWin.bar->Menu(QStringLiteral("ReportMenu"))->actions().first(), reportWin.bar->Item(QStringLiteral("ReportEditLayout")));

    // Shown anew: the old items go, the new ones stand at the top.
    QPointer<QAction> gone = remove;
    auto* adjustment = new QAction(QStringLiteral("Add Adjustment"));
    // payment is passed a second time and must survive the exchange, while separator and remove
    // are dropped. Those two pointers must not be used after this call; gone watches the deletion
    // instead.
    invoiceWin.bar->SetInvoiceItems({payment, adjustment});
    EXPECT_EQ(menu->actions().mid(0, 3),
              QList<QAction*>({payment, adjustment, invoiceWin.bar->Item(QStringLiteral("ReportEditLayout"))}));
    // Dropped actions are deleted later, not at once. No event loop runs here, so the pending
    // deletions have to be delivered by hand before the QPointer turns null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gone.isNull());

    invoiceWin.bar->SetInvoiceItems({});
    EXPECT_EQ(menu->actions().first(), invoiceWin.bar->Item(QStringLiteral("ReportEditLayout")));
    EXPECT_TRUE(invoiceWin.bar->InvoiceItems().isEmpty());

    // A check on one window's item leaves the other's alone.
    invoiceWin.bar->Item(QStringLiteral("ReportSnapToGrid"))->setChecked(true);
    EXPECT_FALSE(reportWin.bar->Item(QStringLiteral("ReportSnapToGrid"))->isChecked());
}

TEST(ReportMenuBarTest, TellsWhenAnyOfItsMenusIsAboutToShow)
{
    ReportMenuBarWindow w;
    QSignalSpy spy(w.bar, &ReportMenuBar::MenuAboutToShow);
    // The signal is emitted directly, so no menu has to open on screen. The last two names are not
    // among the four menus on the bar itself, so menus further down must be connected too: four
    // emissions, four notices.
    for (const char* menu : {"FileMenu", "ReportMenu", "ReportAddFooterField", "PageCountMenu"})
        emit w.bar->Menu(QString::fromUtf8(menu))->aboutToShow();
    EXPECT_EQ(spy.count(), 4);
}

TEST(ReportMenuBarTest, AShortcutFiresOnlyWhileItsItemIsEnabled)
{
    ReportMenuBarWindow w;
    int next = 0;
    w.bar->Bind(QStringLiteral("ReportNextPage"), [&] { ++next; });
    w.window->show();
    w.window->activateWindow();
    if (!QTest::qWaitForWindowActive(w.window.get()))
        GTEST_SKIP() << "the platform activates no window";
    // Both of the item's shortcuts are pressed once, which makes two. After the item is disabled a
    // further Page Down must leave the count at 2.
    QTest::keyClick(w.window.get(), Qt::Key_PageDown);
    QTest::keyClick(w.window.get(), Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(next, 2);
    ReportMenuEnabling::Result off;
    off.items[QStringLiteral("ReportNextPage")].enabled = false;
    w.bar->Apply(off);
    QTest::keyClick(w.window.get(), Qt::Key_PageDown);
    EXPECT_EQ(next, 2);
}

TEST(ReportMenuBarTest, EveryItemOfTheInvoiceMenuHasALetterOfItsOwnWithTheMostInvoiceCommands)
{
    // The largest sets of invoice commands the menu can show at once.
    const QStringList sets[] = {
        {QStringLiteral("Add Payment"), QStringLiteral("Add Adjustment"), QStringLiteral("Restore Invoiced Entries"), QStringLiteral("-"), QStringLiteral("Remove Payment"), QStringLiteral("Remove Adjustment"), QStringLiteral("-")},
        {QStringLiteral("Add Payment"), QStringLiteral("Add Adjustment"), QStringLiteral("-"), QStringLiteral("Remove Payment"), QStringLiteral("Remove Adjustment"), QStringLiteral("Edit Matter Descriptions"), QStringLiteral("-")},
        {QStringLiteral("Add Payment"), QStringLiteral("Add Adjustment"), QStringLiteral("-"), QStringLiteral("Remove Payment"), QStringLiteral("Remove Adjustment"), QStringLiteral("Edit Project Descriptions"),
         QStringLiteral("-")},
    };
    for (const QStringList& captions : sets) {
        SCOPED_TRACE(captions.join(QLatin1Char(',')).toStdString());
        ReportMenuBarWindow w;
        w.bar->SetReportMenuCaption(true);
        QList<QAction*> items;
        for (const QString& caption : captions) {
            auto* item = new QAction(caption);
            // A caption of "-" stands for a separator in the sets above.
            item->setSeparator(caption == QLatin1String("-"));
            items.append(item);
        }
        w.bar->SetInvoiceItems(items);
        QMenu* menu = w.bar->Menu(QStringLiteral("ReportMenu"));
        // Sent as opening the menu would send it, so that whatever the bar prepares at that moment
        // is in place before the letters are read.
        emit menu->aboutToShow();
        QSet<QString> letters;
        for (const QAction* action : menu->actions()) {
            if (action->isSeparator())
                continue;
            // Gives the Alt combination marked by an ampersand in the text, or an empty sequence
            // if there is none. The captions passed in have no ampersand, so "Add Payment" passes
            // only if the bar has given it a letter. The fixed entries of the menu are in the same
            // set, so a clash between them and an invoice command is caught as well.
            const QString letter = QKeySequence::mnemonic(action->text()).toString();
            EXPECT_FALSE(letter.isEmpty()) << action->text().toStdString();
            EXPECT_FALSE(letters.contains(letter)) << action->text().toStdString();
            letters.insert(letter);
        }
        // The words of every caption stay as they were.
        EXPECT_EQ(StringUtils::FromMenuText(menu->actions().at(0)->text()), QStringLiteral("Add Payment"));
    }
}
