// Every dialog the program opens without waiting for it blocks the window it
// was opened over, and belongs to that window.
#include "reports/window/ReportWinTestFixture.h"
#include "windows/QuickReportOpened.h"

#include "core/Prefs.h"
#include "invoices/InvoicePrintDlg.h"
#include "reports/dialogs/QuickReportDlg.h"
#include "reports/dialogs/QuickReportSettings.h"
#include "reports/window/TemplateSaverSheet.h"
#include "reports/window/TextFontWin.h"

#include <QPointer>
#include <QTemporaryDir>
#include <functional>

namespace {

class DialogModalityTest : public ReportWinTest {
public:
    QDialog* QuickReport() { return OpenQuickReport(m_dir.path()); }

    // Another window of the program, open beside.
    QWidget& Other() { return m_other; }

private:
    QTemporaryDir m_dir;
    // Never shown in these tests: it serves only as a first parent, so it can't count as an open
    // window when a test needs none.
    QWidget m_other;
};

struct OpenedDialog {
    const char* name;
    // Opens the dialog over the window, as the program does.
    std::function<QDialog*(DialogModalityTest&, QWidget& over)> open;
};

const OpenedDialog kDialogs[] = {
    {"Text Font", [](DialogModalityTest&, QWidget& over) {
         return TextFontWin::Ask(&over, QStringLiteral("System"), 12, {});
     }},
    {"Text Font, made over another window and asked over this one", [](DialogModalityTest& test, QWidget& over) {
         // Makes the dialog with the wrong parent first, so the row passes only if Ask moves an
         // existing dialog to the window it is given.
         TextFontWin::Shared(&test.Other());
         return TextFontWin::Ask(&over, QStringLiteral("System"), 12, {});
     }},
    {"Save layout question", [](DialogModalityTest&, QWidget& over) {
         return TemplateSaverSheet::Ask(&over, true, {});
     }},
    {"Quick Report", [](DialogModalityTest& test, QWidget&) { return test.QuickReport(); }},
    {"Print Invoices", [](DialogModalityTest&, QWidget& over) {
         InvoicePrintDlg* sheet = InvoicePrintDlg::Instance(&over);
         sheet->init();
         return sheet;
     }},
};

} // namespace

TEST_F(DialogModalityTest, EveryDialogOpenedWithoutWaitingIsModalToItsWindow)
{
    for (const OpenedDialog& row : kDialogs) {
        // Names the row in a failure. A failed ASSERT below ends the whole test and leaves the
        // later rows unrun, while a failed EXPECT goes on.
        SCOPED_TRACE(row.name);
        QWidget over;
        over.setWindowTitle(QStringLiteral("Opener"));
        over.resize(400, 300);
        over.show();
        over.activateWindow();
        // The Quick Report row is not handed this window, yet must end up as its child, so the
        // window has to be active before the row opens its dialog.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&over));

        // Turns null by itself if closing destroys the dialog, which keeps the clean-up below from
        // deleting it twice.
        QPointer<QDialog> dialog = row.open(*this, over);
        ASSERT_TRUE(dialog);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_TRUE(dialog->isModal());
        EXPECT_TRUE(dialog->windowModality() == Qt::WindowModal || dialog->windowModality() == Qt::ApplicationModal)
            << dialog->windowModality();
        EXPECT_EQ(dialog->parentWidget(), &over) << "belongs to the window it was opened over";
        EXPECT_TRUE(dialog->isWindow());
        dialog->reject();
        // Deferred deletion otherwise waits for an event loop; running it here settles whether the
        // dialog is gone before the next line.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Removes a dialog that reject() only hid, while its parent still exists; on null, delete
        // does nothing.
        delete dialog.data();
    }
}

TEST_F(DialogModalityTest, WithNoWindowOpenADialogBlocksTheWholeApplication)
{
    QPointer<QDialog> dialog = QuickReport();
    ASSERT_TRUE(dialog);
    // With no parent, window modality would have nothing to block, so only application modality
    // passes here.
    EXPECT_EQ(dialog->windowModality(), Qt::ApplicationModal);
    dialog->reject();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete dialog.data();
}
