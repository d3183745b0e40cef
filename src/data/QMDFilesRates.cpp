// Mass updates of the data-file queries: billing rates for many
// combinations of timekeeper, client and category at once, and the taxes and
// totals of every taxable entry not yet invoiced or exported. Each update is
// one change: when any statement fails, nothing of it stays (inside a
// transaction of the caller's, the caller rolls back on the false answer).

#include "data/QMDFiles.h"

#include "core/Globals.h"
#include "core/Prefs.h"
#include "core/StringArray.h"
#include "core/Trail.h"
#include "core/UtilitiesNumbers.h"
#include "data/BillingRate.h"
#include "data/CategoryListing.h"
#include "data/DBOps.h"
#include "data/EntryMoney.h"
#include "data/ListModel.h"
#include "data/OBDataBase.h"
#include "data/QMDFilesQuery.h"
#include "data/RecordSet.h"
#include "data/Transaction.h"

#include <QSet>
#include <array>
#include <functional>
#include <vector>

namespace {

// The entries whose taxes are figured again: those that carry at least one
// tax and whose money has not left the program (neither invoiced nor
// exported).
const char* const kRefigurable =
    "SELECT de_ID, de_Charges, de_MarkupAmt, de_HasTax1, de_HasTax2, de_HasTax3, de_Tax1, de_Tax2, de_Tax3, "
    "de_WriteoffAmount, de_EntryTotal FROM DataEntryTable "
    "WHERE (de_HasTax1 <> 0 OR de_HasTax2 <> 0 OR de_HasTax3 <> 0) "
    "AND IFNULL(de_InvoiceNumber, 0) = 0 AND IFNULL(de_Exported, 0) = 0";

// One entry's money as it is to be stored, and whether that differs from
// what the row holds.
struct StoredMoney {
    qint64 id = 0;
    double net = 0;
    std::array<double, 3> taxes{};
    double writeoff = 0;
    double total = 0;
    bool differs = false;
};

// The money of a row of kRefigurable under the tax rule: with a rule that
// figures no taxes, the row keeps its taxes, to the cent.
StoredMoney refigured(const QueryRow& row, const EntryMoney::TaxRule& rule)
{
    using Utilities::QMRound;
    StoredMoney money;
    money.id = row.Int(0);
    const double net = row.Double(1);
    const double percent = row.Double(2);
    const std::array<double, 3> stored{row.Double(6), row.Double(7), row.Double(8)};
    const double writeoff = row.Double(9);
    const std::array<double, 3> taxes =
        EntryMoney::FiguredTaxes(net, percent, {row.Int(3) != 0, row.Int(4) != 0, row.Int(5) != 0}, stored, rule);
    money.net = QMRound(net);
    for (size_t n = 0; n < taxes.size(); ++n)
        money.taxes[n] = QMRound(taxes[n]);
    money.writeoff = QMRound(writeoff);
    money.total = EntryMoney::Total(net, percent, taxes, writeoff);
    money.differs = money.net != net || money.taxes != stored || money.writeoff != writeoff
                    || row.IsNull(10) || money.total != row.Double(10);
    return money;
}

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
        const EntryMoney::TaxRule rule = EntryMoney::TaxRule::Current();
        return asOneChange(db, label, [&] {
            // Figured here by the entry's own rule and written as the entry
            // would store them; only the rows whose stored money changes are
            // written, with one statement reused for every row.
            std::vector<StoredMoney> changed;
            if (!QMDQuery::forEachRow(db, label, QString::fromLatin1(kRefigurable), {}, [&](const QueryRow& row) {
                    StoredMoney money = refigured(row, rule);
                    if (money.differs)
                        changed.push_back(money);
                    return true;
                }))
                return false;
            const QString update = QStringLiteral("UPDATE DataEntryTable SET de_Charges = ?, de_Tax1 = ?, "
                                                  "de_Tax2 = ?, de_Tax3 = ?, de_WriteoffAmount = ?, "
                                                  "de_EntryTotal = ? WHERE de_ID = ?");
            for (const StoredMoney& money : changed) {
                if (!QMDQuery::executeBound(db, label, update, [&](BoundValues& values) {
                        values.Double(money.net)
                            .Double(money.taxes[0])
                            .Double(money.taxes[1])
                            .Double(money.taxes[2])
                            .Double(money.writeoff)
                            .Double(money.total)
                            .Int(money.id);
                    }))
                    return false;
            }
            return true;
        });
    });
}
