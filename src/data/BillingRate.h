#pragma once

#include "data/DBObj.h"

#include <memory>

// One row of BillingRates: the rate of one combination of client, billing
// category and timekeeper. There is at most one row per combination: a save
// first takes over the id of the row that already holds the same three ids,
// so it updates that row instead of adding a second one. A category's own
// default rate is the row with client 0, timekeeper 0 and the default flag.
class BillingRate : public DBObj {
public:
    // An unstored rate of the open main data file, every id 0, rate 0.
    BillingRate();

    // A new, unstored copy for another timekeeper: client, category, rate
    // and default flag copied, id 0.
    [[nodiscard]] std::unique_ptr<BillingRate> Clone(int userID) const;

    // Stores the record on another database than the main data file.
    void SetDatabase(OBDataBase* database) { m_db = database; }

    int categoryID = 0;
    int clientID = 0;
    bool isDefault = false;
    double rate = 0;
    int UserID = 0;

protected:
    [[nodiscard]] const RecordColumns* PrepareWrite() override;
    void BindColumns(BoundValues& values) const override;
    // Takes the id of the row with the same client, category and timekeeper.
    bool Event_PreSave() override;
};
