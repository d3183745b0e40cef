#include "ui/WindowPlacement.h"

#include "core/Trail.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>
#include <cstdlib>

namespace WindowPlacement {

ScreenRect BuildScreenRect(const QVector<Screen>& screens)
{
    ScreenRect r;
    for (const Screen& s : screens) {
        r.Left = std::min(r.Left, s.geometry.left());
        r.Width += s.geometry.width();
        r.Top = std::min(r.Top, s.geometry.top());
        r.Height += s.geometry.height();
    }
    return r;
}

int GetMyScreen(const QVector<Screen>& screens, const QRect& window)
{
    return Trail("WinCheckWin.GetMyScreen", [&] {
        if (screens.size() <= 1)
            return 0;
        bool horizontal = false;
        for (int i = 0; i < screens.size(); ++i) {
            const QRect& g = screens[i].geometry;
            if ((i > 0 && g.left() == screens[i - 1].geometry.width()) || std::abs(g.left()) == g.width())
                horizontal = true;
        }
        int before = 0;
        for (int n = 0; n < screens.size(); ++n) {
            const QRect& g = screens[n].geometry;
            const int pos = horizontal ? window.left() : window.top();
            const int size = horizontal ? g.width() : g.height();
            if ((pos < 0 && pos >= -before) || (pos > 0 && pos < before + size))
                return n;
            before += size;
        }
        return 0;
    });
}

QPoint WinCheck(const QVector<Screen>& screens, const QRect& window)
{
    return Trail("WinCheckWin.WinCheck", [&] {
        QPoint place = window.topLeft();
        if (screens.isEmpty())
            return place;
        const Screen& s = screens[GetMyScreen(screens, window)];
        const ScreenRect r = BuildScreenRect(screens);
        if (place.x() + window.width() < r.Left + 10)
            place.setX(s.available.left());
        if (place.x() > r.Left + r.Width - 10)
            place.setX(s.available.left());
        if (place.y() < r.Top)
            place.setY(s.geometry.top() + 60);
        if (place.y() + window.height() > r.Height)
            place.setY(s.geometry.top() + 60);
        return place;
    });
}

QVector<Screen> CurrentScreens()
{
    QVector<Screen> screens;
    for (QScreen* screen : QGuiApplication::screens())
        screens.append(Screen{screen->geometry(), screen->availableGeometry()});
    return screens;
}

} // namespace WindowPlacement
