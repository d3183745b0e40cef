#pragma once

#include <QString>

class AppMenuBar;

// An object that takes part in the application menu bar: the widget with
// the focus, then its window, then the application are asked in turn.
// Enabling runs each time a menu is about to show; a command goes to the
// first target that handles it.
class MenuCommandTarget {
public:
    virtual ~MenuCommandTarget() = default;

    // Enables (and may re-caption) the menu items this target answers.
    virtual void EnableMenuItems(AppMenuBar& bar) { (void)bar; }

    // Runs the menu item of that name; true when it was handled.
    virtual bool MenuHandler(const QString& itemName) { (void)itemName; return false; }
};
