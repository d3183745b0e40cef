/*
 * Holds the flag in a function-local static and calls Opener only when one is installed.
 */
#include "invoices/InvoiceWinReturn.h"

namespace InvoiceWinReturn {

bool& ShowInvoiceWin()
{
    static bool show = false;
    return show;
}

void InvoiceReportClosed(bool closeInvoiceWin)
{
    if (!closeInvoiceWin && ShowInvoiceWin() && Opener)
        Opener();
}

} // namespace InvoiceWinReturn
