#pragma once

#include <QApplication>
#include <QPointer>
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
