#include "data/DataEntry.h"

#include "core/FailureLogs.h"
#include "core/Trail.h"
#include "data/CategoryListing.h"
#include "data/DBOps.h"
#include "data/DLDataEntry.h"
#include "data/DetailItem.h"
#include "data/OBDataBase.h"

DataEntry::DataEntry(OBDataBase* database, qint64 /*id*/, bool calculateTaxes)
{
    Trail("DataEntry:DataEntry(ID)", [&] {
        db = database;
        tableName = QStringLiteral("DataEntryTable");
        prefix = QStringLiteral("de_");
        TaxCalc = calculateTaxes;
        // The id is not taken: an entry made here is new until its first
        // save gives it a row. A daily-log entry sets its own id afterwards.
    });
}

DataEntry::~DataEntry() = default;

std::unique_ptr<DataEntry> DataEntry::Clone(int /*unused*/, bool dailyLog, bool fullCopy) const
{
    std::unique_ptr<DataEntry> copy;
    if (dailyLog)
        copy = std::make_unique<DLDataEntry>(DBOps::DataDB(), -1, true);
    else
        copy = std::make_unique<DataEntry>(DBOps::DataDB(), -1, true);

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

void DataEntry::Event_IDAssigned()
{
    Trail("DataEntry.IDAssigned", [&] {
        if (IsDailyLog() || initialID != 0)
            return;
        // A failed insert leaves no row to name.
        if (id < 1)
            return;
        initialID = id;
        if (db) {
            db->Execute(QStringLiteral("UPDATE DataEntryTable SET de_InitialID = ? WHERE de_id = ?"),
                        {initialID, id});
            Globals::SQLError(QStringLiteral("DataEntry.IDAssigned"), db);
        }
    });
}

bool DataEntry::Event_Saved()
{
    return Trail("DataEntry.Saved", [&] { return false; });
}
