#pragma once

#include <QString>
#include <QStringList>

class OBDataBase;
struct OpenOutcome;
enum class FileKind;

// What opening a file finds out before anything is written to it. Nothing
// here writes to a file or tells the user anything.
namespace DataFileCheck {

// What a file turned out to be.
enum class Kind {
    Usable,     // this program's file, with what opening it relies on
    Empty,      // no tables at all: a zero-byte file or an empty database
    Foreign,    // a database of another program
    Incomplete, // this program's tables, but core tables, columns or the version row missing
    NoVersion,  // sound, but its version field holds no version a file of this program carries
    Damaged,    // SQLite found the file malformed
    Unreadable, // a read failed for another reason (code and message say why)
};

struct Findings {
    Kind kind = Kind::Unreadable;
    // For Incomplete: what is missing, as "ClientTable", "DataEntryTable.de_JobID"
    // or "FileInfoDataTable version row".
    QStringList missing;
    // For Unreadable: the failed read's result code and message; for
    // NoVersion, message is the version field as stored.
    int code = 0;
    QString message;
};

// Reads the main data file's layout in one read transaction: its tables, the
// columns of the core tables, the version row and the structure of the list
// tables (PRAGMA quick_check, which leaves out the large entries table). A
// core table that an interrupted rebuild left only in its work table counts
// as present, because the open puts it back.
[[nodiscard]] Findings InspectDataFile(OBDataBase& database);

// The same for an invoice file: usable when it holds one of the invoice
// tables. The version check after it judges the rest.
[[nodiscard]] Findings InspectInvoiceFile(OBDataBase& database);

// Whether the connection can write the file and its folder can take the
// journal SQLite writes beside it.
[[nodiscard]] bool IsWritable(OBDataBase& database);

// Whether a result code says the file is damaged or no database.
[[nodiscard]] bool IsMalformedCode(int code);

// Tells the application (FileNotices::Damaged), once per open file, that a
// statement found the file malformed; other codes are ignored. While an
// OpenScope for the file lives, nothing is told: the opener tells the open's
// own outcome.
void ReportMalformed(int code, const QString& file);

// Tells the application that the file is damaged unless it was told already.
void TellMalformed(const QString& file);

// Connects the database to its file and inspects it with inspect before
// anything is written. A folder, a failed connection and a damaged, locked,
// empty, foreign or incomplete file leave the database closed, with the
// failure in the outcome for the opener to tell; a damaged file counts as
// told. Opened when the file is usable and connected.
OpenOutcome ConnectAndInspect(OBDataBase& database, FileKind kind, bool defensive, Findings (*inspect)(OBDataBase&));

// Opening a file: it starts again as not yet told, and results of the
// open's own checks are kept quiet while the scope lives.
class OpenScope {
public:
    explicit OpenScope(QString file);
    ~OpenScope();
    OpenScope(const OpenScope&) = delete;
    OpenScope& operator=(const OpenScope&) = delete;

private:
    QString m_file;
};

} // namespace DataFileCheck
