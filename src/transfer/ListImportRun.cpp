/*
 * Tallies what became of each imported row, words the totals for the user, and guards the saving
 * with a transaction. A run is built first, then Row is called per row and Finish once at the end;
 * Row adds each outcome to Counts, which the caller reads afterwards.
 */
#include "transfer/ListImportRun.h"

#include "data/OBDataBase.h"

#include <optional>

void ListImportCounts::Count(ListRowOutcome outcome)
{
    switch (outcome) {
    // Such a row stays out of Total too, so a file holding nothing else is reported as having no
    // listings.
    case ListRowOutcome::NotOfList:
        break;
    case ListRowOutcome::Added:
        ++Added;
        break;
    case ListRowOutcome::Updated:
        ++Updated;
        break;
    case ListRowOutcome::Unchanged:
        ++Unchanged;
        break;
    case ListRowOutcome::Skipped:
        ++Skipped;
        break;
    case ListRowOutcome::Failed:
        ++Failed;
        break;
    }
}

void ListImportCounts::LoseSaved()
{
    // The sum must come before the two resets. With 5 added, 2 updated and 1 failed, Failed
    // becomes 8 and Total stays 8.
    Failed += Added + Updated;
    Added = 0;
    Updated = 0;
}

ListImportCounts& ListImportCounts::operator+=(const ListImportCounts& other)
{
    Added += other.Added;
    Updated += other.Updated;
    Unchanged += other.Unchanged;
    Skipped += other.Skipped;
    Failed += other.Failed;
    return *this;
}

QString ListImportCounts::Text(const Wording& wording) const
{
    QString text = QStringLiteral("%1 added, %2 %3").arg(Added).arg(Updated).arg(wording.updated);
    // Unchanged rows left out of the text still count in Total, so they keep ListSentence from
    // calling the file empty.
    if (wording.unchanged)
        text += QStringLiteral(", %1 unchanged").arg(Unchanged);
    text += QStringLiteral(", %1 skipped").arg(Skipped);
    if (wording.failuresAlways || Failed > 0)
        text += QStringLiteral(", %1 could not be saved").arg(Failed);
    return text;
}

QString ListImportCounts::ListSentence(const QString& word, const Wording& wording) const
{
    if (Total() == 0)
        return QStringLiteral("The %1 list file holds no listings. Nothing was imported.").arg(word);
    return QStringLiteral("%1 list: %2.").arg(word, Text(wording));
}

ListImportRun::ListImportRun(OBDataBase* database, QAnyStringView label, RowSaves saves)
    : m_database(database), m_saves(saves), m_change(database, label)
{
}

ListRowOutcome ListImportRun::Row(const std::function<ListRowOutcome()>& importRow)
{
    // A row saved once the transaction is gone would land on its own,
    // outside the change the others were part of.
    if (Lost()) {
        // importRow is not called here, so nothing is written.
        Counts.Count(ListRowOutcome::Failed);
        return ListRowOutcome::Failed;
    }
    // Stays empty for one-statement rows and when no transaction is open; importRow's outcome then
    // stands as returned.
    std::optional<Savepoint> part;
    if (m_saves == RowSaves::SeveralStatements && m_database && m_database->InTransaction())
        part.emplace(m_database);
    ListRowOutcome outcome = importRow();
    // Leaving the scope unreleased undoes what a failed row wrote.
    if (part && part->Begun() && outcome != ListRowOutcome::Failed && !part->Release())
        outcome = ListRowOutcome::Failed;
    Counts.Count(outcome);
    return outcome;
}

// False throughout when the run began no transaction of its own.
bool ListImportRun::Lost() const { return m_change.Begun() && !m_database->InTransaction(); }

bool ListImportRun::Finish()
{
    // Without a transaction each row landed on its own: no commit to refuse.
    if (!m_change.Ready())
        return true;
    // Lost is asked first, so no commit is tried on a transaction already gone. Counts is not
    // corrected on failure; that is left to the caller.
    return !Lost() && m_change.Finish();
}
