/*
 * Checks the decisions behind the invoice setup window by calling the static functions of
 * InvoiceSetup with tables of inputs and expected results. One test also drives an InvoiceSetup
 * object through recording options, creating an invoice and cancelling it. The first fixture fixes
 * the locale and resets the preferences around each test, because both are state shared by the
 * whole process. The second works on a data file, and its last test also opens an invoice file, to
 * check which clients, projects and carried invoices are found there.
 */
#include "invoices/InvoiceSetup.h"

#include "core/Prefs.h"
#include "core/UtilitiesDates.h"
#include "data/QueriesTestFile.h"
#include "invoices/Invoice.h"
#include "reports/engine/modReport.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

// Dates typed month/day/year, as a United States user types them.
class InvoiceSetupRules : public ::testing::Test {
protected:
    // The locale is set before the remembered date field order is dropped, so the next date parsed
    // takes its order from the United States locale. With day before month, 2/29/2024 would not be
    // a date at all. Preferences start from their reset state because several tests check that a
    // slot is still false.
    InvoiceSetupRules()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        Utilities::ForgetDateFieldOrder();
        Prefs::ResetArrays();
    }
    // The default locale and the preferences outlive the fixture object, so they are put back
    // here. Without this, a test that turns on kLegalTerms or stores option defaults would change
    // the results of whichever test runs next.
    ~InvoiceSetupRules() override
    {
        QLocale::setDefault(QLocale::c());
        Utilities::ForgetDateFieldOrder();
        Prefs::ResetArrays();
    }
};

// 1500 is in use; the refusal names it.
const auto kUsed = [](int number) {
    // An empty string means the number is free. The same callback goes to InvoiceNumberProblem and
    // CheckConfirm as it stands, while ProposedNumber wants a yes or no answer and gets it through
    // isEmpty().
    return number == 1500 ? QStringLiteral("Invoice number 1500 is in use.") : QString();
};

// The alert begins with the expected text; an empty expectation wants none.
bool alertMatches(const QString& alert, const char* start)
{
    // The empty case needs its own branch because every string starts with an empty one:
    // startsWith alone would let an unexpected alert pass. The expected text must not be null,
    // since its first character is read.
    return *start == '\0' ? alert.isEmpty() : alert.startsWith(QString::fromLatin1(start));
}

} // namespace

// Parsing and the check for use are separate steps: 1500 parses to 1500 and is refused only by the
// callback. Leading zeros are dropped, so 007 gives 7. The top of the range is the largest 32-bit
// signed integer, 2147483647, and one more is refused instead of wrapping round. Blank text gets
// the "required" alert, other bad text the "must be" alert.
TEST_F(InvoiceSetupRules, InvoiceNumbersAreWholeNumbersFromOneAndUnused)
{
    struct Case {
        const char* text;
        int parsed; // 0: refused
        const char* alertStart;
    } cases[] = {
        {"1001", 1001, ""},
        {"1", 1, ""},
        {"007", 7, ""},
        {"2147483647", 2147483647, ""},
        {"2147483648", 0, "The invoice number must be"},
        {"99999999999", 0, "The invoice number must be"},
        {"0", 0, "The invoice number must be"},
        {"-5", 0, "The invoice number must be"},
        {"12-", 0, "The invoice number must be"},
        {"+12", 0, "The invoice number must be"},
        {"12.5", 0, "The invoice number must be"},
        {"1 2", 0, "The invoice number must be"},
        {"abc", 0, "The invoice number must be"},
        {"", 0, "A unique invoice number is required."},
        {"   ", 0, "A unique invoice number is required."},
        {"1500", 1500, "Invoice number 1500 is in use."},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        // Zero can stand for a refusal because no accepted number is below 1.
        EXPECT_EQ(InvoiceSetup::ParseInvoiceNumber(text).value_or(0), c.parsed) << c.text;
        const QString alert = InvoiceSetup::InvoiceNumberProblem(text, kUsed);
        EXPECT_TRUE(alertMatches(alert, c.alertStart)) << c.text << " -> " << alert.toStdString();
    }
}

