#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <utility>

class OBDataBase;

// The selections a new invoice is set up from: the clients and projects
// offered, the days the chosen projects' entries cover, and what an earlier
// invoice billed when its balance is carried forward. Every value is bound;
// each function gives its empty answer without a database or when the query
// fails (logged).
namespace InvoiceSelections {

struct ClientRow {
    int id = 0;
    QString name;
    // The name as a chooser shows it: with its code when another client's
    // name reads alike.
    QString shown;
};
struct ProjectRow {
    int id = 0;
    QString name;
    QString jobNum;
    // The row's text: name, " - ", job number.
    [[nodiscard]] QString Text() const;
};

// Every client of the data file (hidden ones too), by name as the engine
// compares it: capitals before small letters.
[[nodiscard]] QList<ClientRow> Clients(OBDataBase* dataDB);
// The active projects of the client with the id, by name without regard to
// case, then by id. Found by the client's id, so two clients of one name
// keep their own projects.
[[nodiscard]] QList<ProjectRow> ActiveProjectsOfClient(OBDataBase* dataDB, int clientID);

// The first and last entry day of the projects' entries; entries without a
// day of their own (0 or below) are passed over, and (0, 0) means none.
// Nothing for no projects.
[[nodiscard]] std::optional<std::pair<int, int>> EntryDays(OBDataBase* dataDB, const QList<int>& projectIDs);

// The projects the invoice of the number billed something on (a net total
// other than 0), from the invoice file, in the file's order.
[[nodiscard]] QList<int> BilledProjects(OBDataBase* invoiceDB, int invoiceNumber);
// The client of the project while the project is active; nothing for an
// archived or unknown project.
[[nodiscard]] std::optional<int> ClientOfActiveProject(OBDataBase* dataDB, int projectID);
// The client the invoice of the number was made for, from the invoice
// file; nothing when the file holds no such invoice or names no client.
[[nodiscard]] std::optional<int> ClientOfInvoice(OBDataBase* invoiceDB, int invoiceNumber);

} // namespace InvoiceSelections
