// Deleting listings on a real data file: refusals, the question, what goes
// with each listing, and a failure midway that must leave everything.
#include "ListsTestFile.h"

#include "core/Prefs.h"
#include "core/StringArray.h"
#include "data/EntryType.h"
#include "lists/ListDeletion.h"

namespace {

using Outcome = ListDeletion::Outcome;

// Builds a data file with both kinds of listing: some that must be refused because something uses
// them, and one of each type that can go. The tests then compare row counts before and after
// ListDeletion::Delete.
class ListDeletionTest : public ListsTestFile {
protected:
    ListDeletionTest()
    {
        pat = AddUser(QStringLiteral("Pat Jones"), QStringLiteral("E1")); // every entry is Pat's
        lee = AddUser(QStringLiteral("Lee Park"), QStringLiteral("E2"));
        acme = AddClient(QStringLiteral("Acme"));
        beta = AddClient(QStringLiteral("Beta"));
        free = AddClient(QStringLiteral("Free & Co"));
        // Project 1 is active and project 2 archived, so Acme and Beta are each in use for a
        // different reason. The third client has no project and can be deleted.
        AddProject(1, acme, QStringLiteral("J1"), QStringLiteral("Audit"));
        AddProject(2, beta, QStringLiteral("J2"), QStringLiteral("Old"), true);
        research = AddCategory(QStringLiteral("Research"), EntryType::Activity);
        unused = AddCategory(QStringLiteral("Unused"), EntryType::Activity);
        // The two entries put the research category and Pat in use. They are also the rows that
        // must go when project 1 is deleted.
        AddEntry({.jobID = 1, .category = research});
        AddEntry({.jobID = 1, .category = research});
        MarkupItem rush(QStringLiteral("Rush"), 10);
        // EXPECT rather than ASSERT, because GoogleTest's fatal checks return from the function
        // and cannot be used in a constructor.
        EXPECT_TRUE(rush.Save());
        // Read only after saving, when the markup has its row in the data file.
        markup = rush.GetID();
        // One rate each of the free client, the unused category and Lee,
        // and one of listings that stay.
        addRate(pat, free, research);
        // With the rate above and the next one, each of the three deletable listings owns exactly
        // one rate, and no rate belongs to two of them. The fourth belongs to none and has to
        // survive.
        addRate(pat, acme, unused);
        addRate(lee, acme, research);
        addRate(pat, acme, research);
    }

    void addRate(int user, int client, int category) const
    {
        Exec(QStringLiteral("INSERT INTO BillingRates (brt_userID, brt_clientID, brt_categoryID, brt_rate) "
                            "VALUES (?, ?, ?, 100)"),
             {user, client, category});
    }

    // The listing's own row and the rows that go with it.
    struct Rows {
        int listing;
        int belonging;
        // Lets a test compare both counts in one EXPECT_EQ, so a listing that stays but loses its
        // rows still fails.
        bool operator==(const Rows&) const = default;
    };
    // Looks the type up in a table and runs both of its queries with the same ID.
    Rows rowsOf(const QString& type, int id) const
    {
        struct Tables {
            const char* type;
            const char* listing;
            const char* belonging;
        };
        // A project's belonging rows are its entries; those of a client, category or timekeeper
        // are billing rates. Markups own nothing, but their second query still has a placeholder
        // so that it can be run with one bound value like the others, and it counts 0.
        static const Tables kTables[] = {
            {"Client", "SELECT COUNT(*) FROM ClientTable WHERE cl_ID = ?",
             "SELECT COUNT(*) FROM BillingRates WHERE brt_clientID = ?"},
            {"Project", "SELECT COUNT(*) FROM ProjectTable WHERE pr_ID = ?",
             "SELECT COUNT(*) FROM DataEntryTable WHERE de_JobID = ?"},
            {"Category", "SELECT COUNT(*) FROM BillCatTable WHERE bc_ID = ?",
             "SELECT COUNT(*) FROM BillingRates WHERE brt_categoryID = ?"},
            {"Markups", "SELECT COUNT(*) FROM MarkupTable WHERE mu_ID = ?", "SELECT 0 WHERE ? IS NOT NULL"},
            {"Employee", "SELECT COUNT(*) FROM UserTable WHERE us_ID = ?",
             "SELECT COUNT(*) FROM BillingRates WHERE brt_userID = ?"},
        };
        for (const Tables& t : kTables) {
            if (type == QLatin1String(t.type))
                return {Count(QString::fromLatin1(t.listing), {id}), Count(QString::fromLatin1(t.belonging), {id})};
        }
        // Without this failure a mistyped type would return two zeros, which looks just like a
        // completed deletion.
        ADD_FAILURE() << type.toStdString();
        return {};
    }

