/*
 * Checks InvoiceList against a real invoice file: rows are put in by SQL, a list loads them, and
 * the results are compared with both the list in memory and the stored columns. Calls that change
 * a row name it by its position in the loaded list, so a load has to come first and decides which
 * invoice row 0 or 1 is. InvExec and InvValue work on the invoice file through inv, while Exec and
 * Count reach the entries and invoice links of the main data file. Deleting, text comparison,
 * amount parsing, colours and column widths are static and are tested without a loaded list.
 */
#include "InvoiceFiles.h"

#include "app/InvoiceNumbers.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "invoices/InvoiceList.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Saved invoices (number, day, description, balance, marked) in an invoice
// file beside a main data file.
class InvoiceListTest : public InvoiceFiles {
protected:
    // The one balance goes into both in_Balance and in_TotalCharges, so a new invoice starts with
    // the two equal. Tests that need them to differ change the row afterwards.
    void SaveInvoice(int number, int day, const QString& description, double balance, bool hide = false) const
    {
        // The values are bound in column order, day before number, which is not the order of the
        // parameters.
        InvExec(QStringLiteral("INSERT INTO InvoiceTable (in_Date, in_Number, in_Client, in_Balance, in_TotalCharges, "
                               "in_Description, in_Hide, in_HeaderHeight, in_FooterHeight, in_FieldInfo, "
                               "in_ColumnInfo) VALUES (?, ?, 1, ?, ?, ?, ?, 144, 72, '', '')"),
                {day, number, balance, balance, description, hide ? 1 : 0});
    }

    // The rows' numbers in list order.
    [[nodiscard]] static std::vector<int> Numbers(const InvoiceList& list)
    {
        std::vector<int> numbers;
        for (const InvoiceListRow& row : list.Rows())
            numbers.push_back(row.number);
        return numbers;
    }

    // Counts the rows of one invoice in any table. Table and column names are put into the text
    // because SQL cannot bind identifiers; only the number is bound.
    [[nodiscard]] int Rows(const QString& table, const QString& column, int number) const
    {
        return InvValue(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(table, column), {number}).toInt();
    }
};

} // namespace

