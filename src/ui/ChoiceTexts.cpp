/*
 * Cuts the names in a list or pop-up to a pixel width, writing the cut name to a row's display
 * role and keeping the whole name in its tip role. Fit on a model does the work; the pop-up form
 * and FitToView choose the model, font and width for it. FitToView also hangs one filter on the
 * view, which fits again when the viewport is resized. ShownNames catches both texts in setData
 * and returns them from data, so fitting leaves its source model unwritten.
 */
#include "ui/ChoiceTexts.h"

#include "core/DistinctCut.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QEvent>
#include <QPointer>
#include <QComboBox>
#include <QFontMetricsF>
#include <QList>

namespace {

// Room a list row keeps beside its text (frame, margins, scroll bar).
constexpr int kRowRoom = 28;
// Room a chooser's window keeps beside its list.
constexpr int kWindowMargins = 24;

// Fits a list's rows again each time its viewport changes size.
class RefitOnResize : public QObject {
public:
    explicit RefitOnResize(QAbstractItemView& view) : QObject(&view), m_view(&view)
    {
        setObjectName(Name());
    }
    static QString Name() { return QStringLiteral("ChoiceTexts.refit"); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize && m_view && watched == m_view->viewport())
            Fit();
        // The event is only watched, so the viewport still handles its own resize.
        return false;
    }
    // ChoiceTexts::Fit takes kRowRoom off the width, so a visible list adds half of it first: a
    // viewport of 300 is passed as 314 and leaves 286 for the text.
    void Fit() const
    {
        if (!m_view || !m_view->model())
            return;
        // A list not shown yet has no width of its own: its window's,
        // less the window's margins, until it is laid out and shown.
        const int width = m_view->isVisible()
                              ? m_view->viewport()->width() + kRowRoom / 2
                              : std::max(m_view->minimumWidth(), m_view->window()->width() - kWindowMargins);
        ChoiceTexts::Fit(*m_view->model(), m_view->font(), width);
    }

private:
    QPointer<QAbstractItemView> m_view;
};

} // namespace

void ChoiceTexts::Fit(QAbstractItemModel& model, const QFont& font, int width)
{
    const int rows = model.rowCount();
    QList<DistinctCut::Item> items;
    items.reserve(rows);
    for (int row = 0; row < rows; ++row) {
        const QModelIndex index = model.index(row, 0);
        // The tip is read first because the display text may already be cut by an earlier fit.
        // When the tip is empty, the display text is taken as whole and saved there. A row renamed
        // in a plain model needs its tip renewed too, or the next fit brings the old name back.
        QString whole = model.data(index, Qt::ToolTipRole).toString();
        if (whole.isEmpty()) {
            whole = model.data(index, Qt::DisplayRole).toString();
            model.setData(index, whole, Qt::ToolTipRole);
        }
        items.append({whole, double(width - kRowRoom), QString()});
    }
    const QFontMetricsF metrics(font);
    const QStringList shown =
        DistinctCut::CutApart(items, [&](const QString& text, qsizetype) { return metrics.horizontalAdvance(text); });
    for (int row = 0; row < rows; ++row) {
        const QModelIndex index = model.index(row, 0);
        if (model.data(index, Qt::DisplayRole).toString() != shown.at(row))
            model.setData(index, shown.at(row), Qt::DisplayRole);
    }
}

void ChoiceTexts::Fit(QComboBox& pop)
{
    // The list opens as wide as the pop-up, never narrower than its least
    // width; the closed pop-up shows the row chosen as the list shows it.
    if (!pop.model())
        return;
    Fit(*pop.model(), pop.font(), std::max(pop.width(), pop.minimumWidth()));
}

void ChoiceTexts::FitToView(QAbstractItemView& view)
{
    // RefitOnResize declares no Q_OBJECT, so it is found by name as a QObject and then cast. A
    // second call for the same view reuses it instead of adding another filter.
    auto* refit = dynamic_cast<RefitOnResize*>(
        view.findChild<QObject*>(RefitOnResize::Name(), Qt::FindDirectChildrenOnly));
    if (!refit) {
        refit = new RefitOnResize(view);
        view.viewport()->installEventFilter(refit);
    }
    refit->Fit();
}

ChoiceTexts::ShownNames::ShownNames(QObject* parent) : QSortFilterProxyModel(parent) {}

void ChoiceTexts::ShownNames::setSourceModel(QAbstractItemModel* source)
{
    // Without this, changes in the former model would go on clearing texts fitted for the new one.
    if (sourceModel())
        disconnect(sourceModel(), nullptr, this, nullptr);
    forget();
    QSortFilterProxyModel::setSourceModel(source);
    if (!source)
        return;
    connect(source, &QAbstractItemModel::modelReset, this, &ShownNames::forget);
    connect(source, &QAbstractItemModel::layoutChanged, this, &ShownNames::forget);
    connect(source, &QAbstractItemModel::rowsInserted, this, &ShownNames::forget);
    connect(source, &QAbstractItemModel::rowsRemoved, this, &ShownNames::forget);
    // A renamed row shows its new name whole.
    connect(source, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& from, const QModelIndex& to) {
        for (int row = from.row(); row <= to.row(); ++row) {
            const QPersistentModelIndex index(sourceModel()->index(row, 0, from.parent()));
            m_shown.remove(index);
            // The tip goes as well, since Fit would take the old whole name from it.
            m_tips.remove(index);
        }
    });
}

// Kept texts are looked up by source index, not by proxy row, so sorting cannot give a row
// another's name. A row with no kept text shows the source's.
QVariant ChoiceTexts::ShownNames::data(const QModelIndex& index, int role) const
{
    if (index.isValid() && (role == Qt::DisplayRole || role == Qt::ToolTipRole)) {
        const QPersistentModelIndex source(mapToSource(index));
        const auto& kept = role == Qt::DisplayRole ? m_shown : m_tips;
        if (const auto found = kept.constFind(source); found != kept.cend())
            return *found;
    }
    return QSortFilterProxyModel::data(index, role);
}

bool ChoiceTexts::ShownNames::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return QSortFilterProxyModel::setData(index, value, role);
    const QPersistentModelIndex source(mapToSource(index));
    (role == Qt::DisplayRole ? m_shown : m_tips).insert(source, value.toString());
    // The source model did not change, so this signal is what tells the view to redraw.
    emit dataChanged(index, index, {role});
    return true;
}

void ChoiceTexts::ShownNames::forget()
{
    m_shown.clear();
    m_tips.clear();
}
