/*
 * Ties a rate record to its row in BillingRates and lets a save land on the row that already holds
 * the same client, category and timekeeper. PrepareWrite names the columns, BindColumns supplies
 * their values by position, and Event_PreSave sets the id beforehand, so the two lists must be
 * changed together.
 */
#include "data/BillingRate.h"

#include "core/Trail.h"
#include "data/DBOps.h"
#include "data/OBDataBase.h"
#include "data/RecordSet.h"

BillingRate::BillingRate()
{
    tableName = QStringLiteral("BillingRates");
    m_prefix = QStringLiteral("brt_");
    m_db = DBOps::DataDB();
}

std::unique_ptr<BillingRate> BillingRate::Clone(int userID) const
{
    return Trail("BillingRate.Clone", [&] {
        auto copy = std::make_unique<BillingRate>();
        // The constructor chose the open main data file; the copy has to follow this record's
        // database instead.
        copy->m_db = m_db;
        copy->UserID = userID;
        copy->clientID = clientID;
        copy->categoryID = categoryID;
        copy->rate = rate;
        copy->isDefault = isDefault;
        return copy;
    });
}

const RecordColumns* BillingRate::PrepareWrite()
{
    static const RecordColumns columns(QStringLiteral("BillingRates"), QStringLiteral("brt_id"),
                                       {QStringLiteral("brt_categoryID"), QStringLiteral("brt_clientID"),
                                        QStringLiteral("brt_userID"), QStringLiteral("brt_rate"),
                                        QStringLiteral("brt_isDefault")});
    return &columns;
}

void BillingRate::BindColumns(BoundValues& values) const
{
    values.Int(categoryID).Int(clientID).Int(UserID).Double(rate).Bool(isDefault);
}

bool BillingRate::Event_PreSave()
{
    return Trail("BillingRate.Event_PreSave", [&] {
        if (!m_db)
            return false;
        const auto rs = m_db->DBSelect(
            QStringLiteral("SELECT brt_id FROM BillingRates WHERE brt_clientID = ? AND brt_categoryID = ? AND brt_userID = ? ORDER BY brt_id"),
            {clientID, categoryID, UserID});
        // Rows come lowest id first, so the lowest is taken should several match. Without a match
        // m_id stays as it was.
        if (rs && !rs->AtEnd())
            m_id = rs->Field(QStringLiteral("brt_id")).toInt();
        return false;
    });
}
