/*
 * Loads, lists and saves billing categories, with special care for the two whose ids are fixed. On
 * a save, isNew and InsertID decide between insert and update, PrepareWrite and BindColumns give
 * columns and values in matching order, and Event_IDAssigned drops the cached categories.
 * Event_Saved then adds what the main statement leaves out: the LEDES type and the default rate
 * row. The flag m_fixedID must agree with m_id throughout, which is why both are set together.
 */
#include "data/CategoryListing.h"

#include "core/Prefs.h"
#include "core/Trail.h"
#include "data/BillingRate.h"
#include "data/CategoryCache.h"
#include "data/CurrencyFormat.h"
#include "data/ListLine.h"
#include "data/ListNames.h"
#include "data/OBDataBase.h"
#include "data/QMDQuery.h"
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

CategoryListing::CategoryListing(OBDataBase* database, const ResultRow& rs)
{
    Trail("CategoryListing.CategoryListing", [&] {
        m_db = database;
        tableName = kTable;
        m_prefix = kPrefix;
        if (auto v = Column(rs, QStringLiteral("bc_ID"))) {
            m_id = v->toInt();
            // A loaded special category is written back under its own id.
            m_fixedID = isFixedID(m_id);
        }
        RowValues::Read(rs, QStringLiteral("bc_Name"), m_name);
        RowValues::Read(rs, QStringLiteral("bc_Rate"), Rate);
        // The stored number is turned into the enum here and back by StoredNumber in BindColumns.
        // This must come before the no-rate flag is read, whose fallback depends on the type.
        if (auto v = Column(rs, QStringLiteral("bc_Type")))
            Type = EntryTypeFromStored(v->toInt());
        // The row says whether the category has a rate; a row without the
        // flag has one, unless it is a retainer, which never has a rate of
        // its own.
        if (auto v = Column(rs, QStringLiteral("bc_NoRate")))
            NoRate = v->toInt() != 0;
        else
            NoRate = Type == EntryType::Retainer;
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

CategoryListing::CategoryListing(OBDataBase* database, const QString& name, double rate, EntryType type, bool noRate,
                                 const QString& alias)
{
    Trail("CategoryListing.CategoryListing", [&] {
        m_db = database;
        tableName = kTable;
        m_prefix = kPrefix;
        m_name = name;
        Rate = rate;
        Type = type;
        // A retainer overrides the argument: noRate false still gives NoRate true.
        NoRate = type == EntryType::Retainer ? true : noRate;
        ReportAlias = alias.isEmpty() ? name : alias;
    });
}

CategoryListing::CategoryListing(OBDataBase* database, const QString& name, double rate, const QString& alias)
    : CategoryListing(database, name, rate, EntryType::Activity, false, alias)
{
}

std::unique_ptr<CategoryListing> CategoryListing::Clone() const
{
    // The id isn't passed on, so a copy of the invoice category is an ordinary new category and
    // not a second record for row -11. An empty alias doesn't survive the copy: the constructor
    // replaces it with the name.
    return std::make_unique<CategoryListing>(m_db, m_name, Rate, Type, NoRate, ReportAlias);
}

void CategoryListing::AssignID(int value)
{
    Trail("CategoryListing.AssignID", [&] { SetID(value); });
}

void CategoryListing::SetID(int value)
{
    m_id = value;
    // Set anew with each id, in both directions: going from -11 to -1 clears the flag, and the
    // record is new again instead of tied to a fixed row.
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
        if (m_name.isEmpty())
            return QString();
        // An expense "Travel" without a rate and with the alias "Trips" gives the fields Travel,
        // Trips, --, Expense, NR. The obscuring preference changes the rate field only; the mark
        // still depends on NoRate itself.
        const QString rate = NoRate || Prefs::BoolPrefs(Prefs::kObscureRates) ? QStringLiteral("--")
                                                                           : CurrencyFormat::FormatCurr(Rate, false);
        // Whatever is not an activity reads "Expense" here, retainers and the invoice category
        // included. The mark below tests for a true expense, so those two never get "NR".
        const QString kind = Type == EntryType::Activity ? QStringLiteral("Activity") : QStringLiteral("Expense");
        const QString mark = Type == EntryType::Expense && NoRate ? QStringLiteral("NR") : QString();
        return ListLine::Join({m_name, ReportAlias, rate, kind, mark});
    });
}

const RecordColumns* CategoryListing::PrepareWrite()
{
    // bc_ID is the base's business; bc_LEDESType is written after the save.
    static const RecordColumns columns(
        kTable, QStringLiteral("bc_ID"),
        {QStringLiteral("bc_ExtrnRef"), QStringLiteral("bc_MarkupName"), QStringLiteral("bc_MarkupPct"),
         QStringLiteral("bc_NoRate"), QStringLiteral("bc_Name"), QStringLiteral("bc_Rate"), QStringLiteral("bc_Alias"),
         QStringLiteral("bc_Taxable1"), QStringLiteral("bc_Taxable2"), QStringLiteral("bc_Taxable3"),
         QStringLiteral("bc_RetainerDefault"), QStringLiteral("bc_Type"), QStringLiteral("bc_Exclude")});
    // One list, built at the first call and shared by all categories, so nothing that differs from
    // record to record may go into it.
    return &columns;
}

void CategoryListing::BindColumns(BoundValues& values) const
{
    // Thirteen values for the thirteen columns of PrepareWrite, matched by position alone.
    // Swapping two of the same kind, such as the tax flags, would store them in each other's
    // column without an error.
    values.Text(ExternalRef)
        .Text(MarkupName)
        .Int(MarkupPct)
        .Bool(NoRate)
        .Text((KeepNameSpelling ? m_name : ListNames::Composed(m_name)))
        .Double(Rate)
        .Text(ReportAlias)
        .Bool(Taxable1)
        .Bool(Taxable2)
        .Bool(Taxable3)
        .Bool(RetainerDefault)
        .Int(StoredNumber(Type))
        .Bool(Exclude);
}

bool CategoryListing::isNew() const
{
    // The special categories are written under their fixed ids: inserted
    // when their row is missing, else updated in place.
    if (m_fixedID)
        return !fixedRowExists();
    // Ordinary ids start at 1. The fixed ids 0 and -11 would also count as new by this test, so
    // they have to be handled before it.
    return m_id < 1;
}

std::optional<qint64> CategoryListing::InsertID() const
{
    // The fixed id goes into the insert itself; for other categories no id is given here.
    if (m_fixedID)
        return m_id;
    return std::nullopt;
}

bool CategoryListing::fixedRowExists() const
{
    if (!m_db)
        return false;
    // The file is asked each time, because the id alone can't tell whether a fixed category is
    // already stored.
    const auto rs = m_db->DBSelect(QStringLiteral("SELECT bc_ID FROM BillCatTable WHERE bc_ID = ?"), {m_id});
    return rs && !rs->AtEnd();
}

void CategoryListing::Event_IDAssigned()
{
    // Entries loaded from now on see the category as written.
    CategoryCache::Invalidate();
}

bool CategoryListing::Event_Saved()
{
    return Trail("CategoryListing.Event_Saved", [&] {
        // This update and the rate row both name the category by m_id, so they can run only once
        // the id is final. When the update fails, the return comes before the rate row is touched.
        if (!QMDQuery::execute(m_db, "CategoryListing.Event_Saved",
                               QStringLiteral("UPDATE BillCatTable SET bc_LEDESType = ? WHERE bc_ID = ?"),
                               {LEDESType, m_id}))
            return true;
        AssureDefaultRate();
        return false;
    });
}

void CategoryListing::AssureDefaultRate()
{
    Trail("CategoryListing.AssureDefaultRate", [&] {
        BillingRate rate;
        // The row belongs beside the category, whichever file that is in.
        rate.SetDatabase(m_db);
        // Client 0 and timekeeper 0 with this category form the key that BillingRate looks up
        // before it saves. For category 7 at 150, the first save adds the row (0, 7, 0) with 150;
        // after a change to 175, the next save finds that row and updates it.
        rate.categoryID = m_id;
        rate.clientID = 0;
        rate.UserID = 0;
        rate.rate = Rate;
        rate.isDefault = true;
        // A failure is logged by the save itself and does not undo the
        // category's own save.
        (void)rate.Save();
    });
}
