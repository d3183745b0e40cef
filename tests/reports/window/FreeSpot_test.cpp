// The place a new layout item takes in its section.
#include "reports/window/FreeSpot.h"

#include <gtest/gtest.h>

TEST(FreeSpot, ANewItemTakesTheFirstPlaceCoveringNothing)
{
    const QRect footer(0, 700, 612, 92);
    const QSize size(80, 14);
    struct Case {
        const char* name;
        QList<QRect> taken;
        QPoint wanted, found;
    };
    // The taken field ends at x 100 and the next place starts at 104, a gap of 4. Below a full row
    // ending at y 734 the search resumes at the section's left edge, at 736. The item brought
    // inside lands at the last place that fits: 612 - 80 = 532 and 792 - 14 = 778.
    const Case cases[] = {
        {"an empty section: where it was wanted", {}, {20, 720}, {20, 720}},
        {"a field there: beside it on the same row", {{20, 720, 80, 14}}, {20, 720}, {104, 720}},
        {"a row full: the next row down",
         {{0, 720, 612, 14}},
         {20, 720},
         {0, 736}},
        {"no room below: from the section's top", {{0, 716, 612, 76}}, {20, 720}, {0, 700}},
        {"nowhere free: where it was wanted", {{0, 700, 612, 92}}, {20, 720}, {20, 720}},
        {"a free wanted place is kept", {}, {600, 900}, {600, 900}},
        {"a taken place off the section is brought inside", {{600, 900, 10, 10}}, {600, 900}, {532, 778}},
    };
    for (const Case& k : cases)
        EXPECT_EQ(FreeSpot::Find(footer, size, k.taken, k.wanted), k.found) << k.name;
    // An item larger than its section stays where it was wanted.
    EXPECT_EQ(FreeSpot::Find(footer, QSize(700, 10), {}, QPoint(5, 710)), QPoint(5, 710));
}
