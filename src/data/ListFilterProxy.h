#pragma once

#include <QSortFilterProxyModel>

// The rows of a ListModel that a view shows: never those with an empty
// shown text; hidden items and the projects of hidden clients only while
// their switch is off; with a search text, only rows whose shown text
// contains it (letter case ignored). The source's order is kept.
class ListFilterProxy : public QSortFilterProxyModel {
    Q_OBJECT

public:
    explicit ListFilterProxy(QObject* parent = nullptr);

    // Leave out hidden items (off at first).
    void SetHideHidden(bool hide);
    [[nodiscard]] bool HideHidden() const { return m_hideHidden; }
    // Leave out the projects of hidden clients (off at first).
    void SetHideClientHidden(bool hide);
    [[nodiscard]] bool HideClientHidden() const { return m_hideClientHidden; }
    // Show only rows containing the text; "" shows them all.
    void SetSearchText(const QString& text);

protected:
    [[nodiscard]] bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    bool m_hideHidden = false;
    bool m_hideClientHidden = false;
};
