// Entry lookups and project data of the data-file queries: entries by id,
// the next entry id, whether a list item is still in use, the entries of a
// project (delete, first and last day, retainer amount) and the standard
// hourly rate of an entry.

#include "data/QMDFiles.h"

#include "core/Trail.h"
#include "data/DBOps.h"
#include "data/DataEntry.h"
#include "data/DetailItem.h"
#include "data/OBDataBase.h"
#include "data/QMDFilesQuery.h"
#include "data/RecordSet.h"
#include "data/Transaction.h"

#include <algorithm>

namespace {

// The entry of the row with the id; null when there is none.
std::unique_ptr<DataEntry> loadEntry(OBDataBase* db, int id, const char* label)
{
    const auto rs = QMDQuery::selectRows(db, label, QStringLiteral("SELECT * FROM DataEntryTable WHERE de_ID = ?"), {id});
    if (!rs || rs->AtEnd())
        return nullptr;
    try {
        return std::make_unique<DataEntry>(db, rs.get(), QStringLiteral("de_"));
    } catch (const NilDataEntryException&) {
        return nullptr;
    }
}

// The first column of the query's first row as a day number: 0 for an
// empty result (no matching entry), -1 when the query failed.
int dayFromQuery(OBDataBase* db, const QString& sql, const QVariantList& values, const char* label)
{
    const auto rs = QMDQuery::selectRows(db, label, sql, values);
    if (!rs)
        return -1;
    if (rs->AtEnd())
        return 0;
    return rs->IdxField(0).toInt();
}

} // namespace

bool QMDFiles::GetStandardBillRate(const DataEntry& entry, double& rate)
{
    return Trail("QMDFiles.GetStandardBillRate", [&] { return GetStandardBillRate(entry.JobID, rate); });
}

std::unique_ptr<DataEntry> QMDFiles::FindEntryByID(int id)
{
    return Trail("QMDFiles.FindEntryByID", [&]() -> std::unique_ptr<DataEntry> {
        return loadEntry(DBOps::DataDB(), id, "QMDFiles.FindEntryByID");
    });
}

std::unique_ptr<DataEntry> QMDFiles::GetEntryByID(int id)
{
    return Trail("QMDFiles.GetEntryByID", [&]() -> std::unique_ptr<DataEntry> {
        OBDataBase* db = DBOps::DataDB();
        auto entry = loadEntry(db, id, "QMDFiles.GetEntryByID");
        if (!entry)
            return nullptr;
        // An ordinary entry's details are stored under its own id.
        const auto rs = QMDQuery::selectRows(db, "QMDFiles.GetEntryByID",
                                             QStringLiteral("SELECT * FROM TaskTable WHERE tsk_EntryID = ? ORDER BY tsk_id"),
                                             {id});
        if (!rs)
            return entry;
        for (; !rs->AtEnd(); rs->MoveNext()) {
            if (auto detail = DetailItem::NewDetailItem(rs.get()))
                entry->Details->append(std::shared_ptr<DetailItem>(std::move(detail)));
        }
        return entry;
    });
}

int QMDFiles::GetNextDataEntrySerialNumber()
{
    return Trail("QMDFiles.GetNextDataEntrySerialNumber", [&] {
        OBDataBase* db = DBOps::DataDB();
        if (!db)
            return -1;
        // The engine never gives an entry id again, not even that of a
        // deleted entry: it numbers on from the highest id it ever gave,
        // which sqlite_sequence keeps.
        const auto highest = QMDQuery::selectRows(db, "QMDFiles.GetNextDataEntrySerialNumber",
                                                  QStringLiteral("SELECT MAX(de_ID) FROM DataEntryTable"));
        qint64 last = 0;
        if (highest && !highest->AtEnd())
            last = highest->IdxField(0).toLongLong();
        // Not logged: a file whose tables never held a row has no
        // sqlite_sequence table yet.
        const auto sequence = db->DBSelect(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ?"),
                                           {QStringLiteral("DataEntryTable")});
        if (sequence && !sequence->AtEnd())
            last = std::max(last, sequence->IdxField(0).toLongLong());
        return static_cast<int>(last + 1);
    });
}

