#pragma once

#include <QList>
#include <QString>
#include <optional>

// The values the pages of the invoice setup window hold, as plain data: a
// page answers its choices and takes them back, and InvoiceSetup makes the
// invoice (or a QuickInvoice) from them.

// The page "What to include": the kinds of entries and the billing period.
// The client and the projects chosen live in the setup itself.
struct InvoiceIncludeChoices {
    // The six kind boxes, box 0 first.
    QList<bool> kinds = QList<bool>(6, false);
    // The period's fields as they read (a date shown is read with its year
    // in full).
    QString start;
    QString end;

    bool operator==(const InvoiceIncludeChoices&) const = default;
};

// The page "How to show it".
struct InvoiceShowChoices {
    QString number;
    // The invoice date field as it reads.
    QString invoiceDate;
    QString title;
    QString description;
    bool summarize = false;
    // The sort row's text.
    QString sortText;
    // A subtotal box's state while the box is offered, none while it is not
    // (setting none leaves the box as it is).
    std::optional<bool> subtotal;
    std::optional<bool> timeExpenseSubtotal;
    bool pageBreaks = false;
    int descriptions = 0;
    int jobPO = 0;
    int jobPOPosition = 0;
    bool retainerActivity = false;
    // The interest field's text (a balance-forward invoice only).
    QString interest;

    bool operator==(const InvoiceShowChoices&) const = default;
};

// The page "Options".
struct InvoiceOptionChoices {
    // 0 the header, 1 the footer, 2 not shown.
    int amountDue = 0;
    bool clientNames = false;
    bool headerFirstPage = false;
    bool omitDate = false;
    bool omitNumber = false;
    bool omitProjectTotals = false;
    bool backgroundFirstPage = false;

    bool operator==(const InvoiceOptionChoices&) const = default;
};
