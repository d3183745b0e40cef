// The list manager's loads, marks and rate rules over a real data file,
// without the window.
#include "ListsTestFile.h"

#include "app/ExcludedCategories.h"
#include "core/Prefs.h"
#include "data/EntryType.h"
#include "lists/ListManagerMarks.h"
#include "lists/ListManagerRates.h"
#include "lists/ListManagerRows.h"

#include <QLocale>

namespace {

using namespace ListManagerLists;

// The rows as "name|marked|incomplete" lines, with the other texts.
std::string shown(const std::optional<ListManagerRows>& rows)
{
    // Each row becomes three texts and its flags, for example "All|Merger|12|MR" for a marked, red
    // row. A row without a positive ID adds "?", which no expected text contains, so each
    // comparison of rows checks the IDs too.
    QStringList lines;
    // Keeps a failed load apart from an empty list, which gives an empty string.
    if (!rows)
        return "failed";
    for (const ListManagerRow& row : *rows)
        lines << QStringLiteral("%1|%2|%3|%4%5%6")
                     .arg(row.text[0], row.text[1], row.text[2])
                     .arg(row.marked ? QStringLiteral("M") : QString())
                     .arg(row.incomplete ? QStringLiteral("R") : QString())
                     .arg(row.id > 0 ? QString() : QStringLiteral("?"));
    return lines.join(QLatin1Char(';')).toStdString();
}

// Uses the same separator as shown(), so expected rows can be written one by one and compared as a
// single text.
std::string joined(const QStringList& lines)
{
    return lines.join(QLatin1Char(';')).toStdString();
}

// Calls the loads, marks and rate rules directly on the data file and compares what they return or
// store. Rows are mostly written with plain SQL, so that NULLs and clients that do not exist can
// be set up as well.
class ListManagerLoadsTest : public ListsTestFile {
protected:
    // The default locale holds for the whole process. Fixing it to US English keeps texts such as
    // "$80.00" and "1,250.00" independent of the machine; the destructor sets the system's locale
    // again.
    ListManagerLoadsTest() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    ~ListManagerLoadsTest() override { QLocale::setDefault(QLocale::system()); }