bool QMDFiles::CheckEntriesForDeletion(ListKind kind, int id)
{
    return Trail("QMDFiles.CheckEntriesForDeletion", [&] {
        OBDataBase* db = DBOps::DataDB();
        if (!db)
            return false;
        const char* const label = "QMDFiles.CheckEntriesForDeletion";
        // Each query gives a row while something still refers to the item.
        QList<QPair<QString, QVariant>> checks;
        if (kind == ListKind::Clients) {
            // Archived projects keep their client too.
            checks << qMakePair(QStringLiteral("SELECT pr_ID FROM ProjectTable WHERE pr_Client = ? LIMIT 1"), QVariant(id))
                   << qMakePair(QStringLiteral("SELECT ar_ID FROM ArchiveTable WHERE ar_Client = ? LIMIT 1"), QVariant(id));
        } else if (kind == ListKind::Projects) {
            checks << qMakePair(QStringLiteral("SELECT de_JobID FROM DataEntryTable WHERE de_JobID = ? LIMIT 1"), QVariant(id));
        } else if (kind == ListKind::Categories) {
            checks << qMakePair(QStringLiteral("SELECT de_Category FROM DataEntryTable WHERE de_Category = ? LIMIT 1"),
                                QVariant(id));
        } else if (kind == ListKind::Markups) {
            // Entries name their markup, not its id.
            const auto markup =
                QMDQuery::selectRows(db, label, QStringLiteral("SELECT mu_Name FROM MarkupTable WHERE mu_ID = ?"), {id});
            if (!markup)
                return false;
            if (markup->AtEnd())
                return true;
            checks << qMakePair(
                QStringLiteral("SELECT de_MarkupName FROM DataEntryTable WHERE de_MarkupName = ? COLLATE QMNOCASE LIMIT 1"),
                markup->IdxField(0));
        } else {
            return false;
        }
        for (const auto& [sql, value] : checks) {
            const auto rs = QMDQuery::selectRows(db, label, sql, {value});
            // A check that cannot be made must not let the item go.
            if (!rs || !rs->AtEnd())
                return false;
        }
        return true;
    });
}

bool QMDFiles::DeleteProjectData(int projectID)
{
    return Trail("QMDFiles.DeleteProjectData", [&] {
        OBDataBase* db = DBOps::DataDB();
        if (!db)
            return false;
        const char* const label = "QMDFiles.DeleteProjectData";
        // Inside the caller's transaction (the list manager deletes the
        // project's row first) the entries go with that change; the caller
        // rolls it back when this answers false.
        Transaction change(db, label);
        if (!change.Ready())
            return false;
        const auto run = [&](const QString& sql) { return QMDQuery::execute(db, label, sql, {projectID}); };
        // The task details of the entries would otherwise be left behind
        // with no entry to show them.
        if (db->TableExists(QStringLiteral("TaskTable"))
            && !run(QStringLiteral("DELETE FROM TaskTable WHERE tsk_EntryID > 0 AND tsk_EntryID IN "
                                   "(SELECT de_ID FROM DataEntryTable WHERE de_JobID = ?)")))
            return false;
        if (!run(QStringLiteral("DELETE FROM DataEntryTable WHERE de_JobID = ?")))
            return false;
        return change.Finish();
    });
}

int QMDFiles::FirstProjectDate(int projectID)
{
    return Trail("QMDFiles.FirstProjectDate", [&] {
        OBDataBase* db = DBOps::DataDB();
        if (!db)
            return -1;
        const char* const label = "QMDFiles.FirstProjectDate";
        if (projectID > 0)
            return dayFromQuery(db, QStringLiteral("SELECT MIN(de_EntryDate) FROM DataEntryTable WHERE de_JobID = ?"),
                                {projectID}, label);
        return dayFromQuery(db, QStringLiteral("SELECT MIN(de_EntryDate) FROM DataEntryTable"), {}, label);
    });
}

int QMDFiles::LastProjectDate(int projectID)
{
    return Trail("QMDFiles.LastProjectDate", [&] {
        OBDataBase* db = DBOps::DataDB();
        if (!db)
            return -1;
        return dayFromQuery(db, QStringLiteral("SELECT MAX(de_EntryDate) FROM DataEntryTable WHERE de_JobID = ?"),
                            {projectID}, "QMDFiles.LastProjectDate");
    });
}

double QMDFiles::ProjectRetainerAmt(int projectID)
{
    return Trail("QMDFiles.ProjectRetainerAmt", [&] {
        const auto rs = QMDQuery::selectRows(
            DBOps::DataDB(), "QMDFiles.ProjectRetainerAmt",
            QStringLiteral("SELECT SUM(de_Charges) FROM DataEntryTable WHERE de_JobID = ? AND de_Type = ?"), {projectID, -4});
        if (!rs || rs->AtEnd())
            return 0.0;
        return rs->IdxField(0).toDouble();
    });
}
