#include "InvoiceItemsFixture.h"
#include "SavedInvoiceFixture.h"

#include "invoices/InvoiceSpecText.h"
#include "invoices/InvoiceViewer.h"
#include "reports/engine/ReportData.h"
#include "reports/engine/ReportSubTotals.h"
#include "reports/engine/modReport.h"

#include <gtest/gtest.h>

namespace {

constexpr int kViewedNumber = 64;

// The stand-in windows, remembering which report each was opened for.
class ViewerPresenter : public InvoicePresenterStandIn {
public:
    int NewReportWin(int reportID) override
    {
        openedFor = reportID;
        return InvoicePresenterStandIn::NewReportWin(reportID);
    }
    int openedFor = 0;
};

} // namespace

class InvoiceViewerTest : public SavedInvoiceFixture {
protected:
    InvoiceViewerTest()
    {
        auto standIn = std::make_unique<ViewerPresenter>();
        presenter = standIn.get();
        m_previous = ReportPresenter::Install(std::move(standIn));
    }
    ~InvoiceViewerTest() override { ReportPresenter::Install(std::move(m_previous)); }

    // A saved invoice of the format: two project grids, a payment.
    void SaveInvoice(int version)
    {
        ReportLayout layout;
        for (const int id : {7, 11, 14, 13, 42})
            layout.columns.emplace_back().id = id;
        SaveInvoiceRow(kViewedNumber,
                       {{QStringLiteral("in_Version"), version},
                        {QStringLiteral("in_Balance"), 125.0},
                        {QStringLiteral("in_TotalCharges"), 175.0},
                        {QStringLiteral("in_Title"), QStringLiteral("Statement")},
                        {QStringLiteral("in_ColumnInfo"), InvoiceSpecText::SpecArrayToString(InvoiceSpecText::ColumnTable(layout),
                                                                             version >= 4)}});
        SaveProject(kViewedNumber, 12, 1, QStringLiteral("Acme"), QStringLiteral("Audit"), QStringLiteral("Acme:Audit"));
        SaveProject(kViewedNumber, 7, 2, QStringLiteral("Acme"), QStringLiteral("Tax"), QStringLiteral("Acme:Tax"));
        SaveLine(kViewedNumber, 12, 1, QStringLiteral("$100.00"), 0, QStringLiteral("a"));
        SaveLine(kViewedNumber, 12, 1, QStringLiteral("$50.00"), 0, QStringLiteral("b"));
        SaveLine(kViewedNumber, 7, 2, QStringLiteral("$25.00"), 0, QStringLiteral("c"));
        SaveLine(kViewedNumber, -1, 3, QStringLiteral("-$50.00"), 47, QStringLiteral("pay"));
        SaveTotals(kViewedNumber, 12, 1, 1, 150, QStringLiteral("Audit Subtotal"));
        SaveTotals(kViewedNumber, 7, 2, 1, 25, QStringLiteral("Tax Subtotal"));
    }

    ViewerPresenter* presenter = nullptr;

private:
    std::unique_ptr<ReportPresenter> m_previous;
};

TEST_F(InvoiceViewerTest, ASavedInvoiceOfEitherFormatOpensInItsOwnWindowAsSaved)
{
    for (const int version : {4, 1}) {
        SCOPED_TRACE(version);
        invoices->Execute(QStringLiteral("DELETE FROM InvoiceTable"));
        invoices->Execute(QStringLiteral("DELETE FROM InvoiceDataTable"));
        invoices->Execute(QStringLiteral("DELETE FROM InvoiceProjectTable"));
        invoices->Execute(QStringLiteral("DELETE FROM InvoiceTotalsTable"));
        SaveInvoice(version);
        const int reports = modReport::Count();

        EXPECT_EQ(InvoiceViewer::ViewInvoice(kViewedNumber), presenter->nextHandle);
        EXPECT_EQ(modReport::Count(), reports + 1);
        const auto invoice = std::dynamic_pointer_cast<Invoice>(modReport::Find(presenter->openedFor));
        ASSERT_TRUE(invoice);
        EXPECT_EQ(presenter->builtHandle, presenter->nextHandle);
        EXPECT_TRUE(presenter->shown);
        EXPECT_EQ(invoice->RWin(), presenter->nextHandle);
        // A saved invoice: nothing to save on closing.
        EXPECT_TRUE(invoice->IsExistingInvoice());
        EXPECT_FALSE(invoice->Dirty());
        EXPECT_EQ(invoice->InvoiceNum, kViewedNumber);
        EXPECT_EQ(invoice->Title(), QStringLiteral("Statement"));
        EXPECT_EQ(invoice->Balance(), 125.0);
        EXPECT_EQ(invoice->ReportTotals->Total, 175.0);
        // Both projects with their lines and subtotals, then the payment.
        const ReportGroups& groups = invoice->GetInvoiceData();
        ASSERT_EQ(presenter->builtGroups, 3);
        ASSERT_EQ(groups.size(), 3);
        EXPECT_EQ(groups[0]->JobID, 12);
        EXPECT_EQ(groups[0]->DataArr().size(), 2);
        EXPECT_EQ(groups[0]->Subtotals()->Total, 150.0);
        EXPECT_EQ(groups[1]->JobID, 7);
        EXPECT_EQ(groups[1]->Subtotals()->Total, 25.0);
        EXPECT_EQ(groups[2]->PaymentCount, 1);
        // Only the current format lists its payment for taking off again.
        EXPECT_EQ(invoice->Payments.size(), version >= 2 ? 1 : 0);
        modReport::RemoveReportDictEntry(invoice->ReportID);
    }
    EXPECT_TRUE(prompter->Messages().isEmpty());
}

TEST_F(InvoiceViewerTest, AnInvoiceThatCannotBeShownIsToldAndLeavesTheRegistry)
{
    SaveInvoice(4);
    SaveInvoiceRow(kViewedNumber + 1);
    struct Case {
        const char* what;
        int number;
        bool visible;
    };
    const Case cases[] = {
        {"no such invoice", kViewedNumber + 7, true},
        {"an invoice without lines", kViewedNumber + 1, true},
        {"a window that does not show", kViewedNumber, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        presenter->visible = c.visible;
        const int reports = modReport::Count();
        const qsizetype told = prompter->Messages().size();
        EXPECT_EQ(InvoiceViewer::ViewInvoice(c.number), 0);
        EXPECT_EQ(modReport::Count(), reports);
        ASSERT_EQ(prompter->Messages().size(), told + 1);
        EXPECT_EQ(prompter->Messages().last(), QStringLiteral("There is a problem displaying this invoice."));
    }
}
