// An invoice made from the data file and saved, read back from the invoice
// file with SQLite: every line carries its entry's own figures, each part
// rounded to the cent, and every subtotal and total the sum of the lines
// it counts, for taxed, marked-up, written-off, retainer-paid and expense
// entries, summarized and detailed.

#include "InvoiceItemsFixture.h"

#include "data/ClientListing.h"
#include "invoices/InvoiceStore.h"
#include "reports/engine/ReportSubTotals.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

namespace {

constexpr int kMadeRowsNumber = 57;

// A saved money text in cents; none for a text without an amount.
std::optional<long long> MadeRowsCents(const QVariant& value)
{
    if (value.isNull())
        return std::nullopt;
    QString digits;
    for (const QChar c : value.toString()) {
        if (c.isDigit() || c == u'-' || c == u'.')
            digits += c;
    }
    bool ok = false;
    const double amount = digits.toDouble(&ok);
    if (!ok || digits == QLatin1String("-"))
        return std::nullopt;
    return std::llround(amount * 100);
}

class InvoiceMadeRowsTest : public InvoiceItemsFixture {
protected:
    // The rows read from the invoice file with SQLite, from outside.
    struct SavedLine {
        int entryID = 0;
        int atr = 0;
        QString category;
        std::map<std::string, std::optional<long long>> cents;
    };
    [[nodiscard]] std::vector<SavedLine> SavedLines() const
    {
        std::vector<SavedLine> saved;
        sqlite3* file = nullptr;
        EXPECT_EQ(sqlite3_open_v2(QFile::encodeName(DBOps::gInvoiceFile()).constData(), &file, SQLITE_OPEN_READONLY,
                                  nullptr),
                  SQLITE_OK);
        sqlite3_stmt* statement = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(file,
                                     "SELECT ind_EntryID, ind_ATR, ind_Category, ind_Net, ind_Markup, ind_Tax1, "
                                     "ind_Tax2, ind_Tax3, ind_Writeoff, ind_Total FROM InvoiceDataTable WHERE "
                                     "ind_InvoiceNum = ? AND ind_EntryID > 0 ORDER BY ind_ID",
                                     -1, &statement, nullptr),
                  SQLITE_OK);
        sqlite3_bind_int(statement, 1, kMadeRowsNumber);
        static const char* const names[] = {"net", "markup", "tax1", "tax2", "tax3", "writeoff", "total"};
        while (sqlite3_step(statement) == SQLITE_ROW) {
            SavedLine line;
            line.entryID = sqlite3_column_int(statement, 0);
            line.atr = sqlite3_column_int(statement, 1);
            line.category = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 2)));
            for (int c = 0; c < 7; ++c) {
                const QVariant value = sqlite3_column_type(statement, 3 + c) == SQLITE_NULL
                                           ? QVariant()
                                           : QVariant(QString::fromUtf8(reinterpret_cast<const char*>(
                                                 sqlite3_column_text(statement, 3 + c))));
                line.cents[names[c]] = MadeRowsCents(value);
            }
            saved.push_back(line);
        }
        sqlite3_finalize(statement);
        sqlite3_close(file);
        return saved;
    }

    // One column of the invoice's InvoiceTable row, in cents.
    [[nodiscard]] long long InvoiceCents(const char* column) const
    {
        return std::llround(InvoiceValue(QStringLiteral("SELECT %1 FROM InvoiceTable WHERE in_Number = ?")
                                             .arg(QLatin1StringView(column)),
                                         {kMadeRowsNumber})
                                .toDouble()
                            * 100);
    }
};

} // namespace

