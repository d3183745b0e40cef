#pragma once

#include "data/DBObj.h"
#include "data/ListItemInterface.h"

#include <QString>
#include <memory>
#include <vector>

class BillingRate;
class OBDataBase;
class RecordSet;
class ResultRow;

// One timekeeper, a row of UserTable: the name under which the timekeepers'
// exported data names the person (unique in the table), first and last
// name, employee code (external reference), LEDES role and hidden flag.
//
// The record saves itself through DBObj: a save looks for the row with the
// record's id and updates it, or inserts a new row when there is none; a
// positive id is kept for the new row, any other lets the engine number it.
class UserListing : public DBObj, public ListItemInterface {
public:
    // The name is stored as given, not composed: a name whose composed form
    // another listing of the list already holds keeps its own spelling, so a
    // file holding one name in two Unicode forms keeps both listings.
    bool KeepNameSpelling = false;
    // A timekeeper from the current row of the record set; a column the set
    // lacks, or a NULL, leaves its property as it was. The names are taken
    // as stored.
    UserListing(OBDataBase* database, const ResultRow& rs);
    // A timekeeper of that name and id; first and last name derived from
    // the name (see the names rule below).
    UserListing(OBDataBase* database, const QString& name, int id);
    // A timekeeper of that name and employee code; first and last name
    // derived from the name.
    UserListing(OBDataBase* database, const QString& name, const QString& externalReference);
    // A timekeeper named "first last"; first and last name are then derived
    // again from that name, so "Mary Ann" "Smith" ends as "Mary" "Ann Smith".
    UserListing(OBDataBase* database, const QString& firstName, const QString& lastName,
                const QString& externalReference);

    // The names rule: the name is trimmed; a non-empty name is split at its
    // first space into first name and last name (the rest, further spaces
    // kept); a name without a space is the first name and leaves the last
    // name as it was.

    // Sets the id; the table is not touched.
    void AssignID(int value) override;
    // "Name<TAB>ID".
    [[nodiscard]] QString DataFields() const override;
    // "name<TAB>id", tabs and line ends in the name written as spaces; empty
    // when the name is empty.
    [[nodiscard]] QString FlattenData() const override;
    // The employee code.
    [[nodiscard]] QVariant GetCodeOrRate() const override { return ExternalReference; }
    [[nodiscard]] bool GetExluded() const override { return Exclude; }
    [[nodiscard]] int GetID() const override;
    [[nodiscard]] QString Name() const override { return m_name; }
    // Sets the name only; first and last name stay as they are.
    void Name(const QString& value) override { m_name = value; }

    // Save updates the timekeeper's row, or inserts one when no row has its
    // id. False without a database, when the look-up of the row failed
    // (logged; nothing is written then) and when the database refused the
    // write, e.g. a name already taken (the record keeps its id).

    // Appends the timekeeper's rows of BillingRates (main data file) to
    // rates, in the table's order; the list is not emptied first.
    void LoadBillingRates();

    bool Exclude = false;
    QString ExternalReference;
    QString FirstName;
    QString LastName;
    QString LEDESRole;
    std::vector<std::shared_ptr<BillingRate>> rates;
    // Made for the current data import only; never stored.
    bool Temp = false;

protected:
    // The six columns of UserTable other than us_ID.
    [[nodiscard]] const RecordColumns* PrepareWrite() override;
    void BindColumns(BoundValues& values) const override;
    // Looks up the row; a failed look-up cancels the save.
    bool Event_PreSave() override;
    [[nodiscard]] bool isNew() const override { return !RowFound(); }
    [[nodiscard]] std::optional<qint64> InsertID() const override;

    QString m_name;

private:
    void GuessNames();
};
