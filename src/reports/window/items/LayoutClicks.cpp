/*
 * Supplies a replaceable millisecond clock and the test that pairs two releases by time and
 * distance.
 */
#include "reports/window/items/LayoutClicks.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QStyleHints>
#include <cstdlib>

namespace LayoutClicks {

namespace {

std::function<qint64()>& layoutClicksClock()
{
    static std::function<qint64()> clock;
    return clock;
}

} // namespace

qint64 Now()
{
    if (const auto& clock = layoutClicksClock())
        return clock();
    static QElapsedTimer timer;
    // The timer starts at the first call, so readings count from there and only their differences
    // mean anything.
    if (!timer.isValid())
        timer.start();
    return timer.elapsed();
}

void SetClock(std::function<qint64()> clock)
{
    layoutClicksClock() = std::move(clock);
}

int Interval()
{
    return QGuiApplication::styleHints()->mouseDoubleClickInterval();
}

bool IsDoubleClick(qint64 now, qint64 last, int x, int y, int lastX, int lastY)
{
    // With kNever as last, the halved minimum keeps this subtraction from overflowing.
    return now - last <= Interval() && std::abs(x - lastX) <= 5 && std::abs(y - lastY) <= 5;
}

} // namespace LayoutClicks
