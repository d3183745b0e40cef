#pragma once

#include "data/EntryType.h"
#include "reports/engine/ReportControl.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class ClientListing;
class OBDataBase;
class RecordSet;
class ReportData;

// One payment or adjustment line kept so that it can be taken off again:
// its data group, the grid number it was given and its amount as a number
// (never read back from the line's text).
struct InvoiceItem {
    InvoiceItem(int gridNum, std::shared_ptr<ReportData> data, double amount)
        : Data(std::move(data)), GridNum(gridNum), Amount(amount)
    {
    }
    std::shared_ptr<ReportData> Data;
    int GridNum = 0;
    double Amount = 0;
};

// The saved lines of one grid of an invoice, as a query gave them.
struct InvoiceRecordSet {
    InvoiceRecordSet(std::unique_ptr<RecordSet> records, int gridNum);
    InvoiceRecordSet(InvoiceRecordSet&&) noexcept;
    InvoiceRecordSet& operator=(InvoiceRecordSet&&) noexcept;
    ~InvoiceRecordSet();
    int GridNum = 0;
    std::unique_ptr<RecordSet> rs;
};

// The codes of the lines added to an invoice one at a time.
namespace InvoiceLineCode {
inline const QString kPayment = QStringLiteral("P");
inline const QString kAdjustment = QStringLiteral("A");
inline const QString kPreviousBalance = QStringLiteral("BAII");
inline const QString kInterest = QStringLiteral("INII");
// A line shown and never counted in the totals or the balance: the
// retainer lines, the rule of the rows charged to the retainer and the
// taxes the charges hold.
inline const QString kRetainer = QStringLiteral("NAII");
} // namespace InvoiceLineCode

// The type code the invoice file stores for an added balance or interest
// line; payments and adjustments carry their own entry types.
namespace InvoiceTypeCode {
inline constexpr EntryType kBalanceLine = EntryType::Activity;
} // namespace InvoiceTypeCode

// The versions of a saved invoice's InvoiceTable row (in_Version).
namespace InvoiceRowVersion {
// From this version on, in_TotalCharges holds the charges before payments:
// the invoice's total less its payments, its adjustments and the lines
// closing a balance a later invoice carried forward. Earlier rows hold
// the total after them.
inline constexpr int kChargesBeforePayments = 5;
} // namespace InvoiceRowVersion

// The invoice document: a report of entries billed to a client, with its
// number, date, options, the lines added to it, its balance and its saved
// state. The invoice file keeps its rows (InvoiceTable, InvoiceDataTable,
// InvoiceProjectTable, InvoiceTotalsTable); the main data file keeps the
// stamps of its billed entries, its job-sheet entries and the links to the
// invoice file; InvoiceStore writes and deletes those rows.
class Invoice : public ReportControl {
public:
    explicit Invoice(int reportID);
    ~Invoice() override;

    [[nodiscard]] bool IsInvoice() const override { return true; }
    [[nodiscard]] InvoiceLayoutOptions* InvoiceOptions() override { return &m_options; }

    // --- State ---------------------------------------------------------------
    // The amount due: the charges gathered, moved by every added line that
    // counts. Assigning stores the value as given.
    [[nodiscard]] double Balance() const { return m_balance; }
    void Balance(double value) { m_balance = value; }
    // The invoice has changes that are not saved: set by a successful
    // MakeInvoice, cleared only by a save that succeeded (or MakeClean).
    [[nodiscard]] bool Dirty() const { return m_isDirty; }
    void MakeClean() { m_isDirty = false; }
    // The invoice has a saved record of its own: reopened, or saved since it
    // was made.
    [[nodiscard]] bool IsSaved() const { return isExisting || m_saved; }
    // A save of this invoice has landed: a later save replaces its rows and
    // keeps its number.
    [[nodiscard]] bool SaveLanded() const { return m_saved; }
    // Told by the store once a save has landed: the invoice is saved and
    // clean.
    void MarkSaveLanded()
    {
        m_saved = true;
        m_isDirty = false;
    }
    // A line added one at a time (payment, adjustment, balance line): its
    // row is written when it is added, never by a save.
    [[nodiscard]] static bool IsAddedLine(const ReportData& group);

    [[nodiscard]] int GetInvoiceNum() const override { return InvoiceNum; }
    [[nodiscard]] int GetInvoiceDateNum() const override { return InvoiceDateNum; }
    [[nodiscard]] double GetInvoiceBalance() const override { return Balance(); }
    [[nodiscard]] bool IsExistingInvoice() const override { return isExisting; }
    [[nodiscard]] bool IsBalanceForward() const override { return IsBalanceForwardInvoice; }
    [[nodiscard]] bool IncludesRetainerActivity() const override { return IncludeRetainerActivity; }
    void SetInvoiceBalance(double value) override { Balance(value); }
    void SetInvoiceTotal(int jobID, double amount) override;

