/*
 * Remembers the application object each routine was last registered with, so repeated calls add it
 * once, while a later application object gets it afresh.
 */
#include "core/ApplicationGoing.h"

#include <QCoreApplication>
#include <QHash>

#include <mutex>

namespace ApplicationGoing {

void Call(void (*routine)())
{
    static std::mutex lock;
    // The application object each routine was last added to.
    static QHash<void (*)(), const QCoreApplication*> addedTo;
    const QCoreApplication* application = QCoreApplication::instance();
    if (!application)
        return;
    const std::lock_guard held(lock);
    // A routine seen for the first time gets a null entry, which never equals the live
    // application.
    const QCoreApplication*& last = addedTo[routine];
    if (last == application)
        return;
    last = application;
    qAddPostRoutine(routine);
}

} // namespace ApplicationGoing
