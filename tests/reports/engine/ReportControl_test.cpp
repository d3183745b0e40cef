#include "invoices/Invoice.h"
#include "reports/engine/ReportControl.h"

#include <gtest/gtest.h>

TEST(ReportControlTest, NewReportHasEmptyTablesOfTheirWidths)
{
    ReportControl report(1);
    EXPECT_EQ(report.GetGridSpecs()->RowCount(), 0);
    EXPECT_EQ(report.GetGridSpecs()->ColumnCount(), 6);
    EXPECT_EQ(report.GetFldSpecs()->ColumnCount(), 26);
    EXPECT_EQ(report.GetDrawItemSpecs()->ColumnCount(), 11);
    Invoice invoice(2);
    EXPECT_TRUE(invoice.IsInvoice());
}
