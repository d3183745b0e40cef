#pragma once

#include "core/RuntimeException.h"
#include "data/DBObj.h"
#include "data/EntryType.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CategoryListing;
class DetailItem;
class RecordSet;
class ResultRow;

// Raised by loading when the row it is given holds no entry (no current row,
// or no entry date column). Carries no message.
QM_DECLARE_RUNTIME_EXCEPTION(NilDataEntryException)

// The task details of an entry. A full clone shares the very same list with
// its source, so it is held by shared pointer.
using DetailList = QList<std::shared_ptr<DetailItem>>;

// Where each column of an entry row sits in a query's result, found once per
// query. The prefix ("de_", "dle_" or "df_") names the columns to read; -1
// marks a column the result lacks.
struct EntryColumns {
    EntryColumns(const ResultRow& result, const QString& columnPrefix);

    enum class Kind { Entry, DailyLog, Default };
    Kind kind = Kind::Entry;
    QString prefix;
    int entryDate, id, initialID, category, billingRate, charges, elapsedSecs, entryTotal, timekeeper, hasMark,
        applyToRetainer, hasTax1, hasTax2, hasTax3, jobID, client, markupName, markupAmt, note, hours, tax1, tax2,
        tax3, type, startTime, endTime, writeoffAmount, invoiceDate, invoiceNumber, exported, importID, iCalImport,
        extraData, isTiming, startSecs, sortOrder, archived;
};

// One time or expense entry, a row of DataEntryTable (prefix "de_"): who
// worked, for which client, project and billing category, when, how many
// hours or units, and the money derived from them (net charges, markup,
// three taxes, write-off, total).
//
// The money follows the hours, the category and the preferences: the setters
// of hours, markup, net charges and tax flags recompute it, unless the
// recalculation lock is on (loading holds it while it fills the entry).
// Taxes are computed only when asked (CalculateTaxes(true)); otherwise an
// entry keeps the taxes it has, such as those it was stored with. Taxes and
// the markup amount stay unrounded in memory; every stored amount is rounded
// to the cent when the entry is written, and the total is the sum of the
// rounded parts (EntryMoney, the rule every stored entry follows).
class DataEntry : public DBObj {
public:
    // A new, unstored entry of the database; calculateTaxes arms the tax
    // computation of the next charge calculation. It is inserted by its
    // first save.
    explicit DataEntry(OBDataBase* database, bool calculateTaxes = false);

    // An entry read from the current row of the record set, whose columns
    // carry columnPrefix ("de_", "dle_" or "df_"); the prefix names the
    // columns to read, not where the entry is saved. Raises
    // NilDataEntryException when there is no current row or no entry date
    // column; a null record set or a row without an id column is a failure.
    DataEntry(OBDataBase* database, const RecordSet* rs, const QString& columnPrefix);

    // An entry read from a result row whose columns were located once for
    // the query; the row must hold the entry date column. A row without an
    // id column is a failure. Every stored value reads back as stored,
    // the total included; the category comes from CategoryCache.
    DataEntry(OBDataBase* database, const ResultRow& row, const EntryColumns& columns);

    ~DataEntry() override;
    DataEntry& operator=(const DataEntry&) = delete;

    // The stored entry with that row id from the open data file; null when
    // no data file is open or no row has that id. Logs nothing.
    [[nodiscard]] static std::unique_ptr<DataEntry> NewDataEntry(int entryID);
    // An entry built from the current row (null when the row holds none),
    // its charges recomputed when recalculate is set.
    [[nodiscard]] static std::unique_ptr<DataEntry> NewDataEntry(const RecordSet* rs, const QString& columnPrefix,
                                                                 bool recalculate);

    // Runs the query and hands each row's entry to the function as the
    // statement reads it, without building the rows first; the columns carry
    // columnPrefix. A result without the entry date column holds no entries.
    // False when the query failed (the database's error state says why).
    static bool ForEachEntry(OBDataBase* database, const QString& sql, const QVariantList& values,
                             const QString& columnPrefix, const std::function<void(std::unique_ptr<DataEntry>)>& each);
    // The entries of the query on DataEntryTable ("SELECT * FROM
    // DataEntryTable ..."), in the query's order; the fastest way to load
    // many. Empty when the query failed.
    [[nodiscard]] static std::vector<std::unique_ptr<DataEntry>> LoadEntries(OBDataBase* database, const QString& sql,
                                                                             const QVariantList& values = {});

