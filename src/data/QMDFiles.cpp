/*
 * Looks up clients, projects, categories and the other list items in the open data file and turns
 * their rows into listing objects. The methods fetch the database from DBOps::DataDB when called,
 * build SQL from the table and prefix of the list kind, and pass the current row to makeItem,
 * directly or through itemFromRow. The hide preferences narrow the lists, either in the SQL or
 * through the filter proxy. The invoice category is found, moved to its fixed id or created on
 * demand. Changes that touch several tables run in a Transaction and count only once Finish
 * succeeds.
 */
#include "data/QMDFiles.h"

#include "core/Prefs.h"
#include "core/Trail.h"
#include "data/CategoryListing.h"
#include "data/ClientListing.h"
#include "data/DBOps.h"
#include "data/EntryType.h"
#include "data/GlossaryListing.h"
#include "data/ListFilterProxy.h"
#include "data/ListModel.h"
#include "data/MarkupItem.h"
#include "data/OBDataBase.h"
#include "data/ProjectListing.h"
#include "data/QMDFilesQuery.h"
#include "data/RecordSet.h"
#include "data/Transaction.h"
#include "data/UserListing.h"

#include <QStringList>
#include <algorithm>
#include <optional>
#include <vector>

namespace {

// The most recently constructed instance still alive, or null. It does not own the object.
QMDFiles* gCurrent = nullptr;

// The record of the list from the record set's current row.
std::shared_ptr<ListItemInterface> makeItem(ListKind kind, OBDataBase* db, const RecordSet& rs)
{
    switch (kind) {
    case ListKind::Clients:
        return std::make_shared<ClientListing>(db, rs);
    case ListKind::Projects:
        return std::make_shared<ProjectListing>(db, rs, false);
    case ListKind::ArchivedProjects:
        return std::make_shared<ProjectListing>(db, rs, true);
    case ListKind::Categories:
        return std::make_shared<CategoryListing>(db, rs);
    case ListKind::Markups:
        return std::make_shared<MarkupItem>(rs);
    case ListKind::Glossary:
        return std::make_shared<GlossaryListing>(db, rs);
    case ListKind::Timekeepers:
        return std::make_shared<UserListing>(db, rs);
    }
    // Reached only by a value outside the kinds handled above.
    return nullptr;
}

// The item of the list from the record set's current row, as FindItemByID
// gives it: the application's own standard category stands for the row of
// category 0, and an item without a name is none.
std::shared_ptr<ListItemInterface> itemFromRow(ListKind kind, OBDataBase* db, const RecordSet& rs)
{
    std::shared_ptr<ListItemInterface> item;
    // With the standard rate mode at 0 the item stays null, so the row of category 0 then counts
    // as no item at all.
    if (kind == ListKind::Categories && rs.Field(QStringLiteral("bc_ID")).toInt() == CategoryListing::kStandardRateID) {
        if (Prefs::BytePrefs(Prefs::kStandardRateMode) > 0)
            item = DBOps::StandardRateCategory();
    } else {
        item = makeItem(kind, db, rs);
    }
    if (!item || item->Name().isEmpty())
        return nullptr;
    return item;
}

// The id of the client named so, letter case ignored and the exact case
// first; 0 when none.
int clientIDFromName(OBDataBase& db, const QString& name)
{
    // The name is bound twice: once for the match and once for the sort that puts the exact
    // spelling first. With "Acme" as id 3 and "acme" as id 9, a search for "acme" gives 9, and a
    // search for "ACME" gives 3, the lower id.
    const auto rs = QMDQuery::selectRows(&db, "QMDFiles.ClientIDFromName",
                                         QStringLiteral("SELECT cl_ID FROM ClientTable WHERE cl_Name = ? COLLATE QMNOCASE "
                                                        "ORDER BY CASE WHEN cl_Name = ? THEN 0 ELSE 1 END, cl_ID"),
                                         {name, name});
    // A failed query and an unknown name both give 0.
    if (!rs || rs->AtEnd())
        return 0;
    return rs->IdxField(0).toInt();
}


QString invoiceCategoryName()
{
    return Prefs::StringPrefs(Prefs::kInvoiceCategoryName);
}

} // namespace

