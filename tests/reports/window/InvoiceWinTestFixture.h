#pragma once

// Invoices of project Alpha (two entries, charges 300) made in their report
// windows, with an invoice file beside the data file.
#include "ReportWinTestFixture.h"

#include "core/StringUtils.h"
#include "data/ClientListing.h"
#include "data/CurrencyFormat.h"
#include "data/DBOps.h"
#include "invoices/Invoice.h"

namespace {

class InvoiceWinTest : public ReportWinTest {
protected:
    InvoiceWinTest()
    {
        Add({.hours = 1, .net = 100});
        Add({.hours = 2, .net = 200});
        EXPECT_TRUE(DBOps::NewInvoiceFile(folders.DataFile(QStringLiteral("Invoices.qmmi"))));
    }

    // A new invoice of the number, made from project Alpha and shown in its
    // window (*shown, unless shown is null; null when none opened); its
    // window's handle is madeHandle.
    std::shared_ptr<Invoice> MakeInvoiceShown(int number, ReportWin** shown, int descriptions = 0)
    {
        auto invoice = modReport::NewInvoice();
        invoice->IncludeTime = invoice->IncludeMarked = invoice->IncludeUnmarked = true;
        invoice->FirstDate = kDay - 100;
        invoice->LastDate = kDay + 100;
        invoice->Page.PageSetupString = LetterPageSetup();
        invoice->DescriptionsSetting = descriptions;
        const auto client = std::dynamic_pointer_cast<ClientListing>(files.FindItemByID(ListKind::Clients, acme));
        const int handle =
            invoice->MakeInvoice({Alpha}, client, kDay + 10, number, false, QStringLiteral("March"), false);
        EXPECT_GT(handle, 0);
        madeHandle = handle;
        if (shown)
            *shown = ReportWindows::RptWin(handle);
        return invoice;
    }

    // A payment of the amount on 3/12/2026, put among the invoice's groups
    // as its window puts it.
    static void AddPayment(Invoice& invoice, double amount)
    {
        auto payment = invoice.AddItem(InvoiceLineCode::kPayment, -amount, CurrencyFormat::FormatCurr(-amount, true),
                                       QDate(2026, 3, 12), QStringLiteral("cheque"));
        EXPECT_TRUE(payment);
        ReportGroups groups = invoice.GetInvoiceData();
        groups.append(payment);
        invoice.SetInvoiceData(groups);
    }

    // Report > Add Payment in the window, the amount and note typed.
    void Pay(ReportWin& window, const QString& amount)
    {
        prompter->AnswerText(amount);
        prompter->AnswerText(QStringLiteral("cheque"));
        for (QAction* item : window.Menus().InvoiceItems()) {
            if (StringUtils::FromMenuText(item->text()) == QLatin1String("Add Payment")) {
                item->trigger();
                return;
            }
        }
        ADD_FAILURE() << "no Add Payment item";
    }

    int madeHandle = 0;
};

} // namespace
