#pragma once

#include "data/DBObj.h"
#include "data/ListItemInterface.h"

#include <QString>

class RecordSet;

// A project record, a row of ProjectTable, or of ArchiveTable once the
// project is archived.
class ProjectListing : public DBObj, public ListItemInterface {
public:
    // The id that marks a project made but not stored yet.
    static constexpr int kNewProjectID = -1000;

    // An empty, unstored project of the open main data file.
    ProjectListing();
    // A project from the current row of the record set: of ArchiveTable
    // (columns "ar_") when archived, else of ProjectTable ("pr_"). A column
    // the set lacks, or a NULL, leaves its field at its default.
    ProjectListing(OBDataBase* database, const RecordSet& rs, bool archived = false);

    [[nodiscard]] QString JobNum() const { return pJobNum; }
    void JobNum(const QString& value) { pJobNum = value; }
    [[nodiscard]] double Estimate() const { return pEstimate; }
    void Estimate(double value) { pEstimate = value; }
    [[nodiscard]] bool Archived() const { return prefix == QLatin1String("ar_"); }

    void AssignID(int value) override { id = value; }
    [[nodiscard]] QString DataFields() const override;
    [[nodiscard]] QString FlattenData() const override;
    [[nodiscard]] QVariant GetCodeOrRate() const override { return BillRate; }
    [[nodiscard]] bool GetExluded() const override { return Exclude; }
    [[nodiscard]] int GetID() const override { return id; }
    [[nodiscard]] QString Name() const override { return pName; }
    void Name(const QString& value) override { pName = value; }

    QString Description;
    QString customData;
    QString PONum;
    // The id of the project's client.
    int client = 0;
    double BillRate = 0;
    QString ExternalRef;
    bool Exclude = false;

protected:
    [[nodiscard]] bool isNew() const override { return id == kNewProjectID || id == 0; }

    QString pName;
    QString pJobNum;
    double pEstimate = 0;
};