// The job number is used only when that option is on and exactly one job is chosen. Two jobs fall
// back on the next number, 1001, but a single job whose number is used or unreadable proposes
// nothing. The number is parsed before it is shown, so 0042 becomes 42.
TEST_F(InvoiceSetupRules, ProposedNumberFollowsJobNumberOrNextNumber)
{
    struct Case {
        QStringList jobs;
        bool useJob;
        int next;
        const char* expected; // nullptr: leave the field
    } cases[] = {
        {{QStringLiteral("2001")}, true, 1001, "2001"},
        {{QStringLiteral("1500")}, true, 1001, nullptr},  // used
        {{QStringLiteral("A-12")}, true, 1001, nullptr},  // not a number
        {{QStringLiteral("0")}, true, 1001, nullptr},     // not from 1
        {{QStringLiteral("0042")}, true, 1001, "42"},
        {{QStringLiteral("")}, true, 1001, nullptr},      // no job number: nothing proposed
        {{QStringLiteral("2001"), QStringLiteral("2002")}, true, 1001, "1001"},
        {{QStringLiteral("2001")}, false, 1001, "1001"},
        {{QStringLiteral("2001")}, false, -1, nullptr}, // no invoice file
    };
    for (const Case& c : cases) {
        const auto proposed =
            InvoiceSetup::ProposedNumber(c.jobs, c.useJob, [](int number) { return kUsed(number).isEmpty(); }, c.next);
        if (c.expected)
            EXPECT_EQ(proposed.value_or(QStringLiteral("<none>")), QString::fromLatin1(c.expected));
        else
            EXPECT_FALSE(proposed.has_value()) << c.jobs.join(u',').toStdString();
    }
}

