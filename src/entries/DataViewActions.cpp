/*
 * Carries out the data viewer's commands on the marked entries and words the questions and
 * messages that go with them. Each action runs as one change through asOneChange: the work for all
 * ids succeeds together or the change is given up and the user is told. The Confirm functions only
 * ask, so the caller runs the matching action after a yes. The database pointer may be null, and
 * the actions test it before asOneChange, which uses it unchecked.
 */
#include "entries/DataViewActions.h"

#include "core/Globals.h"
#include "core/StringUtils.h"
#include "core/Trail.h"
#include "core/WriteFailure.h"
#include "data/EntryRerate.h"
#include "data/RerateMark.h"
#include "data/OBDataBase.h"
#include "data/QMDFiles.h"
#include "data/Transaction.h"

#include <QHash>
#include <optional>

namespace {

// Runs the statement once for each id, the id bound last; false on the
// first failure.
bool forEachID(OBDataBase* db, const QString& sql, const QList<int>& ids, const QVariantList& leading = {})
{
    // The id is appended after the leading values, so its placeholder must be the last in the
    // statement: leading {1} and id 42 bind as 1, 42. An empty list runs nothing and counts as
    // success. Rows changed before a failure are left for the caller's transaction to deal with.
    for (const int id : ids) {
        QVariantList values = leading;
        values << id;
        if (!db->Execute(sql, values))
            return false;
    }
    return true;
}

QString entriesText(int count)
{
    return StringUtils::Counted(count, QStringLiteral("the marked entry"), QStringLiteral("the %1 marked entries"));
}

bool confirm(int count, const QString& question)
{
    // With no entries the question is not shown and the answer is no.
    return count > 0 && Globals::RealConfirm(question, true);
}

} // namespace

DataViewActions::DataViewActions(OBDataBase* database) : m_db(database) {}

// The cause is read from the database at this moment, so the text has to be made before
// ClearWriteFault is called for another change.
QString DataViewActions::FailureText(const OBDataBase& database, const QString& first, const QString& kept)
{
    return WriteFailure::Text(first, {{QStringLiteral("data file"), database.FilePath()}}, database.FailureCause(),
                              kept);
}

// Runs body inside one transaction and alerts the user when the change did not go through. first
// says what failed, kept says what state the data is in. The body reports failure by returning
// false and shows no message itself, or the user would get two.
bool DataViewActions::asOneChange(const char* label, const QString& first, const QString& kept,
                                  const std::function<bool()>& body)
{
    bool done = false;
    // Only a fault of this change is told as its cause.
    m_db->ClearWriteFault();
    {
        // The body runs only if the transaction is ready. Its true leads to Finish, whose own
        // failure also counts as a failed change; its false leads to Fail. The enclosing braces
        // end the transaction object before the alert, so it does not stay alive while the user
        // reads the message.
        Transaction change(m_db, label);
        done = change.Ready() && (body() ? change.Finish() : change.Fail());
    }
    if (!done)
        Globals::MyAlert(FailureText(*m_db, first, kept), true);
    return done;
}

bool DataViewActions::SetMarks(const QList<int>& entryIDs, bool marked)
{
    return Trail("DataViewActions.SetMarks", [&] {
        if (!m_db)
            return false;
        return asOneChange("DataViewActions.SetMarks", QStringLiteral("The marks could not be saved."),
                           QStringLiteral("No mark was changed."), [&] {
                               // The mark is the leading value and is bound to the first
                               // placeholder, the id to the second.
                               return forEachID(m_db,
                                                QStringLiteral("UPDATE DataEntryTable SET de_HasMark = ? WHERE de_ID = ?"),
                                                entryIDs, {marked ? 1 : 0});
                           });
    });
}

