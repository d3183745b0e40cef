/*
 * Tests points and widgets against each other by turning each widget into a rectangle in its
 * window's coordinates, and marks windows as modified. Two widgets compare meaningfully when they
 * share a window.
 */
#include "ui/WidgetExtensions.h"

#include "core/ClassExtensions.h"
#include "core/Trail.h"

#include <QWidget>

namespace ClassExtensions {

bool Contains(const QWidget* control, int x, int y)
{
    return Trail("ClassExtensions.Contains", [&] {
        if (!control)
            return false;
        return Contains(WindowRect(control), x, y);
    });
}

bool IsWithin(const QWidget* inner, const QWidget* outer)
{
    return Trail("ClassExtensions.IsWithin", [&] {
        if (!inner || !outer)
            return false;
        return IsWithin(WindowRect(inner), WindowRect(outer));
    });
}

QRect WindowRect(const QWidget* control)
{
    if (!control)
        return {};
    // Offsets of all parents add up: a control at (10, 5) in a panel at (20, 30) of the window
    // starts at (30, 35).
    return QRect(control->mapTo(control->window(), QPoint(0, 0)), control->size());
}

} // namespace ClassExtensions

namespace Utilities {

void SetWindowMod(QWidget* window, bool modified)
{
    Trail("Utilities.SetWindowMod", [&] {
        if (!window)
            return;
        // Qt shows the mark only where the title holds its placeholder.
        if (!window->windowTitle().contains(QStringLiteral("[*]")))
            window->setWindowTitle(window->windowTitle() + QStringLiteral("[*]"));
        // Set after the title, since Qt warns about a modified window without the placeholder.
        window->setWindowModified(modified);
    });
}

} // namespace Utilities
