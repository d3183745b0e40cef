#pragma once

#include "invoices/InvoiceSetup.h"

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
    // The sort chosen, as its row reads.
    [[nodiscard]] QString SortText() const;
    // The balance-forward box shows, with the notes proposed for the
    // balance and for the interest line.
    void StartBalanceForward(const QString& balanceNote, const QString& interestNote);
    // The balance carried and the interest on it, as amounts the user may
    // edit; the interest field says why it is 0 when the period has no days.
    void ShowCarried(double balance, double interest, bool noInterestPeriod);
    // The page's part of what the invoice is made of.
    void AddChoices(InvoiceSetup::Choices& choices) const;

    // --- Controls (named as the window names them) ---------------------------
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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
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
