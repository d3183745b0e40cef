#pragma once

#include <QString>
#include <QStringList>
#include <span>

// The items of a report window's menu bar as data: every menu, submenu,
// item and separator in display order, each known by its name. The menu
// bar factory builds from this table and the enabling function starts
// from its auto-enable flags, so both always agree on the names.
namespace ReportMenuItems {

enum class Kind {
    Menu,        // a menu of the bar
    Submenu,     // a submenu title inside a menu
    Item,        // a command of the report window
    Separator,
    Quit,        // answered by the application's quit
    Preferences, // answered by the application's preferences
    AppItem,     // About and the update check, answered by the application
};

struct Spec {
    const char* name;
    const char* parent;   // the menu or submenu holding it; empty for a menu
    const char* caption;  // "-" for a separator
    const char* shortcut; // as QKeySequence reads it; empty for none
    bool autoEnable;      // enabled at each refresh before the window's rules
    Kind kind;
};

// Every entry, menus and submenu titles before their children.
[[nodiscard]] std::span<const Spec> All();

// The entry of that name; nullptr for an unknown name.
[[nodiscard]] const Spec* Find(const QString& name);

// The names the report window binds its commands to, in binding order.
[[nodiscard]] QStringList BoundNames();

// The application's item that answers a Quit, Preferences or AppItem entry
// ("EditQuillmarkPreferences" is answered by "EditPreferences"); empty for
// the window's own items.
[[nodiscard]] QString ApplicationItem(const QString& name);

// The extra shortcuts of the page items: a focused page field takes
// Ctrl+Left and Ctrl+Right, so the pages also turn with PageUp/PageDown.
[[nodiscard]] QStringList ExtraShortcuts(const QString& name);

} // namespace ReportMenuItems
