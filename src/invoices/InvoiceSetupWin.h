#pragma once

#include "invoices/InvoiceSetup.h"

#include <QDate>
#include <QDialog>
#include <functional>
#include <optional>

class InvoiceSetupIncludePage;
class InvoiceSetupOptionsPage;
class InvoiceSetupShowPage;
class QDialogButtonBox;
class QKeyEvent;
class QPushButton;
class QTabWidget;
class ShowHelpBtn;

// The invoice setup window: what a new invoice (or a balance-forward
// invoice) bills and how it is shown, on three pages. Every control writes
// its preference the moment it changes; the choices live in an
// InvoiceSetup, which holds the logic. Each page is its own class that
// answers its choices as one value; the window reads and sets those values
// and ties the pages together (the projects chosen propose the number and the
// description, a template presets the options), checks the number and the
// dates at OK before it hides and makes the invoice; Cancel drops it.
class InvoiceSetupWin : public QDialog {
    Q_OBJECT

public:
    explicit InvoiceSetupWin(QWidget* parent = nullptr);
    ~InvoiceSetupWin() override;

    // The open setup window; null when none is open.
    [[nodiscard]] static InvoiceSetupWin* Current();
    // Opens the window for a new invoice (modal to every window, returns at
    // once), owned by parent or else the main window. While a setup is under
    // way (shown, or hidden for a moment) it stays as it is instead.
    static InvoiceSetupWin* Open(QWidget* parent = nullptr);
    // Opens it for a balance-forward invoice carrying the balance of the
    // earlier invoice of the number and date (a day number).
    static InvoiceSetupWin* OpenBalanceForward(double balance, int prevInvoice, int prevDate,
                                               QWidget* parent = nullptr);

    // Makes the invoice, prepares the controls and shows the window.
    void init();
    void BalanceForwardInit(double balance, int prevInvoice, int prevDate);

    // The timekeepers or billing categories (by the sort text) whose
    // subtotals the invoice shows: the ids chosen, or none when the chooser
    // was cancelled (the earlier choice then stays). Null: the
    // application's choosers. For tests.
    std::function<std::optional<QList<int>>(const QString& sortText)> SubsetChooser;
    // Shows the list from which the template files are deleted and answers
    // it (the window comes back when it is destroyed), or null when the
    // deletion is already over. Null: the application's deletion list.
    // For tests.
    std::function<QObject*(const QStringList& templateFiles)> TemplateDeleter;

    // Presets the Options page from a template file: the controls change,
    // the invoice and the recorded layout changes do not.
    void ReadLayoutFileSettings(const QString& file);
    // The help topic of a page of the window.
    [[nodiscard]] static QString HelpTopic(int page);
    [[nodiscard]] InvoiceSetup& Setup() { return m_setup; }
    [[nodiscard]] const QDate& StartDate() const;
    [[nodiscard]] const QDate& EndDate() const;

    // The quick-date selector's menu item (1 to 8) as if chosen.
    void ChooseQuickRange(int item);

public slots:
    // Cancel (also Escape and any close of the window).
    void reject() override;
    // Keeps the window's place for the next setup.
    void hideEvent(QHideEvent* event) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Ctrl+Shift with Left or Right switches pages wherever the focus is.
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The setup window under way (brought to the front: underWay set), or
    // the kept one, or a new one.
    static InvoiceSetupWin* shownOrNew(QWidget* parent, bool* underWay);
    void initSetup();
    void balanceForwardInit(double balance, int prevInvoice, int prevDate);
    void connectHandlers();
    void openControls();

    // Handlers.
    void ClientChosen();
    void ProjectsChosen(const QStringList& jobNums);
    void EnableOKBtn();
    void SumCB_Action();
    void initTemplateArrays();
    void LoadTemplatePopup();
    void LayoutPM_Change(int row);
    void ChooseTemplate(int row);
    void DeleteTemplate();
    void BackgroundCheck();
    void Help_MouseDown();
    void SaveBtn_Action();
    void HandleSubselection();
    // False when the earlier invoice's client cannot be chosen.
    bool PreviousBalanceSetup();
    void tp_Change(int page);
    // Ctrl+Shift with Left or Right: the page before or after; true when used.
    bool HandleCommandShiftKeyDown(const QKeyEvent& key);
    void btns_HandleOKPress();
    void SaveQuickInvoiceSettings();
    void TimedClose(int result);
    [[nodiscard]] InvoiceSetup::Choices Choices() const;

    // The window's own controls, named for the tests that click them: the
    // pages, and below them the help, the QuickInvoice save and OK/Cancel.
    QTabWidget* tp = nullptr;
    ShowHelpBtn* Help = nullptr;
    QPushButton* SaveBtn = nullptr;
    QDialogButtonBox* btns = nullptr;
    InvoiceSetup m_setup;
    InvoiceSetupIncludePage* m_include = nullptr;
    InvoiceSetupShowPage* m_show = nullptr;
    InvoiceSetupOptionsPage* m_options = nullptr;
    bool m_closing = false;
};
