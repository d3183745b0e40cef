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
    HCMenu();
    explicit HCMenu(const QString& title);

    QString Title;
    std::vector<std::shared_ptr<ConItem>> Items;
    int FontSize;
    int SelectedItem = 0;
    // 0: at the point; 1: left by the menu's width; 2: up by its height; 3: both.
    int MousePlacement = 0;
    QVariant UserData;

    // Shows the menu tree at the global point and returns when it closes:
    // the menu of the chosen item, or null when nothing (or a disabled item)
    // was chosen.
    HCMenu* Open(const QPoint& globalPoint, QWidget* window = nullptr);

    // Builds the Qt menu tree for this menu; each action carries its menu
    // and the index of its item. The caller owns the result.
    [[nodiscard]] std::unique_ptr<QMenu> BuildMenu(QWidget* parent = nullptr);
    // The menu in which action was chosen, with SelectedItem set; null for
    // an action of no item or of a disabled item.
    static HCMenu* Resolve(QAction* action);

    // Enables or disables every item of this menu (not of submenus).
    void SetAllEnabled(bool enabled);

private:
    void fill(QMenu& menu);
};

namespace Globals {

// Appends one item to the end of menu's Items in the "SmallSystem" font.
void AppendCMMItem(const QString& text, HCMenu& menu, bool checked, bool enabled, bool hierarchical,
                   std::shared_ptr<HCMenu> subMenu = nullptr);

} // namespace Globals
