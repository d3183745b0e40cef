#pragma once

#include "data/DBObj.h"
#include "data/ListItemInterface.h"

#include <QString>
#include <memory>
#include <vector>

class RecordSet;
class ResultRow;

// One markup, a row of MarkupTable in the open main data file: a named
// percentage that billing categories and entries take over. Names are
// unique in the table.
//
// The markup saves itself through DBObj into the data file open at the
// save: a save looks for the row with the markup's id and updates it, or
// inserts a new row (whose id the engine gives) when there is none.
//
// The class also keeps the one list of all markups that the pop-up menus
// and the list manager show (GetAll). The list is only refreshed on request.
class MarkupItem : public DBObj, public ListItemInterface {
public:
    // The name is stored as given, not composed: a name whose composed form
    // another listing of the list already holds keeps its own spelling, so a
    // file holding one name in two Unicode forms keeps both listings.
    bool KeepNameSpelling = false;
    using List = std::vector<std::shared_ptr<MarkupItem>>;

    // A markup from the current row of the record set; a column the set
    // lacks, or a NULL, leaves its property at 0, empty or false.
    explicit MarkupItem(const ResultRow& rs);
    // A new, unstored markup (id 0, not excluded); percent as a number of
    // percent (15 means 15 %).
    MarkupItem(const QString& name, double percent);

    // Sets the id; the table is not touched.
    void AssignID(int value) override;
    // "Name<TAB>Percent".
    [[nodiscard]] QString DataFields() const override;
    // "name<TAB>fraction": the percentage divided by 100, two decimals at
    // most, no leading zero and no trailing zero (15 gives ".15", 10 ".1",
    // 0 ".0", 150 "1.5"); tabs and line ends in the name written as spaces.
    // Empty when the name is empty.
    [[nodiscard]] QString FlattenData() const override;
    // The unrounded percentage, a double.
    [[nodiscard]] QVariant GetCodeOrRate() const override { return Percent; }
    [[nodiscard]] bool GetExluded() const override { return Exclude; }
    [[nodiscard]] int GetID() const override;
    [[nodiscard]] QString Name() const override { return m_name; }
    void Name(const QString& value) override { m_name = value; }

    // Save updates the markup's row, or inserts one when no row has its id
    // (the markup then takes the new row's id). An update writes name,
    // percentage and exclude flag. False without a data file, when the
    // look-up of the row failed (logged; nothing is written then) and when
    // the database refused the write, e.g. a name already taken (the markup
    // keeps its id).

    // Every markup of the open data file sorted by name (letter case
    // ignored). The list is kept: without reload, a list holding at least
    // one markup is answered as it is, even when the table has changed since
    // (an empty list always counts as not loaded). Without a data file the
    // kept list is answered unchanged; when the query fails the list is
    // emptied. The answer is the kept list itself: a caller that must keep
    // it across a later reload copies it.
    static const List& GetAll(bool reload);

    bool Exclude = false;
    // The markup as a number of percent, unrounded.
    double Percent = 0;

protected:
    // mu_Percentage, mu_Name and mu_Exclude.
    [[nodiscard]] const RecordColumns* PrepareWrite() override;
    void BindColumns(BoundValues& values) const override;
    // Takes the open data file and looks up the row; a failed look-up
    // cancels the save.
    bool Event_PreSave() override;
    [[nodiscard]] bool isNew() const override { return !RowFound(); }

    QString m_name;

private:
    static List sCache;
};