    // A new, unstored copy for the open data file: a daily-log entry when
    // dailyLog is set. Always copied: category, rate, markup, tax flags,
    // client, project, timekeeper, date, note, initial id, retainer flag and
    // type. fullCopy adds hours, times, net charges, taxes, write-off and the
    // task details (shared with this entry), and leaves the copy with the
    // recalculation lock on.
    [[nodiscard]] std::unique_ptr<DataEntry> Clone(bool dailyLog, bool fullCopy) const;

    // A copy of this entry of DataEntryTable as it stands, under the same
    // id, for saving it again: every value a save writes, the amounts as
    // they are, the task details shared. With holdAmounts the recalculation
    // lock is on, so the net charges, markup amount, taxes and total stay as
    // they are through the setters and a save.
    [[nodiscard]] std::unique_ptr<DataEntry> Copy(bool holdAmounts) const;

    // --- Numbering new entries ---------------------------------------------

    // The id the engine gives the next new entry of DataEntryTable; none
    // when it cannot be read.
    [[nodiscard]] static std::optional<qint64> NextNewID(OBDataBase* database);
    // Saves this new entry under that id, which must be the one NextNewID
    // answers while the caller holds the write lock (a run of inserts in
    // one transaction works it out once and counts on after each saved
    // entry); the entry's initial id is the same. 0 lets the engine choose.
    void SetNewID(qint64 newID);

    // --- Charges (recomputation) -------------------------------------------

    // True while the recalculation lock is off.
    [[nodiscard]] bool AllowingCalculation() const { return !m_dontCalculateElapsedSecsOrHours; }

    // Recomputes net charges, markup amount, taxes (when armed) and total
    // from the current hours, category and preferences. Does nothing while
    // the lock is on.
    virtual void CalculateCharges();

    // Arms (true) or disarms (false) the tax computation of the next charge
    // calculation. Computes nothing.
    void CalculateTaxes(bool value) { m_taxCalc = value; }

    // Figures the taxes (by the tax settings now) and the total from the net
    // charges, markup and tax flags the entry holds, also while the lock is
    // on: the rule every stored entry follows, an amount entered as such
    // included. Rate, hours and net charges stay as they are.
    void RefigureTaxes();

    // The billing category, or null.
    [[nodiscard]] std::shared_ptr<CategoryListing> Category() const { return m_category; }
    // Takes type and rate (and, with takeDefaults, markup, markup name and
    // tax flags) from the category, then recomputes the charges even while
    // the lock is on, leaving the lock as it was. A null category means none.
    void SetCategory(std::shared_ptr<CategoryListing> category, bool takeDefaults);

    // Start and end of the work, as total seconds. Setting either updates the
    // elapsed seconds (unless locked); with recalculate the hours are derived
    // from them, rounded to the billing increment, and the charges and taxes
    // recomputed.
    [[nodiscard]] double StartTime() const { return m_startTime; }
    void StartTime(double value, bool recalculate = false);
    [[nodiscard]] double EndTime() const { return m_endTime; }
    void EndTime(double value, bool recalculate = false);

    // The total of the last calculation (two decimals); a loaded entry's
    // stored total until it is recalculated.
    [[nodiscard]] double EntryTotal() const { return m_entryTotal; }

    // Sets the record id (a fraction is rounded away).
    void SetSerial(double value);

    // The tax amounts, unrounded. The setters store only.
    [[nodiscard]] double GetTax1() const { return m_tax1; }
    [[nodiscard]] double GetTax2() const { return m_tax2; }
    [[nodiscard]] double GetTax3() const { return m_tax3; }
    void Tax1(double value) { m_tax1 = value; }
    void Tax2(double value) { m_tax2 = value; }
    void Tax3(double value) { m_tax3 = value; }

    // The entry's type. Store only.
    [[nodiscard]] EntryType type() const { return m_type; }
    void type(EntryType value) { m_type = value; }

    // Whether tax 1, 2, 3 applies; the setters recompute the charges.
    [[nodiscard]] bool HasT1() const { return m_hasTax1; }
    [[nodiscard]] bool HasT2() const { return m_hasTax2; }
    [[nodiscard]] bool HasT3() const { return m_hasTax3; }
    void HasT1(bool value);
    void HasT2(bool value);
    void HasT3(bool value);

    // Hours (or units of an expense); the setter recomputes the charges.
    [[nodiscard]] double Hours() const { return m_hours; }
    void Hours(double value);

