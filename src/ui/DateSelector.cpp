/*
 * Pops up a menu of date ranges on a mouse press and writes the picked range into two bound
 * fields. The press handler turns the pressed look on, runs the menu to its end within the same
 * call and then turns the look off; the release handler also ends it when a release does arrive.
 * Painting picks its background from that flag.
 */
#include "ui/DateSelector.h"

#include "core/Trail.h"
#include "ui/DateFieldMemory.h"
#include "ui/DateRanges.h"
#include "ui/ProjectPictures.h"
#include "ui/TextControl.h"

#include <QCursor>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

DateSelector::DateSelector(QWidget* parent) : QWidget(parent)
{
    setFixedSize(20, 20);
    setFocusPolicy(Qt::NoFocus);
}

void DateSelector::init(QWidget* from, QWidget* to)
{
    m_frmFld = from;
    m_toFld = to;
}

void DateSelector::ShowDateMenu()
{
    const QDate today = m_today ? m_today() : QDate::currentDate();
    QMenu menu(this);
    int index = 0;
    for (const DateRange& range : DateRanges::QuickRanges(today)) {
        // The name, and its dates beside it in the menu's second column.
        QAction* item = menu.addAction(DateRanges::RangeName(index++) + u'\t' + DateRanges::RangeText(range));
        // Both dates travel with the action, so the choice is read back from the item and not
        // looked up by row.
        item->setData(QVariantList{range.start, range.end});
    }

    const QPoint where = QCursor::pos();
    QAction* chosen = m_menuRunner ? m_menuRunner(menu, where) : menu.exec(where);
    if (!chosen)
        return;
    const QVariantList pair = chosen->data().toList();
    if (pair.size() != 2)
        return;
    // A field destroyed while the menu was open reads as null through its QPointer and is skipped.
    if (m_frmFld && pair[0].typeId() == QMetaType::QDate)
        DateFieldMemory::Show(m_frmFld, pair[0].toDate());
    if (m_toFld && pair[1].typeId() == QMetaType::QDate)
        DateFieldMemory::Show(m_toFld, pair[1].toDate());
}

void DateSelector::setMouseIsDown(bool down)
{
    m_mouseIsDown = down;
    // repaint() paints before it returns, so the pressed look shows before the menu opens.
    repaint();
}

void DateSelector::mousePressEvent(QMouseEvent* event)
{
    TrailHandler("DateSelector.MouseDown", [&] {
        event->accept();
        setMouseIsDown(true);
        ShowDateMenu();
        // The pop-up takes the release for itself, so the pressed look ends
        // when the menu closes.
        if (m_mouseIsDown)
            setMouseIsDown(false);
    });
}

void DateSelector::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (m_mouseIsDown)
        setMouseIsDown(false);
}

void DateSelector::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), m_mouseIsDown ? QColor(170, 170, 170) : QColor(255, 255, 255));
    const QPixmap icon = ProjectPictures::quickdateicon();
    p.drawPixmap((width() - icon.width()) / 2, (height() - icon.height()) / 2, icon);
    p.setPen(Qt::black);
    // The outline covers one pixel more than the given size, hence the minus 1: at 20 pixels it
    // runs from 0 to 19.
    p.drawRect(0, 0, width() - 1, height() - 1);
}
