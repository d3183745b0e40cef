// The entry editor's decisions over a real data file: what loading shows,
// how typed quantities read, and the entry OK builds, saved as the data
// viewer saves it.
#include "EntryEditTestFile.h"

#include "data/EntryType.h"
#include "entries/EntryEditForm.h"

#include <cmath>

namespace {

using Quantity = EntryEditForm::Quantity;

// Runs a form from a stored row to a saved one: a test stores an entry through the base class,
// loads it into an EntryEditForm, changes a copy of the Loaded() values and hands both to
// SaveResult. The checks then read the columns of the saved row, so they cover what reached the
// data file and not just what the form returned. The form object does not change between calls, so
// several tests build more than one result from the same form.
class EntryEditFormTest : public EntryEditTestFile {
protected:
    // Builds the result of the values and saves it; the entry's id, or 0
    // with the reason in problem.
    int SaveResult(const EntryEditForm& form, const EntryEditValues& values)
    {
        // An outcome without an entry is a refusal, and its problem text is the message for the
        // user. The text is taken over before the entry is tested, so after a success problem
        // holds that call's text and not one left by an earlier refusal.
        EntryEditForm::Outcome outcome = form.MakeResult(values);
        problem = outcome.problem;
        if (!outcome.entry)
            return 0;
        // An EXPECT and not an ASSERT, because the fatal macros return without a value and do not
        // compile in a function that returns int. After a failed save the id is therefore still
        // returned, with the failure recorded.
        EXPECT_TRUE(outcome.entry->Save());
        return outcome.entry->GetSerial();
    }

    // The reason from the latest SaveResult; empty when the entry was built.
    QString problem;
};

} // namespace

TEST_F(EntryEditFormTest, LoadsEachEntryTypeWithItsQuantityAndCaption)
{
    // The quantity's kind follows the category: mileage has a rate and shows units, fees has none
    // and shows its charges. The formats differ too: hours have two decimals, whole units one
    // (3.0), and half a unit stands without a leading zero (.5).
    struct Case {
        Stored stored;
        const char* quantity;
        const char* label;
    } cases[] = {
        {{.category = research, .hours = 1.5, .rate = 50, .charges = 75}, "1.50", "Hours:"},
        {{.category = mileage, .type = EntryType::Expense, .hours = 3, .rate = 0.5, .charges = 1.5}, "3.0", "Units:"},
        {{.category = mileage, .type = EntryType::Expense, .hours = 0.5, .rate = 0.5, .charges = 0.25}, ".5", "Units:"},
        {{.category = fees, .type = EntryType::Expense, .charges = 12.5}, "12.50", "Charges:"},
        {{.category = retainer, .type = EntryType::Retainer, .charges = 300}, "300.00", "Retainer:"},
    };
    // The expected amounts, 12.50 and 300.00, are written for the display with cents.
    Prefs::BoolPrefs(Prefs::kShowCents) = true;
    for (const Case& c : cases) {
        const EntryEditForm form(*Load(Store(c.stored)));
        EXPECT_EQ(form.Loaded().quantity, QString::fromLatin1(c.quantity)) << c.label;
        // The label is asked for by way of the category, the same path a newly chosen category
        // takes, and not from the type of the stored entry.
        EXPECT_EQ(EntryEditForm::QuantityLabel(form.QuantityFor(form.Loaded().category)), QString::fromLatin1(c.label));
        EXPECT_EQ(form.Loaded().category, c.stored.category);
        EXPECT_EQ(form.Loaded().project, 1);
        EXPECT_EQ(form.Loaded().timekeeper, pat);
        // The row holds the date as day number 45000, which reads as March 16, 2027.
        EXPECT_EQ(form.Loaded().date, QStringLiteral("3/16/27"));
    }
    // The pop-ups list every item by its id, in name order.
    const EntryEditForm form(*Load(Store({.category = research, .hours = 1})));
    // Project 3 is missing here because it is archived and this entry is on project 1; an entry on
    // project 3 does list it, as a later test shows.
    EXPECT_EQ(form.Projects(), (QList<EntryEditChoice>{{1, QStringLiteral("Acme:Audit")}, {2, QStringLiteral("Beta:Plan")}}));
    EXPECT_EQ(form.Timekeepers(), (QList<EntryEditChoice>{{pat, QStringLiteral("Pat Jones")}, {sam, QStringLiteral("Sam Lee")}}));
    EXPECT_EQ(form.Categories(), (QList<EntryEditChoice>{
                                     {fees, QStringLiteral("Filing fees")}, {mileage, QStringLiteral("Mileage")}, {research, QStringLiteral("Research")},
                                     {retainer, QStringLiteral("Retainer fee")}}));
    // No markup is a row with an id of its own, so taking a markup off is a choice like the others
    // and not an empty selection.
    EXPECT_EQ(form.Markups(), (QList<EntryEditChoice>{{EntryEditForm::kNoMarkup, QStringLiteral("No markup")}, {rushID, QStringLiteral("Rush")}}));
}

