// The standard hourly-rate category: row 0 of BillCatTable.

#include "core/Globals.h"
#include "core/Prefs.h"
#include "core/Trail.h"
#include "data/CategoryListing.h"
#include "data/DBOps.h"
#include "data/EntryType.h"
#include "data/OBDataBase.h"
#include "data/QMDQuery.h"
#include "data/Transaction.h"

namespace {

// Whether the prepared category holds what the stored row holds, in every
// value that preparing it sets.
bool sameAsStored(const CategoryListing& prepared, const CategoryListing& stored)
{
    return prepared.Name() == stored.Name() && prepared.ReportAlias == stored.ReportAlias &&
           prepared.Rate == stored.Rate && prepared.Type == stored.Type && prepared.NoRate == stored.NoRate &&
           prepared.RetainerDefault == stored.RetainerDefault;
}

// Whether the default rate row of category 0 (every client and timekeeper,
// rate 0) is there as a save would leave it; a save updates the first.
bool defaultRateInPlace(OBDataBase& database)
{
    auto rows = database.DBSelect(QStringLiteral("SELECT brt_rate, brt_isDefault FROM BillingRates WHERE "
                                                 "brt_clientID = 0 AND brt_userID = 0 AND brt_categoryID = ? "
                                                 "ORDER BY brt_id"),
                                  {CategoryListing::kStandardRateID});
    return rows && rows->RecordCount() > 0 && rows->IdxField(0).toDouble() == 0.0 && rows->IdxField(1).toInt() == 1;
}

} // namespace

namespace DBOps {

bool CheckDefaultBillRateName(const QString& name, int mode)
{
    return Trail("DBOps.CheckDefaultBillRateName", [&] {
        OBDataBase* database = DataDB();
        if (!database)
            return true;
        if (mode == -1)
            mode = Prefs::BytePrefs(Prefs::kStandardRateMode);
        if (mode == 0 || name.isEmpty())
            return true;
        // Names compare as everywhere in the program: letter case ignored,
        // and "%" or "_" are plain characters.
        auto others = database->DBSelect(
            QStringLiteral("SELECT bc_ID FROM BillCatTable WHERE bc_Name = ? COLLATE QMNOCASE AND bc_ID <> ?"),
            {name, CategoryListing::kStandardRateID});
        return !others || others->RecordCount() == 0;
    });
}

StandardCategoryResult PrepareStandardBillRateCategory(bool flag)
{
    return Trail("DBOps.PrepareStandardBillRateCategory", [&] {
        const QString label = QStringLiteral("DBOps.PrepareStandardBillRateCategory");
        OBDataBase* database = DataDB();
        if (!database)
            return StandardCategoryResult::NotMade;
        QString& name = Prefs::StringPrefs(Prefs::kStandardRateName);
        if (name.isEmpty())
            name = Prefs::GetDefaultString(Prefs::kStandardRateName);
        if (flag && !CheckDefaultBillRateName(name, -1))
            return StandardCategoryResult::NameTaken;

        auto stored =
            QMDQuery::selectRows(database, label, QStringLiteral("SELECT * FROM BillCatTable WHERE bc_ID = ?"),
                                 {CategoryListing::kStandardRateID});
        if (!stored)
            return StandardCategoryResult::Unreadable;
        const bool existed = stored->RecordCount() > 0;

        // The row is written in place under id 0, so the user's taxes,
        // markup, codes and LEDES type on it survive every open, and its
        // default rate row names category 0.
        std::shared_ptr<CategoryListing> category;
        if (existed) {
            category = std::make_shared<CategoryListing>(database, *stored);
            // An alias that only followed the old name follows the new one.
            if (category->ReportAlias.isEmpty() || category->ReportAlias == category->Name())
                category->ReportAlias = name;
            category->Name(name);
            category->Rate = 0;
            category->Type = EntryType::Activity;
            category->NoRate = false;
        } else {
            category = std::make_shared<CategoryListing>(database, name, 0.0, EntryType::Activity, false,
                                                         QString());
        }
        category->SetID(CategoryListing::kStandardRateID);
        category->RetainerDefault = Prefs::BoolPrefs(Prefs::kHourlyRetainer);

        // A row already as the preferences want it is left alone: opening a
        // file then writes nothing.
        if (existed && sameAsStored(*category, CategoryListing(database, *stored)) && defaultRateInPlace(*database)) {
            SetStandardRateCategory(category);
            return StandardCategoryResult::Ready;
        }

        bool saved = false;
        {
            Transaction change(database, label);
            saved = category->Save() ? !change.Begun() || change.Commit() : change.Fail();
        }
        if (saved) {
            SetStandardRateCategory(category);
            return StandardCategoryResult::Ready;
        }
        // The save was rolled back (another category may carry the name):
        // a row 0 that was there stays as it was and serves on.
        if (!existed)
            return StandardCategoryResult::NotMade;
        SetStandardRateCategory(std::make_shared<CategoryListing>(database, *stored));
        return StandardCategoryResult::Ready;
    });
}

bool MakeStandardBillRateCategory(bool flag)
{
    return Trail("DBOps.MakeStandardBillRateCategory", [&] {
        return PrepareStandardBillRateCategory(flag) == StandardCategoryResult::Ready;
    });
}

} // namespace DBOps
