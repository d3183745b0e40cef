/*
 * Turns kinds and numbers into the texts shown, and splits a table's items into those charted
 * singly and those under "Other". CutTo16Highest sorts by share and moves the surplus to leftOut,
 * while ChartedItems and OtherItems only slice by position. Together those two give each item of
 * the table once, whether or not it was cut.
 */
#include "analysis/AnalysisTable.h"

#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/Trail.h"
#include "data/CurrencyFormat.h"

#include <algorithm>

namespace {

// An empty word means an unknown kind; both titles test for it to choose their general wording.
QString kindWord(int kind)
{
    switch (kind) {
    case AnalysisKind::kTime:
        return QStringLiteral("Time");
    case AnalysisKind::kCharges:
        return QStringLiteral("Charges");
    case AnalysisKind::kProjects:
        return QStringLiteral("Projects");
    case AnalysisKind::kClients:
        return QStringLiteral("Clients");
    case AnalysisKind::kTimekeepers:
        return QStringLiteral("Timekeepers");
    default:
        return {};
    }
}

} // namespace

namespace AnalysisTexts {

QString ChartTitle(int kind)
{
    const QString word = kindWord(kind);
    return word.isEmpty() ? QStringLiteral("Analysis") : word + QStringLiteral(" analysis chart");
}

QString DetailsTitle(int kind)
{
    const QString word = kindWord(kind);
    return word.isEmpty() ? QStringLiteral("Analysis details") : word + QStringLiteral(" analysis details");
}

// The default branch serves time and charges, and an unknown kind gets the category term too.
QString ItemsHeading(int kind)
{
    switch (kind) {
    case AnalysisKind::kProjects:
        return Prefs::StringOrDefault(Prefs::kProjectTerm);
    case AnalysisKind::kClients:
        return Prefs::StringOrDefault(Prefs::kClientTerm);
    case AnalysisKind::kTimekeepers:
        return Prefs::StringOrDefault(Prefs::kEmployeeTerm);
    default:
        return Prefs::StringOrDefault(Prefs::kCategoryTerm);
    }
}

QString Number(double value) { return CurrencyFormat::FormatWithPattern(value, QStringLiteral("-#.00")); }

// The share is already in percent, so nothing is multiplied by 100 here.
QString Share(double share) { return Number(share) + QLatin1Char('%'); }

} // namespace AnalysisTexts

namespace {

// The items, highest share first (items of equal share keep their order).
QList<AnalysisItem> byShare(const QList<AnalysisItem>& items)
{
    // Sorting a copy leaves the caller's list in its own order.
    QList<AnalysisItem> sorted = items;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const AnalysisItem& a, const AnalysisItem& b) { return a.share > b.share; });
    return sorted;
}

} // namespace

QList<AnalysisItem> Select16Highest(const QList<AnalysisItem>& items)
{
    return Trail("AnalysisReportSetupDlg.Select16Highest", [&] {
        if (items.size() <= AnalysisTexts::kMaxChartItems)
            return items;
        QList<AnalysisItem> sorted = byShare(items);
        sorted.resize(AnalysisTexts::kMaxChartItems);
        return sorted;
    });
}

// Total and shares stay as they are, so after a cut the items' shares need not add up to 100. Of
// 20 items 16 stay and 4 go to leftOut; a second call then finds 16 and changes nothing.
void CutTo16Highest(AnalysisTable& table)
{
    Trail("AnalysisReportSetupDlg.Select16Highest", [&] {
        if (table.items.size() <= AnalysisTexts::kMaxChartItems)
            return;
        const QList<AnalysisItem> sorted = byShare(table.items);
        table.items = sorted.mid(0, AnalysisTexts::kMaxChartItems);
        // The newly cut items go in front of those left out earlier.
        table.leftOut = sorted.mid(AnalysisTexts::kMaxChartItems) + table.leftOut;
    });
}

QList<AnalysisItem> ChartedItems(const AnalysisTable& table)
{
    return table.items.mid(0, AnalysisTexts::kMaxChartItems);
}

QList<AnalysisItem> OtherItems(const AnalysisTable& table)
{
    // With 16 items or fewer the slice is empty and only leftOut remains.
    return table.items.mid(AnalysisTexts::kMaxChartItems) + table.leftOut;
}
