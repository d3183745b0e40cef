/*
 * Checks the analysis sums, item names and filters against one small set of entries whose totals
 * can be worked out by hand. The fixture fills the listings and entries for every test; a test
 * then builds its choices with kindOf and with, and compares what Aggregate or EntryFilter makes
 * of them. Tests that need other data change the tables first. An entry added to the fixture can
 * shift the expected totals of several tests and the count of unset flags.
 */
#include "AnalysisTestFile.h"

#include "analysis/AnalysisQueries.h"
#include "analysis/ChartPlan.h"

#include <QStringList>
#include <cmath>

namespace {

class AnalysisQueriesTest : public AnalysisTestFile {
protected:
    AnalysisQueriesTest()
    {
        // Where a third argument is given, it is the type that the entries of this category repeat
        // in their own type field, as 1 for category 7 and 3 for category 20.
        AddCategory(1, QStringLiteral("Research"));
        AddCategory(2, QStringLiteral("Drafting"));
        // A user's own category that happens to have id 3.
        AddCategory(3, QStringLiteral("Court"));
        AddCategory(7, QStringLiteral("Travel"), 1);
        AddCategory(-4, QStringLiteral("Retainer fees"), -4);
        // A retainer category of the user's own, under an id of its own.
        AddCategory(8, QStringLiteral("Deposits"), -4);
        AddCategory(20, QStringLiteral("Old invoices"), 3);
        AddClient(1, QStringLiteral("Acme"));
        AddClient(2, QStringLiteral("Bolt"));
        AddProject(1, 1, QStringLiteral("Alpha"));
        AddProject(2, 2, QStringLiteral("Beta"));
        AddProject(3, 2, QStringLiteral("Gamma"));
        AddTimekeeper(1, QStringLiteral("Ann"));
        AddTimekeeper(2, QStringLiteral("Bob"));
        AddTimekeeper(3, QStringLiteral("Cy"));
        // The entries differ in type, invoice number, retainer flag, project and day, so that each
        // filter has something to leave out. Those without a day still fall in the range kindOf
        // sets. The hours of -1 count too and bring Drafting to 3 + 0.5 - 1 = 2.5.
        const Entry entries[] = {
            {.job = 1, .client = 1, .category = 1, .timekeeper = 1, .hours = 2, .total = 200},
            {.job = 1, .client = 1, .category = 2, .timekeeper = 2, .hours = 3, .total = 300},
            {.job = 2, .client = 2, .category = 3, .timekeeper = 1, .hours = 5, .total = 500},
            {.job = 2, .client = 2, .category = 7, .timekeeper = 2, .hours = 1, .total = 50, .type = 1},
            // The invoice category, by its fixed id and by its type.
            {.job = 1, .client = 1, .category = -11, .timekeeper = 1, .hours = 4, .total = 400, .type = 3},
            {.job = 1, .client = 1, .category = 20, .timekeeper = 1, .hours = 6, .total = 600, .type = 3},
            {.job = 1, .client = 1, .category = -4, .timekeeper = 1, .hours = 1, .total = 1000, .type = -4},
            {.job = 2, .client = 2, .category = 8, .timekeeper = 2, .hours = 1, .total = 700, .type = -4},
            {.job = 2, .client = 2, .category = 1, .timekeeper = 3, .hours = 1.5, .total = 150, .invoice = 12},
            {.job = 1, .client = 1, .category = 1, .timekeeper = 2, .hours = 2.5, .total = 250, .toRetainer = true},
            // A category and a client without a row of their own.
            {.job = 1, .client = 5, .category = 99, .timekeeper = 1, .hours = 1, .total = 100},
            {.job = 3, .client = 2, .category = 1, .timekeeper = 1, .hours = 10, .total = 1000},
            // Both ends of the range count, the days beyond it do not.
            {.job = 1, .client = 1, .category = 1, .timekeeper = 1, .hours = 7, .day = 39999},
            {.job = 1, .client = 1, .category = 1, .timekeeper = 1, .hours = 8, .day = 40011},
            {.job = 1, .client = 1, .category = 2, .timekeeper = 2, .hours = 0.5, .day = 40010},
            {.job = 1, .client = 1, .category = 2, .timekeeper = 3, .hours = -1},
        };
        for (const Entry& e : entries)
            AddEntry(e);
    }
};

struct Case {
    const char* what;
    AnalysisChoices choices;
    // Project ids for kinds 0 to 2, client ids for kind 3 and timekeeper ids for kind 4.
    QList<int> ids;
    double total;
    QList<std::pair<QString, double>> items; // in the statement's order
};

// The base choices: days 40000 to 40010, both included, with the flags left at their defaults for
// with to switch on.
AnalysisChoices kindOf(int kind)
{
    AnalysisChoices c;
    c.kind = kind;
    c.from = 40000;
    c.to = 40010;
    return c;
}

// Takes and returns a copy, so calls can be nested to set several flags and the base choices stay
// as they were.
AnalysisChoices with(AnalysisChoices c, bool AnalysisChoices::*flag)
{
    c.*flag = true;
    return c;
}

} // namespace

