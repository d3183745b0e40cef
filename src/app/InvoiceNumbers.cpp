#include "app/InvoiceNumbers.h"

#include "core/Globals.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/Trail.h"
#include "core/UtilitiesDates.h"
#include "data/DBOps.h"
#include "data/OBDataBase.h"
#include "data/QMDQuery.h"
#include "data/RecordSet.h"

#include <algorithm>
#include <array>
#include <limits>

namespace {

using InvoiceNumbers::NumberUse;
using Where = NumberUse::Where;

// One place a number can be used: its table, its number column, its file,
// and whether the table is made only when first needed.
struct NumberSource {
    Where where;
    const char* table;
    const char* column;
    bool inDataFile;
    bool madeWhenNeeded;
};

// In the order a number's uses are told.
constexpr std::array kNumberSources{
    NumberSource{Where::InvoiceLines, "InvoiceDataTable", "ind_InvoiceNum", false, false},
    NumberSource{Where::SavedInvoice, "InvoiceTable", "in_Number", false, false},
    NumberSource{Where::DeletedInvoice, InvoiceNumbers::kUsedNumberTable, "inu_Number", false, true},
    NumberSource{Where::LEDESFile, InvoiceNumbers::kLEDESNumberTable, "lin_Number", true, true},
};

// The file of the source; null when it is not open.
OBDataBase* sourceFile(const NumberSource& source)
{
    return source.inDataFile ? DBOps::DataDB() : DBOps::InvoiceDB();
}

// Whether the source is there to be read: its file is open and, for a
// table made when first needed, holds it. A table every file holds is
// always read, so a file that lacks it fails the check.
bool sourceReadable(const NumberSource& source)
{
    OBDataBase* db = sourceFile(source);
    return db && (!source.madeWhenNeeded || db->TableExists(QString::fromLatin1(source.table)));
}

// The highest number of the source, 0 when it holds none (or is not
// there); nothing when the query failed (logged).
std::optional<qint64> highestOf(const NumberSource& source, const QString& label)
{
    if (!sourceReadable(source))
        return 0;
    const auto rows = QMDQuery::selectRows(
        sourceFile(source), label,
        QStringLiteral("SELECT MAX(%1) FROM %2").arg(QLatin1String(source.column), QLatin1String(source.table)));
    if (!rows)
        return std::nullopt;
    return rows->AtEnd() || rows->IsNull(0) ? 0 : std::max<qint64>(0, rows->Int(0));
}

// The lowest number of the source from first to last, with the client and
// date of a LEDES invoice; nothing inside when none; nothing when the
// query failed (logged).
std::optional<std::optional<NumberUse>> lowestOf(const NumberSource& source, int first, int last,
                                                 const QString& label)
{
    if (!sourceReadable(source))
        return std::optional<NumberUse>();
    const bool ledes = source.where == Where::LEDESFile;
    const QString columns = ledes ? QStringLiteral("lin_Number, lin_ClientName, lin_InvoiceDate")
                                  : QString::fromLatin1(source.column);
    const auto rows = QMDQuery::selectRows(sourceFile(source), label,
                                           QStringLiteral("SELECT %1 FROM %2 WHERE %3 BETWEEN ? AND ? ORDER BY %3 "
                                                          "LIMIT 1")
                                               .arg(columns, QLatin1String(source.table),
                                                    QLatin1String(source.column)),
                                           {first, last});
    if (!rows)
        return std::nullopt;
    if (rows->AtEnd())
        return std::optional<NumberUse>();
    NumberUse use;
    use.where = source.where;
    use.number = static_cast<int>(rows->Int(0));
    if (ledes) {
        use.client = rows->Text(1);
        if (!rows->IsNull(2))
            use.invoiceDate = Utilities::DateFromInteger(static_cast<qint32>(rows->Int(2)));
    }
    return std::optional<NumberUse>(use);
}

// One above the highest number of the sources and of the earlier LEDES
// files, or kFirstInvoiceNumber when none is above 0; -1 when a query
// failed or no whole number is left.
int nextAbove(bool invoiceFile, const QString& label)
{
    qint64 highest = InvoiceNumbers::EarlierLEDESNumber();
    for (const NumberSource& source : kNumberSources) {
        if (!source.inDataFile && !invoiceFile)
            continue;
        const auto found = highestOf(source, label);
        if (!found)
            return -1;
        highest = std::max(highest, *found);
    }
    if (highest <= 0)
        return InvoiceNumbers::kFirstInvoiceNumber;
    if (highest >= std::numeric_limits<int>::max())
        return -1;
    return static_cast<int>(highest + 1);
}

const QString kNotChecked = QStringLiteral("The invoice number could not be checked in your invoice database. "
                                           "Please try again.");

} // namespace

