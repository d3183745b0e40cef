#include "lists/ListChoices.h"

#include "core/FailureLogs.h"
#include "core/Trail.h"
#include "data/DBOps.h"
#include "data/ListModel.h"
#include "data/OBDataBase.h"
#include "data/QMDFiles.h"
#include "data/RecordSet.h"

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