TEST_F(EntryEditFormTest, StoredHoursShowAsTheyAreAndTypedHoursRoundInTheUsersDisplay)
{
    // Stored hours of 1.33 are 79.8 minutes, which is no multiple of 15. Rounding while loading
    // would show 1.25 in place of 1.33.
    Prefs::BytePrefs(Prefs::kBillingIncrement) = 15;
    const int id = Store({.category = research, .hours = 1.33, .rate = 50, .charges = 66.5});
    EXPECT_EQ(EntryEditForm(*Load(id)).Loaded().quantity, QStringLiteral("1.33"));
    // From here on hours show as hours and minutes: 79.8 minutes appear as 1:20, to the nearest
    // minute.
    Prefs::BytePrefs(Prefs::kHoursDisplay) = 1;
    const EntryEditForm form(*Load(id));
    EXPECT_EQ(form.Loaded().quantity, QStringLiteral("1:20"));
    EXPECT_TRUE(EntryEditForm::AcceptsTimes(Quantity::Hours));
    EXPECT_FALSE(EntryEditForm::AcceptsTimes(Quantity::Units));
    // Leaving the field: typed hours rounded to the increment; the stored
    // hours as loaded are left alone.
    struct Case {
        // The text as it stands in the field when the user leaves it.
        const char* typed;
        // The text to put in its place, or none to leave the field alone. 1:20 is left alone
        // because it is the text as loaded, while 1:21 is 81 minutes and goes to the nearest
        // quarter hour, 1:15. Typing 1.33 is an edit even though it equals the stored hours, so it
        // is rounded to 1:15 as well. 1:3x cannot be read and stays for OK to refuse.
        std::optional<QString> shown;
    } cases[] = {{"1:20", std::nullopt}, {"1:21", QStringLiteral("1:15")}, {"2:", QStringLiteral("2:00")}, {":45", QStringLiteral("0:45")},
                 {"1:90", QStringLiteral("2:30")}, {"0:90", QStringLiteral("1:30")}, {"1:3x", std::nullopt},
                 {"1.5", QStringLiteral("1:30")},  {"1.33", QStringLiteral("1:15")}};
    for (const Case& c : cases)
        EXPECT_EQ(form.RoundedHoursText(research, QString::fromLatin1(c.typed)), c.shown) << c.typed;
    // Other quantities are never rewritten.
    EXPECT_EQ(form.RoundedHoursText(fees, QStringLiteral("1:21")), std::nullopt);
}

