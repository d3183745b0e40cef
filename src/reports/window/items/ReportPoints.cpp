/*
 * Turns NaN into 0 and clamps before the cast, because converting a double beyond the int range to
 * int is undefined behaviour.
 */
#include "reports/window/items/ReportPoints.h"

#include <cmath>
#include <limits>

namespace ReportPoints {

int Whole(double value)
{
    if (std::isnan(value))
        return 0;
    const double t = std::trunc(value);
    if (t >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (t <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(t);
}

} // namespace ReportPoints
