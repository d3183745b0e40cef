// The standard hourly-rate category: row 0 of BillCatTable.

#include "core/FailureLogs.h"
#include "core/Globals.h"
#include "core/Prefs.h"
#include "core/Trail.h"
#include "data/CategoryListing.h"
#include "data/DBOps.h"
#include "data/OBDataBase.h"
#include "data/Transaction.h"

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
            QStringLiteral("SELECT bc_ID FROM BillCatTable WHERE bc_Name = ? COLLATE NOCASE AND bc_ID <> ?"),
            {name, CategoryListing::kStandardRateID});
        return !others || others->RecordCount() == 0;
    });
}

bool MakeStandardBillRateCategory(bool flag, OBDataBase* /*database*/)
{
    return Trail("DBOps.DataDBBase.MakeStandardBillRateCategory", [&] {
        const QString label = QStringLiteral("DBOps.DataDBBase.MakeStandardBillRateCategory");
        OBDataBase* database = DataDB();
        if (!database)
            return false;
        QString& name = Prefs::StringPrefs(Prefs::kStandardRateName);
        if (name.isEmpty())
            name = Prefs::GetDefaultString(Prefs::kStandardRateName);
        if (flag && !CheckDefaultBillRateName(name, -1)) {
            Globals::MyAlert(QStringLiteral("You already have a billing category named \"") + name +
                                 QStringLiteral("\". Please enter a different standard hourly billing rate name."),
                             true);
            return false;
        }

        auto stored = database->DBSelect(QStringLiteral("SELECT * FROM BillCatTable WHERE bc_ID = ?"),
                                         {CategoryListing::kStandardRateID});
        Globals::SQLError(label, database);
        if (!stored)
            return false;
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
            category->Type = CategoryListing::kTypeActivity;
            category->NoRate = false;
        } else {
            category = std::make_shared<CategoryListing>(database, name, 0.0, CategoryListing::kTypeActivity, false,
                                                         QString());
        }
        category->SetID(CategoryListing::kStandardRateID);
        category->RetainerDefault = Prefs::BoolPrefs(Prefs::kHourlyRetainer);

        bool saved = false;
        {
            Transaction change(database);
            saved = category->Save() && (!change.Begun() || change.Commit());
        }
        if (saved) {
            SetStandardRateCategory(category);
            return true;
        }
        Globals::SQLError(label, database);
        // The save was rolled back (another category may carry the name):
        // a row 0 that was there stays as it was and serves on.
        if (!existed)
            return false;
        SetStandardRateCategory(std::make_shared<CategoryListing>(database, *stored));
        return true;
    });
}

} // namespace DBOps
