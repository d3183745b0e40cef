#pragma once

#include "data/DBObj.h"
#include "data/ListItemInterface.h"

#include <QString>

class OBDataBase;
class RecordSet;
class ResultRow;

// One glossary item, a row of GlossaryTable: an abbreviation and the full
// text it stands for. Abbreviations need not be unique.
//
// The item saves itself through DBObj: a save looks for the row with the
// item's id and updates it, or inserts a new row (whose id the engine
// gives) when there is none. The full text is stored exactly as held, tabs,
// line ends and quotes included.
class GlossaryListing : public DBObj, public ListItemInterface {
public:
    // An item from the current row of the record set; a column the set
    // lacks, or a NULL, leaves its property empty (id 0).
    GlossaryListing(OBDataBase* database, const ResultRow& rs);
    // A new, unstored item (id 0).
    GlossaryListing(OBDataBase* database, const QString& abbreviation, const QString& fullText);

    // Sets the id; the table is not touched.
    void AssignID(int value) override;
    // "Abbreviation<TAB>Full text".
    [[nodiscard]] QString DataFields() const override;
    // "abbreviation<TAB>full text", tabs and line ends inside either written
    // as spaces; empty when the abbreviation is empty.
    [[nodiscard]] QString FlattenData() const override;
    // The full text.
    [[nodiscard]] QVariant GetCodeOrRate() const override { return m_expandedString; }
    // Always false: glossary items cannot be hidden.
    [[nodiscard]] bool GetExluded() const override { return m_exclude; }
    [[nodiscard]] int GetID() const override;
    // The abbreviation.
    [[nodiscard]] QString Name() const override { return Abbreviation; }
    void Name(const QString& value) override { Abbreviation = value; }

    [[nodiscard]] QString Expanded() const { return m_expandedString; }
    void SetExpanded(const QString& text) { m_expandedString = text; }

    // Save updates the item's row, or inserts one when no row has its id
    // (the item then takes the new row's id). False without a database,
    // when the look-up of the row failed (logged; nothing is written then)
    // and when the database refused the write (the item keeps its id).

    QString Abbreviation;

protected:
    // gl_Expanded and gl_Name.
    [[nodiscard]] const RecordColumns* PrepareWrite() override;
    void BindColumns(BoundValues& values) const override;
    // Looks up the row; a failed look-up cancels the save.
    bool Event_PreSave() override;
    [[nodiscard]] bool isNew() const override { return !RowFound(); }

    QString m_expandedString;

private:
    bool m_exclude = false;
};
