#include "lists/ListChoices.h"

#include "core/FailureLogs.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/Trail.h"
#include "data/DBOps.h"
#include "data/CategoryListing.h"
#include "data/ListModel.h"
#include "data/OBDataBase.h"
#include "data/QMDFiles.h"
#include "data/QMDFilesQuery.h"
#include "data/RecordSet.h"

#include <algorithm>

namespace {

// The ids in the first column of the query's rows; nullopt when it failed.
std::optional<QSet<int>> idsOf(const char* label, const QString& sql, const QVariantList& values)
{
    OBDataBase* db = DBOps::DataDB();
    if (!db)
        return std::nullopt;
    const auto rows = db->DBSelect(sql, values);
    Globals::SQLError(QString::fromLatin1(label), db);
    if (!rows)
        return std::nullopt;
    QSet<int> ids;
    for (; !rows->AtEnd(); rows->MoveNext())
        ids.insert(rows->IdxField(0).toInt());
    return ids;
}

} // namespace

ChoiceFilterProxy::ChoiceFilterProxy(QObject* parent)
    : ListFilterProxy(parent)
{
}

void ChoiceFilterProxy::SetAllowedIDs(std::optional<QSet<int>> ids)
{
    m_allowed = std::move(ids);
    invalidateFilter();
}

void ChoiceFilterProxy::SetLeftOutID(int id)
{
    m_leftOut = id;
    invalidateFilter();
}

bool ChoiceFilterProxy::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const int id = sourceModel()->index(sourceRow, 0, sourceParent).data(ListModel::IdRole).toInt();
    if (m_leftOut != -1 && id == m_leftOut)
        return false;
    if (m_allowed && !m_allowed->contains(id))
        return false;
    return ListFilterProxy::filterAcceptsRow(sourceRow, sourceParent);
}

namespace ListChoices {

std::optional<QSet<int>> ActiveProjectIDs(const QString& clientName)
{
    return Trail("ListChoices.ActiveProjectIDs", [&]() -> std::optional<QSet<int>> {
        const QString active = QStringLiteral("SELECT pr_ID FROM ProjectTable WHERE COALESCE(pr_Archive, 0) = 0");
        if (clientName.isEmpty() || clientName.compare(QStringLiteral("All"), Qt::CaseInsensitive) == 0)
            return idsOf("ListChoices.ActiveProjectIDs", active, {});
        return idsOf("ListChoices.ActiveProjectIDs",
                     active + QStringLiteral(" AND pr_Client IN (SELECT cl_ID FROM ClientTable WHERE cl_Name = ? "
                                             "COLLATE QMNOCASE)"),
                     {clientName});
    });
}

std::optional<QSet<int>> CategoryIDsOfType(const QString& categoryType)
{
    return Trail("ListChoices.CategoryIDsOfType", [&] {
        bool isNumber = false;
        const int type = categoryType.trimmed().toInt(&isNumber);
        return idsOf("ListChoices.CategoryIDsOfType", QStringLiteral("SELECT bc_ID FROM BillCatTable WHERE bc_Type = ?"),
                     {isNumber ? QVariant(type) : QVariant(categoryType)});
    });
}

bool Prepare(ChoiceFilterProxy& proxy, const QString& kind, const QString& filter)
{
    return Trail("ListChoices.Prepare", [&] {
        QMDFiles* files = QMDFiles::Instance();
        ListModel* model = files && DBOps::DataDB() ? files->Model(kind) : nullptr;
        if (!model || !model->Loaded())
            return false;
        proxy.setSourceModel(model);
        const QString name = ListModel::ListTypeName(kind);
        std::optional<QSet<int>> allowed;
        if (name == QStringLiteral("Project")) {
            allowed = ActiveProjectIDs(filter);
            if (!allowed)
                return false;
        } else if (name == QStringLiteral("Category") && !filter.isEmpty()) {
            allowed = CategoryIDsOfType(filter);
            if (!allowed)
                return false;
        }
        proxy.SetAllowedIDs(std::move(allowed));
        return true;
    });
}

std::optional<QList<ListChoice>> Choices(const QString& kind, const QString& filter)
{
    return Trail("ListChoices.Choices", [&]() -> std::optional<QList<ListChoice>> {
        OBDataBase* db = DBOps::DataDB();
        const QString name = ListModel::ListTypeName(kind);
        if (!db)
            return std::nullopt;
        // Columns by position: id, then one or two name parts.
        QString sql;
        QVariantList values;
        bool twoParts = false;
        if (name == QStringLiteral("Client")) {
            sql = QStringLiteral("SELECT cl_ID, cl_Name FROM ClientTable");
        } else if (name == QStringLiteral("Employee")) {
            sql = QStringLiteral("SELECT us_ID, us_Name FROM UserTable");
        } else if (name == QStringLiteral("Category")) {
            sql = QStringLiteral("SELECT bc_ID, bc_Name FROM BillCatTable");
            if (!filter.trimmed().isEmpty()) {
                bool isNumber = false;
                const int type = filter.trimmed().toInt(&isNumber);
                sql += QStringLiteral(" WHERE bc_Type = ?");
                values << (isNumber ? QVariant(type) : QVariant(filter));
            }
        } else if (name == QStringLiteral("Project")) {
            twoParts = true;
            sql = QStringLiteral("SELECT pr_ID, cl_Name, pr_Name FROM ProjectTable LEFT JOIN ClientTable "
                                 "ON cl_ID = pr_Client AND cl_ID > 0 WHERE COALESCE(pr_Archive, 0) = 0");
            if (!filter.isEmpty() && filter.compare(QStringLiteral("All"), Qt::CaseInsensitive) != 0) {
                sql += QStringLiteral(" AND cl_Name = ? COLLATE QMNOCASE");
                values << filter;
            }
        } else if (name == QStringLiteral("Archive")) {
            twoParts = true;
            sql = QStringLiteral("SELECT ar_ID, cl_Name, ar_Name FROM ArchiveTable LEFT JOIN ClientTable "
                                 "ON cl_ID = ar_Client AND cl_ID > 0");
        } else {
            return std::nullopt;
        }
        const auto rows = QMDQuery::selectRows(db, "ListChoices.Choices", sql, values);
        if (!rows)
            return std::nullopt;
        const bool standardRate = Prefs::BytePrefs(Prefs::kStandardRateMode) > 0;
        QList<ListChoice> choices;
        for (const QVariantList& fields : rows->Rows()) {
            ListChoice choice{name, fields.at(0).toInt(), {}};
            const QString itemName = fields.at(twoParts ? 2 : 1).toString();
            if (itemName.trimmed().isEmpty())
                continue;
            if (name == QStringLiteral("Category") && choice.id == CategoryListing::kStandardRateID && !standardRate)
                continue;
            choice.text = twoParts ? fields.at(1).toString() + QLatin1Char(':') + itemName : itemName;
            choices << choice;
        }
        std::stable_sort(choices.begin(), choices.end(), [](const ListChoice& a, const ListChoice& b) {
            const int order = QString::compare(a.text, b.text, Qt::CaseInsensitive);
            return order != 0 ? order < 0 : a.id < b.id;
        });
        return choices;
    });
}

int RowOfText(const QAbstractItemModel& model, const QString& text)
{
    if (text.isEmpty())
        return -1;
    for (int row = 0; row < model.rowCount(); ++row) {
        if (model.index(row, 0).data(Qt::DisplayRole).toString().compare(text, Qt::CaseInsensitive) == 0)
            return row;
    }
    return -1;
}

} // namespace ListChoices
