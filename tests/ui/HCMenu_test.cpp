/*
 * Builds trees of HCMenu items, turns them into QMenus with BuildMenu and maps actions back with
 * Resolve, which returns the menu owning the choice and leaves the item's index in that menu's
 * SelectedItem. BuildMenu also numbers the menus and lists them in the root's HArray; Cleanup
 * undoes this, and the tests that build a menu themselves call it while the QMenu still lives. The
 * last test takes the whole path through Open, with a timer pressing the key in the live popup.
 */
#include "UiTestSupport.h"
#include "ui/HCMenu.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The menu and the caller share the item, so setting Visible, Enabled or Style through the
// returned pointer changes the menu's own entry. The tests do so before BuildMenu, which reads
// these values.
std::shared_ptr<ConItem> item(HCMenu& menu, const QString& text)
{
    auto it = std::make_shared<ConItem>(text);
    menu.Items.push_back(it);
    return it;
}

// The actions of a built menu that stand for items (no separators).
QList<QAction*> choices(QMenu* menu)
{
    // Only the top level is listed; a submenu counts as the one action that opens it.
    QList<QAction*> out;
    for (QAction* a : menu->actions()) {
        if (!a->isSeparator())
            out << a;
    }
    return out;
}

} // namespace

TEST(HCMenuTree, HiddenItemsTakeNoPlaceAndIndexItems)
{
    HCMenu root;
    item(root, QStringLiteral("a"))->Visible = false;
    item(root, QStringLiteral("b"))->Visible = false;
    item(root, QStringLiteral("c"));
    item(root, QString());
    item(root, QStringLiteral("off"))->Enabled = false;
    std::unique_ptr<QMenu> menu = root.BuildMenu();
    const QList<QAction*> actions = menu->actions();
    // Five items less two hidden ones leave three actions. SelectedItem still counts the hidden
    // ones, so "c", the first action, resolves to 2. Empty text is shown as a single space, and
    // the disabled item has an action that resolves to no menu.
    ASSERT_EQ(actions.size(), 3);
    EXPECT_EQ(actions[0]->text(), QStringLiteral("c"));
    EXPECT_EQ(actions[1]->text(), QStringLiteral(" "));
    EXPECT_EQ(HCMenu::Resolve(actions[0]), &root);
    EXPECT_EQ(root.SelectedItem, 2);
    EXPECT_EQ(HCMenu::Resolve(actions[1]), &root);
    EXPECT_EQ(root.SelectedItem, 3);
    EXPECT_EQ(HCMenu::Resolve(actions[2]), nullptr);
    root.Cleanup();
}

TEST(HCMenuTree, HelpItemReturnsTheRootWithMinusOne)
{
    HCMenu root;
    root.UseHelp = true;
    root.HelpString = QStringLiteral("Layout Help");
    item(root, QStringLiteral("Wrap text"));
    std::unique_ptr<QMenu> menu = root.BuildMenu();
    const QList<QAction*> actions = choices(menu.get());
    ASSERT_EQ(actions.size(), 2);
    EXPECT_EQ(actions[0]->text(), QStringLiteral("Layout Help"));
    // A leftover value, so that the -1 below must have been written by Resolve.
    root.SelectedItem = 5;
    EXPECT_EQ(HCMenu::Resolve(actions[0]), &root);
    EXPECT_EQ(root.SelectedItem, -1);
    EXPECT_EQ(HCMenu::Resolve(actions[1]), &root);
    // The help entry takes no index: "Wrap text" is the second choice in the menu but still item
    // 0.
    EXPECT_EQ(root.SelectedItem, 0);
    root.Cleanup();
}

TEST(HCMenuTree, SubmenusAreNumberedAndAnswerForThemselves)
{
    HCMenu root;
    auto first = std::make_shared<HCMenu>(QStringLiteral("first"));
    auto inner = std::make_shared<HCMenu>(QStringLiteral("inner"));
    auto second = std::make_shared<HCMenu>(QStringLiteral("second"));
    item(*inner, QStringLiteral("deep"));
    item(*first, QStringLiteral("hidden"))->Visible = false;
    item(*first, QStringLiteral("one"));
    Globals::AppendCMMItem(QStringLiteral("Inner"), *first, false, true, true, inner);
    item(*second, QStringLiteral("two"));
    Globals::AppendCMMItem(QStringLiteral("First"), root, false, true, true, first);
    Globals::AppendCMMItem(QStringLiteral("Second"), root, false, true, true, second);

    // The second round must give the same numbers as the first, which checks that Cleanup leaves
    // nothing behind that shifts them.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        std::unique_ptr<QMenu> menu = root.BuildMenu();
        EXPECT_EQ(root.LastMenu, HCMenu::kRootMenuID);
        // Numbers are given depth first: "inner" lies within "first" and so gets 1002, ahead of
        // "second" with 1003. HArray follows the same order with the root at the front, four
        // entries in all, which puts "inner" at index 2.
        EXPECT_EQ(first->LastMenu, 1001);
        EXPECT_EQ(inner->LastMenu, 1002);
        EXPECT_EQ(second->LastMenu, 1003);
        ASSERT_EQ(root.HArray.size(), 4u);
        EXPECT_EQ(root.HArray[2], inner.get());

        QMenu* firstMenu = menu->actions()[0]->menu();
        QMenu* secondMenu = menu->actions()[1]->menu();
        ASSERT_NE(firstMenu, nullptr);
        ASSERT_NE(secondMenu, nullptr);
        EXPECT_EQ(HCMenu::Resolve(firstMenu->actions()[0]), first.get());
        // "one" is the first action but item 1, as the hidden item before it keeps index 0. For
        // the same reason the submenu "Inner", item 2, is found at action 1 below.
        EXPECT_EQ(first->SelectedItem, 1);
        QMenu* innerMenu = firstMenu->actions()[1]->menu();
        ASSERT_NE(innerMenu, nullptr);
        EXPECT_EQ(HCMenu::Resolve(innerMenu->actions()[0]), inner.get());
        EXPECT_EQ(inner->SelectedItem, 0);
        EXPECT_EQ(HCMenu::Resolve(secondMenu->actions()[0]), second.get());
        // The submenu's own item opens it and is no choice.
        EXPECT_EQ(HCMenu::Resolve(menu->actions()[0]), nullptr);

        root.Cleanup();
        EXPECT_TRUE(root.HArray.empty());
        EXPECT_EQ(first->LastMenu, HCMenu::kRootMenuID);
        EXPECT_EQ(inner->LastMenu, HCMenu::kRootMenuID);
    }
}

