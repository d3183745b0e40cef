#include "data/QMDFiles.h"

#include "core/FileChooser.h"
#include "core/StringArray.h"
#include "core/Trail.h"
#include "data/DBOps.h"
#include "data/ListModel.h"
#include "data/OBDataBase.h"
#include "data/QMDFilesQuery.h"
#include "data/RecordSet.h"
#include "data/UserListing.h"

namespace {

// The timekeeper of the first row, or null.
std::unique_ptr<UserListing> userFromRows(OBDataBase* db, const std::unique_ptr<RecordSet>& rs)
{
    if (!rs || rs->AtEnd())
        return nullptr;
    return std::make_unique<UserListing>(db, *rs);
}

// The pop-up list of the rows: their full names after the empty
// placeholder, sorted; rows with an empty full name are left out.
std::shared_ptr<StringArray> namesOf(const std::vector<ListRow>& rows)
{
    auto list = std::make_shared<StringArray>(0);
    for (const ListRow& row : rows)
        list->Append(row.fullName, false);
    list->Sort();
    return list;
}

} // namespace

std::shared_ptr<StringArray> QMDFiles::GetIDArray(ListKind kind)
{
    return Trail("QMDFiles.GetIDArray", [&]() -> std::shared_ptr<StringArray> {
        OBDataBase* db = DBOps::DataDB();
        if (!db)
            return nullptr;
        auto list = std::make_shared<StringArray>(0);
        // The list's own query, read afresh: every row of the table, the
        // hidden ones and those without a name too.
        if (const auto rows = ListModel::ReadRows(db, kind)) {
            for (const ListRow& row : *rows)
                list->Append(QString::number(row.id), false);
        }
        // Ids are sorted as texts (10 before 9); category ids keep the
        // order of the categories' names.
        if (kind != ListKind::Categories)
            list->Sort();
        return list;
    });
}

QString QMDFiles::GetAllIDsForTypeAsString(ListKind kind)
{
    return Trail("QMDFiles.GetAllIDsForTypeAsString", [&] {
        const auto rs = QMDQuery::selectRows(
            DBOps::DataDB(), "QMDFiles.GetAllIDsForTypeAsString",
            QStringLiteral("SELECT %1id FROM %2").arg(ListKinds::Prefix(kind), ListKinds::Table(kind)));
        if (!rs)
            return QString();
        QStringList ids;
        for (; !rs->AtEnd(); rs->MoveNext())
            ids << QString::number(rs->IdxField(0).toLongLong());
        return ids.join(QLatin1Char(','));
    });
}

int QMDFiles::LastTableID(ListKind kind)
{
    return Trail("QMDFiles.LastTableID", [&] {
        // One read needs no transaction of its own; opening one here would
        // end a change the caller holds open.
        const auto rs = QMDQuery::selectRows(
            DBOps::DataDB(), "QMDFiles.LastTableID",
            QStringLiteral("SELECT MAX(%1ID) FROM %2").arg(ListKinds::Prefix(kind), ListKinds::Table(kind)));
        if (!rs || rs->AtEnd() || rs->FieldCount() < 1)
            return -1;
        // The maximum of an empty table is NULL, read as 0.
        return rs->IdxField(0).toInt();
    });
}

int QMDFiles::GetUniqueUserID()
{
    return Trail("QMDFiles.GetUniqueUserID", [&] {
        if (DBOps::TableCount(QStringLiteral("UserTable")) == 0)
            return 101;
        return LastTableID(ListKind::Timekeepers) + 1;
    });
}

std::unique_ptr<UserListing> QMDFiles::FindUser(int id)
{
    return Trail("QMDFiles.FindUser", [&]() -> std::unique_ptr<UserListing> {
        OBDataBase* db = DBOps::DataDB();
        return userFromRows(db, QMDQuery::selectRows(db, "QMDFiles.FindUser",
                                                     QStringLiteral("SELECT * FROM UserTable WHERE us_ID = ?"), {id}));
    });
}