TEST_F(AnalysisQueriesTest, EachAnalysisSumsTheEntriesItsFiltersCount)
{
    using K = std::pair<QString, double>;
    const QString research = QStringLiteral("Research");
    const QString drafting = QStringLiteral("Drafting");
    const QString court = QStringLiteral("Court");
    // Time for projects 1 and 2 gives items of 2, 2.5 and 5, together 9.5, yet a total of 10.5:
    // the hour under category 99 counts in the total without getting a row. Grouped by project,
    // that hour is in Acme: Alpha, 2 + 3 + 1 + 0.5 - 1 = 5.5. For timekeepers it is the other way
    // round: Cy's -1 gets no row but lowers the total, so items of 18 + 3.5 = 21.5 stand beside a
    // total of 20.5.
    const Case cases[] = {
        {"time: the category with id 3 counts, the invoice categories and the nameless one do not", kindOf(0),
         {1, 2}, 10.5, {K{research, 2}, K{drafting, 2.5}, K{court, 5}}},
        {"charges without expenses", kindOf(1), {1, 2}, 1100, {K{research, 200}, K{drafting, 300}, K{court, 500}}},
        {"charges with expenses leave every retainer out", with(kindOf(1), &AnalysisChoices::expenses), {1, 2},
         1150, {K{research, 200}, K{drafting, 300}, K{court, 500}, K{QStringLiteral("Travel"), 50}}},
        {"charges with expenses and retainers", with(with(kindOf(1), &AnalysisChoices::expenses),
                                                     &AnalysisChoices::retainers),
         {1, 2}, 2850,
         {K{QStringLiteral("Retainer fees"), 1000}, K{research, 200}, K{drafting, 300}, K{court, 500},
          K{QStringLiteral("Travel"), 50}, K{QStringLiteral("Deposits"), 700}}},
        {"projects count the hours of time alone, retainers on or off", with(kindOf(2), &AnalysisChoices::retainers),
         {1, 2}, 10.5, {K{QStringLiteral("Acme: Alpha"), 5.5}, K{QStringLiteral("Bolt: Beta"), 5}}},
        {"time with invoiced entries", with(kindOf(0), &AnalysisChoices::invoiced), {1, 2}, 12,
         {K{research, 3.5}, K{drafting, 2.5}, K{court, 5}}},
        {"time with entries charged to a retainer", with(kindOf(0), &AnalysisChoices::chargedToRetainer), {1, 2},
         13, {K{research, 4.5}, K{drafting, 2.5}, K{court, 5}}},
        {"time of one project", kindOf(0), {2}, 5, {K{court, 5}}},
        {"projects name their client", kindOf(2), {1, 2, 3}, 20.5,
         {K{QStringLiteral("Acme: Alpha"), 5.5}, K{QStringLiteral("Bolt: Beta"), 5},
          K{QStringLiteral("Bolt: Gamma"), 10}}},
        {"clients keep the one without a row and count time alone", kindOf(3), {1, 2, 5}, 20.5,
         {K{QStringLiteral("Acme"), 4.5}, K{QStringLiteral("Bolt"), 15}, K{QString(), 1}}},
        {"timekeepers leave out hours of 0 or less and count time alone", kindOf(4), {1, 2, 3}, 20.5,
         {K{QStringLiteral("Ann"), 18}, K{QStringLiteral("Bob"), 3.5}}},
    };
    // A file of an older version leaves the flags of its entries unset
    // (NULL) rather than 0: they count alike.
    for (const bool unset : {false, true}) {
        SCOPED_TRACE(unset ? "flags unset" : "flags stored as 0");
        if (unset) {
            // The pass with stored zeros has to come first, because these updates change the data
            // for the rest of the test.
            Exec(QStringLiteral("UPDATE DataEntryTable SET de_ApplyToRetainer = NULL WHERE de_ApplyToRetainer = 0"));
            Exec(QStringLiteral("UPDATE DataEntryTable SET de_InvoiceNumber = NULL WHERE de_InvoiceNumber = 0"));
            // The 16 entries, less the one with an invoice number and the one charged to a
            // retainer, leave 14 with both flags unset.
            ASSERT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM DataEntryTable WHERE de_ApplyToRetainer IS NULL "
                                           "AND de_InvoiceNumber IS NULL")),
                      14);
        }
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            const auto table = AnalysisQueries::Aggregate(db, c.choices, c.ids);
            ASSERT_TRUE(table);
            EXPECT_EQ(table->kind, c.choices.kind);
            EXPECT_NEAR(table->total, c.total, 1e-9);
            ASSERT_EQ(table->items.size(), c.items.size());
            double shares = 0;
            double amounts = 0;
            for (qsizetype i = 0; i < c.items.size(); ++i) {
                const AnalysisItem& item = table->items.at(i);
                EXPECT_EQ(item.name, c.items.at(i).first);
                EXPECT_NEAR(item.amount, c.items.at(i).second, 1e-9);
                // A share is a percentage of the analysis total, not of the items' sum: Research
                // with 2 of 10.5 hours has about 19.05, and the three time shares add up to about
                // 90.5 rather than 100.
                EXPECT_NEAR(item.share, item.amount / c.total * 100, 1e-9);
                shares += item.share;
                amounts += item.amount;
            }
            // The shares shown are the rows' part of the analysis total.
            EXPECT_NEAR(shares * table->total / 100, amounts, 1e-9);
        }
    }
}

