#include "data/QMDFiles.h"

#include "core/FailureLogs.h"
#include "core/FileChooser.h"
#include "core/StringArray.h"
#include "core/Trail.h"
#include "data/CategoryListing.h"
#include "data/DBOps.h"
#include "data/OBDataBase.h"
#include "data/RecordSet.h"
#include "data/UserListing.h"

#include <QHash>

namespace {

bool isType(const QString& listType, const QString& type)
{
    return QString::compare(listType, type, Qt::CaseInsensitive) == 0;
}

// The timekeeper of the first row, or null.
std::unique_ptr<UserListing> userFromRows(OBDataBase* db, const std::unique_ptr<RecordSet>& rs)
{
    if (!rs || rs->AtEnd())
        return nullptr;
    return std::make_unique<UserListing>(db, *rs);
}

} // namespace

std::shared_ptr<StringArray> QMDFiles::GetIDArray(const QString& listType)
{
    return Trail("QMDFiles.GetIDArray", [&]() -> std::shared_ptr<StringArray> {
        auto list = std::make_shared<StringArray>(0);
        if (!BuildArray(*list, listType, true))
            return nullptr;
        return list;
    });
}

QString QMDFiles::GetAllIDsForTypeAsString(const QString& listType)
{
    return Trail("QMDFiles.GetAllIDsForTypeAsString", [&] {
        const QString table = DBOps::TableNameFromType(listType);
        const QString prefix = DBOps::PrefixFromType(listType);
        OBDataBase* db = DBOps::DataDB();
        if (table.isEmpty() || prefix.isEmpty() || !db)
            return QString();
        const auto rs = db->SQLSelect(QStringLiteral("SELECT %1id FROM %2").arg(prefix, table));
        Globals::SQLError(QStringLiteral("QMDFiles.GetAllIDsForTypeAsString"), db);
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
    return Trail("QMDFiles:LastTableID", [&] {
        OBDataBase* db = DBOps::DataDB();
        const QString table = DBOps::TableNameFromType(listType);
        const QString prefix = DBOps::PrefixFromType(listType);
        if (!db || table.isEmpty() || prefix.isEmpty())
            return -1;
        // One read needs no transaction of its own; opening one here would
        // end a change the caller holds open.
        const auto rs = db->DBSelect(QStringLiteral("SELECT MAX(%1ID) FROM %2").arg(prefix, table));
        Globals::SQLError(QStringLiteral("QMDFiles:LastTableID"), db);
        if (!rs || rs->AtEnd() || rs->FieldCount() < 1)
            return -1;
        // The maximum of an empty table is NULL, read as 0.
        return rs->IdxField(0).toInt();
    });
}

int QMDFiles::GetUniqueUserID()
{
    return Trail("QMDFiles:GetUniqueUserID", [&] {
        if (DBOps::TableCount(QStringLiteral("UserTable")) == 0)
            return 101;
        return LastTableID(QStringLiteral("Employee")) + 1;
    });
}

std::unique_ptr<UserListing> QMDFiles::FindUser(int id)
{
    return Trail("QMDFiles:FindUser", [&]() -> std::unique_ptr<UserListing> {
        OBDataBase* db = DBOps::DataDB();
        if (!db)
            return nullptr;
        const auto rs = db->DBSelect(QStringLiteral("SELECT * FROM UserTable WHERE us_ID = ?"), {id});
        Globals::SQLError(QStringLiteral("QMDFiles:FindUser"), db);
        return userFromRows(db, rs);
    });
}

std::unique_ptr<UserListing> QMDFiles::FindUser(const QString& name)
{
    return Trail("QMDFiles:FindUser(String)", [&]() -> std::unique_ptr<UserListing> {
        OBDataBase* db = DBOps::DataDB();
        if (!db)
            return nullptr;
        const auto rs = db->DBSelect(QStringLiteral("SELECT * FROM UserTable WHERE us_Name = ? COLLATE NOCASE "
                                                    "ORDER BY CASE WHEN us_Name = ? THEN 0 ELSE 1 END, us_ID"),
                                     {name, name});
        Globals::SQLError(QStringLiteral("QMDFiles:FindUser(String)"), db);
        return userFromRows(db, rs);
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
        if (isType(listType, QStringLiteral("Markups"))) {
            // Markups have no cache: every request reads them anew.
            auto list = std::make_shared<StringArray>(0);
            if (!BuildArray(*list, QStringLiteral("Markups"), false))
                return nullptr;
            return list;
        }
        struct Cached {
            const char* type;
            std::shared_ptr<StringArray>* cache;
            bool projects;
        };
        const Cached cached[] = {
            {"Client", &ClientArray, false},  {"Category", &CatArray, false},    {"Glossary", &GlossArray, false},
            {"Project", &ProjectArray, true}, {"Employee", &UserArray, false},   {"Archive", &ArchiveArray, true},
        };
        for (const Cached& entry : cached) {
            const QString type = QString::fromLatin1(entry.type);
            if (!isType(listType, type))
                continue;
            std::shared_ptr<StringArray>& cache = *entry.cache;
            if (rebuild || !cache) {
                // A new list: one handed out before stays as it was.
                auto list = std::make_shared<StringArray>(0);
                const bool built = entry.projects ? BuildProjArray(*list, type) : BuildArray(*list, type, false);
                cache = built ? list : nullptr;
            }
            return cache;
        }
        return nullptr;
    });
}

std::shared_ptr<StringArray> QMDFiles::GetClientProjectArray(int clientID, bool includeArchived)
{
    return Trail("QMDFiles.GetClientProjectArray", [&]() -> std::shared_ptr<StringArray> {
        OBDataBase* db = DBOps::DataDB();
        if (!db)
            return nullptr;
        const auto rs = db->DBSelect(
            QStringLiteral("SELECT pr_Name, pr_Client, pr_Archive FROM ProjectTable WHERE pr_Client = ?"), {clientID});
        Globals::SQLError(QStringLiteral("QMDFiles.GetClientProjectArray"), db);
        if (!rs || rs->RecordCount() < 1)
            return nullptr;
        auto list = std::make_shared<StringArray>(0);
        for (; !rs->AtEnd(); rs->MoveNext()) {
            const QString name = rs->Field(QStringLiteral("pr_Name")).toString();
            if (!name.isEmpty() && (includeArchived || !rs->Field(QStringLiteral("pr_Archive")).toBool()))
                list->Append(name, false);
        }
        list->Sort();
        return list;
    });
}

bool QMDFiles::BuildArray(StringArray& list, const QString& listType, bool ids)
{
    return Trail("QMDFiles.BuildArray", [&] {
        if (isType(listType, QStringLiteral("Category")))
            return BuildCatArray(list, ids);
        OBDataBase* db = DBOps::DataDB();
        if (!db)
            return false;
        list.Rebound(0);
        const QString table = DBOps::TableNameFromType(listType);
        const QString prefix = DBOps::PrefixFromType(listType);
        // A type without a table has nothing to list.
        if (table.isEmpty() || prefix.isEmpty())
            return true;
        const QString column = prefix + (ids ? QStringLiteral("id") : QStringLiteral("Name"));
        QString sql = QStringLiteral("SELECT %1 FROM %2").arg(column, table);
        if (!ids)
            sql += QStringLiteral(" ORDER BY ") + column;
        const auto rs = db->DBSelect(sql);
        Globals::SQLError(QStringLiteral("QMDFiles.BuildArray"), db);
        if (rs) {
            for (; !rs->AtEnd(); rs->MoveNext())
                list.Append(rs->IdxField(0).toString(), false);
            // Ids are sorted as texts too: 10 before 9.
            list.Sort();
        }
        return true;
    });
}

bool QMDFiles::BuildCatArray(StringArray& list, bool ids)
{
    return Trail("QMDFiles.BuildCatArray", [&] {
        OBDataBase* db = DBOps::DataDB();
        if (!db)
            return false;
        const auto rs = db->DBSelect(QStringLiteral("SELECT bc_Name, bc_Type, bc_ID FROM BillCatTable ORDER BY bc_Name"));
        Globals::SQLError(QStringLiteral("QMDFiles.BuildCatArray"), db);
        list.Rebound(0);
        if (!rs)
            return true;
        for (; !rs->AtEnd(); rs->MoveNext()) {
            const QVariant type = rs->Field(QStringLiteral("bc_Type"));
            const QVariant id = rs->Field(QStringLiteral("bc_ID"));
            // Neither the standard hourly-rate category nor the invoice
            // category is chosen from a list.
            if (type.isNull() || type.toInt() == CategoryListing::kTypeInvoice || id.isNull()
                || id.toInt() == CategoryListing::kStandardRateID || id.toInt() == CategoryListing::kInvoiceCategoryID)
                continue;
            list.Append(ids ? QString::number(id.toLongLong()) : rs->Field(QStringLiteral("bc_Name")).toString(),
                        false);
        }
        // Ids keep the order of the names.
        if (!ids)
            list.Sort();
        return true;
    });
}

bool QMDFiles::BuildProjArray(StringArray& list, const QString& listType)
{
    return Trail("QMDFiles.BuildProjArray", [&] {
        OBDataBase* db = DBOps::DataDB();
        if (!db)
            return true;
        const bool archive = isType(listType, QStringLiteral("Archive"));
        const QString table = archive ? QStringLiteral("ArchiveTable") : QStringLiteral("ProjectTable");
        const QString prefix = archive ? QStringLiteral("ar_") : QStringLiteral("pr_");
        const auto rs = db->DBSelect(QStringLiteral("SELECT %1Name, %1Client FROM %2").arg(prefix, table));
        Globals::SQLError(QStringLiteral("QMDFiles.BuildProjArray"), db);
        list.Rebound(0);
        if (rs) {
            // Each client is looked up once, however many projects it has.
            QHash<int, QString> clientNames;
            for (; !rs->AtEnd(); rs->MoveNext()) {
                const int clientID = rs->IdxField(1).toInt();
                auto known = clientNames.constFind(clientID);
                if (known == clientNames.constEnd())
                    known = clientNames.insert(clientID, ClientNameFromID(clientID));
                const QString projectName = rs->IdxField(0).toString();
                if (!known->isEmpty() && !projectName.isEmpty())
                    list.Append(*known + QLatin1Char(':') + projectName, false);
            }
        }
        list.Sort();
        return true;
    });
}
