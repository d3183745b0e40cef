/*
 * Draws a small square button into a pixmap, leaves the icon to whoever answers PaintIcon, and
 * turns a left press into a selection followed by a signal. Both painting and Pic go through
 * renderPic, which redraws the picture from the selection flag. Selection is exclusive within the
 * top-level window and is settled before MouseDown goes out.
 */
#include "reports/window/Toolholder.h"

#include "core/Trail.h"

#include <QMouseEvent>
#include <QPainter>

Toolholder::Toolholder(int index, QWidget* parent) : QWidget(parent), m_index(index)
{
    setFixedSize(20, 20);
    setFocusPolicy(Qt::NoFocus);
}

void Toolholder::SetSelected(bool selected)
{
    m_selected = selected;
    update();
}

void Toolholder::SelectMe()
{
    Trail("Toolholder.SelectMe", [&] {
        ClearOtherSelectedItems();
        SetSelected(true);
    });
}

void Toolholder::ClearOtherSelectedItems()
{
    // findChildren searches at any depth, so buttons in nested panels of the window are found too.
    for (Toolholder* other : window()->findChildren<Toolholder*>()) {
        if (other != this)
            other->SetSelected(false);
    }
}

const QPixmap& Toolholder::Pic()
{
    // Drawing first makes the picture show the present selection even when no paint event has come
    // since it changed.
    renderPic();
    return m_pic;
}

void Toolholder::renderPic()
{
    if (m_pic.isNull())
        m_pic = QPixmap(size());
    QPainter painter(&m_pic);
    const int w = m_pic.width();
    const int h = m_pic.height();
    painter.fillRect(QRect(0, 0, w, h), Qt::black);
    painter.fillRect(QRect(1, 1, w - 2, h - 2), m_selected ? QColor(0xAA, 0xAA, 0xDD) : QColor(Qt::white));
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    emit PaintIcon(this, &painter);
    // The frame stays one black pixel whatever pen the icon used.
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    // A one pixel pen covers one pixel more than the rectangle's width, so a 20 pixel picture
    // needs 19 to keep its right edge on column 19.
    painter.drawRect(QRect(0, 0, w - 1, h - 1));
}

void Toolholder::paintEvent(QPaintEvent*)
{
    renderPic();
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_pic);
}

void Toolholder::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    SelectMe();
    const QPoint at = event->position().toPoint();
    emit MouseDown(this, at.x(), at.y());
    event->accept();
}
