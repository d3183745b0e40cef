/*
 * Carries markups between MarkupTable, memory and the text of list files. For a save,
 * Event_PreSave takes the open data file and looks up the row, PrepareWrite names the columns and
 * BindColumns supplies their values. GetAll builds objects from the table's rows into one list
 * shared by the whole class, while FlattenData writes a markup as a line with its percentage as a
 * rounded fraction.
 */
#include "data/MarkupItem.h"

#include "core/Trail.h"
#include "core/UtilitiesNumbers.h"
#include "data/DBOps.h"
#include "data/ListKind.h"
#include "data/ListLine.h"
#include "data/ListNames.h"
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
    // A fraction beyond the form's fifteen digits is held at the largest.
    constexpr qint64 kLargestHundredths = 999999999999999;
    // 0.285 becomes 285 thousandths, then 28.5 and so 29 hundredths, written ".29".
    const double thousandths = std::round(std::fabs(fraction) * 1000.0);
    // NaN is caught first and ends as ".0"; it must not reach the fallback, which stands for
    // values too large.
    const qint64 hundredths = std::isnan(fraction) ? 0
                                                   : Utilities::WholeNumber(std::round(thousandths / 10.0), 0,
                                                                            kLargestHundredths)
                                                         .value_or(kLargestHundredths);
    // 1.05 is 105 hundredths: whole 1, tenths 0, last 5, giving "1.05".
    const qint64 whole = hundredths / 100;
    const qint64 tenths = (hundredths % 100) / 10;
    const qint64 last = hundredths % 10;
    QString text;
    // The sign depends on the rounded value, so -0.001 gives ".0" and not "-.0".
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
        tableName = ListKinds::Table(ListKind::Markups);
        m_prefix = ListKinds::Prefix(ListKind::Markups);
        RowValues::Read(rs, QStringLiteral("mu_ID"), m_id);
        RowValues::Read(rs, QStringLiteral("mu_Name"), m_name);
        RowValues::Read(rs, QStringLiteral("mu_Percentage"), Percent);
        RowValues::Read(rs, QStringLiteral("mu_Exclude"), Exclude);
    });
}

MarkupItem::MarkupItem(const QString& name, double percent)
{
    Trail("MarkupItem.MarkupItem", [&] {
        tableName = ListKinds::Table(ListKind::Markups);
        m_prefix = ListKinds::Prefix(ListKind::Markups);
        Name(name);
        Percent = percent;
    });
}

void MarkupItem::AssignID(int value)
{
    Trail("MarkupItem.AssignID", [&] { m_id = value; });
}

int MarkupItem::GetID() const
{
    return m_id;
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
    // Rounding touches this text only: 12.345 percent is written ".12", while Percent keeps its
    // full value for the save.
    return ListLine::Join({Name(), fractionText(Percent / 100.0)});
}

const RecordColumns* MarkupItem::PrepareWrite()
{
    // Built once and shared by every markup, so it must not depend on the object. The order of the
    // columns is the order in which BindColumns gives the values.
    static const RecordColumns columns(QStringLiteral("MarkupTable"), QStringLiteral("mu_ID"),
                                       {QStringLiteral("mu_Percentage"), QStringLiteral("mu_Name"),
                                        QStringLiteral("mu_Exclude")});
    return &columns;
}

void MarkupItem::BindColumns(BoundValues& values) const
{
    // Values are bound by position: percentage, name, exclude flag, as in PrepareWrite. Composing
    // changes only the text that is stored; m_name keeps its spelling.
    values.Double(Percent).Text((KeepNameSpelling ? m_name : ListNames::Composed(m_name))).Bool(Exclude);
}

bool MarkupItem::Event_PreSave()
{
    // Taken anew at each save, so a markup loaded earlier is written into the file open now.
    m_db = DBOps::DataDB();
    // Without knowing whether the row exists an insert could add a second
    // markup: write nothing.
    return !LookUpRow("MarkupItem.Save");
}

const MarkupItem::List& MarkupItem::GetAll(bool reload)
{
    return Trail("MarkupItem.GetAll", [&]() -> const List& {
        if (!reload && !sCache.empty())
            return sCache;
        OBDataBase* data = DBOps::DataDB();
        if (!data)
            return sCache;
        // The constructor reads these four columns by name; one dropped here would silently stay
        // at its default, and without mu_ID each markup would have id 0.
        const auto rows = QMDQuery::selectRows(
            data, "MarkupItem.GetAll",
            QStringLiteral(
                "SELECT mu_Name, mu_Percentage, mu_ID, mu_Exclude FROM MarkupTable ORDER BY mu_Name COLLATE NOCASE"));
        // Cleared even when the query failed, so old rows are not shown as current. Markups that
        // callers hold by shared pointer live on, but are no longer the objects in the list.
        sCache.clear();
        if (rows) {
            for (; !rows->AtEnd(); rows->MoveNext())
                sCache.push_back(std::make_shared<MarkupItem>(*rows));
        }
        return sCache;
    });
}
