// An invoice made from the data file and saved: what the save writes is
// what the making gathered, however many entries it bills.

#include "InvoiceItemsFixture.h"

#include "data/ClientListing.h"
#include "data/EntryType.h"
#include "data/OBDataBase.h"
#include "data/SmallCacheScope.h"
#include "invoices/InvoiceStore.h"
#include "reports/engine/ReportData.h"
#include "reports/engine/ReportSubTotals.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <algorithm>
#include <vector>

namespace {

constexpr int kNumber = 57;
constexpr int kFiling = 12;
// More entries than one read of a project's rows takes, and than the
// save stamps with one statement.
constexpr int kLongProject = 5200;
constexpr int kShortProject = 300;

class InvoiceSaveMadeTest : public InvoiceItemsFixture {
protected:
    InvoiceSaveMadeTest()
    {
        AddProject(kFiling, acme, QStringLiteral("1012"), QStringLiteral("Filing"));
        Exec(QStringLiteral("BEGIN"));
        for (int i = 0; i < kLongProject + kShortProject; ++i) {
            // Every seventh entry of the long project is an expense.
            const bool expense = i < kLongProject && i % 7 == 3;
            ids << Add({.project = i < kLongProject ? Alpha : kFiling,
                        .category = expense ? Travel : Research,
                        .type = expense ? 1 : 0,
                        .day = kDay - i % 40,
                        .hours = 0.25 * (i % 7 + 1),
                        .net = 10.0 + 0.01 * (i % 997),
                        .markup = i % 5 == 0 ? 12.5 : 0});
        }
        Exec(QStringLiteral("COMMIT"));
    }

    std::shared_ptr<Invoice> Made()
    {
        auto invoice = NewInvoiceOfEveryEntry();
        const auto client = std::dynamic_pointer_cast<ClientListing>(files.FindItemByID(ListKind::Clients, acme));
        EXPECT_EQ(invoice->MakeInvoice({Alpha, kFiling}, client, kDay + 10, kNumber, false, {}, false), 5);
        return invoice;
    }

    // Each gathered line's entry id and total, group by group: the total
    // shown (the plain locale's "1,234.5" form, no currency symbol here) as
    // the file keeps it, a plain decimal with two places.
    static QStringList Gathered(const Invoice& invoice)
    {
        QStringList gathered;
        for (const auto& group : invoice.GetInvoiceData()) {
            if (!group || group->JobID < 0)
                continue;
            for (const ReportRow& row : group->DataArr()) {
                QString shown = row.Text(QStringLiteral("EntryTotal"));
                bool ok = false;
                const double total = shown.remove(QLatin1Char(',')).toDouble(&ok);
                EXPECT_TRUE(ok) << shown.toStdString();
                gathered << row.Text(QStringLiteral("ID")) + QLatin1Char(' ') + QString::number(total, 'f', 2);
            }
        }
        return gathered;
    }

    [[nodiscard]] QStringList Saved() const
    {
        const QVariantList entries = LineColumn("ind_EntryID");
        const QVariantList totals = LineColumn("ind_Total");
        QStringList saved;
        for (qsizetype i = 0; i < entries.size(); ++i) {
            if (entries.at(i).toInt() > 0)
                saved << entries.at(i).toString() + QLatin1Char(' ') + totals.at(i).toString();
        }
        return saved;
    }

    [[nodiscard]] int Stamped() const
    {
        return Value(QStringLiteral("SELECT COUNT(*) FROM DataEntryTable WHERE de_InvoiceNumber = ? AND de_Type <> 3"),
                     {kNumber})
            .toInt();
    }

    // The bytes of pages the data file's connection holds now, and the
    // cache size it keeps, as the engine tells them.
    long long CacheBytes() const
    {
        int used = 0;
        int highest = 0;
        sqlite3_db_status(db->GetEngineDB(), SQLITE_DBSTATUS_CACHE_USED, &used, &highest, 0);
        return used;
    }
    long long CacheSize() const
    {
        long long size = 0;
        db->ForEachRow(QStringLiteral("PRAGMA cache_size"), {}, [&](const QueryRow& row) {
            size = row.Int(0);
            return false;
        });
        return size;
    }

    QList<int> ids;
};

} // namespace

