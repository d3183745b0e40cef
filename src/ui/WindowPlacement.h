#pragma once

#include "core/PrefsIndex.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QVector>

class QWidget;

// The rules that keep a window on a visible screen, apart from any window so
// they can be checked with made-up screen layouts. A window is judged
// against the union of the screens' available areas (what panels and docks
// leave free), so screens of different sizes, or placed above or left of
// the primary one, are judged by what they really cover.
namespace WindowPlacement {

// One screen: its whole area and the area windows may use.
struct Screen {
    QRect geometry;
    QRect available;
};

// Index of the screen a window belongs to: the one whose available area
// holds its top left corner, else the one it overlaps most, else the
// nearest one; 0 when there are no screens.
[[nodiscard]] int GetMyScreen(const QVector<Screen>& screens, const QRect& window);

// Where a window at this place must move to lie on the screens; the same
// place when it already does. Its size is never changed. In order, each
// test on the place left by the ones before:
//  - fewer than 10 pixels of its width over any screen's available columns:
//    its left becomes its screen's available left;
//  - its top above, or its bottom below, the available areas under its
//    columns: its top becomes 60 pixels below its screen's available top.
[[nodiscard]] QPoint WinCheck(const QVector<Screen>& screens, const QRect& window);

// Where a window of this size opens centred over another window: over the
// middle of that window, moved just enough to lie whole inside the
// available area of the other window's screen (its top left kept inside
// when it is larger than that area).
[[nodiscard]] QPoint CentredOver(const QVector<Screen>& screens, const QRect& over, const QSize& size);

// The screens the application sees now.
[[nodiscard]] QVector<Screen> CurrentScreens();

// A window's place as it is kept between runs: the top left of its frame,
// where the desktop shows the window and where the user put it. A window
// not shown yet has no frame of its own; the frame of the windows shown
// before it stands in.
[[nodiscard]] QPoint KeptPlace(const QWidget& window);
// The whole frame of the window, at its kept place.
[[nodiscard]] QRect KeptFrame(const QWidget& window);

// The place a dialog keeps in a pair of preferences that hold 0 until first
// stored: a coordinate never kept becomes the unset place's, and is kept so.
[[nodiscard]] QPoint StoredPlace(int& left, int& top, const QPoint& unset = QPoint(100, 100));

// Puts a window's frame at a kept place (what KeptPlace gave back), moved
// onto the screens (WinCheck) when it would lie off them. A window not sized
// yet takes its natural size first.
void PlaceAt(QWidget& window, const QPoint& place);

// Where a new window of this frame opens beside the frames of its kind
// already open: 20 pixels right and down of any that sits at the place,
// and back at the top left of the available area when that would take its
// bottom or right edge off the area; where it was asked to open when every
// place of that round is taken.
[[nodiscard]] QPoint Cascade(const QVector<Screen>& screens, const QRect& frame, const QVector<QPoint>& taken);

// Keeps a window's place (and optionally its size) in preferences, however
// the window goes: it is put at the kept place each time it is shown and
// the place is kept each time it is hidden (OK, Cancel, Escape, its close
// box). The keeper belongs to the window.
class Keeper;
Keeper* Keep(QWidget& window, Prefs::ShortPref left, Prefs::ShortPref top, const QPoint& unset = QPoint(100, 100));
// The same keeper also keeps the window's size, never below minimum.
Keeper* KeepWithSize(QWidget& window, Prefs::ShortPref left, Prefs::ShortPref top, Prefs::ShortPref width,
                     Prefs::ShortPref height, const QSize& minimum, const QPoint& unset = QPoint(100, 100));

} // namespace WindowPlacement
