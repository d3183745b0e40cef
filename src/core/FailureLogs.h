#pragma once

#include <QString>
#include <cstddef>
#include <functional>

class SqlErrorSource;
struct sqlite3;

// The three failure logs, all in the data folder. They are only ever
// appended to and never read back by the program.
namespace Globals {

// The bare names of the logs in the data folder.
[[nodiscard]] QString ErrorLogName();      // "QMMgr Error Log.txt"
[[nodiscard]] QString PostErrorLogName();  // "Quillmark error log.txt"
[[nodiscard]] QString SQLErrorLogName();   // the application's name + " SQL Error log"

// Appends one entry (stamp line, detail, title, empty line; every line ends
// with CR) to "QMMgr Error Log.txt". Returns the log's path, or an empty text
// when the log could not be opened, created or written.
QString LogError(const QString& title, const QString& detail);

// Appends "<short date>-<long time>: <message>" and an empty line to
// "Quillmark error log.txt".
void PostError(const QString& message);

// When the database's last statement failed with a non-empty message,
// appends one line naming the message, the time and the label to the SQL
// error log. Changes nothing else: the caller's transaction and error state
// stay as they were. A null database stands for the open main data file.
void SQLError(const QString& label, const SqlErrorSource* database = nullptr);

// A null database written out: the open main data file.
void SQLError(const QString& label, std::nullptr_t);

// The same for a bare SQLite connection; a null connection does nothing.
void SQLError(const QString& label, sqlite3* database);

// Where the one-argument SQLError finds the open main data file; the data
// layer installs it. An empty function, or one that gives null, means that
// no data file is open.
void SetMainDatabaseProvider(std::function<const SqlErrorSource*()> provider);

// A diagnostic hook that records nothing.
void DebugLog(const QString& message, const QString& label);

} // namespace Globals

namespace Utilities {

// Appends the line and a line end to the named file of the data folder,
// creating it when missing; an empty name means "Log file". A file that
// cannot be opened is skipped silently.
void WriteLog(const QString& line, const QString& fileName);

} // namespace Utilities
