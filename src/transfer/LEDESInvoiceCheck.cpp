#include "transfer/LEDESInvoiceCheck.h"

#include "core/Trail.h"
#include "core/UtilitiesDates.h"
#include "core/UtilitiesNumbers.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace {

// A whole number typed into a field: digits only, an empty field being 0;
// nothing for anything else or a number the record cannot hold.
std::optional<int> invoiceCheckNumber(const QString& text)
{
    const QString digits = text.trimmed();
    if (digits.isEmpty())
        return 0;
    if (!std::all_of(digits.cbegin(), digits.cend(), Utilities::IsAsciiDigit))
        return std::nullopt;
    bool ok = false;
    const int number = digits.toInt(&ok);
    if (!ok)
        return std::nullopt;
    return number;
}

QString invoiceCheckRefusal(const char* what)
{
    return QStringLiteral("The %1 must be a whole number no larger than %2.")
        .arg(QString::fromLatin1(what))
        .arg(std::numeric_limits<int>::max());
}

} // namespace

LEDESInvoiceCheck::LEDESInvoiceCheck(const Entry& entry)
{
    Trail("LEDESInvoiceCheck.Check", [&] {
        m_info.Description = entry.Description.trimmed();
        if (m_info.Description.isEmpty()) {
            m_refusal = QStringLiteral("You need to supply an invoice description.");
            m_refused = Field::Description;
            return;
        }

        // Every date must read back as the field shows it: a period never
        // falls back on a date the user has since typed over.
        QString failed;
        const struct {
            const QString& text;
            QDate& date;
            const char* name;
            Field field;
        } dates[] = {{entry.InvoiceDate, m_info.InvoiceDate, "Invoice date", Field::InvoiceDate},
                     {entry.StartDate, m_info.StartDate, "Start date", Field::StartDate},
                     {entry.EndDate, m_info.EndDate, "End date", Field::EndDate}};
        for (const auto& date : dates) {
            QDate read;
            if (Utilities::validDate(date.text.trimmed(), read, 0)) {
                date.date = read;
            } else {
                failed += QString::fromLatin1(date.name) + QLatin1Char('\n');
                if (m_refused == Field::None)
                    m_refused = date.field;
            }
        }
        if (!failed.isEmpty()) {
            m_refusal = QStringLiteral("There was a problem interpreting one or more dates entered: \n") + failed;
            return;
        }

        const auto number = invoiceCheckNumber(entry.InvoiceNumber);
        if (!number) {
            m_refusal = invoiceCheckRefusal("invoice number");
            m_refused = Field::InvoiceNumber;
            return;
        }
        const auto first = invoiceCheckNumber(entry.FirstNumber);
        if (!first) {
            // Quoted as typed: the field keeps every key.
            m_refusal = QStringLiteral("\u201C%1\u201D is not a whole number. ").arg(entry.FirstNumber.trimmed())
                        + invoiceCheckRefusal("first item number");
            m_refused = Field::FirstNumber;
            return;
        }
        m_info.InvoiceNum = *number;
        m_info.FirstNumber = *first;
    });
}
