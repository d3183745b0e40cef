// Taking a saved invoice out of both files. The invoice file is attached to
// the main data file's connection, so that the change lands in both files or
// in neither.

#include "core/WriteFailure.h"
#include "invoices/InvoiceStore.h"

#include "invoices/Invoice.h"
#include "invoices/InvoiceFileAttachment.h"
#include "invoices/InvoiceStoredText.h"

#include "app/InvoiceNumbers.h"
#include "core/HoursAndMoney.h"
#include "core/Trail.h"
#include "core/UtilitiesNumbers.h"
#include "data/DBOps.h"
#include "data/OBDataBase.h"
#include "data/QMDQuery.h"
#include "data/RecordSet.h"
#include "data/RerateMark.h"
#include "data/Transaction.h"

namespace {

constexpr const char* kInvoiceRestoreLabel = "Invoice.RestoreInvoicedEntries";

// The statements that take a saved invoice out of both files, invoice file
// first; each takes the invoice number as its only value (?1). With
// returnEntries its job-sheet entries go and its billed entries become
// unbilled; without, the entries stay as they are.
QStringList invoiceRemovalStatements(const QString& schema, bool returnEntries)
{
    QStringList statements{
        QStringLiteral("DELETE FROM %1.InvoiceTable WHERE in_Number = ?1").arg(schema),
        QStringLiteral("DELETE FROM %1.InvoiceDataTable WHERE ind_InvoiceNum = ?1").arg(schema),
        QStringLiteral("DELETE FROM %1.InvoiceTotalsTable WHERE int_InvoiceNumber = ?1").arg(schema),
        QStringLiteral("DELETE FROM %1.InvoiceProjectTable WHERE inp_InvoiceNum = ?1").arg(schema),
    };
    if (returnEntries) {
        // The job-sheet entries the save added, then the billed entries.
        statements << QStringLiteral("DELETE FROM main.DataEntryTable WHERE de_InvoiceNumber = ?1 AND de_Type = 3")
                   << QStringLiteral("UPDATE main.DataEntryTable SET de_InvoiceNumber = 0, de_InvoiceDate = 0 "
                                     "WHERE de_InvoiceNumber = ?1");
    }
    // The file records this invoice's links (or its number) name, when no
    // other invoice's link still uses them, then its links.
    statements << QStringLiteral("DELETE FROM main.InvoiceFileIDTable WHERE (infi_ID = ?1 OR infi_ID IN (SELECT "
                                 "inid_FileID FROM main.InvoiceIDMasterTable WHERE inid_InvoiceID = ?1)) AND NOT "
                                 "EXISTS (SELECT 1 FROM main.InvoiceIDMasterTable WHERE inid_FileID = infi_ID AND "
                                 "inid_InvoiceID <> ?1)")
               << QStringLiteral("DELETE FROM main.InvoiceIDMasterTable WHERE inid_InvoiceID = ?1");
    return statements;
}

// The statements that keep the invoice number (?1) as used, so that it is
// never proposed again once its invoice is gone.
QStringList invoiceUsedNumberStatements(const QString& schema)
{
    const QString used = QString::fromLatin1(InvoiceNumbers::kUsedNumberTable);
    return {
        QStringLiteral("CREATE TABLE IF NOT EXISTS %1.%2 (inu_Number INTEGER PRIMARY KEY)").arg(schema, used),
        QStringLiteral("INSERT OR IGNORE INTO %1.%2 (inu_Number) VALUES (?1)").arg(schema, used),
    };
}

// Gives back the balance the invoice of the number carried forward: each
// earlier invoice it closed loses the closing line (one below grid 0 whose
// note ends in the number, as the closing writes it) and takes the amount
// back into its balance, and into its charges when its row kept the total
// after payments there. True when nothing needed it or all of it landed.
bool reopenCarriedBalances(OBDataBase& data, const QString& schema, int number)
{
    const auto closings = InvoiceStore::ClosingLines(data, schema, number, kInvoiceRestoreLabel);
    if (!closings)
        return false;
    struct Closing {
        qint64 line;
        int invoice;
        double amount;
    };
    QList<Closing> found;
    for (; !closings->AtEnd(); closings->MoveNext()) {
        // A closing line whose amount cannot be read gives nothing back
        // that could be wrong: the whole change stops.
        const std::optional<double> amount = InvoiceStoredText::ReadAmount(closings->IdxField(2).toString());
        if (!amount)
            return false;
        found.append({closings->Int(0), static_cast<int>(closings->Int(1)), *amount});
    }
    for (const Closing& closing : std::as_const(found)) {
        // The closing line holds the balance carried with its sign reversed.
        const double carried = Utilities::QMRound(-closing.amount);
        if (!QMDQuery::execute(&data, kInvoiceRestoreLabel,
                               QStringLiteral("DELETE FROM %1.InvoiceDataTable WHERE ind_ID = ?").arg(schema),
                               {closing.line}) ||
            !QMDQuery::execute(&data, kInvoiceRestoreLabel,
                               QStringLiteral("UPDATE %1.InvoiceTable SET in_Balance = ROUND(in_Balance + ?1, 2), "
                                              "in_TotalCharges = CASE WHEN in_Version >= ?2 THEN in_TotalCharges "
                                              "ELSE ROUND(IFNULL(in_TotalCharges, 0) + ?1, 2) END WHERE in_Number = ?3")
                                   .arg(schema),
                               {carried, InvoiceRowVersion::kChargesBeforePayments, closing.invoice}))
            return false;
    }
    return true;
}

// Runs the statements over both files in one transaction, the invoice file
// attached to the data file's connection; true when all of it landed.
bool runInvoiceRemoval(OBDataBase& data, const QString& invoiceFile, const QStringList& statements, int number,
                       bool returnEntries)
{
    // Leaving the scope rolls an unfinished change back, then detaches.
    InvoiceFileAttachment attachment(data, invoiceFile, kInvoiceRestoreLabel);
    if (!attachment.Attached())
        return false;
    Transaction change(&data, kInvoiceRestoreLabel);
    if (!change.Begun())
        return false;
    // An invoice whose balance a later one carries forward stays: giving
    // its own carried balance back would count that money twice. Callers
    // tell the user first; this holds inside the change itself.
    const auto carriers = InvoiceStore::CarryingLines(data, InvoiceFileAttachment::Schema(), number, kInvoiceRestoreLabel);
    if (!carriers || !carriers->AtEnd())
        return false;
    if (!reopenCarriedBalances(data, InvoiceFileAttachment::Schema(), number))
        return false;
    for (const QString& sql : statements) {
        // Statements without a parameter take no value.
        const QVariantList values = sql.contains(u'?') ? QVariantList{number} : QVariantList{};
        if (!QMDQuery::execute(&data, kInvoiceRestoreLabel, sql, values))
            return false;
    }
    // Entries billed again are figured with the current rates at the next
    // start.
    if (returnEntries && !RerateMark::Forget(&data, kInvoiceRestoreLabel))
        return false;
    return change.Commit();
}

} // namespace

