#include "ui/QMIconCanvas.h"

#include "core/Trail.h"
#include "ui/MacIcon.h"

#include <QCoreApplication>
#include <QPainter>

QMIconCanvas::QMIconCanvas(QWidget* parent) : QWidget(parent)
{
    // The application has no bundle here: its executable stands for it.
    m_folderItem = QCoreApplication::applicationFilePath();
}

QMIconCanvas::~QMIconCanvas() = default;

void QMIconCanvas::SetItem(const QString& path)
{
    m_theIcon.reset();
    m_folderItem = path;
}

void QMIconCanvas::SetType(const QString& type)
{
    m_theIcon.reset();
    m_type = type;
}

MacIcon& QMIconCanvas::Icon()
{
    return Trail("QMIconCanvas.Icon", [&]() -> MacIcon& {
        if (!m_theIcon) {
            if (!m_folderItem.isEmpty())
                m_theIcon = std::make_unique<MacIcon>(QFileInfo(m_folderItem));
            else
                m_theIcon = std::make_unique<MacIcon>(m_type);
            m_theIcon->Size(width());
        }
        return *m_theIcon;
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
    m_oldWidth = width();
    m_oldHeight = height();
    emit Open();
}

void QMIconCanvas::paintEvent(QPaintEvent*)
{
    TrailHandler("QMIconCanvas.Paint", [&] {
        if (width() != m_oldWidth || height() != m_oldHeight) {
            Icon().Size(width());
            m_oldWidth = width();
            m_oldHeight = height();
            emit Resized();
        }
        QPainter g(this);
        Icon().Draw(g, 0, 0);
    });
}
