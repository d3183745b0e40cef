#pragma once

#include <QCoreApplication>
#include <QTimer>

// Runs the application's event loop until something ends it (a quit, an
// exit), or ends it after the time given and sets timedOut; what the
// ending left posted runs before it returns. The loop's exit code.
inline int RunUntilEnded(bool& timedOut, int limitMs)
{
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&timedOut] {
        timedOut = true;
        QCoreApplication::exit(99);
    });
    guard.start(limitMs);
    const int code = QCoreApplication::exec();
    QCoreApplication::processEvents();
    return code;
}
