#include "data/GlossaryListing.h"

#include "core/Trail.h"
#include "data/DBOps.h"
#include "data/ListKind.h"
#include "data/ListLine.h"
#include "data/OBDataBase.h"
#include "data/QMDQuery.h"
#include "data/RecordSet.h"
#include "data/RowValues.h"

namespace {

// The glossary's table and column prefix.
void identifyGlossary(QString& tableName, QString& prefix)
{
    tableName = ListKinds::Table(ListKind::Glossary);
    prefix = ListKinds::Prefix(ListKind::Glossary);
}

} // namespace

GlossaryListing::GlossaryListing(OBDataBase* database, const ResultRow& rs)
{
    Trail("GlossaryListing.GlossaryListing", [&] {
        db = database;
        identifyGlossary(tableName, prefix);
        RowValues::Read(rs, QStringLiteral("gl_Name"), Abbreviation);
        RowValues::Read(rs, QStringLiteral("gl_ID"), id);
        RowValues::Read(rs, QStringLiteral("gl_Expanded"), ExpandedString);
    });
}

GlossaryListing::GlossaryListing(OBDataBase* database, const QString& abbreviation, const QString& fullText)
{
    Trail("GlossaryListing.GlossaryListing", [&] {
        db = database;
        identifyGlossary(tableName, prefix);
        Abbreviation = abbreviation;
        ExpandedString = fullText;
    });
}

void GlossaryListing::AssignID(int value)
{
    Trail("GlossaryListing.AssignID", [&] { id = value; });
}

int GlossaryListing::GetID() const
{
    return id;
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

const RecordColumns* GlossaryListing::PrepareWrite()
{
    static const RecordColumns columns(QStringLiteral("GlossaryTable"), QStringLiteral("gl_ID"),
                                       {QStringLiteral("gl_Expanded"), QStringLiteral("gl_Name")});
    return &columns;
}

void GlossaryListing::BindColumns(BoundValues& values) const
{
    values.Text(ExpandedString).Text(Abbreviation);
}

bool GlossaryListing::Event_PreSave()
{
    // Without knowing whether the row exists an insert could add a second
    // copy of the item: write nothing.
    return !LookUpRow("GlossaryListing.Save");
}
