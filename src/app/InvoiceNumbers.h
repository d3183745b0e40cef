#pragma once

class OBDataBase;

// Invoice numbers of the open invoice file (DBOps::InvoiceDB): the number a
// new invoice is offered and the checks of a number before an invoice is
// made. A number is in use once a saved invoice (InvoiceTable) or an
// invoice line (InvoiceDataTable) carries it, or once a deleted invoice
// carried it (kUsedNumberTable); nothing reserves a proposal.
namespace InvoiceNumbers {

// The number a new invoice file starts from.
inline constexpr int kFirstInvoiceNumber = 1001;

// The numbers of deleted invoices, so that none is offered or taken
// again; the table is made by the first deletion.
inline constexpr const char* kUsedNumberTable = "InvoiceUsedNumberTable";


// One above the highest number of any saved invoice, invoice line or
// deleted invoice, so a gap below the highest is never offered; kFirstInvoiceNumber when there
// is none above 0. -1 without an invoice file, or when the file cannot be
// read (logged): the caller then leaves its number field as it was.
[[nodiscard]] int GetNextInvoiceNum();

// Whether no saved or deleted invoice bears the number: true without an invoice file,
// false without a data file and when the query fails (logged). Invoice
// lines of an invoice not saved yet do not count here.
[[nodiscard]] bool IsUniqueInvoiceNumber(int number);

// Whether a new invoice may take the number; false after telling the user
// why not: no invoice file, lines, a saved or a deleted invoice that carry
// the number, or a check that could not be made.
[[nodiscard]] bool DupInvoiceNumberCheck(int number);

} // namespace InvoiceNumbers
