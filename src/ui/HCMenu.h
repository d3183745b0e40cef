#pragma once

#include "ui/ConItem.h"

#include <QPoint>
#include <QString>
#include <memory>
#include <vector>

class QAction;
class QMenu;
class QWidget;

// A contextual menu assembled from objects, with submenus: the caller fills
// Items and opens it at a screen point; the menu in which the choice was made
// comes back with SelectedItem naming the chosen entry of its Items.
class HCMenu {
public:
    // The number of a root menu; submenus are numbered above it.
    static constexpr int kRootMenuID = 1000;

    HCMenu();
    explicit HCMenu(const QString& title);

    QString Title;
    std::vector<std::shared_ptr<ConItem>> Items;
    int FontSize;
    // After a choice: the index into Items of the chosen item, or -1 for the
    // help item.
    int SelectedItem = 0;
    // 0: at the point; 1: left by the menu's width; 2: up by its height; 3: both.
    int MousePlacement = 0;
    // Adds a help item captioned HelpString at the top of the root menu.
    bool UseHelp = false;
    QString HelpString = QStringLiteral("Help");
    // False leaves out the room for check marks (when no item is checked).
    bool SpaceForMark = true;
    // Stored for callers; no choice depends on it.
    int DefaultItem = -1;
    // While the tree is built: this menu's number (kRootMenuID for a root,
    // a distinct higher number for each submenu, in building order) and
    // every menu of the tree in building order. Reset by Cleanup.
    int LastMenu = kRootMenuID;
    std::vector<HCMenu*> HArray;
    QVariant UserData;

    // Shows the menu tree at the global point and returns when it closes:
    // the menu of the chosen item, or null when nothing (or a disabled item)
    // was chosen. The tree can be opened again afterwards.
    HCMenu* Open(const QPoint& globalPoint, QWidget* window = nullptr);

    // Builds the Qt menu tree for this menu; each action carries its menu
    // and the index of its item. The caller owns the result and calls
    // Cleanup when the menu is gone.
    [[nodiscard]] std::unique_ptr<QMenu> BuildMenu(QWidget* parent = nullptr);
    // The menu in which action was chosen, with SelectedItem set; null for
    // an action of no item or of a disabled item.
    static HCMenu* Resolve(QAction* action);
    // Puts the numbering of the whole tree back as before BuildMenu.
    void Cleanup();

    // The point at which a menu of this size opens for the point given.
    [[nodiscard]] QPoint PlacedPoint(const QPoint& globalPoint, const QSize& menuSize) const;

    // Enables or disables every item of this menu (not of submenus).
    void SetAllEnabled(bool enabled);
    // Replaces Items with one item per installed font family; with
    // showInFont each item is drawn in its font.
    void MakeFontMenu(bool showInFont);
    // Replaces Items with "Plain", "Bold", "Italic", "Underline", "Outline"
    // and "Shadow"; with showStyle each is drawn in its style.
    void MakeStyleMenu(bool showStyle);

private:
    void fill(QMenu& menu, int& counter, std::vector<HCMenu*>& tree);
};

namespace Globals {

// Appends one item to the end of menu's Items in the "SmallSystem" font.
void AppendCMMItem(const QString& text, HCMenu& menu, bool checked, bool enabled, bool hierarchical,
                   std::shared_ptr<HCMenu> subMenu = nullptr);

} // namespace Globals
