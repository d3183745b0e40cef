// How a time or expense entry is read from a row of DataEntryTable,
// DLEntriesTable or DefaultDLEntries, and which columns it writes.
#include "data/DataEntry.h"

#include "core/Trail.h"
#include "core/UtilitiesNumbers.h"
#include "data/CategoryListing.h"
#include "data/DBOps.h"
#include "data/OBDataBase.h"
#include "data/QMDFiles.h"
#include "data/RecordSet.h"

#include <cmath>

namespace {

const char* const kReadLabel = "DataEntry.Constructor(RecordSet,String,Boolean = False)";

// The current row's columns under one prefix. A missing column is skipped by
// the caller; a NULL reads as 0, false or empty text.
class RowReader {
public:
    RowReader(const RecordSet& rs, QString prefix) : m_rs(rs), m_prefix(std::move(prefix)) {}

    [[nodiscard]] bool Has(const QString& name) const { return m_rs.HasField(m_prefix + name); }
    [[nodiscard]] QVariant Value(const QString& name) const { return m_rs.Field(m_prefix + name); }
    [[nodiscard]] int Int(const QString& name) const { return Value(name).toInt(); }
    [[nodiscard]] double Double(const QString& name) const { return Value(name).toDouble(); }
    // A Boolean column is true when it holds 1.
    [[nodiscard]] bool Bool(const QString& name) const { return Value(name).toLongLong() == 1; }
    [[nodiscard]] QString Text(const QString& name) const
    {
        const QVariant value = Value(name);
        return value.isNull() ? QString() : value.toString();
    }

private:
    const RecordSet& m_rs;
    QString m_prefix;
};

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

} // namespace

DataEntry::DataEntry(OBDataBase* database, const RecordSet* rs, const QString& columnPrefix)
{
    db = database;
    tableName = QStringLiteral("DataEntryTable");
    prefix = QStringLiteral("de_");
    if (!rs)
        Trail(kReadLabel, [] { throw NilObjectException(QStringLiteral("No record set")); });
    // A row that holds no entry is an expected outcome for the callers that
    // look entries up: they catch this one and return nothing.
    if (rs->AtEnd() || !rs->HasField(columnPrefix + QStringLiteral("EntryDate")))
        throw NilDataEntryException();
    Trail(kReadLabel, [&] { ReadRow(*rs, columnPrefix); });
}

void DataEntry::ReadRow(const RecordSet& rs, const QString& columnPrefix)
{
    const RowReader row(rs, columnPrefix);
    const bool dailyLogRow = samePrefix(columnPrefix, "dle_");
    const bool defaultRow = samePrefix(columnPrefix, "df_");

    DateSecs = static_cast<double>(row.Value(QStringLiteral("EntryDate")).toLongLong()) * 86400.0;
    if (!row.Has(QStringLiteral("ID")))
        throw KeyNotFoundException(columnPrefix + QStringLiteral("ID"));
    id = row.Int(QStringLiteral("ID"));
    if (!defaultRow && initialID == 0 && row.Has(QStringLiteral("InitialID")))
        initialID = row.Int(QStringLiteral("InitialID"));

    DontCalculateElapsedSecsOrHours = true;

    if (row.Has(QStringLiteral("Category"))) {
        QMDFiles* files = QMDFiles::Instance();
        if (!files)
            throw NilObjectException(QStringLiteral("No data-file queries"));
        const int categoryID = row.Int(QStringLiteral("Category"));
        pCategory = std::dynamic_pointer_cast<CategoryListing>(files->FindItemByID(QStringLiteral("Category"), categoryID));
        // A category that cannot be found (deleted, or the standard rate
        // while hourly billing is off) must not turn the entry into one
        // without category: it keeps the id and the amounts it was stored
        // with.
        if (!pCategory && categoryID != kNoCategoryID)
            m_unresolvedCategoryID = categoryID;
    }
    if (row.Has(QStringLiteral("BillingRate")))
        BillingRate = row.Double(QStringLiteral("BillingRate"));
    if (row.Has(QStringLiteral("Charges")))
        pNetCharges = row.Double(QStringLiteral("Charges"));
    if (row.Has(QStringLiteral("ElapsedSecs")))
        ElapsedSecs = row.Double(QStringLiteral("ElapsedSecs"));
    if (row.Has(QStringLiteral("Timekeeper")))
        Timekeeper = row.Int(QStringLiteral("Timekeeper"));
    if (row.Has(QStringLiteral("HasMark")))
        HasMark = row.Bool(QStringLiteral("HasMark"));
    if (row.Has(QStringLiteral("ApplyToRetainer")))
        ChargeToRetainer = row.Bool(QStringLiteral("ApplyToRetainer"));
    if (row.Has(QStringLiteral("HasTax1")))
        HasTax1 = row.Bool(QStringLiteral("HasTax1"));
    if (row.Has(QStringLiteral("HasTax2")))
        HasTax2 = row.Bool(QStringLiteral("HasTax2"));
    if (row.Has(QStringLiteral("HasTax3")))
        HasTax3 = row.Bool(QStringLiteral("HasTax3"));
    if (row.Has(QStringLiteral("JobID")))
        JobID = row.Int(QStringLiteral("JobID"));
    if (row.Has(QStringLiteral("Client")))
        Client = row.Int(QStringLiteral("Client"));
    if (row.Has(QStringLiteral("MarkupName")))
        MarkupName = row.Text(QStringLiteral("MarkupName"));
    if (row.Has(QStringLiteral("MarkupAmt")))
        Markup(row.Double(QStringLiteral("MarkupAmt")));
    // The whole note, tabs and all.
    if (row.Has(QStringLiteral("Note")))
        Note = row.Text(QStringLiteral("Note"));
    if (row.Has(QStringLiteral("Hours")))
        Hours(row.Double(QStringLiteral("Hours")));
    if (row.Has(QStringLiteral("Tax1")))
        Tax1(row.Double(QStringLiteral("Tax1")));
    if (row.Has(QStringLiteral("Tax2")))
        Tax2(row.Double(QStringLiteral("Tax2")));
    if (row.Has(QStringLiteral("Tax3")))
        Tax3(row.Double(QStringLiteral("Tax3")));
    if (row.Has(QStringLiteral("Type")))
        pType = row.Int(QStringLiteral("Type"));
    if (row.Has(QStringLiteral("StartTime")))
        pStartTime = row.Double(QStringLiteral("StartTime"));
    if (row.Has(QStringLiteral("EndTime")))
        EndTime(row.Double(QStringLiteral("EndTime")));
    if (row.Has(QStringLiteral("WriteoffAmount")))
        WriteoffAmount = row.Double(QStringLiteral("WriteoffAmount"));

    if (!dailyLogRow && !defaultRow) {
        if (row.Has(QStringLiteral("InvoiceDate")))
            InvoiceDate = row.Int(QStringLiteral("InvoiceDate"));
        if (row.Has(QStringLiteral("InvoiceNumber")))
            InvoiceNumber = row.Int(QStringLiteral("InvoiceNumber"));
        if (row.Has(QStringLiteral("Exported")))
            Exported = row.Bool(QStringLiteral("Exported"));
        if (row.Has(QStringLiteral("importid")))
            ImportID = row.Text(QStringLiteral("importid"));
        if (row.Has(QStringLiteral("iCalImport")))
            iCalImport = row.Bool(QStringLiteral("iCalImport"));
        if (rs.HasField(QStringLiteral("de_ExtraData"))) {
            const QVariant extra = rs.Field(QStringLiteral("de_ExtraData"));
            ExtraData = extra.isNull() ? QString() : extra.toString();
        }
    } else if (dailyLogRow) {
        if (row.Has(QStringLiteral("iCalImport")))
            iCalImport = row.Bool(QStringLiteral("iCalImport"));
        if (row.Has(QStringLiteral("IsTiming")))
            Timing = row.Bool(QStringLiteral("IsTiming"));
        if (row.Has(QStringLiteral("StartSecs")))
            TimerStart = row.Double(QStringLiteral("StartSecs"));
        if (row.Has(QStringLiteral("Exported")))
            Exported = row.Bool(QStringLiteral("Exported"));
        if (row.Has(QStringLiteral("importid")))
            ImportID = row.Text(QStringLiteral("importid"));
    }
    if (row.Has(QStringLiteral("Archived")))
        isArchived = row.Bool(QStringLiteral("Archived"));

    DontCalculateElapsedSecsOrHours = false;
}

