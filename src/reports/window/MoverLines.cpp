#include "reports/window/MoverLines.h"

#include <QBrush>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QPen>

namespace {

// Above the page's items, below the selection overlays.
constexpr qreal kMoverLinesZ = 999;

} // namespace

MoverLines::Places MoverLines::ForText(const QRect& item, int ascent, const std::optional<QRect>& visibleLabel)
{
    Places places;
    places[0] = visibleLabel ? visibleLabel->left() : item.left();
    places[1] = item.left() + item.width();
    places[2] = item.top();
    if (ascent > 0)
        places[3] = item.top() + ascent;
    if (visibleLabel) {
        places[4] = visibleLabel->left() + visibleLabel->width();
        places[5] = item.left();
    }
    return places;
}

MoverLines::Places MoverLines::ForLabel(const QRect& label, const std::optional<QRect>& visibleField)
{
    Places places;
    places[0] = label.left();
    places[1] = visibleField ? visibleField->left() + visibleField->width() : label.left() + label.width();
    places[2] = label.top();
    places[3] = label.top() + label.height();
    if (visibleField) {
        places[4] = label.left() + label.width();
        places[5] = visibleField->left();
    }
    return places;
}

MoverLines::MoverLines(QGraphicsScene& scene) : m_scene(&scene) {}

MoverLines::~MoverLines()
{
    // A scene that has gone took its lines with it.
    if (m_scene)
        Hide();
}

void MoverLines::Make()
{
    Hide();
    if (!m_scene)
        return;
    for (QGraphicsRectItem*& line : m_lines) {
        line = m_scene->addRect(QRectF(0, 0, 1, 100), QPen(Qt::NoPen), QBrush(Color()));
        line->setZValue(kMoverLinesZ);
        line->setAcceptedMouseButtons(Qt::NoButton);
        line->setVisible(false);
    }
    // Lines 2 and 3 lie across.
    m_lines[2]->setRect(0, 0, 100, 1);
    m_lines[3]->setRect(0, 0, 100, 1);
}

bool MoverLines::Made() const
{
    return m_lines[kCount - 1] != nullptr;
}

void MoverLines::place(int n, int at, const QRectF& span)
{
    QGraphicsRectItem* line = m_lines[n];
    if (!line)
        return;
    if (IsVertical(n)) {
        line->setRect(0, 0, 1, span.height());
        line->setPos(at, span.top());
    } else {
        line->setRect(0, 0, span.width(), 1);
        line->setPos(span.left(), at);
    }
    line->setVisible(true);
}

void MoverLines::Show(const Places& places, const QRectF& span)
{
    if (!Made())
        Make();
    for (int n = 0; n < kCount; ++n) {
        if (places[n])
            place(n, *places[n], span);
        else if (m_lines[n])
            m_lines[n]->setVisible(false);
    }
}

void MoverLines::ShowVertical(int x, const QRectF& span)
{
    if (!m_lines[0]) {
        if (!m_scene)
            return;
        m_lines[0] = m_scene->addRect(QRectF(0, 0, 1, 100), QPen(Qt::NoPen), QBrush(Color()));
        m_lines[0]->setZValue(kMoverLinesZ);
        m_lines[0]->setAcceptedMouseButtons(Qt::NoButton);
    }
    for (int n = 1; n < kCount; ++n) {
        if (m_lines[n])
            m_lines[n]->setVisible(false);
    }
    place(0, x, span);
}

void MoverLines::Hide()
{
    for (QGraphicsRectItem*& line : m_lines) {
        if (line && m_scene) {
            m_scene->removeItem(line);
            delete line;
        }
        line = nullptr;
    }
}

QGraphicsRectItem* MoverLines::Line(int n) const
{
    return n >= 0 && n < kCount ? m_lines[n] : nullptr;
}

bool MoverLines::Shown(int n) const
{
    const QGraphicsRectItem* line = Line(n);
    return line && line->isVisible();
}
