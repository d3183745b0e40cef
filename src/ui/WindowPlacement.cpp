#include "ui/WindowPlacement.h"

#include "core/Trail.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <climits>
#include <utility>
#include <vector>

namespace WindowPlacement {

namespace {

// Less than this much of a window's width over the screens and it counts as
// lost: too little to grab it by its title bar.
constexpr int kGrip = 10;
// How far below its screen's top a window brought back vertically lands.
constexpr int kDrop = 60;

qint64 area(const QRect& r)
{
    return r.isEmpty() ? 0 : qint64(r.width()) * r.height();
}

qint64 squaredDistance(const QPoint& p, const QRect& r)
{
    const qint64 dx = p.x() < r.left() ? r.left() - p.x() : (p.x() > r.right() ? p.x() - r.right() : 0);
    const qint64 dy = p.y() < r.top() ? r.top() - p.y() : (p.y() > r.bottom() ? p.y() - r.bottom() : 0);
    return dx * dx + dy * dy;
}

// How many of the columns from left to right (exclusive) lie over some
// screen's available area.
int coveredColumns(const QVector<Screen>& screens, int left, int right)
{
    std::vector<std::pair<int, int>> spans;
    for (const Screen& s : screens) {
        const int from = std::max(left, s.available.left());
        const int to = std::min(right, s.available.left() + s.available.width());
        if (from < to)
            spans.emplace_back(from, to);
    }
    std::sort(spans.begin(), spans.end());
    int covered = 0;
    int reached = INT_MIN;
    for (const auto& [from, to] : spans) {
        const int start = std::max(from, reached);
        if (to > start)
            covered += to - start;
        reached = std::max(reached, to);
    }
    return covered;
}

} // namespace

int GetMyScreen(const QVector<Screen>& screens, const QRect& window)
{
    return Trail("WinCheckWin.GetMyScreen", [&] {
        for (int i = 0; i < screens.size(); ++i) {
            if (screens[i].available.contains(window.topLeft()))
                return i;
        }
        int best = -1;
        qint64 bestOverlap = 0;
        for (int i = 0; i < screens.size(); ++i) {
            const qint64 overlap = area(screens[i].available.intersected(window));
            if (overlap > bestOverlap) {
                bestOverlap = overlap;
                best = i;
            }
        }
        if (best >= 0)
            return best;
        qint64 nearest = -1;
        for (int i = 0; i < screens.size(); ++i) {
            const qint64 d = squaredDistance(window.center(), screens[i].available);
            if (nearest < 0 || d < nearest) {
                nearest = d;
                best = i;
            }
        }
        return std::max(best, 0);
    });
}

QPoint WinCheck(const QVector<Screen>& screens, const QRect& window)
{
    return Trail("WinCheckWin.WinCheck", [&] {
        QPoint place = window.topLeft();
        if (screens.isEmpty())
            return place;
        const Screen& mine = screens[GetMyScreen(screens, window)];
        const int width = window.width();
        const int height = window.height();

        if (coveredColumns(screens, place.x(), place.x() + width) < std::min(kGrip, std::max(width, 1)))
            place.setX(mine.available.left());

        // The vertical extent of the screens under the window's columns: a
        // window beside a taller screen may still lie below a shorter one.
        int top = INT_MAX;
        int bottom = INT_MIN;
        for (const Screen& s : screens) {
            const int from = std::max(place.x(), s.available.left());
            const int to = std::min(place.x() + width, s.available.left() + s.available.width());
            if (from < to) {
                top = std::min(top, s.available.top());
                bottom = std::max(bottom, s.available.top() + s.available.height());
            }
        }
        if (top > bottom) {
            for (const Screen& s : screens) {
                top = std::min(top, s.available.top());
                bottom = std::max(bottom, s.available.top() + s.available.height());
            }
        }
        const int dropped = mine.available.top() + kDrop;
        if (place.y() < top)
            place.setY(dropped);
        if (place.y() + height > bottom)
            place.setY(dropped);
        return place;
    });
}

QPoint CentredOver(const QVector<Screen>& screens, const QRect& over, const QSize& size)
{
    QRect place(QPoint(), size);
    place.moveCenter(over.center());
    if (screens.isEmpty())
        return place.topLeft();
    const QRect area = screens.at(GetMyScreen(screens, over)).available;
    // Right and bottom first, so a window larger than the area keeps its
    // top left (title bar) inside.
    if (place.right() > area.right())
        place.moveRight(area.right());
    if (place.bottom() > area.bottom())
        place.moveBottom(area.bottom());
    if (place.left() < area.left())
        place.moveLeft(area.left());
    if (place.top() < area.top())
        place.moveTop(area.top());
    return place.topLeft();
}

QVector<Screen> CurrentScreens()
{
    QVector<Screen> screens;
    for (QScreen* screen : QGuiApplication::screens())
        screens.append(Screen{screen->geometry(), screen->availableGeometry()});
    return screens;
}

QPoint KeptPlace(const QWidget& window) { return window.geometry().topLeft(); }

void PlaceAt(QWidget& window, const QPoint& place)
{
    Trail("WindowPlacement.PlaceAt", [&] {
        if (!window.testAttribute(Qt::WA_Resized))
            window.adjustSize();
        const QSize size = window.size();
        // The content's place, never the frame's: what KeptPlace gave back.
        window.setGeometry(QRect(WinCheck(CurrentScreens(), QRect(place, size)), size));
    });
}

QPoint StoredPlace(int& left, int& top)
{
    if (left == 0)
        left = 100;
    if (top == 0)
        top = 100;
    return {left, top};
}

} // namespace WindowPlacement
