#include "InvoiceItemsFixture.h"

#include "data/CurrencyFormat.h"
#include "invoices/InvoiceStore.h"
#include "reports/engine/ReportData.h"
#include "reports/engine/ReportSubTotals.h"

#include <gtest/gtest.h>

namespace {

class InvoiceItemsTest : public InvoiceItemsFixture {
protected:
    // Invoice 57 with a grid of the given field ids, a balance and grand
    // total of 100 and gathered groups under the grid numbers.
    static void SetUpInvoice(Invoice& invoice, const QList<int>& columns, const QList<int>& grids = {})
    {
        invoice.InvoiceNum = 57;
        for (int id : columns)
            invoice.Layout().columns.append(LayoutTest::ColumnOf(id));
        ReportGroups groups;
        for (int grid : grids)
            groups.append(GroupAt(invoice, grid));
        invoice.SetReportData(groups);
        invoice.Balance(100);
        invoice.ReportTotals->AddTotal(100, ReportSubTotals::kTotalID);
    }

    // Adds the line and appends its group, as the callers do.
    static std::shared_ptr<ReportData> Add(Invoice& invoice, const QString& code, double amount,
                                           const QDate& date = QDate(2026, 3, 12), const QString& note = {})
    {
        auto group = invoice.AddItem(code, amount, CurrencyFormat::FormatCurr(amount, true), date,
                                     note.isEmpty() ? QStringLiteral("cheque 12") : note);
        if (group) {
            ReportGroups groups = invoice.GetInvoiceData();
            groups.append(group);
            invoice.SetReportData(groups);
        }
        return group;
    }

