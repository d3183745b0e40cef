#pragma once

#include "invoices/InvoiceSetup.h"
#include "invoices/InvoiceSetupChoices.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The invoice setup window's page "How to show it": the invoice's number,
// date, title and description, the layout, the sorting with its subtotals
// and page breaks, the project descriptions and job numbers, and for a
// balance-forward invoice the balance carried with its interest and notes.
// Each choice writes its preference at once; the title, the project
// descriptions and Summarize start afresh for each invoice.
class InvoiceSetupShowPage : public QWidget {
    Q_OBJECT

public:
    explicit InvoiceSetupShowPage(InvoiceSetup& setup, QWidget* parent = nullptr);

    // The controls take their stored choices, as they do when the window
    // opens; today is the invoice date.
    void Fill();
    // Fills the sort list for Summarize and selects the stored row (row 0
    // when it names none of the list's rows).
    void LoadSubSortMenu();
    // The page break box and the subset button follow their preference and
    // the subtotal box.
    void SetSubTotalControls();
    // The page's choices; setting them acts as the user's choices do (each
    // writes its preference), Summarize first, which lists its sorts.
    [[nodiscard]] InvoiceShowChoices Choices() const;
    void SetChoices(const InvoiceShowChoices& choices);
    // The sort chosen, as its row reads.
    [[nodiscard]] QString SortText() const;
    // Summarize as the last invoice left it, as no user's choice.
    void OpenSummarize(bool checked);
    void SetNumber(const QString& number);
    void SetTitle(const QString& title);
    void SetDescription(const QString& description);
    // Whether the balance-forward box is shown (whichever page is in front).
    [[nodiscard]] bool IsBalanceForward() const;
    // The balance-forward box shows, with the notes proposed for the
    // balance and for the interest line.
    void StartBalanceForward(const QString& balanceNote, const QString& interestNote);
    // The balance carried and the interest on it, as amounts the user may
    // edit; the interest field says why it is 0 when the period has no days.
    void ShowCarried(double balance, double interest, bool noInterestPeriod);
    void FocusNumber();
    // The filter sees the keys of the number, date, title and description
    // fields before they and the page do.
    void WatchKeys(QObject* filter);

    // --- The layout pop-up -------------------------------------------------------
    // Fills it with the items, then selects the item at select as a user's
    // choice does (LayoutChosen); the delete item follows a separator when
    // asked.
    void SetLayoutItems(const QList<InvoiceSetup::TemplateItem>& items, int select, bool deleteItem);
    void SelectLayout(int row);
    // The row selected (-1 for none) and its text.
    [[nodiscard]] int LayoutRow() const;
    [[nodiscard]] QString LayoutText() const;
    // The role of the item at the row: the default layout's for none.
    [[nodiscard]] int LayoutRole(int row) const;

signals:
    // The number, the date, the title or the description was edited.
    void ChoicesChanged();
    // The user ticked or cleared Summarize (after the sorts were listed).
    void SummarizeToggled();
    // The subset button was clicked.
    void SubsetAsked();
    // The layout pop-up's row was chosen.
    void LayoutChosen(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The controls, named for the tests that click them.
    QLineEdit* InvoiceNumFld = nullptr;
    QLineEdit* InvDateFld = nullptr;
    QLineEdit* InvoiceTitleFld = nullptr;
    QPlainTextEdit* InvoiceDescriptionFld = nullptr;
    QComboBox* LayoutPM = nullptr;
    QComboBox* SubSortPop = nullptr;
    QCheckBox* SumCB = nullptr;
    QCheckBox* RetainerTotalCB = nullptr;
    QCheckBox* SubTotalCB = nullptr;
    QCheckBox* TimeExpenseSubtotalCB = nullptr;
    QCheckBox* PageBreakChk = nullptr;
    QPushButton* SubsetSelectBtn = nullptr;
    QComboBox* DescriptionPop = nullptr;
    QComboBox* JobPOPop = nullptr;
    QComboBox* JobPOPositionPop = nullptr;
    QGroupBox* BFControls = nullptr;
    QLineEdit* BalanceFld = nullptr;
    QLineEdit* InterestFld = nullptr;
    QPushButton* BalanceNoteBtn = nullptr;
    QPushButton* InterestNoteBtn = nullptr;
    QLabel* BalanceNoteST = nullptr;
    QLabel* InterestNoteST = nullptr;

    QGroupBox* buildBalanceForwardBox();
    void connectHandlers();
    void SubSortPop_Change(int row);
    void SubTotalCB_Action(bool checked);
    void TimeExpenseSubtotalCB_Action(bool checked);
    void RetainerTotalCB_Action(bool checked);
    void SetSubSelectBtn();
    void JobPOPop_Change(int row);
    void NoteBtn_Action(bool interest);
    void InvoiceDateFieldLeft();

    InvoiceSetup& m_setup;
};