namespace QMDQuery {

QString projectsQuery(const QString& columns, const QString& condition, bool oneClient, bool includeArchived,
                      bool sortByName)
{
    // The join drops a project whose client row does not exist, and it lets the condition refer to
    // client columns as well as project columns.
    QString sql = QStringLiteral("SELECT %1 FROM ProjectTable, ClientTable WHERE ProjectTable.pr_Client = "
                                 "ClientTable.cl_ID")
                      .arg(columns);
    // The condition goes into the text as it stands, so one with an OR at its top level must bring
    // its own parentheses. Its placeholders, if it has some, come before the client id's and must
    // be bound first.
    if (!condition.isEmpty())
        sql += QStringLiteral(" AND ") + condition;
    if (oneClient)
        sql += QStringLiteral(" AND ClientTable.cl_ID = ?");
    // A NULL flag counts as not archived.
    if (!includeArchived)
        sql += QStringLiteral(" AND (pr_Archive = 0 OR pr_Archive ISNULL)");
    if (sortByName)
        // By the names' composed forms, as the data file compares names;
        // names alike by their numbers.
        sql += QStringLiteral(" ORDER BY ClientTable.cl_Name COLLATE QMNOCASE, ClientTable.cl_ID, pr_Name COLLATE "
                              "QMNOCASE, pr_ID");
    return sql;
}

} // namespace QMDQuery

QMDFiles::QMDFiles()
    : m_lists(std::make_unique<Lists>())
{
    // A later instance takes over from an earlier one.
    gCurrent = this;
}

QMDFiles::~QMDFiles()
{
    // The check keeps a newer instance registered when an older one is destroyed after it was
    // replaced.
    if (gCurrent == this)
        gCurrent = nullptr;
}

QMDFiles* QMDFiles::Instance()
{
    return gCurrent;
}

std::shared_ptr<ListItemInterface> QMDFiles::FindItemByID(ListKind kind, int id)
{
    return Trail("QMDFiles.FindItemByID", [&]() -> std::shared_ptr<ListItemInterface> {
        OBDataBase* db = DBOps::DataDB();
        if (!db)
            return nullptr;
        // The row is read first for each kind, the invoice category included. An id without a row
        // therefore ends in null here and never leads InvoiceCategoryListing to create one.
        const auto rs = QMDQuery::selectRows(
            db, "QMDFiles.FindItemByID",
            QStringLiteral("SELECT * FROM %1 WHERE %2ID = ?").arg(ListKinds::Table(kind), ListKinds::Prefix(kind)), {id});
        if (!rs || rs->AtEnd())
            return nullptr;
        if (kind == ListKind::Categories && id == CategoryListing::kInvoiceCategoryID) {
            std::shared_ptr<ListItemInterface> item = InvoiceCategoryListing();
            if (!item || item->Name().isEmpty())
                return nullptr;
            return item;
        }
        return itemFromRow(kind, db, *rs);
    });
}

// Unlike FindItemByID, this builds its result straight from the row with makeItem, so the standard
// category comes back as stored and is not replaced by the application's own one.
std::shared_ptr<ListItemInterface> QMDFiles::FindItemByName(ListKind kind, const QString& name)
{
    return Trail("QMDFiles.FindItemByName", [&]() -> std::shared_ptr<ListItemInterface> {
        OBDataBase* db = DBOps::DataDB();
        if (!db)
            return nullptr;
        const QString prefix = ListKinds::Prefix(kind);
        const QString column = prefix + QStringLiteral("Name");
        QString itemName = name;
        QString clientCondition;
        QVariantList values;
        if (kind == ListKind::Projects || kind == ListKind::ArchivedProjects) {
            // "Client:Project": the client first, then its project.
            const QStringList fields = name.split(QLatin1Char(':'));
            // A project name alone is not enough, because two clients may have projects of the
            // same name. Text without a colon finds nothing.
            if (fields.size() < 2)
                return nullptr;
            // Calls itself for the client part, so the client is matched by the same rules: exact
            // spelling first, then any letter case.
            const auto client = FindItemByName(ListKind::Clients, fields.at(0));
            if (!client || client->GetID() == 0)
                return nullptr;
            itemName = fields.at(1);
            clientCondition = QStringLiteral(" AND %1Client = ?").arg(prefix);
            // The order follows the placeholders of the second query: name to match, client id,
            // name for the sort. For "Acme:Site" with client 7 the values are "Site", 7, "Site".
            values = {itemName, client->GetID(), itemName};
        } else {
            values = {itemName, itemName};
        }
        // An exact match without regard to letter case ("%" and "_" are
        // plain characters); where names differ only in case, the exact one
        // wins, then the oldest row. The exact name is looked for first, in
        // the name's index; only a name the list holds in another case
        // reads every row.
        const QString exactSql = QStringLiteral("SELECT * FROM %1 WHERE %2 = ?%3 ORDER BY %4ID LIMIT 1")
                                     .arg(ListKinds::Table(kind), column, clientCondition, prefix);
        // The exact query has no CASE in its sort, so the last value is dropped. One value too
        // many would no longer fit its placeholders.
        QVariantList exactValues = values;
        exactValues.removeLast();
        // A failed query is treated like a miss and goes on to the search that ignores case.
        if (const auto rs = QMDQuery::selectRows(db, "QMDFiles.FindItemByName", exactSql, exactValues); rs && !rs->AtEnd())
            return makeItem(kind, db, *rs);
        const QString sql = QStringLiteral("SELECT * FROM %1 WHERE %2 = ? COLLATE QMNOCASE%3 "
                                           "ORDER BY CASE WHEN %2 = ? THEN 0 ELSE 1 END, %4ID")
                                .arg(ListKinds::Table(kind), column, clientCondition, prefix);
        const auto rs = QMDQuery::selectRows(db, "QMDFiles.FindItemByName", sql, values);
        if (!rs || rs->AtEnd())
            return nullptr;
        return makeItem(kind, db, *rs);
    });
}

