#include "ui/QMIconCanvas.h"

#include "core/Trail.h"
#include "ui/MacIcon.h"

#include <QCoreApplication>
#include <QPainter>

QMIconCanvas::QMIconCanvas(QWidget* parent) : QWidget(parent)
{
    // The application has no bundle here: its executable stands for it.
    pFolderItem = QCoreApplication::applicationFilePath();
}

QMIconCanvas::~QMIconCanvas() = default;

void QMIconCanvas::SetItem(const QString& path)
{
    theIcon.reset();
    pFolderItem = path;
}

void QMIconCanvas::SetType(const QString& type)
{
    theIcon.reset();
    pType = type;
}

MacIcon& QMIconCanvas::Icon()
{
    return Trail("QMIconCanvas.Icon", [&]() -> MacIcon& {
        if (!theIcon) {
            if (!pFolderItem.isEmpty())
                theIcon = std::make_unique<MacIcon>(QFileInfo(pFolderItem));
            else
                theIcon = std::make_unique<MacIcon>(pType);
            theIcon->Size(width());
        }
        return *theIcon;
    });
}

int QMIconCanvas::Transform()
{
    return Icon().Transform();
}

void QMIconCanvas::SetTransform(int value)
{
    Icon().Transform(value);
}

bool QMIconCanvas::Selected()
{
    return (Icon().Transform() & MacIcon::kTransformSelected) != 0;
}

void QMIconCanvas::SetSelected(bool value)
{
    Trail("QMIconCanvas.Selected", [&] {
        if (value == Selected())
            return;
        Icon().Transform(Icon().Transform() ^ MacIcon::kTransformSelected);
        update();
    });
}

void QMIconCanvas::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_opened)
        return;
    m_opened = true;
    oldWidth = width();
    oldHeight = height();
    emit Open();
}

void QMIconCanvas::paintEvent(QPaintEvent*)
{
    TrailHandler("QMIconCanvas.Paint", [&] {
        if (width() != oldWidth || height() != oldHeight) {
            Icon().Size(width());
            oldWidth = width();
            oldHeight = height();
            emit Resized();
        }
        QPainter g(this);
        Icon().Draw(g, 0, 0);
    });
}
