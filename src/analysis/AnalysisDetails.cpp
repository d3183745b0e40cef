#include "analysis/AnalysisDetails.h"

#include "analysis/ChartPlan.h"
#include "core/Trail.h"
#include "data/CurrencyFormat.h"
#include "platform/SafeFile.h"

#include <QRegularExpression>

namespace AnalysisDetails {

QList<Row> Rows(const AnalysisTable& table)
{
    return Trail("AnalysisDetailsWin.Init", [&] {
        QList<Row> rows;
        QList<AnalysisItem> items = table.items;
        // What a cut left out stands as one row, as the chart shows it, so
        // the shares add up to those of every item.
        if (!table.leftOut.isEmpty()) {
            AnalysisItem other{ChartPlan::OtherName(), 0, 0};
            for (const AnalysisItem& item : table.leftOut) {
                other.share += item.share;
                other.amount += item.amount;
            }
            items << other;
        }
        rows.reserve(items.size());
        for (const AnalysisItem& item : std::as_const(items)) {
            Row row;
            row.name = item.name;
            row.share = item.share;
            row.amount = item.amount;
            row.shareText = AnalysisTexts::Share(item.share);
            row.amountText = table.kind == AnalysisKind::kCharges ? CurrencyFormat::FormatCurr(item.amount, true)
                                                                  : AnalysisTexts::Number(item.amount);
            rows << row;
        }
        return rows;
    });
}

QString FileText(const QList<QStringList>& rows)
{
    static const QRegularExpression separators(QStringLiteral("[\\t\\r\\n]"));
    QString text;
    for (const QStringList& cells : rows) {
        QStringList clean;
        for (const QString& cell : cells)
            clean << QString(cell).replace(separators, QStringLiteral(" "));
        text += clean.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    return text;
}

bool Save(const QString& path, const QString& text)
{
    return Trail("AnalysisDetailsWin.SaveToDisk", [&] {
        return SafeFile::SaveWhole(path, text.toUtf8());
    });
}

} // namespace AnalysisDetails