// The result has one entry for each row, in query order. An entry is null where itemFromRow gives
// no item, such as a row without a name, so callers have to test each one. Without a database, or
// when the query fails, the list is empty.
std::vector<std::shared_ptr<ListItemInterface>> QMDFiles::GetAllItemsOfSpecifiedType(ListKind kind, bool includeExcluded)
{
    return Trail("QMDFiles.GetAllItemsOfSpecifiedType", [&] {
        std::vector<std::shared_ptr<ListItemInterface>> items;
        OBDataBase* db = DBOps::DataDB();
        if (!db)
            return items;
        const ListKindInfo& info = ListKinds::Info(kind);
        const QString prefix = ListKinds::Prefix(kind);
        // The whole rows in one query: the items are made from them.
        QString sql;
        if (kind == ListKind::Projects) {
            // Archived rows still in ProjectTable are left out even when the excluded ones are
            // asked for. The condition may name client columns because projectsQuery joins
            // ClientTable.
            sql = QMDQuery::projectsQuery(QStringLiteral("ProjectTable.*"), includeExcluded ? QString() : ExcludedProjectQueryString(),
                                false, false, true);
        } else {
            sql = QStringLiteral("SELECT * FROM %1").arg(ListKinds::Table(kind));
            // Glossary items and archived projects cannot be hidden.
            if (!includeExcluded && info.hideSetting && Prefs::BoolPrefs(*info.hideSetting))
                sql += QStringLiteral(" WHERE %1Exclude = 0 OR %1Exclude ISNULL").arg(prefix);
            sql += QStringLiteral(" ORDER BY %1name").arg(prefix);
        }
        const auto rs = QMDQuery::selectRows(db, "QMDFiles.GetAllItemsOfSpecifiedType", sql);
        if (!rs)
            return items;
        items.reserve(rs->Rows().size());
        for (; !rs->AtEnd(); rs->MoveNext())
            items.push_back(itemFromRow(kind, db, *rs));
        return items;
    });
}

// Counts from 1, and a number below 1 gives the first row. Hidden items are counted too, since no
// hide setting is applied, so the position can differ from that in a filtered list. Null means no
// such row, or a row that itemFromRow does not accept.
std::shared_ptr<ListItemInterface> QMDFiles::GetNthItemOfSpecifiedType(int n, ListKind kind)
{
    return Trail("QMDFiles.GetNthItemOfSpecifiedType", [&]() -> std::shared_ptr<ListItemInterface> {
        OBDataBase* db = DBOps::DataDB();
        if (!db)
            return nullptr;
        // Projects in the order of their pop-up list, others in the
        // engine's own row order.
        const QString sql = kind == ListKind::Projects
                                ? QMDQuery::projectsQuery(QStringLiteral("ProjectTable.*"), {}, false, false, true)
                                : QStringLiteral("SELECT * FROM %1").arg(ListKinds::Table(kind));
        // The position becomes an offset from 0: n = 3 skips two rows, while n = 0 or n = -5 is
        // raised to 1 and skips none.
        const auto rs = QMDQuery::selectRows(db, "QMDFiles.GetNthItemOfSpecifiedType",
                                             sql + QStringLiteral(" LIMIT 1 OFFSET ?"), {std::max(n, 1) - 1});
        if (!rs || rs->AtEnd())
            return nullptr;
        return itemFromRow(kind, db, *rs);
    });
}

