/*
 * Checks, asks about and carries out the deletion of one listing. Delete builds a Plan for the
 * kind, looks for a refusal, asks the user, and only then runs the plan's statements in a
 * transaction, so a refused listing is never asked about and nothing is deleted before the user
 * agrees. The rules that differ between kinds sit in refusal and planFor, while run executes
 * whatever the plan holds. The cached name list is refreshed only after the commit.
 */
#include "lists/ListDeletion.h"

#include "core/Globals.h"
#include "core/HoursAndMoney.h"
#include "core/Trail.h"
#include "data/DBOps.h"
#include "data/ListItemInterface.h"
#include "data/ListModel.h"
#include "data/OBDataBase.h"
#include "data/QMDFiles.h"
#include "data/QMDQuery.h"
#include "data/RecordSet.h"
#include "data/Transaction.h"

#include <QStringList>
#include <optional>

namespace {

// One label for the trail, the queries and the transaction, so that all of them carry the same
// name.
const char* const kLabel = "ListDeletion.Delete";

// What one list's deletion needs: the word the sentences use, the
// question, and the statements in order (the rows that belong to the
// listing before the listing itself).
struct Plan {
    QString word;
    QString question;
    QStringList statements; // each binds the id
    bool withProjectData = false; // the project's entries go first
};

// The refusal for a listing still in use, or empty when it may go.
// Checks that cannot be made refuse too: a listing is never deleted on a
// guess.
QString refusal(ListKind kind, int id, OBDataBase* db)
{
    QMDFiles* files = QMDFiles::Instance();
    const QString project = Globals::ProjStr(0);
    // Projects and markups match no branch below and so are never refused here.
    if (kind == ListKind::Clients) {
        if (!files || !files->CheckEntriesForDeletion(ListKind::Clients, id))
            return QStringLiteral("This client cannot be deleted because it is being used by ") + project
                + QStringLiteral(" (or archived ") + project + QStringLiteral(") listings in the database.");
    } else if (kind == ListKind::Categories) {
        // The use check comes before the id check, so the standard category gets the in-use
        // sentence while entries use it and the other sentence only once none do.
        if (!files || !files->CheckEntriesForDeletion(ListKind::Categories, id))
            return QStringLiteral("This category cannot be deleted because it is being used by ") + project
                + QStringLiteral(" entries in the database.");
        if (id == 0)
            return QStringLiteral("You cannot delete your standard hourly billing category.");
    } else if (kind == ListKind::Timekeepers) {
        // COUNT(*) yields a row even when nothing matches, so a null result or a missing row means
        // the count could not be made, and that refuses just as a count above 0 does.
        const auto count = QMDQuery::selectRows(
            db, kLabel, QStringLiteral("SELECT COUNT(*) FROM DataEntryTable WHERE de_Timekeeper = ?"), {id});
        if (!count || count->AtEnd() || count->IdxField(0).toLongLong() != 0)
            return QStringLiteral("You cannot delete a Timekeeper listing that has data entries for that "
                                  "Timekeeper. Please delete all entries for this Timekeeper and try again.");
    }
    return {};
}

// The listing's name in quotes after a comma, to go after the word in the
// question; empty when it cannot be found.
QString named(ListKind kind, int id)
{
    QMDFiles* files = QMDFiles::Instance();
    const auto listing = files ? files->FindItemByID(kind, id) : nullptr;
    if (!listing || listing->Name().isEmpty())
        return {};
    // For a client named Barn the question then reads: Are you sure you want to delete this
    // client, “Barn”?
    return QStringLiteral(", \u201C") + listing->Name() + QStringLiteral("\u201D");
}

// The name comes from named with its leading comma and quotes, or empty. A kind without a branch
// gets no plan, which Delete turns into Refused before anything is shown.
std::optional<Plan> planFor(ListKind kind, const QString& name)
{
    const auto ask = [&name](const QString& word) {
        return QStringLiteral("Are you sure you want to delete this ") + word + name + QLatin1Char('?');
    };
    if (kind == ListKind::Clients) {
        const QString word = QStringLiteral("client");
        return Plan{word, ask(word),
                    {QStringLiteral("DELETE FROM BillingRates WHERE brt_clientID = ?"),
                     QStringLiteral("DELETE FROM ClientTable WHERE cl_ID = ?")}};
    }
    if (kind == ListKind::Projects) {
        const QString word = Globals::ProjStr(0);
        // The second comma only closes off a name: with one the question ends in “Barn”, and all
        // its data? and without one the word is followed directly by: and all its data?
        return Plan{word,
                    QStringLiteral("Are you sure you want to delete this ") + word + name
                        + (name.isEmpty() ? QString() : QStringLiteral(","))
                        + QStringLiteral(" and all its data?"),
                    {QStringLiteral("DELETE FROM ProjectTable WHERE pr_ID = ?")},
                    true};
    }
    if (kind == ListKind::Categories) {
        const QString word = QStringLiteral("billing category");
        return Plan{word, ask(word),
                    {QStringLiteral("DELETE FROM BillingRates WHERE brt_categoryID = ?"),
                     QStringLiteral("DELETE FROM BillCatTable WHERE bc_ID = ?")}};
    }
    if (kind == ListKind::Markups) {
        const QString word = QStringLiteral("markup");
        return Plan{word, ask(word), {QStringLiteral("DELETE FROM MarkupTable WHERE mu_ID = ?")}};
    }
    if (kind == ListKind::Timekeepers) {
        const QString word = QStringLiteral("timekeeper");
        return Plan{word, ask(word),
                    {QStringLiteral("DELETE FROM BillingRates WHERE brt_userID = ?"),
                     QStringLiteral("DELETE FROM UserTable WHERE us_ID = ?")}};
    }
    return std::nullopt;
}

// Runs the plan in one transaction; false (rolled back, logged) when any
// part of it fails.
bool run(const Plan& plan, int id, OBDataBase* db)
{
    // Each early return below leaves without reaching Commit, so deletions already made in this
    // transaction do not stay.
    Transaction change(db, kLabel);
    if (!change.Begun())
        return false;
    // The entries go inside the open transaction, so a failure in the ProjectTable statement
    // afterwards brings them back too.
    if (plan.withProjectData) {
        QMDFiles* files = QMDFiles::Instance();
        if (!files || !files->DeleteProjectData(id))
            return false;
    }
    for (const QString& sql : plan.statements) {
        // The id is the one value bound, so a statement added to a plan needs exactly one
        // placeholder.
        if (!QMDQuery::execute(db, kLabel, sql, {id}))
            return false;
    }
    return change.Commit();
}

} // namespace

ListDeletion::Outcome ListDeletion::Delete(ListKind kind, int id)
{
    return Trail(kLabel, [&] {
        OBDataBase* db = DBOps::DataDB();
        if (!db)
            return Outcome::NoDataFile;
        const std::optional<Plan> plan = planFor(kind, named(kind, id));
        if (!plan)
            return Outcome::Refused;
        if (const QString why = refusal(kind, id, db); !why.isEmpty()) {
            Globals::MyAlert(why, true);
            return Outcome::Refused;
        }
        if (!Globals::RealConfirm(plan->question, true))
            return Outcome::Declined;
        if (!run(*plan, id, db)) {
            Globals::MyAlert(QStringLiteral("This ") + plan->word
                                 + QStringLiteral(" could not be deleted because the data file reported a "
                                                  "problem. Nothing was deleted."),
                             true);
            return Outcome::Failed;
        }
        // The deletion is already committed, so the result of the refresh is dropped and the
        // outcome stays Deleted.
        if (QMDFiles* files = QMDFiles::Instance())
            (void)files->GetListArray(kind, true);
        return Outcome::Deleted;
    });
}
