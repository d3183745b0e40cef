#pragma once

#include "data/Transaction.h"

#include <QAnyStringView>
#include <QString>
#include <QStringView>
#include <functional>

class OBDataBase;

// What became of one row of a list file: not of the list being imported
// (a job while clients are imported; not counted), saved as a new listing,
// saved over a stored one, found stored with nothing to change, passed
// over, or not saved (and undone).
enum class ListRowOutcome { NotOfList, Added, Updated, Unchanged, Skipped, Failed };

// What the rows of a list import came to.
struct ListImportCounts {
    int Added = 0;
    int Updated = 0;
    int Unchanged = 0;
    int Skipped = 0;
    int Failed = 0;

    void Count(ListRowOutcome outcome);
    // Every row counted.
    [[nodiscard]] int Total() const { return Added + Updated + Unchanged + Skipped + Failed; }
    // The saved rows become failed ones: the data file lost them with the
    // transaction that held them.
    void LoseSaved();
    ListImportCounts& operator+=(const ListImportCounts& other);
    friend bool operator==(const ListImportCounts&, const ListImportCounts&) = default;

    // How the counts are put in words: the readers of each import know the
    // saved-over listings by their own word, only some imports tell the
    // unchanged ones apart, and some tell the failures only when there are
    // any.
    struct Wording {
        QStringView updated = u"updated";
        bool unchanged = false;
        bool failuresAlways = true;
    };
    // "2 added, 1 updated, 0 skipped, 0 could not be saved", without a
    // closing period.
    [[nodiscard]] QString Text(const Wording& wording) const;
    // The sentence for the list named word: "Client list: " and the counts,
    // or, when no row was counted, that the file holds no listings.
    [[nodiscard]] QString ListSentence(const QString& word, const Wording& wording) const;
};

// One import of a list's rows into the data file. The rows land in one
// transaction (the caller's when one is open), which keeps a long list
// from paying a commit per row. A row saved by one statement cannot leave
// half of itself behind; a row saved by several gets a savepoint, so one
// bad row does not undo the others. (A savepoint per row would make the
// engine copy every page a row touches a second time.)
class ListImportRun {
public:
    enum class RowSaves { OneStatement, SeveralStatements };

    // label is the caller's "Class.Method", under which a failed start or
    // commit is logged.
    ListImportRun(OBDataBase* database, QAnyStringView label, RowSaves saves);

    // Whether the rows go into a transaction, the run's own or the caller's.
    [[nodiscard]] bool Ready() const { return m_change.Ready(); }

    // Saves one row through importRow and counts what it made of it. A row
    // whose savepoint cannot be kept has failed, and so has every row once
    // the transaction is lost.
    ListRowOutcome Row(const std::function<ListRowOutcome()>& importRow);

    // Whether the engine rolled the run's own transaction back under the
    // rows (a full disk, an I/O error): the rows counted as saved are gone.
    [[nodiscard]] bool Lost() const;

    // Ends the run: commits its own transaction, or leaves the caller's to
    // commit. False when the commit was refused or the transaction lost,
    // either of which takes every row with it.
    bool Finish();

    ListImportCounts Counts;

private:
    OBDataBase* m_database;
    RowSaves m_saves;
    Transaction m_change;
};