int QMDFiles::ClientIDFromName(const QString& name)
{
    return Trail("QMDFiles.ClientIDFromName", [&] {
        OBDataBase* db = DBOps::DataDB();
        // Here -1 means that no data file is open, while 0 means that no client was found.
        if (!db)
            return -1;
        return clientIDFromName(*db, name);
    });
}

QString QMDFiles::ClientNameFromID(int id)
{
    return Trail("QMDFiles.ClientNameFromID", [&] {
        // Ids of 0 and below stand for no client, so they get an empty name without a query.
        if (id <= 0)
            return QString();
        const auto client = GetClientListing(id);
        return client ? client->Name() : QString();
    });
}

std::shared_ptr<ClientListing> QMDFiles::GetClientListing(int id)
{
    return Trail("QMDFiles.GetClientListing", [&]() -> std::shared_ptr<ClientListing> {
        OBDataBase* db = DBOps::DataDB();
        const auto rs = QMDQuery::selectRows(db, "QMDFiles.GetClientListing",
                                             QStringLiteral("SELECT * FROM ClientTable WHERE cl_ID = ?"), {id});
        if (!rs || rs->AtEnd())
            return nullptr;
        return std::make_shared<ClientListing>(db, *rs);
    });
}

// Builds the condition that hides projects, for use in projectsQuery: it names cl_ID, which exists
// only where ClientTable is joined. The result is empty when nothing is to be hidden. With both
// hide settings on and clients 4 and 9 hidden, it requires pr_Exclude to be 0 or NULL and cl_ID
// NOT IN (4,9).
QString QMDFiles::ExcludedProjectQueryString()
{
    return Trail("QMDFiles.ExcludedProjectQueryString", [&] {
        QString condition;
        // The parentheses keep the OR together once the caller joins the condition to others with
        // AND.
        if (Prefs::BoolPrefs(Prefs::kHideProjects))
            condition = QStringLiteral(" (pr_Exclude = 0 OR pr_Exclude ISNULL) ");
        OBDataBase* db = DBOps::DataDB();
        if (!Prefs::BoolPrefs(Prefs::kHideClients) || !db)
            return condition;
        const auto rs = QMDQuery::selectRows(db, "QMDFiles.ExcludedProjectQueryString",
                                             QStringLiteral("SELECT cl_ID FROM ClientTable WHERE cl_Exclude = 1"));
        // With no hidden client, or a failed query, only the project part applies.
        if (!rs || rs->AtEnd())
            return condition;
        QStringList ids;
        for (; !rs->AtEnd(); rs->MoveNext())
            ids << QString::number(rs->IdxField(0).toLongLong());
        if (!condition.isEmpty())
            condition += QStringLiteral(" AND ");
        // Ids read back from the engine as integers: safe in the text.
        condition += QStringLiteral(" cl_ID NOT IN (%1) ").arg(ids.join(QLatin1Char(',')));
        return condition;
    });
}

