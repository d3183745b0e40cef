#pragma once

#include "transfer/InvoiceInfo.h"

#include <QString>

// The rule of the LEDES invoice page: the values as the user typed them
// become the invoice's data, or are refused with the message to show.
class LEDESInvoiceCheck {
public:
    // The page's texts.
    struct Entry {
        QString InvoiceNumber;
        QString Description;
        QString InvoiceDate;
        QString StartDate; // the billing period's fields
        QString EndDate;
        QString FirstNumber;
    };

    // Checks the entry. A blank description is told first; then every date
    // that does not read as a typed date, all in one message; then a number
    // that is no whole number from 0 up or too large to keep.
    explicit LEDESInvoiceCheck(const Entry& entry);

    // The field of the entry a refusal is about, where the user corrects it
    // (the first of several dates refused together).
    enum class Field { None, InvoiceNumber, Description, InvoiceDate, StartDate, EndDate, FirstNumber };

    [[nodiscard]] bool Passed() const { return m_refusal.isEmpty(); }
    // The invoice's data (law firm id aside); meaningful when Passed().
    [[nodiscard]] const InvoiceInfo& Info() const { return m_info; }
    // Why the entry was refused; empty when it passed.
    [[nodiscard]] const QString& Refusal() const { return m_refusal; }
    // The field the refusal is about; None when the entry passed.
    [[nodiscard]] Field RefusedField() const { return m_refused; }

private:
    InvoiceInfo m_info;
    QString m_refusal;
    Field m_refused = Field::None;
};