    // The invoice's retainer figures: what its rows charged to the retainer
    // draw, and what the retainer held before them.
    [[nodiscard]] double GetRetainerActivity() const { return m_retainerActivityTotal; }
    [[nodiscard]] double GetRetainerBalance() const { return m_retainerBalance; }
    [[nodiscard]] QString GetDescription() const { return m_description; }
    void SetDescription(const QString& text) { m_description = text; }
    [[nodiscard]] QString GetInvoiceClient() const { return m_invoiceClient; }
    // The invoice's data groups become the given ones.
    void SetReportData(ReportGroups groups) { SetInvoiceData(std::move(groups)); }
    // The invoice's grand totals become the given ones.
    void Totals(std::shared_ptr<ReportSubTotals> totals) { ReportTotals = std::move(totals); }

    // --- Making ----------------------------------------------------------------
    // Makes the invoice from the billed entries of the projects and opens it
    // in its report window: the window's handle (above 0); 0 without a
    // client or when the window is not shown; -1 without an invoice file,
    // when nothing was found to bill (not a balance-forward invoice) or when
    // nothing at all could be put on it.
    int MakeInvoice(const QList<int>& jobIDs, const std::shared_ptr<ClientListing>& client, int invoiceDate,
                    int invoiceNumber, bool summarize, const QString& description, bool layoutChanged);

    // Gathers the invoice's groups; the list of summary entry ids is rebuilt
    // from those groups alone.
    ReportGroups GenerateReport() override;
    // The invoice's rows read only what it prints and stores: the entry's
    // own columns its grid, its sums and its saved lines take, with the
    // category and timekeeper joined only where its grid shows them. A
    // grid that shows the client or project on every row reads the
    // report's clause.
    [[nodiscard]] QString BuildRowsSelectClause() const override;

    // The mark after the text of a row charged to the retainer, and the
    // lines that tell what the mark means (the first begins with the mark;
    // each prints on one line, running on over the blank cells beside it).
    [[nodiscard]] static QString RetainerRowMark();
    [[nodiscard]] static QStringList RetainerRowRule();
    // The note of the line that names a tax the invoice's charges hold.
    [[nodiscard]] static QString TaxLineNote(const QString& taxName);

    // --- Invoice file and lookups ---------------------------------------------
    // The open invoice file's database; null without a main data file or
    // without an invoice file.
    [[nodiscard]] static OBDataBase* GetInvoiceDB();
    // The distinct job ids of the invoice's saved lines, largest first.
    [[nodiscard]] static QList<int> JobIDsForInvoice(int invoiceNumber);
    // The distinct grid numbers of a job's rows of the invoice in one of the
    // invoice tables ("InvoiceProjectTable", "InvoiceDataTable",
    // "InvoiceTotalsTable"); empty for any other table.
    [[nodiscard]] static QList<int> GridNumsForJobID(int jobID, int invoiceNumber, OBDataBase* database,
                                                     const QString& table);
    // Appends the ids of the entries that where selects to SummaryEntryIDs;
    // a failed query ends the run (ReportQueryFailure).
    void GetSummaryInvoiceIDs(const ReportCriteria& where) override;

    // --- Added lines -------------------------------------------------------------
    // Adds a payment, adjustment, previous-balance, interest or retainer
    // line (InvoiceLineCode) of the amount, shown as amountText (an empty
    // one makes a line without an amount; the file keeps the amount and the
    // date in the fixed form of InvoiceStoredText): writes its
    // row into the invoice file at once and returns its new data group (the
    // caller appends it to the invoice's groups); null without an invoice
    // file or when the row could not be written or read back, and then no
    // total has moved.
    std::shared_ptr<ReportData> AddItem(const QString& code, double amount, const QString& amountText,
                                        const QDate& date, const QString& note);
    // Takes a payment (adjustment) line off by the id of its row: from the
    // invoice file, the groups, the list, the totals and the balance. False,
    // with nothing changed, when it is not in the list or the file refused.
    bool RemovePayment(int id);
    bool RemoveAdjustment(int id);
    // Keeps a payment or adjustment line (by its first row's type) in its
    // list with its amount; any other line is kept in neither.
    void RetainPaymentsAndAdjustments(int gridNum, const std::shared_ptr<ReportData>& data, double amount);
    // Moves the invoice by an added line: the group's subtotal becomes the
    // amount (saved at once); unless notCounted, the amount goes into the
    // grand totals and the balance and the window shows them.
    void UpdateTotals(ReportData& group, double amount, bool notCounted);

