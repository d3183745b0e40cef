#pragma once

#include "data/ListKind.h"
#include "data/ListNames.h"
#include "transfer/ListImporter.h"

#include <QHash>
#include <QSet>
#include <QString>

class OBDataBase;

// The names of the main data file's lists with their ids, and the job
// numbers in use, read once for a whole list import so that a record costs
// a hash look-up, never a pass over the table. Names match by the one rule
// of ListNames: of several stored under one name, the one spelled just so is
// found, and a name spelled like none of them is ambiguous, never guessed.
// Listings the import saves are added as they are saved.
class ListNameIndex {
public:
    explicit ListNameIndex(OBDataBase* db) : m_db(db) {}

    // Reads the list's names once (projects: within their client); false
    // when the data file could not be read.
    bool Load(ListKind kind);
    // The id of the listing of that name (a project's within its client);
    // 0 when none, kAmbiguous when two or more listings hold the name,
    // spelled otherwise, and none exactly (Match names them).
    static constexpr int kAmbiguous = -1;
    [[nodiscard]] int Find(ListKind kind, const QString& name, int clientID = 0) const;
    [[nodiscard]] ListNameTable::Match Match(ListKind kind, const QString& name, int clientID = 0) const;
    // Takes a listing the import saved.
    void Add(ListKind kind, const QString& name, int id, int clientID = 0);
    // Makes room for that many more names of a loaded list, so a long run
    // does not grow the index step by step.
    void Reserve(ListKind kind, qsizetype more);

    // Reads the job numbers of active and archived projects once, each
    // client's apart when job numbers are unique per client only; false
    // when the data file could not be read.
    bool LoadJobNumbers(bool perClient);
    // Whether a project holds the job number (surrounding blanks and letter
    // case ignored): among the client's projects when numbers are per
    // client (a client id of 0 or below counts as all), else among all.
    [[nodiscard]] bool JobNumberTaken(const QString& jobNumber, int clientID) const;
    void AddJobNumber(const QString& jobNumber, int clientID);

private:
    struct Names {
        bool loaded = false;
        ListNameTable table;
    };
    static int group(ListKind kind, int clientID) { return kind == ListKind::Projects ? clientID : 0; }

    OBDataBase* m_db;
    QHash<ListKind, Names> m_names;
    bool m_jobNumbersLoaded = false;
    bool m_perClient = false;
    // Job numbers under their client's id, or 0 when not per client; and,
    // per client, every number under 0 too, for a job without a client.
    QSet<ListImporter::Key> m_jobNumbers;
};
