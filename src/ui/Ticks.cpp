/*
 * Measures time in sixtieths of a second, from a replaceable clock or a timer started on first
 * use.
 */
#include "ui/Ticks.h"

#include <QApplication>
#include <QElapsedTimer>

namespace {

std::function<double()>& testClock()
{
    static std::function<double()> clock;
    return clock;
}

} // namespace

namespace Ticks {

double Now()
{
    if (testClock())
        return testClock()();
    static QElapsedTimer timer;
    if (!timer.isValid())
        timer.start();
    // Milliseconds to ticks: 500 ms gives 30.
    return static_cast<double>(timer.elapsed()) * 60.0 / 1000.0;
}

void SetClockForTesting(std::function<double()> clock)
{
    testClock() = std::move(clock);
}

double DoubleClickInterval()
{
    return QApplication::doubleClickInterval() * 60.0 / 1000.0;
}

} // namespace Ticks