TEST_F(InvoiceSaveMadeTest, ALongProjectIsGatheredWholeInItsOrder)
{
    const auto invoice = Made();
    // Each project's entries by day, then by entry.
    std::vector<SubtotalsTestFile::Line> sorted = lines;
    std::stable_sort(sorted.begin(), sorted.end(), [](const Line& a, const Line& b) {
        return a.project != b.project ? a.project == Alpha : a.day != b.day ? a.day < b.day : a.id < b.id;
    });
    QStringList expected;
    for (const Line& line : sorted)
        expected << QString::number(line.id);
    QStringList found;
    for (const auto& group : invoice->GetInvoiceData()) {
        if (group && group->JobID > 0)
            for (const ReportRow& row : group->DataArr())
                found << row.Text(QStringLiteral("ID"));
    }
    EXPECT_EQ(found, expected);
    const auto& audit = *invoice->GetInvoiceData().first();
    ASSERT_EQ(audit.JobID, Alpha);
    const int expenses = audit.CountRowsOfType(EntryType::Expense);
    EXPECT_EQ(expenses, (kLongProject + 3) / 7);
    EXPECT_DOUBLE_EQ(audit.TypeAverage, double(expenses) / kLongProject);
    EXPECT_FALSE(audit.isExpenseType);
    EXPECT_EQ(audit.project, QStringLiteral("Audit"));
}

TEST_F(InvoiceSaveMadeTest, SavesTheGatheredLinesInOrderAndStampsEveryEntry)
{
    const auto invoice = Made();
    const QStringList gathered = Gathered(*invoice);
    ASSERT_EQ(gathered.size(), ids.size());
    ASSERT_TRUE(InvoiceStore(*invoice).SaveInvoice()) << prompter->Messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Saved(), gathered);
    EXPECT_EQ(Stamped(), ids.size());
    // The billed entries come to the invoice's total, to the cent.
    const double billed = Value(QStringLiteral("SELECT SUM(de_EntryTotal) FROM DataEntryTable "
                                               "WHERE de_InvoiceNumber = ? AND de_Type <> 3"),
                                {kNumber})
                              .toDouble();
    EXPECT_EQ(Cents(billed), Cents(invoice->GetReportTotal(ReportSubTotals::kTotalID)));
}

TEST_F(InvoiceSaveMadeTest, AnEntryBilledMeanwhileInALaterStretchSavesNothing)
{
    const auto invoice = Made();
    // One of the last entries, which a later statement than the first stamps.
    Exec(QStringLiteral("UPDATE DataEntryTable SET de_InvoiceNumber = 77 WHERE de_ID = ?"), {ids.at(ids.size() - 3)});
    EXPECT_FALSE(InvoiceStore(*invoice).SaveInvoice());
    EXPECT_TRUE(prompter->Messages().last().contains(QStringLiteral("billed on another invoice")));
    EXPECT_EQ(Stamped(), 0);
    EXPECT_EQ(InvoiceValue(QStringLiteral("SELECT COUNT(*) FROM InvoiceTable")).toInt(), 0);
    EXPECT_EQ(InvoiceValue(QStringLiteral("SELECT COUNT(*) FROM InvoiceDataTable WHERE ind_EntryID > 0")).toInt(), 0);
}

TEST_F(InvoiceSaveMadeTest, ALongInvoiceIsMadeAndSavedWithinTheDefaultCache)
{
    // About 10 MB more of the long project's entries.
    constexpr int kMore = 16000;
    Exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                        "INSERT INTO DataEntryTable (de_JobID, de_Client, de_Category, de_BillingRate, de_Charges, "
                        "de_EntryDate, de_EntryTotal, de_Timekeeper, de_Type, de_Note, de_Hours) "
                        "SELECT ?, ?, ?, 100, 150, ? - i % 9, 150, 1, 0, printf('%0500d', i), 1.5 FROM n"),
         {kMore, int(Alpha), acme, int(Research), kDay});
    sqlite3_db_release_memory(db->GetEngineDB());
    const long long size = CacheSize();
    ASSERT_LT(size, -SmallCacheScope::kDefaultCacheKiB);

    // Neither the making nor the save holds more pages than the default,
    // and the connection keeps its own size for later writes.
    const auto invoice = Made();
    EXPECT_EQ(Gathered(*invoice).size(), ids.size() + kMore);
    EXPECT_LT(CacheBytes(), 3 * 1024 * 1024);
    ASSERT_TRUE(InvoiceStore(*invoice).SaveInvoice()) << prompter->Messages().join(QLatin1Char('|')).toStdString();
    EXPECT_LT(CacheBytes(), 3 * 1024 * 1024);
    EXPECT_EQ(CacheSize(), size);
    EXPECT_EQ(Stamped(), ids.size() + kMore);
    EXPECT_EQ(Saved(), Gathered(*invoice));
}
