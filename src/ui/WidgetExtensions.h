#pragma once

#include <QRect>

class QWidget;

// The geometry of controls in their windows' coordinates, beside the plain
// rectangle forms in ClassExtensions.h.
namespace ClassExtensions {

// Whether (x, y) lies strictly inside the control, in its window's
// coordinates; false without one.
[[nodiscard]] bool Contains(const QWidget* control, int x, int y);

// Whether inner lies strictly inside outer, in their windows' coordinates;
// false when either is missing.
[[nodiscard]] bool IsWithin(const QWidget* inner, const QWidget* outer);

// The control's rectangle in its window's coordinates.
[[nodiscard]] QRect WindowRect(const QWidget* control);

} // namespace ClassExtensions

namespace Utilities {

// Sets or clears the modified mark of a window's title ("*" after it).
void SetWindowMod(QWidget* window, bool modified);

} // namespace Utilities