    // Markup in percent (10 is 10 %); the setter recomputes the charges.
    [[nodiscard]] double Markup() const { return m_markup; }
    void Markup(double value);

    // Net charges; the setter recomputes the charges, so an assigned amount
    // stands only for a category without a rate (or while locked).
    [[nodiscard]] double NetCharges() const { return m_netCharges; }
    void NetCharges(double value);

    // The rate recorded on the entry. Store only.
    [[nodiscard]] double Rate() const { return m_billingRate; }
    void Rate(double value);

    // The category id the entry is written with: its category's id; the id
    // it was loaded with when that category could not be found; -1234 for
    // no category.
    [[nodiscard]] int CategoryID() const;

    // The row id the entry received when it was first stored.
    [[nodiscard]] int InitialID() const { return m_initialID; }
    // Whether the row is marked archived.
    [[nodiscard]] bool IsArchived() const { return m_isArchived; }

    static constexpr int kNoCategoryID = -1234;

    // --- Other names ---
    [[nodiscard]] double pEntryTotal() const { return EntryTotal(); }
    [[nodiscard]] int GetSerial() const { return ID(); }
    [[nodiscard]] EntryType GetType() const { return type(); }

    bool ChargeToRetainer = false;
    int Client = 0;
    // The entry's date as seconds since 1 January 1904 (day number × 86,400).
    double DateSecs = 0;
    std::shared_ptr<DetailList> Details = std::make_shared<DetailList>();
    QString DLEntryID;
    double ElapsedSecs = 0;
    bool Exported = false;
    QString ExtraData;
    // Set once the entry was figured by the re-rate rule: saved in place, it
    // leaves nothing for the next start to figure.
    bool FiguredByRates = false;
    bool HasMark = false;
    bool iCalImport = false;
    QString ImportID;
    bool InDailyLog = false;
    int InvoiceDate = 0;
    int InvoiceNumber = 0;
    int JobID = 0;
    QString MarkupName;
    double NonChargeAmt = 0;
    QString Note;
    double StartStopElapsedSecs = 0;
    double StartTimeSecs = 0;
    int TempID = 0;
    int Timekeeper = 0;
    double TimerEnd = 0;
    // A daily-log entry's running timer: its start, and whether it runs.
    double TimerStart = 0;
    bool Timing = false;
    double WriteoffAmount = 0;
    double zz_StartSecs = 0;

protected:
    // Member by member: only Copy makes copies.
    DataEntry(const DataEntry&) = default;

    // Recomputes the charges, then names the entry's columns.
    [[nodiscard]] const RecordColumns* PrepareWrite() override;
    void BindColumns(BoundValues& values) const override;
    [[nodiscard]] std::optional<qint64> InsertID() const override;
    // Records the first row id as the entry's initial id (the insert
    // already stored it in the row).
    void Event_IDAssigned() override;
    // An entry saved in place is noted for the next start's re-rate; a
    // failed note cancels the save.
    bool Event_PreSave() override;
    bool Event_Saved() override;

    // True for a daily-log entry: no initial id bookkeeping, and the invoice,
    // import, extra-data and export columns are not written.
    [[nodiscard]] virtual bool IsDailyLog() const { return false; }

    double m_billingRate = 0;
    double m_entryTotal = 0;
    bool m_hasTax1 = false;
    bool m_hasTax2 = false;
    bool m_hasTax3 = false;
    bool m_isArchived = false;
    std::shared_ptr<CategoryListing> m_category;
    double m_hours = 0;
    double m_markup = 0;
    double m_netCharges = 0;
    double m_tax1 = 0;
    double m_tax2 = 0;
    double m_tax3 = 0;
    bool m_taxCalc = false;

private:
    // Computes the three taxes of the amount while m_taxCalc is set, then
    // disarms it.
    void CalculateTaxes(double amount);
    void SetTime(double& slot, double value, bool recalculate);
    void ReadRow(const ResultRow& row, const EntryColumns& columns);

    bool m_dontCalculateElapsedSecsOrHours = false;
    int m_initialID = 0;
    qint64 m_newID = 0;
    double m_endTime = 0;
    double m_startTime = 0;
    EntryType m_type = EntryType::Activity;
    // The category id read from the row when no category of that id could be
    // found: the entry keeps it, and its stored amounts, until a category is
    // set.
    std::optional<int> m_unresolvedCategoryID;
};
