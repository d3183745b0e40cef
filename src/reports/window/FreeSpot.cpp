/*
 * Finds a place in a section where an item keeps its distance from the others. Place gathers the
 * occupied rectangles with TakenIn, asks Find for a spot and moves the item there. Section, items
 * and results must share the same page coordinates.
 */
#include "reports/window/FreeSpot.h"

#include "reports/window/items/DrawRect.h"
#include "reports/window/items/ReportPage.h"

#include <QGraphicsScene>
#include <algorithm>

namespace {

bool isFree(const QRect& place, const QList<QRect>& taken)
{
    // Growing the candidate on all sides demands at least kGap clear points between it and each
    // taken rectangle.
    const QRect padded = place.adjusted(-FreeSpot::kGap, -FreeSpot::kGap, FreeSpot::kGap, FreeSpot::kGap);
    return std::none_of(taken.begin(), taken.end(), [&](const QRect& r) { return r.intersects(padded); });
}

} // namespace

QPoint FreeSpot::Find(const QRect& section, QSize size, const QList<QRect>& taken, QPoint wanted)
{
    const int width = std::max(1, size.width());
    const int height = std::max(1, size.height());
    // A free wanted place is kept as it is, even if it reaches outside the section.
    if (isFree(QRect(wanted, QSize(width, height)), taken))
        return wanted;
    // The furthest left edge that still fits: a section at 0, 500 wide, with an item 60 wide gives
    // 440. An item larger than the section gives a limit before the section's start, and the
    // search is given up.
    const int right = section.left() + section.width() - width;
    const int bottom = section.top() + section.height() - height;
    if (right < section.left() || bottom < section.top())
        return wanted;
    const int startX = std::clamp(wanted.x(), section.left(), right);
    const int startY = std::clamp(wanted.y(), section.top(), bottom);
    const auto scan = [&](int fromY, int toY, int firstX) -> std::optional<QPoint> {
        for (int y = fromY; y <= toY; y += kStep) {
            // Only the first row starts at firstX; the rows below begin at the section's left
            // edge.
            for (int x = y == fromY ? firstX : section.left(); x <= right; x += kStep) {
                if (isFree(QRect(x, y, width, height), taken))
                    return QPoint(x, y);
            }
        }
        return std::nullopt;
    };
    if (const std::optional<QPoint> found = scan(startY, bottom, startX))
        return *found;
    // Nothing was free from the wanted place onward, so the search starts again at the section's
    // top left and goes no lower than startY. If that fails too, the item stays where it was
    // wanted, overlap and all.
    if (const std::optional<QPoint> found = scan(section.top(), startY, section.left()))
        return *found;
    return wanted;
}

QList<QRect> FreeSpot::TakenIn(const ReportPage& page, const QRect& section, const DrawRect* self)
{
    QList<QRect> taken;
    for (QGraphicsItem* graphic : page.Scene().items()) {
        // Scene items of other types, hidden ones and those in the body don't block a place. The
        // item being placed is left out too, or it would block its own position.
        auto* item = dynamic_cast<DrawRect*>(graphic);
        if (!item || item == self || !item->isVisible() || item->GetSection() == LayoutSection::Body)
            continue;
        const QRect r = item->Rect();
        if (r.intersects(section))
            taken << r;
    }
    return taken;
}

void FreeSpot::Place(const ReportPage& page, const QRect& section, DrawRect& item)
{
    const QPoint at = Find(section, item.Rect().size(), TakenIn(page, section, &item), item.Rect().topLeft());
    item.Left(at.x());
    item.Top(at.y());
}
