/*
 * Saves invoice lines and subtotal rows to a fresh invoice file, selects them back and checks what
 * MakeExistingInvoiceData makes of them in a ReportData group. The saving and selecting helpers
 * share one invoice number and find a group by its job and grid numbers, so each group in a test
 * needs a pair of its own. Saving has to come before selecting, and the order of saving matters,
 * because the first three subtotal rows are told apart by position alone. The remaining tests
 * leave the subtotals out, give an empty result of them, or pass earlier projects from which a
 * group can take its names.
 */
#include "ReportEntriesTestFile.h"

#include "data/DBOps.h"
#include "data/OBDataBase.h"
#include "data/RecordSet.h"
#include "invoices/Invoice.h"
#include "reports/engine/ReportData.h"
#include "reports/engine/ReportSubTotals.h"

#include <gtest/gtest.h>

namespace {

// Written by both save helpers and asked for by both selects; if they differed, the selects would
// find no rows.
constexpr int kInvoiceNumber = 1042;

// An invoice reopened from the invoice file.
class ReopenedInvoice : public Invoice {
public:
    ReopenedInvoice() : Invoice(9) {}
    // Answers true whatever the base class holds, so a test needs no saved invoice loaded first.
    [[nodiscard]] bool IsExistingInvoice() const override { return true; }
};

// The field order is also the order of the values in kSaved, which is filled by position. Swapping
// two fields of type double would still compile and would mix up the amounts.
struct SavedTotals {
    double hours;
    double net;
    double markup;
    double tax1;
    double tax2;
    double tax3;
    double writeoffs;
    double total;
    const char* label;
};

// Four saved subtotal rows, distinct in every amount.
const SavedTotals kSaved[] = {
    {3.25, 487.5, 22.5, 18, 0, 0, 0, 528, "Audit Subtotal"},
    {3.25, 450, 22.5, 18, 0, 0, 0, 490.5, "Time Subtotal"},
    {0, 37.5, 0, 0, 1.5, 0, 0, 39, "Expense Subtotal"},
    {9, 9, 9, 9, 9, 9, 9, 9, "Stray"},
};

// Compares the amounts exactly. That works because the values in kSaved are whole numbers, halves
// or quarters, which a double holds without rounding; an amount such as 0.10 would call for a
// tolerance.
void ExpectTotals(const ReportSubTotals* totals, const SavedTotals& saved, const char* which)
{
    // ASSERT leaves only this helper. A missing accumulator is reported here without being read,
    // and the calling test goes on.
    ASSERT_TRUE(totals) << which;
    EXPECT_EQ(totals->hours, saved.hours) << which;
    EXPECT_EQ(totals->Net, saved.net) << which;
    EXPECT_EQ(totals->Markup, saved.markup) << which;
    EXPECT_EQ(totals->Tax1, saved.tax1) << which;
    EXPECT_EQ(totals->Tax2, saved.tax2) << which;
    EXPECT_EQ(totals->Tax3, saved.tax3) << which;
    EXPECT_EQ(totals->Writeoff, saved.writeoffs) << which;
    EXPECT_EQ(totals->Total, saved.total) << which;
    EXPECT_EQ(totals->GetName(), QString::fromLatin1(saved.label)) << which;
}

} // namespace

// Groups rebuilt from an invoice file made here: the lines and subtotal
// rows of one saved group, selected as the invoice reopens them.
class ReportDataSavedInvoiceTest : public ReportEntriesTestFile {
protected:
    ReportDataSavedInvoiceTest()
    {
        // EXPECT is used because gtest's ASSERT macros return from the function, which a
        // constructor doesn't allow.
        EXPECT_TRUE(DBOps::NewInvoiceFile(folders.DataFile(QStringLiteral("Invoices.qmmi"))));
        invoices = DBOps::InvoiceDB();
        EXPECT_TRUE(invoices);
    }

