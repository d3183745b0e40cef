#pragma once

#include "ui/MenuCommandTarget.h"
#include "lists/ListManagerRates.h"
#include "lists/ListManagerRows.h"
#include "ui/WinCheckWin.h"

#include <QPointer>
#include <array>
#include <functional>

struct AppWindows;
class ListManager;

// What the list manager hands to the list import and export, which sit
// above it; an item whose hook is not installed stays disabled.
struct ListManagerHooks {
    // Imports a list file into the list, and exports the list.
    std::function<void(ListKind kind)> importList;
    std::function<void(ListKind kind)> exportList;
};
class ClientAddressPanel;
class ListManagerModel;
class ListManagerSortProxy;
class NumsOnlyEditField;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableView;
class QToolButton;
class QVBoxLayout;
class ShowHelpBtn;

// The list manager (the window named "ListManager"): one tab per list
// (clients, projects, billing categories, markups, timekeepers), each a view
// over its list's model, with the buttons New, Edit and Delete, the gear
// menu and "Hide Marked Listings" serving the tab on show. Under the client
// or the project list, as the preferences keep default rates
// (kStandardRateMode), a rate row shows and changes the selected listing's
// default rate. There is at most one such window; it owns no listing: the
// loads, marks and rates are ListManagerLoads, ListManagerMarks and
// ListManagerRates, creating and editing are the application's.
class ListManager : public WinCheckWin, public MenuCommandTarget {
    Q_OBJECT

public:
    // The open list manager, or null; makes none.
    static ListManager* Existing();
    // The open list manager, or a new hidden one (a refresh never makes one:
    // it asks Existing).
    static ListManager* Shared();
    // The application's openers: View > List Manager and Tasks > View/Edit
    // Lists show a freshly filled window (made when none is open, its tab
    // kept when it is); closing closes it.
    static void InstallOpeners(AppWindows& windows);
    // The hooks of the list import and export (see ListManagerHooks).
    static void SetHooks(ListManagerHooks hooks);
    [[nodiscard]] static const ListManagerHooks& Hooks();

    // Reads every list again (the tab and the window's visibility stay).
    void init();
    // Reads the list of the tab (0 to 4) again; any other number does nothing.
    void RefreshList(int pane);
    // The same by list kind; the glossary reads the timekeepers; archived
    // projects do nothing.
    void ShowList(ListKind kind);
    // The list kind of the tab on show.
    [[nodiscard]] ListKind TypeFromPane() const;
    // The client pop-up's text ("All" or a client's name) and the id of the
    // client it shows (-1 for "All").
    [[nodiscard]] QString GetClient() const;
    [[nodiscard]] qint64 ClientFilterID() const;

    // The previous and the next tab, wrapping around.
    void GoNextTab();
    void GoPrevTab();

    // The loads: each selects the listing with the id once the list is read
    // (the first listing read when none has it) and sorts the list on its
    // kept sort. A load that fails keeps the list shown and tells the user.
    // The project list shows the projects of the client with the id (-1:
    // every client's).
    void ShowClientList(qint64 selectID);
    void ShowProjectList(qint64 selectID, qint64 clientID);
    void ShowCategoryList(qint64 selectID);
    void ShowMarkupList(qint64 selectID);
    void ShowUserList(qint64 selectID);

    // New: a listing of the tab's type through the application's editor (a
    // project of the client the pop-up shows, or of a chosen one for "All").
    void HandleNewBtnPush();
    // Edit: the listing of the tab's list in its editor, then the lists read
    // again with it selected. clientPage above 0 opens a client's editor on
    // that page.
    void EditItem(qint64 id, int pane, int clientPage);

    // The sorting of the list on its kept column and direction.
    void SortList(int list);

    // The rate row of the list keeping default rates: the selected listing's
    // stored rate, and the Edit/Save button.
    void ShowBillingRate(int list);
    void RateButtonPressed(int list);

