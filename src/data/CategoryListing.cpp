#include "data/CategoryListing.h"

#include "core/FailureLogs.h"
#include "core/Prefs.h"
#include "core/Trail.h"
#include "data/BillingRate.h"
#include "data/CurrencyFormat.h"
#include "data/OBDataBase.h"
#include "data/RecordSet.h"
#include "data/RowValues.h"

namespace {

const QString kTable = QStringLiteral("BillCatTable");
const QString kPrefix = QStringLiteral("bc_");

bool isFixedID(int value)
{
    return value == CategoryListing::kStandardRateID || value == CategoryListing::kInvoiceCategoryID;
}

using RowValues::Column;

} // namespace

CategoryListing::CategoryListing(OBDataBase* database, const RecordSet& rs)
{
    Trail("CategoryListing.Constructor(RecordSet)", [&] {
        db = database;
        tableName = kTable;
        prefix = kPrefix;
        if (auto v = Column(rs, QStringLiteral("bc_ID"))) {
            id = v->toInt();
            // A loaded special category is written back under its own id.
            m_fixedID = isFixedID(id);
        }
        RowValues::Read(rs, QStringLiteral("bc_Name"), pName);
        RowValues::Read(rs, QStringLiteral("bc_Rate"), Rate);
        RowValues::Read(rs, QStringLiteral("bc_Type"), Type);
        // A retainer never has a rate of its own and an activity always has
        // one; expenses and the invoice category say so in their row.
        if (Type == kTypeRetainer) {
            NoRate = true;
        } else if (Type == kTypeExpense || Type == kTypeInvoice) {
            if (auto v = Column(rs, QStringLiteral("bc_NoRate")))
                NoRate = v->toInt() != 0;
        } else {
            NoRate = false;
        }
        RowValues::Read(rs, QStringLiteral("bc_Alias"), ReportAlias);
        RowValues::Read(rs, QStringLiteral("bc_RetainerDefault"), RetainerDefault);
        RowValues::Read(rs, QStringLiteral("bc_MarkupName"), MarkupName);
        RowValues::Read(rs, QStringLiteral("bc_MarkupPct"), MarkupPct);
        RowValues::Read(rs, QStringLiteral("bc_Taxable1"), Taxable1);
        RowValues::Read(rs, QStringLiteral("bc_Taxable2"), Taxable2);
        RowValues::Read(rs, QStringLiteral("bc_Taxable3"), Taxable3);
        RowValues::Read(rs, QStringLiteral("bc_ExtrnRef"), ExternalRef);
        RowValues::Read(rs, QStringLiteral("bc_Exclude"), Exclude);
        // Read so that a category loaded and saved again keeps its LEDES
        // type: every save writes the column.
        RowValues::Read(rs, QStringLiteral("bc_LEDESType"), LEDESType);
    });
}

CategoryListing::CategoryListing(OBDataBase* database, const QString& name, double rate, int type, bool noRate,
                                 const QString& alias)
{
    Trail("CategoryListing.Constructor(OBDataBase,String,Double,Integer,Boolean,String)", [&] {
        db = database;
        tableName = kTable;
        prefix = kPrefix;
        pName = name;
        Rate = rate;
        Type = type;
        NoRate = type == kTypeRetainer ? true : noRate;
        ReportAlias = alias.isEmpty() ? name : alias;
    });
}

CategoryListing::CategoryListing(OBDataBase* database, const QString& name, double rate, const QString& alias)
    : CategoryListing(database, name, rate, kTypeActivity, false, alias)
{
}

std::unique_ptr<CategoryListing> CategoryListing::Clone() const
{
    return std::make_unique<CategoryListing>(db, pName, Rate, Type, NoRate, ReportAlias);
}

void CategoryListing::AssignID(int value)
{
    Trail("CategoryListing.AssignID", [&] { SetID(value); });
}

void CategoryListing::SetID(int value)
{
    id = value;
    m_fixedID = isFixedID(value);
}

QString CategoryListing::DataFields() const
{
    return Trail("CategoryListing.DataFields",
                 [&] { return QStringList{QStringLiteral("Name"), QStringLiteral("Rate"), QStringLiteral("Type")}.join(QLatin1Char('\t')); });
}

QString CategoryListing::FlattenData() const
{
    return Trail("CategoryListing.FlattenData", [&] {
        if (pName.isEmpty())
            return QString();
        const QString rate = NoRate || Prefs::BoolPrefs(Prefs::kObscureRates) ? QStringLiteral("--")
                                                                           : CurrencyFormat::FormatCurr(Rate, false);
        const QString kind = Type == kTypeActivity ? QStringLiteral("Activity") : QStringLiteral("Expense");
        const QString mark = Type == kTypeExpense && NoRate ? QStringLiteral("NR") : QString();
        return QStringList{pName, ReportAlias, rate, kind, mark}.join(QLatin1Char('\t'));
    });
}

std::optional<FieldDictionary> CategoryListing::GetFields()
{
    return Trail("CategoryListing.GetFields", [&] {
        // bc_ID is the base's business; bc_LEDESType is written after the save.
        return std::optional<FieldDictionary>(FieldDictionary{
            {QStringLiteral("bc_ExtrnRef"), ExternalRef},
            {QStringLiteral("bc_MarkupName"), MarkupName},
            {QStringLiteral("bc_MarkupPct"), MarkupPct},
            {QStringLiteral("bc_NoRate"), NoRate ? 1 : 0},
            {QStringLiteral("bc_Name"), pName},
            {QStringLiteral("bc_Rate"), Rate},
            {QStringLiteral("bc_Alias"), ReportAlias},
            {QStringLiteral("bc_Taxable1"), Taxable1 ? 1 : 0},
            {QStringLiteral("bc_Taxable2"), Taxable2 ? 1 : 0},
            {QStringLiteral("bc_Taxable3"), Taxable3 ? 1 : 0},
            {QStringLiteral("bc_RetainerDefault"), RetainerDefault ? 1 : 0},
            {QStringLiteral("bc_Type"), Type},
            {QStringLiteral("bc_Exclude"), Exclude ? 1 : 0},
        });
    });
}

bool CategoryListing::isNew() const
{
    // The special categories are written under their fixed ids: inserted
    // when their row is missing, else updated in place.
    if (m_fixedID)
        return !fixedRowExists();
    return id < 1;
}

std::optional<qint64> CategoryListing::InsertID() const
{
    if (m_fixedID)
        return id;
    return std::nullopt;
}

bool CategoryListing::fixedRowExists() const
{
    if (!db)
        return false;
    const auto rs = db->DBSelect(QStringLiteral("SELECT bc_ID FROM BillCatTable WHERE bc_ID = ?"), {id});
    return rs && !rs->AtEnd();
}

bool CategoryListing::Event_Saved()
{
    return Trail("CategoryListing.Saved", [&] {
        if (!db->Execute(QStringLiteral("UPDATE BillCatTable SET bc_LEDESType = ? WHERE bc_ID = ?"), {LEDESType, id})) {
            Globals::SQLError(QStringLiteral("CategoryListing.Saved"), db);
            return true;
        }
        AssureDefaultRate();
        return false;
    });
}

void CategoryListing::AssureDefaultRate()
{
    Trail("CategoryListing.AssureDefaultRate", [&] {
        BillingRate rate;
        // The row belongs beside the category, whichever file that is in.
        rate.SetDatabase(db);
        rate.categoryID = id;
        rate.clientID = 0;
        rate.UserID = 0;
        rate.rate = Rate;
        rate.isDefault = true;
        // A failure is logged by the save itself and does not undo the
        // category's own save.
        (void)rate.Save();
    });
}
