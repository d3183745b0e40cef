#include "ui/DialogIconContainer.h"

#include "core/Trail.h"
#include "ui/QMIconCanvas.h"

#include <QVBoxLayout>

namespace {
constexpr int kIconSide = 64;
} // namespace

DialogIconContainer::DialogIconContainer(QWidget* parent) : QWidget(parent)
{
    // A picture of fixed size: the panel keeps its size whatever the font.
    setFixedSize(kDesignWidth, kDesignHeight);
    // With no type the canvas shows the application's own icon, drawn at
    // the canvas's width.
    m_icon = new QMIconCanvas(this);
    m_icon->setFixedSize(kIconSide, kIconSide);
    // Placed while still hidden, so it appears in its place when shown.
    QSizePolicy keep = m_icon->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    m_icon->setSizePolicy(keep);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 14, 0, 0);
    layout->addWidget(m_icon, 0, Qt::AlignLeft | Qt::AlignTop);
    // Shown when the panel opens, as one icon and never a second.
    m_icon->hide();
}

void DialogIconContainer::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_opened)
        return;
    m_opened = true;
    emit Open();
    TrailHandler("DialogIconContainer.Open", [&] {
        m_icon->show();
        emit SetControlDimensions(x() + width());
    });
}
