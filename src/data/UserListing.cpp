#include "data/UserListing.h"

#include "core/Trail.h"
#include "data/BillingRate.h"
#include "data/DBOps.h"
#include "data/ListKind.h"
#include "data/ListLine.h"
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

UserListing::UserListing(OBDataBase* database, const ResultRow& rs)
{
    Trail("UserListing.UserListing", [&] {
        db = database;
        identifyTimekeepers(tableName, prefix);
        RowValues::Read(rs, QStringLiteral("us_ID"), id);
        RowValues::Read(rs, QStringLiteral("us_FirstName"), FirstName);
        RowValues::Read(rs, QStringLiteral("us_LastName"), LastName);
        RowValues::Read(rs, QStringLiteral("us_Name"), pName);
        RowValues::Read(rs, QStringLiteral("us_ExtrnRef"), ExternalReference);
        RowValues::Read(rs, QStringLiteral("us_LEDESRole"), LEDESRole);
        RowValues::Read(rs, QStringLiteral("us_Exclude"), Exclude);
    });
}

UserListing::UserListing(OBDataBase* database, const QString& name, int userId)
{
    db = database;
    identifyTimekeepers(tableName, prefix);
    pName = name;
    id = userId;
    GuessNames();
}

UserListing::UserListing(OBDataBase* database, const QString& name, const QString& externalReference)
{
    db = database;
    identifyTimekeepers(tableName, prefix);
    pName = name;
    ExternalReference = externalReference;
    GuessNames();
}

UserListing::UserListing(OBDataBase* database, const QString& firstName, const QString& lastName,
                         const QString& externalReference)
{
    db = database;
    identifyTimekeepers(tableName, prefix);
    FirstName = firstName;
    LastName = lastName;
    pName = firstName + QLatin1Char(' ') + lastName;
    ExternalReference = externalReference;
    GuessNames();
}

void UserListing::AssignID(int value)
{
    Trail("UserListing.AssignID", [&] { id = value; });
}

int UserListing::GetID() const
{
    return id;
}

QString UserListing::DataFields() const
{
    return ListLine::Join({QStringLiteral("Name"), QStringLiteral("ID")});
}

QString UserListing::FlattenData() const
{
    if (pName.isEmpty())
        return {};
    return ListLine::Join({pName, QString::number(id)});
}

void UserListing::GuessNames()
{
    pName = pName.trimmed();
    if (pName.isEmpty())
        return;
    const qsizetype space = pName.indexOf(QLatin1Char(' '));
    if (space >= 0) {
        FirstName = pName.left(space);
        LastName = pName.mid(space + 1);
    } else {
        FirstName = pName;
    }
}

const RecordColumns* UserListing::PrepareWrite()
{
    static const RecordColumns columns(QStringLiteral("UserTable"), QStringLiteral("us_ID"),
                                       {QStringLiteral("us_Name"), QStringLiteral("us_FirstName"),
                                        QStringLiteral("us_LastName"), QStringLiteral("us_LEDESRole"),
                                        QStringLiteral("us_ExtrnRef"), QStringLiteral("us_Exclude")});
    return &columns;
}

void UserListing::BindColumns(BoundValues& values) const
{
    values.Text(pName).Text(FirstName).Text(LastName).Text(LEDESRole).Text(ExternalReference).Bool(Exclude);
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
    if (id > 0)
        return id;
    return std::nullopt;
}

void UserListing::LoadBillingRates()
{
    Trail("UserListing.LoadBillingRates", [&] {
        OBDataBase* data = DBOps::DataDB();
        if (!data)
            return;
        const auto rows = QMDQuery::selectRows(data, "UserListing.LoadBillingRates",
                                               QStringLiteral("SELECT * FROM BillingRates WHERE brt_userID = ?"), {id});
        if (!rows)
            return;
        for (; !rows->AtEnd(); rows->MoveNext()) {
            auto rate = std::make_shared<BillingRate>();
            rate->UserID = id;
            RowValues::Read(*rows, QStringLiteral("brt_clientID"), rate->clientID);
            RowValues::Read(*rows, QStringLiteral("brt_categoryID"), rate->categoryID);
            RowValues::Read(*rows, QStringLiteral("brt_rate"), rate->rate);
            RowValues::Read(*rows, QStringLiteral("brt_isDefault"), rate->isDefault);
            rates.push_back(std::move(rate));
        }
    });
}