    // The texts are the twelve display columns from date to total, in the order of the INSERT.
    // Amounts go in as the invoice showed them, "$225.00" and not 225, since the tests check that
    // these texts come back.
    void SaveLine(int jobID, int gridNum, const QStringList& texts, int type) const
    {
        // Four values before the texts and two after make the 18 that the statement binds; another
        // count would shift or miss columns. ASSERT only leaves the helper, so nothing is saved
        // then and the test goes on.
        ASSERT_EQ(texts.size(), 12);
        QVariantList values{0, jobID, kInvoiceNumber, gridNum};
        for (const QString& text : texts)
            values << text;
        // The zero fills ind_ATR, and the type code comes last.
        values << 0 << type;
        EXPECT_TRUE(invoices->Execute(
            QStringLiteral("INSERT INTO InvoiceDataTable (ind_EntryID, ind_JobID, ind_InvoiceNum, ind_GridNum, "
                           "ind_Date, ind_Category, ind_Note, ind_Hours, ind_Rate, ind_Net, ind_Markup, ind_Tax1, "
                           "ind_Tax2, ind_Tax3, ind_Writeoff, ind_Total, ind_ATR, ind_TypeCode) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            values));
    }

    // Each call adds one row, and the order of the calls decides which subtotal a row becomes. The
    // label is bound before the grid number, as in the column list, though the parameters suggest
    // otherwise.
    void SaveTotals(int jobID, int gridNum, const SavedTotals& t) const
    {
        EXPECT_TRUE(invoices->Execute(
            QStringLiteral("INSERT INTO InvoiceTotalsTable (int_InvoiceNumber, int_JobID, int_HoursTotal, "
                           "int_NetTotal, int_MarkupTotal, int_Tax1Total, int_Tax2Total, int_Tax3Total, "
                           "int_WriteoffsTotal, int_ProjectTotal, int_Label, int_GridNum, int_BlockNum, int_TypeStr) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, '')"),
            {kInvoiceNumber, jobID, t.hours, t.net, t.markup, t.tax1, t.tax2, t.tax3, t.writeoffs, t.total,
             QString::fromLatin1(t.label), gridNum}));
    }

    // The saved lines of one group, with the column names the builder reads.
    [[nodiscard]] std::unique_ptr<RecordSet> Lines(int jobID, int gridNum) const
    {
        // The aliases are what the builder looks for, so a renamed one would lose its column. The
        // grid number is fixed by the WHERE clause, which leaves ind_ID to order the lines.
        auto lines = invoices->DBSelect(
            QStringLiteral("SELECT ind_JobID AS JobID, ind_ID AS EntryID, ind_GridNum, ind_Date AS Date, "
                           "ind_Category AS Category, ind_Note AS Note, ind_Hours AS Hours, ind_Rate AS Rate, "
                           "ind_Net AS Net, ind_Markup AS Markup, ind_Tax1 AS Tax1, ind_Tax2 AS Tax2, "
                           "ind_Tax3 AS TAx3, ind_Writeoff AS Writeoff, ind_Total AS EntryTotal, ind_ATR AS ATR, "
                           "ind_TypeCode AS type FROM InvoiceDataTable WHERE ind_InvoiceNum = ? AND ind_JobID = ? "
                           "AND ind_GridNum = ? ORDER BY ind_GridNum DESC, ind_ID ASC"),
            {kInvoiceNumber, jobID, gridNum});
        EXPECT_TRUE(lines);
        return lines;
    }

    [[nodiscard]] std::unique_ptr<RecordSet> Totals(int jobID, int gridNum) const
    {
        // The order by int_ID matters: the builder takes the first row as the primary subtotal,
        // the second as the secondary and the third as the tertiary.
        auto totals = invoices->DBSelect(QStringLiteral("SELECT * FROM InvoiceTotalsTable WHERE int_InvoiceNumber = ? "
                                                        "AND int_JobID = ? AND int_GridNum = ? ORDER BY int_ID"),
                                         {kInvoiceNumber, jobID, gridNum});
        EXPECT_TRUE(totals);
        return totals;
    }

    // Fetched from DBOps after the file is made; the fixture uses it but never deletes it.
    OBDataBase* invoices = nullptr;
    ReopenedInvoice invoice;
};

TEST_F(ReportDataSavedInvoiceTest, EverySavedSubtotalRowComesBack)
{
    const std::shared_ptr<ReportLayout> grid = Grid({7, 11, 14, 13, 5, 12, 31, 20, 22, 42});
    struct Case {
        int jobID; // 0: a group that is no project's, so the builder gives it no accumulator
        int savedRows;
    };
    // One row gives a primary subtotal alone and three give all of them. With four, the row
    // labelled "Stray" must not reach an accumulator. Each count is tried with a project and
    // without one, where the saved row needs an accumulator that the builder has not made.
    const Case cases[] = {{7, 1}, {7, 3}, {7, 4}, {0, 1}, {0, 3}, {0, 4}};
    int gridNum = 0;
    for (const Case& c : cases) {
        // The cases share one file, so each takes its own grid number, 1 to 6; otherwise the
        // selects would also return the lines of earlier cases.
        ++gridNum;
        SaveLine(c.jobID, gridNum,
                 {QStringLiteral("1/15/08"), QStringLiteral("Research"), QStringLiteral("Fieldwork"), QStringLiteral("1.50"), QStringLiteral("$150.00"), QStringLiteral("$225.00"), QStringLiteral("$22.50"), QStringLiteral("$18.00"), QStringLiteral(""), QStringLiteral(""),
                  QStringLiteral(""), QStringLiteral("$265.50")},
                 0);
        for (int i = 0; i < c.savedRows; ++i)
            SaveTotals(c.jobID, gridNum, kSaved[i]);

        ReportData group(&invoice);
        // Set beforehand to show what a lone saved row does to it: the check further down compares
        // the pointers, so even an equal accumulator put in its place would fail.
        const auto previousSecondary = std::make_shared<ReportSubTotals>();
        group.SecondarySubtotals = previousSecondary;
        auto lines = Lines(c.jobID, gridNum);
        auto totals = Totals(c.jobID, gridNum);
        group.MakeExistingInvoiceData(&invoice, *lines, grid, totals.get());

        const std::string name = std::to_string(c.jobID) + "/" + std::to_string(c.savedRows);
        EXPECT_TRUE(group.AlreadyFormatted) << name;
        ExpectTotals(group.Subtotals().get(), kSaved[0], "primary");
        if (c.savedRows >= 3) {
            ExpectTotals(group.SecondarySubtotals.get(), kSaved[1], "secondary");
            ExpectTotals(group.TertiarySubtotals.get(), kSaved[2], "tertiary");
        } else {
            EXPECT_EQ(group.SecondarySubtotals, previousSecondary) << name;
            EXPECT_FALSE(group.TertiarySubtotals) << name;
        }
        // The group's lines show what the invoice showed.
        ASSERT_EQ(group.DataArr().size(), 1) << name;
        EXPECT_EQ(group.DataArr()[0].Text(QStringLiteral("Rate")), QStringLiteral("$150.00"));
        EXPECT_EQ(group.DataArr()[0].Text(QStringLiteral("EntryTotal")), QStringLiteral("$265.50"));
    }
}

TEST_F(ReportDataSavedInvoiceTest, SavedLinesKeepTheirTextsAndCountPaymentsAndAdjustments)
{
    SaveLine(7, 1,
             {QStringLiteral("1/15/08"), QStringLiteral("Research"), QStringLiteral("Fieldwork"), QStringLiteral("1.50"), QStringLiteral("$150.00"), QStringLiteral("$1,080.25"), QStringLiteral("$0.00"), QStringLiteral("$0.00"), QStringLiteral("$0.00"), QStringLiteral("$0.00"),
              QStringLiteral("$0.00"), QStringLiteral("$1,080.25")},
             0);
    SaveLine(7, 1, {QStringLiteral("1/20/08"), QStringLiteral("Payment"), QStringLiteral("Check 311"), QStringLiteral(""), QStringLiteral(""), QStringLiteral(""), QStringLiteral(""), QStringLiteral(""), QStringLiteral(""), QStringLiteral(""), QStringLiteral(""), QStringLiteral("-$500.00")}, 47);
    SaveLine(7, 1, {QStringLiteral("1/21/08"), QStringLiteral("Adjustment"), QStringLiteral("Discount"), QStringLiteral(""), QStringLiteral(""), QStringLiteral(""), QStringLiteral(""), QStringLiteral(""), QStringLiteral(""), QStringLiteral(""), QStringLiteral(""), QStringLiteral("-$20.00")}, 54);
    SaveLine(7, 1, {QStringLiteral("1/22/08"), QStringLiteral("Adjustment"), QStringLiteral("Late fee"), QStringLiteral(""), QStringLiteral(""), QStringLiteral(""), QStringLiteral(""), QStringLiteral(""), QStringLiteral(""), QStringLiteral(""), QStringLiteral(""), QStringLiteral("$5.00")}, 54);

    ReportData group(&invoice);
    // Set before the build, which must leave it alone and not make a new text from the project.
    group.MainBodyFldStr = QStringLiteral("Acme:Audit (as saved)");
    auto lines = Lines(7, 1);
    group.MakeExistingInvoiceData(&invoice, *lines, Grid({7, 11, 14, 13, 5, 12, 42}), nullptr);

    EXPECT_EQ(group.MainBodyFldStr, QStringLiteral("Acme:Audit (as saved)"));
    // Payments are the lines of type 47 and adjustments those of type 54, whatever their sign: the
    // -$20.00 discount and the $5.00 late fee both count.
    EXPECT_EQ(group.PaymentCount, 1);
    EXPECT_EQ(group.AdjustmentCount, 2);
    EXPECT_EQ(group.JobID, 7);
    // No saved subtotal rows: the accumulator is the builder's own, empty.
    ASSERT_TRUE(group.Subtotals());
    // The lines come to 1,080.25 - 500 - 20 + 5 = 565.25, yet the total is zero: the build makes
    // an accumulator for project 7 but adds nothing to it.
    EXPECT_EQ(group.Subtotals()->Total, 0.0);
    EXPECT_FALSE(group.SecondarySubtotals);

    const QStringList keys{QStringLiteral("Date"), QStringLiteral("Category"), QStringLiteral("Note"), QStringLiteral("Hours"), QStringLiteral("Rate"), QStringLiteral("Net"), QStringLiteral("EntryTotal"), QStringLiteral("Type")};
    // Only empty cells change: empty hours and net show "--" and an empty rate shows "NR". Cells
    // with a text, "$1,080.25" among them, come back letter for letter.
    const QList<QStringList> expected{
        {QStringLiteral("1/15/08"), QStringLiteral("Research"), QStringLiteral("Fieldwork"), QStringLiteral("1.50"), QStringLiteral("$150.00"), QStringLiteral("$1,080.25"), QStringLiteral("$1,080.25"), QStringLiteral("0")},
        {QStringLiteral("1/20/08"), QStringLiteral("Payment"), QStringLiteral("Check 311"), QStringLiteral("--"), QStringLiteral("NR"), QStringLiteral("--"), QStringLiteral("-$500.00"), QStringLiteral("47")},
        {QStringLiteral("1/21/08"), QStringLiteral("Adjustment"), QStringLiteral("Discount"), QStringLiteral("--"), QStringLiteral("NR"), QStringLiteral("--"), QStringLiteral("-$20.00"), QStringLiteral("54")},
        {QStringLiteral("1/22/08"), QStringLiteral("Adjustment"), QStringLiteral("Late fee"), QStringLiteral("--"), QStringLiteral("NR"), QStringLiteral("--"), QStringLiteral("$5.00"), QStringLiteral("54")},
    };
    ASSERT_EQ(group.DataArr().size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        QStringList texts;
        for (const QString& key : keys)
            texts << group.DataArr()[i].Text(key);
        EXPECT_EQ(texts, expected[i]) << i;
    }
}

TEST_F(ReportDataSavedInvoiceTest, SubtotalRowsWithoutAnyRowLeaveTheAccumulatorsAsBuilt)
{
    SaveLine(0, 1, {QStringLiteral("1/15/08"), QStringLiteral("Research"), QStringLiteral(""), QStringLiteral("1.00"), QStringLiteral("$150.00"), QStringLiteral("$150.00"), QStringLiteral(""), QStringLiteral(""), QStringLiteral(""), QStringLiteral(""), QStringLiteral(""), QStringLiteral("$150.00")}, 0);
    ReportData group(&invoice);
    auto lines = Lines(0, 1);
    auto totals = Totals(0, 1);
    // Makes sure this is a result without rows, which is another case than the null pointer passed
    // in the test above.
    ASSERT_TRUE(totals->AtEnd());
    group.MakeExistingInvoiceData(&invoice, *lines, Grid({7, 12, 42}), totals.get());
    EXPECT_FALSE(group.Subtotals());
    EXPECT_FALSE(group.SecondarySubtotals);
    EXPECT_FALSE(group.TertiarySubtotals);
}

TEST_F(ReportDataSavedInvoiceTest, AnAddedLineOfABalanceForwardInvoiceNamesTheEarlierProject)
{
    const int client = AddClient(QStringLiteral("Acme"));
    AddProject(21, client, QStringLiteral("J-21"), QStringLiteral("Audit"));
    AddProject(22, client, QStringLiteral("J-22"), QStringLiteral("Old audit"), true);
    // The line belongs to job -1, which is none of the projects added here, so the names can come
    // only from the earlier rows.
    SaveLine(-1, 4, {QStringLiteral("1/20/08"), QStringLiteral("Previous balance"), QStringLiteral("Invoice # 40"), QStringLiteral("--"), QStringLiteral(""), QStringLiteral(""), QStringLiteral(""), QStringLiteral(""), QStringLiteral(""), QStringLiteral(""), QStringLiteral(""), QStringLiteral("$300.00")}, 0);

    struct Case {
        QString projectBefore;
        std::vector<QVariantList> earlierRows;
        QString project;
        QString client;
        QString jobNum;
    };
    // The first earlier row decides: 21 before 22 gives "Audit". A project name already there
    // stops the lookup altogether, so client and job number stay empty too. No rows, or an id such
    // as 999 that no project has, leave all three empty.
    const Case cases[] = {
        {QString(), {{21}, {22}}, QStringLiteral("Audit"), QStringLiteral("Acme"), QStringLiteral("J-21")},
        {QString(), {{22}}, QStringLiteral("Old audit"), QStringLiteral("Acme"), QStringLiteral("J-22")},
        {QStringLiteral("Kept"), {{21}}, QStringLiteral("Kept"), QStringLiteral(""), QStringLiteral("")},
        {QString(), {}, QStringLiteral(""), QStringLiteral(""), QStringLiteral("")},
        {QString(), {{999}}, QStringLiteral(""), QStringLiteral(""), QStringLiteral("")},
    };
    for (const Case& c : cases) {
        ReportData group(&invoice);
        group.project = c.projectBefore;
        // Built in memory with the one column JobID; a case without rows gives a result that is
        // empty but not null.
        RecordSet earlier({QStringLiteral("JobID")}, c.earlierRows);
        auto lines = Lines(-1, 4);
        group.MakeExistingInvoiceData(&invoice, *lines, Grid({7, 11, 14, 42}), nullptr, &earlier);
        EXPECT_EQ(group.project, c.project) << c.earlierRows.size();
        EXPECT_EQ(group.client, c.client) << c.earlierRows.size();
        EXPECT_EQ(group.jobNum, c.jobNum) << c.earlierRows.size();
        ASSERT_EQ(group.DataArr().size(), 1);
    }
}
