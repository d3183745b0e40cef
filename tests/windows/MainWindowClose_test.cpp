// The main window's close box quits the program whatever windows are open
// beside it: a report window whose preview is drawn and the Invoices window
// close with it and the run ends, after one close.
#include "support/LoopEnd.h"
#include "reports/window/InvoiceWinTestFixture.h"

#include "app/AppWindows.h"
#include "app/MainWindow.h"
#include "core/Globals.h"
#include "invoices/InvoiceWin.h"
#include "ui/OpenWindows.h"
#include "ui/WindowHabits.h"
#include "reports/window/ReportOutput.h"

#include <QPointer>
#include <QTimer>

namespace {

class MainWindowCloseTest : public InvoiceWinTest {
protected:
    ~MainWindowCloseTest() override
    {
        for (const QPointer<QWidget>& window : {QPointer<QWidget>(main), QPointer<QWidget>(invoices)})
            delete window.data();
        Globals::ApplicationQuitting() = false;
    }

    QPointer<MainWindow> main;
    QPointer<QWidget> invoices;
};

// Runs the event loop until it ends, or fails after a while.
int runUntilEnded(bool& timedOut)
{
    return RunUntilEnded(timedOut, 20000);
}

} // namespace

TEST_F(MainWindowCloseTest, OneCloseOfTheMainWindowQuitsWithAReportAndTheInvoicesWindowOpen)
{
    WindowHabits::Install();
    Globals::InstallWindowOrderTracker();
    AppWindows windows;
    InvoiceWin::Install(windows);
    main = new MainWindow();
    main->show();

    QPointer<ReportWin> report = Open(ReportType::DateRange);
    ASSERT_TRUE(report);
    ASSERT_TRUE(QTest::qWaitFor([&] { return report->Controller().Output().PreviewComplete(); }, 120000));
    invoices = InvoiceWin::Get();
    ASSERT_TRUE(invoices);
    invoices->show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(report->isVisible() && invoices->isVisible());
    report->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(report));


    // The close box, pressed once.
    QTimer::singleShot(0, main.data(), [this] { main->close(); });
    bool timedOut = false;
    EXPECT_EQ(runUntilEnded(timedOut), 0);
    EXPECT_FALSE(timedOut) << "the program went on after the main window's close";
    EXPECT_TRUE(!report || !report->isVisible());
    EXPECT_TRUE(!invoices || !invoices->isVisible());
    EXPECT_TRUE(!main || !main->isVisible());
}
