#pragma once

#include <QDialog>

// The sheet that prints the list of saved invoices for a period: the
// dates, whether hidden invoices are included, the layout template and
// whether the list is previewed first.
class InvoicePrintDlg : public QDialog {
    Q_OBJECT

public:
    explicit InvoicePrintDlg(QWidget* parent = nullptr);
    ~InvoicePrintDlg() override;

    // The one sheet, made when there is none; not shown.
    [[nodiscard]] static InvoicePrintDlg* Instance();
    // Prepares the sheet and shows it (modal; returns at once).
    void init();
};
