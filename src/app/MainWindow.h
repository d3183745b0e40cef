#pragma once

#include "core/MenuCommandTarget.h"

#include <QMainWindow>

// The main window (the object named "main"): the start window that stays
// open for the whole run and shows the application's menu bar. Closing it
// stores its position, writes the preferences and quits the application.
class MainWindow : public QMainWindow, public MenuCommandTarget {
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);

    // The open main window; when there is none, a new one is made, shown and
    // opened (position, administrator name).
    static MainWindow* Main();

    // The open main window, or null; makes nothing.
    static MainWindow* Existing();

    // Tidies up after a failure: the arrow cursor back, the progress display
    // ended. Needs no open main window.
    static void Cleanup();

    // Opening: restores the position kept in the preferences (100, 100 the
    // first time) and asks once for the administrator's name.
    void Event_Open();

    // Closing: keeps the position, writes the preferences and quits. False
    // when it failed; the window then stays open.
    bool Event_Close();

    void EnableMenuItems(AppMenuBar& bar) override;

protected:
    void closeEvent(QCloseEvent* event) override;
};