// A time's sign counts for the whole time, and stands in front of it; a
// sign elsewhere, a part that is no whole number of its range or a part
// past the minutes is refused, never read as another time.
TEST_F(EntryEditFormTest, TypedQuantitiesReadAsDecimalsWithoutATimeSeparator)
{
    // Minutes past 59 carry over: 1:90 is 1 + 90/60 = 2.5, and with the sign applied to the whole,
    // -1:90 is -2.5 and not 0.5. An empty text is zero, but a lone minus sign is refused. 1e3 is
    // refused in both modes, although common number parsers take it as 1000.
    struct Case {
        const char* text;
        // Whether a colon may separate hours from minutes; 1:30 is 1.5 with it and refused
        // without.
        bool times;
        // The number read, or none when the text is refused. A refusal is thus distinct from a
        // typed zero.
        std::optional<double> value;
    } cases[] = {
        {"1.5", true, 1.5},   {"1:30", true, 1.5}, {":45", true, 0.75}, {"1:90", true, 2.5},
        {"0:90", true, 1.5},  {"1:20", true, 80.0 / 60}, {"1:3.5", true, std::nullopt}, {"-1:90", true, -2.5},
        {"12.34", false, 12.34}, {" 7 ", false, 7.0}, {"", false, 0.0}, {"1:30", false, std::nullopt},
        {"1.2.3", true, std::nullopt}, {"-", false, std::nullopt},
        {"-1:30", true, -1.5}, {" -1:30 ", true, -1.5}, {"-0:45", true, -0.75}, {"-:30", true, -0.5},
        {"-2:", true, -2.0}, {"-1.5", true, -1.5}, {"2:", true, 2.0},
        {"1:-30", true, std::nullopt}, {"1-:30", true, std::nullopt}, {"--1:30", true, std::nullopt},
        {"1:30-", true, std::nullopt}, {"1:30:15", true, std::nullopt}, {"::", true, std::nullopt},
        {"-1:30:00", true, std::nullopt}, {"1:abc", true, std::nullopt}, {"1:3x", true, std::nullopt},
        {"1.5:30", true, std::nullopt}, {"1e3", true, std::nullopt}, {"1e3", false, std::nullopt},
        {"4oo.00", false, std::nullopt},
    };
    // The values are compared exactly, not within a tolerance, so 1:20 has to give the very double
    // that 80.0 / 60 gives.
    for (const Case& c : cases)
        EXPECT_EQ(EntryEditForm::ReadQuantity(QString::fromLatin1(c.text), c.times), c.value) << c.text;
}