// The entries of one invoice: a retainer deposit, a taxed and marked-up
// entry, a written-off one, a taxed expense, one paid from the retainer
// and one whose markup rounds; each line's total and each saved sum is
// worked out here from the stored amounts, each part rounded to the cent.
TEST_F(InvoiceMadeRowsTest, SavedLinesAndSumsAreTheEntriesOwnToTheCent)
{
    Prefs::BoolPrefs(Prefs::kShowCents) = true;
    const int deposit = Add({.category = Retainer, .type = -4, .day = kDay - 5, .net = 1000});
    const int taxed = Add({.hours = 1.5, .net = 150, .markup = 10, .tax1 = 12.5});
    const int writtenOff = Add({.hours = 2, .net = 199.99, .tax2 = 5.55, .writeoff = 20});
    const int expense = Add({.category = Travel, .type = 1, .hours = 3, .net = 45.1, .tax3 = 1.23});
    const int applied = Add({.hours = 1, .net = 100, .applied = true});
    const int rounded = Add({.hours = 0.75, .net = 80.1, .markup = 12.5});
    // Each entry's total: net, markup (the rounded net times the rate,
    // rounded), taxes, less the write-off.
    const std::map<int, long long> totals{{deposit, 100000}, {taxed, 15000 + 1500 + 1250},
                                          {writtenOff, 19999 + 555 - 2000}, {expense, 4510 + 123},
                                          {applied, 10000}, {rounded, 8010 + 1001}};
    struct Case {
        const char* name;
        bool summarize;
        // The saved lines: entry id (of the first entry a summary row adds)
        // and total in cents, in order.
        std::vector<std::pair<int, long long>> lines;
    };
    const std::vector<Case> cases{
        {"detailed",
         false,
         {{deposit, totals.at(deposit)},
          {taxed, totals.at(taxed)},
          {writtenOff, totals.at(writtenOff)},
          {expense, totals.at(expense)},
          {applied, totals.at(applied)},
          {rounded, totals.at(rounded)}}},
        {"summarized",
         true,
         {{deposit, totals.at(deposit)},
          {taxed, totals.at(taxed) + totals.at(writtenOff) + totals.at(rounded)},
          {applied, totals.at(applied)},
          {expense, totals.at(expense)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto invoice = NewInvoiceOfEveryEntry();
        invoice->IncludeRetainers = invoice->IncludeAppliedToRetainer = invoice->IncludeRetainerActivity = true;
        const auto client = std::dynamic_pointer_cast<ClientListing>(files.FindItemByID(ListKind::Clients, acme));
        ASSERT_EQ(invoice->MakeInvoice({Alpha}, client, kDay + 10, kMadeRowsNumber, c.summarize, {}, false), 5);
        // Its rows were read without the report's project and client joins.
        EXPECT_FALSE(invoice->BuildRowsSelectClause().contains(QStringLiteral("ProjectTable")));
        ASSERT_TRUE(InvoiceStore(*invoice).SaveInvoice());

        std::vector<std::pair<int, long long>> savedLines;
        for (const SavedLine& line : SavedLines()) {
            savedLines.emplace_back(line.entryID, line.cents.at("total").value_or(-1));
            // Only the row the retainer pays is marked so.
            EXPECT_EQ(line.atr, line.entryID == applied ? 1 : 0) << line.entryID;
        }
        EXPECT_EQ(savedLines, c.lines);
        // The sums count every row but the one the retainer pays.
        EXPECT_EQ(InvoiceCents("in_TotalNet"), 100000 + 15000 + 19999 + 4510 + 8010);
        EXPECT_EQ(InvoiceCents("in_TotalMarkup"), 1500 + 1001);
        EXPECT_EQ(InvoiceCents("in_TotalTax1"), 1250);
        EXPECT_EQ(InvoiceCents("in_TotalTax2"), 555);
        EXPECT_EQ(InvoiceCents("in_TotalTax3"), 123);
        EXPECT_EQ(InvoiceCents("in_TotalWriteoff"), 2000);
        const long long charged = totals.at(deposit) + totals.at(taxed) + totals.at(writtenOff) + totals.at(expense)
                                  + totals.at(rounded);
        EXPECT_EQ(InvoiceCents("in_TotalCharges"), charged);
        EXPECT_EQ(InvoiceCents("in_Balance"), charged);
        // The project's subtotal row, and the lines shown beside it: what
        // the retainer pays and still holds, and each tax billed.
        std::map<int, std::pair<long long, long long>> rows;
        auto saved = invoices->DBSelect(QStringLiteral("SELECT int_JobID, int_ProjectTotal, int_HoursTotal FROM "
                                                       "InvoiceTotalsTable WHERE int_InvoiceNumber = ?"),
                                        {kMadeRowsNumber});
        ASSERT_TRUE(saved);
        for (; !saved->AtEnd(); saved->MoveNext())
            rows[static_cast<int>(saved->Int(0))] = {std::llround(saved->Double(1) * 100),
                                                     std::llround(saved->Double(2) * 100)};
        const std::map<int, std::pair<long long, long long>> expected{
            {Alpha, {charged, 150 + 200 + 75}}, {-1, {10000, 0}}, {-2, {90000, 0}}, {-3, {0, 0}},
            {-4, {1250, 0}},                     {-5, {555, 0}},   {-6, {123, 0}}};
        EXPECT_EQ(rows, expected);

        ASSERT_TRUE(invoice->RestoreInvoicedEntries());
        for (const char* table : {"InvoiceDataTable", "InvoiceTotalsTable", "InvoiceProjectTable", "InvoiceTable"})
            ASSERT_TRUE(invoices->Execute(QStringLiteral("DELETE FROM %1").arg(QLatin1StringView(table))));
        modReport::RemoveReportDictEntry(invoice->ReportID);
    }
}

// A project of many more entries than an invoice reads at a time, their
// amounts differing row by row: its saved lines are each of its entries
// once, in the order of their days, each with its own total, and the saved
// sums and the project's subtotal row are theirs to the cent.
TEST_F(InvoiceMadeRowsTest, ALongProjectsLinesAreItsEntriesInTheirOrderAndItsSumsTheirs)
{
    Prefs::BoolPrefs(Prefs::kShowCents) = true;
    AddEntries(2400);
    std::vector<Line> alpha = Where([](const Line& l) { return l.project == Alpha; });
    ASSERT_GT(alpha.size(), 1500U);
    std::stable_sort(alpha.begin(), alpha.end(),
                     [](const Line& a, const Line& b) { return std::pair(a.day, a.id) < std::pair(b.day, b.id); });
    std::vector<std::pair<int, long long>> expectedLines;
    long long hours = 0;
    for (const Line& l : alpha) {
        expectedLines.emplace_back(l.id, Cents(l.Total()));
        if (l.type == 0)
            hours += Cents(l.hours);
    }
    // The file holds no retainer: the rows marked as paid from one count as
    // any other.
    const Sums sums = SumOf(alpha);

    auto invoice = NewInvoiceOfEveryEntry();
    invoice->IncludeRetainers = invoice->IncludeAppliedToRetainer = true;
    const auto client = std::dynamic_pointer_cast<ClientListing>(files.FindItemByID(ListKind::Clients, acme));
    ASSERT_EQ(invoice->MakeInvoice({Alpha}, client, kDay + 10, kMadeRowsNumber, false, {}, false), 5);
    ASSERT_TRUE(InvoiceStore(*invoice).SaveInvoice());

    std::vector<std::pair<int, long long>> savedLines;
    for (const SavedLine& line : SavedLines())
        savedLines.emplace_back(line.entryID, line.cents.at("total").value_or(-1));
    EXPECT_EQ(savedLines, expectedLines);
    EXPECT_EQ(InvoiceCents("in_TotalNet"), Cents(sums.net));
    EXPECT_EQ(InvoiceCents("in_TotalMarkup"), Cents(sums.markup));
    EXPECT_EQ(InvoiceCents("in_TotalTax1"), Cents(sums.tax1));
    EXPECT_EQ(InvoiceCents("in_TotalTax2"), Cents(sums.tax2));
    EXPECT_EQ(InvoiceCents("in_TotalTax3"), Cents(sums.tax3));
    EXPECT_EQ(InvoiceCents("in_TotalWriteoff"), Cents(sums.writeoff));
    EXPECT_EQ(InvoiceCents("in_TotalCharges"), Cents(sums.total));
    auto project = invoices->DBSelect(QStringLiteral("SELECT int_ProjectTotal, int_HoursTotal FROM InvoiceTotalsTable "
                                                     "WHERE int_InvoiceNumber = ? AND int_JobID = ?"),
                                      {kMadeRowsNumber, Alpha});
    ASSERT_TRUE(project && !project->AtEnd());
    EXPECT_EQ(std::llround(project->Double(0) * 100), Cents(sums.total));
    EXPECT_EQ(std::llround(project->Double(1) * 100), hours);
    modReport::RemoveReportDictEntry(invoice->ReportID);
}