    // The deletable listing of each type and the question it gets.
    struct Deletable {
        const char* type;
        int id;
        // Holds curly quotation marks outside Latin-1, so it must be read with fromUtf8, unlike
        // the type. The ampersand in the client's name is expected once, not doubled.
        const char* question;
    };
    // Built on each call because the IDs are only known once the constructor has filled the file.
    // No listing here depends on another, so deleting one does not change the outcome for the
    // next.
    std::vector<Deletable> deletables() const
    {
        return {
            {"Client", free, "Are you sure you want to delete this client, \u201CFree & Co\u201D?"},
            {"Project", 1, "Are you sure you want to delete this project, \u201CAudit\u201D, and all its data?"},
            {"Category", unused, "Are you sure you want to delete this billing category, \u201CUnused\u201D?"},
            {"Markups", markup, "Are you sure you want to delete this markup, \u201CRush\u201D?"},
            {"Employee", lee, "Are you sure you want to delete this timekeeper, \u201CLee Park\u201D?"},
        };
    }

    // Filled by the constructor with the IDs the data file gave. Inside this class the name free
    // means the client, not the C library function.
    int pat = 0, lee = 0, acme = 0, beta = 0, free = 0, research = 0, unused = 0, markup = 0;
};

} // namespace

// A refusal must show one alert, beep once, ask nothing and leave every counted row in place.
TEST_F(ListDeletionTest, ListingsInUseAreRefusedWithoutAQuestion)
{
    // The standard category has ID 0. If the file already has that row, the conflict clause keeps
    // it, so exactly one exists either way.
    Exec(QStringLiteral("INSERT INTO BillCatTable (bc_ID, bc_Name, bc_Alias, bc_Type, bc_Rate) "
                        "VALUES (0, 'Hourly', '', 0, 90) ON CONFLICT DO NOTHING"));
    // With legal terms on, the alerts must say matter where they would otherwise say project.
    Prefs::BoolPrefs(Prefs::kLegalTerms) = true;
    // Acme is held by an active project and Beta by an archived one alone, yet both get the same
    // text. Category 0 is refused for what it is, not for being used. Rates do not count as use:
    // the free client has one and can still be deleted.
    struct Case {
        const char* type;
        int id;
        QString alert;
    } cases[] = {
        {"Client", acme,
         QStringLiteral("This client cannot be deleted because it is being used by matter (or archived matter) listings in the "
         "database.")},
        {"Client", beta,
         QStringLiteral("This client cannot be deleted because it is being used by matter (or archived matter) listings in the "
         "database.")},
        {"Category", research, QStringLiteral("This category cannot be deleted because it is being used by matter entries in the database.")},
        {"Category", 0, QStringLiteral("You cannot delete your standard hourly billing category.")},
        {"Employee", pat,
         QStringLiteral("You cannot delete a Timekeeper listing that has data entries for that Timekeeper. Please delete all entries "
         "for this Timekeeper and try again.")},
    };
    for (const Case& c : cases) {
        const QString type = QString::fromLatin1(c.type);
        SCOPED_TRACE(c.type + std::to_string(c.id));
        const Rows before = rowsOf(type, c.id);
        // The log and the beeps add up over the loop, so each case compares against its own
        // starting counts.
        const auto asked = prompter->Log().size();
        const int beeps = prompter->Beeps();
        EXPECT_EQ(ListDeletion::Delete(ListKinds::Parse(type), c.id), Outcome::Refused);
        // Exactly one new line, checked below to be an alert, shows that no question was asked.
        // ASSERT stops here if none came, since back() would then be an older case's line.
        ASSERT_EQ(prompter->Log().size(), asked + 1);
        EXPECT_EQ(prompter->Log().back().kind, QStringLiteral("Alert"));
        EXPECT_EQ(prompter->Log().back().message, c.alert);
        EXPECT_EQ(prompter->Beeps(), beeps + 1);
        EXPECT_EQ(rowsOf(type, c.id), before);
        // Shows the listing was there to begin with; for a missing row, equal counts before and
        // after would prove nothing.
        EXPECT_EQ(before.listing, 1);
    }
}