TEST_F(InvoiceListTest, LoadListsMarkedInvoicesUnlessHiddenAndTotalsWhatIsListed)
{
    // Saved out of number order on purpose: the list must come back as 9, 1002, 1010. Sorted as
    // text, 9 would come last.
    SaveInvoice(1010, 40000, QStringLiteral("Audit"), 100.25);
    SaveInvoice(9, 40010, QStringLiteral("Tax"), -20, true);
    SaveInvoice(1002, 40020, QStringLiteral("O'Brien's"), 50);

    InvoiceList list;
    ASSERT_EQ(list.Load(inv, false), InvoiceList::LoadResult::Loaded);
    EXPECT_EQ(Numbers(list), (std::vector<int>{9, 1002, 1010}));
    // 100.25 - 20 + 50: the marked invoice counts while it is listed.
    EXPECT_DOUBLE_EQ(list.Total(), 130.25);
    EXPECT_TRUE(list.Row(0).hide);
    EXPECT_EQ(list.Row(1).description, QStringLiteral("O'Brien's"));
    EXPECT_EQ(list.Row(2).date, 40000);

    // The second argument leaves out marked invoices. Loading again replaces the earlier rows
    // instead of adding to them.
    ASSERT_EQ(list.Load(inv, true), InvoiceList::LoadResult::Loaded);
    EXPECT_EQ(Numbers(list), (std::vector<int>{1002, 1010}));
    EXPECT_DOUBLE_EQ(list.Total(), 150.25); // the hidden invoice is not counted

    // TotalLabel is static and takes its wording from the preferences, so they are set before the
    // call.
    Prefs::StringPrefs(Prefs::kInvoiceCategoryName) = QString();
    Prefs::StringPrefs(Prefs::kTotalsTerm) = QStringLiteral("Totals");
    EXPECT_EQ(InvoiceList::TotalLabel(), QStringLiteral("Invoice Totals (listed)"));

    // Having no file empties the list, unlike a file that cannot be read, which leaves the earlier
    // rows in place.
    EXPECT_EQ(list.Load(nullptr, false), InvoiceList::LoadResult::NoFile);
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(InvoiceListTest, ADamagedFileIsToldByItsResultCodeAndKeepsTheRows)
{
    SaveInvoice(1001, 40000, QStringLiteral("Audit"), 10);
    InvoiceList list;
    ASSERT_EQ(list.Load(inv, false), InvoiceList::LoadResult::Loaded);

    const QString junkPath = folders.DataFile(QStringLiteral("junk.qmmi"));
    QFile junk(junkPath);
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, 'x'));
    // Closing writes out the buffered bytes, so the database opened next finds them on disk.
    junk.close();
    OBDataBase notADatabase(junkPath);
    // SQLite does not read the header when it opens a file, so connecting succeeds even here. The
    // damage shows only when Load runs its first query.
    ASSERT_TRUE(notADatabase.Connect(false));
    EXPECT_EQ(list.Load(&notADatabase, false), InvoiceList::LoadResult::Damaged);
    EXPECT_EQ(list.Count(), 1);

    // The file itself is sound now and only the query fails, so the answer must be Failed and not
    // Damaged.
    InvExec(QStringLiteral("DROP TABLE InvoiceTable"));
    EXPECT_EQ(list.Load(inv, false), InvoiceList::LoadResult::Failed);
    EXPECT_EQ(list.Count(), 1);

    struct Case {
        int code;
        bool damaged;
    };
    // SQLite result codes: 11 is a corrupt file and 26 is not a database, while 1 is a general
    // error and 5 a busy file. The last case is an extended code, 267, whose low byte is 11, so
    // the test must look at the primary code and not compare the whole number.
    for (const Case c : {Case{11, true}, Case{26, true}, Case{1, false}, Case{5, false}, Case{11 | (1 << 8), true}})
        EXPECT_EQ(InvoiceList::IsDamagedFileCode(c.code), c.damaged) << c.code;
}

TEST_F(InvoiceListTest, SortingComparesStoredValuesAndDescriptionsAsText)
{
    // Number, day, description and balance each put these four in a different order or break a
    // text comparison: as text, 100 would come before 9 and "item 12" before "Item 5".
    SaveInvoice(10, 40005, QStringLiteral("item 12"), 5);
    SaveInvoice(9, 40020, QStringLiteral("Item 5"), 100);
    SaveInvoice(100, 39990, QStringLiteral("banana"), -3);
    SaveInvoice(11, 40000, QStringLiteral("apple"), 20, true);
    InvoiceList list;
    ASSERT_EQ(list.Load(inv, false), InvoiceList::LoadResult::Loaded);

    struct Case {
        int column;
        Qt::SortOrder order;
        std::vector<int> numbers;
    };
    // Only 11 is marked, so the check column puts it last; the other three tie and are expected in
    // number order.
    const Case cases[] = {
        {InvoiceList::kNumberColumn, Qt::AscendingOrder, {9, 10, 11, 100}},
        {InvoiceList::kNumberColumn, Qt::DescendingOrder, {100, 11, 10, 9}},
        {InvoiceList::kDateColumn, Qt::AscendingOrder, {100, 11, 10, 9}},
        {InvoiceList::kDescriptionColumn, Qt::AscendingOrder, {11, 100, 9, 10}}, // "Item 5" before "item 12"
        {InvoiceList::kBalanceColumn, Qt::AscendingOrder, {100, 10, 11, 9}},
        {InvoiceList::kCheckColumn, Qt::AscendingOrder, {9, 10, 100, 11}},
    };
    for (const Case& c : cases) {
        // Two sorts bring the list back to number order before each case, so no case depends on
        // the one before it, and ties have a known starting order.
        list.Sort(InvoiceList::kBalanceColumn, Qt::DescendingOrder);
        list.Sort(InvoiceList::kNumberColumn, Qt::AscendingOrder);
        list.Sort(c.column, c.order);
        EXPECT_EQ(Numbers(list), c.numbers) << c.column;
    }

    struct Text {
        const char* a;
        const char* b;
        bool less;
    };
    // Runs of digits compare as numbers, so a2 comes before a10, and case is ignored, so a comes
    // before B. "007" and "7" are equal: neither is less than the other, which a sort needs for a
    // consistent order.
    for (const Text t : {Text{"a2", "a10", true}, Text{"a10", "a2", false}, Text{"007", "7", false},
                         Text{"7", "007", false}, Text{"B", "a", false}, Text{"a", "B", true}, Text{"", "a", true},
                         Text{"x9y", "x9z", true}}) {
        InvoiceListRow a;
        InvoiceListRow b;
        a.description = QString::fromLatin1(t.a);
        b.description = QString::fromLatin1(t.b);
        EXPECT_EQ(InvoiceList::LessThan(InvoiceList::kDescriptionColumn, a, b), t.less) << t.a << " " << t.b;
    }
}

