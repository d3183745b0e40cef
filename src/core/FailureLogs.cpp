#include "core/FailureLogs.h"

#include "core/AppConstants.h"
#include "core/Locations.h"
#include "core/SqlErrorSource.h"
#include "core/Trail.h"

#include <QDateTime>
#include <QFile>
#include <QLocale>

#include <sqlite3.h>

namespace {

// The error log keeps the carriage return of the program's first home,
// whatever the platform; the other logs use the platform's line end.
constexpr char kErrorLogLineEnd = '\r';
const QLatin1String kLineEnd("\n");

std::function<const SqlErrorSource*()>& mainDatabaseProvider()
{
    static std::function<const SqlErrorSource*()> provider;
    return provider;
}

QString shortDate(const QDateTime& now) { return QLocale::system().toString(now.date(), QLocale::ShortFormat); }
QString shortTime(const QDateTime& now) { return QLocale::system().toString(now.time(), QLocale::ShortFormat); }
QString longTime(const QDateTime& now) { return QLocale::system().toString(now.time(), QLocale::LongFormat); }

// Opens the named log of the data folder for appending, creating it when
// missing; false when it cannot be had (a folder in its place, no rights).
bool openForAppend(QFile& file)
{
    return file.open(QIODevice::WriteOnly | QIODevice::Append);
}

void writeSQLErrorLine(const QString& label, const QString& message)
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    Utilities::WriteLog(QStringLiteral("SQL Error: ") + message + QStringLiteral(" AT ") + stamp
                            + QStringLiteral(" - ") + QStringLiteral("IN: ") + label,
                        Globals::SQLErrorLogName());
}

} // namespace

namespace Globals {

QString ErrorLogName() { return QStringLiteral("QMMgr Error Log.txt"); }
QString PostErrorLogName() { return QStringLiteral("Quillmark error log.txt"); }
QString SQLErrorLogName() { return AppConstants::kApplicationName() + QStringLiteral(" SQL Error log"); }

QString LogError(const QString& title, const QString& detail)
{
    const QString path = Locations::DataFile(ErrorLogName());
    const QDateTime now = QDateTime::currentDateTime();

    QByteArray entry;
    entry += (shortDate(now) + QLatin1Char('/') + shortTime(now)).toUtf8();
    entry += kErrorLogLineEnd;
    entry += detail.toUtf8();
    entry += kErrorLogLineEnd;
    entry += title.toUtf8();
    entry += kErrorLogLineEnd;
    entry += kErrorLogLineEnd;

    QFile file(path);
    if (!openForAppend(file))
        return {};
    // One write, so a failure leaves at most this entry incomplete and never
    // touches what the log held before.
    const bool written = file.write(entry) == entry.size() && file.flush();
    file.close();
    return written ? path : QString();
}

void PostError(const QString& message)
{
    const QDateTime now = QDateTime::currentDateTime();
    Utilities::WriteLog(shortDate(now) + QLatin1Char('-') + longTime(now) + QStringLiteral(": ") + message + kLineEnd,
                        PostErrorLogName());
}

void SQLError(const QString& label, const SqlErrorSource* database)
{
    Trail("Globals.SQLError", [&] {
        if (!database && mainDatabaseProvider())
            database = mainDatabaseProvider()();
        if (!database || database->ErrorCode() == 0)
            return;
        const QString message = database->ErrorMessage();
        if (message.isEmpty())
            return;
        // Logging only: the caller decides whether to roll back, and reads
        // the error state its own statement left.
        writeSQLErrorLine(label, message);
    });
}

void SQLError(const QString& label, std::nullptr_t)
{
    SQLError(label, static_cast<const SqlErrorSource*>(nullptr));
}

void SQLError(const QString& label, sqlite3* database)
{
    Trail("Globals.SQLError", [&] {
        if (!database || sqlite3_errcode(database) == SQLITE_OK)
            return;
        const QString message = QString::fromUtf8(sqlite3_errmsg(database));
        if (message.isEmpty())
            return;
        writeSQLErrorLine(label, message);
    });
}

void SetMainDatabaseProvider(std::function<const SqlErrorSource*()> provider)
{
    mainDatabaseProvider() = std::move(provider);
}

void DebugLog(const QString&, const QString&)
{
}

} // namespace Globals

namespace Utilities {

void WriteLog(const QString& line, const QString& fileName)
{
    Trail("Utilities.WriteLog", [&] {
        const QString name = fileName.isEmpty() ? QStringLiteral("Log file") : fileName;
        QFile file(Locations::DataFile(name));
        if (!openForAppend(file))
            return;
        file.write((line + kLineEnd).toUtf8());
        file.close();
    });
}

} // namespace Utilities