TEST_F(EntryEditFormTest, ResultForEachEntryTypeFollowsTheCategoryChosenNow)
{
    // With hours shown as hours and minutes, a decimal is still accepted: the first two cases type
    // 2.5 and 1:30.
    Prefs::BytePrefs(Prefs::kHoursDisplay) = 1;
    struct Case {
        const char* name;
        Stored stored;
        // The category chosen in the editor. Where it differs from the stored one, the result has
        // to take type, rate and reading of the text from this one.
        int category;
        const char* quantity;
        // Zero where the quantity is an amount of money; the number typed then goes to the
        // charges. Otherwise the charges are hours times rate, such as 40 units at 0.5 for 20.
        double hours;
        double charges;
        double rate;
        // The number the type column holds, written out so that a change of the stored codes shows
        // up here: 0 for an activity, 1 for an expense, -4 for a retainer.
        int type;
    } cases[] = {
        // An activity: hours, charged at the category's rate.
        {"activity", {.category = research, .hours = 1, .rate = 50, .charges = 50}, research, "2.5", 2.5, 125, 50, 0},
        {"activity, time", {.category = research, .hours = 1, .rate = 50, .charges = 50}, research, "1:30", 1.5, 75,
         50, 0},
        // An expense with a rate: units.
        {"units", {.category = mileage, .type = EntryType::Expense, .hours = 3, .rate = 0.5, .charges = 1.5}, mileage, "40", 40, 20,
         0.5, 1},
        // An expense without a rate: the amount, cents kept, also when the
        // entry was loaded as an activity.
        {"charges", {.category = research, .hours = 1, .rate = 50, .charges = 50}, fees, "12.34", 0, 12.34, 0, 1},
        // A retainer: the amount.
        {"retainer", {.category = retainer, .type = EntryType::Retainer, .charges = 300}, retainer, "450.50", 0, 450.5, 0, -4},
        // Loaded as an expense, now an activity: the text reads as hours.
        {"expense to activity", {.category = fees, .type = EntryType::Expense, .charges = 12}, research, "1:30", 1.5, 75, 50, 0},
    };
    for (const Case& c : cases) {
        const EntryEditForm form(*Load(Store(c.stored)));
        // Starting from the loaded values keeps category and quantity the only edits.
        EntryEditValues values = form.Loaded();
        values.category = c.category;
        values.quantity = QString::fromLatin1(c.quantity);
        const int id = SaveResult(form, values);
        // Fatal, since an id of 0 means there is no saved row for the checks below to read.
        ASSERT_NE(id, 0) << c.name << ": " << problem.toStdString();
        EXPECT_DOUBLE_EQ(Column(id, "de_Hours").toDouble(), c.hours) << c.name;
        EXPECT_DOUBLE_EQ(Column(id, "de_Charges").toDouble(), c.charges) << c.name;
        EXPECT_DOUBLE_EQ(Column(id, "de_BillingRate").toDouble(), c.rate) << c.name;
        // The total equals the charges because these entries have no markup, tax or write-off.
        EXPECT_DOUBLE_EQ(Column(id, "de_EntryTotal").toDouble(), c.charges) << c.name;
        EXPECT_EQ(Column(id, "de_Type").toInt(), c.type) << c.name;
        EXPECT_EQ(Column(id, "de_Category").toInt(), c.category) << c.name;
        // What the editor does not show stays as stored.
        EXPECT_EQ(Column(id, "de_ImportID").toString(), QStringLiteral("IMP-7")) << c.name;
        EXPECT_EQ(Column(id, "de_InitialID").toInt(), 9) << c.name;
        EXPECT_EQ(Column(id, "de_HasMark").toInt(), 1) << c.name;
        EXPECT_EQ(Column(id, "de_ExtraData").toString(), QStringLiteral("x")) << c.name;
    }
}

// The stored figures agree with each other but not with the category: 1.5 hours at 80 are 120,
// less 10 written off makes 110. Computing them again at the category's 50 would give 75 and 65,
// so the checks can tell kept money from recomputed money.
TEST_F(EntryEditFormTest, AnOKThatChangesNoMoneyKeepsTheStoredRateAndCharges)
{
    // Rated at 80 where the category now says 50.
    const int id = Store({.category = research, .hours = 1.5, .rate = 80, .charges = 120, .total = 110,
                          .writeoff = 10, .applyToRetainer = true});
    const EntryEditForm form(*Load(id));
    EntryEditValues values = form.Loaded();
    EXPECT_TRUE(values.applyToRetainer);
    // Blanks at both ends are trimmed before the note is stored.
    values.note = QStringLiteral("  Revised the memo ");
    // Another timekeeper and another date do not count as a change of money, so the rate of 80 has
    // to survive them.
    values.timekeeper = sam;
    values.date = QStringLiteral("3/17/2027");
    // The same id comes back because the save updates the loaded entry's row and adds no new one.
    ASSERT_EQ(SaveResult(form, values), id);
    EXPECT_DOUBLE_EQ(Column(id, "de_BillingRate").toDouble(), 80);
    EXPECT_DOUBLE_EQ(Column(id, "de_Charges").toDouble(), 120);
    EXPECT_DOUBLE_EQ(Column(id, "de_EntryTotal").toDouble(), 110);
    EXPECT_DOUBLE_EQ(Column(id, "de_Hours").toDouble(), 1.5);
    EXPECT_EQ(Column(id, "de_Note").toString(), QStringLiteral("Revised the memo"));
    EXPECT_EQ(Column(id, "de_Timekeeper").toInt(), sam);
    EXPECT_EQ(Column(id, "de_EntryDate").toInt(), 45001);
    EXPECT_EQ(Column(id, "de_ApplyToRetainer").toInt(), 1);

    // Changing the hours computes rate and charges afresh, from one rate.
    values.quantity = QStringLiteral("2");
    // A note of blanks alone is stored as an empty one.
    values.note = QStringLiteral(" ");
    // The form still holds the entry as first loaded, at 80. The changed hours are what brings in
    // the category's rate.
    ASSERT_EQ(SaveResult(form, values), id);
    EXPECT_DOUBLE_EQ(Column(id, "de_BillingRate").toDouble(), 50);
    EXPECT_DOUBLE_EQ(Column(id, "de_Charges").toDouble(), 100);
    // 2 hours at 50 are 100, and the stored write-off of 10 still comes off.
    EXPECT_DOUBLE_EQ(Column(id, "de_EntryTotal").toDouble(), 90);
    EXPECT_EQ(Column(id, "de_Note").toString(), QString());
}