std::unique_ptr<RecordSet> InvoiceStore::ClosingLines(OBDataBase& database, const QString& schema, int number,
                                                      const char* label)
{
    // The closing writes the line below grid 0 under an id and a job id of
    // its own (both below 0), its note the invoice label and the number: the
    // note ends in " " and the number, compared whole.
    return QMDQuery::selectRows(
        &database, label,
        QStringLiteral("SELECT ind_ID, ind_InvoiceNum, ind_Total FROM %1.InvoiceDataTable WHERE ind_InvoiceNum <> ?1 "
                       "AND ind_GridNum < 0 AND ind_JobID < 0 AND ind_EntryID < 0 "
                       "AND substr(ind_Note, -length(?2)) = ?2")
            .arg(schema),
        {number, QStringLiteral(" ") + QString::number(number)});
}

std::unique_ptr<RecordSet> InvoiceStore::CarryingLines(OBDataBase& database, const QString& schema, int number,
                                                       const char* label)
{
    // The lines ClosingLines finds for a later invoice, seen from the
    // invoice they close: below grid 0 in its own rows, the note ending in
    // " " and the later invoice's number.
    return QMDQuery::selectRows(
        &database, label,
        QStringLiteral("SELECT DISTINCT later.in_Number, line.ind_Total FROM %1.InvoiceDataTable AS line JOIN "
                       "%1.InvoiceTable AS later ON later.in_Number <> ?1 AND substr(line.ind_Note, "
                       "-length(' ' || later.in_Number)) = ' ' || later.in_Number WHERE line.ind_InvoiceNum = ?1 "
                       "AND line.ind_GridNum < 0 AND line.ind_JobID < 0 AND line.ind_EntryID < 0 "
                       "ORDER BY later.in_Number")
            .arg(schema),
        {number});
}