    // --- Parts of the window, for its other units and tests ---
    [[nodiscard]] QTabWidget* tp() const { return m_tabs; }
    [[nodiscard]] QTableView* lb(int list) const { return m_panes[size_t(list)].view; }
    [[nodiscard]] ListManagerModel* Model(int list) const { return m_panes[size_t(list)].model; }
    // The source row selected in the list; -1 for none.
    [[nodiscard]] int SelectedRow(int list) const;
    // The id of the listing selected in the list; -1 for none.
    [[nodiscard]] qint64 SelectedID(int list) const;
    // Selects the source row of the list (-1: none).
    void SelectRow(int list, int row);
    // The rate field, label and button of the client (0) or project (1) list.
    [[nodiscard]] NumsOnlyEditField* RateField(int list) const { return m_rateRows[size_t(list)].field; }
    [[nodiscard]] QPushButton* RateButton(int list) const { return m_rateRows[size_t(list)].button; }
    [[nodiscard]] QComboBox* ClientPop() const { return m_clientPop; }
    [[nodiscard]] QPushButton* NewBtn() const { return m_newBtn; }
    [[nodiscard]] QPushButton* EditBtn() const { return m_editBtn; }
    [[nodiscard]] QPushButton* DeleteBtn() const { return m_deleteBtn; }
    [[nodiscard]] QToolButton* WidgetBtn() const { return m_widgetBtn; }
    [[nodiscard]] QCheckBox* HideMarkedChk() const { return m_hideMarked; }
    // Where the client address panel goes, under the client list, and the
    // panel.
    [[nodiscard]] QVBoxLayout* AddressPanelPlace() const { return m_addressPlace; }
    [[nodiscard]] ClientAddressPanel* AddressPanel() const { return m_address; }
    [[nodiscard]] ShowHelpBtn* HelpBtn() const { return m_helpBtn; }
    // The typed default rate not yet stored.
    [[nodiscard]] const PendingRate& Pending() const { return m_pending; }

    void EnableMenuItems(AppMenuBar& bar) override;
    bool MenuHandler(const QString& itemName) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ListManager(QWidget* parent = nullptr);

    struct Pane {
        QTableView* view = nullptr;
        ListManagerModel* model = nullptr;
        ListManagerSortProxy* proxy = nullptr;
    };
    struct RateRow {
        QLabel* label = nullptr;
        NumsOnlyEditField* field = nullptr;
        QPushButton* button = nullptr;
    };

    void Build();
    QTableView* MakeList(int list);
    QWidget* MakeRateRow(int list);
    void Open();
    // Names the projects tab and every list's headings with the current words.
    void ShowTerms();
    // Loads one list with the rows read (nothing: the read failed, told).
    void ShowRows(int list, std::optional<ListManagerRows> rows, qint64 selectID);
    // The storage of the rows the list showed before, for its next load.
    ListManagerRows SpareRows(int list);
    void BuildClientPop();
    void ClientPop_Change();
    void lb_Change(int list);
    void lb_DoubleClick(int list);
    void HeaderPressed(int list, int column, Qt::SortOrder order);
    void HideMarkedChk_Action(bool checked);
    void SetHideMarkedCheck(int pane);
    void tp_Change(int pane);
    void UpdateButtons();
    void EditBtn_Action();
    void SetRateBtnState(int list, bool saving);
    void RateField_Edited(int list, const QString& text);
    void MakeDirty(bool dirty);
    // Asks about a typed rate before its list is read again; the id to
    // select afterwards (selectID, or the pending listing when it stays).
    qint64 SettleRateBeforeLoad(int list, qint64 selectID);
    void RestorePendingRate(int list);
    void TypeAhead(int list, const QString& text);
    void BuildGearMenu();
    void DeleteBtn_Action();
    // The gear menu's print and font items.
    void PrintList();
    void HandleFontChange();
    // The lists' font on the five lists and the address panel.
    void ApplyListFont();
    // The list's widths text on its columns at the list's width now.
    void ApplyColumnWidths(int list);
    // The preset of the list's column count, when there is one.
    void PresetColumnWidths(int list);
    void StoreColumnWidths();
    void SetHelpTags(int pane);
    // The address panel follows the client list's selection.
    void ShowClientAddress();

    std::array<Pane, ListManagerLists::kCount> m_panes;
    std::array<RateRow, 2> m_rateRows;
    QTabWidget* m_tabs = nullptr;
    QComboBox* m_clientPop = nullptr;
    QPushButton* m_viewBtn = nullptr;
    QPushButton* m_newBtn = nullptr;
    QPushButton* m_editBtn = nullptr;
    QPushButton* m_deleteBtn = nullptr;
    QToolButton* m_widgetBtn = nullptr;
    ShowHelpBtn* m_helpBtn = nullptr;
    QCheckBox* m_hideMarked = nullptr;
    QVBoxLayout* m_addressPlace = nullptr;
    ClientAddressPanel* m_address = nullptr;

    // Per list: the widths text its columns were given last (a load or a
    // preset), whether the user has since sized a column (a resize of the
    // list then keeps the user's widths), and whether the list has been laid
    // out on screen (its widths are then worth keeping at closing).
    struct Widths {
        QString text;
        bool userSized = false;
        bool seen = false;
    };
    std::array<Widths, ListManagerLists::kCount> m_widths;
    bool m_applyingWidths = false;

    // Set while the window fills its own controls, and for good once it
    // closes: the change handlers then do nothing.
    bool m_ignore = false;
    PendingRate m_pending;
    // The row each list handled last, by its listing's id.
    std::array<qint64, ListManagerLists::kCount> m_lastID{-1, -1, -1, -1, -1};
    QString m_typed;
    qint64 m_typedAt = 0;
};
