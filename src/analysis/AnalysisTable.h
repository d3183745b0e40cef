#pragma once

#include <QList>
#include <QString>

// The five analyses of the setup's "Analyze by:", by their stored codes.
namespace AnalysisKind {
inline constexpr int kTime = 0;
inline constexpr int kCharges = 1;
inline constexpr int kProjects = 2;
inline constexpr int kClients = 3;
inline constexpr int kTimekeepers = 4;
inline constexpr int kCount = 5;
} // namespace AnalysisKind

// One analysed item: its name, its share of the analysis total in percent
// and its sum (hours, or charges for a charges analysis). Shares stay
// numbers; they become text only where they are shown or saved.
struct AnalysisItem {
    QString name;
    double share = 0;
    double amount = 0;

    friend bool operator==(const AnalysisItem&, const AnalysisItem&) = default;
};

// The result of one analysis, as the chart and the details window show it.
struct AnalysisTable {
    int kind = AnalysisKind::kTime;
    // The sum over every entry counted, items left out of the list included;
    // the base of every share.
    double total = 0;
    QList<AnalysisItem> items;
    // The items a cut to the highest left out of items, highest first; the
    // chart shows them as one "Other" part, the details list each.
    QList<AnalysisItem> leftOut;
    // The days of the entries counted (day numbers, both ends included);
    // 0 when the analysis came from nowhere in particular.
    qint32 from = 0;
    qint32 to = 0;
};

namespace AnalysisTexts {

// A chart holds at most this many items; more are cut or left unshown.
inline constexpr int kMaxChartItems = 16;

// Each kind's own title: "Time analysis chart", "Charges analysis chart",
// "Projects analysis chart", ...; "Analysis" for no kind.
[[nodiscard]] QString ChartTitle(int kind);
// "Time analysis details", ...; "Analysis details" for no kind.
[[nodiscard]] QString DetailsTitle(int kind);
// The heading over the items' names: the user's term for what the kind
// lists (the category term for time and charges, the project, client or
// timekeeper term).
[[nodiscard]] QString ItemsHeading(int kind);
// A share or an amount with two decimals ("12.50", "0.50", "-3.00").
[[nodiscard]] QString Number(double value);
// A share as the chart and the details show it: "12.50%".
[[nodiscard]] QString Share(double share);

} // namespace AnalysisTexts

// The 16 items with the highest shares, highest first (items of equal share
// keep their order); the items themselves when there are 16 or fewer.
[[nodiscard]] QList<AnalysisItem> Select16Highest(const QList<AnalysisItem>& items);
// Cuts the table's items to the 16 with the highest shares (as
// Select16Highest chooses them), the others kept in leftOut.
void CutTo16Highest(AnalysisTable& table);

// The items a chart of the table draws one by one (its first 16), and
// those it shows together as "Other": the items past the 16th and those a
// cut left out.
[[nodiscard]] QList<AnalysisItem> ChartedItems(const AnalysisTable& table);
[[nodiscard]] QList<AnalysisItem> OtherItems(const AnalysisTable& table);
