#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

class DrawRect;
class ReportPage;

// Where a new item of the layout goes: the first place in its section where
// it covers nothing already there, so that two fields added one after the
// other never print over each other.
class FreeSpot {
public:
    // Items closer than this are taken as touching.
    static constexpr int kGap = 2;
    // The step of the search, in points.
    static constexpr int kStep = 4;

    // The wanted place when the item there meets none of the taken
    // rectangles (kGap apart); else the first such place inside the
    // section: from the wanted place rightwards along its row, then row by
    // row downwards, then from the section's top. The wanted place when the
    // section has none free or is too small for the item.
    [[nodiscard]] static QPoint Find(const QRect& section, QSize size, const QList<QRect>& taken, QPoint wanted);

    // The rectangles of the page's shown items that lie in the section
    // area, leaving out the item itself and the body's items.
    [[nodiscard]] static QList<QRect> TakenIn(const ReportPage& page, const QRect& section, const DrawRect* self);

    // Moves the item to the first free place of the section from where it
    // stands.
    static void Place(const ReportPage& page, const QRect& section, DrawRect& item);
};