// Each listing goes through two rounds, first declined and then confirmed, so the same question is
// seen to guard the deletion both times.
TEST_F(ListDeletionTest, EachListingIsAskedForWithNoMeaningKeep)
{
    const int rates = Count(QStringLiteral("SELECT COUNT(*) FROM BillingRates"));
    // Adds up to 3: one rate each for the client, the category and the timekeeper.
    int ratesGone = 0;
    for (const Deletable& d : deletables()) {
        const QString type = QString::fromLatin1(d.type);
        SCOPED_TRACE(d.type);
        const Rows before = rowsOf(type, d.id);
        ASSERT_EQ(before.listing, 1);
        // Apart from the markup, each listing must start with rows of its own, or the check for
        // zero after deletion would pass without testing anything.
        EXPECT_EQ(before.belonging > 0, type != QLatin1String("Markups"));

        // The default answer is No: nothing is deleted.
        EXPECT_EQ(ListDeletion::Delete(ListKinds::Parse(type), d.id), Outcome::Declined);
        // Calling back() on an empty log is undefined, so the test stops here if nothing was
        // logged.
        ASSERT_FALSE(prompter->Log().empty());
        EXPECT_EQ(prompter->Log().back().kind, QStringLiteral("RealConfirm"));
        EXPECT_EQ(prompter->Log().back().message, QString::fromUtf8(d.question));
        EXPECT_EQ(rowsOf(type, d.id), before);

        // The answer has to be waiting before Delete is called, because the question is asked
        // inside that call.
        prompter->AnswerBool(true);
        EXPECT_EQ(ListDeletion::Delete(ListKinds::Parse(type), d.id), Outcome::Deleted);
        EXPECT_EQ(rowsOf(type, d.id), (Rows{0, 0}));
        // The rows counted for a project are entries, so adding them would spoil the sum of rates.
        if (type != QLatin1String("Project"))
            ratesGone += before.belonging;
    }
    // The rates of listings that stay are still there; nothing was alerted.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BillingRates")), rates - ratesGone);
    // The fourth rate from the constructor names Pat, Acme and research, none of which is deleted.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BillingRates WHERE brt_userID = ? AND brt_clientID = ? "
                                   "AND brt_categoryID = ?"),
                    {pat, acme, research}),
              1);
    // Both entries belonged to project 1, so none may be left once it is gone.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM DataEntryTable")), 0);
    // Acme and Beta remain.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ClientTable")), 2);
    for (const auto& asked : prompter->Log())
        EXPECT_EQ(asked.kind, QStringLiteral("RealConfirm"));
    EXPECT_TRUE(Integrity());
    // The pop-up lists were read again.
    EXPECT_FALSE(files.GetListArray(ListKind::Clients, false)->All().contains(QStringLiteral("Free & Co")));
    EXPECT_FALSE(files.GetListArray(ListKind::Timekeepers, false)->All().contains(QStringLiteral("Lee Park")));
}

// A trigger makes the last step of each deletion fail. Everything deleted before that step must
// come back, and the user must be told.
TEST_F(ListDeletionTest, AFailureMidwayLeavesEverythingAndIsTold)
{
    // Each table gets a trigger that raises ABORT before a row is deleted. In SQLite, ABORT undoes
    // only the failing statement and leaves the transaction open, so rates and entries already
    // deleted return only if the deletion itself rolls back.
    const struct {
        const char* type;
        const char* table;
    } listingTables[] = {{"Client", "ClientTable"},
                         {"Project", "ProjectTable"},
                         {"Category", "BillCatTable"},
                         {"Markups", "MarkupTable"},
                         {"Employee", "UserTable"}};
    // The listing's own row goes last, so its rows are already deleted
    // when the data file refuses it.
    for (const auto& t : listingTables)
        Exec(QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE DELETE ON %1 BEGIN SELECT RAISE(ABORT, 'refused'); END")
                 .arg(QString::fromLatin1(t.table)));
    for (const Deletable& d : deletables()) {
        const QString type = QString::fromLatin1(d.type);
        SCOPED_TRACE(d.type);
        const Rows before = rowsOf(type, d.id);
        // Answered Yes each time, so that the deletion gets past the question and reaches the
        // trigger.
        prompter->AnswerBool(true);
        EXPECT_EQ(ListDeletion::Delete(ListKinds::Parse(type), d.id), Outcome::Failed);
        // Both counts are compared: the listing was never removed, but its belonging rows had
        // been.
        EXPECT_EQ(rowsOf(type, d.id), before);
        // A transaction left open here would also swallow the next listing's deletion in this
        // loop.
        EXPECT_FALSE(db->InTransaction());
        ASSERT_FALSE(prompter->Log().empty());
        // The alert comes after the confirmed question, so it is the last line in the log.
        EXPECT_EQ(prompter->Log().back().kind, QStringLiteral("Alert"));
        EXPECT_TRUE(prompter->Log().back().message.contains(QStringLiteral("could not be deleted")));
    }
    // The trigger's own message must reach the error log, while the alert only says that the
    // deletion did not work.
    EXPECT_TRUE(folders.ReadAll(folders.DataFile(Globals::SQLErrorLogName())).contains("refused"));
    EXPECT_TRUE(Integrity());
}
