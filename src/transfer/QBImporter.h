#pragma once

#include "data/ListKind.h"

#include <QString>
#include <QStringList>

class DBObj;
class OBDataBase;
class QMDFiles;

// Imports lists from a QuickBooks IIF list file: its customers become
// clients and projects (a customer named "client:job" is a job of that
// client), its employees timekeepers and its service, part and other-charge
// items billing categories. Each record is taken by the fixed positions of
// its fields; sections open with their "!" header line and end at the first
// line that is no record of theirs. The file is read through the one
// decoding of list files, with any line end, its last line read even
// without one.
//
// A listing whose name (letter case ignored) is stored already is kept as
// it is while kListImportKeepDuplicates is on (only its external reference
// follows the file) and otherwise updated in the columns the file carries;
// everything else the stored listing holds stays. Each Import runs in one
// transaction with a savepoint per record, so a record that fails leaves
// nothing behind and the others stay. Every record passed over or saved is
// counted, and the counters add up over the Import calls of one importer.
class QBImporter {
public:
    explicit QBImporter(QString file) : SrcFile(std::move(file)) {}

    // Imports the records of one list (clients, projects, categories,
    // timekeepers) from the file; the caller asks for clients before
    // projects, so a job finds its client. True when the file was read and
    // holds that list's section; false for another list kind, without a
    // data file, and when the file cannot be read (LoadProblem then says
    // why).
    bool Import(ListKind kind);

    QString SrcFile;
    // Why the file could not be read; empty after a read that worked.
    QString LoadProblem;
    // 0 before the first Import read the file; 2 when "Macintosh" stands in
    // its first 300 bytes (the Mac QuickBooks layout), else 1.
    int ListVersion = 0;

    // Kept as stored because of a duplicate name: clients, projects (also a
    // new job whose job number is in use), categories, timekeepers.
    int ClientSkipCount = 0;
    int ProjSkipCount = 0;
    int CatSkipCount = 0;
    int UserSkipCount = 0;
    // Clients without the code that kRequireClientCodes asks for; jobs
    // without a job number.
    int ClientMissCount = 0;
    int ProjMissCount = 0;
    // Jobs whose client is not in the data file: never stored without one.
    int ProjNoClientCount = 0;
    // Records with fewer fields than the positions they are read at, or
    // without a name.
    int ShortCount = 0;
    // Listings saved new, existing ones updated from the file, and saves the
    // data file refused.
    int AddedCount = 0;
    int UpdatedCount = 0;
    int SaveFailCount = 0;

private:
    // What became of one record; a Failed one is undone.
    enum class Outcome { Passed, Saved, Failed };

    void checkVersion();
    // Appends the record lines of the section opened by the header line
    // (its first field, compared with the letter case as given) to records,
    // each split into fields; false when the text has no such header line.
    static bool section(const QString& text, const QString& header, Qt::CaseSensitivity headerCase,
                        const QString& word, QList<QStringList>& records);

    void routeCustomer(const QStringList& fields, ListKind kind);
    Outcome ParseClient(const QStringList& fields);
    Outcome ParseProject(const QStringList& fields);
    Outcome ParseEmployee(const QStringList& fields);
    Outcome ParseCategory(const QStringList& fields);

    // Counts a save's result as added or updated, or as failed.
    Outcome saved(bool ok, bool existing);
    // A duplicate kept as stored, counted in skipCount: only the external
    // reference (storedRef, a member of existing) follows the file, and a
    // changed one that cannot be saved fails the record.
    Outcome keptAsStored(DBObj& existing, QString& storedRef, const QString& ref, int& skipCount);

    OBDataBase* m_db = nullptr;
    QMDFiles* m_files = nullptr;
    bool m_overwrite = false;
};
