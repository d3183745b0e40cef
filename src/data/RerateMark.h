#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

class OBDataBase;

// What the entries of a data file were last figured with, kept in the file
// itself: a fingerprint of everything the re-rate of an entry reads besides
// the entry (the billing-rate rows, the categories, the tax settings) and
// the highest entry id there was then. When the fingerprint is the same,
// only entries added since need figuring; when it moved, every entry does.
//
// The mark lives in a small key and value table made by the first write
// that needs it; a file without it has never been marked, and older
// programs pass the table by.
namespace RerateMark {

struct Mark {
    QByteArray fingerprint;
    qint64 throughID = 0;
};

// The fingerprint of the rates and tax settings now; nothing when a query
// failed (the database's error state says why).
[[nodiscard]] std::optional<QByteArray> Fingerprint(OBDataBase* db);

// The highest entry id in the file now (0 for none); nothing on a failure.
[[nodiscard]] std::optional<qint64> LastEntryID(OBDataBase* db);

// The mark the file holds. ok turns false when the reading failed; a file
// never marked gives nothing with ok true.
[[nodiscard]] std::optional<Mark> Read(OBDataBase* db, bool& ok);

// Stores the mark; runs in the caller's transaction, if any. False when a
// statement failed, logged under the label.
bool Write(OBDataBase* db, const Mark& mark, const char* label);

// Money came back into the program (entries no longer exported or
// invoiced): the next start figures every entry again. Runs in the caller's
// transaction, if any; false when a statement failed, logged under the
// label.
bool Forget(OBDataBase* db, const char* label);

// Entries saved in place since they were last figured: a save figures an
// entry's charges from its category alone, so the next start figures these
// as well, however little else moved. The record is a small table of its
// own, made by the first entry noted, and holds at most kMostSaved ids: one
// more drops the record and the fingerprint with it, and the next start
// figures every entry.
inline constexpr qint64 kMostSaved = 100000;

// Notes the entry with that row id; in the caller's transaction, if any.
// False when a statement failed, logged under the label.
bool NoteSaved(OBDataBase* db, qint64 entryID, const char* label);

// Whether any entry is noted; nothing when the reading failed.
[[nodiscard]] std::optional<bool> AnySaved(OBDataBase* db);

// A query of the noted ids, one column, for an IN of another statement.
[[nodiscard]] QString SavedIDs();

// Forgets every noted entry; in the caller's transaction, if any. False
// when a statement failed, logged under the label.
bool ForgetSaved(OBDataBase* db, const char* label);

} // namespace RerateMark
