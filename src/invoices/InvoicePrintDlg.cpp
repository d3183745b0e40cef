#include "invoices/InvoicePrintDlg.h"

#include <QPointer>

namespace {
QPointer<InvoicePrintDlg>& instance()
{
    static QPointer<InvoicePrintDlg> sheet;
    return sheet;
}
} // namespace

InvoicePrintDlg::InvoicePrintDlg(QWidget* parent) : QDialog(parent) {}

InvoicePrintDlg::~InvoicePrintDlg() = default;

InvoicePrintDlg* InvoicePrintDlg::Instance()
{
    if (!instance())
        instance() = new InvoicePrintDlg;
    return instance();
}

void InvoicePrintDlg::init() {}
