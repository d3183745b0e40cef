#include "invoices/QuickInvoiceDlg.h"

#include "InvoiceItemsFixture.h"
#include "app/InvoiceNumbers.h"
#include "app/QuickRunners.h"
#include "core/PrefsIndex.h"
#include "reports/engine/modReport.h"
#include "support/FirmNames.h"
#include "support/WindowBeneath.h"
#include "ui/KeyList.h"
#include "ui/NumsOnlyEditField.h"
#include "ui/OKCancelCC.h"
#include "ui/WindowPlacement.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QSet>
#include <QFocusEvent>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

// The dialog over the data file of Acme (project 7, job 1007) and Baker
// (project 9, job 2001), with an empty invoice file.
class QuickInvoiceDlgTest : public InvoiceItemsFixture {
protected:
    QuickInvoiceDlgTest()
    {
        settings = folders.DataFile(QStringLiteral("Monthly.xml"));
        EXPECT_TRUE(TempFolders::WriteAll(settings, "<Settings checks=\"1001\" Layout=\"Default\"/>"));
        m_count = modReport::Count();
    }
    ~QuickInvoiceDlgTest() override
    {
        delete QuickInvoiceDlg::Current();
        delete dlg.data();
        EXPECT_EQ(modReport::Count(), m_count) << "an invoice left in the registry";
    }

    QuickInvoiceDlg* Open()
    {
        dlg = QuickInvoiceDlg::Get();
        EXPECT_TRUE(dlg->init(settings));
        return dlg;
    }
    static void ClickRow(KeyList* list, int row)
    {
        QTreeWidgetItem* item = list->topLevelItem(row);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    }
    static QStringList Rows(const KeyList* list)
    {
        QStringList texts;
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            texts << list->topLevelItem(row)->text(0);
        return texts;
    }
    [[nodiscard]] bool OkEnabled() const { return dlg->btns()->OKBtn()->isEnabled(); }
    [[nodiscard]] bool Gone() const
    {
        return QTest::qWaitFor([this] { return dlg.isNull(); }, 2000);
    }

    QString settings;
    QPointer<QuickInvoiceDlg> dlg;

private:
    int m_count = 0;
};

} // namespace

// The first QuickInvoice opens at 100, 100; a closed dialog keeps its place
// for the next one, which is a new dialog with a new invoice.
TEST_F(QuickInvoiceDlgTest, OpensAt100TheFirstTimeThenWhereItLastStood)
{
    Open();
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_TRUE(dlg->isModal());
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Quick Invoice"));
    EXPECT_EQ(WindowPlacement::KeptPlace(*dlg), QPoint(100, 100));
    const int first = dlg->Run().RptID();
    ASSERT_TRUE(modReport::Find(first));
    dlg->move(dlg->pos() + QPoint(40, 30));
    dlg->btns()->CancelBtn()->click();
    EXPECT_FALSE(modReport::Find(first));
    EXPECT_FALSE(dlg.isNull()) << "closed a moment later, never inside the handler";
    ASSERT_TRUE(Gone());
    EXPECT_EQ(Prefs::ShortPrefs(Prefs::kQuickInvoiceDlgLeft), 140);
    EXPECT_EQ(Prefs::ShortPrefs(Prefs::kQuickInvoiceDlgTop), 130);

    Open();
    EXPECT_EQ(WindowPlacement::KeptPlace(*dlg), QPoint(140, 130));
    EXPECT_NE(dlg->Run().RptID(), first);
}