TEST_F(EntryEditFormTest, AnUnchangedDateKeepsTheStoredOneInAnyLocale)
{
    // The plain locale shows dates in a form that typing does not take.
    const PinnedLocale plain("C");
    const int id = Store({.category = research, .hours = 1, .rate = 50, .charges = 50, .total = 50});
    const EntryEditForm form(*Load(id));
    // The date goes back exactly as the form showed it. The result has to recognize it as
    // unchanged and keep the stored day, since reading the text again would end in a refusal.
    ASSERT_EQ(SaveResult(form, form.Loaded()), id) << problem.toStdString();
    EXPECT_EQ(Column(id, "de_EntryDate").toInt(), 45000);
}

TEST_F(EntryEditFormTest, AnUnnamedTaxIsCaptionedByItsDefaultName)
{
    // The first and third names are empty and the second is set, to show that each caption falls
    // back separately.
    Prefs::StringPrefs(Prefs::kTax1Name) = QString();
    Prefs::StringPrefs(Prefs::kTax2Name) = QStringLiteral("PST");
    Prefs::StringPrefs(Prefs::kTax3Name) = QString();
    const int id = Store({.category = research, .hours = 1, .rate = 50, .charges = 50, .total = 50});
    const EntryEditForm form(*Load(id));
    EXPECT_EQ(form.TaxBoxes()[0].caption, QStringLiteral("Tax 1"));
    EXPECT_EQ(form.TaxBoxes()[1].caption, QStringLiteral("PST"));
    // The default name carries the tax's own position, so the second unnamed tax is Tax 3 and not
    // Tax 2.
    EXPECT_EQ(form.TaxBoxes()[2].caption, QStringLiteral("Tax 3"));
}

TEST_F(EntryEditFormTest, MarkupTaxesAndWriteoffEnterTheCharges)
{
    // The first tax gets a rate and a name. The second is left as it was, and its box stays
    // hidden.
    Prefs::DoublePrefs(Prefs::kTax1Rate) = 10;
    Prefs::StringPrefs(Prefs::kTax1Name) = QStringLiteral("GST");
    const int id = Store({.category = research, .hours = 2, .rate = 50, .charges = 100, .total = 100});
    const EntryEditForm form(*Load(id));
    EXPECT_EQ(form.TaxBoxes()[0].caption, QStringLiteral("GST"));
    EXPECT_TRUE(form.TaxBoxes()[0].shown);
    EXPECT_FALSE(form.TaxBoxes()[1].shown);
    EntryEditValues values = form.Loaded();
    values.markup = rushID;
    // A tick in a hidden box must not reach the entry: the column for the second tax has to stay
    // 0.
    values.taxes = {true, true, false}; // the second box is hidden
    values.writeoff = QStringLiteral("5.25");
    ASSERT_EQ(SaveResult(form, values), id);
    EXPECT_EQ(Column(id, "de_MarkupName").toString(), QStringLiteral("Rush"));
    EXPECT_DOUBLE_EQ(Column(id, "de_MarkupAmt").toDouble(), 10);
    // The tax is 10 percent of the charges of 100 alone. Had the markup been taxed too it would be
    // 11, and had the write-off come off first it would be less than 10.
    EXPECT_DOUBLE_EQ(Column(id, "de_Tax1").toDouble(), 10);
    EXPECT_EQ(Column(id, "de_HasTax2").toInt(), 0);
    EXPECT_DOUBLE_EQ(Column(id, "de_WriteoffAmount").toDouble(), 5.25);
    // 100 + 10 markup + 10 tax - 5.25
    EXPECT_DOUBLE_EQ(Column(id, "de_EntryTotal").toDouble(), 114.75);

    const EntryEditForm again(*Load(id));
    // The markup has to come back as the same choice after a reload, or the pop-up would show
    // another one and the next OK would drop it.
    EXPECT_EQ(again.Loaded().markup, rushID);
    values = again.Loaded();
    values.markup = EntryEditForm::kNoMarkup;
    ASSERT_EQ(SaveResult(again, values), id);
    EXPECT_EQ(Column(id, "de_MarkupName").toString(), QString());
    // Taking the markup off clears its amount along with its name.
    EXPECT_DOUBLE_EQ(Column(id, "de_MarkupAmt").toDouble(), 0);
}

