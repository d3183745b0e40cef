#include "reports/window/PageBackgroundItem.h"

#include "reports/output/ReportPDFFinisher.h"

#include <QPainter>
#include <QPdfDocument>

namespace {

// The picture is drawn at twice its size in points, so it stays sharp at
// the usual zooms of the page view.
constexpr qreal kPageBackgroundScale = 2.0;

} // namespace

PageBackgroundItem::PageBackgroundItem()
{
    setZValue(kZ);
    setAcceptedMouseButtons(Qt::NoButton);
    setFlag(QGraphicsItem::ItemIsSelectable, false);
}

void PageBackgroundItem::SetPage(const QSizeF& page)
{
    if (page == m_page)
        return;
    prepareGeometryChange();
    m_page = page;
}

bool PageBackgroundItem::SetBackground(const QString& file)
{
    if (file == m_file && (!m_picture.isNull() || file.isEmpty()))
        return !m_picture.isNull();
    prepareGeometryChange();
    m_file.clear();
    m_picture = {};
    m_backgroundSize = {};
    update();
    if (file.isEmpty())
        return false;
    // Only a regular file of bounded size that reads as a PDF is opened.
    if (ReportPDFFinisher::ReadBackground(file).isEmpty())
        return false;
    QPdfDocument document;
    if (document.load(file) != QPdfDocument::Error::None || document.pageCount() < 1)
        return false;
    const QSizeF size = document.pagePointSize(0);
    if (size.isEmpty())
        return false;
    m_picture = document.render(0, (size * kPageBackgroundScale).toSize());
    if (m_picture.isNull())
        return false;
    m_file = file;
    m_backgroundSize = size;
    return true;
}

QRectF PageBackgroundItem::boundingRect() const
{
    return QRectF(QPointF(0, 0), m_page.expandedTo(m_backgroundSize));
}

void PageBackgroundItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->fillRect(QRectF(QPointF(0, 0), m_page), Qt::white);
    if (!m_picture.isNull())
        painter->drawImage(QRectF(QPointF(0, 0), m_backgroundSize), m_picture);
}
