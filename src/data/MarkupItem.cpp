#include "data/MarkupItem.h"

#include "core/Trail.h"
#include "data/DBOps.h"
#include "data/ListLine.h"
#include "data/OBDataBase.h"
#include "data/QMDQuery.h"
#include "data/RecordSet.h"
#include "data/RowValues.h"

#include <cmath>

MarkupItem::List MarkupItem::sCache;

namespace {

// A fraction the way list files carry markups: at most two decimals,
// rounded half away from zero; the whole part only when it is not 0; always
// one decimal, the second only when it is not 0.
QString fractionText(double fraction)
{
    // Through thousandths first, so that 0.285 (0.28499.. in binary) rounds up.
    const double thousandths = std::round(std::fabs(fraction) * 1000.0);
    const auto hundredths = static_cast<qint64>(std::round(thousandths / 10.0));
    const qint64 whole = hundredths / 100;
    const qint64 tenths = (hundredths % 100) / 10;
    const qint64 last = hundredths % 10;
    QString text;
    if (fraction < 0 && hundredths != 0)
        text += QLatin1Char('-');
    if (whole != 0)
        text += QString::number(whole);
    text += QLatin1Char('.') + QString::number(tenths);
    if (last != 0)
        text += QString::number(last);
    return text;
}

} // namespace

MarkupItem::MarkupItem(const ResultRow& rs)
{
    Trail("MarkupItem.MarkupItem", [&] {
        RowValues::Read(rs, QStringLiteral("mu_ID"), pID);
        RowValues::Read(rs, QStringLiteral("mu_Name"), pName);
        RowValues::Read(rs, QStringLiteral("mu_Percentage"), Percent);
        RowValues::Read(rs, QStringLiteral("mu_Exclude"), Exclude);
    });
}

MarkupItem::MarkupItem(const QString& name, double percent)
{
    Trail("MarkupItem.MarkupItem", [&] {
        Name(name);
        Percent = percent;
    });
}

void MarkupItem::AssignID(int value)
{
    Trail("MarkupItem.AssignID", [&] { pID = value; });
}

int MarkupItem::GetID() const
{
    return pID;
}

QString MarkupItem::DataFields() const
{
    return Trail("MarkupItem.DataFields",
                 [&] { return ListLine::Join({QStringLiteral("Name"), QStringLiteral("Percent")}); });
}

QString MarkupItem::FlattenData() const
{
    if (Name().isEmpty())
        return {};
    return ListLine::Join({Name(), fractionText(Percent / 100.0)});
}

bool MarkupItem::Save()
{
    return Trail("MarkupItem.Save", [&] {
        OBDataBase* db = DBOps::DataDB();
        if (!db)
            return false;
        const auto rows = QMDQuery::selectRows(db, "MarkupItem.Save",
                                               QStringLiteral("SELECT * FROM MarkupTable WHERE mu_ID = ?"), {pID});
        // Without knowing whether the row exists an insert could add a
        // second markup: write nothing.
        if (!rows)
            return false;
        if (rows->RecordCount() == 0)
            return AddMarkupListing();
        return EditMarkupListing(*rows) == 0;
    });
}

bool MarkupItem::AddMarkupListing()
{
    return Trail("MarkupItem.AddMarkupListing", [&] {
        OBDataBase* db = DBOps::DataDB();
        if (!db)
            return false;
        // One statement: it lands by itself, or with the caller's open change.
        db->InsertRecord(QStringLiteral("MarkupTable"), {
                                                            {QStringLiteral("mu_Percentage"), Percent},
                                                            {QStringLiteral("mu_Name"), Name()},
                                                            {QStringLiteral("mu_Exclude"), Exclude ? 1 : 0},
                                                        });
        if (db->ErrorCode() != 0)
            return false;
        const int newID = DBOps::LastID(db);
        if (newID > 0)
            pID = newID;
        return true;
    });
}

int MarkupItem::EditMarkupListing(const RecordSet& rows)
{
    return Trail("MarkupItem.EditMarkupListing", [&] {
        OBDataBase* db = DBOps::DataDB();
        if (!db)
            return -1;
        const bool written = db->UpdateRow(QStringLiteral("MarkupTable"), QStringLiteral("mu_ID"),
                                           rows.Field(QStringLiteral("mu_ID")),
                                           {{QStringLiteral("mu_Percentage"), Percent},
                                            {QStringLiteral("mu_Name"), Name()},
                                            {QStringLiteral("mu_Exclude"), Exclude ? 1 : 0}},
                                           &rows);
        return written ? 0 : -1;
    });
}

const MarkupItem::List& MarkupItem::GetAll(bool reload)
{
    return Trail("MarkupItem.GetAll", [&]() -> const List& {
        if (!reload && !sCache.empty())
            return sCache;
        OBDataBase* db = DBOps::DataDB();
        if (!db)
            return sCache;
        const auto rows = QMDQuery::selectRows(
            db, "MarkupItem.GetAll",
            QStringLiteral(
                "SELECT mu_Name, mu_Percentage, mu_ID, mu_Exclude FROM MarkupTable ORDER BY mu_Name COLLATE NOCASE"));
        sCache.clear();
        if (rows) {
            for (; !rows->AtEnd(); rows->MoveNext())
                sCache.push_back(std::make_shared<MarkupItem>(*rows));
        }
        return sCache;
    });
}
