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

// The pop-up list of the rows: their shown texts after the empty
// placeholder, sorted; rows with an empty shown text are left out.
std::shared_ptr<StringArray> namesOf(const std::vector<ListRow>& rows)
{
    auto list = std::make_shared<StringArray>(0);
    for (const ListRow& row : rows)
        list->Append(row.display, false);
    list->Sort();
    return list;
}

const QString kMarkups = QStringLiteral("Markups");

} // namespace

std::shared_ptr<StringArray> QMDFiles::GetIDArray(const QString& listType)
{
    return Trail("QMDFiles.GetIDArray", [&]() -> std::shared_ptr<StringArray> {
        OBDataBase* db = DBOps::DataDB();
        if (!db)
            return nullptr;
        auto list = std::make_shared<StringArray>(0);
        const QString name = ListModel::ListTypeName(listType);
        if (!name.isEmpty()) {
            // The list's own query, read afresh: every row of the table, the
            // hidden ones and those without a name too.
            if (const auto rows = ListModel::ReadRows(db, name)) {
                for (const ListRow& row : *rows)
                    list->Append(QString::number(row.id), false);
            }
        } else {
            const QString table = DBOps::TableNameFromType(listType);
            const QString prefix = DBOps::PrefixFromType(listType);
            // A type without a table has nothing to list.
            if (table.isEmpty() || prefix.isEmpty())
                return list;
            if (const auto rs = QMDQuery::selectRows(db, "QMDFiles.GetIDArray",
                                                     QStringLiteral("SELECT %1id FROM %2").arg(prefix, table))) {
                for (; !rs->AtEnd(); rs->MoveNext())
                    list->Append(rs->IdxField(0).toString(), false);
            }
        }
        // Ids are sorted as texts (10 before 9); category ids keep the
        // order of the categories' names.
        if (name != QStringLiteral("Category"))
            list->Sort();
        return list;
    });
}

QString QMDFiles::GetAllIDsForTypeAsString(const QString& listType)
{
    return Trail("QMDFiles.GetAllIDsForTypeAsString", [&] {
        const QString table = DBOps::TableNameFromType(listType);
        const QString prefix = DBOps::PrefixFromType(listType);
        if (table.isEmpty() || prefix.isEmpty())
            return QString();
        const auto rs = QMDQuery::selectRows(DBOps::DataDB(), "QMDFiles.GetAllIDsForTypeAsString",
                                             QStringLiteral("SELECT %1id FROM %2").arg(prefix, table));
        if (!rs)
            return QString();
        QStringList ids;
        for (; !rs->AtEnd(); rs->MoveNext())
            ids << QString::number(rs->IdxField(0).toLongLong());
        return ids.join(QLatin1Char(','));
    });
}

int QMDFiles::LastTableID(const QString& listType)
{
    return Trail("QMDFiles.LastTableID", [&] {
        const QString table = DBOps::TableNameFromType(listType);
        const QString prefix = DBOps::PrefixFromType(listType);
        if (table.isEmpty() || prefix.isEmpty())
            return -1;
        // One read needs no transaction of its own; opening one here would
        // end a change the caller holds open.
        const auto rs = QMDQuery::selectRows(DBOps::DataDB(), "QMDFiles.LastTableID",
                                             QStringLiteral("SELECT MAX(%1ID) FROM %2").arg(prefix, table));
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
        return LastTableID(QStringLiteral("Employee")) + 1;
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

std::shared_ptr<StringArray> QMDFiles::GetListArray(const QString& listType, bool rebuild)
{
    return Trail("QMDFiles.GetListArray", [&]() -> std::shared_ptr<StringArray> {
        const QString name = ListModel::ListTypeName(listType);
        if (name.isEmpty())
            return nullptr;
        OBDataBase* db = DBOps::DataDB();
        if (name == kMarkups && !rebuild) {
            // Markups have no cache: every request reads them anew.
            if (!db)
                return nullptr;
            return namesOf(ListModel::ReadRows(db, name).value_or(std::vector<ListRow>{}));
        }
        Lists::Entry& entry = m_lists->byType[name];
        // Lists of a data file that is no longer open are read again.
        if (rebuild || !entry.names || entry.namesGeneration != DBOps::DataDBGeneration()) {
            if (!entry.model)
                entry.model = std::make_unique<ListModel>(name);
            if (rebuild || !entry.model->Loaded())
                entry.model->Reload();
            // A new list: one handed out before stays as it was.
            const bool projects = name == QStringLiteral("Project") || name == QStringLiteral("Archive");
            entry.names = db || projects ? namesOf(entry.model->Rows()) : nullptr;
            entry.namesGeneration = DBOps::DataDBGeneration();
        }
        return entry.names;
    });
}

ListModel* QMDFiles::Model(const QString& listType)
{
    return Trail("QMDFiles.Model", [&]() -> ListModel* {
        const QString name = ListModel::ListTypeName(listType);
        if (name.isEmpty())
            return nullptr;
        Lists::Entry& entry = m_lists->byType[name];
        if (!entry.model)
            entry.model = std::make_unique<ListModel>(name);
        // A pop-up list built while nothing could be read goes with it.
        if (!entry.model->Loaded() && entry.model->Reload())
            entry.names.reset();
        return entry.model.get();
    });
}

void QMDFiles::ReloadModel(const QString& listType)
{
    Trail("QMDFiles.ReloadModel", [&] {
        const QString name = ListModel::ListTypeName(listType);
        if (name.isEmpty())
            return;
        Lists::Entry& entry = m_lists->byType[name];
        if (!entry.model)
            entry.model = std::make_unique<ListModel>(name);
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