// Each case spoils one value of an entry that is otherwise acceptable, so the message can come
// from that value alone. The cases use 77 as an id that no record has. Unreadable hours have two
// messages: text without a colon, such as 1.2.3, gets the general one, and text with a colon gets
// the one about times and signs.
TEST_F(EntryEditFormTest, OKWithoutAResultSaysWhy)
{
    const int id = Store({.category = research, .hours = 1, .rate = 50, .charges = 50});
    const EntryEditForm form(*Load(id));
    struct Case {
        // Applied to a fresh copy of the loaded values, so no fault carries over to the next case.
        std::function<void(EntryEditValues&)> change;
        const char* why;
    } cases[] = {
        {[](EntryEditValues& v) { v.project.reset(); }, "Please choose a project."},
        {[](EntryEditValues& v) { v.category.reset(); }, "Please choose a billing category."},
        {[](EntryEditValues& v) { v.timekeeper.reset(); }, "Please choose the employee."},
        {[](EntryEditValues& v) { v.date = QStringLiteral("13/45/2027"); }, "Can't interpret the date entered."},
        {[](EntryEditValues& v) { v.project = 77; }, "The chosen project no longer exists. Please choose another one."},
        {[](EntryEditValues& v) { v.category = 77; },
         "The chosen billing category no longer exists. Please choose another one."},
        {[](EntryEditValues& v) { v.timekeeper = 77; },
         "The chosen employee no longer exists. Please choose another one."},
        {[](EntryEditValues& v) { v.quantity = QStringLiteral("1.2.3"); },
         "Can't interpret the hours entered. Type the hours as a number, such as 1.50, or as hours and minutes, such "
         "as 1:30."},
        {[](EntryEditValues& v) { v.quantity = QStringLiteral("1:-30"); },
         "Can't interpret the hours entered. Type a time as hours and minutes, such as 1:30, with a minus sign "
         "only in front of it (-1:30)."},
        {[](EntryEditValues& v) { v.quantity = QStringLiteral("1:30:15"); },
         "Can't interpret the hours entered. Type a time as hours and minutes, such as 1:30, with a minus sign "
         "only in front of it (-1:30)."},
        {[](EntryEditValues& v) { v.writeoff = QStringLiteral("--"); },
         "Can't interpret the writeoff entered. Type the amount as a number, such as 1,234.50."},
    };
    for (const Case& c : cases) {
        EntryEditValues values = form.Loaded();
        c.change(values);
        EXPECT_EQ(SaveResult(form, values), 0) << c.why;
        EXPECT_EQ(problem.toStdString(), c.why);
    }
    // None of the refused results was saved, so the row still has its one hour.
    EXPECT_DOUBLE_EQ(Column(id, "de_Hours").toDouble(), 1);
}

