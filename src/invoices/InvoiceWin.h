#pragma once

#include <QMainWindow>
#include <QRect>
#include <QTimer>

class InvoiceListModel;
class InvoiceWinTotalCanvas;
class QAction;
class QCheckBox;
class QMenu;
class QPushButton;
class QTableView;
class ShowHelpBtn;
struct AppWindows;

// The Invoices window: the saved invoices of the open invoice file with
// their total, the user's marks, and the commands on the selected invoice.
// At most one is open; the rest of the program reaches it through Get().
class InvoiceWin : public QMainWindow {
    Q_OBJECT

public:
    // The window's smallest content size.
    static constexpr int kMinWidth = 562;
    static constexpr int kMinHeight = 275;

    explicit InvoiceWin(QWidget* parent = nullptr);
    ~InvoiceWin() override;

    // The open window; null when none is open.
    [[nodiscard]] static InvoiceWin* Current();
    // The open window, or a new one placed, titled, loaded and shown.
    static InvoiceWin* Get();
    // Installs the window's opener (View/Create Invoices) and its answers
    // to the invoice document, the setup window and the report windows.
    static void Install(AppWindows& windows);

    // Where the window opens from its kept place and size (left, top,
    // width, height; the place's rules applied), and the place to keep
    // back: a left below 0 or a top below 40 becomes 100, the size never
    // goes below the smallest.
    [[nodiscard]] static QRect OpeningRect(int left, int top, int width, int height);

    // True: the window closes itself 100 ms later, leaving ShowInvoiceWin
    // set so it comes back. False: it is shown and brought to the front.
    void DoWindowHide(bool hide);
    // Reads the list again; the selection stays on the same invoice (or
    // the same place) where it can.
    void LoadList();
    // An open invoice's balance changed: its row and the total follow.
    void UpdateInvoiceBalance(int invoiceNumber, double balance);

    // --- Commands on the list (buttons and menu items) ------------------------
    void ViewReport(int row);
    void DeleteInvoice(int row);
    void ResetBalance();
    void HandleBalanceForward(int row);
    void HandleNewInvoiceBtn();
    void PrintInvoiceList();

    // The selected row, -1 when none.
    [[nodiscard]] int SelectedRow() const;
    void SelectRow(int row);

    // --- Controls, for the window's own wiring and its tests ------------------
    [[nodiscard]] QTableView* lb() const { return m_table; }
    [[nodiscard]] InvoiceListModel* Model() const { return m_model; }
    [[nodiscard]] QPushButton* pb(int index) const;
    [[nodiscard]] QCheckBox* HideCheckedCB() const { return m_hideChecked; }
    [[nodiscard]] InvoiceWinTotalCanvas* Totals() const { return m_totals; }
    [[nodiscard]] QAction* MenuItem(const QString& name) const;
    [[nodiscard]] bool CloseIgnore() const { return m_closeIgnore; }
    // Enables the menu items as the list stands (also run before a menu shows).
    void EnableMenuItems();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void buildMenuBar();
    void openWindow();
    void enableButtons();
    // The button and the menu item follow one rule for carrying a balance
    // forward from the row.
    [[nodiscard]] bool canCarryForward(int row) const;
    void resizeTotalCanvas();
    void hideCheckedChanged(bool on);

    InvoiceListModel* m_model = nullptr;
    QTableView* m_table = nullptr;
    InvoiceWinTotalCanvas* m_totals = nullptr;
    QPushButton* m_buttons[4] = {};
    QCheckBox* m_hideChecked = nullptr;
    ShowHelpBtn* m_help = nullptr;
    QTimer m_closer;
    bool m_closeIgnore = false;
    bool m_widthsSet = false;
    bool m_menusBuilt = false;
};
