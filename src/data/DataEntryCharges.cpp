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
        if (m_dontCalculateElapsedSecsOrHours)
            return;

        const std::shared_ptr<CategoryListing> category = Category();
        if (!category) {
            // An entry whose category could not be found when it was loaded
            // keeps the amount it was stored with; only an entry without any
            // category has nothing to charge.
            if (!m_unresolvedCategoryID)
                m_netCharges = 0;
        } else if (!category->NoRate) {
            double rate = 0;
            if (Prefs::BytePrefs(Prefs::kStandardRateMode) > 0 && DBOps::StandardRateCategory()
                && category->GetID() == CategoryListing::kStandardRateID) {
                if (QMDFiles* files = QMDFiles::Instance())
                    (void)files->GetStandardBillRate(*this, rate);
            } else {
                rate = category->Rate;
            }
            m_netCharges = EntryMoney::Net(rate, m_hours);
        }

        switch (Prefs::BytePrefs(Prefs::kTaxBase)) {
        case 0: {
            const bool hadTax1 = m_hasTax1;
            if (hadTax1)
                m_taxCalc = true;
            CalculateTaxes(m_netCharges);
            m_taxCalc = hadTax1;
            break;
        }
        case 1:
            CalculateTaxes(EntryMoney::TaxBase(m_netCharges, Markup(), 1));
            break;
        default:
            break;
        }

        // The total is the sum of the amounts as they are stored and shown,
        // each rounded to the cent, so a row of a report or an invoice adds
        // up to the cent.
        m_entryTotal = EntryMoney::Total(m_netCharges, m_markup, {m_tax1, m_tax2, m_tax3}, WriteoffAmount);
    });
}

void DataEntry::CalculateTaxes(double amount)
{
    Trail("DataEntry.CalculateTaxes", [&] {
        if (m_taxCalc) {
            const auto taxes =
                EntryMoney::Taxes(amount, {m_hasTax1, m_hasTax2, m_hasTax3}, EntryMoney::TaxRule::Current());
            m_tax1 = taxes[0];
            m_tax2 = taxes[1];
            m_tax3 = taxes[2];
        }
        CalculateTaxes(false);
    });
}

void DataEntry::RefigureTaxes()
{
    Trail("DataEntry.RefigureTaxes", [&] {
        const auto taxes = EntryMoney::FiguredTaxes(m_netCharges, m_markup, {m_hasTax1, m_hasTax2, m_hasTax3},
                                                    {m_tax1, m_tax2, m_tax3}, EntryMoney::TaxRule::Current());
        m_tax1 = taxes[0];
        m_tax2 = taxes[1];
        m_tax3 = taxes[2];
        m_entryTotal = EntryMoney::Total(m_netCharges, m_markup, taxes, WriteoffAmount);
    });
}

void DataEntry::SetCategory(std::shared_ptr<CategoryListing> category, bool takeDefaults)
{
    Trail("DataEntry.SetCategory", [&] {
        m_category = std::move(category);
        // A category chosen now replaces whatever id the entry was loaded with.
        m_unresolvedCategoryID.reset();
        if (m_category) {
            m_type = m_category->Type;
            m_billingRate = m_category->Rate;
            if (takeDefaults) {
                Markup(static_cast<double>(m_category->MarkupPct));
                MarkupName = m_category->MarkupName;
                m_hasTax1 = m_category->Taxable1;
                m_hasTax2 = m_category->Taxable2;
                m_hasTax3 = m_category->Taxable3;
            }
        }
        const bool locked = m_dontCalculateElapsedSecsOrHours;
        m_dontCalculateElapsedSecsOrHours = false;
        try {
            CalculateCharges();
        } catch (...) {
            m_dontCalculateElapsedSecsOrHours = locked;
            throw;
        }
        m_dontCalculateElapsedSecsOrHours = locked;
    });
}

void DataEntry::StartTime(double value, bool recalculate)
{
    Trail("DataEntry.StartTime", [&] { SetTime(m_startTime, value, recalculate); });
}

void DataEntry::EndTime(double value, bool recalculate)
{
    Trail("DataEntry.EndTime", [&] { SetTime(m_endTime, value, recalculate); });
}

void DataEntry::SetTime(double& slot, double value, bool recalculate)
{
    slot = value;
    if (m_dontCalculateElapsedSecsOrHours)
        return;
    ElapsedSecs = m_endTime - m_startTime;
    if (recalculate) {
        m_taxCalc = true;
        Hours(Utilities::QMRound(Globals::RoundSeconds(toInt32(ElapsedSecs))));
    }
}

void DataEntry::SetSerial(double value)
{
    m_id = toInt32(value);
}

void DataEntry::HasT1(bool value)
{
    Trail("DataEntry.HasT1", [&] {
        m_hasTax1 = value;
        CalculateCharges();
    });
}

void DataEntry::HasT2(bool value)
{
    Trail("DataEntry.HasT2", [&] {
        m_hasTax2 = value;
        CalculateCharges();
    });
}

void DataEntry::HasT3(bool value)
{
    Trail("DataEntry.HasT3", [&] {
        m_hasTax3 = value;
        CalculateCharges();
    });
}

void DataEntry::Hours(double value)
{
    Trail("DataEntry.Hours", [&] {
        m_hours = value;
        CalculateCharges();
    });
}

void DataEntry::Markup(double value)
{
    m_markup = value;
    CalculateCharges();
}

void DataEntry::NetCharges(double value)
{
    Trail("DataEntry.NetCharges", [&] {
        m_netCharges = value;
        CalculateCharges();
    });
}

void DataEntry::Rate(double value)
{
    Trail("DataEntry.Rate", [&] { m_billingRate = value; });
}

int DataEntry::CategoryID() const
{
    if (m_category)
        return m_category->GetID();
    if (m_unresolvedCategoryID)
        return *m_unresolvedCategoryID;
    return kNoCategoryID;
}
