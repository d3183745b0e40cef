#include "ui/ProjectPictures.h"

#include "core/Locations.h"

#include <QDir>
#include <QPainter>

namespace {

// A page of a wall calendar: a frame, a red top band and a grid of days.
QPixmap drawnCalendar(int size)
{
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    const QRect page(1, 1, size - 3, size - 3);
    p.fillRect(page, Qt::white);
    p.fillRect(QRect(page.left(), page.top(), page.width(), size / 4), QColor(200, 40, 40));
    p.setPen(Qt::black);
    p.drawRect(page);
    p.setPen(QColor(120, 120, 120));
    const int top = page.top() + size / 4 + 2;
    const int step = qMax(2, (page.bottom() - top) / 3);
    for (int y = top + step / 2; y < page.bottom() - 1; y += step)
        for (int x = page.left() + 2; x < page.right() - 1; x += step)
            p.drawPoint(x, y);
    return picture;
}

QPixmap loaded(const QString& fileName, int fallbackSize)
{
    QPixmap picture(QDir(Locations::ResourcesFolder()).filePath(fileName));
    return picture.isNull() ? drawnCalendar(fallbackSize) : picture;
}

} // namespace

namespace ProjectPictures {

QPixmap CalendarPic()
{
    static const QPixmap picture = loaded(QStringLiteral("CalendarPic.png"), 24);
    return picture;
}

QPixmap quickdateicon()
{
    static const QPixmap picture = loaded(QStringLiteral("quickdateicon.png"), 14);
    return picture;
}

} // namespace ProjectPictures
