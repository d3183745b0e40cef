#include "data/QMDFiles.h"

#include "core/FailureLogs.h"
#include "core/Prefs.h"
#include "core/Trail.h"
#include "data/CategoryListing.h"
#include "data/ClientListing.h"
#include "data/DBOps.h"
#include "data/OBDataBase.h"
#include "data/ProjectListing.h"
#include "data/RecordSet.h"
#include "data/Transaction.h"

namespace {

QMDFiles* gCurrent = nullptr;

// BytePrefs: the standard-rate mode: 0 off, 1 by client, 2 by project.
constexpr int kStandardRateModeByte = 58;
// StringPrefs: the invoice category's name.
constexpr int kInvoiceCategoryNameString = 68;

const QString kCategory = QStringLiteral("Category");
const QString kClient = QStringLiteral("Client");
const QString kProject = QStringLiteral("Project");

bool isType(const QString& listType, const QString& type)
{
    return QString::compare(listType, type, Qt::CaseInsensitive) == 0;
}

QString invoiceCategoryName()
{
    return Prefs::StringPrefs(kInvoiceCategoryNameString);
}

} // namespace

QMDFiles::QMDFiles()
{
    gCurrent = this;
}

QMDFiles::~QMDFiles()
{
    if (gCurrent == this)
        gCurrent = nullptr;
}

QMDFiles* QMDFiles::Instance()
{
    return gCurrent;
}

std::shared_ptr<ListItemInterface> QMDFiles::FindItemByID(const QString& listType, int id)
{
    return Trail("QMDFiles.FindItemByID", [&]() -> std::shared_ptr<ListItemInterface> {
        OBDataBase* db = DBOps::DataDB();
        if (!db)
            return nullptr;
        if (isType(listType, kCategory)) {
            if (id == CategoryListing::kStandardRateID) {
                if (Prefs::BytePrefs(kStandardRateModeByte) > 0)
                    return DBOps::StandardRateCategory();
                return nullptr;
            }
            if (id == CategoryListing::kInvoiceCategoryID)
                return InvoiceCategoryListing();
        } else if (!isType(listType, kClient) && !isType(listType, kProject)) {
            return nullptr;
        }
        const QString table = DBOps::TableNameFromType(listType);
        const QString prefix = DBOps::PrefixFromType(listType);
        if (table.isEmpty() || prefix.isEmpty())
            return nullptr;
        const auto rs = db->DBSelect(QStringLiteral("SELECT * FROM %1 WHERE %2ID = ?").arg(table, prefix), {id});
        Globals::SQLError(QStringLiteral("QMDFiles:FindItemByID"), db);
        if (!rs || rs->AtEnd())
            return nullptr;
        std::shared_ptr<ListItemInterface> item;
        if (isType(listType, kCategory))
            item = std::make_shared<CategoryListing>(db, *rs);
        else if (isType(listType, kClient))
            item = std::make_shared<ClientListing>(db, *rs);
        else
            item = std::make_shared<ProjectListing>(db, *rs);
        if (item->Name().isEmpty())
            return nullptr;
        return item;
    });
}

std::shared_ptr<ListItemInterface> QMDFiles::FindItemByName(const QString& listType, const QString& name)
{
    return Trail("QMDFiles.FindItemByName", [&]() -> std::shared_ptr<ListItemInterface> {
        OBDataBase* db = DBOps::DataDB();
        if (!db || !isType(listType, kCategory))
            return nullptr;
        // An exact match without regard to letter case: "%" and "_" in a
        // name are plain characters.
        const auto rs = db->DBSelect(
            QStringLiteral("SELECT * FROM BillCatTable WHERE bc_Name = ? COLLATE NOCASE ORDER BY bc_ID"), {name});
        Globals::SQLError(QStringLiteral("QMDFiles:FindItemByName"), db);
        if (!rs || rs->AtEnd())
            return nullptr;
        return std::make_shared<CategoryListing>(db, *rs);
    });
}

int QMDFiles::ClientIDFromJobID(int jobID, bool archived)
{
    return Trail("QMDFiles.ClientIDFromJobID", [&] {
        OBDataBase* db = DBOps::DataDB();
        if (!db)
            return -1;
        const QString sql = archived ? QStringLiteral("SELECT ar_Client FROM ArchiveTable WHERE ar_ID = ?")
                                     : QStringLiteral("SELECT pr_Client FROM ProjectTable WHERE pr_ID = ?");
        const auto rs = db->DBSelect(sql, {jobID});
        Globals::SQLError(QStringLiteral("QMDFiles.ClientIDFromJobID"), db);
        if (!rs || rs->AtEnd())
            return -1;
        return rs->IdxField(0).toInt();
    });
}

bool QMDFiles::GetStandardBillRate(int jobID, double& rate)
{
    return Trail("QMDFiles.GetStandardBillRate", [&] {
        OBDataBase* db = DBOps::DataDB();
        if (!db)
            return false;
        QString listType;
        int itemID = 0;
        switch (Prefs::BytePrefs(kStandardRateModeByte)) {
        case 1:
            listType = kClient;
            itemID = ClientIDFromJobID(jobID, false);
            break;
        case 2:
            listType = kProject;
            itemID = jobID;
            break;
        default:
            return false;
        }
        const QString table = DBOps::TableNameFromType(listType);
        const QString prefix = DBOps::PrefixFromType(listType);
        const QString column = prefix + QStringLiteral("BillRate");
        const auto rs = db->DBSelect(QStringLiteral("SELECT %1 FROM %2 WHERE %3ID = ?").arg(column, table, prefix), {itemID});
        Globals::SQLError(QStringLiteral("QMDFiles:GetStandardBillRate"), db);
        if (!rs || rs->AtEnd())
            return false;
        if (rs->HasField(column))
            rate = rs->Field(column).toDouble();
        return true;
    });
}