    // A null QVariant is stored as NULL, which is how the tests make a client without a rate or
    // mark. The returned row ID serves as the client's ID.
    int Client(const QString& name, const QString& code, const QVariant& rate, const QVariant& mark) const
    {
        Exec(QStringLiteral("INSERT INTO ClientTable (cl_Name, cl_Code, cl_BillRate, cl_Exclude) VALUES (?, ?, ?, ?)"),
             {name, code, rate, mark});
        return static_cast<int>(db->LastInsertRowID());
    }
    // The caller picks the ID, and the client need not exist. The name comes before the job number
    // here, while AddProject takes them the other way round.
    void Project(int id, int client, const QString& name, const QString& job, const QVariant& archive,
                 const QVariant& mark = 0, const QVariant& rate = 0) const
    {
        Exec(QStringLiteral("INSERT INTO ProjectTable (pr_ID, pr_Client, pr_Name, pr_JobNum, pr_Archive, pr_Exclude, "
                            "pr_BillRate) VALUES (?, ?, ?, ?, ?, ?, ?)"),
             {id, client, name, job, archive, mark, rate});
    }
};

TEST_F(ListManagerLoadsTest, ClientsShowMarksRedRowsAndHideMarked)
{
    // Stored out of order and in mixed case: the expected order Alpha, beta, Delta, Gamma ignores
    // case.
    Client(QStringLiteral("beta"), QString(), 0, 0);
    Client(QStringLiteral("Alpha"), QStringLiteral("A1"), 100, 0);
    Client(QStringLiteral("Gamma"), QStringLiteral("G"), 50, 1);
    Client(QStringLiteral("Delta"), QStringLiteral("D"), QVariant(), QVariant());

    // A client without a code is red only while codes are required, and one whose rate is 0 or
    // NULL only in rate mode 1. So beta is red in the second and third cases, Delta only in the
    // third. The code itself is shown only while codes are on.
    struct Case {
        bool codes;
        int rateMode;
        bool hide;
        QStringList rows;
    };
    const Case cases[] = {
        {false, 0, false, {QStringLiteral("Alpha|||"), QStringLiteral("beta|||"), QStringLiteral("Delta|||"), QStringLiteral("Gamma|||M")}},
        {true, 0, false, {QStringLiteral("Alpha|A1||"), QStringLiteral("beta|||R"), QStringLiteral("Delta|D||"), QStringLiteral("Gamma|G||M")}},
        {false, 1, false, {QStringLiteral("Alpha|||"), QStringLiteral("beta|||R"), QStringLiteral("Delta|||R"), QStringLiteral("Gamma|||M")}},
        // A NULL mark counts as unmarked and stays while marked ones hide.
        {false, 2, true, {QStringLiteral("Alpha|||"), QStringLiteral("beta|||"), QStringLiteral("Delta|||")}},
    };
    for (const Case& c : cases) {
        // All three preferences are set for every case, so nothing carries over from the one
        // before.
        Prefs::BoolPrefs(Prefs::kRequireClientCodes) = c.codes;
        Prefs::BytePrefs(Prefs::kStandardRateMode) = c.rateMode;
        Prefs::BoolPrefs(Prefs::kHideClients) = c.hide;
        EXPECT_EQ(shown(ListManagerLoads::Clients(db)), joined(c.rows)) << c.codes << c.rateMode << c.hide;
    }
}

TEST_F(ListManagerLoadsTest, ProjectsFilterByClientIdLeaveOutArchivedAndHidden)
{
    const int acme = Client(QStringLiteral("Acme"), QStringLiteral("AC"), 0, 0);
    // A client really named All must be filtered by its ID like any other; only -1 asks for every
    // client.
    const int all = Client(QStringLiteral("All"), QString(), 0, 0);
    const int zed = Client(QStringLiteral("Zed"), QString(), 0, 1);
    Project(1, acme, QStringLiteral("Audit"), QStringLiteral("10"), 0, 0, 120);
    Project(2, acme, QStringLiteral("Old"), QStringLiteral("11"), 1);
    // A NULL archive flag counts as not archived, so this project is listed. It is also marked,
    // which the hiding case below relies on.
    Project(3, all, QStringLiteral("Merger"), QStringLiteral("12"), QVariant(), 1);
    Project(4, zed, QStringLiteral("Tax"), QStringLiteral("13"), 0);
    // No client has ID 99, and this project appears in none of the expected lists.
    Project(5, 99, QStringLiteral("Orphan"), QStringLiteral("14"), 0);
    AddProject(6, acme, QStringLiteral("15"), QStringLiteral("Archived"), true);
    // Acme's code joins the job number as "AC-10". Clients without a code show the bare number,
    // with no separator in front.
    Prefs::BoolPrefs(Prefs::kCodeInJobNumbers) = true;
    Prefs::StringPrefs(Prefs::kCodeSeparator) = QStringLiteral("-");
    // In this mode the rate is looked for on the project, so those with rate 0 are red and Audit
    // with 120 is not.
    Prefs::BytePrefs(Prefs::kStandardRateMode) = 2;

    struct Case {
        qint64 client;
        bool hideProjects;
        bool hideClients;
        QStringList rows;
    };
    // Hiding marked projects removes Merger. Hiding marked clients removes Tax, which is not
    // marked itself but belongs to the marked client Zed.
    const Case cases[] = {
        {-1, false, false, {QStringLiteral("Acme|Audit|AC-10|"), QStringLiteral("All|Merger|12|MR"), QStringLiteral("Zed|Tax|13|R")}},
        {acme, false, false, {QStringLiteral("Acme|Audit|AC-10|")}},
        {zed, false, false, {QStringLiteral("Zed|Tax|13|R")}},
        {all, false, false, {QStringLiteral("All|Merger|12|MR")}},
        {-1, true, false, {QStringLiteral("Acme|Audit|AC-10|"), QStringLiteral("Zed|Tax|13|R")}},
        {-1, false, true, {QStringLiteral("Acme|Audit|AC-10|"), QStringLiteral("All|Merger|12|MR")}},
    };
    for (const Case& c : cases) {
        Prefs::BoolPrefs(Prefs::kHideProjects) = c.hideProjects;
        Prefs::BoolPrefs(Prefs::kHideClients) = c.hideClients;
        EXPECT_EQ(shown(ListManagerLoads::Projects(db, c.client)), joined(c.rows)) << c.client;
    }
    // Placement 1 puts the code behind the number, giving "10-AC". The hiding preferences left by
    // the last case do not matter, since neither Acme nor Audit is marked.
    Prefs::BytePrefs(Prefs::kJobNumberCodePlacement) = 1;
    EXPECT_EQ(shown(ListManagerLoads::Projects(db, acme)), "Acme|Audit|10-AC|");
}

// A list read again fills the storage of the rows it showed before: what
// was in it is gone, and a client's name read for several projects is held
// once.
TEST_F(ListManagerLoadsTest, ALoadRefillsTheStorageItIsHanded)
{
    const int acme = Client(QStringLiteral("Acme"), QString(), 0, 0);
    const int bolt = Client(QStringLiteral("Bolt"), QString(), 0, 0);
    Project(1, acme, QStringLiteral("Audit"), QStringLiteral("10"), 0);
    Project(2, acme, QStringLiteral("Tax"), QStringLiteral("11"), 0);
    Project(3, bolt, QStringLiteral("Merger"), QStringLiteral("12"), 0);

    // Longer than the three rows to come, and with old text in the first, so both surplus rows and
    // leftover text would show.
    ListManagerRows storage(5);
    storage[0].text[0] = QStringLiteral("Left over");
    const auto rows = ListManagerLoads::Projects(db, -1, std::move(storage));
    // ASSERT, because the lines below index into the rows.
    ASSERT_EQ(shown(rows), "Acme|Audit|10|;Acme|Tax|11|;Bolt|Merger|12|");
    // Equal text would not be enough here: isSharedWith is true only when both strings use the
    // same storage.
    EXPECT_TRUE((*rows)[0].text[0].isSharedWith((*rows)[1].text[0]));
    EXPECT_FALSE((*rows)[1].text[0].isSharedWith((*rows)[2].text[0]));

    Exec(QStringLiteral("DROP TABLE ProjectTable"), {});
    // A failed load must answer nothing even when it was handed rows, so that old storage cannot
    // pass for a result.
    EXPECT_FALSE(ListManagerLoads::Projects(db, -1, ListManagerRows(2)).has_value());
}

TEST_F(ListManagerLoadsTest, CategoriesLeaveOutStandardInvoiceAndExcluded)
{
    AddCategory(QStringLiteral("Research"), EntryType::Activity, 80);
    AddCategory(QStringLiteral("Copies"), EntryType::Expense, 0.25);
    AddCategory(QStringLiteral("Retainer"), EntryType::Retainer, 0);
    // A stored type of 7 has no name to show, so the type text stays empty while the rate is still
    // printed.
    AddCategory(QStringLiteral("Odd"), EntryTypeFromStored(7), 5);
    AddCategory(QStringLiteral("Travel"), EntryType::Activity, 90);
    // Copies has a rate of 0.25 but must show NR because of this flag. Retainer shows NR although
    // this test sets no flag on it.
    Exec(QStringLiteral("UPDATE BillCatTable SET bc_NoRate = 1 WHERE bc_Name = 'Copies'"));
    Exec(QStringLiteral("UPDATE BillCatTable SET bc_ExtrnRef = 'R1', bc_Exclude = 1 WHERE bc_Name = 'Research'"));
    // IDs 0 and -11 are the standard and invoice categories, which the list must leave out.
    // REPLACE covers a file that already has these rows.
    Exec(QStringLiteral("INSERT OR REPLACE INTO BillCatTable (bc_ID, bc_Name, bc_Alias, bc_Type, bc_Rate) VALUES (0, 'Standard', '', 0, 1)"));
    Exec(QStringLiteral("INSERT OR REPLACE INTO BillCatTable (bc_ID, bc_Name, bc_Alias, bc_Type, bc_Rate) VALUES (-11, 'Invoice', '', 3, 0)"));
    Prefs::StringPrefs(Prefs::kCurrencySymbol) = QStringLiteral("$");
    Prefs::BoolPrefs(Prefs::kShowCents) = true;

    // Excluding "TRAVEL" removes Travel, so excluded names match without regard to case.
    EXPECT_EQ(shown(ListManagerLoads::Categories(db, {QStringLiteral("TRAVEL")})), joined({QStringLiteral("Copies|Expense|NR|"), QStringLiteral("Odd||$5.00|"), QStringLiteral("Research|Activity|$80.00|M"),
                           QStringLiteral("Retainer|Retainer|NR|")}));
    // Under the LEDES export a category without a code is red; hidden
    // marked ones leave.
    Prefs::ShortPrefs(Prefs::kTimeExportFormat) = 1;
    // Research is both the marked category and the only one given a code. Once it is hidden, every
    // row left is red, and Travel is back because nothing is excluded this time.
    Prefs::BoolPrefs(Prefs::kHideCategories) = true;
    EXPECT_EQ(shown(ListManagerLoads::Categories(db, {})), joined({QStringLiteral("Copies|Expense|NR|R"), QStringLiteral("Odd||$5.00|R"), QStringLiteral("Retainer|Retainer|NR|R"),
                           QStringLiteral("Travel|Activity|$90.00|R")}));
}

TEST_F(ListManagerLoadsTest, MarkupsAndTimekeepers)
{
    // The first element fixes the tuple's type and the other brace lists convert to it. The names
    // are out of order so that the sorting shows.
    for (const auto& [name, percent, mark] : {std::tuple{"Rush", 12.5, 0}, {"Ten", 10.0, 1}, {"Half", 0.5, 0}})
        Exec(QStringLiteral("INSERT INTO MarkupTable (mu_Name, mu_Percentage, mu_Exclude) VALUES (?, ?, ?)"),
             {QString::fromLatin1(name), percent, mark});
    // A percentage below one has no leading zero, and a whole one keeps a single decimal: ".5%"
    // and "10.0%".
    EXPECT_EQ(shown(ListManagerLoads::Markups(db)), joined({QStringLiteral("Half|.5%||"), QStringLiteral("Rush|12.5%||"), QStringLiteral("Ten|10.0%||M")}));
    Prefs::BoolPrefs(Prefs::kHideMarkups) = true;
    EXPECT_EQ(shown(ListManagerLoads::Markups(db)), joined({QStringLiteral("Half|.5%||"), QStringLiteral("Rush|12.5%||")}));

    Exec(QStringLiteral("INSERT INTO UserTable (us_Name, us_LastName, us_ExtrnRef, us_LEDESRole) VALUES "
                        "('Zoe Adams', 'Adams', 'ZA', ''), ('Al Young', 'Young', '', 'PT'), "
                        "('Bo Cole', 'Cole', 'BC', 'AS')"));
    // Sorted by last name, so Zoe Adams comes before Al Young. Young is red for want of an
    // external reference.
    EXPECT_EQ(shown(ListManagerLoads::Timekeepers(db)), joined({QStringLiteral("Zoe Adams|ZA||"), QStringLiteral("Bo Cole|BC||"), QStringLiteral("Al Young|||R")}));
    // With this export format a missing LEDES role is red as well, which now catches Adams. Cole
    // has both and stays plain.
    Prefs::ShortPrefs(Prefs::kTimeExportFormat) = 1;
    EXPECT_EQ(shown(ListManagerLoads::Timekeepers(db)), joined({QStringLiteral("Zoe Adams|ZA||R"), QStringLiteral("Bo Cole|BC||"), QStringLiteral("Al Young|||R")}));
}

TEST_F(ListManagerLoadsTest, FailedLoadAnswersNothing)
{
    Exec(QStringLiteral("DROP TABLE MarkupTable"));
    EXPECT_FALSE(ListManagerLoads::Markups(db).has_value());
    // Without a data file the answer is a failed load, not an empty list of clients.
    EXPECT_FALSE(ListManagerLoads::Clients(nullptr).has_value());
}

TEST_F(ListManagerLoadsTest, MarksAreStoredOrTold)
{
    const int client = Client(QStringLiteral("Acme"), QString(), 0, QVariant());
    Project(7, client, QStringLiteral("Audit"), QStringLiteral("1"), 0);
    const int category = AddCategory(QStringLiteral("Research"), EntryType::Activity);
    Exec(QStringLiteral("INSERT INTO MarkupTable (mu_ID, mu_Name, mu_Percentage) VALUES (3, 'Rush', 5)"));
    const int user = AddUser(QStringLiteral("Zoe"));
    // Indexed by list number in the loop below, so the order must stay clients, projects,
    // categories, markups, timekeepers, with one entry for each list up to kCount.
    const std::pair<int, QString> marks[] = {
        {client, QStringLiteral("SELECT cl_Exclude FROM ClientTable WHERE cl_ID = ?")},
        {7, QStringLiteral("SELECT pr_Exclude FROM ProjectTable WHERE pr_ID = ?")},
        {category, QStringLiteral("SELECT bc_Exclude FROM BillCatTable WHERE bc_ID = ?")},
        {3, QStringLiteral("SELECT mu_Exclude FROM MarkupTable WHERE mu_ID = ?")},
        {user, QStringLiteral("SELECT us_Exclude FROM UserTable WHERE us_ID = ?")},
    };
    for (int list = 0; list < kCount; ++list) {
        const auto& [id, query] = marks[list];
        // Each mark is set and then cleared, with the column read back from the data file after
        // both. The client starts from a NULL mark.
        EXPECT_TRUE(ListManagerMarks::Store(db, list, id, true));
        EXPECT_EQ(Count(query, {id}), 1) << list;
        EXPECT_TRUE(ListManagerMarks::Store(db, list, id, false));
        EXPECT_EQ(Count(query, {id}), 0) << list;
    }
    // Storing that works says nothing; only failures are told.
    EXPECT_TRUE(prompter->Messages().isEmpty());

    Exec(QStringLiteral("DROP TABLE MarkupTable"));
    EXPECT_FALSE(ListManagerMarks::Store(db, kMarkups, 3, true));
    EXPECT_FALSE(ListManagerMarks::Store(nullptr, kClients, client, true));
    // One message for the missing table and one for the missing data file.
    EXPECT_EQ(prompter->Messages().size(), 2);
}

TEST_F(ListManagerLoadsTest, RateTexts)
{
    Prefs::StringPrefs(Prefs::kCurrencySymbol) = QStringLiteral("$");
    // Spaces around the number and the currency symbol are ignored. A comma counts only as a
    // thousands separator, so "1,250.00" is 1250 while "1,25" is refused. Text with other
    // characters in it gives no rate at all, even where part of it would read as a number.
    const std::pair<QString, std::optional<double>> cases[] = {
        {QString(), std::nullopt},      {QStringLiteral("   "), std::nullopt},
        {QStringLiteral("-"), std::nullopt}, {QStringLiteral("abc"), std::nullopt},
        {QStringLiteral("1.2.3"), std::nullopt}, {QStringLiteral("1,25"), std::nullopt},
        {QStringLiteral("1,250.00"), 1250.0}, {QStringLiteral(" 12.5 "), 12.5},
        {QStringLiteral("-25"), -25.0},  {QStringLiteral(".5"), 0.5},
        {QStringLiteral("$0.25"), 0.25}, {QStringLiteral("12x5.5"), std::nullopt},
        {QStringLiteral("abc25x0.5"), std::nullopt},
    };
    // Compares optionals, so an unreadable text cannot pass as a rate of 0.
    for (const auto& [text, rate] : cases)
        EXPECT_EQ(ListManagerRates::ReadRate(text), rate) << text.toStdString();
}

TEST_F(ListManagerLoadsTest, PendingRateIsStoredOnItsListingOrKept)
{
    Prefs::BytePrefs(Prefs::kStandardRateMode) = 1;
    // Two clients with different rates, so a rate written to the wrong one would be seen.
    const int acme = Client(QStringLiteral("Acme"), QString(), 100, 0);
    const int beta = Client(QStringLiteral("Beta"), QString(), 200, 0);
    // Reads the data file itself, so the checks do not rest on what the pending rate says.
    auto rateOf = [&](int id) { return Value(QStringLiteral("SELECT cl_BillRate FROM ClientTable WHERE cl_ID = ?"), {id}).toDouble(); };

    // "Yes" with an empty or unreadable rate is refused: told, still pending.
    for (const QString& text : {QString(), QStringLiteral("-")}) {
        // Holds the list, the listing's ID and the text as typed; the text is only read as a
        // number when it is to be stored.
        PendingRate pending{kClients, acme, text};
        prompter->AnswerBool(true);
        EXPECT_EQ(ListManagerRates::AskBeforeLeaving(pending), ListManagerRates::Outcome::Kept);
        EXPECT_TRUE(pending.IsPending());
        EXPECT_EQ(prompter->Messages().last(), QStringLiteral("Enter a billing rate amount."));
    }
    PendingRate pending{kClients, acme, QStringLiteral("1,250")};
    prompter->AnswerBool(false);
    // Answering No gives up the typed rate, and the client keeps its 100.
    EXPECT_EQ(ListManagerRates::AskBeforeLeaving(pending), ListManagerRates::Outcome::Dropped);
    EXPECT_EQ(rateOf(acme), 100);
    pending = PendingRate{kClients, acme, QStringLiteral("1,250")};
    prompter->AnswerBool(true);
    EXPECT_EQ(ListManagerRates::AskBeforeLeaving(pending), ListManagerRates::Outcome::Stored);
    EXPECT_EQ(rateOf(acme), 1250);
    EXPECT_EQ(rateOf(beta), 200);
    // The stored rate comes back without separator or decimals, not as it was typed.
    EXPECT_EQ(ListManagerRates::RateText(kClients, acme), QStringLiteral("1250"));

    // Closing: Cancel keeps it, Save with a bad rate keeps it, Discard drops it.
    pending = PendingRate{kClients, beta, QStringLiteral("-")};
    prompter->AnswerSave(Prompter::kCancel);
    // False means the window may not close yet. The same pending rate is used for all three
    // answers, so it has to survive both Cancel and the failed Save.
    EXPECT_FALSE(ListManagerRates::AskBeforeClosing(pending));
    prompter->AnswerSave(Prompter::kSave);
    EXPECT_FALSE(ListManagerRates::AskBeforeClosing(pending));
    prompter->AnswerSave(Prompter::kDiscard);
    EXPECT_TRUE(ListManagerRates::AskBeforeClosing(pending));
    EXPECT_FALSE(pending.IsPending());
    EXPECT_EQ(rateOf(beta), 200);
    // A listing that is gone cannot take the rate.
    pending = PendingRate{kClients, 999, QStringLiteral("5")};
    // In SQL an UPDATE that matches no row is not an error, so a missing listing has to be noticed
    // some other way and reported as not saved.
    EXPECT_FALSE(ListManagerRates::SavePending(pending));
}

} // namespace
