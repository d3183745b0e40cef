#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class MenuCommandTarget;
class QAction;
class QMenu;
class QMenuBar;
class QWidget;

// The application's one menu bar: six menus (File, Edit, Tasks, Data, View,
// Help) whose items are known by name. Each item is one QAction shared by
// every window that shows the bar, so a caption, enabled or visible change
// shows everywhere at once. Linux has no global menu bar: each window gets
// its own QMenuBar built from the shared actions (CreateMenuBar). Every
// menu and item carries an Alt letter of its own (MenuMnemonics).
//
// Enabling is computed each time a menu is about to show and before a
// shortcut with a modifier is matched: every item takes its auto-enable
// default, then the application, the front window and the focused control
// (each a MenuCommandTarget) adjust it. A chosen item goes to the first of
// the focused control, the front window and the application that handles it.
class AppMenuBar : public QObject {
    Q_OBJECT

public:
    enum class Kind {
        Plain,
        ApplicationMenu, // About and the update check
        Quit,            // quits the application
        Preferences,     // opens the preferences
        Separator,
        Submenu,         // holds sub-items built at run time
    };

    // The shared instance, built on first use (a QApplication must exist).
    static AppMenuBar& Instance();

    // The item of that name; nullptr when the bar has no such item.
    static QAction* Item(const QString& name);

    // The menus' names in bar order, a menu's caption, and its items' names
    // in menu order (separators included).
    [[nodiscard]] static QStringList MenuNames();
    [[nodiscard]] static QString MenuCaption(const QString& menuName);
    [[nodiscard]] static QStringList ItemNames(const QString& menuName);

    // The item's auto-enable flag and kind (false and Plain for an unknown name).
    [[nodiscard]] static bool AutoEnable(const QString& name);
    [[nodiscard]] static Kind ItemKind(const QString& name);

    // A new menu bar for the window, owned by it, showing the shared items.
    static QMenuBar* CreateMenuBar(QWidget* window);

    // Binds an application handler to an item name (replacing an earlier
    // one); it runs when neither the focused control nor the front window
    // handled the item, and returns true when it handled it.
    static void Bind(const QString& name, std::function<bool()> handler);
    static void Unbind(const QString& name);
    [[nodiscard]] static bool IsBound(const QString& name);

    // The application's own enabling and handlers (nullptr for none); asked
    // before the bound handlers.
    static void SetApplicationTarget(MenuCommandTarget* target);

    // Recomputes every item's enabled state for the focused control and the
    // front window of the moment.
    static void UpdateMenuItems();
    // The same for a given focused control and front window (either may be null).
    static void UpdateMenuItems(QWidget* focus, QWidget* window);

    // Runs the item of that name as if it had been chosen; true when some
    // handler took it.
    static bool Dispatch(const QString& name);
    static bool Dispatch(const QString& name, QWidget* focus, QWidget* window);

    // Replaces the sub-items of a submenu item ("ViewQuickReports",
    // "ViewQuickInvoices"); the text "-" makes a separator. Texts are shown
    // as they are ("&" in a text is shown, never taken for the Alt letter,
    // which each sub-item gets of its own).
    static void SetSubmenuItems(const QString& name, const QStringList& texts);
    // The same with ready-made items, which the bar takes over; they handle
    // their own triggering (no SubmenuItemTriggered).
    static void SetSubmenuActions(const QString& name, const QList<QAction*>& actions);
    // The sub-items' texts as given ("-" for a separator).
    [[nodiscard]] static QStringList SubmenuItems(const QString& name);

    // The sub-item of a submenu whose text is given; nullptr when none.
    static QAction* SubmenuItem(const QString& name, const QString& text);

signals:
    // A sub-item was chosen: the submenu's item name and the sub-item's text.
    void SubmenuItemTriggered(const QString& submenuName, const QString& text);

    // The sub-items of a submenu changed; the windows' submenus follow.
    void SubmenuChanged(const QString& submenuName);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct ItemInfo {
        QString name;
        QString menu;
        bool autoEnable = false;
        Kind kind = Kind::Plain;
        QAction* action = nullptr;
    };
    struct MenuInfo {
        QString name;
        QString caption;
        QStringList items;
    };

    AppMenuBar();
    void Build();
    void AddMenu(const char* name, const char* caption);
    void AddItem(const char* menu, const char* name, const char* caption, const char* shortcut, bool autoEnable,
                 Kind kind = Kind::Plain);
    void FillSubmenu(QMenu* submenu, const QString& name) const;
    [[nodiscard]] const ItemInfo* Find(const QString& name) const;

    std::vector<MenuInfo> m_menus;
    std::vector<ItemInfo> m_items;
    QHash<QString, std::function<bool()>> m_handlers;
    QHash<QString, QList<QAction*>> m_subItems;
    MenuCommandTarget* m_appTarget = nullptr;
};
