/*
 * Queues work per window until its first exposure has been handled or a time limit passes. Hold
 * finds or creates the one watcher kept as a direct child of the window; the event filter and the
 * timer both lead to resume, which runs the queue once, in the order it was filled.
 */
#include "reports/window/FirstExposure.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <utility>

FirstExposure::FirstExposure(QWidget* window) : QObject(window), m_handle(window->windowHandle())
{
    setObjectName(QStringLiteral("FirstExposure"));
    m_longest = new QTimer(this);
    m_longest->setSingleShot(true);
    connect(m_longest, &QTimer::timeout, this, &FirstExposure::resume);
    // Without a handle, or when already exposed, the watcher starts out finished, with neither
    // filter nor timer.
    if (!m_handle || m_handle->isExposed()) {
        m_through = true;
        return;
    }
    m_handle->installEventFilter(this);
    m_longest->start(kLongestWaitMs);
}

bool FirstExposure::Hold(QWidget* window, QObject* context, std::function<void()> resume)
{
    if (!window || !window->isVisible() || !window->windowHandle())
        return false;
    // A finished watcher stays with the window, so later calls find it and are not held, even
    // after the window is hidden and shown again.
    auto* watch = window->findChild<FirstExposure*>(QStringLiteral("FirstExposure"), Qt::FindDirectChildrenOnly);
    if (!watch)
        watch = new FirstExposure(window);
    if (watch->m_through)
        return false;
    watch->m_held.append({context, std::move(resume)});
    return true;
}

bool FirstExposure::eventFilter(QObject* watched, QEvent* event)
{
    // The window paints as it handles its exposure: the work held runs once
    // that is through.
    if (watched == m_handle && event->type() == QEvent::Expose)
        QMetaObject::invokeMethod(this, &FirstExposure::resumeIfShown, Qt::QueuedConnection);
    return QObject::eventFilter(watched, event);
}

void FirstExposure::resumeIfShown()
{
    // Expose events also arrive when a window stops being exposed; those leave the work waiting
    // for a later event or the timer.
    if (!m_handle || m_handle->isExposed())
        resume();
}

void FirstExposure::resume()
{
    // Set before any work runs, so a second trigger does nothing and a Hold made from within the
    // work returns false instead of joining a list nobody will run.
    if (std::exchange(m_through, true))
        return;
    m_longest->stop();
    if (m_handle)
        m_handle->removeEventFilter(this);
    const QList<Held> held = std::exchange(m_held, {});
    for (const Held& work : held) {
        if (work.context)
            work.work();
    }
}
