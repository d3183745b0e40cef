#pragma once

#include <QFont>
#include <QHash>
#include <QPersistentModelIndex>
#include <QSortFilterProxyModel>

class QAbstractItemModel;
class QAbstractItemView;
class QComboBox;

// The names a list or pop-up shows, fitted to its width by the one rule
// for cut names (DistinctCut): a name too wide is cut inside, keeping its
// end, no two different names read alike, and each row's tip holds its
// whole name. The whole names are kept in the tips, so fitting again (at
// another width) starts from them.
namespace ChoiceTexts {

// Each row of the model's first column shown within width in the font.
void Fit(QAbstractItemModel& model, const QFont& font, int width);
// The pop-up's rows shown within the width its list opens at.
void Fit(QComboBox& pop);
// The list's rows fitted to its width now and whenever it changes size
// (the chooser's window is made wider or narrower).
void FitToView(QAbstractItemView& view);

// A sorted view of a model that does not take changed row texts (a list
// shared by every window): the texts fitted to a list are kept here, over
// the model's own, which stay as they are. A change of the model's rows
// drops the fitted texts; the list shows its model's names until fitted
// again.
class ShownNames : public QSortFilterProxyModel {
public:
    explicit ShownNames(QObject* parent = nullptr);
    void setSourceModel(QAbstractItemModel* source) override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    void forget();
    QHash<QPersistentModelIndex, QString> m_shown;
    QHash<QPersistentModelIndex, QString> m_tips;
};

} // namespace ChoiceTexts
