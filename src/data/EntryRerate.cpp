#include "data/EntryRerate.h"

#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/Trail.h"
#include "core/UtilitiesNumbers.h"
#include "data/CategoryCache.h"
#include "data/CategoryListing.h"
#include "data/DBOps.h"
#include "data/DataEntry.h"
#include "data/EntryType.h"
#include "data/OBDataBase.h"
#include "data/QMDFiles.h"
#include "data/EntryMoney.h"
#include "data/QMDQuery.h"
#include "data/RecordSet.h"
#include "data/RerateMark.h"

#include <QHash>

#include <array>
#include <memory>
#include <optional>
#include <utility>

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
        // Retainer money is no charge.
        if (!category || category->Type == EntryType::Retainer
            || entry.type() == EntryType::Retainer)
            return true;
        // An amount entered as such (a category without a rate) has no rate
        // to follow, but its taxes follow the tax settings as any charge's.
        if (category->NoRate) {
            const auto before = heldAmounts(entry);
            entry.RefigureTaxes();
            changed = storedAmounts(entry) != before;
            return true;
        }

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

// The columns a re-rate reads of an entry, in this order.
enum Column {
    kID,
    kCategory,
    kClient,
    kTimekeeper,
    kHours,
    kRate,
    kNet,
    kMarkup,
    kHasTax1,
    kHasTax2,
    kHasTax3,
    kTax1,
    kTax2,
    kTax3,
    kWriteoff,
    kTotal,
    kType,
};

// The entries, of those the condition picks, that a re-rate figures.
QString rerateRows(const QString& which)
{
    return QStringLiteral(
               "SELECT de_ID, de_Category, de_Client, de_Timekeeper, de_Hours, de_BillingRate, de_Charges, "
               "de_MarkupAmt, de_HasTax1, de_HasTax2, de_HasTax3, de_Tax1, de_Tax2, de_Tax3, de_WriteoffAmount, "
               "de_EntryTotal, de_Type FROM DataEntryTable WHERE ")
           + which
           + QStringLiteral(" AND de_Category > 0 AND IFNULL(de_InvoiceNumber, 0) = 0 AND IFNULL(de_Exported, 0) = 0 "
                            "ORDER BY de_ID");
}

// Writes what a save of the re-rated entry changes: its rate and money, the
// markup percent and write-off to the cent, its category's type, and its
// own id as the initial id of a row from before initial ids were kept.
const char* const kRerateWrite =
    "UPDATE DataEntryTable SET de_BillingRate = ?, de_Charges = ?, de_Tax1 = ?, de_Tax2 = ?, de_Tax3 = ?, "
    "de_EntryTotal = ?, de_MarkupAmt = ?, de_WriteoffAmount = ?, de_Type = ?, "
    "de_InitialID = CASE WHEN IFNULL(de_InitialID, 0) = 0 THEN de_ID ELSE de_InitialID END WHERE de_ID = ?";

// How often the reading tells its progress, in entries read.
constexpr int kProgressStep = 4096;

