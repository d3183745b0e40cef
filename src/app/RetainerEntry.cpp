/*
 * Collects the answers for a retainer, turns them into a data entry and stores it. Ask fills an
 * Answers through callbacks and Save passes it to Build, so the dialogs stay apart from the
 * database work. Build relies on what the other two check: Ask returns true only with a project,
 * category and timekeeper present, and Save refuses an unreadable amount first.
 */
#include "app/RetainerEntry.h"

#include "core/Globals.h"
#include "core/HoursAndMoney.h"
#include "core/Trail.h"
#include "core/UtilitiesDates.h"
#include "core/UtilitiesNumbers.h"
#include "data/CategoryListing.h"
#include "data/DBOps.h"
#include "data/DataEntry.h"
#include "data/EntryType.h"
#include "data/ProjectListing.h"
#include "data/UserListing.h"

namespace {

// A double, so the product with a day number is computed in floating point: 40,000 days give
// 3,456,000,000, more than a 32-bit int holds.
constexpr double kSecondsPerDay = 86400;

} // namespace

namespace RetainerEntry {

// The answers are written as they come in, so after false the struct may hold the earlier ones.
// The category check may be left unset, but the other callbacks must be set, as calling an empty
// std::function throws.
bool Ask(const Questions& questions, Answers& answers)
{
    return Trail("MainWindow.AddRetainerEntry", [&] {
        // The category chooser would list nothing: say what is missing
        // before any question is answered for nothing.
        if (questions.retainerCategory && !questions.retainerCategory()) {
            Globals::MyAlert(NoRetainerCategoryText(), false);
            return false;
        }
        answers.project = questions.project();
        if (!answers.project)
            return false;
        answers.category = questions.category();
        if (!answers.category)
            return false;
        answers.amount = questions.amount();
        if (answers.amount.isEmpty())
            return false;
        answers.date = questions.date();
        if (answers.date.isNull())
            return false;
        // Not tested, so a cancelled note and an empty one both go on to the timekeeper.
        answers.note = questions.note();
        answers.timekeeper = questions.timekeeper();
        return answers.timekeeper != nullptr;
    });
}

bool HasRetainerCategory(OBDataBase* database)
{
    return Trail("MainWindow.AddRetainerEntry", [&] {
        // Without a database, or when the query below fails, the answer is true: only a count of
        // zero that was really read may block the questions.
        if (!database)
            return true;
        // COALESCE makes a NULL name empty and TRIM does the same to one of spaces, so neither row
        // counts.
        const auto rows = database->SQLSelect(
            QStringLiteral("SELECT COUNT(*) FROM BillCatTable WHERE bc_Type = ? AND TRIM(COALESCE(bc_Name, '')) <> ''"),
            {StoredNumber(EntryType::Retainer)});
        if (!rows || rows->AtEnd())
            return true;
        return rows->IdxField(0).toInt() > 0;
    });
}

QString NoRetainerCategoryText()
{
    return QStringLiteral("A retainer is recorded under a billing category of the type \u201CRetainer\u201D, and there "
                          "is none yet.\n\nTo make one, open View/Edit Lists, add a billing category on the Billing tab, "
                          "and choose the type \u201CRetainer\u201D in the category editor. Then choose Add Retainer "
                          "Entry again.");
}

// Project and timekeeper are dereferenced without a test and must not be null.
std::unique_ptr<DataEntry> Build(OBDataBase* database, const Answers& answers)
{
    return Trail("MainWindow.AddRetainerEntry", [&] {
        auto entry = std::make_unique<DataEntry>(database, true);
        entry->SetCategory(answers.category, false);
        entry->JobID = answers.project->GetID();
        entry->Client = answers.project->client;
        // An unreadable amount becomes 0.0 here without notice, which is why Save reads the amount
        // before building.
        entry->NetCharges(Globals::ReadTypedAmount(answers.amount).value_or(0.0));
        entry->type(EntryType::Retainer);
        entry->DateSecs = Utilities::DateInteger(answers.date) * kSecondsPerDay;
        // A note left empty stays empty, as the entry editor stores one: a
        // stand-in text would read as a note in the viewer, the reports and
        // every export.
        entry->Note = answers.note.trimmed();
        entry->Timekeeper = answers.timekeeper->GetID();
        return entry;
    });
}

bool Save(const Answers& answers)
{
    return Trail("MainWindow.AddRetainerEntry", [&] {
        if (!Globals::ReadTypedAmount(answers.amount)) {
            Globals::MyAlert(Globals::TypedAmountRefusal(answers.amount, QStringLiteral("retainer amount")), true);
            return false;
        }
        const auto entry = Build(DBOps::DataDB(), answers);
        // Drops a write fault remembered from before, ahead of the save whose failure text may be
        // asked for below.
        DBOps::ClearDataWriteFault();
        if (entry->Save())
            return true;
        Globals::MyAlert(DBOps::DataWriteFailureText(QStringLiteral("There was a problem saving the retainer entry."),
                                                     QStringLiteral("Nothing was saved.")));
        return false;
    });
}

} // namespace RetainerEntry
