#pragma once

#include <QDialog>

// "Create/Open Invoice File": asks whether to create a new invoice file or
// open an existing one, when an invoice task needs one and none is open.
class InvoiceFileInitDlg : public QDialog {
    Q_OBJECT

public:
    // What the user chose.
    enum Result { Cancelled = 0, Existing = 1, New = 2 };

    explicit InvoiceFileInitDlg(QWidget* parent = nullptr);

    // Shows a fresh dialog modally and returns the choice once it closed;
    // Cancel and the close box give Cancelled.
    static int Init();

    [[nodiscard]] int Choice() const { return m_choice; }

private:
    int m_choice = Cancelled;
};