TEST_F(InvoiceListTest, MarksAndDescriptionsAreStoredByTheInvoiceID)
{
    SaveInvoice(1001, 40000, QStringLiteral("Audit"), 10);
    SaveInvoice(1002, 40000, QStringLiteral("Tax"), 20, true);
    InvoiceList list;
    ASSERT_EQ(list.Load(inv, false), InvoiceList::LoadResult::Loaded);

    // Both marks are turned round, from 0,1 to 1,0, so a write to the wrong invoice or a write
    // that did nothing would show.
    ASSERT_TRUE(list.SetHide(inv, 0, true));
    ASSERT_TRUE(list.SetHide(inv, 1, false));
    // The inner select orders the marks by number, so one text shows 1001 and then 1002.
    EXPECT_EQ(InvValue(QStringLiteral("SELECT group_concat(in_Hide) FROM (SELECT in_Hide FROM InvoiceTable ORDER BY "
                                      "in_Number)")),
              QVariant(QStringLiteral("1,0")));

    // The apostrophe would end a quoted SQL literal if the text were pasted into the statement. It
    // must come back character for character, in the file and in the row.
    const QString typed = QStringLiteral("O'Brien's \"draft\"; DROP TABLE InvoiceTable");
    ASSERT_TRUE(list.SaveDescription(inv, 1, typed));
    EXPECT_EQ(InvValue(QStringLiteral("SELECT in_Description FROM InvoiceTable WHERE in_Number = 1002")), typed);
    EXPECT_EQ(list.Row(1).description, typed);

    // Marks left unsaved land together.
    InvoiceList second;
    ASSERT_EQ(second.Load(inv, false), InvoiceList::LoadResult::Loaded);
    // No mark has changed since this list was loaded, and saving still answers true; false is the
    // answer when there is no file.
    EXPECT_TRUE(second.SaveChecks(inv));
    EXPECT_FALSE(second.SaveChecks(nullptr));
}

