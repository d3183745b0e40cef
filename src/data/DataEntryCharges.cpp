// The money of a time or expense entry: net charges from hours and rate,
// markup, taxes and total, and the setters that recompute them.
#include "data/DataEntry.h"

#include "core/HoursAndMoney.h"
#include "core/Prefs.h"
#include "core/Trail.h"
#include "core/UtilitiesNumbers.h"
#include "data/CategoryListing.h"
#include "data/DBOps.h"
#include "data/EntryMoney.h"
#include "data/QMDFiles.h"

#include <cmath>
#include <limits>

namespace {

// A Double as a 32-bit integer: rounded to the nearest whole number and held
// within the integer's range.
int toInt32(double value)
{
    if (std::isnan(value))
        return 0;
    const double rounded = std::round(value);
    if (rounded >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (rounded <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(rounded);
}

} // namespace

void DataEntry::CalculateCharges()
{
    Trail("DataEntry.CalculateCharges", [&] {
        if (DontCalculateElapsedSecsOrHours)
            return;

        const std::shared_ptr<CategoryListing> category = Category();
        if (!category) {
            // An entry whose category could not be found when it was loaded
            // keeps the amount it was stored with; only an entry without any
            // category has nothing to charge.
            if (!m_unresolvedCategoryID)
                pNetCharges = 0;
        } else if (!category->NoRate) {
            double rate = 0;
            if (Prefs::BytePrefs(Prefs::kStandardRateMode) > 0 && DBOps::StandardRateCategory()
                && category->GetID() == CategoryListing::kStandardRateID) {
                if (QMDFiles* files = QMDFiles::Instance())
                    (void)files->GetStandardBillRate(*this, rate);
            } else {
                rate = category->Rate;
            }
            pNetCharges = EntryMoney::Net(rate, pHours);
        }

        switch (Prefs::BytePrefs(Prefs::kTaxBase)) {
        case 0: {
            const bool hadTax1 = HasTax1;
            if (hadTax1)
                TaxCalc = true;
            CalculateTaxes(pNetCharges);
            TaxCalc = hadTax1;
            break;
        }
        case 1:
            CalculateTaxes(EntryMoney::TaxBase(pNetCharges, Markup(), 1));
            break;
        default:
            break;
        }

        // The total is the sum of the amounts as they are stored and shown,
        // each rounded to the cent, so a row of a report or an invoice adds
        // up to the cent.
        entryTotal = EntryMoney::Total(pNetCharges, pMarkup, {pTax1, pTax2, pTax3}, WriteoffAmount);
    });
}

void DataEntry::CalculateTaxes(double amount)
{
    Trail("DataEntry.CalculateTaxes", [&] {
        if (TaxCalc) {
            const auto taxes =
                EntryMoney::Taxes(amount, {HasTax1, HasTax2, HasTax3}, EntryMoney::TaxRule::Current());
            pTax1 = taxes[0];
            pTax2 = taxes[1];
            pTax3 = taxes[2];
        }
        CalculateTaxes(false);
    });
}

void DataEntry::SetCategory(std::shared_ptr<CategoryListing> category, bool takeDefaults)
{
    Trail("DataEntry.SetCategory", [&] {
        pCategory = std::move(category);
        // A category chosen now replaces whatever id the entry was loaded with.
        m_unresolvedCategoryID.reset();
        if (pCategory) {
            pType = pCategory->Type;
            BillingRate = pCategory->Rate;
            if (takeDefaults) {
                Markup(static_cast<double>(pCategory->MarkupPct));
                MarkupName = pCategory->MarkupName;
                HasTax1 = pCategory->Taxable1;
                HasTax2 = pCategory->Taxable2;
                HasTax3 = pCategory->Taxable3;
            }
        }
        const bool locked = DontCalculateElapsedSecsOrHours;
        DontCalculateElapsedSecsOrHours = false;
        try {
            CalculateCharges();
        } catch (...) {
            DontCalculateElapsedSecsOrHours = locked;
            throw;
        }
        DontCalculateElapsedSecsOrHours = locked;
    });
}

void DataEntry::StartTime(double value, bool recalculate)
{
    Trail("DataEntry.StartTime", [&] { SetTime(pStartTime, value, recalculate); });
}

void DataEntry::EndTime(double value, bool recalculate)
{
    Trail("DataEntry.EndTime", [&] { SetTime(pEndTime, value, recalculate); });
}

void DataEntry::SetTime(double& slot, double value, bool recalculate)
{
    slot = value;
    if (DontCalculateElapsedSecsOrHours)
        return;
    ElapsedSecs = pEndTime - pStartTime;
    if (recalculate) {
        TaxCalc = true;
        Hours(Utilities::QMRound(Globals::RoundSeconds(toInt32(ElapsedSecs))));
    }
}

void DataEntry::SetSerial(double value)
{
    id = toInt32(value);
}

void DataEntry::HasT1(bool value)
{
    Trail("DataEntry.HasT1", [&] {
        HasTax1 = value;
        CalculateCharges();
    });
}

void DataEntry::HasT2(bool value)
{
    Trail("DataEntry.HasT2", [&] {
        HasTax2 = value;
        CalculateCharges();
    });
}

void DataEntry::HasT3(bool value)
{
    Trail("DataEntry.HasT3", [&] {
        HasTax3 = value;
        CalculateCharges();
    });
}

void DataEntry::Hours(double value)
{
    Trail("DataEntry.Hours", [&] {
        pHours = value;
        CalculateCharges();
    });
}

void DataEntry::Markup(double value)
{
    pMarkup = value;
    CalculateCharges();
}

void DataEntry::NetCharges(double value)
{
    Trail("DataEntry.NetCharges", [&] {
        pNetCharges = value;
        CalculateCharges();
    });
}

void DataEntry::Rate(double value)
{
    Trail("DataEntry.Rate", [&] { BillingRate = value; });
}

int DataEntry::CategoryID() const
{
    if (pCategory)
        return pCategory->GetID();
    if (m_unresolvedCategoryID)
        return *m_unresolvedCategoryID;
    return kNoCategoryID;
}