    // --- Saving (InvoiceStore writes the rows) ----------------------------------
    // Called after every save that landed (the invoices window reloads its
    // list); nothing when empty.
    inline static std::function<void()> SavedHook;
    // Builds the invoice's export text (plain form) into ExportData.
    void SaveInvoiceExportData() override;
    // Closes the carried balance on the earlier invoice (BalanceFromInvoiceNum):
    // adds its carried-forward line and sets its charges and balance to 0, in
    // the invoice tables of the schema; true when every statement succeeded.
    bool UpdateBalanceFromInvoice(OBDataBase& database, const QString& schema = QStringLiteral("main"));

    // --- An invoice given up (InvoiceDiscard.cpp) ----------------------------------
    // Removes what an invoice that was never saved wrote into the invoice
    // file under its number (its added lines and every subtotal row), in
    // one change; true when it went or there was nothing to remove (a saved
    // invoice keeps everything).
    bool RemoveUnsavedRows();
    // Closes the report window of every open invoice, each through its own
    // close question; false as soon as one stays open.
    static bool CloseShownInvoices();

    // --- Reading a saved invoice back --------------------------------------------
    // Reopens the saved invoice of the number from the open invoice file: its
    // layout from its InvoiceTable row, then its data groups from its saved
    // lines and subtotal rows (by its layout version); false when there is
    // no invoice file, no such invoice or its lines could not be read.
    bool ShowExistingInvoice(int invoiceNumber);
    // The data groups of a reopened invoice: per job id, per grid number, one
    // group of the saved lines with its saved subtotals; payments and
    // adjustments go back into their lists (layout version 2 and later).
    bool Show20ExistingInvoice(int invoiceNumber, OBDataBase* database);
    bool ShowPre20ExistingInvoice(int invoiceNumber, OBDataBase* database);
    // Puts back, from the invoice's InvoiceTable row (the current record of
    // the set), its number, client, balance, layout, totals, labels and the
    // place of the amount due.
    void BuildInvoiceTemplateFromSavedRecord(RecordSet& set);
    // The invoice's saved lines of the job, one set per grid number that
    // the query answered, in the order of the grid numbers.
    [[nodiscard]] std::vector<InvoiceRecordSet> RecordSetForSavedInvoice(int invoiceNumber, int jobID,
                                                                        const QList<int>& gridNums) const;
    // The lines of the invoice whose balance this one carries forward, each
    // once, with its project's details; nothing without an invoice file or
    // when the query failed.
    [[nodiscard]] std::optional<InvoiceRecordSet> RecordSetForBalanceForwardInvoice() const;
    // The id of the most recently added line (0 on a new invoice; a
    // reopened one starts below every saved job id).
    [[nodiscard]] int LastAddedID() const { return m_lastAddedItemID; }

    // --- Restoring and viewing a saved invoice (InvoiceRestore.cpp, InvoiceViewer.cpp)
    // Undoes the saved invoice in one transaction over both files: its rows
    // in the four invoice tables, its job-sheet entries and its links go,
    // and its billed entries become unbilled again; its number is kept as
    // used (never proposed again), and a link record of the invoice file
    // stays while another invoice refers to it. A failure
    // changes nothing and is told; false then (also without both files or
    // without a number).
    bool RestoreInvoicedEntries();
    // Called after every restore that landed (the invoices window reloads
    // its list); nothing when empty.
    inline static std::function<void()> RestoredHook;
    // Opens the reopened invoice (ShowExistingInvoice) in a report window
    // of its own through the installed presenter and shows it; the
    // window's handle, 0 when no window shows it.
    int OpenExistingInvoiceWindow();

    // --- The stored balance (InvoiceBalance.cpp) ---------------------------------
    // The charges before payments: the grand total less the payments, the
    // adjustments and the lines closing a balance carried forward.
    [[nodiscard]] double ChargesBeforePayments() const;
    // The in_TotalCharges value of the invoice's row, in the meaning of the
    // row's version.
    [[nodiscard]] double StoredTotalCharges() const;
    // Writes the balance and the charges (StoredTotalCharges) into
    // the invoice's InvoiceTable row, when the invoice is saved (reopened,
    // or saved since it was made); an unsaved invoice has no row of its own
    // and writes nothing. False when the statement failed (logged).
    bool UpdateBalanceField(double balance);
    // Called with the invoice's number and new balance whenever a counted
    // line moves it (the invoices window shows it); nothing when empty.
    inline static std::function<void(int invoiceNumber, double balance)> BalanceChangedHook;

