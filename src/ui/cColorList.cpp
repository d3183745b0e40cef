#include "ui/cColorList.h"

#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/Trail.h"
#include "core/UtilitiesNumbers.h"

#include <QColorDialog>
#include <QMouseEvent>

namespace {
constexpr int kRowHeight = 30;
constexpr int kTextSize = 10;
} // namespace

cColorList::cColorList(QWidget* parent) : QListWidget(parent)
{
    TrailHandler("cColorList.Open", [&] {
        QFont small = font();
        small.setPointSize(kTextSize);
        setFont(small);
        setUniformItemSizes(true);
        setSelectionMode(QAbstractItemView::SingleSelection);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
    });
}

void cColorList::init(const QList<QColor>& colors)
{
    Trail("cColorList.init", [&] {
        m_colors = colors;
        clear();
        for (int i = 0; i < m_colors.size(); ++i) {
            auto* item = new QListWidgetItem(QStringLiteral("Color %1").arg(i + 1), this);
            item->setTextAlignment(Qt::AlignCenter);
            item->setSizeHint(QSize(0, kRowHeight));
            paintRow(i);
        }
    });
}

void cColorList::paintRow(int row)
{
    QListWidgetItem* cell = item(row);
    if (!cell || row >= m_colors.size() || cell->text().isEmpty())
        return;
    cell->setBackground(m_colors[row]);
}

void cColorList::ChooseColor(int row)
{
    Trail("cColorList.ChooseColor", [&] {
        if (row < 0 || row >= m_colors.size())
            return;
        const QString prompt = QStringLiteral("Select a color");
        QColor chosen = m_colors[row];
        bool confirmed = false;
        if (m_picker) {
            confirmed = m_picker(chosen, prompt, this);
        } else {
            const QColor picked = QColorDialog::getColor(chosen, this, prompt);
            confirmed = picked.isValid();
            if (confirmed)
                chosen = picked;
        }
        if (!confirmed)
            return;
        m_colors[row] = chosen;
        paintRow(row);
        // The selection highlight would hide the new swatch.
        clearSelection();
        setCurrentItem(nullptr);
        emit SaveColor(row, chosen);
    });
}

void cColorList::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
    const QListWidgetItem* cell = itemAt(event->position().toPoint());
    // Below the last row there is no colour to change.
    if (!cell)
        return;
    const int row = this->row(cell);
    TrailHandler("cColorList.DoubleClick", [&] { ChooseColor(row); });
}

namespace ChartColors {

QList<QColor> Load()
{
    QList<QColor> colors;
    for (int i = 0; i < Prefs::kChartColorCount; ++i)
        colors << Utilities::NumToColor(Prefs::DoublePrefs(Prefs::ChartColor(i)));
    return colors;
}

void Store(int row, const QColor& color)
{
    Trail("ChartColors.Store", [&] {
        if (row >= 0 && row < Prefs::kChartColorCount)
            Prefs::DoublePrefs(Prefs::ChartColor(row)) = Utilities::ColorToNum(color);
    });
}

} // namespace ChartColors