namespace {

// The balances the lines of a query on the invoice file carry: the other
// invoice's number in the column numbered, the closing line's amount (the
// balance with its sign reversed) in the one after it.
QList<InvoiceStore::CarriedBalance> carriedBalancesOf(const std::unique_ptr<RecordSet>& lines, int numberColumn)
{
    QList<InvoiceStore::CarriedBalance> balances;
    for (; lines && !lines->AtEnd(); lines->MoveNext())
        balances.append(
            {static_cast<int>(lines->Int(numberColumn)),
             Utilities::QMRound(-InvoiceStoredText::ReadAmount(lines->IdxField(numberColumn + 1).toString()).value_or(0))});
    return balances;
}

} // namespace

QList<InvoiceStore::CarriedBalance> InvoiceStore::CarriedBy(int number)
{
    return Trail("InvoiceStore.CarriedBy", [&] {
        OBDataBase* invoiceDB = DBOps::InvoiceDB();
        if (!invoiceDB || number < 1)
            return QList<CarriedBalance>{};
        return carriedBalancesOf(CarryingLines(*invoiceDB, QStringLiteral("main"), number, "InvoiceStore.CarriedBy"), 0);
    });
}

QList<InvoiceStore::CarriedBalance> InvoiceStore::CarriedBalances(int number)
{
    return Trail("InvoiceStore.CarriedBalances", [&] {
        OBDataBase* invoiceDB = DBOps::InvoiceDB();
        if (!invoiceDB || number < 1)
            return QList<CarriedBalance>{};
        return carriedBalancesOf(
            ClosingLines(*invoiceDB, QStringLiteral("main"), number, "InvoiceStore.CarriedBalances"), 1);
    });
}

QList<int> InvoiceStore::CarriedFrom(int number)
{
    return Trail("InvoiceStore.CarriedFrom", [&] {
        QList<int> earlier;
        OBDataBase* invoiceDB = DBOps::InvoiceDB();
        if (!invoiceDB || number < 1)
            return earlier;
        const auto closings = ClosingLines(*invoiceDB, QStringLiteral("main"), number, "InvoiceStore.CarriedFrom");
        for (; closings && !closings->AtEnd(); closings->MoveNext()) {
            const int invoice = static_cast<int>(closings->Int(1));
            if (!earlier.contains(invoice))
                earlier << invoice;
        }
        return earlier;
    });
}

QString InvoiceStore::ChangeFailureText(const QString& first, const QString& kept)
{
    OBDataBase* data = DBOps::DataDB();
    return WriteFailure::Text(first,
                              {{QStringLiteral("data file"), data ? data->FilePath() : QString()},
                               {QStringLiteral("invoice file"), DBOps::gInvoiceFile()}},
                              data ? data->FailureCause() : QString(), kept);
}

bool InvoiceStore::DeleteSavedInvoice(bool returnEntries)
{
    return Trail("InvoiceStore.DeleteSavedInvoice", [&] {
        OBDataBase* data = DBOps::DataDB();
        const QString invoiceFile = DBOps::gInvoiceFile();
        if (!data || !DBOps::InvoiceDB() || invoiceFile.isEmpty() || m_invoice.InvoiceNum < 1)
            return false;
        // The number is kept as used in the same change, so it is never
        // proposed again.
        const QString schema = InvoiceFileAttachment::Schema();
        const QStringList statements =
            invoiceUsedNumberStatements(schema) + invoiceRemovalStatements(schema, returnEntries);
        if (!runInvoiceRemoval(*data, invoiceFile, statements, m_invoice.InvoiceNum, returnEntries))
            return false;
        m_invoice.MakeClean();
        return true;
    });
}