// Amounts of money are read whole, as every money field reads them: an
// amount with its symbol and groups is kept to the cent, any other text is
// refused and changes nothing.
TEST_F(EntryEditFormTest, AmountsOfMoneyAreReadWholeOrRefused)
{
    // The accepted case types its amounts with this symbol in front.
    Prefs::StringPrefs(Prefs::kCurrencySymbol) = QStringLiteral("$");
    // One row serves all the cases. The refused ones come first and expect the 40 stored here; the
    // accepted one overwrites the row and has to stay last.
    const int id = Store({.category = fees, .type = EntryType::Expense, .hours = 1, .charges = 40,
                          .total = 40});
    struct Case {
        const char* quantity;
        const char* writeoff;
        // The message expected, or an empty text when the amounts are accepted.
        const char* why;
        double charges;
        double writeoffKept;
    } cases[] = {
        {"12x5.5", "0", "Can't interpret the charges entered. Type the amount as a number, such as 1,234.50.", 40, 0},
        {"40", "abc25x0.5", "Can't interpret the writeoff entered. Type the amount as a number, such as 1,234.50.", 40,
         0},
        {"$1,234.5", "$0.25", "", 1234.5, 0.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quantity);
        const EntryEditForm form(*Load(id));
        EntryEditValues values = form.Loaded();
        values.quantity = QString::fromLatin1(c.quantity);
        values.writeoff = QString::fromLatin1(c.writeoff);
        const int saved = SaveResult(form, values);
        EXPECT_EQ(problem, QString::fromLatin1(c.why));
        // An empty reason starts with the terminating zero, so the test on its first character
        // picks the entry's id for accepted cases and 0 for refused ones.
        EXPECT_EQ(saved, *c.why ? 0 : id);
        EXPECT_DOUBLE_EQ(Column(id, "de_Charges").toDouble(), c.charges);
        EXPECT_DOUBLE_EQ(Column(id, "de_WriteoffAmount").toDouble(), c.writeoffKept);
    }
}

TEST_F(EntryEditFormTest, AnEntryKeepsAnItemTheListsNoLongerOffer)
{
    // Together these two preferences take the standard hourly rate, category 0, out of the choices
    // for the last case.
    Prefs::BytePrefs(Prefs::kStandardRateMode) = 1;
    Prefs::BoolPrefs(Prefs::kStandardHourlyRate) = false;
    // This category and the user below have to exist while the entries are stored; they are
    // deleted before the entries are loaded.
    const int gone = AddCategory(QStringLiteral("Gone"), EntryType::Activity, 40);
    const int left = AddUser(QStringLiteral("Left"));
    struct Case {
        const char* name;
        Stored stored;
        EntryEditChoice shown;
    } cases[] = {
        {"archived project", {.project = 3, .category = research, .hours = 1, .rate = 50, .charges = 50},
         {3, QStringLiteral("Acme:Old (archived)")}},
        {"deleted timekeeper", {.category = research, .timekeeper = left, .hours = 1, .rate = 50, .charges = 50},
         {left, QStringLiteral("Employee ") + QString::number(left) + QStringLiteral(" (deleted)")}},
        {"deleted category", {.category = gone, .hours = 1, .rate = 40, .charges = 40},
         {gone, QStringLiteral("Billing category ") + QString::number(gone) + QStringLiteral(" (deleted)")}},
        {"standard rate switched off", {.category = 0, .hours = 1, .rate = 0, .charges = 0},
         {0, QStringLiteral("Standard Hourly Rate (switched off)")}},
    };
    // Parallel to cases: ids[n] is the entry stored for cases[n].
    QList<int> ids;
    for (const Case& c : cases)
        ids << Store(c.stored);
    // Deleted straight from the tables, after all entries are stored and before the forms are
    // built, so that each form meets an id without a record.
    Exec(QStringLiteral("DELETE FROM BillCatTable WHERE bc_ID = ?"), {gone});
    Exec(QStringLiteral("DELETE FROM UserTable WHERE us_ID = ?"), {left});

    for (int n = 0; n < ids.size(); ++n) {
        const Case& c = cases[n];
        const EntryEditForm form(*Load(ids[n]));
        // The three lists are joined so that a case need not say which pop-up holds its item.
        const QList<EntryEditChoice> rows = form.Projects() + form.Timekeepers() + form.Categories();
        EXPECT_TRUE(rows.contains(c.shown)) << c.name;
        // OK after another change keeps the item.
        EntryEditValues values = form.Loaded();
        // A changed quantity forces the money to be computed again, which is the hard case when
        // the category's record is gone.
        values.quantity = QStringLiteral("2");
        ASSERT_EQ(SaveResult(form, values), ids[n]) << c.name << ": " << problem.toStdString();
        EXPECT_EQ(Column(ids[n], "de_JobID").toInt(), c.stored.project) << c.name;
        EXPECT_EQ(Column(ids[n], "de_Category").toInt(), c.stored.category) << c.name;
        // A case that names no timekeeper has 0 here, and its entry was stored for pat.
        EXPECT_EQ(Column(ids[n], "de_Timekeeper").toInt(), c.stored.timekeeper ? c.stored.timekeeper : pat)
            << c.name;
        EXPECT_DOUBLE_EQ(Column(ids[n], "de_Hours").toDouble(), 2) << c.name;
        // The rate has to come from the entry itself where the category is deleted: 2 hours at the
        // stored 40 are 80.
        EXPECT_DOUBLE_EQ(Column(ids[n], "de_Charges").toDouble(), 2 * c.stored.rate) << c.name;
    }
}

