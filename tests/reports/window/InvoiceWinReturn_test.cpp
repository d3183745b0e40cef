#include "InvoiceWinTestFixture.h"

#include "invoices/InvoiceWinReturn.h"

#include <QApplication>

// Closing an invoice's report window brings the Invoices window back while
// that window was only put away, unless the report window was told to leave
// it away; a window of another report never does.
TEST_F(InvoiceWinTest, ClosingAnInvoiceWindowBringsTheInvoicesWindowBack)
{
    int returned = 0;
    InvoiceWinReturn::Opener = [&] { ++returned; };
    struct Case {
        bool putAway;         // ShowInvoiceWin
        bool closeInvoiceWin; // the report window's own flag
        int returned;
    };
    const Case cases[] = {{true, false, 1}, {true, true, 0}, {false, false, 0}};
    int number = 70;
    for (const Case& c : cases) {
        returned = 0;
        ReportWin* window = nullptr;
        MakeInvoiceShown(++number, &window);
        ASSERT_NE(window, nullptr);
        InvoiceWinReturn::ShowInvoiceWin() = c.putAway;
        window->Controller().InvoiceCommands().SetCloseInvoiceWin(c.closeInvoiceWin);
        prompter->AnswerSave(Prompter::kDiscard); // not saved
        window->close();
        QApplication::processEvents();
        EXPECT_EQ(returned, c.returned) << c.putAway << c.closeInvoiceWin;
    }

    returned = 0;
    InvoiceWinReturn::ShowInvoiceWin() = true;
    ReportWin* report = Open(ReportType::MultiProject);
    ASSERT_NE(report, nullptr);
    report->close();
    QApplication::processEvents();
    EXPECT_EQ(returned, 0);

    InvoiceWinReturn::ShowInvoiceWin() = false;
    InvoiceWinReturn::Opener = nullptr;
}
