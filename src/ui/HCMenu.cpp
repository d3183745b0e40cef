/*
 * Builds a Qt pop-up from a tree of menus and items, shows it and turns the chosen action back
 * into a menu and a row. BuildMenu resets the numbering and lets fill recurse through the
 * submenus, noting each menu in HArray. Resolve reads the choice stored in an action and sets
 * SelectedItem on the menu it belongs to; Cleanup then undoes the numbering. Open runs these steps
 * in order. The menus must stay alive and their Items unchanged from building until Cleanup, since
 * actions and HArray refer to them by raw pointer and row.
 */
#include "ui/HCMenu.h"

#include "core/StringUtils.h"
#include "core/Trail.h"

#include <QAction>
#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QMenu>

namespace {

// What an action of a built menu stands for.
struct Choice {
    HCMenu* menu;
    // The row in menu->Items, or -1 for the help row.
    int index;
};

} // namespace

// Lets a QVariant hold a Choice; the macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Choice)

HCMenu::HCMenu() : HCMenu(QStringLiteral("M")) {}

// pointSize() is -1 for a font sized in pixels; fill then leaves the menu's font size alone.
HCMenu::HCMenu(const QString& title) : Title(title), FontSize(QApplication::font().pointSize()) {}

void HCMenu::SetAllEnabled(bool enabled)
{
    Trail("HCMenu.SetAllEnabled", [&] {
        // Only this menu's own rows change; the items of submenus keep their state.
        for (const auto& item : Items) {
            if (item)
                item->Enabled = enabled;
        }
    });
}

void HCMenu::MakeFontMenu(bool showInFont)
{
    Trail("HCMenu.MakeFontMenu", [&] {
        Items.clear();
        for (const QString& family : QFontDatabase::families()) {
            auto item = std::make_shared<ConItem>(family);
            if (showInFont)
                item->Font = family;
            Items.push_back(std::move(item));
        }
    });
}

void HCMenu::MakeStyleMenu(bool showStyle)
{
    Trail("HCMenu.MakeStyleMenu", [&] {
        Items.clear();
        static const char* const names[] = {"Plain", "Bold", "Italic", "Underline", "Outline", "Shadow"};
        for (const char* name : names) {
            auto item = std::make_shared<ConItem>(QString::fromLatin1(name));
            // The style is the row's own name, which fill later searches for "bold", "italic" and
            // "underline".
            if (showStyle && item->Text != QLatin1String("Plain"))
                item->Style = item->Text;
            Items.push_back(std::move(item));
        }
    });
}

void HCMenu::fill(QMenu& menu, int& counter, std::vector<HCMenu*>& tree)
{
    tree.push_back(this);
    QFont menuFont = menu.font();
    if (FontSize > 0)
        menuFont.setPointSize(FontSize);
    menu.setFont(menuFont);
    // Only the root still has this number, because the counter is raised before a submenu gets its
    // own. The help row therefore appears once, at the top.
    if (UseHelp && LastMenu == kRootMenuID) {
        QAction* help = menu.addAction(StringUtils::MenuText(HelpString));
        help->setData(QVariant::fromValue(Choice{this, -1}));
        menu.addSeparator();
    }
    // The index counts hidden rows and separators too: with a hidden second item, the third is the
    // second one shown but still carries 2.
    for (int i = 0; i < static_cast<int>(Items.size()); ++i) {
        const ConItem* item = Items[static_cast<size_t>(i)].get();
        if (!item || !item->Visible)
            continue;
        if (item->Text == QLatin1String("-")) {
            menu.addSeparator();
            continue;
        }
        QString text = item->Text.isEmpty() ? QStringLiteral(" ") : item->Text;
        // Four spaces a level, so level 2 puts eight before the text.
        if (item->IndentLevel > 0)
            text.prepend(QString(4 * item->IndentLevel, QLatin1Char(' ')));
        QAction* action = nullptr;
        if (item->Hierarchical && item->HierMenu) {
            QMenu* sub = menu.addMenu(text);
            // Submenus are numbered in building order, parent before children.
            item->HierMenu->LastMenu = ++counter;
            // The counter and the list are shared by the whole recursion, so numbers stay unique.
            // The chain of submenus has to end for this to return.
            item->HierMenu->fill(*sub, counter, tree);
            // A submenu's own row carries no Choice, so Resolve answers null for it.
            action = sub->menuAction();
        } else {
            action = menu.addAction(text);
            action->setData(QVariant::fromValue(Choice{this, i}));
        }
        // Texts are shown as they are: "&" is not a mnemonic here.
        action->setText(StringUtils::MenuText(text));
        // Choosing a checked row toggles only this action; item->Checked is not written back.
        action->setCheckable(item->Checked);
        action->setChecked(item->Checked);
        action->setEnabled(item->Enabled);
        // Each row starts from a fresh copy of the menu's font, so one row's style does not carry
        // over to the next.
        QFont font = menuFont;
        if (!item->Font.isEmpty() && item->Font.compare(QLatin1String("system"), Qt::CaseInsensitive) != 0
            && item->Font.compare(QLatin1String("SmallSystem"), Qt::CaseInsensitive) != 0)
            font.setFamily(item->Font);
        // The style is searched as text, so "Bold Italic" sets both.
        font.setBold(item->Style.contains(QLatin1String("bold"), Qt::CaseInsensitive));
        font.setItalic(item->Style.contains(QLatin1String("italic"), Qt::CaseInsensitive));
        font.setUnderline(item->Style.contains(QLatin1String("underline"), Qt::CaseInsensitive));
        action->setFont(font);
    }
}