// Taking off applies to all ids given. Applying touches only entries whose project holds retainer
// money; the others are passed over without a message, and the result is still true.
bool DataViewActions::ApplyToRetainer(const QList<int>& entryIDs, bool apply)
{
    return Trail("DataViewActions.ApplyToRetainer", [&] {
        if (!m_db)
            return false;
        const QString first = apply ? QStringLiteral("The entries could not be applied to the retainer.")
                                    : QStringLiteral("The entries could not be taken off the retainer.");
        const QString update = QStringLiteral("UPDATE DataEntryTable SET de_ApplyToRetainer = ? WHERE de_ID = ?");
        return asOneChange("DataViewActions.ApplyToRetainer", first, QStringLiteral("No entry was changed."), [&] {
            // Taking an entry off needs no look at its project, so the plain loop is enough.
            if (!apply)
                return forEachID(m_db, update, entryIDs, {0});

            QMDFiles* files = QMDFiles::Instance();
            // Whether each project seen holds retainer money.
            QHash<int, bool> withRetainer;
            // The amount is asked once per project: if entries 7 and 8 share a project, the second
            // finds the answer in withRetainer.
            for (const int id : entryIDs) {
                std::optional<int> project;
                // A false result here is a failed query and gives up the whole change, unlike a
                // query that merely finds no row.
                if (!m_db->ForEachRow(QStringLiteral("SELECT de_JobID FROM DataEntryTable WHERE de_ID = ?"), {id},
                                      [&](const QueryRow& row) {
                                          project = static_cast<int>(row.Int(0));
                                          return false;
                                      }))
                    return false;
                // No row has this id, for example because the entry was deleted meanwhile: skip it
                // and go on with the rest.
                if (!project)
                    continue;
                auto known = withRetainer.constFind(*project);
                if (known == withRetainer.cend()) {
                    // Without a QMDFiles object the amount counts as zero, so no entry is applied.
                    const double money = files ? files->ProjectRetainerAmt(*project) : 0.0;
                    // The amount is a plain number and cannot report a failed look-up, so the
                    // database is asked. This must come before the insert, or a failure could be
                    // remembered as a project without a retainer.
                    if (m_db->Error())
                        return false;
                    known = withRetainer.insert(*project, money > 0);
                }
                if (*known && !m_db->Execute(update, {1, id}))
                    return false;
            }
            return true;
        });
    });
}

// Gives each entry the current rate through EntryRerate and reports in rerated, which may be null,
// how many really changed. An entry left as it was is no failure; ReRateOutcome tells the user
// about those.
bool DataViewActions::ReRate(const QList<int>& entryIDs, int* rerated)
{
    return Trail("DataViewActions.ReRate", [&] {
        // Set before anything can fail, so the caller finds 0 after every failure.
        if (rerated)
            *rerated = 0;
        if (!m_db)
            return false;
        // Counted apart from the caller's variable: if two entries change and the third fails, the
        // change is given up and the caller must not be told 2.
        int changedCount = 0;
        const bool done = asOneChange(
            "DataViewActions.ReRate", QStringLiteral("The billing rates could not be updated."),
            QStringLiteral("No entry was changed."), [&] {
                for (const int id : entryIDs) {
                    bool changed = false;
                    if (!EntryRerate::RerateEntry(m_db, id, &changed))
                        return false;
                    if (changed)
                        ++changedCount;
                }
                return true;
            });
        if (done && rerated)
            *rerated = changedCount;
        return done;
    });
}

bool DataViewActions::DeleteEntries(const QList<int>& entryIDs)
{
    return Trail("DataViewActions.DeleteEntries", [&] {
        // This action and ResetExported report a missing database themselves; the other actions
        // just return false.
        if (!m_db) {
            Globals::MyAlert(QStringLiteral("There was a problem connecting to the database."), true);
            return false;
        }
        return asOneChange("DataViewActions.DeleteEntries", QStringLiteral("The marked entries could not be deleted."),
                           QStringLiteral("No entry was deleted."), [&] {
                               return forEachID(m_db, QStringLiteral("DELETE FROM DataEntryTable WHERE de_ID = ?"),
                                                entryIDs);
                           });
    });
}

