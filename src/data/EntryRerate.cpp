#include "data/EntryRerate.h"

#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/Trail.h"
#include "core/UtilitiesNumbers.h"
#include "data/CategoryListing.h"
#include "data/DBOps.h"
#include "data/DataEntry.h"
#include "data/OBDataBase.h"
#include "data/QMDFiles.h"
#include "data/RecordSet.h"

#include <QHash>

#include <array>
#include <memory>
#include <utility>
#include <vector>

namespace {

// The amounts of an entry as it holds them: as read from its row, before
// any figuring.
std::array<double, 6> heldAmounts(const DataEntry& entry)
{
    return {entry.Rate(), entry.NetCharges(), entry.GetTax1(), entry.GetTax2(), entry.GetTax3(), entry.EntryTotal()};
}

// The amounts of an entry as a save writes them.
std::array<double, 6> storedAmounts(const DataEntry& entry)
{
    using Utilities::QMRound;
    std::array<double, 6> amounts = heldAmounts(entry);
    for (double& amount : amounts)
        amount = QMRound(amount);
    return amounts;
}

// The rates of BillingRates by client, category and timekeeper: the first
// row of each (by brt_id), as the query of one entry finds it.
using RateKey = std::pair<qint64, std::pair<qint64, qint64>>;
using RateTable = QHash<RateKey, double>;

bool loadRates(OBDataBase* database, RateTable& rates)
{
    return database->ForEachRow(QStringLiteral("SELECT brt_clientID, brt_categoryID, brt_userID, brt_rate "
                                               "FROM BillingRates ORDER BY brt_id"),
                                {}, [&](const QueryRow& row) {
                                    const RateKey key{row.Int(0), {row.Int(1), row.Int(2)}};
                                    if (!rates.contains(key))
                                        rates.insert(key, row.Double(3));
                                    return true;
                                });
}

// The entry's rate from BillingRates (0 for none): from the table when one
// is given, else by a query of its own. False when the query failed.
bool billingRate(OBDataBase* database, const DataEntry& entry, int category, const RateTable* rates, double& rate)
{
    if (rates) {
        rate = rates->value(RateKey{entry.Client, {category, entry.Timekeeper}}, 0.0);
        return true;
    }
    const auto rows = database->DBSelect(QStringLiteral("SELECT brt_rate FROM BillingRates WHERE brt_clientID = ? "
                                                        "AND brt_categoryID = ? AND brt_userID = ? ORDER BY brt_id"),
                                         {entry.Client, category, entry.Timekeeper});
    if (!rows)
        return false;
    rate = rows->AtEnd() ? 0.0 : rows->IdxField(0).toDouble();
    return true;
}

bool rerate(OBDataBase* database, DataEntry& entry, bool& changed, const RateTable* rates)
{
    return Trail("EntryRerate.Rerate", [&] {
        changed = false;
        // Money that has left the program (invoiced or exported) keeps the
        // rate and the amounts it left with.
        if (entry.InvoiceNumber != 0 || entry.Exported)
            return true;
        const std::shared_ptr<CategoryListing> category = entry.Category();
        // Amounts entered as such (a category without a rate, retainer
        // money) have no rate to follow.
        if (!category || category->NoRate || category->Type == CategoryListing::kTypeRetainer
            || entry.type() == CategoryListing::kTypeRetainer)
            return true;

        double rate = 0;
        // The standard hourly-rate category charges the client's or project's
        // standard rate whatever else is stored, so that is its current rate.
        const bool standardRate = Prefs::BytePrefs(Prefs::kStandardRateMode) > 0 && DBOps::StandardRateCategory()
                                  && category->GetID() == CategoryListing::kStandardRateID;
        if (standardRate) {
            if (QMDFiles* files = QMDFiles::Instance())
                (void)files->GetStandardBillRate(entry, rate);
            if (database->Error())
                return false;
        } else {
            if (!billingRate(database, entry, category->GetID(), rates, rate))
                return false;
            if (rate == 0)
                rate = category->Rate;
        }

        // What the row holds now: a row left with an amount below the cent
        // (an older recomputation) is written again, to the cent.
        const auto before = heldAmounts(entry);
        // The entry's own arithmetic computes the charges, from a copy of its
        // category carrying the rate found: stored rate and charges then agree.
        std::shared_ptr<CategoryListing> rated = category->Clone();
        rated->SetID(category->GetID());
        rated->Rate = rate;
        entry.CalculateTaxes(true);
        entry.SetCategory(std::move(rated), false);
        entry.Rate(rate);
        changed = storedAmounts(entry) != before;
        return true;
    });
}

} // namespace

namespace EntryRerate {

bool Rerate(OBDataBase* database, DataEntry& entry, bool& changed)
{
    return rerate(database, entry, changed, nullptr);
}

bool RerateEntry(OBDataBase* database, int entryID)
{
    return Trail("EntryRerate.RerateEntry", [&] {
        if (!database)
            return false;
        std::unique_ptr<DataEntry> entry;
        if (!DataEntry::ForEachEntry(database, QStringLiteral("SELECT * FROM DataEntryTable WHERE de_ID = ?"),
                                     {entryID}, QStringLiteral("de_"),
                                     [&](std::unique_ptr<DataEntry> loaded) { entry = std::move(loaded); }))
            return false;
        if (!entry)
            return true;
        bool changed = false;
        if (!Rerate(database, *entry, changed))
            return false;
        return !changed || entry->Save();
    });
}

bool RerateAll(OBDataBase* database, int* refigured)
{
    return Trail("EntryRerate.RerateAll", [&] {
        if (!database)
            return false;
        // Read in one pass; only the entries that change are kept, and saved
        // once the reading is done.
        // The rates of BillingRates are read once, not once per entry.
        RateTable rates;
        if (!loadRates(database, rates))
            return false;
        std::vector<std::unique_ptr<DataEntry>> changedEntries;
        bool failed = false;
        const bool read = DataEntry::ForEachEntry(
            database,
            QStringLiteral("SELECT * FROM DataEntryTable WHERE de_Category > 0 AND IFNULL(de_InvoiceNumber, 0) = 0 "
                           "AND IFNULL(de_Exported, 0) = 0 ORDER BY de_ID"),
            {}, QStringLiteral("de_"), [&](std::unique_ptr<DataEntry> entry) {
                bool changed = false;
                if (failed)
                    return;
                if (!rerate(database, *entry, changed, &rates))
                    failed = true;
                else if (changed)
                    changedEntries.push_back(std::move(entry));
            });
        if (!read || failed)
            return false;
        for (const auto& entry : changedEntries) {
            if (!entry->Save())
                return false;
        }
        if (refigured)
            *refigured = static_cast<int>(changedEntries.size());
        return true;
    });
}

} // namespace EntryRerate
