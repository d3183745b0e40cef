#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QtGlobal>

namespace BenchSupport {

// The application object a benchmark of windows and fonts needs, made once,
// on the offscreen platform unless another is named.
inline void EnsureApplication()
{
    static QApplication* app = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "quillmark-bench";
        static char* argv[] = {name, nullptr};
        return new QApplication(argc, argv);
    }();
    (void)app;
}

// Waits until done() holds, events flowing as in the program's own loop:
// asleep until one comes, not spinning beside the jobs the run starts (a
// timer wakes it for the limit); false after limitMs.
template <typename Done>
bool WaitUntil(Done&& done, qint64 limitMs = 600000)
{
    QElapsedTimer waited;
    waited.start();
    QTimer tick;
    tick.start(100);
    while (!done()) {
        if (waited.elapsed() > limitMs)
            return false;
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// Runs the program's event loop until widget is painted on the screen, as a
// clerk sees it: whatever the window put before its first paint runs
// first. False when it was not painted within ten seconds.
inline bool PaintedOnScreen(QWidget* widget)
{
    struct PaintSeen : QObject {
        bool painted = false;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::Paint)
                painted = true;
            return QObject::eventFilter(watched, event);
        }
    } seen;
    widget->installEventFilter(&seen);
    const bool painted = WaitUntil([&] { return seen.painted; }, 10000);
    widget->removeEventFilter(&seen);
    return painted;
}

// Closes the window as a clerk does and lets it go as the program's event
// loop would, its deletion (which stops and joins its jobs) done at once:
// a benchmark never runs that loop, so a window closed without it would
// stay, with all it holds. True once the window is gone.
inline bool CloseWindow(QWidget* window)
{
    const QPointer<QWidget> open(window);
    window->close();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return open.isNull();
}

} // namespace BenchSupport
