// The data viewer's batch actions over a real data file: each reaches the
// entries it is given and no other, and a statement refused midway leaves
// every entry as it was.
#include "entries/DataViewActions.h"

#include "core/FailureLogs.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "data/CategoryListing.h"
#include "data/EntryRerate.h"
#include "data/EntryType.h"
#include "data/QueriesTestFile.h"
#include "data/Transaction.h"

#include <functional>

namespace {

// A stored entry's values; client 1 and timekeeper 1 unless said.
struct Row {
    // Project 1 is the one the fixture gives retainer money, so an entry left at its defaults can
    // be applied to the retainer.
    int job = 1;
    int client = 1;
    int timekeeper = 1;
    int category = 0;
    EntryType type = EntryType::Activity;
    double hours = 1;
    double rate = 0;
    // Goes into both de_Charges and de_EntryTotal, so a stored entry starts with a total that
    // leaves its markup out.
    double charges = 0;
    double markup = 0;
    int invoice = 0;
    bool mark = false;
    bool exported = false;
    bool applied = false;
};

// Every test starts with one category at 50 an hour and one retainer entry. Entries are written
// and read with plain SQL, so the expected values do not rest on the code that the actions use
// themselves.
class DataViewActionsTest : public QueriesTestFile {
protected:
    DataViewActionsTest()
    {
        research = AddCategory(QStringLiteral("Research"), 50);
        // Project 1 holds retainer money; no other project does.
        Add({.job = 1, .type = EntryType::Retainer, .charges = 500});
    }

    int AddCategory(const QString& name, double rate, EntryType type = EntryType::Activity, bool noRate = false)
    {
        // The check is an EXPECT because a fatal assertion returns without a value, which a
        // function with a result does not allow.
        CategoryListing category(db, name, rate, type, noRate);
        EXPECT_TRUE(category.Save());
        return category.GetID();
    }

    int Add(const Row& r)
    {
        // Values are bound by position, so this list and the one below must stay in step; the
        // charges appear twice, for the charges and the total. The new id has to be read before
        // anything else is inserted on this connection.
        Exec(QStringLiteral("INSERT INTO DataEntryTable (de_JobID, de_Client, de_Timekeeper, de_Category, de_Type, "
                            "de_Hours, de_BillingRate, de_Charges, de_EntryTotal, de_MarkupAmt, de_InvoiceNumber, "
                            "de_HasMark, de_Exported, de_ApplyToRetainer, de_EntryDate) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 40000)"),
             {r.job, r.client, r.timekeeper, r.category, StoredNumber(r.type), r.hours, r.rate, r.charges, r.charges, r.markup,
              r.invoice, r.mark, r.exported, r.applied});
        return static_cast<int>(db->LastInsertRowID());
    }

    // The expression's value on the entry's row; invalid when the row is gone.
    QVariant Probe(const QString& expression, int id) const
    {
        // The expression goes in as text because a bound parameter can stand for a value but not
        // for a column. That also lets a case join several columns into one value.
        return Value(QStringLiteral("SELECT %1 FROM DataEntryTable WHERE de_ID = ?").arg(expression), {id});
    }

