#include "transfer/LEDESInvoicePlan.h"

#include "core/Trail.h"
#include "core/UtilitiesDates.h"
#include "data/EntrySelections.h"
#include "data/OBDataBase.h"
#include "data/QMDQuery.h"
#include "transfer/LEDESExporter.h"

#include <QHash>
#include <algorithm>
#include <limits>

std::optional<LEDESInvoicePlan> LEDESInvoicePlan::Read(OBDataBase* db, const QDate& start, const QDate& end,
                                                       int firstInvoiceNumber, const QList<int>& leftOut)
{
    return Trail("LEDESInvoicePlan.Read", [&]() -> std::optional<LEDESInvoicePlan> {
        if (!db)
            return std::nullopt;
        LEDESInvoicePlan plan;
        plan.m_first = firstInvoiceNumber;
        QHash<int, qsizetype> places;
        QList<int> columns;
        const QString sql = EntrySelections::UnexportedEntriesWithCodes() +
                            QStringLiteral(" AND d.de_EntryDate >= ? AND d.de_EntryDate <= ?");
        const bool read = QMDQuery::forEachRow(
            db, "LEDESInvoicePlan.Read", sql, {Utilities::DateInteger(start), Utilities::DateInteger(end)},
            [&](const QueryRow& row) {
                if (columns.isEmpty())
                    columns = LEDESExporter::EntryColumns(row);
                const LEDESExporter::Entry entry = LEDESExporter::ReadEntry(row, columns);
                if (LEDESExporter::KindOf(entry) != LEDESExporter::Kind::Billed)
                    return true;
                auto place = places.constFind(entry.clientID);
                if (place == places.cend()) {
                    Client client;
                    client.id = entry.clientID;
                    client.name = QString::fromUtf8(entry.clientName);
                    place = places.insert(entry.clientID, plan.m_clients.size());
                    plan.m_clients.append(client);
                }
                Client& client = plan.m_clients[*place];
                ++client.entries;
                client.totalCents += LEDESExporter::BilledCents(entry);
                return true;
            });
        if (!read)
            return std::nullopt;
        std::sort(plan.m_clients.begin(), plan.m_clients.end(), [](const Client& a, const Client& b) {
            const int order = QString::compare(a.name, b.name, Qt::CaseInsensitive);
            return order != 0 ? order < 0 : a.id < b.id;
        });
        qint64 number = firstInvoiceNumber;
        for (Client& client : plan.m_clients) {
            client.leftOut = leftOut.contains(client.id);
            if (client.leftOut)
                continue;
            // A number beyond the largest whole number is never given; the
            // export refuses the plan instead.
            client.invoiceNumber = number <= std::numeric_limits<int>::max() ? static_cast<int>(number) : 0;
            ++number;
        }
        return plan;
    });
}

std::optional<qsizetype> LEDESInvoicePlan::IndexOf(int clientID) const
{
    for (qsizetype i = 0; i < m_clients.size(); ++i) {
        if (m_clients.at(i).id == clientID)
            return i;
    }
    return std::nullopt;
}

int LEDESInvoicePlan::InvoiceCount() const
{
    return static_cast<int>(std::count_if(m_clients.cbegin(), m_clients.cend(),
                                          [](const Client& client) { return !client.leftOut; }));
}