std::optional<FieldDictionary> DataEntry::GetFields()
{
    return Trail("DataEntry.GetFields", [&] {
        CalculateCharges();

        const double days = std::floor(DateSecs / 86400.0);
        // A date far outside any calendar (or not a number) is stored as no date.
        const qint64 dayNumber = std::isfinite(days) && std::abs(days) < 1e12 ? static_cast<qint64>(days) : 0;
        FieldDictionary fields;
        const auto add = [&](const char* name, const QVariant& value) {
            fields.append({prefix + QLatin1String(name), value});
        };
        add("Category", CategoryID());
        add("BillingRate", Utilities::QMRound(BillingRate));
        add("InitialID", initialID);
        add("Hours", Hours());
        add("Charges", Utilities::QMRound(NetCharges()));
        add("EntryDate", dayNumber);
        add("ElapsedSecs", ElapsedSecs);
        add("EntryTotal", Utilities::QMRound(EntryTotal()));
        add("HasMark", Utilities::BoolToNum(HasMark));
        add("ApplyToRetainer", Utilities::BoolToNum(ChargeToRetainer));
        add("HasTax1", Utilities::BoolToNum(HasT1()));
        add("HasTax2", Utilities::BoolToNum(HasT2()));
        add("HasTax3", Utilities::BoolToNum(HasT3()));
        add("JobID", JobID);
        add("Client", Client);
        add("MarkupName", storedText(MarkupName));
        add("MarkupAmt", Utilities::QMRound(Markup()));
        add("Note", storedText(Note));
        add("Tax1", Utilities::QMRound(GetTax1()));
        add("Tax2", Utilities::QMRound(GetTax2()));
        add("Tax3", Utilities::QMRound(GetTax3()));
        add("StartTime", pStartTime);
        add("EndTime", pEndTime);
        add("Type", type());
        add("WriteoffAmount", Utilities::QMRound(WriteoffAmount));
        add("Timekeeper", Timekeeper);
        add("iCalImport", Utilities::BoolToNum(iCalImport));
        if (!IsDailyLog()) {
            add("InvoiceNumber", InvoiceNumber);
            add("InvoiceDate", InvoiceDate);
            add("ImportID", storedText(ImportID));
            fields.append({QStringLiteral("de_extraData"), storedText(ExtraData)});
            fields.append({QStringLiteral("de_Exported"), Utilities::BoolToNum(Exported)});
        }
        return std::optional<FieldDictionary>(std::move(fields));
    });
}

std::unique_ptr<DataEntry> DataEntry::NewDataEntry(int entryID)
{
    OBDataBase* database = DBOps::DataDB();
    if (!database)
        return nullptr;
    try {
        const std::unique_ptr<RecordSet> rs =
            database->DBSelect(QStringLiteral("SELECT * FROM DataEntryTable WHERE de_id = ?"), {entryID});
        return std::make_unique<DataEntry>(database, rs.get(), QStringLiteral("de_"));
    } catch (...) {
        return nullptr;
    }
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