// With three pages numbered from 0, Left on page 0 wraps to 2 and Right on page 2 wraps to 0.
// Other keys give no page, which differs from page 0 and lets the caller tell that the key was not
// one of these.
TEST_F(InvoiceSetupRules, CtrlShiftArrowsMoveRoundThePages)
{
    struct Case {
        int key, page;
        std::optional<int> expected;
    } cases[] = {
        {Qt::Key_Left, 0, 2}, {Qt::Key_Left, 2, 1}, {Qt::Key_Right, 0, 1},
        {Qt::Key_Right, 2, 0}, {Qt::Key_A, 1, std::nullopt}, {Qt::Key_Up, 1, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InvoiceSetup::PageForKey(c.key, c.page, 3), c.expected) << c.key << "/" << c.page;
}

// Each row leaves later fields bad or good so that the alert shows which check came first. In the
// first row all four are wrong and only the number is reported; in the second both period dates
// are wrong and "From" wins. February 30 is refused, while February 29 passes because 2024 is a
// leap year.
TEST_F(InvoiceSetupRules, ConfirmChecksNumberThenFromThenToThenInvoiceDate)
{
    struct Case {
        const char* number;
        const char* from;
        const char* to;
        const char* invoiceDate;
        const char* alert;
    } cases[] = {
        {"", "xx", "yy", "zz", "A unique invoice number is required."},
        {"1001", "xx", "yy", "3/1/2024", "There is a problem interpreting the date in the \"From\" field"},
        {"1001", "2/1/2024", "2/30/2024", "3/1/2024", "There is a problem interpreting the date in the \"To\" field"},
        {"1001", "2/1/2024", "2/29/2024", "", "Can't interpret the invoice date."},
        {"1001", "2/1/2024", "2/29/2024", "3/1/2024", ""},
    };
    for (const Case& c : cases) {
        const auto check =
            InvoiceSetup::CheckConfirm(QString::fromLatin1(c.number), QString::fromLatin1(c.from),
                                       QString::fromLatin1(c.to), QString::fromLatin1(c.invoiceDate), kUsed);
        EXPECT_TRUE(alertMatches(check.alert, c.alert)) << check.alert.toStdString();
    }
    // A check that passes also hands back the parsed values, so the caller need not read the text
    // a second time.
    const auto passed = InvoiceSetup::CheckConfirm(QStringLiteral("1001"), QStringLiteral("2/1/2024"),
                                                   QStringLiteral("2/29/2024"), QStringLiteral("3/1/2024"), kUsed);
    EXPECT_EQ(passed.number, 1001);
    EXPECT_EQ(passed.start, QDate(2024, 2, 1));
    EXPECT_EQ(passed.end, QDate(2024, 2, 29));
    EXPECT_EQ(passed.invoiceDate, QDate(2024, 3, 1));
}

// The arguments are the four text fields, six flags for kinds of entry, the number of projects
// chosen and, optionally, whether this is a balance forward. The last two flags, the retainers, do
// not count as something to bill by themselves.
TEST_F(InvoiceSetupRules, OkNeedsEveryFieldAKindAndAProject)
{
    const QStringList filled{QStringLiteral("1001"), QStringLiteral("d"), QStringLiteral("s"), QStringLiteral("e")};
    const QList<bool> timeOnly{true, false, false, false, false, false};
    const QList<bool> retainersOnly{false, false, false, false, true, true};
    EXPECT_TRUE(InvoiceSetup::CanConfirm(filled, timeOnly, 1));
    EXPECT_FALSE(InvoiceSetup::CanConfirm(filled, retainersOnly, 1));
    EXPECT_FALSE(InvoiceSetup::CanConfirm(filled, timeOnly, 0));
    // Clears one field at a time from a fresh copy, so each of the four is shown to be required
    // alone. The balance forward form relaxes the kinds and projects but not these fields.
    for (int empty = 0; empty < filled.size(); ++empty) {
        QStringList fields = filled;
        fields[empty].clear();
        EXPECT_FALSE(InvoiceSetup::CanConfirm(fields, timeOnly, 1)) << empty;
        EXPECT_FALSE(InvoiceSetup::CanConfirm(fields, timeOnly, 0, true)) << empty;
    }
    // A balance forward bills its carried balance with no project at all;
    // with projects chosen it needs a kind of entry as any invoice does.
    EXPECT_TRUE(InvoiceSetup::CanConfirm(filled, timeOnly, 0, true));
    EXPECT_TRUE(InvoiceSetup::CanConfirm(filled, retainersOnly, 0, true));
    EXPECT_FALSE(InvoiceSetup::CanConfirm(filled, retainersOnly, 1, true));
}

// Items 1 and 2 are this month and the last one, and 3 runs from a month back to today. One month
// before March 31, 2025 would be February 31; the 3 days beyond February's 28 carry over to March
// 3. Item 4 is the first half of the month. Item 5 is the second half, but before the 15th it
// means the previous month's: May 14 gives April 16 to 30, May 15 gives May 16 to 31. Weeks in 6
// and 7 run Monday to Sunday, while 8 is the seven days before today.
TEST_F(InvoiceSetupRules, QuickRanges)
{
    using P = InvoiceSetup::Period;
    struct Case {
        QDate today;
        int item;
        P expected;
    } cases[] = {
        {QDate(2024, 3, 31), 1, {QDate(2024, 3, 1), QDate(2024, 3, 31)}},
        {QDate(2024, 3, 31), 2, {QDate(2024, 2, 1), QDate(2024, 2, 29)}},
        {QDate(2024, 1, 10), 2, {QDate(2023, 12, 1), QDate(2023, 12, 31)}},
        {QDate(2025, 3, 31), 3, {QDate(2025, 3, 3), QDate(2025, 3, 31)}},
        {QDate(2024, 1, 10), 3, {QDate(2023, 12, 10), QDate(2024, 1, 10)}},
        {QDate(2024, 5, 20), 4, {QDate(2024, 5, 1), QDate(2024, 5, 15)}},
        {QDate(2024, 5, 14), 5, {QDate(2024, 4, 16), QDate(2024, 4, 30)}},
        {QDate(2024, 5, 15), 5, {QDate(2024, 5, 16), QDate(2024, 5, 31)}},
        {QDate(2024, 5, 15), 6, {QDate(2024, 5, 13), QDate(2024, 5, 19)}}, // a Wednesday
        {QDate(2024, 5, 13), 6, {QDate(2024, 5, 13), QDate(2024, 5, 19)}}, // a Monday
        {QDate(2024, 5, 15), 7, {QDate(2024, 5, 6), QDate(2024, 5, 12)}},
        {QDate(2024, 5, 15), 8, {QDate(2024, 5, 8), QDate(2024, 5, 14)}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InvoiceSetup::QuickRange(c.item, c.today), c.expected)
            << c.item << " " << c.today.toString(Qt::ISODate).toStdString();
}

// Choices 0 to 3 are this month, last month, this week and last week. Choice 4 takes the span of
// the chosen projects' entries and choice 5 the last period used. When either has no dates, or the
// choice is unknown, both ends become today.
TEST_F(InvoiceSetupRules, DefaultPeriods)
{
    using P = InvoiceSetup::Period;
    const QDate today(2024, 5, 15); // a Wednesday
    const int may1 = Utilities::DateInteger(QDate(2024, 5, 1));
    const int june1 = Utilities::DateInteger(QDate(2024, 6, 1));
    const int april2 = Utilities::DateInteger(QDate(2024, 4, 2));
    struct Case {
        // weekStart counts from Sunday as 0. For Wednesday, May 15, a start of 1 goes back two
        // days to May 13, and a start of 3 stays on May 15 instead of going back a week.
        int choice;
        int weekStart;
        std::optional<std::pair<int, int>> projects;
        double lastStart, lastEnd;
        P expected;
    } cases[] = {
        {0, 0, {}, 0, 0, {QDate(2024, 5, 1), QDate(2024, 5, 31)}},
        {1, 0, {}, 0, 0, {QDate(2024, 4, 1), QDate(2024, 4, 30)}},
        {2, 0, {}, 0, 0, {QDate(2024, 5, 12), QDate(2024, 5, 18)}}, // weeks from Sunday
        {2, 1, {}, 0, 0, {QDate(2024, 5, 13), QDate(2024, 5, 19)}}, // weeks from Monday
        {2, 3, {}, 0, 0, {QDate(2024, 5, 15), QDate(2024, 5, 21)}}, // today is the first day
        {3, 1, {}, 0, 0, {QDate(2024, 5, 6), QDate(2024, 5, 12)}},
        {4, 0, std::pair{april2, may1}, 0, 0, {QDate(2024, 4, 2), QDate(2024, 5, 1)}},
        {4, 0, std::pair{june1, june1}, 0, 0, {today, QDate(2024, 6, 1)}}, // never starts after today
        {4, 0, {}, 0, 0, {today, today}},
        {4, 0, std::pair{0, 0}, 0, 0, {today, today}},   // no entries
        {4, 0, std::pair{-1, -1}, 0, 0, {today, today}}, // no answer
        {5, 0, {}, double(april2), double(may1), {QDate(2024, 4, 2), QDate(2024, 5, 1)}},
        {5, 0, {}, 0, 0, {today, today}},
        {9, 0, {}, 0, 0, {today, today}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InvoiceSetup::DefaultPeriod(c.choice, today, c.weekStart, c.projects, c.lastStart, c.lastEnd),
                  c.expected)
            << c.choice << "/" << c.weekStart;
}

// Rate is a percentage per period, and only completed periods count: 65 days at 30 a period is
// two, so 1000 at 1.5 gives 1000 × 0.015 × 2 = 30. The result is rounded to cents: 333.33 at 1
// percent over three periods is 9.9999, returned as 10.00. A period or elapsed time of zero or
// less gives no interest.
TEST_F(InvoiceSetupRules, InterestPerWholePeriodAndNoneForAZeroDayPeriod)
{
    struct Case {
        double balance, rate;
        int period, elapsed;
        double expected;
    } cases[] = {
        {1000, 1.5, 30, 65, 30.00},  // two whole periods
        {1000, 1.5, 30, 29, 0},      // less than one period
        {1000, 1.5, 30, 0, 0},       // dated today
        {-200, 1.5, 30, 30, -3.00},  // a credit gives negative interest
        {1000, 1.5, 0, 65, 0},       // period never set: no division by zero
        {1000, 1.5, -30, 65, 0},
        {1000, 1.5, 30, -40, 0},     // dated in the future
        {333.33, 1.0, 10, 30, 10.00},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(InvoiceSetup::Interest(c.balance, c.rate, c.period, c.elapsed), c.expected)
            << c.balance << " " << c.period << " " << c.elapsed;
}

// A row that cannot be selected falls back to row 0, whether it is the separator, negative or past
// the end of the list. The summary list is shorter, so row 5 is valid only without it.
TEST_F(InvoiceSetupRules, SortRowsSeparatorAndSubsetCaptions)
{
    EXPECT_EQ(InvoiceSetup::SubSortRowToSelect(3, false), 0); // the separator
    EXPECT_EQ(InvoiceSetup::SubSortRowToSelect(5, false), 5);
    EXPECT_EQ(InvoiceSetup::SubSortRowToSelect(5, true), 0); // beyond the summary list
    EXPECT_EQ(InvoiceSetup::SubSortRowToSelect(1, true), 1);
    EXPECT_EQ(InvoiceSetup::SubSortRowToSelect(-1, false), 0);
    EXPECT_EQ(InvoiceSetup::SubSortRows(true).at(0), QStringLiteral("Show Expense entries first"));
    struct Case {
        const char* sort;
        const char* caption;
    } cases[] = {
        {"Billing Category", "Choose Billing Categories"},
        {"Timekeeper", "Choose Timekeepers"},
        {"Date", ""},
        {"Show Time entries first", ""},
        {"Show Expense entries first", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InvoiceSetup::SubsetCaption(QString::fromLatin1(c.sort)), QString::fromLatin1(c.caption));
}

TEST_F(InvoiceSetupRules, TitleFallsBackOnTheLabelWithoutChangingIt)
{
    // The preference is read back after the title calls because StringPrefs gives access to the
    // stored string itself, and trimming or substituting in place would alter the user's label.
    Prefs::StringPrefs(Prefs::kInvoiceLabel) = QStringLiteral("Invoice");
    EXPECT_EQ(InvoiceSetup::InvoiceTitle(QStringLiteral("  Statement ")), QStringLiteral("Statement"));
    EXPECT_EQ(InvoiceSetup::InvoiceTitle(QStringLiteral("   ")), QStringLiteral("Invoice"));
    EXPECT_EQ(InvoiceSetup::InvoiceTitle(QString()), QStringLiteral("Invoice"));
    EXPECT_EQ(Prefs::StringPrefs(Prefs::kInvoiceLabel), QStringLiteral("Invoice"));
    EXPECT_EQ(InvoiceSetup::MakeInvoiceDescription(QStringLiteral("Acme"), {QStringLiteral("1007"), QStringLiteral("1008")}),
              QStringLiteral("Acme\u20141007/1008"));
    // This swaps the word "project" for "Matter" in captions. It is switched on last in the test
    // and undone when the fixture resets the preferences.
    Prefs::BoolPrefs(Prefs::kLegalTerms) = true;
    EXPECT_EQ(InvoiceSetup::WithProjectTerm(QStringLiteral("Omit project totals"), true),
              QStringLiteral("Omit Matter totals"));
}

TEST_F(InvoiceSetupRules, EachChoiceWritesItsPreference)
{
    // The slots are not one run: boxes 0 to 3 take 54 to 57, then box 4 jumps to 60. Adding the
    // box number to 54 would give 58 there and write to a different preference.
    const int kindSlots[] = {54, 55, 56, 57, 60, 61};
    for (int box = 0; box < 6; ++box)
        EXPECT_EQ(InvoiceSetup::EntryKindPref(box).index, kindSlots[box]) << box;

    // The values are given by position, so their order has to match the fields of the structure.
    // The single false one, fourth in the list, is the one expected in slot 110.
    InvoiceSetup::SetOptionDefaults({2, true, true, false, true, true});
    EXPECT_EQ(Prefs::BytePrefs(30), 2);
    EXPECT_TRUE(Prefs::BoolPrefs(108));
    EXPECT_TRUE(Prefs::BoolPrefs(126));
    EXPECT_FALSE(Prefs::BoolPrefs(110));
    EXPECT_TRUE(Prefs::BoolPrefs(111));
    EXPECT_TRUE(Prefs::BoolPrefs(130));
    EXPECT_FALSE(Prefs::BoolPrefs(131)); // never stored by the defaults
}

TEST_F(InvoiceSetupRules, OptionChangesReachTheInvoiceAndTheRecordedUpdates)
{
    // Follows one object through its states, so the order of the calls matters: a change before
    // the invoice, its creation, changes after it, a change while ignoring, then cancelling.
    InvoiceSetup setup;
    // Before the invoice exists the change is still recorded.
    setup.OptionChanged(InvoiceSetup::kOmitDateKey, true);
    EXPECT_TRUE(setup.DirtyLayout);
    // Creating the invoice clears both the dirty flag and the recorded updates, so what is found
    // in them afterwards comes from the three changes below.
    const auto invoice = setup.NewInvoice(false);
    EXPECT_FALSE(setup.DirtyLayout);
    EXPECT_TRUE(setup.LayoutUpdates.isEmpty());
    setup.OptionChanged(InvoiceSetup::kOmitNumberKey, true);
    setup.OptionChanged(InvoiceSetup::kAmountDueKey, 1);
    setup.OptionChanged(InvoiceSetup::kClientNamesKey, true);
    EXPECT_TRUE(invoice->InvoiceOptions()->OmitInvoiceNumber);
    EXPECT_EQ(invoice->AmountDueLocation(), 1);
    EXPECT_TRUE(invoice->DisplayClientInProjectNames);
    // Showing client names is stored as a preference at once, unlike omitting the number, which
    // reaches only the invoice and the recorded updates.
    EXPECT_TRUE(Prefs::BoolPrefs(Prefs::kInvoiceClientNamesDefault));
    EXPECT_FALSE(Prefs::BoolPrefs(Prefs::kInvoiceOmitNumberDefault)); // defaults only by "Set As Defaults"
    EXPECT_EQ(setup.LayoutUpdates.value(QStringLiteral("amountdueoption")), QVariant(1));
    EXPECT_TRUE(setup.DirtyLayout);

    // While Ignore is set, a change is dropped completely: it neither reaches the invoice nor is
    // recorded.
    setup.Ignore = true;
    setup.OptionChanged(InvoiceSetup::kOmitProjTotalsKey, true);
    EXPECT_FALSE(invoice->InvoiceOptions()->OmitProjectTotals);
    EXPECT_FALSE(setup.LayoutUpdates.contains(InvoiceSetup::kOmitProjTotalsKey));

    int returned = 0;
    // The callback is static and captures the local counter by reference. It has to be cleared
    // before the test ends, or a later Cancel would write to a variable that no longer exists.
    InvoiceSetup::InvoicesWindowReturn = [&] { ++returned; };
    const int before = modReport::Count();
    // Cancelling takes the invoice off the list of open reports, drops the object's hold on it and
    // calls the return callback once. The count is compared with the one taken just before, so
    // reports left by other tests do not matter.
    setup.Cancel();
    EXPECT_EQ(modReport::Count(), before - 1);
    EXPECT_EQ(setup.GetInvoice(), nullptr);
    EXPECT_EQ(returned, 1);
    InvoiceSetup::InvoicesWindowReturn = nullptr;
}

namespace {

class InvoiceSetupLists : public QueriesTestFile {};

} // namespace

// Client ids decide which projects are listed. Archived projects are left out, so Acme shows 7 but
// not 8, and the rest come in order of name: Appeal, number 10, before Review, number 9. A client
// called All gets only its own projects, here none, and a null database gives an empty list.
TEST_F(InvoiceSetupLists, ProjectsComeFromTheClientIdNotItsName)
{
    const int first = AddClient(QStringLiteral("Acme"));
    // Names differ only by case: a lookup by name would confuse them.
    const int second = AddClient(QStringLiteral("ACME"));
    const int all = AddClient(QStringLiteral("All"));
    AddProject(7, first, QStringLiteral("1007"), QStringLiteral("audit"));
    AddProject(8, first, QStringLiteral("1008"), QStringLiteral("Old"), true);
    AddProject(9, second, QStringLiteral("2001"), QStringLiteral("Review"));
    AddProject(10, second, QStringLiteral("2002"), QStringLiteral("Appeal"));

    const auto clients = InvoiceSetup::Clients(db);
    // Stops the test on a wrong size, because reading at() beyond the end of the list would abort
    // the whole run.
    ASSERT_EQ(clients.size(), 3);
    // In the data file's order: names alike by their numbers.
    EXPECT_EQ(clients.at(0).name, QStringLiteral("Acme"));
    EXPECT_EQ(clients.at(1).name, QStringLiteral("ACME"));

    auto ids = [&](int client) {
        QList<int> list;
        for (const auto& row : InvoiceSetup::ProjectsOfClient(db, client))
            list << row.id;
        return list;
    };
    EXPECT_EQ(ids(first), QList<int>{7});
    EXPECT_EQ(ids(second), (QList<int>{10, 9}));
    EXPECT_TRUE(ids(all).isEmpty());
    EXPECT_EQ(InvoiceSetup::ProjectsOfClient(db, second).at(0).Text(), QStringLiteral("Appeal - 2002"));
    EXPECT_TRUE(InvoiceSetup::ProjectsOfClient(nullptr, first).isEmpty());
}

// A project counts as billed when its net total is not zero, so 1002 yields only 8 although 7 has
// a row too. An archived project stays in the list but cannot supply the client, which then comes
// from the invoice's own row. For 1001 that gives Acme through project 7, although the invoice
// names Baker.
TEST_F(InvoiceSetupLists, ACarriedInvoiceGivesItsBilledProjectsAndTheClientOfTheFirstWhileActive)
{
    const int acme = AddClient(QStringLiteral("Acme"));
    const int baker = AddClient(QStringLiteral("Baker"));
    AddProject(7, acme, QStringLiteral("1007"), QStringLiteral("Audit"));
    AddProject(8, acme, QStringLiteral("1008"), QStringLiteral("Old"));
    Exec(QStringLiteral("UPDATE ProjectTable SET pr_Archive = 1 WHERE pr_ID = 8"));
    // Without an invoice file nothing is carried.
    EXPECT_TRUE(InvoiceSetup::Carried(db, nullptr, 1001).projects.isEmpty());

    // The rows below go through DBOps::InvoiceDB(), so the test stops here if the invoice file
    // could not be created.
    ASSERT_TRUE(DBOps::NewInvoiceFile(folders.DataFile(QStringLiteral("Firm Invoices.qmmi"))));
    const auto total = [](int number, int project, double net) {
        EXPECT_TRUE(DBOps::InvoiceDB()->Execute(
            QStringLiteral("INSERT INTO InvoiceTotalsTable (int_InvoiceNumber, int_JobID, int_NetTotal) VALUES (?, ?, ?)"),
            {number, project, net}));
    };
    total(1001, 7, 120);
    total(1001, 8, 30);
    total(1002, 8, 45);
    total(1002, 7, 0);
    // The invoices' own rows name the clients they were made for; 1004 only
    // carried a balance and billed no project.
    for (const auto& [number, client] : {std::pair{1001, baker}, std::pair{1002, baker}, std::pair{1004, baker}})
        EXPECT_TRUE(DBOps::InvoiceDB()->Execute(
            QStringLiteral("INSERT INTO InvoiceTable (in_Number, in_Date, in_Client, in_Balance, in_HeaderHeight, "
                           "in_FooterHeight, in_FieldInfo, in_ColumnInfo) VALUES (?, 1, ?, 0, 0, 0, '', '')"),
            {number, client}));

    // An absent client means that no row was found for the invoice at all, as with 1003. Number
    // 1004 has a client but no projects, so the two results have to be checked separately.
    const struct {
        int number;
        QList<int> projects;
        std::optional<int> client;
    } cases[] = {
        // The first project's client holds over the invoice's own.
        {1001, {7, 8}, acme},
        // The first project billed is archived: the invoice's client.
        {1002, {8}, baker},
        {1003, {}, std::nullopt},
        {1004, {}, baker},
    };
    for (const auto& c : cases) {
        // Adds the invoice number to any failure in this pass, since the comparisons do not print
        // it.
        SCOPED_TRACE(c.number);
        const InvoiceSetup::CarriedInvoice carried = InvoiceSetup::Carried(db, DBOps::InvoiceDB(), c.number);
        EXPECT_EQ(carried.projects, c.projects);
        EXPECT_EQ(carried.client, c.client);
    }
    EXPECT_TRUE(InvoiceSetup::Carried(nullptr, DBOps::InvoiceDB(), 1001).projects.isEmpty());
}