// Each client shows its own projects, by id even where names agree; the
// proposals follow the selection and OK waits for every field.
TEST_F(QuickInvoiceDlgTest, ListsFollowTheClientAndOkWaitsForEveryField)
{
    const int otherAcme = AddClient(QStringLiteral("ACME"));
    AddProject(31, otherAcme, QStringLiteral("3001"), QStringLiteral("Branch"));
    AddProject(32, acme, QStringLiteral("1032"), QStringLiteral("Old audit"), true);
    Open();
    // Clients whose names read alike show their codes (their numbers, having
    // none), as every chooser shows them, in the data file's order.
    ASSERT_EQ(Rows(dlg->clientList()), (QStringList{QStringLiteral("Acme (#%1)").arg(acme),
                                                    QStringLiteral("ACME (#%1)").arg(otherAcme), QStringLiteral("Baker")}));
    EXPECT_EQ(Rows(dlg->ProjectList()), QStringList{QStringLiteral("Audit - 1007")});
    ClickRow(dlg->clientList(), 1);
    EXPECT_EQ(Rows(dlg->ProjectList()), QStringList{QStringLiteral("Branch - 3001")});
    ClickRow(dlg->clientList(), 0);
    EXPECT_EQ(Rows(dlg->ProjectList()), QStringList{QStringLiteral("Audit - 1007")});
    EXPECT_FALSE(dlg->FromDateFld()->Text().isEmpty());
    EXPECT_FALSE(OkEnabled()); // no project yet

    ClickRow(dlg->ProjectList(), 0);
    EXPECT_EQ(dlg->numFld()->Text(), QStringLiteral("1001"));
    EXPECT_EQ(dlg->DescriptionFld()->Text(), QStringLiteral("Acme\u20141007"));
    EXPECT_TRUE(OkEnabled());
    for (SelectAllEditField* field : {static_cast<SelectAllEditField*>(dlg->numFld()), dlg->FromDateFld(),
                                      dlg->ToDateFld()}) {
        const QString kept = field->Text();
        field->SetText(QString());
        EXPECT_FALSE(OkEnabled()) << field->metaObject()->className();
        field->SetText(kept);
        EXPECT_TRUE(OkEnabled());
    }
    // Another client: its projects, none chosen.
    ClickRow(dlg->clientList(), 2);
    EXPECT_EQ(Rows(dlg->ProjectList()), QStringList{QStringLiteral("Review - 2001")});
    EXPECT_TRUE(dlg->Run().ProjIDArr().isEmpty());
    EXPECT_FALSE(OkEnabled());
    // Select-all chooses every project of each client from then on, and is
    // remembered.
    dlg->SelectAllCB()->click();
    EXPECT_TRUE(Prefs::BoolPrefs(Prefs::kInvoiceSelectAllProjects));
    EXPECT_EQ(dlg->Run().ProjIDArr(), QList<int>{Beta});
    ClickRow(dlg->clientList(), 1);
    EXPECT_EQ(dlg->Run().ProjIDArr(), QList<int>{31});
    ClickRow(dlg->clientList(), 0);
    EXPECT_EQ(dlg->Run().ProjIDArr(), QList<int>{Alpha});
    EXPECT_TRUE(OkEnabled());
    dlg->reject();
    ASSERT_TRUE(Gone());
    Open();
    EXPECT_TRUE(dlg->SelectAllCB()->isChecked());
    EXPECT_EQ(dlg->Run().ProjIDArr(), QList<int>{Alpha});
    EXPECT_TRUE(OkEnabled());
}

TEST_F(QuickInvoiceDlgTest, EscapeCancelsAndReturnWaitsForOk)
{
    Open();
    const int id = dlg->Run().RptID();
    QTest::keyClick(dlg->clientList(), Qt::Key_Return); // OK is disabled
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_TRUE(modReport::Find(id));
    QTest::keyClick(dlg->clientList(), Qt::Key_Escape);
    EXPECT_FALSE(modReport::Find(id));
    ASSERT_TRUE(Gone());
    EXPECT_EQ(presenter->opened, 0);
    EXPECT_EQ(QuickInvoiceDlg::Current(), nullptr);
}

