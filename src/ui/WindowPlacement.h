#pragma once

#include <QPoint>
#include <QRect>
#include <QVector>

// The rules that keep a window on a visible screen, apart from any window so
// they can be checked with made-up screens.
namespace WindowPlacement {

// One screen: its whole area and the area windows may use.
struct Screen {
    QRect geometry;
    QRect available;
};

// The summed figures of all screens: widths and heights are added whatever
// the arrangement; left and top are the smallest, never above 0.
struct ScreenRect {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
};

[[nodiscard]] ScreenRect BuildScreenRect(const QVector<Screen>& screens);

// Index of the screen a window at this position belongs to; 0 when none.
[[nodiscard]] int GetMyScreen(const QVector<Screen>& screens, const QRect& window);

// Where a window at this place must move to lie on the screens (its size is
// never changed); the same place when it already does.
[[nodiscard]] QPoint WinCheck(const QVector<Screen>& screens, const QRect& window);

// The screens the application sees now.
[[nodiscard]] QVector<Screen> CurrentScreens();

} // namespace WindowPlacement
