#include "data/PendingExport.h"

#include "core/Trail.h"
#include "core/UtilitiesFiles.h"
#include "data/OBDataBase.h"
#include "data/QMDQuery.h"
#include "data/Transaction.h"

#include <QCryptographicHash>
#include <QDir>

namespace {

const QString kPendingTable = QStringLiteral("PendingExportTable");

// Whether the record table has the column of the invoice numbers, which
// tables made before LEDES files were recorded lack; nothing when the
// table could not be read.
std::optional<bool> hasNumbersColumn(OBDataBase* db, const char* label)
{
    return QMDQuery::hasRow(db, label,
                            QStringLiteral("SELECT 1 FROM pragma_table_info('PendingExportTable') WHERE name = "
                                           "'pe_Numbers'"));
}

// Undoes what the record's export did to the data file: its entries'
// marks and the invoice numbers it recorded; inside the caller's change.
bool undoRecorded(OBDataBase* db, const char* label, qint64 id)
{
    if (!QMDQuery::execute(db, label,
                           QStringLiteral("UPDATE DataEntryTable SET de_Exported = 0 WHERE de_ID IN (SELECT value "
                                          "FROM json_each((SELECT pe_Entries FROM PendingExportTable WHERE pe_ID "
                                          "= ?)))"),
                           {id}))
        return false;
    const QString numbers = QString::fromLatin1(PendingExport::kLEDESNumberTable);
    if (!db->TableExists(numbers))
        return true;
    const std::optional<bool> recorded = hasNumbersColumn(db, label);
    if (!recorded)
        return false;
    return !*recorded
           || QMDQuery::execute(db, label,
                                QStringLiteral("DELETE FROM %1 WHERE lin_Number IN (SELECT value FROM json_each(("
                                               "SELECT IFNULL(pe_Numbers, '[]') FROM PendingExportTable WHERE pe_ID "
                                               "= ?)))")
                                    .arg(numbers),
                                {id});
}

} // namespace

namespace PendingExport {

QByteArray HashOf(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

std::optional<qint64> Record(OBDataBase* db, const QString& file, const QByteArray& hash,
                             const QList<qint64>& entryIDs, const QList<int>& invoiceNumbers)
{
    return Trail("PendingExport.Record", [&]() -> std::optional<qint64> {
        const char* label = "PendingExport.Record";
        Transaction record(db, label);
        if (!db || !record.Ready())
            return std::nullopt;
        // The table is made by the first export that needs it: a file
        // without it has nothing pending, and older programs pass it by.
        if (!QMDQuery::execute(db, label,
                               QStringLiteral("CREATE TABLE IF NOT EXISTS PendingExportTable (pe_ID Integer PRIMARY "
                                              "KEY AUTOINCREMENT NOT NULL, pe_File Text NOT NULL, pe_Hash Text NOT "
                                              "NULL, pe_Entries Text NOT NULL, pe_Numbers Text)"))) {
            record.Fail();
            return std::nullopt;
        }
        // A table made before the numbers were recorded gets their column.
        const std::optional<bool> numbersColumn = hasNumbersColumn(db, label);
        if (!numbersColumn
            || (!*numbersColumn
                && !QMDQuery::execute(db, label,
                                      QStringLiteral("ALTER TABLE PendingExportTable ADD COLUMN pe_Numbers Text")))
            || !QMDQuery::execute(db, label,
                                  QStringLiteral("INSERT INTO PendingExportTable (pe_File, pe_Hash, pe_Entries, "
                                                 "pe_Numbers) VALUES (?, ?, ?, ?)"),
                                  {file, QString::fromLatin1(hash), QMDQuery::IdList(entryIDs),
                                   QMDQuery::IdList(invoiceNumbers)})) {
            record.Fail();
            return std::nullopt;
        }
        const qint64 id = db->LastInsertRowID();
        if (!record.Finish())
            return std::nullopt;
        return id;
    });
}

bool Forget(OBDataBase* db, qint64 id)
{
    return Trail("PendingExport.Forget", [&] {
        return db && QMDQuery::execute(db, "PendingExport.Forget",
                                       QStringLiteral("DELETE FROM PendingExportTable WHERE pe_ID = ?"), {id});
    });
}

bool Undo(OBDataBase* db, qint64 id)
{
    return Trail("PendingExport.Undo", [&] {
        const char* label = "PendingExport.Undo";
        Transaction undo(db, label);
        if (!db || !undo.Ready())
            return false;
        if (!undoRecorded(db, label, id)
            || !QMDQuery::execute(db, label, QStringLiteral("DELETE FROM PendingExportTable WHERE pe_ID = ?"), {id}))
            return undo.Fail();
        return undo.Finish();
    });
}

std::optional<Settled> SettleAll(OBDataBase* db)
{
    return Trail("PendingExport.SettleAll", [&]() -> std::optional<Settled> {
        Settled settled;
        if (!db || !db->TableExists(kPendingTable))
            return settled;
        const char* label = "PendingExport.SettleAll";
        struct Pending {
            qint64 id;
            QString file;
            QByteArray hash;
        };
        QList<Pending> pending;
        if (!QMDQuery::forEachRow(db, label, QStringLiteral("SELECT pe_ID, pe_File, pe_Hash FROM PendingExportTable"),
                                  {}, [&](const QueryRow& row) {
                                      pending.append({row.Int(0), row.Text(1), row.Text(2).toLatin1()});
                                      return true;
                                  }))
            return std::nullopt;
        if (pending.isEmpty())
            return settled;
        Transaction settle(db, label);
        if (!settle.Begun())
            return std::nullopt;
        for (const Pending& p : pending) {
            const bool inPlace = !p.hash.isEmpty() && Utilities::FileSha256(p.file) == p.hash;
            if (!inPlace && !undoRecorded(db, label, p.id)) {
                settle.Fail();
                return std::nullopt;
            }
            if (!QMDQuery::execute(db, label, QStringLiteral("DELETE FROM PendingExportTable WHERE pe_ID = ?"),
                                   {p.id})) {
                settle.Fail();
                return std::nullopt;
            }
            (inPlace ? settled.kept : settled.undone) << QDir::toNativeSeparators(p.file);
        }
        if (!settle.Commit())
            return std::nullopt;
        return settled;
    });
}

QString SettledText(const Settled& settled)
{
    QStringList parts;
    for (const QString& file : settled.kept)
        parts << QStringLiteral("An export was cut short after its file \"%1\" was saved: the file is whole and its "
                                "entries stay marked as exported.")
                     .arg(file);
    for (const QString& file : settled.undone)
        parts << QStringLiteral("An export was cut short before its file \"%1\" was saved: its entries are marked as "
                                "not exported again, so the next export includes them. Do not send or import a "
                                "file of that name left by it.")
                     .arg(file);
    return parts.join(QStringLiteral("\n\n"));
}

QStringList PendingFiles(OBDataBase* db)
{
    QStringList files;
    if (!db || !db->TableExists(kPendingTable))
        return files;
    (void)QMDQuery::forEachRow(db, "PendingExport.PendingFiles",
                               QStringLiteral("SELECT pe_File FROM PendingExportTable ORDER BY pe_ID"), {},
                               [&](const QueryRow& row) {
                                   files << QDir::toNativeSeparators(row.Text(0));
                                   return true;
                               });
    return files;
}

} // namespace PendingExport