    int research = 0;
};

// One action on entries that all start alike, and what it changes.
struct Case {
    const char* name;
    Row before;
    std::function<bool(DataViewActions&, const QList<int>&)> act;
    QString probe;
    // Expected from an entry that was passed over, and from every entry after a refused action.
    QVariant was;
    QVariant becomes; // invalid: the entry is gone
};

// The id of the research category is known only after the fixture has saved it, so the table is
// built on request.
std::vector<Case> cases(int research)
{
    using Actions = DataViewActions;
    using Ids = QList<int>;
    // Each entry starts in the state its action changes, so an action that did nothing would fail.
    // Re-rating joins rate and charges to check both at once: 1.5 hours at 50 give "50.0/75.0".
    // Deleting probes the constant 1, which comes back only while the row exists.
    return {
        {"mark", {}, [](Actions& a, const Ids& ids) { return a.SetMarks(ids, true); }, QStringLiteral("de_HasMark"), 0, 1},
        {"unmark", {.mark = true}, [](Actions& a, const Ids& ids) { return a.SetMarks(ids, false); }, QStringLiteral("de_HasMark"), 1, 0},
        {"apply to retainer", {}, [](Actions& a, const Ids& ids) { return a.ApplyToRetainer(ids, true); },
         QStringLiteral("de_ApplyToRetainer"), 0, 1},
        // Taken off whatever the project holds: project 2 has no retainer money.
        {"take off retainer", {.job = 2, .applied = true},
         [](Actions& a, const Ids& ids) { return a.ApplyToRetainer(ids, false); }, QStringLiteral("de_ApplyToRetainer"), 1, 0},
        {"re-rate", {.category = research, .hours = 1.5}, [](Actions& a, const Ids& ids) { return a.ReRate(ids); },
         QStringLiteral("de_BillingRate || '/' || de_Charges"), QStringLiteral("0.0/0.0"), QStringLiteral("50.0/75.0")},
        {"reset exported", {.exported = true}, [](Actions& a, const Ids& ids) { return a.ResetExported(ids); },
         QStringLiteral("de_Exported"), 1, 0},
        {"delete", {}, [](Actions& a, const Ids& ids) { return a.DeleteEntries(ids); }, QStringLiteral("1"), 1, QVariant()},
    };
}

} // namespace

TEST_F(DataViewActionsTest, EachActionReachesTheEntriesGivenAndNoOther)
{
    DataViewActions actions(db);
    for (const Case& c : cases(research)) {
        const int first = Add(c.before);
        // The entry left out lies between the two given, so an action that took the span from the
        // first id to the last would be caught.
        const int passedOver = Add(c.before);
        const int last = Add(c.before);

        EXPECT_TRUE(c.act(actions, {first, last})) << c.name;
        EXPECT_EQ(Probe(c.probe, first), c.becomes) << c.name;
        EXPECT_EQ(Probe(c.probe, last), c.becomes) << c.name;
        EXPECT_EQ(Probe(c.probe, passedOver), c.was) << c.name;
    }
    // A successful action shows nothing; asking beforehand is left to the separate Confirm calls.
    EXPECT_TRUE(prompter->Log().empty());
}

