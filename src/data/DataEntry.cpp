/*
 * Sets up entries for DataEntryTable, duplicates them and steps in around a save. Clone builds a
 * fresh entry field by field, while Copy duplicates the object, id included. The save hooks note a
 * changed stored entry for re-rating beforehand and fix the initial id once a row id exists.
 */
#include "data/DataEntry.h"

#include "core/Trail.h"
#include "data/CategoryListing.h"
#include "data/DBOps.h"
#include "data/DLDataEntry.h"
#include "data/DetailItem.h"
#include "data/OBDataBase.h"
#include "data/RerateMark.h"

DataEntry::DataEntry(OBDataBase* database, bool calculateTaxes)
{
    m_db = database;
    tableName = QStringLiteral("DataEntryTable");
    m_prefix = QStringLiteral("de_");
    m_taxCalc = calculateTaxes;
}

DataEntry::~DataEntry() = default;

std::unique_ptr<DataEntry> DataEntry::Clone(bool dailyLog, bool fullCopy) const
{
    std::unique_ptr<DataEntry> copy;
    if (dailyLog)
        copy = std::make_unique<DLDataEntry>();
    else
        copy = std::make_unique<DataEntry>(DBOps::DataDB(), true);

    // Event_IDAssigned leaves a nonzero initial id alone, so a clone of an entry with initial id
    // 40 stored as row 57 still carries 40.
    copy->m_initialID = m_initialID;
    copy->m_billingRate = m_billingRate;
    copy->ChargeToRetainer = ChargeToRetainer;
    copy->Client = Client;
    copy->DateSecs = DateSecs;
    // Flags and markup go straight into the members, since their setters would recompute the
    // charges.
    copy->m_hasTax1 = m_hasTax1;
    copy->m_hasTax2 = m_hasTax2;
    copy->m_hasTax3 = m_hasTax3;
    copy->JobID = JobID;
    copy->MarkupName = MarkupName;
    copy->Note = Note;
    copy->m_category = m_category;
    // Without this id, a clone whose category could not be found would be written with -1234.
    copy->m_unresolvedCategoryID = m_unresolvedCategoryID;
    copy->m_markup = m_markup;
    copy->Timekeeper = Timekeeper;
    copy->type(m_type);
    copy->InDailyLog = dailyLog;

    if (fullCopy) {
        copy->Hours(m_hours);
        copy->ElapsedSecs = ElapsedSecs;
        copy->iCalImport = iCalImport;
        copy->NetCharges(m_netCharges);
        // Locked from here, so that setting the times does not overwrite the elapsed seconds
        // copied above.
        copy->m_dontCalculateElapsedSecsOrHours = true;
        copy->StartTime(m_startTime);
        copy->EndTime(m_endTime);
        copy->Tax1(GetTax1());
        copy->Tax2(GetTax2());
        copy->Tax3(GetTax3());
        copy->WriteoffAmount = WriteoffAmount;
        copy->Details = Details;
        // CalculateCharges does nothing under the lock, so it is lifted for this one call.
        copy->m_dontCalculateElapsedSecsOrHours = false;
        copy->CalculateCharges();
        copy->m_dontCalculateElapsedSecsOrHours = true;
    }
    return copy;
}

std::unique_ptr<DataEntry> DataEntry::Copy(bool holdAmounts) const
{
    // The copy constructor is protected, which std::make_unique cannot reach.
    std::unique_ptr<DataEntry> copy(new DataEntry(*this));
    copy->m_dontCalculateElapsedSecsOrHours = holdAmounts;
    return copy;
}

void DataEntry::Event_IDAssigned()
{
    // A failed insert leaves no row to name.
    if (IsDailyLog() || m_initialID != 0 || m_id < 1)
        return;
    m_initialID = m_id;
}

bool DataEntry::Event_PreSave()
{
    return Trail("DataEntry.Event_PreSave", [&] {
        // Invoiced and exported money is never figured again, and a new
        // entry is found by its id above the last one figured. The note goes
        // first: should the save not follow it, the entry is only figured
        // once more for nothing.
        if (IsDailyLog() || isNew() || FiguredByRates || InvoiceNumber != 0 || Exported)
            return false;
        // Returning true cancels the save, hence the negation.
        return !RerateMark::NoteSaved(m_db, m_id, "DataEntry.Event_PreSave");
    });
}

bool DataEntry::Event_Saved()
{
    return false;
}