TEST_F(InvoiceListTest, BalancesMoveTheirRowAndTheTotal)
{
    SaveInvoice(1001, 40000, QStringLiteral("Audit"), 10);
    SaveInvoice(1002, 40000, QStringLiteral("Tax"), 20);
    SaveInvoice(1003, 40000, QStringLiteral("Tax"), 30, true);
    InvoiceList list;
    // Marked invoices are left out, so row 0 is 1001, row 1 is 1002, and 1003 is in the file but
    // not in the list.
    ASSERT_EQ(list.Load(inv, true), InvoiceList::LoadResult::Loaded);

    // The last argument is the row where the search starts, and the result is the row found. The
    // total follows the change: 10 + 25.5 = 35.5.
    EXPECT_EQ(list.UpdateInvoiceBalance(1002, 25.5, 1), 1);
    EXPECT_DOUBLE_EQ(list.Row(1).balance, 25.5);
    EXPECT_DOUBLE_EQ(list.Row(0).balance, 10);
    EXPECT_DOUBLE_EQ(list.Total(), 35.5);
    EXPECT_EQ(list.UpdateInvoiceBalance(1003, 99, 0), -1); // not listed
    EXPECT_DOUBLE_EQ(list.Total(), 35.5);
    EXPECT_EQ(list.IndexOfNumber(1001, 1), 0); // the search wraps round

    // Unlike UpdateInvoiceBalance, this is given the file and writes to it. The charges follow the
    // balance here, and the total becomes -12.5 + 25.5 = 13.
    ASSERT_TRUE(list.ResetBalance(inv, 0, -12.5));
    EXPECT_EQ(InvValue(QStringLiteral("SELECT in_Balance || '/' || in_TotalCharges FROM InvoiceTable WHERE "
                                      "in_Number = 1001")),
              QVariant(QStringLiteral("-12.5/-12.5")));
    EXPECT_DOUBLE_EQ(list.Total(), 13);
    // An invoice saved with its charges before payments keeps its charges:
    // only its balance is set.
    InvExec(QStringLiteral("UPDATE InvoiceTable SET in_Version = 5, in_TotalCharges = 300 WHERE in_Number = 1001"));
    ASSERT_TRUE(list.ResetBalance(inv, 0, 40));
    EXPECT_EQ(InvValue(QStringLiteral("SELECT in_Balance || '/' || in_TotalCharges FROM InvoiceTable WHERE "
                                      "in_Number = 1001")),
              QVariant(QStringLiteral("40.0/300.0")));
    ASSERT_TRUE(list.ResetBalance(inv, 0, -12.5));

    // An answer that is not an amount is refused, never read as another one.
    struct Answer {
        const char* text;
        // An empty optional is a refusal, which keeps it apart from a real amount of zero.
        std::optional<double> amount;
    };
    // Spaces around the amount and the thousands comma are accepted, and 1234.567 is rounded to
    // the cent, 1234.57. Trailing letters, a lone minus or a second point refuse the whole answer;
    // 7x does not become 7.
    for (const Answer a : {Answer{"-12.5", -12.5}, Answer{" 3.25 ", 3.25}, Answer{"1,234.567", 1234.57},
                           Answer{"abc", std::nullopt}, Answer{"7x", std::nullopt}, Answer{"-", std::nullopt},
                           Answer{"1.2.3", std::nullopt}, Answer{" ", std::nullopt}})
        EXPECT_EQ(InvoiceList::AmountFromAnswer(QString::fromLatin1(a.text)), a.amount) << a.text;
}

TEST_F(InvoiceListTest, BalanceForwardAndOverdueColoursFollowOneRule)
{
    struct Forward {
        double balance;
        bool allowed;
    };
    // The limit is half a cent on either side of zero: 0.005 would round to a cent and is allowed,
    // 0.004 would round to nothing and is not.
    for (const Forward f : {Forward{0, false}, Forward{0.004, false}, Forward{0.005, true}, Forward{0.75, true},
                            Forward{-0.75, true}, Forward{-0.004, false}})
        EXPECT_EQ(InvoiceList::BalanceForwardAllowed(f.balance), f.allowed) << f.balance;

    // Ages and colours go in pairs, and the oldest limit passed decides. The red parts 1, 2 and 3
    // tell the colours apart, leaving 0 free to mean no colour.
    InvoiceOverdueRule rule{{30, 60, 90}, {QColor(1, 0, 0), QColor(2, 0, 0), QColor(3, 0, 0)}};
    const double today = 50000.5;
    struct Case {
        double age;
        double balance;
        int red; // 0: no colour
    };
    const Case cases[] = {
        {45, 10, 1}, {75, 10, 2}, {100, 10, 3}, {20, 10, 0}, {100, 0, 0}, {100, -5, 0},
        {30, 10, 1}, // thirty days and a half: older than 30
    };
    for (const Case& c : cases) {
        InvoiceListRow row;
        // Days are whole while today has a half, so an age of 30 gives day 49970, which is 30.5
        // days back and already past the limit of 30. An age of 20 gives 20.5 and stays
        // uncoloured.
        row.date = static_cast<int>(today - c.age - 0.5);
        row.balance = c.balance;
        const auto color = InvoiceList::OverdueColor(row, today, rule);
        EXPECT_EQ(color ? color->red() : 0, c.red) << c.age << " " << c.balance;
    }
}

