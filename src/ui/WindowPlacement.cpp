#include "ui/WindowPlacement.h"

#include "core/Prefs.h"
#include "core/Trail.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <QWidget>
#include <algorithm>
#include <climits>
#include <optional>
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


// How far a window opened over another of its kind moves right and down.
constexpr int kCascadeStep = 20;

// The frame last seen around a window: a window not shown yet has none of
// its own, and takes this one as its best guess.
QMargins& seenFrame()
{
    static QMargins frame;
    return frame;
}

QMargins drawnFrame(const QWidget& window)
{
    const QRect outer = window.frameGeometry();
    const QRect inner = window.geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

bool frameless(const QWidget& window)
{
    return !window.isWindow() || (window.windowFlags() & Qt::FramelessWindowHint);
}

// The frame the desktop draws around the window, as far as it is known;
// guessed tells that the window has none of its own yet.
QMargins frameMargins(const QWidget& window, bool* guessed = nullptr)
{
    if (guessed)
        *guessed = false;
    if (frameless(window))
        return {};
    const QMargins frame = drawnFrame(window);
    if (frame.isNull()) {
        if (guessed)
            *guessed = true;
        return seenFrame();
    }
    seenFrame() = frame;
    return frame;
}

// Puts a window's frame where it was meant to be once the desktop has drawn
// a frame other than the one guessed when it was placed, then goes. It goes
// too when the window hides, or shortly after opening when no other frame
// comes.
class FrameFix : public QObject {
public:
    FrameFix(QWidget& window, const QPoint& place, const QMargins& guessed)
        : QObject(&window), m_window(window), m_place(place), m_guessed(guessed)
    {
        // Placed while showing: the window may be handing out its show
        // event to its filters right now, and a filter added then would be
        // handed the same event again.
        if (window.isVisible())
            arm();
        else
            window.installEventFilter(this);
    }

    // The place a fix still pending for the window was meant for goes: the
    // window was placed again.
    static void Drop(QWidget& window)
    {
        for (QObject* child : window.children()) {
            if (auto* fix = dynamic_cast<FrameFix*>(child); fix && !fix->m_dropped) {
                fix->m_dropped = true;
                fix->deleteLater();
            }
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (m_dropped)
            return QObject::eventFilter(watched, event);
        switch (event->type()) {
        case QEvent::Show:
            if (watched == &m_window && !m_armed)
                arm();
            break;
        case QEvent::Hide:
            if (m_armed)
                deleteLater();
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Expose:
            if (m_armed)
                check();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static constexpr int kWatchMs = 2000;

    void arm()
    {
        m_armed = true;
        if (QWindow* handle = m_window.windowHandle())
            handle->installEventFilter(this);
        QTimer::singleShot(kWatchMs, this, [this] { deleteLater(); });
    }

    void check()
    {
        const QMargins drawn = drawnFrame(m_window);
        if (drawn.isNull() || drawn == m_guessed)
            return;
        seenFrame() = drawn;
        m_guessed = drawn;
        if (m_window.frameGeometry().topLeft() != m_place)
            m_window.setGeometry(QRect(m_place + QPoint(drawn.left(), drawn.top()), m_window.size()));
        deleteLater();
    }

    QWidget& m_window;
    QPoint m_place;
    QMargins m_guessed;
    bool m_armed = false;
    bool m_dropped = false;
};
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

QPoint KeptPlace(const QWidget& window)
{
    const QMargins frame = frameMargins(window);
    return window.geometry().topLeft() - QPoint(frame.left(), frame.top());
}

QRect KeptFrame(const QWidget& window)
{
    return window.geometry().marginsAdded(frameMargins(window));
}

void PlaceAt(QWidget& window, const QPoint& place)
{
    Trail("WindowPlacement.PlaceAt", [&] {
        if (!window.testAttribute(Qt::WA_Resized))
            window.adjustSize();
        const QSize size = window.size();
        bool guessed = false;
        QMargins frame = frameMargins(window, &guessed);
        if (guessed && window.isWindow() && !window.testAttribute(Qt::WA_WState_Created)) {
            // A desktop that tells the frame as soon as the window exists
            // spares the guess.
            (void)window.winId();
            frame = frameMargins(window, &guessed);
        }
        const QPoint onScreen = WinCheck(CurrentScreens(), QRect(place, size.grownBy(frame)));
        // The content is placed, never the frame: a frame the desktop has
        // not drawn yet would otherwise shift the window by its own height.
        window.setGeometry(QRect(onScreen + QPoint(frame.left(), frame.top()), size));
        FrameFix::Drop(window);
        if (guessed)
            new FrameFix(window, onScreen, frame);
    });
}

QPoint StoredPlace(int& left, int& top, const QPoint& unset)
{
    if (left == 0)
        left = unset.x();
    if (top == 0)
        top = unset.y();
    return {left, top};
}

QPoint Cascade(const QVector<Screen>& screens, const QRect& frame, const QVector<QPoint>& taken)
{
    return Trail("WindowPlacement.Cascade", [&] {
        QRect place = frame;
        const QRect area = screens.isEmpty() ? QRect() : screens.at(GetMyScreen(screens, frame)).available;
        // Bounded: a screen full of windows at every step still gives a place.
        bool wrapped = false;
        while (taken.contains(place.topLeft())) {
            place.translate(kCascadeStep, kCascadeStep);
            if (area.isValid() && (place.bottom() > area.bottom() || place.right() > area.right())) {
                // Every place of the round is taken: the window opens where
                // it was asked to.
                if (std::exchange(wrapped, true))
                    return frame.topLeft();
                place.moveTopLeft(area.topLeft());
            }
            if (place.topLeft() == frame.topLeft())
                return frame.topLeft();
        }
        return place.topLeft();
    });
}

class Keeper : public QObject {
public:
    Keeper(QWidget& window, Prefs::ShortPref left, Prefs::ShortPref top, const QPoint& unset)
        : QObject(&window), m_window(window), m_left(left), m_top(top), m_unset(unset)
    {
        window.installEventFilter(this);
    }

    void KeepSize(Prefs::ShortPref width, Prefs::ShortPref height, const QSize& minimum)
    {
        m_width = width;
        m_height = height;
        m_minimum = minimum;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A minimised window is hidden by the desktop (a spontaneous hide):
        // its place is kept only when the program hides or closes it.
        if (watched == &m_window && !event->spontaneous()) {
            if (event->type() == QEvent::Show)
                Trail("WindowPlacement.Open", [&] { restore(); });
            else if (event->type() == QEvent::Hide)
                Trail("WindowPlacement.Close", [&] { keep(); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void restore()
    {
        if (m_width && m_height) {
            int& width = Prefs::ShortPrefs(*m_width);
            int& height = Prefs::ShortPrefs(*m_height);
            m_window.resize(std::max(width, m_minimum.width()), std::max(height, m_minimum.height()));
        }
        PlaceAt(m_window, StoredPlace(Prefs::ShortPrefs(m_left), Prefs::ShortPrefs(m_top), m_unset));
    }

    void keep()
    {
        const QPoint place = KeptPlace(m_window);
        Prefs::ShortPrefs(m_left) = place.x();
        Prefs::ShortPrefs(m_top) = place.y();
        if (m_width && m_height) {
            Prefs::ShortPrefs(*m_width) = m_window.width();
            Prefs::ShortPrefs(*m_height) = m_window.height();
        }
    }

    QWidget& m_window;
    Prefs::ShortPref m_left;
    Prefs::ShortPref m_top;
    QPoint m_unset;
    std::optional<Prefs::ShortPref> m_width;
    std::optional<Prefs::ShortPref> m_height;
    QSize m_minimum;
};

Keeper* Keep(QWidget& window, Prefs::ShortPref left, Prefs::ShortPref top, const QPoint& unset)
{
    return new Keeper(window, left, top, unset);
}

Keeper* KeepWithSize(QWidget& window, Prefs::ShortPref left, Prefs::ShortPref top, Prefs::ShortPref width,
                     Prefs::ShortPref height, const QSize& minimum, const QPoint& unset)
{
    Keeper* keeper = Keep(window, left, top, unset);
    keeper->KeepSize(width, height, minimum);
    return keeper;
}

} // namespace WindowPlacement
