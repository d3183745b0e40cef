#include "app/QMApplication.h"

#include "core/BackgroundJob.h"
#include "core/ErrorException.h"
#include "core/ErrorHandler.h"

#include <QEvent>
#include <QMetaEnum>

QMApplication::QMApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    // Work behind the windows (the rest of a preview, a report's totals)
    // ends with the event loop, however it ends: quitting, the main window
    // closed, the session's end, a termination signal.
    connect(this, &QCoreApplication::aboutToQuit, this, [] { BackgroundJob::StopAll(); });
}

QMApplication::~QMApplication()
{
    // No thread may still draw text or read the data file while Qt is torn
    // down, loop or no loop; the windows left open keep their stopped jobs.
    BackgroundJob::StopAll();
}

bool QMApplication::notify(QObject* receiver, QEvent* event)
{
    return GuardedNotify(receiver, event, [&] { return QApplication::notify(receiver, event); });
}

bool QMApplication::GuardedNotify(QObject* receiver, QEvent* event, const std::function<bool()>& deliver)
{
    try {
        return deliver();
    } catch (const ErrorException& error) {
        Globals::HandleError(error);
    } catch (...) {
        Globals::HandleError(ErrorException(std::current_exception(), FailureLabel(receiver, event)));
    }
    return false;
}

QString QMApplication::FailureLabel(const QObject* receiver, const QEvent* event)
{
    const QString receiverName =
        receiver ? QString::fromLatin1(receiver->metaObject()->className()) : QStringLiteral("nil");
    QString eventName = QStringLiteral("nil");
    if (event) {
        const char* key = QMetaEnum::fromType<QEvent::Type>().valueToKey(event->type());
        eventName = key ? QString::fromLatin1(key) : QString::number(static_cast<int>(event->type()));
    }
    return receiverName + QLatin1Char('.') + eventName;
}
