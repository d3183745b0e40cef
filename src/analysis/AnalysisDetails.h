#pragma once

#include "analysis/AnalysisTable.h"

#include <QList>
#include <QString>
#include <QStringList>

// The details of an analysis as the details window lists and saves them:
// one row per item with its name, its share and its amount as texts, and
// the numbers behind them for sorting.
namespace AnalysisDetails {

struct Row {
    QString name;
    QString shareText;  // "12.50%"
    QString amountText; // money with its symbol for charges, "#.00" hours otherwise
    double share = 0;
    double amount = 0;
};

// The rows of the table's items, then of those a cut left out.
[[nodiscard]] QList<Row> Rows(const AnalysisTable& table);

// The saved file's text: one line per row given (in that order), the three
// texts joined by tabs, no heading and no total. A tab or line end inside a
// text is written as a space.
[[nodiscard]] QString FileText(const QList<QStringList>& rows);

// Writes the text as UTF-8 and replaces the file only once all of it is
// written; false (the old file untouched) when it cannot be written.
[[nodiscard]] bool Save(const QString& path, const QString& text);
// Saves as Save does; what to tell when it failed (the file, the cause and
// that the file was left as it was), empty when it was saved.
[[nodiscard]] QString SaveFailure(const QString& path, const QString& text);

} // namespace AnalysisDetails
