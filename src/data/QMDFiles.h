#pragma once

#include <QString>
#include <memory>

class CategoryListing;
class DataEntry;
class ListItemInterface;
class OBDataBase;

// The queries on the open main data file (DBOps::DataDB) that records and
// windows share. The application holds one object; while it lives it is the
// current one, reached through Instance() by code that has no application
// object at hand (opening the data file, the data layer, tests).
class QMDFiles {
public:
    // Becomes the current object.
    QMDFiles();
    // Stops being the current object.
    ~QMDFiles();
    QMDFiles(const QMDFiles&) = delete;
    QMDFiles& operator=(const QMDFiles&) = delete;

    // The current object; null while none exists.
    [[nodiscard]] static QMDFiles* Instance();

    // The list item of the type ("Category", "Client", "Project") with the
    // id; null when no row has it, its name is empty, or no data file is
    // open. Category 0 is the standard hourly-rate category, given only
    // while the standard-rate mode (BytePrefs 58) is on; category -11 is the
    // invoice category.
    [[nodiscard]] std::shared_ptr<ListItemInterface> FindItemByID(const QString& listType, int id);

    // The list item of the type named exactly so (letter case ignored;
    // wildcard characters are plain characters); null when none. Only
    // "Category" is looked up by name.
    [[nodiscard]] std::shared_ptr<ListItemInterface> FindItemByName(const QString& listType, const QString& name);

    // The client of the project (of an archived one with the flag); -1 when
    // there is no such project.
    [[nodiscard]] int ClientIDFromJobID(int jobID, bool archived);

    // The hourly rate of the standard hourly-rate category for an entry of
    // the project: the client's rate (BytePrefs 58 = 1) or the project's
    // (58 = 2). False, leaving the rate as it was, when there is no data
    // file, the mode is off or the client or project has no row.
    bool GetStandardBillRate(const DataEntry& entry, double& rate);
    bool GetStandardBillRate(int jobID, double& rate);

    // The stored entry with the id, null when no row has it.
    [[nodiscard]] std::unique_ptr<DataEntry> FindEntryByID(int id);
    [[nodiscard]] std::unique_ptr<DataEntry> GetEntryByID(int id);

    // The invoice category (id -11): its row; else a category carrying its
    // name (StringPrefs 68) moved to -11; else a new one. Null when no data
    // file is open or it cannot be made.
    [[nodiscard]] std::shared_ptr<CategoryListing> InvoiceCategoryListing();

    // Writes the invoice category under id -11 (named after StringPrefs 68,
    // type 3, no rate), updating the row when it exists; null when the save
    // failed.
    [[nodiscard]] std::shared_ptr<CategoryListing> MakeInvoiceCategoryListing();

    // Moves the category named like the invoice category (StringPrefs 68)
    // to id -11 and type 3, together with the entries, daily-log entries
    // and rates that name it, in one transaction; the moved category, or
    // null when there is none or the move failed (nothing changed then).
    [[nodiscard]] std::shared_ptr<CategoryListing> CheckForExistingInvoiceCategory(OBDataBase* database);

    // Deletes every daily-log entry, with its task details when the flag is
    // set, in one transaction; false when no data file is open or the
    // deletion failed.
    bool ClearDLEntries(bool withDetails);

    // ---- Item lookups, id lists and list arrays (helper "queries-a") ----

    // ---- Project, entry, daily-log, invoice, rate and task-detail queries (helper "queries-b") ----
};