std::unique_ptr<QMenu> HCMenu::BuildMenu(QWidget* parent)
{
    return Trail("HCMenu.MakeMe", [&] {
        auto menu = std::make_unique<QMenu>(parent);
        HArray.clear();
        // Has to be set before fill, which recognises the root by it.
        LastMenu = kRootMenuID;
        int counter = kRootMenuID;
        fill(*menu, counter, HArray);
        return menu;
    });
}

void HCMenu::Cleanup()
{
    Trail("HCMenu.Cleanup", [&] {
        for (HCMenu* menu : HArray) {
            if (menu)
                menu->LastMenu = kRootMenuID;
        }
        HArray.clear();
    });
}

HCMenu* HCMenu::Resolve(QAction* action)
{
    return Trail("HCMenu.ofstToVisible", [&]() -> HCMenu* {
        // A menu closed without a choice gives a null action and so a null result.
        if (!action || !action->data().canConvert<Choice>())
            return nullptr;
        const Choice choice = action->data().value<Choice>();
        if (!choice.menu)
            return nullptr;
        // The help row is tested before the range check, which would refuse -1.
        if (choice.index == -1) {
            choice.menu->SelectedItem = -1;
            return choice.menu;
        }
        if (choice.index < 0 || choice.index >= static_cast<int>(choice.menu->Items.size()))
            return nullptr;
        const ConItem* item = choice.menu->Items[static_cast<size_t>(choice.index)].get();
        if (!item || !item->Enabled)
            return nullptr;
        choice.menu->SelectedItem = choice.index;
        return choice.menu;
    });
}

QPoint HCMenu::PlacedPoint(const QPoint& globalPoint, const QSize& menuSize) const
{
    QPoint at = globalPoint;
    // For a 120 x 200 menu at (500, 400), 1 gives (380, 400), 2 gives (500, 200) and 3 gives (380,
    // 200).
    if (MousePlacement == 1 || MousePlacement == 3)
        at.rx() -= menuSize.width();
    if (MousePlacement == 2 || MousePlacement == 3)
        at.ry() -= menuSize.height();
    return at;
}

HCMenu* HCMenu::Open(const QPoint& globalPoint, QWidget* window)
{
    return Trail("HCMenu.Open", [&] {
        std::unique_ptr<QMenu> menu = BuildMenu(window);
        QAction* chosen = Trail("HCMenu.ShowMenu", [&] {
            return menu->exec(PlacedPoint(globalPoint, menu->sizeHint()));
        });
        // The chosen action belongs to the pop-up, so it is resolved while that still exists; the
        // result points to an HCMenu and outlives it.
        HCMenu* result = Resolve(chosen);
        Cleanup();
        return result;
    });
}

namespace Globals {

void AppendCMMItem(const QString& text, HCMenu& menu, bool checked, bool enabled, bool hierarchical,
                   std::shared_ptr<HCMenu> subMenu)
{
    Trail("Globals.AppendCMMItem", [&] {
        auto item = std::make_shared<ConItem>(text);
        // fill reads this name as the menu's own font.
        item->Font = QStringLiteral("SmallSystem");
        item->Checked = checked;
        item->Enabled = enabled;
        // fill makes a submenu only when this is set and HierMenu is not null; otherwise the row
        // is an ordinary choice.
        item->Hierarchical = hierarchical;
        item->HierMenu = std::move(subMenu);
        menu.Items.push_back(std::move(item));
    });
}

} // namespace Globals
