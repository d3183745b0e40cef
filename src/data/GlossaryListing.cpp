#include "data/GlossaryListing.h"

#include "core/Trail.h"
#include "data/DBOps.h"
#include "data/ListLine.h"
#include "data/OBDataBase.h"
#include "data/QMDQuery.h"
#include "data/RecordSet.h"
#include "data/RowValues.h"

GlossaryListing::GlossaryListing(OBDataBase* database, const ResultRow& rs)
{
    Trail("GlossaryListing.GlossaryListing", [&] {
        DB = database;
        RowValues::Read(rs, QStringLiteral("gl_Name"), Abbreviation);
        RowValues::Read(rs, QStringLiteral("gl_ID"), ID);
        RowValues::Read(rs, QStringLiteral("gl_Expanded"), ExpandedString);
    });
}

GlossaryListing::GlossaryListing(OBDataBase* database, const QString& abbreviation, const QString& fullText)
{
    Trail("GlossaryListing.GlossaryListing", [&] {
        DB = database;
        Abbreviation = abbreviation;
        ExpandedString = fullText;
    });
}

void GlossaryListing::AssignID(int value)
{
    Trail("GlossaryListing.AssignID", [&] { ID = value; });
}

int GlossaryListing::GetID() const
{
    return ID;
}

QString GlossaryListing::DataFields() const
{
    return Trail("GlossaryListing.DataFields",
                 [&] { return ListLine::Join({QStringLiteral("Abbreviation"), QStringLiteral("Full text")}); });
}

QString GlossaryListing::FlattenData() const
{
    if (Abbreviation.isEmpty())
        return {};
    return ListLine::Join({Abbreviation, ExpandedString});
}

bool GlossaryListing::Save()
{
    return Trail("GlossaryListing.Save", [&] {
        if (!DB)
            return false;
        const auto rows = QMDQuery::selectRows(DB, "GlossaryListing.Save",
                                               QStringLiteral("SELECT * FROM GlossaryTable WHERE gl_ID = ?"), {ID});
        // Without knowing whether the row exists an insert could add a
        // second copy of the item: write nothing.
        if (!rows)
            return false;
        if (rows->RecordCount() == 0)
            return AddGlossaryListing(DB);
        return EditGlossaryListing(DB, *rows) == 0;
    });
}

bool GlossaryListing::AddGlossaryListing(OBDataBase* database)
{
    return Trail("GlossaryListing.AddGlossaryListing", [&] {
        if (!database)
            return false;
        // One statement: it lands by itself, or with the caller's change
        // when one is open.
        database->InsertRecord(QStringLiteral("GlossaryTable"), {
                                                                    {QStringLiteral("gl_Expanded"), Expanded()},
                                                                    {QStringLiteral("gl_Name"), Abbreviation},
                                                                });
        if (database->ErrorCode() != 0)
            return false;
        const int newID = DBOps::LastID(database);
        if (newID > 0)
            ID = newID;
        return true;
    });
}

int GlossaryListing::EditGlossaryListing(OBDataBase* database, const RecordSet& rows)
{
    return Trail("GlossaryListing.EditGlossaryListing", [&] {
        if (!database)
            return -1;
        // The row the look-up found, by the id it holds.
        const bool written = database->UpdateRow(
            QStringLiteral("GlossaryTable"), QStringLiteral("gl_ID"), rows.Field(QStringLiteral("gl_ID")),
            {{QStringLiteral("gl_Expanded"), Expanded()}, {QStringLiteral("gl_Name"), Abbreviation}}, &rows);
        return written ? 0 : -1;
    });
}
