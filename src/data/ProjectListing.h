#pragma once

#include "data/DBObj.h"
#include "data/ListItemInterface.h"

#include <QString>
#include <memory>
#include <optional>

class RecordSet;
class ResultRow;

// A project (a job or matter done for one client): a row of ProjectTable
// (columns "pr_"), or of ArchiveTable ("ar_") once the project is archived.
// The same class serves both tables; Archive names the one a save goes to.
class ProjectListing : public DBObj, public ListItemInterface {
public:
    // The name is stored as given, not composed: a name whose composed form
    // another listing of the list already holds keeps its own spelling, so a
    // file holding one name in two Unicode forms keeps both listings.
    bool KeepNameSpelling = false;
    // The id that marks a project made but not stored yet; the job-number and
    // duplicate checks pass it to mean "skip no row".
    static constexpr int kNewProjectID = -1000;

    // An empty, unstored project of the open main data file.
    ProjectListing();
    // A new project (id 0, so the first save inserts it) with the job number.
    ProjectListing(OBDataBase* database, const QString& jobNum);
    // A project from values; every other property keeps its initial value.
    ProjectListing(OBDataBase* database, int projectID, int clientID, const QString& name, const QString& jobNum,
                   const QString& launcher, const QString& custom, double estimate, double billRate);
    // A project from a result row (a record set's current row): of
    // ArchiveTable when archived, else of ProjectTable. A column the row
    // lacks, or a NULL, leaves its property at its initial value.
    ProjectListing(OBDataBase* database, const ResultRow& rs, bool archived = false);

    // A copy for editing: every property, the id and the table included, so
    // saving the copy updates the same row with nothing lost.
    [[nodiscard]] std::unique_ptr<ProjectListing> Clone() const;

    // Inserts the project as a new row (id -1000); the record takes the
    // engine's new id. True when the row was written.
    bool SaveAsNew();

    [[nodiscard]] bool Archive() const { return m_archive; }
    // Sets the flag and at once points the record at ArchiveTable (true) or
    // ProjectTable (false); the id stays. Moving a stored project between the
    // tables takes a save as new (id -1000).
    void Archive(bool value);

    // The estimate, an amount of money kept to the cent (a value that is not
    // a number counts as 0).
    [[nodiscard]] double Estimate() const { return m_estimate; }
    void Estimate(double value);

    [[nodiscard]] QString JobNum() const { return m_jobNum; }
    // The text is kept unchanged (no trimming, no check).
    void JobNum(const QString& value) { m_jobNum = value; }

    // The launcher's absolute path; empty for none. The file may no longer
    // exist: test that before showing or opening it.
    [[nodiscard]] QString Launcher() const { return m_launcher; }
    // Sets the launcher (an empty path clears it).
    void SetLauncher(const QString& path);
    void SetPONum(const QString& text) { PONum = text; }
    void SetProject(const QString& name) { m_name = name; }

    // The client's name, ":" and the project's name; the client's name is
    // empty when the client cannot be found.
    [[nodiscard]] QString GetFullName() const;
    // The job number with the client's code before or after it, as the
    // preferences ask (kCodeInJobNumbers, kJobNumberCodePlacement, kCodeSeparator).
    [[nodiscard]] QString FullJobNum() const;
    // The list line; with split, client name and project name are separate
    // fields. Empty for a project without a client or a name.
    [[nodiscard]] QString FlattenData(bool split) const;

    void AssignID(int value) override { m_id = value; }
    // "Client", "Name", "Job number", "Estimate", "Custom field" and
    // "Billing rate", tab-separated.
    [[nodiscard]] QString DataFields() const override;
    // Full name, job number, estimate, custom field, billing rate and PO
    // number, tab-separated; tabs and line ends inside a field become spaces.
    [[nodiscard]] QString FlattenData() const override;
    // The job number, as text: a project's code in lists.
    [[nodiscard]] QVariant GetCodeOrRate() const override { return m_jobNum; }
    [[nodiscard]] bool GetExluded() const override { return Exclude; }
    [[nodiscard]] int GetID() const override { return m_id; }
    [[nodiscard]] QString Name() const override { return m_name; }
    void Name(const QString& value) override { m_name = value; }

    // The id of the project's client (cl_ID); 0 until one is set.
    int client = 0;
    // The project's custom field ("Custom field" in list files).
    QString customData;
    QString Description;
    // Hidden in lists and choosers.
    bool Exclude = false;
    // Carried, not interpreted (column ExtrnRef).
    QString ExternalReference;
    double LastDate = 0;
    QString PONum;
    // The project's own billing rate.
    double ProjBillRate = 0;
    // Scratch values of the record's users.
    QString temp;
    double TempDouble = 0;

    // --- Other names ---
    [[nodiscard]] bool Archived() const { return Archive(); }
    [[nodiscard]] int JobID() const { return GetID(); }
    void JobID(int value) { AssignID(value); }

protected:
    [[nodiscard]] const RecordColumns* PrepareWrite() override;
    void BindColumns(BoundValues& values) const override;
    [[nodiscard]] bool isNew() const override { return m_id == kNewProjectID || m_id == 0; }
    bool Event_PreSave() override;
    bool Event_Saved() override;

    double m_estimate = 0;
    // The row's id as text, as read.
    QString m_jobID;
    QString m_name;

private:
    // Writes the project's values, typed, into the columns that the row has,
    // in the row of the table Archive names whose id the row holds. 0 on
    // success, -1 on failure or without a database; commits nothing.
    int EditProjectListing(const RecordSet& row, OBDataBase* database);
    // An id above every id of the other project table (ArchiveTable for
    // "pr_", else ProjectTable) and not below the last inserted row id.
    int GetSafeJobID(const QString& ofPrefix);

    // Points prefix and table name at the table of the flag.
    void pointAt(bool archived);

    bool m_archive = false;
    QString m_jobNum;
    QString m_launcher;
    // A stored launcher value that names no readable path, written back
    // unchanged until the launcher is set.
    QString m_launcherStored;
    // The table the record's row is in (true: ArchiveTable), once known from
    // a read or an insert. A stored project is updated there, whatever the
    // flag says, so an update never lands on another table's row of that id.
    std::optional<bool> m_rowInArchive;
    bool m_savingAsNew = false;
};