TEST_F(InvoiceListTest, DeletingTakesEveryInvoiceRowAndNeverOffersTheNumberAgain)
{
    SaveInvoice(1001, 40000, QStringLiteral("Audit"), 10);
    SaveInvoice(1005, 40000, QStringLiteral("Tax"), 20);
    const int billed = AddEntry({.jobID = 11, .charges = 10});
    Exec(QStringLiteral("UPDATE DataEntryTable SET de_InvoiceNumber = 1005, de_InvoiceDate = 40000 WHERE de_ID = ?"),
         {billed});
    // Both invoices get one row in each further table, so deleting one can be seen to leave the
    // other's rows alone.
    for (const int number : {1001, 1005}) {
        Exec(QStringLiteral("INSERT INTO InvoiceIDMasterTable (inid_FileID, inid_InvoiceID) VALUES (1, ?)"), {number});
        InvExec(QStringLiteral("INSERT INTO InvoiceDataTable (ind_EntryID, ind_InvoiceNum, ind_JobID, ind_GridNum, "
                               "ind_Total) VALUES (1, ?, 11, 1, '$10.00')"),
                {number});
        InvExec(QStringLiteral("INSERT INTO InvoiceTotalsTable (int_InvoiceNumber, int_JobID, int_GridNum, "
                               "int_BlockNum) VALUES (?, 11, 1, 1)"),
                {number});
        InvExec(QStringLiteral("INSERT INTO InvoiceProjectTable (inp_InvoiceNum, inp_JobID, inp_GridNum) "
                               "VALUES (?, 11, 1)"),
                {number});
    }
    const auto held = [&](int number) {
        return std::vector<int>{Rows(QStringLiteral("InvoiceTable"), QStringLiteral("in_Number"), number),
                                Rows(QStringLiteral("InvoiceDataTable"), QStringLiteral("ind_InvoiceNum"), number),
                                Rows(QStringLiteral("InvoiceTotalsTable"), QStringLiteral("int_InvoiceNumber"), number),
                                Rows(QStringLiteral("InvoiceProjectTable"), QStringLiteral("inp_InvoiceNum"), number)};
    };
    const auto billedOn = [&] {
        return Count(QStringLiteral("SELECT COUNT(*) FROM DataEntryTable WHERE de_InvoiceNumber = 1005"));
    };

    // Number 0 is refused; entries that are not billed carry it.
    EXPECT_FALSE(InvoiceList::DeleteInvoice(inv, 0, false));

    const auto links = [&](int number) {
        return Count(QStringLiteral("SELECT COUNT(*) FROM InvoiceIDMasterTable WHERE inid_InvoiceID = ?"), {number});
    };

    // Kept billed: the invoice's rows and its links go, its entries stay.
    ASSERT_TRUE(InvoiceList::DeleteInvoice(inv, 1005, false));
    EXPECT_EQ(held(1005), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(held(1001), (std::vector<int>{1, 1, 1, 1}));
    EXPECT_EQ(billedOn(), 1);
    EXPECT_EQ(links(1005), 0);
    EXPECT_EQ(links(1001), 1);
    // 1001 is now the highest invoice left, yet the next number is 1006 and not 1002: a deleted
    // number stays used.
    EXPECT_EQ(InvoiceNumbers::GetNextInvoiceNum(), 1006);
    EXPECT_FALSE(InvoiceNumbers::IsUniqueInvoiceNumber(1005));

    // Returned to unbilled, as a restore does.
    Exec(QStringLiteral("UPDATE DataEntryTable SET de_InvoiceNumber = 1001 WHERE de_ID = ?"), {billed});
    // With true, the entries billed on the invoice go back to number 0 as its rows are deleted.
    ASSERT_TRUE(InvoiceList::DeleteInvoice(inv, 1001, true));
    EXPECT_EQ(held(1001), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM DataEntryTable WHERE de_InvoiceNumber <> 0")), 0);
    EXPECT_FALSE(InvoiceNumbers::IsUniqueInvoiceNumber(1001));
    // No invoice row or entry carries 1005 any more, and the next number still does not fall back.
    EXPECT_EQ(InvoiceNumbers::GetNextInvoiceNum(), 1006);
}

TEST_F(InvoiceListTest, AFailedDeleteChangesNothing)
{
    SaveInvoice(1001, 40000, QStringLiteral("Audit"), 10);
    // With one of its tables gone, the delete fails partway. The invoice's main row must still be
    // there, so the work is all or nothing.
    InvExec(QStringLiteral("DROP TABLE InvoiceProjectTable"));
    EXPECT_FALSE(InvoiceList::DeleteInvoice(inv, 1001, false));
    EXPECT_EQ(Rows(QStringLiteral("InvoiceTable"), QStringLiteral("in_Number"), 1001), 1);
    EXPECT_EQ(InvoiceNumbers::GetNextInvoiceNum(), 1002);
}

TEST_F(InvoiceListTest, ColumnWidthsReadPixelsPercentagesAndTheRest)
{
    struct Case {
        const char* kept;
        const char* used;
        std::array<int, InvoiceList::kColumnCount> widths; // for a list 500 wide
    };
    // A percentage is a share of the list's width and * takes what is left: 16% of 500 is 80, 17%
    // is 85, and 500 - 20 - 80 - 80 - 85 = 235. A part that is missing or unreadable becomes 60.
    // CheckedWidthsText replaces the whole text when the first part is wrong, but passes
    // unreadable later parts through, so ColumnWidths has to cope with them.
    const Case cases[] = {
        {"", "20,16%,16%,*,17%,0", {20, 80, 80, 235, 85}},
        {"24,16%,16%,*,17%,0", "20,16%,16%,*,17%,0", {20, 80, 80, 235, 85}}, // not the check column's width
        {"20,60,60,*,60,0", "20,60,60,*,60,0", {20, 60, 60, 300, 60}},
        {"20,300,300,*,100,0", "20,300,300,*,100,0", {20, 300, 300, 20, 100}}, // the rest never below 20
        {"20,x,60", "20,x,60", {20, 60, 60, 60, 60}},
        // Widths no column can have, as a hostile settings file may hold
        // them, are unreadable ones.
        {"20,1e20%,16%,*,-1e20%,0", "20,1e20%,16%,*,-1e20%,0", {20, 60, 80, 280, 60}},
        {"20,2000000000,2000000000,*,60,0", "20,2000000000,2000000000,*,60,0", {20, 60, 60, 300, 60}},
        {"20,inf%,nan%,*,60,0", "20,inf%,nan%,*,60,0", {20, 60, 60, 300, 60}},
    };
    for (const Case& c : cases) {
        const QString kept = QString::fromLatin1(c.kept);
        EXPECT_EQ(InvoiceList::CheckedWidthsText(kept), QString::fromLatin1(c.used)) << c.kept;
        EXPECT_EQ(InvoiceList::ColumnWidths(kept, 500), c.widths) << c.kept;
    }
    // The description's 300 is not kept: it is written as *, so that column takes up the
    // difference when the list is next shown at another width.
    EXPECT_EQ(InvoiceList::WidthsText({20, 75, 76, 300, 84}), QStringLiteral("20,75,76,*,84,0"));
}