bool DataViewActions::ResetExported(const QList<int>& entryIDs)
{
    return Trail("DataViewActions.ResetExported", [&] {
        if (!m_db) {
            Globals::MyAlert(QStringLiteral("There is a problem connecting to the database."), true);
            return false;
        }
        // Forget runs only after all rows are updated, and in the same transaction. If it fails,
        // the change is given up, so the entries are not left reset without the rerating that
        // should follow.
        return asOneChange("DataViewActions.ResetExported", QStringLiteral("The exported status could not be reset."),
                           QStringLiteral("No entry was changed."), [&] {
                               // Their money is back in the program: the next
                               // start figures them with the current rates.
                               return forEachID(m_db,
                                                QStringLiteral("UPDATE DataEntryTable SET de_Exported = 0 WHERE de_ID = ?"),
                                                entryIDs)
                                      && RerateMark::Forget(m_db, "DataViewActions.ResetExported");
                           });
    });
}

QString DataViewActions::DeletePrompt(int count)
{
    // The counted phrase goes in as a whole: for 3 entries the question asks about "the 3 marked
    // entries".
    return QStringLiteral("Are you sure you want to delete %1?\n\nThere is NO Undo available for this action.")
        .arg(entriesText(count));
}

QString DataViewActions::ResetExportedPrompt(int count)
{
    // Both forms are written out in full because pronouns and verbs change with the number, not
    // just the noun.
    return StringUtils::Counted(count,
                                QStringLiteral("Are you sure you want to reset the exported status of the marked "
                                               "entry?\n\nThe next export of time data will take it again, in "
                                               "full, as a new line. The line of the earlier file is not credited: "
                                               "void it in the program that received it, or the entry is billed "
                                               "twice."),
                                QStringLiteral("Are you sure you want to reset the exported status of the %1 marked "
                                               "entries?\n\nThe next export of time data will take them again, in "
                                               "full, as new lines. The lines of the earlier files are not "
                                               "credited: void them in the program that received them, or the "
                                               "entries are billed twice."));
}

QString DataViewActions::ReRatePrompt()
{
    return QStringLiteral("You are about to replace billing rates for these entries with the current rates for their "
                          "billing categories, which may overwrite older rates. Are you sure you want to proceed?");
}

QString DataViewActions::ReRateOutcome(int rerated, int count)
{
    QString told = StringUtils::Counted(rerated, QStringLiteral("%1 entry was re-rated with the current billing rates."),
                                        QStringLiteral("%1 entries were re-rated with the current billing rates."));
    // With 3 of 5 re-rated, a second sentence accounts for the other 2. When all changed, the
    // first sentence stands alone.
    if (rerated < count)
        told += QLatin1Char(' ') +
                StringUtils::Counted(count - rerated,
                                     QStringLiteral("%1 selected entry kept its rate and charges: they were current "
                                                    "already, or its money has left the program."),
                                     QStringLiteral("%1 selected entries kept their rates and charges: they were "
                                                    "current already, or their money has left the program."));
    return told;
}

QString DataViewActions::HiddenMarksPrompt(int hidden)
{
    return StringUtils::Counted(hidden, QStringLiteral("%1 marked entry is hidden. Show it?"),
                                QStringLiteral("%1 marked entries are hidden. Show them?"));
}

QString DataViewActions::HiddenMarksExplanation(const QString& command)
{
    // A single arg call fills both places, since it replaces every occurrence of the
    // lowest-numbered marker.
    return QStringLiteral("\"Hide marked entries\" is on, so the list shows no marked entry, and %1 acts only on "
                          "entries the list shows. Yes shows the marked entries; then choose %1 again.")
        .arg(command);
}

bool DataViewActions::ConfirmDelete(int count)
{
    return Trail("DataViewActions.ConfirmDelete", [&] { return confirm(count, DeletePrompt(count)); });
}

bool DataViewActions::ConfirmResetExported(int count)
{
    return Trail("DataViewActions.ConfirmResetExported", [&] { return confirm(count, ResetExportedPrompt(count)); });
}

bool DataViewActions::ConfirmReRate(int count)
{
    // The count only decides whether to ask; the question itself does not mention it.
    return Trail("DataViewActions.ConfirmReRate", [&] { return confirm(count, ReRatePrompt()); });
}
