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
    db = database;
    tableName = QStringLiteral("DataEntryTable");
    prefix = QStringLiteral("de_");
    TaxCalc = calculateTaxes;
}

DataEntry::~DataEntry() = default;

std::unique_ptr<DataEntry> DataEntry::Clone(bool dailyLog, bool fullCopy) const
{
    std::unique_ptr<DataEntry> copy;
    if (dailyLog)
        copy = std::make_unique<DLDataEntry>();
    else
        copy = std::make_unique<DataEntry>(DBOps::DataDB(), true);

    copy->initialID = initialID;
    copy->BillingRate = BillingRate;
    copy->ChargeToRetainer = ChargeToRetainer;
    copy->Client = Client;
    copy->DateSecs = DateSecs;
    copy->HasTax1 = HasTax1;
    copy->HasTax2 = HasTax2;
    copy->HasTax3 = HasTax3;
    copy->JobID = JobID;
    copy->MarkupName = MarkupName;
    copy->Note = Note;
    copy->pCategory = pCategory;
    copy->m_unresolvedCategoryID = m_unresolvedCategoryID;
    copy->pMarkup = pMarkup;
    copy->Timekeeper = Timekeeper;
    copy->type(pType);
    copy->InDailyLog = dailyLog;

    if (fullCopy) {
        copy->Hours(pHours);
        copy->ElapsedSecs = ElapsedSecs;
        copy->iCalImport = iCalImport;
        copy->NetCharges(pNetCharges);
        copy->DontCalculateElapsedSecsOrHours = true;
        copy->StartTime(pStartTime);
        copy->EndTime(pEndTime);
        copy->Tax1(GetTax1());
        copy->Tax2(GetTax2());
        copy->Tax3(GetTax3());
        copy->WriteoffAmount = WriteoffAmount;
        copy->Details = Details;
        copy->DontCalculateElapsedSecsOrHours = false;
        copy->CalculateCharges();
        copy->DontCalculateElapsedSecsOrHours = true;
    }
    return copy;
}

std::unique_ptr<DataEntry> DataEntry::Copy(bool holdAmounts) const
{
    std::unique_ptr<DataEntry> copy(new DataEntry(*this));
    copy->DontCalculateElapsedSecsOrHours = holdAmounts;
    return copy;
}

void DataEntry::Event_IDAssigned()
{
    // A failed insert leaves no row to name.
    if (IsDailyLog() || initialID != 0 || id < 1)
        return;
    initialID = id;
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
        return !RerateMark::NoteSaved(db, id, "DataEntry.Event_PreSave");
    });
}

bool DataEntry::Event_Saved()
{
    return false;
}