// A file made elsewhere may hold listings whose names read alike: each item
// shows its code, its job number or its number, in the chart's parts too.
TEST_F(AnalysisQueriesTest, ItemsWhoseNamesReadAlikeShowTheirCodes)
{
    AddClient(6, QStringLiteral("ACME"));
    Exec(QStringLiteral("UPDATE ClientTable SET cl_Code = 'AC2' WHERE cl_ID = 6"));
    AddProject(9, 6, QStringLiteral("alpha"));
    // This name spells its accented o as a letter and a combining mark, while timekeeper 5 uses
    // the single character. They read alike but differ as strings, and Bob without the accent
    // stays apart.
    AddTimekeeper(4, QStringLiteral("Bo\u0301b"));
    Exec(QStringLiteral("UPDATE UserTable SET us_ExtrnRef = 'B2' WHERE us_ID = 4"));
    AddCategory(30, QStringLiteral("RESEARCH"));
    AddEntry({.job = 9, .client = 6, .category = 30, .timekeeper = 4, .hours = 4});
    AddTimekeeper(5, QStringLiteral("B\u00F3b"));
    AddEntry({.job = 9, .client = 6, .category = 30, .timekeeper = 5, .hours = 2});
    // An item that shares its name shows its code if it has one, as AC2 and B2, and otherwise its
    // number after a #; projects show a bare number. Names without a double stay as they are.
    const struct {
        int kind;
        QStringList names;
    } cases[] = {
        {0, {QStringLiteral("Research (#1)"), QStringLiteral("Drafting"), QStringLiteral("Court"),
             QStringLiteral("RESEARCH (#30)")}},
        {2, {QStringLiteral("Acme: Alpha (1)"), QStringLiteral("Bolt: Beta"), QStringLiteral("ACME: alpha (9)")}},
        {3, {QStringLiteral("Acme (#1)"), QStringLiteral("Bolt"), QString(), QStringLiteral("ACME (AC2)")}},
        {4, {QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Bo\u0301b (B2)"),
             QStringLiteral("B\u00F3b (#5)")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // One list serves all four kinds: ids that no entry of a kind uses match nothing, and
        // project 3 is left out, so Gamma does not appear.
        const auto table = AnalysisQueries::Aggregate(db, kindOf(c.kind), {1, 2, 6, 9, 4, 5});
        ASSERT_TRUE(table);
        QStringList names;
        for (const AnalysisItem& item : table->items)
            names << item.name;
        EXPECT_EQ(names, c.names);
        QStringList parts;
        for (const ChartPart& part : ChartPlan::Bars(table->items, {Qt::red}, 300).parts)
            parts << part.name;
        EXPECT_EQ(parts, c.names);
    }
}

TEST_F(AnalysisQueriesTest, EveryValueIsBoundAndNoneIsWrittenIntoTheStatement)
{
    const AnalysisChoices c = kindOf(1);
    const auto filter = AnalysisQueries::EntryFilter(c);
    EXPECT_EQ(filter.sql.count(QLatin1Char('?')), filter.values.size());
    // Searched for as plain text, so these four numbers must appear neither alone nor within a
    // longer one.
    for (const QString& number : {QStringLiteral("40000"), QStringLiteral("40010"), QStringLiteral("-11"),
                                  QStringLiteral("-4")})
        EXPECT_FALSE(filter.sql.contains(number)) << number.toStdString();
    EXPECT_TRUE(filter.values.contains(QVariant(-11)));
}

TEST_F(AnalysisQueriesTest, AFailedStatementGivesNothing)
{
    // Kind 4 takes its names from this table, so the statement fails; a null database must give
    // the same empty result.
    Exec(QStringLiteral("DROP TABLE UserTable"));
    EXPECT_FALSE(AnalysisQueries::Aggregate(db, kindOf(4), {1}));
    EXPECT_FALSE(AnalysisQueries::Aggregate(nullptr, kindOf(0), {1}));
}

TEST_F(AnalysisQueriesTest, AnyNumberOfChosenItemsIsAnalysedInOneStatement)
{
    // Far more ids than one statement can bind one by one; the real ones
    // among them still count, each once.
    for (const int count : {40000, 250000}) {
        SCOPED_TRACE(count);
        QList<int> ids;
        ids.reserve(count);
        for (int id = 1; id <= count; ++id)
            ids << id;
        // Ids 1 to count include clients 1, 2 and 5 and otherwise match nothing, so the result
        // equals the clients case above: 4.5, 15 and 1, together 20.5.
        const auto table = AnalysisQueries::Aggregate(db, kindOf(3), ids);
        ASSERT_TRUE(table);
        EXPECT_NEAR(table->total, 20.5, 1e-9);
        ASSERT_EQ(table->items.size(), 3);
        EXPECT_NEAR(table->items.at(1).amount, 15, 1e-9);
    }
}
