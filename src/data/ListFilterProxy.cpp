#include "data/ListFilterProxy.h"

#include "data/ListModel.h"

ListFilterProxy::ListFilterProxy(QObject* parent)
    : QSortFilterProxyModel(parent)
{
    setFilterCaseSensitivity(Qt::CaseInsensitive);
    setFilterRole(Qt::DisplayRole);
}

void ListFilterProxy::SetHideHidden(bool hide)
{
    if (hide == m_hideHidden)
        return;
    m_hideHidden = hide;
    invalidateFilter();
}

void ListFilterProxy::SetHideClientHidden(bool hide)
{
    if (hide == m_hideClientHidden)
        return;
    m_hideClientHidden = hide;
    invalidateFilter();
}

void ListFilterProxy::SetSearchText(const QString& text)
{
    setFilterFixedString(text);
}

bool ListFilterProxy::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
    if (index.data(Qt::DisplayRole).toString().isEmpty())
        return false;
    if (m_hideHidden && index.data(ListModel::HiddenRole).toBool())
        return false;
    if (m_hideClientHidden && index.data(ListModel::ClientHiddenRole).toBool())
        return false;
    // The search text, through the base class's fixed-string filter.
    return QSortFilterProxyModel::filterAcceptsRow(sourceRow, sourceParent);
}
