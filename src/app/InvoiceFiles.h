#pragma once

#include "data/OpenOutcome.h"

#include <QString>
#include <functional>
#include <optional>

// The invoice file: creating one where the user chooses, opening one,
// closing it and reopening at start-up the one that was open last. At most
// one is open (DBOps::InvoiceDB); its location is kept in the string
// preference kInvoiceFile. A pick that is refused or fails leaves the
// invoice file that was open, and its stored location, as they were; the
// main data file, and any file that is not an invoice file, is refused
// before anything is written into it.
class InvoiceFiles {
public:
    // dataFileOpen tells whether the main data file is open (nothing here
    // works without it); invoiceMenuChanged rebuilds the Quick Invoices menu.
    InvoiceFiles(std::function<bool()> dataFileOpen, std::function<void()> invoiceMenuChanged);

    // "<application> Invoices.qmmi", the name a new invoice file is offered.
    [[nodiscard]] static QString SuggestedName();

    // Reopens the stored invoice file, if any: nothing stored, its volume
    // not mounted, the file gone or a folder in its place open nothing and
    // say nothing; a stored file that cannot be opened is told, and the
    // stored location stays.
    void CheckInvoiceFile();

    // Opens the file as the invoice file and stores its location; false,
    // with the open invoice file kept, when it is the main data file, no
    // data file is open or the file cannot be opened as an invoice file.
    bool HandleOpenInvoiceFile(const QString& file);

    // Asks where to create a new invoice file and creates and opens it
    // there; a place on a network volume is refused and asked again. True
    // when a new or existing invoice file chosen is open afterwards. The
    // main data file and files that are not invoice files are refused
    // before anything is written; an existing invoice file is opened as it
    // stands, never emptied. A failed create or open is told.
    bool NewInvoiceFile();

    // The Open Invoice command: the user picks an invoice file, which
    // replaces the open one once it is open. True when it is open. The
    // invoices open on the file it replaces are asked about first (as New
    // Invoice File asks); one kept open keeps the file open.
    bool OpenInvoiceFile();

    // Closes the invoices open on the invoice file (each through its own
    // close question), the invoices window and the invoice file; with
    // forget the stored location is cleared too. False, with the file and
    // every window still open, when an invoice's window stays open.
    bool CloseInvoiceFile(bool forget);

    // Closes the windows of the invoices open on the invoice file, each
    // through its close question; false when one stays open. Installed by
    // the invoices part; with none installed nothing is asked.
    inline static std::function<bool()> CloseOpenInvoices;

    // Whether the path lies on a network volume, where invoice files are
    // not kept.
    [[nodiscard]] static bool IsOnRemoteVolume(const QString& path);

private:
    // HandleOpenInvoiceFile without telling: the open's outcome, or nothing
    // when it was not tried (the main data file, or no data file open).
    std::optional<OpenOutcome> openAsInvoiceFile(const QString& file);

    std::function<bool()> m_dataFileOpen;
    std::function<void()> m_invoiceMenuChanged;
};
