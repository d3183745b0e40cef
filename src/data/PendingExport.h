#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class OBDataBase;

// An export's file and its entries' exported marks land together or not at
// all, also when the program is ended between the two. The marks commit
// first, with a record of the export (the file's path, the hash of its
// bytes and the entries marked); only then does the file take its place,
// and the record goes once it has. A record found at the next start is an
// export cut short: when its file is at its path with those very bytes the
// marks stand, otherwise they are taken back so the entries go out again,
// and the invoice numbers a LEDES file recorded with them are given back
// in the same change.
namespace PendingExport {

// The table of the numbers LEDES files gave, in the main data file.
inline constexpr const char* kLEDESNumberTable = "LEDESInvoiceNumberTable";

// The hash a record keeps of a file's bytes.
[[nodiscard]] QByteArray HashOf(const QByteArray& bytes);

// Records the export about to take its place, with the invoice numbers it
// recorded in kLEDESNumberTable; run inside the transaction that marks its
// entries. Its id for Forget and Undo; nothing on a failure.
[[nodiscard]] std::optional<qint64> Record(OBDataBase* db, const QString& file, const QByteArray& hash,
                                           const QList<qint64>& entryIDs, const QList<int>& invoiceNumbers = {});

// The export's file is in place: its record goes.
bool Forget(OBDataBase* db, qint64 id);

// The export's file could not take its place: its entries are unmarked,
// its invoice numbers given back and its record goes, in one change.
bool Undo(OBDataBase* db, qint64 id);

// What the settling of the records left by exports cut short did.
struct Settled {
    QStringList kept;    // files in place: their entries stay exported
    QStringList undone;  // files missing or not as written: marks taken back
    [[nodiscard]] bool Any() const { return !kept.isEmpty() || !undone.isEmpty(); }
};

// Settles every record left in the file, in one change; nothing on a
// failure (the records stay for the next start).
[[nodiscard]] std::optional<Settled> SettleAll(OBDataBase* db);

// The files of the exports cut short that are still to be settled, as
// recorded; empty when there are none or they cannot be read.
[[nodiscard]] QStringList PendingFiles(OBDataBase* db);

// What the user is told of a settling that did anything.
[[nodiscard]] QString SettledText(const Settled& settled);

} // namespace PendingExport
