#pragma once

#include "data/ListKind.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

class CategoryListing;
class ClientListing;
class DataEntry;
class DetailItem;
class ListFilterProxy;
class ListItemInterface;
class ListModel;
class OBDataBase;
class ProjectListing;
class RecordSet;
class StringArray;
class UserListing;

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

    // The list item of the list with the id; null when no row has it, its
    // name is empty or no data file is open.
    // Category 0 is the standard hourly-rate category, given only while the
    // standard-rate mode (kStandardRateMode) is on; category -11 is the invoice
    // category. Either only when its row exists.
    [[nodiscard]] std::shared_ptr<ListItemInterface> FindItemByID(ListKind kind, int id);

    // The list item of the list named exactly so (letter case ignored, a
    // name in the exact letter case found first; "%" and "_" are plain
    // characters); null when none. A project (active or archived) is named
    // "Client:Project": the client is found first, then its project; a name
    // without a colon finds none, and text after a second colon is ignored.
    [[nodiscard]] std::shared_ptr<ListItemInterface> FindItemByName(ListKind kind, const QString& name);

    // The client of the project (of an archived one with the flag); -1 when
    // there is no such project.
    [[nodiscard]] int ClientIDFromJobID(int jobID, bool archived);

    // The hourly rate of the standard hourly-rate category for an entry of
    // the project: the client's rate (kStandardRateMode 1) or the project's
    // (58 = 2). False, leaving the rate as it was, when there is no data
    // file, the mode is off or the client or project has no row.
    bool GetStandardBillRate(const DataEntry& entry, double& rate);
    bool GetStandardBillRate(int jobID, double& rate);

    // The stored entry with the id, without its task details; null when
    // no row has it.
    [[nodiscard]] std::unique_ptr<DataEntry> FindEntryByID(int id);
    // The same with the entry's task details.
    [[nodiscard]] std::unique_ptr<DataEntry> GetEntryByID(int id);

    // The invoice category (id -11): its row; else a category carrying its
    // name (kInvoiceCategoryName) moved to -11; else a new one. Null when no data
    // file is open or it cannot be made.
    [[nodiscard]] std::shared_ptr<CategoryListing> InvoiceCategoryListing();

    // Writes the invoice category under id -11 (named after kInvoiceCategoryName,
    // type 3, no rate), updating the row when it exists; null when the save
    // failed.
    [[nodiscard]] std::shared_ptr<CategoryListing> MakeInvoiceCategoryListing();

    // Moves the category named like the invoice category (kInvoiceCategoryName)
    // to id -11 and type 3, together with the entries, daily-log entries
    // and rates that name it, in one transaction; the moved category, or
    // null when there is none or the move failed (nothing changed then).
    [[nodiscard]] std::shared_ptr<CategoryListing> CheckForExistingInvoiceCategory(OBDataBase* database);

    // Deletes every daily-log entry, with its task details when the flag is
    // set, in one transaction; false when no data file is open or the
    // deletion failed.
    bool ClearDLEntries(bool withDetails);

    // ---- Item lookups, id lists and list arrays ----

    // Every item of the list, hidden ones only with the flag or while the
    // list manager shows that tab's hidden items (kHideClients to kHideTimekeepers).
    // Projects come by client name and project name (archived ones left
    // out), other types by name. An entry is null where the item is not
    // given (empty name; category 0 outside the standard-rate mode).
    // Empty without a data file.
    [[nodiscard]] std::vector<std::shared_ptr<ListItemInterface>> GetAllItemsOfSpecifiedType(ListKind kind,
                                                                                           bool includeExcluded);
    // The n-th item of the list counting from 1 (n below 1 counts as 1):
    // projects in their order above, other types in the engine's row
    // order; null past the last row and where the item is not given.
    [[nodiscard]] std::shared_ptr<ListItemInterface> GetNthItemOfSpecifiedType(int n, ListKind kind);

    // The id of the client with the name (letter case ignored, the exact
    // case first); 0 when there is none, -1 without a data file.
    [[nodiscard]] int ClientIDFromName(const QString& name);
    // The name of the client with the id; "" when there is none.
    [[nodiscard]] QString ClientNameFromID(int id);

    // The ids of the list as decimal texts, in text order (categories: by
    // name, without 0 and -11); null without a data file.
    [[nodiscard]] std::shared_ptr<StringArray> GetIDArray(ListKind kind);
    // The ids of the list joined by ","; "" for none.
    [[nodiscard]] QString GetAllIDsForTypeAsString(ListKind kind);
    // The highest id of the list's table: 0 when it is empty, -1 when it
    // cannot be read.
    [[nodiscard]] int LastTableID(ListKind kind);
    // An id for a new timekeeper: 101 for the first, else one above the
    // highest.
    [[nodiscard]] int GetUniqueUserID();
    // The timekeeper with the id, or named so (letter case ignored, the
    // exact case first); null when none or without a data file.
    [[nodiscard]] std::unique_ptr<UserListing> FindUser(int id);
    [[nodiscard]] std::unique_ptr<UserListing> FindUser(const QString& name);
    // Whether the database (the main data file's when null) has the table;
    // names compare without regard to letter case, as the engine does.
    [[nodiscard]] bool HasTable(const QString& tableName, OBDataBase* database = nullptr);

    // The cached pop-up list of the list, built from the list's model on
    // first request; with the flag the model is read again first. Markups
    // are read anew on every request. The shown texts of the model's rows
    // in its order, after the empty placeholder at 0; rows with an empty
    // shown text are left out, hidden ones are not. A rebuild replaces the
    // cache and leaves a list handed out before as it was. Null without a
    // data file (projects and archived projects: an empty list).
    [[nodiscard]] std::shared_ptr<StringArray> GetListArray(ListKind kind, bool rebuild);

    // The model of the list (see ListModel), owned by this object, read on
    // first request (again while no data file was open) and kept until
    // ReloadModel or GetListArray(kind, true).
    [[nodiscard]] ListModel* Model(ListKind kind);
    // Reads the list's model again (its views see a reset); the cached
    // pop-up list is built anew on its next request.
    void ReloadModel(ListKind kind);
    // Sets the proxy to leave out what the list manager hides on the
    // list's tab (BoolPrefs 146-150): hidden items, and on the project tab
    // also the projects of hidden clients. Glossary items and archived
    // projects are never hidden.
    static void ApplyHideSettings(ListKind kind, ListFilterProxy& proxy);

    // The sorted project names of the client (archived ones with the flag);
    // null when it has none or without a data file.
    [[nodiscard]] std::shared_ptr<StringArray> GetClientProjectArray(int clientID, bool includeArchived);

    // The condition that leaves out hidden projects (kHideProjects) and the
    // projects of hidden clients (kHideClients); "" when neither applies.
    [[nodiscard]] static QString ExcludedProjectQueryString();
    // The active projects with their clients (cl_ID, cl_Name, cl_Exclude,
    // pr_BillRate in project-rate mode, pr_Name, pr_JobNum, pr_Exclude,
    // pr_ID): of the named client unless the name is "" or "All", archived
    // ones with the flag, under the program's own condition, by client and
    // project name with the flag. Null without a data file or on failure.
    [[nodiscard]] static std::unique_ptr<RecordSet> GetProjRecordSet(const QString& clientName, bool sortByName,
                                                                     bool includeArchived, const QString& condition);