    void ForbidInvoiceLines(const char* when) const
    {
        ASSERT_TRUE(invoices->Execute(QStringLiteral("CREATE TRIGGER refuse BEFORE %1 ON InvoiceDataTable "
                                                     "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                                          .arg(QString::fromLatin1(when))))
            << invoices->ErrorMessage().toStdString();
    }
};

} // namespace

TEST_F(InvoiceItemsTest, EachCodeWritesItsRowKeepsItsListAndMovesTheTotalsOnlyWhenCounted)
{
    struct Case {
        QString code;
        double amount;
        const char* hours;
        int type;
        int payments, adjustments;
        bool counted;
        const char* stored;
    };
    const std::vector<Case> cases{
        {InvoiceLineCode::kPayment, -50, "P", 47, 1, 0, true, "-50.00"},
        {InvoiceLineCode::kAdjustment, -20, "--", 54, 0, 1, true, "-20.00"},
        {InvoiceLineCode::kAdjustment, 20, "--", 54, 0, 1, true, "20.00"},
        {InvoiceLineCode::kPreviousBalance, 300, "--", 0, 0, 0, true, "300.00"},
        {InvoiceLineCode::kInterest, 12.5, "--", 0, 0, 0, true, "12.50"},
        {InvoiceLineCode::kRetainer, 700, "--", 0, 0, 0, false, "700.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code.toStdString() + " " + std::to_string(c.amount));
        ASSERT_TRUE(invoices->Execute(QStringLiteral("DELETE FROM InvoiceDataTable")));
        InvoiceUnderTest invoice;
        SetUpInvoice(invoice, {7, 11, 14, 42}, {1, 2, 5});
        const auto group = invoice.AddItem(c.code, c.amount, QStringLiteral("text %1").arg(c.amount),
                                           QDate(2026, 3, 12), QStringLiteral("note"));
        ASSERT_TRUE(group);
        EXPECT_EQ(LineColumn("ind_EntryID"), QVariantList{-1});
        EXPECT_EQ(LineColumn("ind_JobID"), QVariantList{-1});
        EXPECT_EQ(LineColumn("ind_GridNum"), QVariantList{6});
        EXPECT_EQ(LineColumn("ind_Hours"), QVariantList{QString::fromLatin1(c.hours)});
        EXPECT_EQ(LineColumn("ind_TypeCode"), QVariantList{c.type});
        // The amount in the file's own form, whatever text the caller shows.
        EXPECT_EQ(LineColumn("ind_Total"), QVariantList{QString::fromLatin1(c.stored)});
        EXPECT_EQ(group->JobID, -1);
        EXPECT_EQ(group->gridNum, 6);
        EXPECT_TRUE(group->SuppressBodyField);
        EXPECT_TRUE(group->InvoiceAddition);
        ASSERT_EQ(group->DataArr().size(), 1);
        EXPECT_EQ(group->DataArr().first().Value(QStringLiteral("type")).toInt(), c.type);
        EXPECT_EQ(LineID(*group), LineColumn("ind_ID").value(0).toInt());
        EXPECT_EQ(invoice.Payments.size(), c.payments);
        EXPECT_EQ(invoice.Adjustments.size(), c.adjustments);
        const double moved = c.counted ? c.amount : 0;
        EXPECT_EQ(Cents(invoice.Balance()), Cents(100 + moved));
        EXPECT_EQ(Cents(invoice.ReportTotals->GetTotal(ReportSubTotals::kTotalID)), Cents(100 + moved));
        // The line's subtotal is in the file, counted or not.
        EXPECT_EQ(Cents(InvoiceValue(QStringLiteral("SELECT int_ProjectTotal FROM InvoiceTotalsTable WHERE "
                                                    "int_InvoiceNumber = 57 AND int_JobID = -1 AND int_GridNum = 6"))
                            .toDouble()),
                  Cents(c.amount));
        EXPECT_FALSE(invoice.Dirty());
    }
}

TEST_F(InvoiceItemsTest, DateAndNoteJoinTheLabelOnlyWithoutTheirColumns)
{
    const QDate day(2026, 3, 12);
    const QString shortDay = Utilities::FullYearDateText(day);
    struct Case {
        const char* name;
        QList<int> columns;
        QString code;
        QDate date;
        QString note;
        QString label;
    };
    const std::vector<Case> cases{
        {"date and notes columns", {7, 11, 14, 42}, InvoiceLineCode::kPayment, day, QStringLiteral("cheque"), QStringLiteral("Payment")},
        {"neither column", {11, 42}, InvoiceLineCode::kPayment, day, QStringLiteral("cheque"), QStringLiteral("Payment - ") + shortDay + QStringLiteral(" - cheque")},
        {"no notes column", {7, 11, 42}, InvoiceLineCode::kAdjustment, day, QStringLiteral("fee"), QStringLiteral("Adjustment - fee")},
        {"no date column", {11, 14, 42}, InvoiceLineCode::kInterest, day, QStringLiteral("late"), QStringLiteral("Interest - ") + shortDay},
        {"no date given", {11, 42}, InvoiceLineCode::kPreviousBalance, {}, QStringLiteral("carried"), QStringLiteral("Previous balance - carried")},
        {"retainer line", {11, 42}, InvoiceLineCode::kRetainer, {}, QStringLiteral("Applied to retainer"), QStringLiteral(" - Applied to retainer")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(invoices->Execute(QStringLiteral("DELETE FROM InvoiceDataTable")));
        InvoiceUnderTest invoice;
        SetUpInvoice(invoice, c.columns);
        ASSERT_TRUE(invoice.AddItem(c.code, 10, QStringLiteral("10.00"), c.date, c.note));
        EXPECT_EQ(LineColumn("ind_Category"), QVariantList{c.label});
        EXPECT_EQ(LineColumn("ind_Note"), QVariantList{c.note});
        EXPECT_EQ(LineColumn("ind_Date"), QVariantList{c.date.isValid() ? QStringLiteral("2026-03-12") : QString()});
    }
}

TEST_F(InvoiceItemsTest, LinesTakeFallingIdsAndTheNextGridNumber)
{
    InvoiceUnderTest invoice;
    SetUpInvoice(invoice, {7, 14});
    const auto first = Add(invoice, InvoiceLineCode::kPayment, -10);
    const auto second = Add(invoice, InvoiceLineCode::kAdjustment, 5);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->gridNum, 1);
    EXPECT_EQ(second->gridNum, 2);
    EXPECT_EQ(LineColumn("ind_JobID"), (QVariantList{-1, -2}));
    EXPECT_EQ(LineColumn("ind_GridNum"), (QVariantList{1, 2}));
    EXPECT_EQ(LineColumn("ind_InvoiceNum"), (QVariantList{57, 57}));
}

TEST_F(InvoiceItemsTest, PaymentsAndAdjustmentsComeOffToTheCentUnderCommaDecimals)
{
    UseCommaLocale();
    InvoiceUnderTest invoice;
    invoice.InvoiceNum = 57;
    invoice.Layout().columns.append(LayoutTest::ColumnOf(7));
    invoice.Layout().columns.append(LayoutTest::ColumnOf(14));
    invoice.Balance(1234.56);
    invoice.ReportTotals->AddTotal(1234.56, ReportSubTotals::kTotalID);

    const auto payment = Add(invoice, InvoiceLineCode::kPayment, -1234.56);
    const auto adjustment = Add(invoice, InvoiceLineCode::kAdjustment, 1000.005);
    ASSERT_TRUE(payment && adjustment);
    // The file keeps the amount in its own form, whatever the locale; the
    // number moves the balance.
    EXPECT_EQ(LineColumn("ind_Total").value(0).toString(), QStringLiteral("-1234.56"));
    EXPECT_EQ(Cents(invoice.Balance()), 100001);

    ASSERT_TRUE(invoice.RemovePayment(LineID(*payment)));
    EXPECT_EQ(Cents(invoice.Balance()), 223457);
    ASSERT_TRUE(invoice.RemoveAdjustment(LineID(*adjustment)));
    EXPECT_EQ(Cents(invoice.Balance()), 123456);
    EXPECT_EQ(Cents(invoice.ReportTotals->GetTotal(ReportSubTotals::kTotalID)), 123456);
    EXPECT_TRUE(LineColumn("ind_ID").isEmpty());
    EXPECT_EQ(InvoiceValue(QStringLiteral("SELECT COUNT(*) FROM InvoiceTotalsTable")).toInt(), 0);
    EXPECT_TRUE(invoice.GetInvoiceData().isEmpty());
}

TEST_F(InvoiceItemsTest, RemovalRefusesLinesOfTheOtherListAndKeepsEverythingWhenTheFileRefuses)
{
    InvoiceUnderTest invoice;
    SetUpInvoice(invoice, {7, 14}, {1});
    const auto payment = Add(invoice, InvoiceLineCode::kPayment, -50);
    const auto adjustment = Add(invoice, InvoiceLineCode::kAdjustment, -20);
    const auto interest = Add(invoice, InvoiceLineCode::kInterest, 7);
    ASSERT_TRUE(payment && adjustment && interest);
    ASSERT_EQ(Cents(invoice.Balance()), 3700);

    const auto unchanged = [&](const char* why) {
        SCOPED_TRACE(why);
        EXPECT_EQ(LineColumn("ind_ID").size(), 3);
        EXPECT_EQ(invoice.GetInvoiceData().size(), 4);
        EXPECT_EQ(invoice.Payments.size(), 1);
        EXPECT_EQ(invoice.Adjustments.size(), 1);
        EXPECT_EQ(Cents(invoice.Balance()), 3700);
    };
    EXPECT_FALSE(invoice.RemovePayment(LineID(*adjustment)));
    unchanged("an adjustment's id given as a payment's");
    EXPECT_FALSE(invoice.RemoveAdjustment(LineID(*interest)));
    unchanged("a balance line is in neither list");
    EXPECT_FALSE(invoice.RemovePayment(9999));
    unchanged("no such line");
    ForbidInvoiceLines("DELETE");
    EXPECT_FALSE(invoice.RemovePayment(LineID(*payment)));
    unchanged("the file refused the delete");
    ASSERT_TRUE(invoices->Execute(QStringLiteral("DROP TRIGGER refuse")));

    ASSERT_TRUE(invoice.RemovePayment(LineID(*payment)));
    EXPECT_EQ(Cents(invoice.Balance()), 8700);
    EXPECT_TRUE(invoice.Payments.isEmpty());
    EXPECT_FALSE(invoice.GetInvoiceData().contains(payment));
    EXPECT_EQ(LineColumn("ind_ID").size(), 2);
    // Its grid number is free for the next line only when it was the highest.
    EXPECT_EQ(Add(invoice, InvoiceLineCode::kPayment, -1)->gridNum, 5);
}

TEST_F(InvoiceItemsTest, AFailedWriteMovesNoTotalNoListAndNoId)
{
    InvoiceUnderTest invoice;
    SetUpInvoice(invoice, {7, 14}, {1});
    ForbidInvoiceLines("INSERT");
    for (const QString& code : {InvoiceLineCode::kPayment, InvoiceLineCode::kAdjustment, InvoiceLineCode::kInterest}) {
        SCOPED_TRACE(code.toStdString());
        EXPECT_FALSE(invoice.AddItem(code, -50, QStringLiteral("-50.00"), QDate(2026, 3, 12), QString()));
        EXPECT_EQ(Cents(invoice.Balance()), 10000);
        EXPECT_EQ(Cents(invoice.ReportTotals->GetTotal(ReportSubTotals::kTotalID)), 10000);
        EXPECT_TRUE(invoice.Payments.isEmpty());
        EXPECT_TRUE(invoice.Adjustments.isEmpty());
    }
    EXPECT_EQ(InvoiceValue(QStringLiteral("SELECT COUNT(*) FROM InvoiceTotalsTable")).toInt(), 0);
    ASSERT_TRUE(invoices->Execute(QStringLiteral("DROP TRIGGER refuse")));
    ASSERT_TRUE(Add(invoice, InvoiceLineCode::kPayment, -50));
    EXPECT_EQ(LineColumn("ind_JobID"), QVariantList{-1});
}

TEST_F(InvoiceItemsTest, WithoutAnInvoiceFileNothingIsAddedOrRemoved)
{
    InvoiceUnderTest invoice;
    SetUpInvoice(invoice, {7, 14});
    const auto payment = Add(invoice, InvoiceLineCode::kPayment, -50);
    ASSERT_TRUE(payment);
    DBOps::CloseInvoiceBase();
    EXPECT_FALSE(Add(invoice, InvoiceLineCode::kPayment, -5));
    EXPECT_FALSE(invoice.RemovePayment(LineID(*payment)));
    EXPECT_EQ(invoice.Payments.size(), 1);
    EXPECT_EQ(Cents(invoice.Balance()), 5000);
}

TEST_F(InvoiceItemsTest, TheWindowShowsCountedLinesAndTheTotalsMoveEvenWhenItHasGone)
{
    struct Case {
        const char* name;
        int window;
        bool exists;
        QString code;
        long long balance;
        int refreshes;
    };
    const std::vector<Case> cases{
        {"open window, payment", 3, true, InvoiceLineCode::kPayment, 5000, 1},
        {"open window, retainer line", 3, true, InvoiceLineCode::kRetainer, 10000, 0},
        {"window gone", 3, false, InvoiceLineCode::kPayment, 5000, 0},
        {"no window yet", 0, false, InvoiceLineCode::kPayment, 5000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        presenter->windowExists = c.exists;
        presenter->totalRefreshes = 0;
        InvoiceUnderTest invoice;
        SetUpInvoice(invoice, {7, 14});
        invoice.SetWindow(c.window);
        ASSERT_TRUE(Add(invoice, c.code, -50));
        EXPECT_EQ(Cents(invoice.Balance()), c.balance);
        EXPECT_EQ(presenter->totalRefreshes, c.refreshes);
    }
}

TEST_F(InvoiceItemsTest, ANewInvoiceStartsCleanAndEmptyAndKeepsTheBalanceAsGiven)
{
    InvoiceUnderTest invoice;
    EXPECT_EQ(invoice.Balance(), 0);
    EXPECT_FALSE(invoice.Dirty());
    EXPECT_TRUE(invoice.Payments.isEmpty() && invoice.Adjustments.isEmpty());
    EXPECT_TRUE(invoice.InvoiceJobIDs.isEmpty() && invoice.SummaryEntryIDs.isEmpty());
    EXPECT_FALSE(invoice.InvoiceTotals.has_value());
    invoice.Balance(-12.345);
    EXPECT_EQ(invoice.Balance(), -12.345);
    invoice.MakeClean();
    EXPECT_FALSE(invoice.Dirty());
}

TEST_F(InvoiceItemsTest, TheInvoiceFileIsReachedOnlyWhileADataFileIsOpen)
{
    EXPECT_EQ(Invoice::GetInvoiceDB(), invoices);
    DBOps::SetDataDB(nullptr);
    EXPECT_EQ(Invoice::GetInvoiceDB(), nullptr);
    ASSERT_TRUE(DBOps::OpenDataFile(folders.DataFile(QStringLiteral("Quillmark Manager Data.qm7m"))));
    DBOps::CloseInvoiceBase();
    EXPECT_EQ(Invoice::GetInvoiceDB(), nullptr);
}

TEST_F(InvoiceItemsFixture, StoreRewritesAGroupsSubtotalRowsWithoutAnInvoice)
{
    // The store writes a group's subtotal blocks from the group and the
    // number alone; writing them again replaces them.
    ReportData group;
    group.JobID = 9;
    group.gridNum = 4;
    group.TotalLabelStr = QStringLiteral("Total for O'Brien");
    group.TypeStr = QStringLiteral("Project");
    auto primary = std::make_shared<ReportSubTotals>();
    primary->AddTotal(120.5, ReportSubTotals::kTotalID);
    auto secondary = std::make_shared<ReportSubTotals>();
    secondary->AddTotal(2.25, FieldId::Hours);
    secondary->SetName(QStringLiteral("Time"));
    group.Subtotals(primary);
    group.SecondarySubtotals = secondary;
    for (int pass = 0; pass < 2; ++pass) {
        ASSERT_TRUE(InvoiceStore::SaveSubtotals(61, group, *invoices)) << pass;
        EXPECT_EQ(InvoiceValue(QStringLiteral("SELECT group_concat(int_BlockNum || ':' || int_Label || ':' || "
                                              "int_ProjectTotal || ':' || int_HoursTotal, '|') FROM "
                                              "(SELECT * FROM InvoiceTotalsTable WHERE int_InvoiceNumber = 61 AND "
                                              "int_JobID = 9 AND int_GridNum = 4 AND int_TypeStr = 'Project' "
                                              "ORDER BY int_BlockNum)"))
                      .toString(),
                  QStringLiteral("1:Total for O'Brien:120.5:0.0|2:Time:0.0:2.25"))
            << pass;
    }
    EXPECT_EQ(InvoiceValue(QStringLiteral("SELECT COUNT(*) FROM InvoiceTotalsTable")).toInt(), 2);
}