TEST_F(DataViewActionsTest, ARowRefusedMidwayLeavesEveryEntryAsItWas)
{
    DataViewActions actions(db);
    for (const Case& c : cases(research)) {
        const int first = Add(c.before);
        const int refused = Add(c.before);
        // The first entry has been written when the second is refused.
        Exec(QStringLiteral("CREATE TRIGGER refuseUpdate BEFORE UPDATE ON DataEntryTable WHEN NEW.de_ID = %1 "
                            "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                 .arg(refused));
        // A delete does not fire an update trigger, so it needs its own. The id is written into
        // the text because SQLite allows no bound parameters inside a trigger.
        Exec(QStringLiteral("CREATE TRIGGER refuseDelete BEFORE DELETE ON DataEntryTable WHEN OLD.de_ID = %1 "
                            "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                 .arg(refused));
        const size_t asked = prompter->Log().size();

        EXPECT_FALSE(c.act(actions, {first, refused})) << c.name;
        // ABORT undoes only the statement that was refused; what earlier statements wrote stays in
        // the open transaction. The first entry reads as before only if the action rolls
        // everything back.
        EXPECT_EQ(Probe(c.probe, first), c.was) << c.name;
        EXPECT_EQ(Probe(c.probe, refused), c.was) << c.name;
        // A transaction left open would take in the writes of the next case.
        EXPECT_FALSE(db->InTransaction()) << c.name;
        // One alert for the whole action, not one for each entry.
        ASSERT_EQ(prompter->Log().size(), asked + 1) << c.name;
        EXPECT_EQ(prompter->Log().back().kind, QStringLiteral("Alert")) << c.name;
        EXPECT_TRUE(prompter->Log().back().message.contains(QStringLiteral("No entry was"))
                    || prompter->Log().back().message.contains(QStringLiteral("No mark was")))
            << c.name;

        // The next case creates triggers under the same names, which fails while these exist.
        Exec(QStringLiteral("DROP TRIGGER refuseUpdate"));
        Exec(QStringLiteral("DROP TRIGGER refuseDelete"));
    }
    EXPECT_TRUE(folders.ReadAll(folders.DataFile(Globals::SQLErrorLogName())).contains("DataViewActions.ReRate"));
    EXPECT_TRUE(Integrity());
}

TEST_F(DataViewActionsTest, ApplyingToTheRetainerNeedsRetainerMoneyInTheEntrysProject)
{
    // Project 3's retainer entries add up to nothing.
    Add({.job = 3, .type = EntryType::Retainer, .charges = 200});
    // The project does have retainer entries, but 200 and -200 add up to 0. This tells a check of
    // the sum from a check that such entries merely exist.
    Add({.job = 3, .type = EntryType::Retainer, .charges = -200});
    const int withMoney = Add({.job = 1});
    const int noRetainer = Add({.job = 2});
    const int usedUp = Add({.job = 3});
    const int expense = Add({.job = 1, .type = EntryType::Expense});

    // Entries whose project has no money left, and the id 0 that belongs to no entry, are passed
    // over without making the call fail. The expense is applied like an activity: the project's
    // money decides, not the entry's type.
    EXPECT_TRUE(DataViewActions(db).ApplyToRetainer({withMoney, noRetainer, usedUp, expense, 0}, true));
    EXPECT_EQ(Probe(QStringLiteral("de_ApplyToRetainer"), withMoney).toInt(), 1);
    EXPECT_EQ(Probe(QStringLiteral("de_ApplyToRetainer"), noRetainer).toInt(), 0);
    EXPECT_EQ(Probe(QStringLiteral("de_ApplyToRetainer"), usedUp).toInt(), 0);
    EXPECT_EQ(Probe(QStringLiteral("de_ApplyToRetainer"), expense).toInt(), 1);
}

TEST_F(DataViewActionsTest, ReRatingStoresTheCurrentRateAndChargesFromThatSameRate)
{
    Prefs::BytePrefs(Prefs::kStandardRateMode) = 1;
    ASSERT_TRUE(DBOps::MakeStandardBillRateCategory(false));
    const int acme = AddClient(QStringLiteral("Acme"));
    // Serves the case with category 0: its client is Acme, so 2 hours at 120 give 240.
    Exec(QStringLiteral("UPDATE ClientTable SET cl_BillRate = 120 WHERE cl_ID = ?"), {acme});
    AddProject(7, acme, QStringLiteral("7"), QStringLiteral("Audit"));
    // An expense category without a rate. Its entry keeps charges of 12.5 even though 3 times 4 is
    // 12, which shows that an amount is not worked out again from hours and rate.
    const int travel = AddCategory(QStringLiteral("Travel"), 0, EntryType::Expense, true);
    // The arguments start with the client, the columns with the user, so the two are exchanged in
    // the value list.
    const auto rateRow = [&](int client, int user, double rate) {
        Exec(QStringLiteral("INSERT INTO BillingRates (brt_userID, brt_clientID, brt_categoryID, brt_rate) "
                            "VALUES (?, ?, ?, ?)"),
             {user, client, research, rate});
    };
    // This row and the one of 90 share client and category and differ only in the timekeeper, so a
    // lookup that ignored the timekeeper could return the wrong one.
    rateRow(1, 1, 80);
    // A stored 0 does not mean free work: the lookup goes on to the category's 50, and 1.5 hours
    // give 75.
    rateRow(2, 1, 0);
    rateRow(1, 2, 90); // another timekeeper's

    // The three figures are what the row must hold after re-rating. The total adds the markup to
    // the charges: 120 and 10 percent of it make 132. Invoiced and exported entries keep their 10
    // although the rate row would now give 80.
    struct Expect {
        const char* name;
        Row row;
        double rate;
        double charges;
        double total;
    } expects[] = {
        // 1.5 h at 80, 10 % markup.
        {"rate of client, category and timekeeper", {.category = research, .hours = 1.5, .markup = 10}, 80, 120, 132},
        {"a rate row of 0 gives the category's rate", {.client = 2, .category = research, .hours = 1.5}, 50, 75, 75},
        {"no rate row gives the category's rate", {.client = 3, .category = research, .hours = 0.25}, 50, 12.5, 12.5},
        {"standard hourly rate of the client", {.job = 7, .client = acme, .category = 0, .hours = 2}, 120, 240, 240},
        {"an invoiced entry keeps its rate", {.category = research, .hours = 1, .rate = 10, .charges = 10, .invoice = 1001},
         10, 10, 10},
        {"an exported entry keeps its rate", {.category = research, .hours = 1, .rate = 10, .charges = 10, .exported = true},
         10, 10, 10},
        {"an amount keeps its rate", {.category = travel, .type = EntryType::Expense, .hours = 3, .rate = 4, .charges = 12.5}, 4, 12.5, 12.5},
    };
    QList<int> ids{0}; // a row without an entry is passed over
    for (const Expect& e : expects)
        ids << Add(e.row);

    EXPECT_TRUE(DataViewActions(db).ReRate(ids));
    for (int i = 0; i < std::ssize(expects); ++i) {
        // The list of ids starts with the extra 0, so the entry of expects[i] is found at i + 1.
        const int id = ids[i + 1];
        EXPECT_DOUBLE_EQ(Probe(QStringLiteral("de_BillingRate"), id).toDouble(), expects[i].rate) << expects[i].name;
        EXPECT_DOUBLE_EQ(Probe(QStringLiteral("de_Charges"), id).toDouble(), expects[i].charges) << expects[i].name;
        EXPECT_DOUBLE_EQ(Probe(QStringLiteral("de_EntryTotal"), id).toDouble(), expects[i].total) << expects[i].name;
    }
}

TEST_F(DataViewActionsTest, QuestionsGiveTheNumberOfEntriesAndAskWithABeep)
{
    // Answers are used up in the order of the questions: yes to deleting, no to resetting, yes to
    // re-rating.
    prompter->AnswerBool(true);
    prompter->AnswerBool(false);
    prompter->AnswerBool(true);
    EXPECT_TRUE(DataViewActions::ConfirmDelete(3));
    EXPECT_FALSE(DataViewActions::ConfirmResetExported(1));
    EXPECT_TRUE(DataViewActions::ConfirmReRate(2));
    // Nothing to act on: nothing is asked.
    EXPECT_FALSE(DataViewActions::ConfirmDelete(0));

    // The number appears only for more than one entry: 3 gives "the 3 marked entries", while 1
    // gives "the marked entry".
    EXPECT_EQ(prompter->Messages(),
              (QStringList{QStringLiteral("Are you sure you want to delete the 3 marked entries?\n\n"
                                          "There is NO Undo available for this action."),
                           QStringLiteral("Are you sure you want to reset the exported status of the marked entry?\n\n"
                                          "The next export of time data will take it again, in full, as a new "
                                          "line. The line of the earlier file is not credited: void it in the "
                                          "program that received it, or the entry is billed twice."),
                           DataViewActions::ReRatePrompt()}));
    for (const auto& asked : prompter->Log())
        EXPECT_EQ(asked.kind, QStringLiteral("RealConfirm"));
    // One beep for each question asked; the call with 0 entries adds neither a beep nor a message.
    EXPECT_EQ(prompter->Beeps(), 3);
}

// Entries set back to not exported are figured with the current rates at
// the next start, as every entry whose money is in the program is.
TEST_F(DataViewActionsTest, EntriesResetFromExportedAreFiguredAtTheNextStart)
{
    const int reset = Add({.category = research, .hours = 2, .rate = 40, .charges = 80, .exported = true});
    {
        // This first run settles the file, so the later count covers only what changed since.
        // RerateWhereChanged works inside the caller's transaction, and the block ends that one
        // before the action starts.
        Transaction change(db);
        ASSERT_TRUE(EntryRerate::RerateWhereChanged(db));
        ASSERT_TRUE(change.Commit());
    }
    DataViewActions actions(db);
    ASSERT_TRUE(actions.ResetExported({reset}));

    Transaction change(db);
    int refigured = 0;
    ASSERT_TRUE(EntryRerate::RerateWhereChanged(db, &refigured));
    ASSERT_TRUE(change.Commit());
    // The entry was exported during the first run and must not be taken as settled after the
    // reset. Its 2 hours at the current 50 give 100 in place of the 80 stored at 40.
    EXPECT_EQ(refigured, 1);
    EXPECT_EQ(Probe(QStringLiteral("de_BillingRate || '/' || de_Charges"), reset), QStringLiteral("50.0/100.0"));
}