protected:
    // The client row with the id as a record; null when none.
    [[nodiscard]] std::shared_ptr<ClientListing> GetClientListing(int id);
    // Asks where to save a new data file; "" when cancelled.
    [[nodiscard]] QString GetSaveDataFileLoc();

private:
    // The models of the lists with their pop-up lists.
    struct Lists;
    std::unique_ptr<Lists> m_lists;

public:
    // ---- Project, entry, daily-log, invoice, rate and task-detail queries ----

    // -- Projects: active ones in ProjectTable, with archived set the rows
    // of ArchiveTable. Nothing found (or no data file): "", -1 or null.

    // "Client:Project" of an active project; "" when there is none. A
    // project whose client row is missing gives ":" and its name.
    [[nodiscard]] QString GetProjectFullName(int projectID);
    // The name of the project's client; "" when there is none.
    [[nodiscard]] QString ClientNameFromJobID(int projectID, bool archived);
    // The project with exactly that job number (letter case ignored).
    [[nodiscard]] std::shared_ptr<ProjectListing> GetProjectByJobNum(const QString& jobNum, bool archived);
    // The n-th project (from 1; below 1 counts as 1) of those with a client
    // row, by client name and project name; null past the last.
    [[nodiscard]] std::shared_ptr<ProjectListing> GetNthProject(int n, bool archived);
    // The project's position in that order (from 1); 0 when it is not
    // among them, -1 when there are none.
    [[nodiscard]] int GetProjectIndex(int projectID, bool archived);
    // One above the highest project id of both tables (1 when both are
    // empty); -1 when it cannot be read.
    [[nodiscard]] int MaxProjID();
    // The number of entries of the cached project (archive) pop-up list.
    [[nodiscard]] int ProjectCount(bool archived);

    // -- Entries of DataEntryTable.

    // The id the engine gives the next stored entry (never one used
    // before); 1 for a new file, -1 without a data file. Only a guide: a
    // stored entry's id is always the one its insert received.
    [[nodiscard]] int GetNextDataEntrySerialNumber();
    // Whether nothing refers to the item any more, so that it may be
    // deleted: a client (active or archived projects), a project, a
    // category, a markup (entries by markup name). False without a data
    // file, for another list and when the check cannot be made.
    [[nodiscard]] bool CheckEntriesForDeletion(ListKind kind, int id);
    // Deletes the project's entries and their task details, in one change
    // (within the caller's transaction when one is open); true when every
    // statement succeeded.
    bool DeleteProjectData(int projectID);
    // The earliest entry day (day number) of the project, of every entry
    // for an id of 0 or below; 0 when none matches, -1 without a data file
    // or when the query fails.
    [[nodiscard]] int FirstProjectDate(int projectID);
    // The latest entry day of the project; 0 when it has none, -1 without
    // a data file or when the query fails.
    [[nodiscard]] int LastProjectDate(int projectID);
    // The net charges of the project's retainer entries (type -4); 0 when
    // there are none, without a data file or when the query fails.
    [[nodiscard]] double ProjectRetainerAmt(int projectID);

    // -- Daily-log settings (the first row of DLItemsTable) and posted days
    // (PostedDatesTable). New data files lack these tables: then the
    // getters give their empty value and the setters change nothing.

    // The daily log's day; a null date when none is stored.
    [[nodiscard]] QDate DLDate();
    // Stores the day; a null date is a failure (NilObjectException).
    void DLDate(const QDate& date);
    [[nodiscard]] bool DLDisabled();
    void DLDisabled(bool value);
    // The stored name; "" when none. An empty name is not stored.
    [[nodiscard]] QString DLName();
    void DLName(const QString& value);
    // Deletes the posted day, whoever it belongs to.
    void DeletePostedDate(int day);
    // The day when the user has it posted; 0 when not, -1 without a data file.
    [[nodiscard]] int FindPostedDateByID(int day, int userID);
    // The posted days from first to last (either may be null: no bound;
    // the time of day counts), newest first, at most 200. Empty without a
    // data file; none when the query fails.
    [[nodiscard]] std::optional<QList<int>> GetPostedDatesIntegerArray(const QDateTime& first, const QDateTime& last);

    // -- The open invoice file.

    // The name of the client of the invoice; "" when there is none.
    [[nodiscard]] QString GetInvoiceClient(int invoiceNumber);
    // Every invoice number in the engine's row order; empty without an
    // invoice file.
    [[nodiscard]] QList<int> GetInvoiceNumbers();

    // -- Mass updates. Each is one change: every row is written or none.
    // False when a statement failed (nothing changed then) or without a
    // data file.

    // The category's rate for the timekeeper and client (-1: every one).
    // A category id below 0 changes nothing.
    bool UpdateRatesForCategory(int categoryID, double rate, int userID, int clientID);
    // A rate row at the category's own rate for every timekeeper and every
    // category that has a rate.
    bool UpdateRatesForClient(int clientID);
    // The same for a new timekeeper over every client.
    bool UpdateRatesForUser(int userID);
    // Recomputes the taxes (tax rates kTax1Rate to kTax3Rate, cumulative
    // kCumulativeTaxes, base kTaxBase) and totals of every taxable entry
    // that is neither invoiced nor exported, as the entry itself figures
    // them (EntryMoney): each part stored to the cent, the total their sum.
    // One change: false, with nothing changed, when a statement failed, and
    // false, telling nothing, when no data file is open.
    bool UpdateTaxes();

    // -- Task details.

    // Writes the entry's details to TaskTable, each under the entry's key
    // (its id, negated for a daily-log entry): a detail whose save moment
    // is stored updates that row, others are added. One change; false when
    // a statement failed.
    bool WriteEntryDetails(DataEntry& entry);

private:
    bool AddEntryDetail(DetailItem& detail, OBDataBase* database, const DataEntry& entry);
    bool EditEntryDetail(DetailItem& detail, const DataEntry& entry, const RecordSet& rs, OBDataBase* database);
};