// Re-rates, as Rerate does a loaded entry, every entry of rerateRows that
// the condition picks (its values bound in order), each figured from its
// row as it is read and written at once when it changed: nothing is held
// but the rates and the categories.
bool rerateWhere(OBDataBase* database, const QString& which, const QVariantList& values, int* refigured,
                 const EntryRerate::Progress& progress)
{
    using Utilities::QMRound;
    const char* const label = "EntryRerate.RerateAll";
    if (refigured)
        *refigured = 0;
    if (!database)
        return false;
    RateTable rates;
    if (!loadRates(database, rates))
        return false;
    std::optional<qint64> last;
    if (progress && !(last = RerateMark::LastEntryID(database)))
        return false;
    const EntryMoney::TaxRule rule = EntryMoney::TaxRule::Current();
    // The categories as the entries' own look-up finds them, asked once each.
    QHash<qint64, std::shared_ptr<CategoryListing>> categories;
    const QString write = QString::fromLatin1(kRerateWrite);
    int changed = 0;
    int read = 0;
    bool failed = false;
    const bool ran = QMDQuery::forEachRow(database, label, rerateRows(which), values, [&](const QueryRow& row) {
        if (progress && ++read % kProgressStep == 0)
            progress(row.Int(kID), *last);
        const qint64 categoryID = row.Int(kCategory);
        auto found = categories.constFind(categoryID);
        if (found == categories.constEnd())
            found = categories.insert(categoryID, CategoryCache::Find(static_cast<int>(categoryID)));
        const CategoryListing* category = found->get();
        // As Rerate leaves them: retainer money and entries whose category
        // is gone.
        if (!category || category->Type == EntryType::Retainer
            || EntryTypeFromStored(static_cast<int>(row.Int(kType))) == EntryType::Retainer)
            return true;
        // An amount entered as such keeps its rate, amount and type; only
        // its taxes and total are figured.
        const bool amountOnly = category->NoRate;
        double rate = row.Double(kRate);
        double net = row.Double(kNet);
        if (!amountOnly) {
            const RateKey key{static_cast<int>(row.Int(kClient)),
                              {category->GetID(), static_cast<int>(row.Int(kTimekeeper))}};
            rate = rates.value(key, 0.0);
            if (rate == 0)
                rate = category->Rate;
            net = EntryMoney::Net(rate, row.Double(kHours));
        }
        const double percent = row.Double(kMarkup);
        const std::array<double, 3> taxes = EntryMoney::FiguredTaxes(
            net, percent, {row.Int(kHasTax1) == 1, row.Int(kHasTax2) == 1, row.Int(kHasTax3) == 1},
            {row.Double(kTax1), row.Double(kTax2), row.Double(kTax3)}, rule);
        const double writeoff = row.Double(kWriteoff);
        const std::array<double, 6> stored{QMRound(rate),     QMRound(net),      QMRound(taxes[0]),
                                           QMRound(taxes[1]), QMRound(taxes[2]), EntryMoney::Total(net, percent, taxes, writeoff)};
        const std::array<double, 6> held{row.Double(kRate), row.Double(kNet),  row.Double(kTax1),
                                         row.Double(kTax2), row.Double(kTax3), row.Double(kTotal)};
        if (stored == held)
            return true;
        if (!QMDQuery::executeBound(database, label, write, [&](BoundValues& written) {
                for (const double amount : stored)
                    written.Double(amount);
                written.Double(QMRound(percent))
                    .Double(QMRound(writeoff))
                    .Int(amountOnly ? row.Int(kType) : StoredNumber(category->Type))
                    .Int(row.Int(kID));
            })) {
            failed = true;
            return false;
        }
        ++changed;
        return true;
    });
    if (!ran || failed)
        return false;
    if (refigured)
        *refigured = changed;
    return true;
}

} // namespace

namespace EntryRerate {

bool Rerate(OBDataBase* database, DataEntry& entry, bool& changed)
{
    return rerate(database, entry, changed, nullptr);
}

bool RerateEntry(OBDataBase* database, int entryID, bool* changedOut)
{
    return Trail("EntryRerate.RerateEntry", [&] {
        if (changedOut)
            *changedOut = false;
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
        entry->FiguredByRates = true;
        if (!changed)
            return true;
        if (!entry->Save())
            return false;
        if (changedOut)
            *changedOut = true;
        return true;
    });
}

bool RerateAll(OBDataBase* database, int* refigured, const Progress& progress)
{
    return Trail("EntryRerate.RerateAll", [&] {
        return rerateWhere(database, QStringLiteral("de_ID > 0"), {}, refigured, progress);
    });
}

bool RerateWhereChanged(OBDataBase* database, int* refigured, const Progress& progress)
{
    return Trail("EntryRerate.RerateWhereChanged", [&] {
        const char* const label = "EntryRerate.RerateWhereChanged";
        if (refigured)
            *refigured = 0;
        if (!database)
            return false;
        bool read = false;
        const std::optional<RerateMark::Mark> mark = RerateMark::Read(database, read);
        const std::optional<QByteArray> fingerprint = RerateMark::Fingerprint(database);
        const std::optional<qint64> last = RerateMark::LastEntryID(database);
        const std::optional<bool> saved = RerateMark::AnySaved(database);
        if (!read || !fingerprint || !last || !saved)
            return false;
        // The same rates and taxes: only entries added or saved since were
        // figured by anything else.
        const bool same = mark && mark->fingerprint == *fingerprint;
        if (same && mark->throughID >= *last && !*saved)
            return true;
        int counted = 0;
        if (same && *saved) {
            // Those added since are read below.
            const QString savedSince = QStringLiteral("de_ID <= ? AND de_ID IN (%1)").arg(RerateMark::SavedIDs());
            if (!rerateWhere(database, savedSince, {mark->throughID}, &counted, progress))
                return false;
        }
        const qint64 after = same ? mark->throughID : 0;
        int added = 0;
        if (!rerateWhere(database, QStringLiteral("de_ID > ?"), {after}, &added, progress))
            return false;
        if (refigured)
            *refigured = counted + added;
        return (!*saved || RerateMark::ForgetSaved(database, label))
               && RerateMark::Write(database, RerateMark::Mark{*fingerprint, *last}, label);
    });
}

} // namespace EntryRerate
