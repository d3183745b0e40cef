#include "lists/ListChoices.h"

#include "app/App.h"
#include "core/FailureLogs.h"
#include "core/HoursAndMoney.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/Trail.h"
#include "data/CurrencyFormat.h"
#include "data/DBOps.h"
#include "data/CategoryListing.h"
#include "data/ListModel.h"
#include "data/ListNames.h"
#include "data/OBDataBase.h"
#include "data/QMDFiles.h"
#include "data/QMDFilesQuery.h"
#include "data/RecordSet.h"

#include <algorithm>

namespace ListChoices {

QList<ListChoice> InvoiceLineChoices(const QList<InvoiceLineValues>& lines)
{
    QList<ListChoice> rows;
    for (int i = 0; i < lines.size(); ++i) {
        const InvoiceLineValues& line = lines.at(i);
        if (!line.date || !line.amount)
            continue;
        rows.append({std::nullopt, i,
                     *line.date + QStringLiteral(" \u2014 ") + CurrencyFormat::FormatCurr(*line.amount, true)});
    }
    return rows;
}

std::optional<QList<ListChoice>> Choices(ListKind kind, const QString& filter)
{
    return Trail("ListChoices.Choices", [&]() -> std::optional<QList<ListChoice>> {
        OBDataBase* db = DBOps::DataDB();
        if (!db)
            return std::nullopt;
        // Columns by position: id, the code that tells apart names that
        // read alike, then one or two name parts.
        QString sql;
        QVariantList values;
        bool twoParts = false;
        if (kind == ListKind::Clients) {
            sql = QStringLiteral("SELECT cl_ID, cl_Code, cl_Name FROM ClientTable");
        } else if (kind == ListKind::Timekeepers) {
            sql = QStringLiteral("SELECT us_ID, us_ExtrnRef, us_Name FROM UserTable");
        } else if (kind == ListKind::Categories) {
            sql = QStringLiteral("SELECT bc_ID, '', bc_Name FROM BillCatTable");
            if (!filter.trimmed().isEmpty()) {
                bool isNumber = false;
                const int type = filter.trimmed().toInt(&isNumber);
                sql += QStringLiteral(" WHERE bc_Type = ?");
                values << (isNumber ? QVariant(type) : QVariant(filter));
            }
        } else if (kind == ListKind::Projects) {
            twoParts = true;
            sql = QStringLiteral("SELECT pr_ID, pr_JobNum, cl_Name, pr_Name FROM ProjectTable LEFT JOIN ClientTable "
                                 "ON cl_ID = pr_Client AND cl_ID > 0 WHERE COALESCE(pr_Archive, 0) = 0");
            if (!filter.isEmpty() && filter.compare(QStringLiteral("All"), Qt::CaseInsensitive) != 0) {
                sql += QStringLiteral(" AND cl_Name = ? COLLATE QMNOCASE");
                values << filter;
            }
        } else if (kind == ListKind::ArchivedProjects) {
            twoParts = true;
            sql = QStringLiteral("SELECT ar_ID, ar_JobNum, cl_Name, ar_Name FROM ArchiveTable LEFT JOIN ClientTable "
                                 "ON cl_ID = ar_Client AND cl_ID > 0");
        } else {
            return std::nullopt;
        }
        const auto rows = QMDQuery::selectRows(db, "ListChoices.Choices", sql, values);
        if (!rows)
            return std::nullopt;
        const bool standardRate = Prefs::BytePrefs(Prefs::kStandardRateMode) > 0;
        QList<ListChoice> choices;
        QList<ListNames::Shown> shown;
        for (const QVariantList& fields : rows->Rows()) {
            ListChoice choice{kind, fields.at(0).toInt(), {}};
            const QString itemName = fields.at(twoParts ? 3 : 2).toString();
            if (itemName.trimmed().isEmpty())
                continue;
            if (kind == ListKind::Categories && choice.id == CategoryListing::kStandardRateID && !standardRate)
                continue;
            choice.text = twoParts ? fields.at(2).toString() + QLatin1Char(':') + itemName : itemName;
            shown.append({choice.text, fields.at(1).toString(), choice.id});
            choices << choice;
        }
        // Two choices whose names read alike each show their code.
        const QStringList texts = ListNames::Distinguished(shown);
        for (qsizetype i = 0; i < choices.size(); ++i)
            choices[i].text = texts.at(i);
        std::stable_sort(choices.begin(), choices.end(), [](const ListChoice& a, const ListChoice& b) {
            const int order = ListNames::Compare(a.text, b.text);
            return order != 0 ? order < 0 : a.id < b.id;
        });
        return choices;
    });
}

} // namespace ListChoices
