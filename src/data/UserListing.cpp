#include "data/UserListing.h"

#include "core/Trail.h"
#include "data/BillingRate.h"
#include "data/DBOps.h"
#include "data/ListLine.h"
#include "data/OBDataBase.h"
#include "data/QMDQuery.h"
#include "data/RecordSet.h"
#include "data/RowValues.h"

UserListing::UserListing(OBDataBase* database, const ResultRow& rs)
{
    Trail("UserListing.UserListing", [&] {
        DB = database;
        RowValues::Read(rs, QStringLiteral("us_ID"), ID);
        RowValues::Read(rs, QStringLiteral("us_FirstName"), FirstName);
        RowValues::Read(rs, QStringLiteral("us_LastName"), LastName);
        RowValues::Read(rs, QStringLiteral("us_Name"), pName);
        RowValues::Read(rs, QStringLiteral("us_ExtrnRef"), ExternalReference);
        RowValues::Read(rs, QStringLiteral("us_LEDESRole"), LEDESRole);
        RowValues::Read(rs, QStringLiteral("us_Exclude"), Exclude);
    });
}

UserListing::UserListing(OBDataBase* database, const QString& name, int id) : DB(database)
{
    pName = name;
    ID = id;
    GuessNames();
}

UserListing::UserListing(OBDataBase* database, const QString& name, const QString& externalReference)
    : DB(database)
{
    pName = name;
    ExternalReference = externalReference;
    GuessNames();
}

UserListing::UserListing(OBDataBase* database, const QString& firstName, const QString& lastName,
                         const QString& externalReference)
    : DB(database)
{
    FirstName = firstName;
    LastName = lastName;
    pName = firstName + QLatin1Char(' ') + lastName;
    ExternalReference = externalReference;
    GuessNames();
}

void UserListing::AssignID(int value)
{
    Trail("UserListing.AssignID", [&] { ID = value; });
}

int UserListing::GetID() const
{
    return ID;
}

QString UserListing::DataFields() const
{
    return ListLine::Join({QStringLiteral("Name"), QStringLiteral("ID")});
}

QString UserListing::FlattenData() const
{
    if (pName.isEmpty())
        return {};
    return ListLine::Join({pName, QString::number(ID)});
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

bool UserListing::Save()
{
    return Trail("UserListing.Save", [&] {
        if (!DB)
            return false;
        const auto rows = QMDQuery::selectRows(DB, "UserListing.Save",
                                               QStringLiteral("SELECT * FROM UserTable WHERE us_ID = ?"), {ID});
        // Without knowing whether the row exists an insert could give a
        // stored timekeeper a second row: write nothing.
        if (!rows)
            return false;
        if (rows->RecordCount() == 0)
            return AddUserListing(DB);
        return EditUserListing(*rows, DB);
    });
}

bool UserListing::AddUserListing(OBDataBase* database)
{
    return Trail("UserListing.AddUserListing", [&] {
        if (!database)
            return false;
        DatabaseRecord record{
            {QStringLiteral("us_Name"), Name()},
            {QStringLiteral("us_FirstName"), FirstName},
            {QStringLiteral("us_LastName"), LastName},
            {QStringLiteral("us_LEDESRole"), LEDESRole},
        };
        // A positive id is the timekeeper's own; any other is the engine's
        // to give.
        if (ID > 0)
            record.append({QStringLiteral("us_ID"), ID});
        record.append({QStringLiteral("us_ExtrnRef"), ExternalReference});
        record.append({QStringLiteral("us_Exclude"), Exclude ? 1 : 0});
        // One statement: it lands by itself, or with the caller's open change.
        database->InsertRecord(QStringLiteral("UserTable"), record);
        if (database->ErrorCode() != 0)
            return false;
        const int newID = DBOps::LastID(database);
        if (newID > 0)
            ID = newID;
        return true;
    });
}

bool UserListing::EditUserListing(const RecordSet& rows, OBDataBase* database)
{
    return Trail("UserListing.EditUserListing", [&] {
        if (!database)
            return false;
        if (!rows.HasField(QStringLiteral("us_Name")))
            return true;
        return database->UpdateRow(QStringLiteral("UserTable"), QStringLiteral("us_ID"),
                                   rows.Field(QStringLiteral("us_ID")),
                                   {{QStringLiteral("us_Name"), Name()},
                                    {QStringLiteral("us_ExtrnRef"), ExternalReference},
                                    {QStringLiteral("us_FirstName"), FirstName},
                                    {QStringLiteral("us_LastName"), LastName},
                                    {QStringLiteral("us_LEDESRole"), LEDESRole},
                                    {QStringLiteral("us_Exclude"), Exclude ? 1 : 0}},
                                   &rows);
    });
}

void UserListing::LoadBillingRates()
{
    Trail("UserListing.LoadBillingRates", [&] {
        OBDataBase* db = DBOps::DataDB();
        if (!db)
            return;
        const auto rows = QMDQuery::selectRows(db, "UserListing.LoadBillingRates",
                                               QStringLiteral("SELECT * FROM BillingRates WHERE brt_userID = ?"), {ID});
        if (!rows)
            return;
        for (; !rows->AtEnd(); rows->MoveNext()) {
            auto rate = std::make_shared<BillingRate>();
            rate->UserID = ID;
            RowValues::Read(*rows, QStringLiteral("brt_clientID"), rate->clientID);
            RowValues::Read(*rows, QStringLiteral("brt_categoryID"), rate->categoryID);
            RowValues::Read(*rows, QStringLiteral("brt_rate"), rate->rate);
            RowValues::Read(*rows, QStringLiteral("brt_isDefault"), rate->isDefault);
            rates.push_back(std::move(rate));
        }
    });
}
