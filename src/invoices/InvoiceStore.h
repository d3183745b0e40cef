#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <memory>
#include <unordered_map>
#include <utility>

class Invoice;
class OBDataBase;
class RecordSet;
class ReportData;

// Writes a made invoice into the invoice file and the main data file, and
// takes a saved one out of them again. Each change runs over both files in
// one transaction, the invoice file attached to the data file's
// connection: all of it lands or none of it. The invoice is the caller's
// and must outlive the store.
class InvoiceStore {
public:
    explicit InvoiceStore(Invoice& invoice) : m_invoice(invoice) {}

    // Saves the invoice into the invoice file and the main data file in one
    // transaction; a failure is told. True when it landed; only then is the
    // invoice clean (and Invoice::SavedHook called). A later save replaces
    // the rows of the earlier one.
    bool SaveInvoice();
    // Deletes the saved invoice in one transaction over both files: its rows
    // in the four invoice tables and its links go, its number is kept as
    // used (never proposed again), and with returnEntries its entries are
    // returned as a restore returns them (else they stay billed). A balance
    // it carried forward goes back to the earlier invoice it closed. Nothing
    // changes on a failure; false then, and without both files or a number.
    // Tells nothing: the caller does.
    bool DeleteSavedInvoice(bool returnEntries);
    // Rewrites the group's subtotal rows (blocks 1 to 3) of the invoice
    // numbered invoiceNum in the invoice tables of the schema ("main" on the
    // invoice file's own connection, or the name the invoice file is
    // attached under); true when every statement succeeded.
    static bool SaveSubtotals(int invoiceNum, const ReportData& group, OBDataBase& database,
                              const QString& schema = QStringLiteral("main"));
    // What to tell when a change of a saved invoice over both files failed:
    // the writer's first words, both files by name (one change covers both),
    // the cause the data file's connection kept, and what was kept.
    [[nodiscard]] static QString ChangeFailureText(const QString& first, const QString& kept);
    // The earlier invoices whose balance the saved invoice of the number
    // carries forward (those it closed), from the invoice file; a delete
    // gives each its balance back.
    [[nodiscard]] static QList<int> CarriedFrom(int number);
    // A balance carried forward from one invoice on another: the other
    // invoice's number, and the amount carried.
    struct CarriedBalance {
        int invoice = 0;
        double amount = 0;
    };
    // The same with the amounts each earlier invoice gets back on a delete.
    [[nodiscard]] static QList<CarriedBalance> CarriedBalances(int number);
    // The later invoices that carry the balance of the saved invoice of the
    // number forward (those whose saves closed it), with the amounts; such
    // an invoice is neither deleted nor restored while they stand.
    [[nodiscard]] static QList<CarriedBalance> CarriedBy(int number);
    // The lines closing earlier invoices for the invoice of the number, in
    // the invoice tables of the schema: their ind_ID, ind_InvoiceNum and
    // ind_Total; null when the query failed (logged under the label).
    [[nodiscard]] static std::unique_ptr<RecordSet> ClosingLines(OBDataBase& database, const QString& schema,
                                                                 int number, const char* label);
    // The lines closing the invoice of the number for later invoices that
    // carry its balance forward: each later invoice's number and the
    // closing line's ind_Total; null when the query failed.
    [[nodiscard]] static std::unique_ptr<RecordSet> CarryingLines(OBDataBase& database, const QString& schema,
                                                                  int number, const char* label);

private:
    // --- Saving steps (InvoiceStore*.cpp) ----------------------------------
    // Each runs inside the save's transaction on the data file's connection,
    // writing invoice rows into the tables of the schema the invoice file is
    // attached under and data rows into "main"; false on the first failed
    // statement (already logged).
    enum class SaveFailure { None, Listing, NumberTaken, NumberInLEDES, EntriesBilled, Balance, Other };
    SaveFailure SaveInvoiceInTransaction(OBDataBase& database, const QString& schema);
    bool DeleteSavedRows(OBDataBase& database, const QString& schema) const;
    bool SaveInvoiceToDB(OBDataBase& database, const QString& schema) const;
    bool SaveInvoiceData(const ReportData& group, OBDataBase& database, const QString& schema) const;
    bool SaveInvoiceProjectInfo(const ReportData& group, OBDataBase& database, const QString& schema) const;
    // Stamps the billed entries once for the whole save: EntriesBilled when
    // an entry is gone or billed on another invoice.
    SaveFailure SaveInvoicedEntries(OBDataBase& database) const;
    bool SaveInvoiceFileInfo(OBDataBase& database) const;
    bool AddInvoiceEntriesToJobSheets(OBDataBase& database, const QList<int>& jobIDs) const;

    Invoice& m_invoice;
    // The stored form of each shown date, hours or amount text met in the
    // save under way, by its row key: a save's lines repeat them from
    // project to project. Emptied as each save begins.
    // A column's list stays where it is as others are added.
    mutable std::unordered_map<QString, QHash<QString, QString>> m_storedTexts;
};
