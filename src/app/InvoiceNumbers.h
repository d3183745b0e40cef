#pragma once

#include "data/PendingExport.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

class OBDataBase;

// Invoice numbers, one sequence for printed and LEDES invoices: the number
// a new invoice is offered and the checks of a number before an invoice is
// made. A number is in use once a saved invoice (InvoiceTable) or an
// invoice line (InvoiceDataTable) of the open invoice file carries it, once
// a deleted invoice carried it (kUsedNumberTable), or once a LEDES file gave
// it to a client's invoice (kLEDESNumberTable of the main data file). The
// LEDES files made before the data file kept their numbers left only the
// last of them, in the preferences: no proposal goes below it, but a number
// under it that nothing shows used may still be typed (a free paper
// number, say), since which of those numbers those files gave is unknown.
// Nothing reserves a proposal; a LEDES file takes its numbers only in the
// change that marks its entries.
namespace InvoiceNumbers {

// The number a new invoice file starts from.
inline constexpr int kFirstInvoiceNumber = 1001;

// The numbers of deleted invoices, so that none is offered or taken
// again; the table is made by the first deletion.
inline constexpr const char* kUsedNumberTable = "InvoiceUsedNumberTable";

// The numbers LEDES files gave, in the main data file, each with the client
// and the date of its invoice; the table is made by the first LEDES file.
inline constexpr const char* kLEDESNumberTable = PendingExport::kLEDESNumberTable;

// One invoice of a LEDES file.
struct LEDESNumber {
    int number = 0;
    QString client;
    QDate invoiceDate;
};

// Where a number is in use.
struct NumberUse {
    enum class Where { InvoiceLines, SavedInvoice, DeletedInvoice, LEDESFile };
    Where where = Where::SavedInvoice;
    int number = 0;
    // The client and date of the LEDES invoice (LEDESFile only).
    QString client;
    QDate invoiceDate;
};

// The last number the LEDES files made before the data file kept their
// numbers gave, as the preferences keep it; 0 when they tell of none (the
// preferences' starting value is no number given).
[[nodiscard]] int EarlierLEDESNumber();

// One above the highest number of any saved invoice, invoice line, deleted
// invoice or LEDES invoice, and of EarlierLEDESNumber, so a gap below the
// highest is never offered; kFirstInvoiceNumber when there is none above 0. -1 without an invoice
// file, or when a file cannot be read (logged): the caller then leaves its
// number field as it was.
[[nodiscard]] int GetNextInvoiceNum();

// The first number the LEDES invoice page offers: GetNextInvoiceNum's,
// over the invoice file's numbers only when one is open; -1 when a file
// cannot be read (logged) or no number is left.
[[nodiscard]] int GetNextLEDESInvoiceNum();

// Whether no saved, deleted or LEDES invoice bears the number: true without
// an invoice file (as far as LEDES files go), false without a data file and
// when a query fails (logged). Invoice lines of an invoice not saved yet do
// not count here.
[[nodiscard]] bool IsUniqueInvoiceNumber(int number);
// Whether the number may be proposed (from a job number, say): unique as
// above and above EarlierLEDESNumber, which a number typed may be below.
[[nodiscard]] bool IsProposableInvoiceNumber(int number);

// The first number from first to last (both included) in use, and where;
// nothing inside when all are free; nothing at all when a file could not be
// read (logged). countLines: invoice lines count as a use. Without an
// invoice file only LEDES files are asked.
[[nodiscard]] std::optional<std::optional<NumberUse>> FirstUsed(int first, int last, bool countLines);

// The sentence that says where the number is used ("Invoice number 1008
// was given to Adams & Sons in a LEDES file dated 3/1/26.").
[[nodiscard]] QString WhereUsed(const NumberUse& use);

// The refusal of a typed number that a saved, deleted or LEDES invoice
// bears, naming where; empty when the number is free, a message saying so
// when it could not be checked.
[[nodiscard]] QString UsedNumberRefusal(int number);

// Whether a new invoice may take the number; false after telling the user
// why not: no invoice file, lines, a saved, a deleted or a LEDES invoice
// that carry the number, or a check that could not be made.
[[nodiscard]] bool DupInvoiceNumberCheck(int number);

// Whether a LEDES file may number count invoices from first on; false after
// telling the user the first number in use and where, or that the numbers
// could not be checked. True for no invoices.
[[nodiscard]] bool LEDESNumbersCheck(int first, int count);

// Records the invoices a LEDES file holds in the main data file, inside
// the caller's change (the table is made when missing); false when a
// statement failed (logged under the label).
[[nodiscard]] bool RecordLEDESNumbers(OBDataBase* dataDB, const QList<LEDESNumber>& invoices, const char* label);

} // namespace InvoiceNumbers