TEST_F(EntryEditFormTest, ChoicesFindTheirRecordByIdWhateverTheName)
{
    // Names that a pattern or a case-blind lookup would confuse.
    const int like = AddCategory(QStringLiteral("Re_earch"), EntryType::Activity, 70);
    // In a lookup that ignores case and takes the percent sign as a wildcard, this name would find
    // Research as well.
    const int upper = AddCategory(QStringLiteral("RESEARCH%"), EntryType::Activity, 90);
    // The same trap for users: as a pattern this name also matches Pat Jones.
    const int twin = AddUser(QStringLiteral("Pat_Jones"));
    const int id = Store({.category = research, .hours = 1, .rate = 50, .charges = 50});
    const EntryEditForm form(*Load(id));
    EXPECT_EQ(form.Loaded().timekeeper, pat);
    for (const int category : {like, upper, research}) {
        EntryEditValues values = form.Loaded();
        values.category = category;
        values.timekeeper = twin;
        // Both choices are changed at once, and each has to lead to the record with exactly that
        // id.
        ASSERT_EQ(SaveResult(form, values), id) << problem.toStdString();
        EXPECT_EQ(Column(id, "de_Category").toInt(), category);
        EXPECT_EQ(Column(id, "de_Timekeeper").toInt(), twin);
        EXPECT_DOUBLE_EQ(Column(id, "de_BillingRate").toDouble(), category == like ? 70 : category == upper ? 90 : 50);
    }
}

TEST_F(EntryEditFormTest, RetainerBoxNeedsRetainerMoneyAndANonRetainerCategory)
{
    // This entry is on project 1, which has retainer money; the next one is on project 2, which
    // has none.
    const int onRetainer = Store({.category = research, .hours = 1, .rate = 50, .charges = 50});
    // Stored with the retainer mark set although its project has no retainer money.
    const int noMoney = Store({.project = 2, .category = research, .hours = 1, .applyToRetainer = true});
    const EntryEditForm form(*Load(onRetainer));
    EXPECT_TRUE(form.RetainerAllowed(research));
    EXPECT_FALSE(form.RetainerAllowed(retainer));
    const EntryEditForm without(*Load(noMoney));
    EXPECT_FALSE(without.RetainerAllowed(research));
    // The mark in the row is not shown as ticked when the box is not allowed, so Loaded() can
    // differ from the stored row here.
    EXPECT_FALSE(without.Loaded().applyToRetainer);
}
