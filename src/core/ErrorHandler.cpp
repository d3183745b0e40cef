/*
 * Turns a caught failure into text and hands it to whichever presenter is installed, or to the bug
 * file when there is none. Both entry points meet in the ErrorException overload, which first
 * moves the work to the application's thread, then runs the cleanup hook, then builds and shows
 * the text. The two hooks are process-wide state held in function-local statics, and an empty hook
 * is a valid state that is tested before each call.
 */
#include "core/ErrorHandler.h"

#include "core/BugReport.h"
#include "core/ErrorException.h"

#include <QCoreApplication>
#include <QThread>

#include <new>
#include <stdexcept>
#include <typeinfo>

namespace {

Globals::ErrorPresenter& presenter()
{
    // Built on first call, so a hook can be installed even during static initialisation of another
    // source file.
    static Globals::ErrorPresenter installed;
    return installed;
}

Globals::ErrorCleanup& cleanup()
{
    static Globals::ErrorCleanup installed;
    return installed;
}

// Without a window to show it, the report still reaches the error log, so
// the failure is never lost.
void logOnly(const QString& failureText)
{
    BugReport report(failureText);
    report.WriteBugFile();
}

} // namespace

namespace Globals {

void HandleError(const ErrorException& error)
{
    // Windows live on the main thread only: a failure of a worker thread is
    // shown from there once the worker's call chain has given it up.
    QCoreApplication* app = QCoreApplication::instance();
    if (app && QThread::currentThread() != app->thread()) {
        // The exception is captured by value because the caller's object may be gone when the
        // queued call runs. That second call finds itself on the application's thread and goes on
        // below.
        QMetaObject::invokeMethod(app, [copy = error] { HandleError(copy); }, Qt::QueuedConnection);
        return;
    }
    if (cleanup())
        cleanup()();
    if (error.IsEnd())
        return;
    const QString text = FailureText(error);
    if (presenter())
        presenter()(text);
    else
        logOnly(text);
}

void HandleError(std::exception_ptr error)
{
    try {
        // Rethrowing a null pointer is undefined, so null skips the throw and is wrapped as
        // "Unknown" below.
        if (error)
            std::rethrow_exception(error);
    } catch (const ErrorException& e) {
        // An exception leaving this call is not caught by the catch (...) beside it, so it reaches
        // the caller.
        HandleError(e);
        return;
    } catch (...) {
    }
    HandleError(ErrorException(error, QStringLiteral("Unknown")));
}

QString HandlerKindName(const ErrorException& error)
{
    // The handler's own, shorter list: the names it has always shown.
    switch (error.Kind()) {
    case FailureKind::OutOfMemory: return QStringLiteral("OutOfMemoryException");
    case FailureKind::NilObject: return QStringLiteral("NilObjectException");
    case FailureKind::OutOfBounds: return QStringLiteral("OutOfBoundsException");
    case FailureKind::IllegalCast: return QStringLiteral("IllegalCastException");
    case FailureKind::TypeMismatch: return QStringLiteral("TypeMismatch");
    case FailureKind::StackOverflow: return QStringLiteral("StackOverflow");
    case FailureKind::KeyNotFound: return QStringLiteral("KeyNotFoundException");
    case FailureKind::UnsupportedFormat: return QStringLiteral("UnsupportedFormatException");
    case FailureKind::InvalidParent: return QStringLiteral("InvalidParentException");
    case FailureKind::ShellNotAvailable: return QStringLiteral("ShellNotAvailableException");
    case FailureKind::ShellNotRunning: return QStringLiteral("ShellNotRunningException");
    case FailureKind::ThreadAlreadyRunning: return QStringLiteral("ThreadAlreadyRunningException");
    case FailureKind::XmlDom: return QStringLiteral("XmlDomException");
    case FailureKind::XmlReader: return QStringLiteral("XmlReaderException");
    default: return {};
    }
}

QString FailureText(const ErrorException& error)
{
    // An unlisted kind leaves the text ending in the carriage return: a trail "A" gives "A\r".
    return error.Where() + QLatin1Char('\r') + HandlerKindName(error);
}

ErrorPresenter SetErrorPresenter(ErrorPresenter installed)
{
    // A moved-from std::function has an unspecified value, so the assignment must follow at once.
    ErrorPresenter previous = std::move(presenter());
    presenter() = std::move(installed);
    return previous;
}

ErrorCleanup SetErrorCleanup(ErrorCleanup installed)
{
    ErrorCleanup previous = std::move(cleanup());
    cleanup() = std::move(installed);
    return previous;
}

} // namespace Globals