std::unique_ptr<RecordSet> QMDFiles::GetProjRecordSet(const QString& clientName, bool sortByName,
                                                      bool includeArchived, const QString& condition)
{
    return Trail("QMDFiles.GetProjRecordSet", [&]() -> std::unique_ptr<RecordSet> {
        OBDataBase* db = DBOps::DataDB();
        if (!db)
            return nullptr;
        QStringList columns{QStringLiteral("ClientTable.cl_ID"), QStringLiteral("ClientTable.cl_Name"),
                            QStringLiteral("ClientTable.cl_Exclude")};
        // The rate column shifts the ones after it: pr_Name is at index 4 in this mode and at
        // index 3 otherwise. Reading these columns by name avoids the difference.
        if (Prefs::BytePrefs(Prefs::kStandardRateMode) == 2)
            columns << QStringLiteral("ProjectTable.pr_BillRate");
        columns << QStringLiteral("ProjectTable.pr_Name") << QStringLiteral("ProjectTable.pr_JobNum")
                << QStringLiteral("ProjectTable.pr_Exclude") << QStringLiteral("ProjectTable.pr_ID");
        // An empty name and the word "All" both mean every client.
        const bool oneClient = !clientName.isEmpty() && clientName != QStringLiteral("All");
        QVariantList values;
        // An unknown name gives id 0, which restricts the query to client 0 and does not widen it
        // to all clients. This is the only value bound, so the caller's condition must not contain
        // placeholders.
        if (oneClient)
            values << clientIDFromName(*db, clientName);
        return QMDQuery::selectRows(
            db, "QMDFiles.GetProjRecordSet",
            QMDQuery::projectsQuery(columns.join(QStringLiteral(", ")), condition, oneClient, includeArchived, sortByName), values);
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
        const auto rs = QMDQuery::selectRows(db, "QMDFiles.ClientIDFromJobID", sql, {jobID});
        // The same -1 covers a failed query, a missing row and, above, no open data file.
        if (!rs || rs->AtEnd())
            return -1;
        return rs->IdxField(0).toInt();
    });
}

// Reads the rate from the job's client in mode 1 and from the project itself in mode 2; in other
// modes there is no such rate. On false the caller's rate is left untouched, so a default set
// beforehand survives.
bool QMDFiles::GetStandardBillRate(int jobID, double& rate)
{
    return Trail("QMDFiles.GetStandardBillRate", [&] {
        OBDataBase* db = DBOps::DataDB();
        if (!db)
            return false;
        ListKind kind = ListKind::Clients;
        int itemID = 0;
        switch (Prefs::BytePrefs(Prefs::kStandardRateMode)) {
        case 1:
            kind = ListKind::Clients;
            // Looks in ProjectTable only. A job not found there gives -1, and unless a client has
            // that id the query below finds no row and the method returns false.
            itemID = ClientIDFromJobID(jobID, false);
            break;
        case 2:
            kind = ListKind::Projects;
            itemID = jobID;
            break;
        default:
            return false;
        }
        const QString table = ListKinds::Table(kind);
        const QString prefix = ListKinds::Prefix(kind);
        const QString column = prefix + QStringLiteral("BillRate");
        const auto rs = QMDQuery::selectRows(db, "QMDFiles.GetStandardBillRate",
                                             QStringLiteral("SELECT %1 FROM %2 WHERE %3ID = ?").arg(column, table, prefix),
                                             {itemID});
        if (!rs || rs->AtEnd())
            return false;
        if (rs->HasField(column))
            rate = rs->Field(column).toDouble();
        return true;
    });
}

// Tries three steps in order: the row with the fixed id, then a category that already bears the
// invoice name, then a new one. The middle step comes before creation so that an existing category
// is taken over with its entries and no second one of the same name is made.
std::shared_ptr<CategoryListing> QMDFiles::InvoiceCategoryListing()
{
    return Trail("QMDFiles.InvoiceCategoryListing", [&]() -> std::shared_ptr<CategoryListing> {
        OBDataBase* db = DBOps::DataDB();
        if (!db)
            return nullptr;
        const auto rs = QMDQuery::selectRows(db, "QMDFiles.InvoiceCategoryListing",
                                             QStringLiteral("SELECT * FROM BillCatTable WHERE bc_ID = ?"),
                                             {CategoryListing::kInvoiceCategoryID});
        if (rs && !rs->AtEnd())
            return std::make_shared<CategoryListing>(db, *rs);
        // Null means that no such category exists or that it could not be moved.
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
        category->Type = EntryType::Invoice;
        // The fixed id is set before the save, so that the next call of InvoiceCategoryListing
        // finds this row in its first step.
        category->SetID(CategoryListing::kInvoiceCategoryID);
        if (!category->Save())
            return nullptr;
        return category;
    });
}

