/*
 * Turns an analysis into list rows, and row texts into a file. Rows takes the table and gives the
 * shown texts beside the raw numbers. A caller then passes the texts, in the order it wants them
 * saved, to FileText, and the result to Save or SaveFailure. No results are kept between calls.
 */
#include "core/WriteFailure.h"
#include "analysis/AnalysisDetails.h"

#include "core/Trail.h"
#include "data/CurrencyFormat.h"
#include "platform/SafeFile.h"

#include <QRegularExpression>

namespace AnalysisDetails {

QList<Row> Rows(const AnalysisTable& table)
{
    return Trail("AnalysisDetailsWin.Init", [&] {
        QList<Row> rows;
        // Every item, those a cut left out of the chart too: the details
        // name what the chart's "Other" holds.
        const QList<AnalysisItem> items = table.items + table.leftOut;
        rows.reserve(items.size());
        for (const AnalysisItem& item : std::as_const(items)) {
            Row row;
            row.name = item.name;
            row.share = item.share;
            row.amount = item.amount;
            row.shareText = AnalysisTexts::Share(item.share);
            // Charges are money; the other kinds hold hours, so 7.5 hours must not get a currency
            // symbol.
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
        // Works on a copy, since the cells are const. A name with a tab between "Acme" and "Ltd"
        // becomes "Acme Ltd", so a line's tabs only ever part its cells; a CR LF pair becomes two
        // spaces.
        for (const QString& cell : cells)
            clean << QString(cell).replace(separators, QStringLiteral(" "));
        text += clean.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    return text;
}

bool Save(const QString& path, const QString& text)
{
    // An empty text is the sign of success, so SaveFailure must give some text for a failed save.
    return SaveFailure(path, text).isEmpty();
}

QString SaveFailure(const QString& path, const QString& text)
{
    return Trail("AnalysisDetailsWin.SaveToDisk", [&] {
        SafeFile::SaveError error;
        if (SafeFile::SaveWhole(path, text.toUtf8(), error))
            return QString();
        return WriteFailure::Text(QStringLiteral("There was a problem creating the file."),
                                  {{QStringLiteral("details file"), path}},
                                  WriteFailure::CauseOfFile(error.error, error.text),
                                  QStringLiteral("Nothing was saved, and a file already there was left as it was."));
    });
}

} // namespace AnalysisDetails
