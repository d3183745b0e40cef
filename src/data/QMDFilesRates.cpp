// Mass updates of the data-file queries: billing rates for many
// combinations of timekeeper, client and category at once, and the taxes and
// totals of every taxable entry. Each update is one change: when any
// statement fails, nothing of it stays (inside a transaction of the
// caller's, the caller rolls back on the false answer).

#include "data/QMDFiles.h"

#include "core/Globals.h"
#include "core/Prefs.h"
#include "core/StringArray.h"
#include "core/Trail.h"
#include "data/BillingRate.h"
#include "data/CategoryListing.h"
#include "data/DBOps.h"
#include "data/ListModel.h"
#include "data/OBDataBase.h"
#include "data/QMDFilesQuery.h"
#include "data/RecordSet.h"
#include "data/Transaction.h"

#include <QSet>
#include <functional>

namespace {

// The entries that carry at least one tax.
const char* const kTaxable = " WHERE de_HasTax1 <> 0 OR de_HasTax2 <> 0 OR de_HasTax3 <> 0";

// Runs the statements as one change of the database: inside the caller's
// transaction they join it; otherwise they get their own, which is rolled
// back unless every statement succeeded. The body answers false on the
// first failure, which it has already logged.
bool asOneChange(OBDataBase* db, const char* label, const std::function<bool()>& body)
{
    Transaction change(db, label);
    return change.Ready() && body() && change.Finish();
}

// Writes (adds or updates) the rate row of one combination; false when the
// database refused it.
bool saveRate(int categoryID, int clientID, int userID, double rate)
{
    BillingRate row;
    row.categoryID = categoryID;
    row.clientID = clientID;
    row.UserID = userID;
    row.rate = rate;
    return row.Save();
}

// The categories of the category list (neither the standard hourly-rate
// nor the invoice category) that are named and have a rate of their own,
// with that rate; read with the list's query and one query of the rows.
QList<QPair<int, double>> ratedCategories(OBDataBase* db, const char* label)
{
    QList<QPair<int, double>> categories;
    const auto listed = ListModel::ReadRows(db, ListKind::Categories);
    if (!listed)
        return categories;
    QSet<int> ids;
    for (const ListRow& row : *listed)
        ids.insert(row.id);
    const auto rs = QMDQuery::selectRows(db, label, QStringLiteral("SELECT * FROM BillCatTable ORDER BY bc_Name"));
    if (!rs)
        return categories;
    for (; !rs->AtEnd(); rs->MoveNext()) {
        if (!ids.contains(rs->Field(QStringLiteral("bc_ID")).toInt()))
            continue;
        const CategoryListing category(db, *rs);
        if (!category.Name().isEmpty() && !category.NoRate)
            categories << qMakePair(category.GetID(), category.Rate);
    }
    return categories;
}

QList<int> idList(QMDFiles& files, ListKind kind)
{
    QList<int> ids;
    if (const auto list = files.GetIDArray(kind)) {
        for (int i = 1; i <= list->Count(); ++i)
            ids << list->Get(i).toInt();
    }
    return ids;
}

} // namespace

bool QMDFiles::UpdateRatesForCategory(int categoryID, double rate, int userID, int clientID)
{
    return Trail("QMDFiles.UpdateRatesForCategory", [&] {
        OBDataBase* db = DBOps::DataDB();
        if (categoryID < 0 || !db)
            return false;
        // -1 stands for every timekeeper (client).
        const QList<int> users = userID == -1 ? idList(*this, ListKind::Timekeepers) : QList<int>{userID};
        const QList<int> clients = clientID == -1 ? idList(*this, ListKind::Clients) : QList<int>{clientID};
        return asOneChange(db, "QMDFiles.UpdateRatesForCategory", [&] {
            for (const int user : users) {
                for (const int client : clients) {
                    if (!saveRate(categoryID, client, user, rate))
                        return false;
                }
            }
            return true;
        });
    });
}