// Gives a category with the invoice name the fixed id and redirects the rows that refer to it. The
// fixed id has to be free: InvoiceCategoryListing calls this only after its own lookup returned no
// row. If several categories bear the name, the one with the lowest id is moved and the others
// keep theirs.
std::shared_ptr<CategoryListing> QMDFiles::CheckForExistingInvoiceCategory(OBDataBase* database)
{
    return Trail("QMDFiles.CheckForExistingInvoiceCategory", [&]() -> std::shared_ptr<CategoryListing> {
        const char* const label = "QMDFiles.CheckForExistingInvoiceCategory";
        const auto found = QMDQuery::selectRows(
            database, label,
            QStringLiteral("SELECT bc_ID FROM BillCatTable WHERE bc_Name = ? COLLATE QMNOCASE ORDER BY bc_ID"),
            {invoiceCategoryName()});
        if (!found || found->AtEnd())
            return nullptr;
        const int oldID = found->IdxField(0).toInt();
        const int newID = CategoryListing::kInvoiceCategoryID;
        // The row already has the fixed id, so there is nothing to move.
        if (oldID == newID)
            return nullptr;

        // The category moves together with everything that names it, or not
        // at all.
        // Inside the caller's transaction the move is part of that change.
        Transaction change(database, label);
        if (!change.Ready())
            return nullptr;
        // The type changes along with the id, since the category found by name may have been of
        // another type.
        if (!QMDQuery::execute(database, label,
                               QStringLiteral("UPDATE BillCatTable SET bc_ID = ?, bc_Type = ? WHERE bc_ID = ?"),
                               {newID, StoredNumber(EntryType::Invoice), oldID}))
            return nullptr;
        // Columns that hold a category id. A further table that stores one has to be added here,
        // or its rows would keep pointing at the old id.
        const QList<QPair<QString, QString>> references{
            {QStringLiteral("DataEntryTable"), QStringLiteral("de_Category")},
            {QStringLiteral("DLEntriesTable"), QStringLiteral("dle_Category")},
            {QStringLiteral("DefaultDLEntries"), QStringLiteral("df_Category")},
            {QStringLiteral("BillingRates"), QStringLiteral("brt_categoryID")},
            {QStringLiteral("UserRateTable"), QStringLiteral("ur_CatID")},
        };
        for (const auto& [table, column] : references) {
            // A data file may lack some of these tables; a missing one has no references to change
            // and must not stop the move.
            if (!database->TableExists(table))
                continue;
            if (!QMDQuery::execute(database, label, QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?").arg(table, column),
                                   {newID, oldID}))
                return nullptr;
        }
        if (!change.Finish())
            return nullptr;
        // Read again after the change, so the listing carries the new id and type as stored.
        const auto rs = QMDQuery::selectRows(database, label,
                                             QStringLiteral("SELECT * FROM BillCatTable WHERE bc_ID = ?"), {newID});
        if (!rs || rs->AtEnd())
            return nullptr;
        return std::make_shared<CategoryListing>(database, *rs);
    });
}

// Deletes all rows of DLEntriesTable and, on request, the tasks that belong to them. Both
// deletions share one transaction, so a failure in the second does not leave entries without their
// tasks.
bool QMDFiles::ClearDLEntries(bool withDetails)
{
    return Trail("QMDFiles.ClearDLEntries", [&] {
        const char* const label = "QMDFiles.ClearDLEntries";
        OBDataBase* db = DBOps::DataDB();
        if (!db)
            return false;
        Transaction change(db, label);
        if (!change.Ready())
            return false;
        // Tasks refer to these entries by the negated id: entry 5 owns the tasks with tsk_EntryID
        // -5. They must go first, because the subquery reads the ids from the table that is
        // emptied next.
        if (withDetails
            && !QMDQuery::execute(
                db, label, QStringLiteral("DELETE FROM TaskTable WHERE tsk_EntryID IN (SELECT -dle_ID FROM DLEntriesTable)")))
            return false;
        if (!QMDQuery::execute(db, label, QStringLiteral("DELETE FROM DLEntriesTable")))
            return false;
        return change.Finish();
    });
}

void QMDFiles::ApplyHideSettings(ListKind kind, ListFilterProxy& proxy)
{
    Trail("QMDFiles.ApplyHideSettings", [&] {
        const ListKindInfo& info = ListKinds::Info(kind);
        // A kind without a hide setting gets false, which also resets a proxy used before for
        // another kind.
        proxy.SetHideHidden(info.hideSetting && Prefs::BoolPrefs(*info.hideSetting));
        // Only the list of current projects also hides items by their client; archived projects
        // are not affected by that preference.
        proxy.SetHideClientHidden(kind == ListKind::Projects && Prefs::BoolPrefs(Prefs::kHideClients));
    });
}
