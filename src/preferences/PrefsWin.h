#pragma once

#include "ui/MenuCommandTarget.h"
#include "ui/WinCheckWin.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

class ShowHelpBtn;
class PrefsPage;
class QListWidget;
class QStackedWidget;

// The Preferences window: the list of the twenty pages down its left side,
// the page chosen there beside it, and the "?" button of that page. Every
// control stores its setting the moment the user changes it; the window
// writes the preferences file when it closes and each time the user leaves
// it for another window or program. There is at most one; Get() makes it.
class PrefsWin : public WinCheckWin, public MenuCommandTarget {
    Q_OBJECT

public:
    // Builds page N (1 to 20) for the window.
    using PageMaker = std::function<std::unique_ptr<PrefsPage>(int number, QWidget* parent)>;

    // The open window, or null; makes none.
    [[nodiscard]] static PrefsWin* Existing();
    // The open window, or a new one placed at its kept place, showing the
    // first page.
    static PrefsWin* Get();
    // Edit > Preferences: the window, filled and brought to the front.
    static void ShowPrefs();

    // Tests build their own pages; an empty maker restores the real pages.
    static void SetPageMakerForTesting(PageMaker maker);

    // Fills every page from the preferences and brings the window to the
    // front; the page on show stays. Builds nothing.
    void init();

    // Shows page N (1 to 20) by choosing its row, as the user does.
    void ShowPage(int number);

    // The pages in list order, the page on show (1 to 20) and the controls,
    // for the window's own wiring and its tests.
    [[nodiscard]] PrefsPage* Page(int number) const;
    [[nodiscard]] int CurrentPage() const;
    [[nodiscard]] QListWidget* list() const { return m_list; }
    [[nodiscard]] QStackedWidget* pp() const { return m_pages; }
    [[nodiscard]] ShowHelpBtn* HelpButton1() const { return m_help; }

    void EnableMenuItems(AppMenuBar& bar) override;
    bool MenuHandler(const QString& itemName) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    explicit PrefsWin(const PageMaker& maker);
    ~PrefsWin() override;

    void Build(const PageMaker& maker);
    void Event_Open();
    void list_Change(int row);
    // The user may have left the window: writes the preferences when the
    // new front window is not one of the window's own dialogs.
    void Event_Deactivate();
    // Every page stores what it keeps until it is left, then the file is
    // written and an open list manager shows the preferences as they are.
    void SavePrefs();
    void RenameRows(bool legal);

    QListWidget* m_list = nullptr;
    QStackedWidget* m_pages = nullptr;
    ShowHelpBtn* m_help = nullptr;
    std::vector<PrefsPage*> m_pageList;
    bool m_closed = false;
};