std::unique_ptr<UserListing> QMDFiles::FindUser(const QString& name)
{
    return Trail("QMDFiles.FindUser", [&]() -> std::unique_ptr<UserListing> {
        OBDataBase* db = DBOps::DataDB();
        return userFromRows(db, QMDQuery::selectRows(db, "QMDFiles.FindUser",
                                                     QStringLiteral("SELECT * FROM UserTable WHERE us_Name = ? COLLATE QMNOCASE "
                                                                    "ORDER BY CASE WHEN us_Name = ? THEN 0 ELSE 1 END, us_ID"),
                                                     {name, name}));
    });
}

bool QMDFiles::HasTable(const QString& tableName, OBDataBase* database)
{
    return Trail("QMDFiles.HasTable", [&] {
        if (tableName.isEmpty())
            return false;
        OBDataBase* db = database ? database : DBOps::DataDB();
        return db && db->TableExists(tableName);
    });
}

QString QMDFiles::GetSaveDataFileLoc()
{
    return Trail("QMDFiles.GetSaveDataFileLoc", [&] {
        return Utilities::CurrentFileChooser().SaveFile({}, QStringLiteral("Save new data file as..."), {}, {});
    });
}

std::shared_ptr<StringArray> QMDFiles::GetListArray(ListKind kind, bool rebuild)
{
    return Trail("QMDFiles.GetListArray", [&]() -> std::shared_ptr<StringArray> {
        OBDataBase* db = DBOps::DataDB();
        if (kind == ListKind::Markups && !rebuild) {
            // Markups have no cache: every request reads them anew.
            if (!db)
                return nullptr;
            return namesOf(ListModel::ReadRows(db, kind).value_or(std::vector<ListRow>{}));
        }
        Lists::Entry& entry = m_lists->byKind[kind];
        // Lists of a data file that is no longer open are read again.
        if (rebuild || !entry.names || entry.namesGeneration != DBOps::DataDBGeneration()) {
            if (!entry.model)
                entry.model = std::make_unique<ListModel>(kind);
            if (rebuild || !entry.model->Loaded())
                entry.model->Reload();
            // A new list: one handed out before stays as it was.
            const bool projects = kind == ListKind::Projects || kind == ListKind::ArchivedProjects;
            entry.names = db || projects ? namesOf(entry.model->Rows()) : nullptr;
            entry.namesGeneration = DBOps::DataDBGeneration();
        }
        return entry.names;
    });
}

ListModel* QMDFiles::Model(ListKind kind)
{
    return Trail("QMDFiles.Model", [&]() -> ListModel* {
        Lists::Entry& entry = m_lists->byKind[kind];
        if (!entry.model)
            entry.model = std::make_unique<ListModel>(kind);
        // A pop-up list built while nothing could be read goes with it.
        if (!entry.model->Loaded() && entry.model->Reload())
            entry.names.reset();
        return entry.model.get();
    });
}

void QMDFiles::ReloadModel(ListKind kind)
{
    Trail("QMDFiles.ReloadModel", [&] {
        Lists::Entry& entry = m_lists->byKind[kind];
        if (!entry.model)
            entry.model = std::make_unique<ListModel>(kind);
        entry.model->Reload();
        entry.names.reset();
    });
}

std::shared_ptr<StringArray> QMDFiles::GetClientProjectArray(int clientID, bool includeArchived)
{
    return Trail("QMDFiles.GetClientProjectArray", [&]() -> std::shared_ptr<StringArray> {
        const auto rs = QMDQuery::selectRows(
            DBOps::DataDB(), "QMDFiles.GetClientProjectArray",
            QStringLiteral("SELECT pr_Name, pr_Archive FROM ProjectTable WHERE pr_Client = ?"), {clientID});
        if (!rs || rs->RecordCount() < 1)
            return nullptr;
        auto list = std::make_shared<StringArray>(0);
        for (; !rs->AtEnd(); rs->MoveNext()) {
            const QString name = rs->IdxField(0).toString();
            if (!name.isEmpty() && (includeArchived || !rs->IdxField(1).toBool()))
                list->Append(name, false);
        }
        list->Sort();
        return list;
    });
}