namespace InvoiceNumbers {

int EarlierLEDESNumber()
{
    const int last = Prefs::ShortPrefs(Prefs::kLastLedesInvoiceNumber);
    // Preferences start at the first invoice number, which no file gave:
    // the first LEDES file takes it, as the first printed invoice does.
    if (last <= 0 || last == kFirstInvoiceNumber)
        return 0;
    return last;
}

int GetNextInvoiceNum()
{
    return Trail("InvoiceNumbers.GetNextInvoiceNum", [&] {
        if (!DBOps::InvoiceDB())
            return -1;
        // A saved invoice keeps its number even when its lines are gone; so
        // do a deleted invoice and a LEDES file's invoices.
        return nextAbove(true, QStringLiteral("App.GetNextInvoiceNum"));
    });
}

int GetNextLEDESInvoiceNum()
{
    return Trail("InvoiceNumbers.GetNextLEDESInvoiceNum", [&] {
        return nextAbove(DBOps::InvoiceDB() != nullptr, QStringLiteral("App.GetNextLEDESInvoiceNum"));
    });
}

std::optional<std::optional<NumberUse>> FirstUsed(int first, int last, bool countLines)
{
    return Trail("InvoiceNumbers.FirstUsed", [&]() -> std::optional<std::optional<NumberUse>> {
        std::optional<NumberUse> lowest;
        // The last number of the earlier LEDES files only keeps proposals
        // above it: a number below it that no table shows used is free.
        for (const NumberSource& source : kNumberSources) {
            if (source.where == Where::InvoiceLines && !countLines)
                continue;
            const auto found = lowestOf(source, first, last, QStringLiteral("App.IsUniqueInvoiceNumber"));
            if (!found)
                return std::nullopt;
            // The first source told wins a number used twice.
            if (*found && (!lowest || (*found)->number < lowest->number))
                lowest = *found;
        }
        return lowest;
    });
}

QString WhereUsed(const NumberUse& use)
{
    const QString number = QString::number(use.number);
    switch (use.where) {
    case Where::InvoiceLines:
        return QStringLiteral("Invoice number %1 is on entries in your invoice database.").arg(number);
    case Where::SavedInvoice:
        return QStringLiteral("Invoice number %1 is a saved invoice in your invoice database.").arg(number);
    case Where::DeletedInvoice:
        return QStringLiteral("Invoice number %1 was a deleted invoice's number.").arg(number);
    case Where::LEDESFile:
        return use.invoiceDate.isValid()
                   ? QStringLiteral("Invoice number %1 was given to %2 in a LEDES file dated %3.")
                         .arg(number, use.client, Utilities::ShortDateText(use.invoiceDate))
                   : QStringLiteral("Invoice number %1 was given to %2 in a LEDES file.").arg(number, use.client);
    }
    return {};
}

bool IsProposableInvoiceNumber(int number)
{
    return number > EarlierLEDESNumber() && IsUniqueInvoiceNumber(number);
}

bool IsUniqueInvoiceNumber(int number)
{
    return Trail("InvoiceNumbers.IsUniqueInvoiceNumber", [&] {
        if (!DBOps::DataDB())
            return false;
        const auto used = FirstUsed(number, number, false);
        return used.has_value() && !used->has_value();
    });
}

QString UsedNumberRefusal(int number)
{
    return Trail("InvoiceNumbers.UsedNumberRefusal", [&]() -> QString {
        if (!DBOps::DataDB())
            return kNotChecked;
        const auto used = FirstUsed(number, number, false);
        if (!used)
            return kNotChecked;
        if (!*used)
            return {};
        // A saved invoice is told as the invoice setup always told it.
        if ((*used)->where == Where::SavedInvoice)
            return QStringLiteral("There is already an invoice with number %1. Please enter a unique invoice number.")
                .arg(number);
        return WhereUsed(**used) + QStringLiteral(" Please enter a different invoice number.");
    });
}

bool DupInvoiceNumberCheck(int number)
{
    return Trail("InvoiceNumbers.DupInvoiceNumberCheck", [&] {
        if (!DBOps::InvoiceDB()) {
            Globals::MyAlert(QStringLiteral("Can't access the invoice database."), true);
            return false;
        }
        const auto used = FirstUsed(number, number, true);
        // A number that could not be checked is not handed on as free.
        if (!used) {
            Globals::MyAlert(kNotChecked, true);
            return false;
        }
        if (!*used)
            return true;
        const QString text = QString::number(number);
        switch ((*used)->where) {
        case Where::InvoiceLines:
            Globals::MyAlert(QStringLiteral("You have entries in your invoice database with the invoice number ") +
                                 text + QStringLiteral(". Please enter a different invoice number."),
                             true);
            break;
        case Where::SavedInvoice:
            Globals::MyAlert(QStringLiteral("You have an invoice in your invoice database with the invoice number ") +
                                 text + QStringLiteral(". Please enter a different invoice number."),
                             true);
            break;
        case Where::DeletedInvoice:
            Globals::MyAlert(QStringLiteral("A deleted invoice had the invoice number ") + text +
                                 QStringLiteral(". Please enter a different invoice number."),
                             true);
            break;
        case Where::LEDESFile:
            Globals::MyAlert(WhereUsed(**used) + QStringLiteral(" Please enter a different invoice number."), true);
            break;
        }
        return false;
    });
}

bool LEDESNumbersCheck(int first, int count)
{
    return Trail("InvoiceNumbers.LEDESNumbersCheck", [&] {
        if (count <= 0)
            return true;
        const qint64 last = qint64(first) + count - 1;
        // The numbers beyond the largest whole number are refused by the
        // export itself.
        const int checkedLast = static_cast<int>(std::min<qint64>(last, std::numeric_limits<int>::max()));
        const auto used = FirstUsed(first, checkedLast, true);
        if (!used) {
            Globals::MyAlert(kNotChecked, true);
            return false;
        }
        if (!*used)
            return true;
        const QString numbers =
            count == 1 ? QStringLiteral("The invoice of this export would take the number %1.").arg(first)
                       : QStringLiteral("The %1 invoices of this export would take the numbers %2 to %3.")
                             .arg(count)
                             .arg(first)
                             .arg(last);
        Globals::MyAlert(numbers + QLatin1Char(' ') + WhereUsed(**used) +
                             QStringLiteral(" Please enter a different invoice number."),
                         true);
        return false;
    });
}

bool RecordLEDESNumbers(OBDataBase* dataDB, const QList<LEDESNumber>& invoices, const char* label)
{
    return Trail("InvoiceNumbers.RecordLEDESNumbers", [&] {
        if (invoices.isEmpty())
            return true;
        if (!dataDB)
            return false;
        const QString table = QString::fromLatin1(kLEDESNumberTable);
        if (!QMDQuery::execute(dataDB, label,
                               QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (lin_Number INTEGER PRIMARY KEY, "
                                              "lin_ClientName TEXT, lin_InvoiceDate INTEGER)")
                                   .arg(table)))
            return false;
        const QString insert =
            QStringLiteral("INSERT OR REPLACE INTO %1 (lin_Number, lin_ClientName, lin_InvoiceDate) VALUES (?, ?, ?)")
                .arg(table);
        for (const LEDESNumber& invoice : invoices) {
            const QVariant date = invoice.invoiceDate.isValid() ? QVariant(Utilities::DateInteger(invoice.invoiceDate))
                                                                : QVariant();
            if (!QMDQuery::execute(dataDB, label, insert, {invoice.number, invoice.client, date}))
                return false;
        }
        return true;
    });
}

} // namespace InvoiceNumbers
