// How a time or expense entry is read from a row of DataEntryTable,
// DLEntriesTable or DefaultDLEntries, and which columns it writes.
#include "data/DataEntry.h"

#include "core/Trail.h"
#include "core/UtilitiesNumbers.h"
#include "data/CategoryCache.h"
#include "data/CategoryListing.h"
#include "data/DBOps.h"
#include "data/EntryType.h"
#include "data/OBDataBase.h"
#include "data/RecordSet.h"

#include <cmath>

namespace {

const char* const kReadLabel = "DataEntry.DataEntry";

bool samePrefix(const QString& a, const char* b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// A text as it is stored: NUL characters cannot live in a stored text, so
// they are dropped, as the quoting of a text literal drops them.
QString storedText(QString text)
{
    text.remove(QChar(u'\0'));
    return text;
}

// The columns every entry table shares, in the order they are written.
const char* const kSharedColumns[] = {
    "Category", "BillingRate", "InitialID", "Hours", "Charges", "EntryDate", "ElapsedSecs", "EntryTotal",
    "HasMark", "ApplyToRetainer", "HasTax1", "HasTax2", "HasTax3", "JobID", "Client", "MarkupName", "MarkupAmt",
    "Note", "Tax1", "Tax2", "Tax3", "StartTime", "EndTime", "Type", "WriteoffAmount", "Timekeeper", "iCalImport",
};
// Written only to DataEntryTable, after the shared ones.
const char* const kEntryOnlyColumns[] = {"InvoiceNumber", "InvoiceDate", "ImportID", "extraData", "Exported"};

QStringList columnNames(const QString& prefix, bool withEntryOnly)
{
    QStringList names;
    for (const char* name : kSharedColumns)
        names << prefix + QLatin1String(name);
    if (withEntryOnly) {
        for (const char* name : kEntryOnlyColumns)
            names << prefix + QLatin1String(name);
    }
    return names;
}

const RecordColumns& entryColumns()
{
    static const RecordColumns columns(QStringLiteral("DataEntryTable"), QStringLiteral("de_ID"),
                                       columnNames(QStringLiteral("de_"), true), QStringLiteral("de_InitialID"));
    return columns;
}

const RecordColumns& dailyLogColumns()
{
    static const RecordColumns columns(QStringLiteral("DLEntriesTable"), QStringLiteral("dle_ID"),
                                       columnNames(QStringLiteral("dle_"), false));
    return columns;
}

} // namespace

EntryColumns::EntryColumns(const ResultRow& result, const QString& columnPrefix) : prefix(columnPrefix)
{
    kind = samePrefix(columnPrefix, "dle_") ? Kind::DailyLog
           : samePrefix(columnPrefix, "df_") ? Kind::Default
                                             : Kind::Entry;
    const auto at = [&](const char* name) { return result.ColumnIndex(columnPrefix + QLatin1String(name)); };
    entryDate = at("EntryDate");
    id = at("ID");
    initialID = kind == Kind::Default ? -1 : at("InitialID");
    category = at("Category");
    billingRate = at("BillingRate");
    charges = at("Charges");
    elapsedSecs = at("ElapsedSecs");
    entryTotal = at("EntryTotal");
    timekeeper = at("Timekeeper");
    hasMark = at("HasMark");
    applyToRetainer = at("ApplyToRetainer");
    hasTax1 = at("HasTax1");
    hasTax2 = at("HasTax2");
    hasTax3 = at("HasTax3");
    jobID = at("JobID");
    client = at("Client");
    markupName = at("MarkupName");
    markupAmt = at("MarkupAmt");
    note = at("Note");
    hours = at("Hours");
    tax1 = at("Tax1");
    tax2 = at("Tax2");
    tax3 = at("Tax3");
    type = at("Type");
    startTime = at("StartTime");
    endTime = at("EndTime");
    writeoffAmount = at("WriteoffAmount");
    archived = at("Archived");
    const bool entry = kind == Kind::Entry;
    const bool dailyLog = kind == Kind::DailyLog;
    invoiceDate = entry ? at("InvoiceDate") : -1;
    invoiceNumber = entry ? at("InvoiceNumber") : -1;
    exported = entry || dailyLog ? at("Exported") : -1;
    importID = entry || dailyLog ? at("importid") : -1;
    iCalImport = entry || dailyLog ? at("iCalImport") : -1;
    // The extra data is read under its own full name, whatever the prefix.
    extraData = entry ? result.ColumnIndex(QStringLiteral("de_ExtraData")) : -1;
    isTiming = dailyLog ? at("IsTiming") : -1;
    startSecs = dailyLog ? at("StartSecs") : -1;
    sortOrder = dailyLog ? at("SortOrder") : -1;
}

DataEntry::DataEntry(OBDataBase* database, const RecordSet* rs, const QString& columnPrefix)
{
    m_db = database;
    tableName = QStringLiteral("DataEntryTable");
    m_prefix = QStringLiteral("de_");
    if (!rs)
        Trail(kReadLabel, [] { throw NilObjectException(QStringLiteral("No record set")); });
    // A row that holds no entry is an expected outcome for the callers that
    // look entries up: they catch this one and return nothing.
    if (rs->AtEnd() || !rs->HasField(columnPrefix + QStringLiteral("EntryDate")))
        throw NilDataEntryException();
    Trail(kReadLabel, [&] { ReadRow(*rs, EntryColumns(*rs, columnPrefix)); });
}

DataEntry::DataEntry(OBDataBase* database, const ResultRow& row, const EntryColumns& columns)
{
    m_db = database;
    tableName = QStringLiteral("DataEntryTable");
    m_prefix = QStringLiteral("de_");
    if (columns.entryDate < 0)
        throw NilDataEntryException();
    Trail(kReadLabel, [&] { ReadRow(row, columns); });
}

void DataEntry::ReadRow(const ResultRow& row, const EntryColumns& c)
{
    // Each column the result lacks leaves its property as it was; a NULL
    // reads as 0, false or empty text. A Boolean column is true when it
    // holds 1.
    const auto readInt = [&](int column, int& target) {
        if (column >= 0)
            target = static_cast<int>(row.Int(column));
    };
    const auto readDouble = [&](int column, double& target) {
        if (column >= 0)
            target = row.Double(column);
    };
    const auto readBool = [&](int column, bool& target) {
        if (column >= 0)
            target = row.Int(column) == 1;
    };
    const auto readText = [&](int column, QString& target) {
        if (column >= 0)
            target = row.Text(column);
    };

    DateSecs = static_cast<double>(row.Int(c.entryDate)) * 86400.0;
    if (c.id < 0)
        throw KeyNotFoundException(c.prefix + QStringLiteral("ID"));
    m_id = static_cast<int>(row.Int(c.id));
    if (m_initialID == 0)
        readInt(c.initialID, m_initialID);

    // Loading fills the entry as stored: nothing is recomputed.
    m_dontCalculateElapsedSecsOrHours = true;

    if (c.category >= 0) {
        const int categoryID = static_cast<int>(row.Int(c.category));
        m_category = CategoryCache::Find(categoryID);
        // A category that cannot be found (deleted, or the standard rate
        // while hourly billing is off) must not turn the entry into one
        // without category: it keeps the id and the amounts it was stored
        // with.
        if (!m_category && categoryID != kNoCategoryID)
            m_unresolvedCategoryID = categoryID;
    }
    readDouble(c.billingRate, m_billingRate);
    readDouble(c.charges, m_netCharges);
    readDouble(c.elapsedSecs, ElapsedSecs);
    readDouble(c.entryTotal, m_entryTotal);
    readInt(c.timekeeper, Timekeeper);
    readBool(c.hasMark, HasMark);
    readBool(c.applyToRetainer, ChargeToRetainer);
    readBool(c.hasTax1, m_hasTax1);
    readBool(c.hasTax2, m_hasTax2);
    readBool(c.hasTax3, m_hasTax3);
    readInt(c.jobID, JobID);
    readInt(c.client, Client);
    readText(c.markupName, MarkupName);
    readDouble(c.markupAmt, m_markup);
    // The whole note, tabs and all.
    readText(c.note, Note);
    readDouble(c.hours, m_hours);
    readDouble(c.tax1, m_tax1);
    readDouble(c.tax2, m_tax2);
    readDouble(c.tax3, m_tax3);
    int storedType = StoredNumber(m_type);
    readInt(c.type, storedType);
    m_type = EntryTypeFromStored(storedType);
    readDouble(c.startTime, m_startTime);
    readDouble(c.endTime, m_endTime);
    readDouble(c.writeoffAmount, WriteoffAmount);
    readInt(c.invoiceDate, InvoiceDate);
    readInt(c.invoiceNumber, InvoiceNumber);
    readBool(c.exported, Exported);
    readText(c.importID, ImportID);
    readBool(c.iCalImport, iCalImport);
    readText(c.extraData, ExtraData);
    readBool(c.isTiming, Timing);
    readDouble(c.startSecs, TimerStart);
    readText(c.sortOrder, DLEntryID);
    readBool(c.archived, m_isArchived);

    m_dontCalculateElapsedSecsOrHours = false;
}

std::optional<qint64> DataEntry::NextNewID(OBDataBase* database)
{
    if (!database)
        return std::nullopt;
    std::optional<qint64> next;
    if (!database->ForEachRow(entryColumns().NextIDSQL(), {}, [&](const QueryRow& row) {
            next = row.Int(0);
            return false;
        }))
        return std::nullopt;
    return next;
}

void DataEntry::SetNewID(qint64 newId)
{
    m_newID = newId;
    m_initialID = static_cast<int>(newId);
}

std::optional<qint64> DataEntry::InsertID() const
{
    if (m_newID > 0 && isNew() && !IsDailyLog())
        return m_newID;
    return std::nullopt;
}

const RecordColumns* DataEntry::PrepareWrite()
{
    return Trail("DataEntry.PrepareWrite", [&]() -> const RecordColumns* {
        CalculateCharges();
        // A stored row from before initial ids were kept takes its own id.
        if (!IsDailyLog() && m_initialID == 0 && !isNew() && m_id >= 1)
            m_initialID = m_id;
        return IsDailyLog() ? &dailyLogColumns() : &entryColumns();
    });
}

void DataEntry::BindColumns(BoundValues& values) const
{
    const double days = std::floor(DateSecs / 86400.0);
    // A date far outside any calendar (or not a number) is stored as no date.
    const qint64 dayNumber = std::isfinite(days) && std::abs(days) < 1e12 ? static_cast<qint64>(days) : 0;
    values.Int(CategoryID())
        .Double(Utilities::QMRound(m_billingRate))
        .Int(m_initialID)
        .Double(m_hours)
        .Double(Utilities::QMRound(m_netCharges))
        .Int(dayNumber)
        .Double(ElapsedSecs)
        .Double(Utilities::QMRound(m_entryTotal))
        .Bool(HasMark)
        .Bool(ChargeToRetainer)
        .Bool(m_hasTax1)
        .Bool(m_hasTax2)
        .Bool(m_hasTax3)
        .Int(JobID)
        .Int(Client)
        .Text(storedText(MarkupName))
        .Double(Utilities::QMRound(m_markup))
        .Text(storedText(Note))
        .Double(Utilities::QMRound(m_tax1))
        .Double(Utilities::QMRound(m_tax2))
        .Double(Utilities::QMRound(m_tax3))
        .Double(m_startTime)
        .Double(m_endTime)
        .Int(StoredNumber(m_type))
        .Double(Utilities::QMRound(WriteoffAmount))
        .Int(Timekeeper)
        .Bool(iCalImport);
    if (!IsDailyLog()) {
        values.Int(InvoiceNumber)
            .Int(InvoiceDate)
            .Text(storedText(ImportID))
            .Text(storedText(ExtraData))
            .Bool(Exported);
    }
}

std::unique_ptr<DataEntry> DataEntry::NewDataEntry(int entryID)
{
    OBDataBase* database = DBOps::DataDB();
    if (!database)
        return nullptr;
    std::unique_ptr<DataEntry> found;
    try {
        (void)ForEachEntry(database, QStringLiteral("SELECT * FROM DataEntryTable WHERE de_id = ?"), {entryID},
                           QStringLiteral("de_"), [&](std::unique_ptr<DataEntry> entry) { found = std::move(entry); });
    } catch (...) {
        return nullptr;
    }
    return found;
}

std::unique_ptr<DataEntry> DataEntry::NewDataEntry(const RecordSet* rs, const QString& columnPrefix, bool recalculate)
{
    try {
        auto entry = std::make_unique<DataEntry>(DBOps::DataDB(), rs, columnPrefix);
        if (recalculate)
            entry->CalculateCharges();
        return entry;
    } catch (...) {
        return nullptr;
    }
}

bool DataEntry::ForEachEntry(OBDataBase* database, const QString& sql, const QVariantList& values,
                             const QString& columnPrefix, const std::function<void(std::unique_ptr<DataEntry>)>& each)
{
    return Trail("DataEntry.ForEachEntry", [&] {
        if (!database)
            return false;
        std::optional<EntryColumns> columns;
        return database->ForEachRow(sql, values, [&](const QueryRow& row) {
            if (!columns)
                columns.emplace(row, columnPrefix);
            if (columns->entryDate < 0)
                return false;
            each(std::make_unique<DataEntry>(database, row, *columns));
            return true;
        });
    });
}

std::vector<std::unique_ptr<DataEntry>> DataEntry::LoadEntries(OBDataBase* database, const QString& sql,
                                                               const QVariantList& values)
{
    return Trail("DataEntry.LoadEntries", [&] {
        std::vector<std::unique_ptr<DataEntry>> entries;
        if (!ForEachEntry(database, sql, values, QStringLiteral("de_"),
                          [&](std::unique_ptr<DataEntry> entry) { entries.push_back(std::move(entry)); }))
            entries.clear();
        return entries;
    });
}
