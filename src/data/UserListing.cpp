/*
 * Fills a timekeeper record from a stored row or from a given name, supplies its columns to the
 * save in DBObj, and loads its billing rates. The constructors that take names run GuessNames
 * last, so first and last name follow from the full name; the one that takes a row does not. On a
 * save, Event_PreSave looks up the row, isNew reads the outcome, and PrepareWrite and BindColumns
 * supply the column names and their values as two lists that must stay in step.
 */
#include "data/UserListing.h"

#include "core/Trail.h"
#include "data/BillingRate.h"
#include "data/DBOps.h"
#include "data/ListKind.h"
#include "data/ListLine.h"
#include "data/ListNames.h"
#include "data/OBDataBase.h"
#include "data/QMDQuery.h"
#include "data/RecordSet.h"
#include "data/RowValues.h"

namespace {

// The timekeepers' table and column prefix.
void identifyTimekeepers(QString& tableName, QString& prefix)
{
    tableName = ListKinds::Table(ListKind::Timekeepers);
    prefix = ListKinds::Prefix(ListKind::Timekeepers);
}

} // namespace

// GuessNames is not called here. A stored pair such as "Mary Ann" and "Smith" would otherwise be
// split again at the first space.
UserListing::UserListing(OBDataBase* database, const ResultRow& rs)
{
    Trail("UserListing.UserListing", [&] {
        m_db = database;
        identifyTimekeepers(tableName, m_prefix);
        RowValues::Read(rs, QStringLiteral("us_ID"), m_id);
        RowValues::Read(rs, QStringLiteral("us_FirstName"), FirstName);
        RowValues::Read(rs, QStringLiteral("us_LastName"), LastName);
        RowValues::Read(rs, QStringLiteral("us_Name"), m_name);
        RowValues::Read(rs, QStringLiteral("us_ExtrnRef"), ExternalReference);
        RowValues::Read(rs, QStringLiteral("us_LEDESRole"), LEDESRole);
        RowValues::Read(rs, QStringLiteral("us_Exclude"), Exclude);
    });
}

UserListing::UserListing(OBDataBase* database, const QString& name, int userId)
{
    m_db = database;
    identifyTimekeepers(tableName, m_prefix);
    m_name = name;
    m_id = userId;
    // Must follow the assignment of m_name, which GuessNames both reads and trims.
    GuessNames();
}

// No id is set here: m_id keeps its initial value until AssignID gives it one.
UserListing::UserListing(OBDataBase* database, const QString& name, const QString& externalReference)
{
    m_db = database;
    identifyTimekeepers(tableName, m_prefix);
    m_name = name;
    ExternalReference = externalReference;
    GuessNames();
}

UserListing::UserListing(OBDataBase* database, const QString& firstName, const QString& lastName,
                         const QString& externalReference)
{
    m_db = database;
    identifyTimekeepers(tableName, m_prefix);
    FirstName = firstName;
    LastName = lastName;
    // An empty last name leaves a space at the end, which GuessNames trims away.
    m_name = firstName + QLatin1Char(' ') + lastName;
    ExternalReference = externalReference;
    GuessNames();
}

void UserListing::AssignID(int value)
{
    Trail("UserListing.AssignID", [&] { m_id = value; });
}

int UserListing::GetID() const
{
    return m_id;
}

QString UserListing::DataFields() const
{
    // The captions stand in the order in which FlattenData writes the values; change both
    // together.
    return ListLine::Join({QStringLiteral("Name"), QStringLiteral("ID")});
}

QString UserListing::FlattenData() const
{
    if (m_name.isEmpty())
        return {};
    return ListLine::Join({m_name, QString::number(m_id)});
}

void UserListing::GuessNames()
{
    // The trimmed text is stored back, so a name of blanks becomes empty and FlattenData then
    // gives an empty line.
    m_name = m_name.trimmed();
    if (m_name.isEmpty())
        return;
    // For "Ada M. King" the space is at 3: left(3) gives "Ada" and mid(4) gives "M. King".
    const qsizetype space = m_name.indexOf(QLatin1Char(' '));
    if (space >= 0) {
        FirstName = m_name.left(space);
        LastName = m_name.mid(space + 1);
    } else {
        FirstName = m_name;
    }
}

const RecordColumns* UserListing::PrepareWrite()
{
    // Built on the first call and shared by all listings, so the returned pointer stays valid
    // after the listing is gone. The order of the names is the order in which BindColumns adds its
    // values.
    static const RecordColumns columns(QStringLiteral("UserTable"), QStringLiteral("us_ID"),
                                       {QStringLiteral("us_Name"), QStringLiteral("us_FirstName"),
                                        QStringLiteral("us_LastName"), QStringLiteral("us_LEDESRole"),
                                        QStringLiteral("us_ExtrnRef"), QStringLiteral("us_Exclude")});
    return &columns;
}

void UserListing::BindColumns(BoundValues& values) const
{
    // Values go by position: a column added to or moved in PrepareWrite needs the same change
    // here. Composing happens only on the way to the table; m_name keeps its spelling in memory.
    values.Text((KeepNameSpelling ? m_name : ListNames::Composed(m_name))).Text(FirstName).Text(LastName).Text(LEDESRole).Text(ExternalReference).Bool(Exclude);
}

bool UserListing::Event_PreSave()
{
    // Without knowing whether the row exists an insert could give a stored
    // timekeeper a second row: write nothing.
    return !LookUpRow("UserListing.Save");
}

std::optional<qint64> UserListing::InsertID() const
{
    // A positive id is the timekeeper's own; any other is the engine's to give.
    if (m_id > 0)
        return m_id;
    return std::nullopt;
}

void UserListing::LoadBillingRates()
{
    Trail("UserListing.LoadBillingRates", [&] {
        // The rates are read from the data file DBOps supplies, not from m_db. Without one, rates
        // stays as it is.
        OBDataBase* data = DBOps::DataDB();
        if (!data)
            return;
        const auto rows = QMDQuery::selectRows(data, "UserListing.LoadBillingRates",
                                               QStringLiteral("SELECT * FROM BillingRates WHERE brt_userID = ?"), {m_id});
        if (!rows)
            return;
        for (; !rows->AtEnd(); rows->MoveNext()) {
            // A new object for each row, so a column that Read leaves alone keeps the default of
            // BillingRate and not the value of the row before.
            auto rate = std::make_shared<BillingRate>();
            rate->UserID = m_id;
            RowValues::Read(*rows, QStringLiteral("brt_clientID"), rate->clientID);
            RowValues::Read(*rows, QStringLiteral("brt_categoryID"), rate->categoryID);
            RowValues::Read(*rows, QStringLiteral("brt_rate"), rate->rate);
            RowValues::Read(*rows, QStringLiteral("brt_isDefault"), rate->isDefault);
            rates.push_back(std::move(rate));
        }
    });
}
