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
        m_db = database;
        identifyGlossary(tableName, m_prefix);
        RowValues::Read(rs, QStringLiteral("gl_Name"), Abbreviation);
        RowValues::Read(rs, QStringLiteral("gl_ID"), m_id);
        RowValues::Read(rs, QStringLiteral("gl_Expanded"), m_expandedString);
    });
}

GlossaryListing::GlossaryListing(OBDataBase* database, const QString& abbreviation, const QString& fullText)
{
    Trail("GlossaryListing.GlossaryListing", [&] {
        m_db = database;
        identifyGlossary(tableName, m_prefix);
        Abbreviation = abbreviation;
        m_expandedString = fullText;
    });
}

void GlossaryListing::AssignID(int value)
{
    Trail("GlossaryListing.AssignID", [&] { m_id = value; });
}

int GlossaryListing::GetID() const
{
    return m_id;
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
    return ListLine::Join({Abbreviation, m_expandedString});
}

const RecordColumns* GlossaryListing::PrepareWrite()
{
    static const RecordColumns columns(QStringLiteral("GlossaryTable"), QStringLiteral("gl_ID"),
                                       {QStringLiteral("gl_Expanded"), QStringLiteral("gl_Name")});
    return &columns;
}

void GlossaryListing::BindColumns(BoundValues& values) const
{
    values.Text(m_expandedString).Text(Abbreviation);
}

bool GlossaryListing::Event_PreSave()
{
    // Without knowing whether the row exists an insert could add a second
    // copy of the item: write nothing.
    return !LookUpRow("GlossaryListing.Save");
}
