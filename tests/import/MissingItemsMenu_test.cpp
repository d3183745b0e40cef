// The pop-up menu of "Update Missing Items" as the user sees it: the names
// it offers show as typed, "&" included.
#include "import/UpdateMissingItemsWin.h"

#include "core/StringUtils.h"
#include "lists/ListsTestFile.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QTimer>

namespace {
class MissingItemsMenuTest : public ListsTestFile {};
} // namespace

TEST_F(MissingItemsMenuTest, ANameHoldingAnAmpersandShowsAsTypedWithoutAShortcut)
{
    UpdateMissingItemsWin win(*app);
    MissingItems items;
    items.timekeepers = {QStringLiteral("R&D Smith")};
    win.Init(items);
    win.open();

    QStringList shown;
    QStringList shortcuts;
    // CellClick blocks in the menu's own event loop, so the look at the menu is queued beforehand
    // and runs inside that loop, while the lists it refers to still exist.
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (const QAction* action : menu->actions()) {
            shown << StringUtils::FromMenuText(action->text());
            // A bare "R&D" would give Alt+D here; an ampersand escaped as "&&" gives an empty
            // sequence.
            shortcuts << QKeySequence::mnemonic(action->text()).toString();
        }
        // Ends the menu's event loop; without this CellClick would not return.
        menu->close();
    });
    win.CellClick(MissingItemsResolution::kTimekeepers, 0);
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Create entry for R&D Smith"), QStringLiteral("Choose existing entry for R&D Smith")}));
    EXPECT_EQ(shortcuts, (QStringList{QString(), QString()}));
}