// OK makes the invoice and the dialog closes afterwards, not inside the
// handler; the date fields take digits and the date separator only.
TEST_F(QuickInvoiceDlgTest, OkMakesTheInvoiceThenCloses)
{
    Add({.project = Alpha, .day = Utilities::DateInteger(QDate::currentDate()), .hours = 1, .net = 150.0});
    Open();
    ClickRow(dlg->clientList(), 0);
    ClickRow(dlg->ProjectList(), 0);
    const QString from = dlg->FromDateFld()->Text();
    dlg->FromDateFld()->setFocus();
    const int beeps = prompter->Beeps();
    QTest::keyClicks(dlg->FromDateFld(), QStringLiteral("x"));
    EXPECT_EQ(prompter->Beeps(), beeps + 1);
    EXPECT_EQ(dlg->FromDateFld()->Text(), from);
    const int id = dlg->Run().RptID();
    dlg->btns()->OKBtn()->click();
    EXPECT_FALSE(dlg.isNull());
    EXPECT_EQ(presenter->opened, 1) << prompter->Messages().join(u'|').toStdString();
    ASSERT_TRUE(Gone());
    const auto invoice = std::dynamic_pointer_cast<Invoice>(modReport::Find(id));
    ASSERT_TRUE(invoice);
    EXPECT_EQ(invoice->InvoiceNum, 1001);
    modReport::RemoveReportDictEntry(id);
}

// The number proposed lies above every LEDES invoice too, and a number a
// LEDES file gave is refused, naming the client it went to; no invoice is
// made then, and the dialog stays with the choices made and the number
// selected for another.
TEST_F(QuickInvoiceDlgTest, ANumberALEDESFileGaveIsNeitherProposedNorTaken)
{
    ASSERT_TRUE(InvoiceNumbers::RecordLEDESNumbers(
        DBOps::DataDB(),
        {{1001, QStringLiteral("Patel LLP"), QDate(2008, 1, 31)}, {1002, QStringLiteral("Adams & Sons"), QDate(2008, 1, 31)}},
        "test"));
    Add({.project = Alpha, .day = Utilities::DateInteger(QDate::currentDate()), .hours = 1, .net = 150.0});
    Open();
    ClickRow(dlg->clientList(), 0);
    ClickRow(dlg->ProjectList(), 0);
    EXPECT_EQ(dlg->numFld()->Text(), QStringLiteral("1003"));
    dlg->numFld()->SetText(QStringLiteral("1002"));
    dlg->btns()->OKBtn()->click();
    EXPECT_EQ(prompter->Messages().last(),
              QStringLiteral("Invoice number 1002 was given to Adams & Sons in a LEDES file dated ") +
                  Utilities::ShortDateText(QDate(2008, 1, 31)) +
                  QStringLiteral(". Please enter a different invoice number."));
    EXPECT_EQ(presenter->opened, 0);
    ASSERT_FALSE(Gone());
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_TRUE(dlg->Run().GetInvoice());
    EXPECT_EQ(dlg->focusWidget(), dlg->numFld());
    EXPECT_EQ(dlg->numFld()->textCursor().selectedText(), QStringLiteral("1002"));
    EXPECT_EQ(dlg->clientList()->currentItem(), dlg->clientList()->topLevelItem(0));
    EXPECT_TRUE(dlg->ProjectList()->topLevelItem(0)->isSelected());

    // Another number, typed over the selected one, makes the invoice.
    const int id = dlg->Run().RptID();
    QTest::keyClicks(dlg->numFld(), QStringLiteral("1003"));
    EXPECT_EQ(dlg->numFld()->Text(), QStringLiteral("1003"));
    dlg->btns()->OKBtn()->click();
    EXPECT_EQ(presenter->opened, 1) << prompter->Messages().join(u'|').toStdString();
    ASSERT_TRUE(Gone());
    const auto invoice = std::dynamic_pointer_cast<Invoice>(modReport::Find(id));
    ASSERT_TRUE(invoice);
    EXPECT_EQ(invoice->InvoiceNum, 1003);
    modReport::RemoveReportDictEntry(id);
}

// A date that cannot be read brings the dialog back for a correction.
TEST_F(QuickInvoiceDlgTest, AnUnreadableDateBringsTheDialogBack)
{
    Open();
    ClickRow(dlg->ProjectList(), 0);
    dlg->ToDateFld()->SetText(QStringLiteral("13/45/2008"));
    dlg->btns()->OKBtn()->click();
    EXPECT_EQ(prompter->Messages().last(), QStringLiteral("Please enter a valid \"to\" date."));
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_TRUE(dlg->Run().GetInvoice());
}