    // --- Properties --------------------------------------------------------------
    // Payment and adjustment lines kept so that they can be taken off again.
    QList<InvoiceItem> Adjustments;
    QList<InvoiceItem> Payments;
    // The balance carried forward from an earlier invoice, and its number.
    double BalanceForward = 0;
    int BalanceFromInvoiceNum = 0;
    // The export text kept when the invoice was made.
    QString ExportData;
    // Shows retainer activity: the run works out the activity total and the
    // retainer balance, and making adds the two retainer lines.
    bool IncludeRetainerActivity = false;
    // Interest charged on this invoice; not 0 adds an interest line.
    double InterestCharges = 0;
    // The invoice date as a day number.
    int InvoiceDateNum = 0;
    // The distinct job ids of the invoice's groups, in group order.
    QList<int> InvoiceJobIDs;
    int InvoiceNum = 0;
    // Each project's invoiced amount (its total, negated) by job id; absent
    // until the invoice is made.
    std::optional<QMap<int, double>> InvoiceTotals;
    // Carries a balance forward from an earlier invoice; may have no groups.
    bool IsBalanceForwardInvoice = false;
    // Reopened from the invoice file.
    bool isExisting = false;
    QString TotalLabel;
    // The entries a summary invoice bills (its summed rows' entries).
    QList<int> SummaryEntryIDs;

    // The option values an invoice keeps with its layout.
    [[nodiscard]] int AmountDueLocation() const { return m_options.AmountDueLocation; }
    void SetAmountDueLocation(int value) { m_options.AmountDueLocation = value; }
    [[nodiscard]] QString ProjLabelText() const { return m_options.ProjLabelText; }
    void SetProjLabelText(const QString& text) { m_options.ProjLabelText = text; }
    [[nodiscard]] int InvoiceVersion() const { return m_options.InvoiceVersion; }

protected:
    QString m_description;
    QString m_invoiceClient;
    bool m_isDirty = false;

private:
    // Takes the line with the row id off the list's item and its group.
    bool RemoveItem(int id, QList<InvoiceItem>& items);

    // --- Retainer and tax lines (InvoiceRetainerLines.cpp) -----------------
    // Each runs while the invoice's entries are gathered; a failed query
    // ends the run (ReportQueryFailure).
    // The retainer figures: m_retainerActivityTotal, what the rows charged to
    // the retainer that the invoice lists show; m_retainerBalance, what the
    // retainer held before them (the projects' deposits less what saved
    // invoices drew).
    void FigureRetainerActivity();
    // Whether the sums leave the rows charged to a retainer out.
    [[nodiscard]] bool AppliedRowsLeftOut() const;
    // Marks the rows charged to the retainer that the sums leave out.
    void MarkRowsChargedToRetainer(const ReportGroups& groups);
    // The taxes (0 to 2) that any entry the invoice lists carries.
    void FindTaxesCarried(const ReportGroups& groups);
    // Adds the line that explains the mark (when a row is marked) and one
    // line per tax carried, with its amount in the invoice's totals.
    void AddRetainerAndTaxLines();

    // --- Added lines: helpers (InvoiceItems.cpp, InvoiceItemRemoval.cpp) ---
    // The earlier invoice's lines for an added line of a balance-forward
    // invoice; none without an invoice file or when the query failed.
    [[nodiscard]] std::unique_ptr<RecordSet> balanceForwardLines() const;
    // Moves the grand totals and the balance by a counted amount, has the
    // window (while it is open) show them and stores the balance of a saved
    // invoice (told when that fails).
    void moveTotalsByAddedLine(double amount);
    // False when the invoice had a window that is gone.
    [[nodiscard]] bool addedLineWindowGone() const;

    // The id of the most recently added line; added lines take ids below.
    int m_lastAddedItemID = 0;
    // What the lines closing a balance carried forward took off a reopened
    // invoice.
    double m_carriedAway = 0;
    double m_balance = 0;
    // Set once a save has landed: a later save replaces this invoice's rows.
    bool m_saved = false;
    InvoiceLayoutOptions m_options;
    // Set by the gathering: a row is marked as charged to the retainer, and
    // the taxes the listed entries carry.
    bool m_retainerRowsMarked = false;
    QList<int> m_taxesCarried;
};

namespace modReport {
// A new, empty invoice with a new report id, filed in the registry of open
// reports.
std::shared_ptr<Invoice> NewInvoice();
} // namespace modReport