TEST(HCMenuTree, StylesAndFonts)
{
    HCMenu plain;
    plain.MakeStyleMenu(false);
    HCMenu styled;
    styled.MakeStyleMenu(true);
    ASSERT_EQ(styled.Items.size(), 6u);
    EXPECT_EQ(styled.Items[0]->Text, QStringLiteral("Plain"));
    EXPECT_EQ(styled.Items[5]->Text, QStringLiteral("Shadow"));
    // Style is searched for the words in any letter case, so this one text turns on both bold and
    // italic.
    item(styled, QStringLiteral("both"))->Style = QStringLiteral("BoLd and ITALIC");

    std::unique_ptr<QMenu> plainMenu = plain.BuildMenu();
    for (QAction* a : plainMenu->actions()) {
        EXPECT_FALSE(a->font().bold());
        EXPECT_FALSE(a->font().italic());
    }
    std::unique_ptr<QMenu> menu = styled.BuildMenu();
    const QList<QAction*> a = menu->actions();
    // The six made entries plus "both", which is therefore action 6.
    ASSERT_EQ(a.size(), 7);
    EXPECT_FALSE(a[0]->font().bold());
    EXPECT_TRUE(a[1]->font().bold());
    EXPECT_TRUE(a[2]->font().italic());
    EXPECT_TRUE(a[3]->font().underline());
    EXPECT_TRUE(a[6]->font().bold());
    EXPECT_TRUE(a[6]->font().italic());
    plain.Cleanup();
    styled.Cleanup();

    HCMenu fonts;
    fonts.MakeFontMenu(true);
    EXPECT_FALSE(fonts.Items.empty());
    // In a menu made with true, every entry carries its own name as its font.
    for (const auto& it : fonts.Items)
        EXPECT_EQ(it->Font, it->Text);
    fonts.SetAllEnabled(false);
    for (const auto& it : fonts.Items)
        EXPECT_FALSE(it->Enabled);
}

TEST(HCMenuTree, MousePlacementMovesThePoint)
{
    HCMenu menu;
    const QSize size(120, 80);
    const struct {
        int placement;
        // 1 moves the point left by the width (300 - 120 = 180), 2 moves it up by the height (200
        // - 80 = 120) and 3 does both. Other values such as 7 leave it alone, so the placement is
        // not a set of bit flags.
        QPoint expected;
    } cases[] = {{0, QPoint(300, 200)}, {1, QPoint(180, 200)}, {2, QPoint(300, 120)},
                 {3, QPoint(180, 120)}, {7, QPoint(300, 200)}};
    for (const auto& c : cases) {
        menu.MousePlacement = c.placement;
        EXPECT_EQ(menu.PlacedPoint(QPoint(300, 200), size), c.expected);
    }
}

TEST(HCMenuTree, OpenReturnsTheChoiceAndCanOpenAgain)
{
    HCMenu root;
    root.FontSize = 11;
    Globals::AppendCMMItem(QStringLiteral("Show Tool Palette"), root, false, true, false);
    // The separator counts as an item and as an action, so "Hide Label" is number 2 in both.
    Globals::AppendCMMItem(QStringLiteral("-"), root, false, true, false);
    Globals::AppendCMMItem(QStringLiteral("Hide Label"), root, true, true, false);

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // Open does not return until the popup is done, so the key press has to be queued
        // beforehand; it runs once the popup's event loop turns. A failed ASSERT in here leaves
        // only the lambda, not the test.
        QTimer::singleShot(0, [] {
            auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(popup, nullptr);
            UiTest::Picture(*popup, QStringLiteral("HCMenu"));
            // The second visible entry that can be chosen is "Hide Label".
            popup->setActiveAction(popup->actions()[2]);
            QTest::keyClick(popup, Qt::Key_Return);
        });
        // If the key press never closes the popup, this does after ten seconds, so the test fails
        // instead of hanging. The timer ends with its round and cannot close the next round's
        // popup.
        QTimer failsafe;
        failsafe.setSingleShot(true);
        QObject::connect(&failsafe, &QTimer::timeout, [] {
            if (QWidget* popup = QApplication::activePopupWidget())
                popup->close();
        });
        failsafe.start(10000);
        HCMenu* chosen = root.Open(QPoint(100, 100));
        EXPECT_EQ(chosen, &root);
        EXPECT_EQ(root.SelectedItem, 2);
        // Open does its own cleanup, so the menu can be opened again without a call to Cleanup.
        EXPECT_TRUE(root.HArray.empty());
    }
}