// The Quick Invoices menu replays a setting through the dialog once it is
// installed; a setting that cannot be read is told and leaves no dialog.
TEST_F(QuickInvoiceDlgTest, TheMenuReplaysThroughTheDialog)
{
    QuickInvoiceDlg::Install();
    QuickRunners::RunQuickInvoice(settings);
    dlg = QuickInvoiceDlg::Current();
    ASSERT_TRUE(dlg);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_TRUE(dlg->Run().GetInvoice());
    dlg->reject();
    ASSERT_TRUE(Gone());

    QuickRunners::RunQuickInvoice(folders.DataFile(QStringLiteral("Deleted meanwhile.xml")));
    QuickRunners::SetQuickInvoiceRunner({});
    EXPECT_EQ(prompter->Messages(), QStringList{QStringLiteral("There is a problem reading the settings for this QuickInvoice")});
    EXPECT_EQ(prompter->Beeps(), 1);
    EXPECT_EQ(QuickInvoiceDlg::Current(), nullptr) << "a dialog on its way out is not handed out";
    const auto dialogs = [] {
        int count = 0;
        for (QWidget* window : QApplication::topLevelWidgets())
            count += qobject_cast<QuickInvoiceDlg*>(window) ? 1 : 0;
        return count;
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialogs() == 0; }, 2000));
}

// While the dialog is open the windows beneath it take no click (the
// invoice file cannot be closed under it); once it has closed they do.
TEST_F(QuickInvoiceDlgTest, TheWindowBeneathTakesNoClickWhileTheDialogIsOpen)
{
    WindowBeneath beneath;
    ASSERT_TRUE(beneath.Exposed());
    Open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg));
    beneath.Click();
    EXPECT_EQ(beneath.Clicks(), 0);
    QTest::mouseClick(dlg->btns()->CancelBtn(), Qt::LeftButton);
    ASSERT_TRUE(Gone());
    beneath.Click();
    EXPECT_EQ(beneath.Clicks(), 1);
}

// Long names that differ at their end, as a firm's are: every row of both
// lists shows a text that fits the list, no two rows alike, the whole name in
// the row's tip (the one rule for cut names of every list).
TEST_F(QuickInvoiceDlgTest, LongNamesThatDifferAtTheirEndAreCutApartAndShownWholeInTheirTips)
{
    const QStringList clients = FirmNames::AddLongClientsAndMatters(
        [&](const QString& name) { return AddClient(name); },
        [&](int id, int client, const QString& number, const QString& name) { AddProject(id, client, number, name); });
    Open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg));
    // The first long client chosen, its matters listed.
    for (int row = 0; row < dlg->clientList()->topLevelItemCount(); ++row) {
        if (dlg->clientList()->topLevelItem(row)->data(0, Qt::ToolTipRole).toString() == clients.first()
            || dlg->clientList()->topLevelItem(row)->text(0) == clients.first())
            ClickRow(dlg->clientList(), row);
    }
    QApplication::processEvents();
    for (KeyList* list : {dlg->clientList(), dlg->ProjectList()}) {
        SCOPED_TRACE(list == dlg->clientList() ? "clients" : "projects");
        const QFontMetrics metrics(list->font());
        QSet<QString> seen;
        for (int row = 0; row < list->topLevelItemCount(); ++row) {
            const QTreeWidgetItem* item = list->topLevelItem(row);
            const QString shown = item->text(0);
            EXPECT_LE(metrics.horizontalAdvance(shown), list->viewport()->width())
                << shown.toStdString() << " is cut at the list's edge";
            EXPECT_FALSE(seen.contains(shown)) << shown.toStdString() << " reads as another row";
            seen.insert(shown);
            const QString whole = item->data(0, Qt::ToolTipRole).toString();
            EXPECT_TRUE(whole.isEmpty() ? true : whole.endsWith(shown.section(QChar(0x2026), -1)))
                << whole.toStdString();
        }
        EXPECT_GE(list->topLevelItemCount(), 12);
    }
}
