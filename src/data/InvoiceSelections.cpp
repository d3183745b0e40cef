#include "data/InvoiceSelections.h"

#include "core/Trail.h"
#include "data/ListNames.h"
#include "data/OBDataBase.h"
#include "data/QMDQuery.h"
#include "data/RecordSet.h"

#include <QStringList>
#include <QVariantList>

// A failed query is logged under the label of the setup window's step that
// asks for it, as the SQL error log has always named these queries.
namespace InvoiceSelections {

QString ProjectRow::Text() const
{
    return name + QStringLiteral(" - ") + jobNum;
}

QList<ClientRow> Clients(OBDataBase* dataDB)
{
    return Trail("InvoiceSelections.Clients", [&] {
        QList<ClientRow> clients;
        if (!dataDB)
            return clients;
        const auto rows = QMDQuery::selectRows(
            dataDB, "InvoiceSetupWin.ClientList.Open",
            QStringLiteral("SELECT cl_ID, cl_Name, cl_Code FROM ClientTable ORDER BY cl_Name COLLATE QMNOCASE, cl_ID"));
        QList<ListNames::Shown> listed;
        for (; rows && !rows->AtEnd(); rows->MoveNext()) {
            clients.append({static_cast<int>(rows->Int(0)), rows->IdxField(1).toString(), {}});
            listed.append({clients.last().name, rows->IdxField(2).toString(), clients.last().id});
        }
        const QStringList shown = ListNames::Distinguished(listed);
        for (qsizetype i = 0; i < clients.size(); ++i)
            clients[i].shown = shown.at(i);
        return clients;
    });
}

QList<ProjectRow> ActiveProjectsOfClient(OBDataBase* dataDB, int clientID)
{
    return Trail("InvoiceSelections.ActiveProjectsOfClient", [&] {
        QList<ProjectRow> projects;
        if (!dataDB)
            return projects;
        const auto rows = QMDQuery::selectRows(
            dataDB, "InvoiceSetupWin.ShowClientProjects",
            QStringLiteral("SELECT pr_ID, pr_Name, pr_JobNum FROM ProjectTable WHERE pr_Client = ? AND "
                           "(pr_Archive = 0 OR pr_Archive IS NULL) ORDER BY pr_Name COLLATE QMNOCASE, pr_ID"),
            {clientID});
        for (; rows && !rows->AtEnd(); rows->MoveNext())
            projects.append(
                {static_cast<int>(rows->Int(0)), rows->IdxField(1).toString(), rows->IdxField(2).toString()});
        return projects;
    });
}

std::optional<std::pair<int, int>> EntryDays(OBDataBase* dataDB, const QList<int>& projectIDs)
{
    return Trail("InvoiceSelections.EntryDays", [&]() -> std::optional<std::pair<int, int>> {
        if (!dataDB || projectIDs.isEmpty())
            return std::nullopt;
        QStringList marks;
        QVariantList ids;
        for (const int id : projectIDs) {
            marks << QStringLiteral("?");
            ids << id;
        }
        // Entries without a day of their own are passed over, so a period
        // never starts at the beginning of the day count.
        const auto rows = QMDQuery::selectRows(
            dataDB, "InvoiceSetupWin:LoadDefaultDates",
            QStringLiteral("SELECT MIN(de_EntryDate), MAX(de_EntryDate) FROM DataEntryTable WHERE de_EntryDate > 0 "
                           "AND de_JobID IN (%1)")
                .arg(marks.join(u',')),
            ids);
        if (!rows || rows->AtEnd())
            return std::nullopt;
        return std::pair{static_cast<int>(rows->Int(0)), static_cast<int>(rows->Int(1))};
    });
}

QList<int> BilledProjects(OBDataBase* invoiceDB, int invoiceNumber)
{
    return Trail("InvoiceSelections.BilledProjects", [&] {
        QList<int> projects;
        if (!invoiceDB)
            return projects;
        const auto rows = QMDQuery::selectRows(
            invoiceDB, "InvoiceSetupWin.PreviousBalanceSetup",
            QStringLiteral("SELECT int_JobID FROM InvoiceTotalsTable WHERE int_InvoiceNumber = ? AND int_NetTotal <> 0"),
            {invoiceNumber});
        for (; rows && !rows->AtEnd(); rows->MoveNext())
            projects << static_cast<int>(rows->Int(0));
        return projects;
    });
}

std::optional<int> ClientOfActiveProject(OBDataBase* dataDB, int projectID)
{
    return Trail("InvoiceSelections.ClientOfActiveProject", [&]() -> std::optional<int> {
        if (!dataDB)
            return std::nullopt;
        const auto rows = QMDQuery::selectRows(dataDB, "InvoiceSetupWin.PreviousBalanceSetup",
                                               QStringLiteral("SELECT pr_Client FROM ProjectTable WHERE pr_ID = ? AND "
                                                              "(pr_Archive = 0 OR pr_Archive IS NULL)"),
                                               {projectID});
        if (!rows || rows->AtEnd())
            return std::nullopt;
        return static_cast<int>(rows->Int(0));
    });
}

std::optional<int> ClientOfInvoice(OBDataBase* invoiceDB, int invoiceNumber)
{
    return Trail("InvoiceSelections.ClientOfInvoice", [&]() -> std::optional<int> {
        if (!invoiceDB)
            return std::nullopt;
        const auto rows = QMDQuery::selectRows(
            invoiceDB, "InvoiceSetupWin.PreviousBalanceSetup",
            QStringLiteral("SELECT in_Client FROM InvoiceTable WHERE in_Number = ? ORDER BY in_ID LIMIT 1"),
            {invoiceNumber});
        if (!rows || rows->AtEnd() || rows->IdxField(0).isNull() || rows->Int(0) < 1)
            return std::nullopt;
        return static_cast<int>(rows->Int(0));
    });
}

} // namespace InvoiceSelections