bool QMDFiles::UpdateRatesForClient(int clientID)
{
    return Trail("QMDFiles.UpdateRatesForClient", [&] {
        const char* const label = "QMDFiles.UpdateRatesForClient";
        OBDataBase* db = DBOps::DataDB();
        if (!db)
            return false;
        const QList<int> users = idList(*this, ListKind::Timekeepers);
        const auto categories = ratedCategories(db, label);
        return asOneChange(db, label, [&] {
            for (const int user : users) {
                for (const auto& [categoryID, categoryRate] : categories) {
                    if (!saveRate(categoryID, clientID, user, categoryRate))
                        return false;
                }
            }
            return true;
        });
    });
}

bool QMDFiles::UpdateRatesForUser(int userID)
{
    return Trail("QMDFiles.UpdateRatesForUser", [&] {
        const char* const label = "QMDFiles.UpdateRatesForUser";
        OBDataBase* db = DBOps::DataDB();
        if (!db)
            return false;
        const QList<int> clients = idList(*this, ListKind::Clients);
        const auto categories = ratedCategories(db, label);
        return asOneChange(db, label, [&] {
            for (const int client : clients) {
                for (const auto& [categoryID, categoryRate] : categories) {
                    if (!saveRate(categoryID, client, userID, categoryRate))
                        return false;
                }
            }
            return true;
        });
    });
}

bool QMDFiles::UpdateTaxes()
{
    return Trail("QMDFiles.UpdateTaxes", [&] {
        OBDataBase* db = DBOps::DataDB();
        // With no data file open there is nothing to update; the caller tells.
        if (!db)
            return false;
        const char* const label = "QMDFiles.UpdateTaxes";
        const double r1 = Prefs::DoublePrefs(Prefs::kTax1Rate) / 100.0;
        const double r2 = Prefs::DoublePrefs(Prefs::kTax2Rate) / 100.0;
        const double r3 = Prefs::DoublePrefs(Prefs::kTax3Rate) / 100.0;
        const int cumulative = Prefs::BoolPrefs(Prefs::kCumulativeTaxes) ? 1 : 0;
        const int taxBase = Prefs::BytePrefs(Prefs::kTaxBase);

        QString base;
        if (taxBase == 0)
            base = QStringLiteral("IFNULL(de_Charges, 0)");
        else if (taxBase == 1)
            base = QStringLiteral("(IFNULL(de_Charges, 0) + IFNULL(de_MarkupAmt, 0) / 100.0 * IFNULL(de_Charges, 0))");

        const QString where = QString::fromLatin1(kTaxable);
        const auto run = [&](const QString& sql, const QVariantList& values) {
            return QMDQuery::execute(db, label, sql, values);
        };
        return asOneChange(db, label, [&] {
            // With another base no tax is recomputed; the totals still are.
            // The taxes are set one after the other, so that a cumulative tax
            // reads the new taxes before it (an UPDATE evaluates all its
            // assignments against the row as it was).
            if (!base.isEmpty()) {
                if (!run(QStringLiteral("UPDATE DataEntryTable SET de_Tax1 = "
                                        "CASE WHEN de_HasTax1 <> 0 THEN %1 * ? ELSE 0 END")
                                 .arg(base)
                             + where,
                         {r1}))
                    return false;
                if (!run(QStringLiteral("UPDATE DataEntryTable SET de_Tax2 = "
                                        "CASE WHEN de_HasTax2 <> 0 THEN (%1 + ? * de_Tax1) * ? ELSE 0 END")
                                 .arg(base)
                             + where,
                         {cumulative, r2}))
                    return false;
                if (!run(QStringLiteral("UPDATE DataEntryTable SET de_Tax3 = "
                                        "CASE WHEN de_HasTax3 <> 0 THEN (%1 + ? * (de_Tax1 + de_Tax2)) * ? ELSE 0 END")
                                 .arg(base)
                             + where,
                         {cumulative, r3}))
                    return false;
            }
            // The total always includes the markup, whatever the tax base.
            return run(QStringLiteral("UPDATE DataEntryTable SET de_EntryTotal = Round(IFNULL(de_Charges, 0) "
                                      "+ IFNULL(de_Tax1, 0) + IFNULL(de_Tax2, 0) + IFNULL(de_Tax3, 0) "
                                      "+ (IFNULL(de_MarkupAmt, 0) * IFNULL(de_Charges, 0) / 100.0) "
                                      "- IFNULL(de_WriteoffAmount, 0), 2)")
                           + where,
                       {});
        });
    });
}