std::shared_ptr<CategoryListing> QMDFiles::InvoiceCategoryListing()
{
    return Trail("QMDFiles.InvoiceCategoryListing", [&]() -> std::shared_ptr<CategoryListing> {
        OBDataBase* db = DBOps::DataDB();
        if (!db)
            return nullptr;
        const auto rs = db->DBSelect(QStringLiteral("SELECT * FROM BillCatTable WHERE bc_ID = ?"),
                                     {CategoryListing::kInvoiceCategoryID});
        Globals::SQLError(QStringLiteral("QMDFiles.InvoiceCategoryListing"), db);
        if (rs && !rs->AtEnd())
            return std::make_shared<CategoryListing>(db, *rs);
        if (auto moved = CheckForExistingInvoiceCategory(db))
            return moved;
        return MakeInvoiceCategoryListing();
    });
}

std::shared_ptr<CategoryListing> QMDFiles::MakeInvoiceCategoryListing()
{
    return Trail("QMDFiles.MakeInvoiceCategoryListing", [&]() -> std::shared_ptr<CategoryListing> {
        OBDataBase* db = DBOps::DataDB();
        if (!db)
            return nullptr;
        const QString name = invoiceCategoryName();
        auto category = std::make_shared<CategoryListing>(db, name, 0.0, name);
        category->NoRate = true;
        category->Type = CategoryListing::kTypeInvoice;
        category->SetID(CategoryListing::kInvoiceCategoryID);
        if (!category->Save())
            return nullptr;
        return category;
    });
}

std::shared_ptr<CategoryListing> QMDFiles::CheckForExistingInvoiceCategory(OBDataBase* database)
{
    return Trail("QMDFiles.CheckForExistingInvoiceCategory", [&]() -> std::shared_ptr<CategoryListing> {
        if (!database)
            return nullptr;
        const auto found = database->DBSelect(
            QStringLiteral("SELECT bc_ID FROM BillCatTable WHERE bc_Name = ? COLLATE NOCASE ORDER BY bc_ID"),
            {invoiceCategoryName()});
        Globals::SQLError(QStringLiteral("QMDFiles.CheckForExistingInvoiceCategory"), database);
        if (!found || found->AtEnd())
            return nullptr;
        const int oldID = found->IdxField(0).toInt();
        const int newID = CategoryListing::kInvoiceCategoryID;
        if (oldID == newID)
            return nullptr;

        // The category moves together with everything that names it, or not
        // at all.
        // Inside the caller's transaction the move is part of that change.
        const bool outer = database->InTransaction();
        Transaction change(outer ? nullptr : database);
        if (!outer && !change.Begun())
            return nullptr;
        const auto move = [&](const QString& sql) {
            if (database->Execute(sql, {newID, oldID}))
                return true;
            Globals::SQLError(QStringLiteral("QMDFiles.CheckForExistingInvoiceCategory"), database);
            return false;
        };
        if (!database->Execute(QStringLiteral("UPDATE BillCatTable SET bc_ID = ?, bc_Type = ? WHERE bc_ID = ?"),
                               {newID, CategoryListing::kTypeInvoice, oldID})) {
            Globals::SQLError(QStringLiteral("QMDFiles.CheckForExistingInvoiceCategory"), database);
            return nullptr;
        }
        const QList<QPair<QString, QString>> references{
            {QStringLiteral("DataEntryTable"), QStringLiteral("de_Category")},
            {QStringLiteral("DLEntriesTable"), QStringLiteral("dle_Category")},
            {QStringLiteral("DefaultDLEntries"), QStringLiteral("df_Category")},
            {QStringLiteral("BillingRates"), QStringLiteral("brt_categoryID")},
            {QStringLiteral("UserRateTable"), QStringLiteral("ur_CatID")},
        };
        for (const auto& [table, column] : references) {
            if (!database->TableExists(table))
                continue;
            if (!move(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?").arg(table, column)))
                return nullptr;
        }
        if (!outer && !change.Commit()) {
            Globals::SQLError(QStringLiteral("QMDFiles.CheckForExistingInvoiceCategory"), database);
            return nullptr;
        }
        const auto rs = database->DBSelect(QStringLiteral("SELECT * FROM BillCatTable WHERE bc_ID = ?"), {newID});
        if (!rs || rs->AtEnd())
            return nullptr;
        return std::make_shared<CategoryListing>(database, *rs);
    });
}

bool QMDFiles::ClearDLEntries(bool withDetails)
{
    return Trail("QMDFiles.ClearDLEntries", [&] {
        OBDataBase* db = DBOps::DataDB();
        if (!db)
            return false;
        const bool outer = db->InTransaction();
        Transaction change(outer ? nullptr : db);
        if (!outer && !change.Begun())
            return false;
        if (withDetails
            && !db->Execute(QStringLiteral("DELETE FROM TaskTable WHERE tsk_EntryID IN (SELECT dle_ID FROM DLEntriesTable)"))) {
            Globals::SQLError(QStringLiteral("QMDFiles.ClearDLEntries"), db);
            return false;
        }
        if (!db->Execute(QStringLiteral("DELETE FROM DLEntriesTable"))) {
            Globals::SQLError(QStringLiteral("QMDFiles.ClearDLEntries"), db);
            return false;
        }
        if (!outer && !change.Commit()) {
            Globals::SQLError(QStringLiteral("QMDFiles.ClearDLEntries"), db);
            return false;
        }
        return true;
    });
}
