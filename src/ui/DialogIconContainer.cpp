#include "ui/DialogIconContainer.h"

#include "core/Trail.h"
#include "ui/QMIconCanvas.h"

namespace {
constexpr int kSide = 64;
} // namespace

DialogIconContainer::DialogIconContainer(QWidget* parent) : QWidget(parent)
{
    resize(kDesignWidth, kDesignHeight);
    // With no type the canvas shows the application's own icon, drawn at
    // the canvas's width.
    m_icon = new QMIconCanvas(this);
    m_icon->setGeometry(20, 14, kSide, kSide);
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
