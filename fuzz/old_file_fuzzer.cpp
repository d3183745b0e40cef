// A data file or an invoice file of an older version, opened as the program
// opens one: upgraded step by step to the current version. The input's
// first byte picks the older file (one of the files the tests build from
// tests/fixtures, each as that version's program wrote it); the rest are
// rows added to its tables, one a line: the line's first byte picks the
// table, the rest are the row's values in the table's column order, split
// at tabs ("\N" for NULL, every other value as text, which a numeric column
// takes as a number where it reads as one); a line "=" and a value stamps
// the file with that version instead. The open either succeeds or is
// refused with a reason to tell (never silently); either way every row of
// every table is still there (by its rowid) with every value it held, as
// SQLite holds it, but for the changes the upgrade steps that ran and the
// open itself make on purpose (dataChangeAllowed, invoiceChangeAllowed). A
// lost table, row or value, or one changed otherwise, stops the run and
// says which.
#include "FuzzSupport.h"

#include "core/Prefs.h"
#include "core/UtilitiesNumbers.h"
#include "data/CategoryListing.h"
#include "data/DBOps.h"
#include "data/OBDataBase.h"
#include "data/OpenOutcome.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QStringList>

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>

namespace {

struct OldFile {
    const char* script; // under tests/fixtures
    FileKind kind;
};

constexpr std::array kOldFiles{
    OldFile{"data/v1.sql", FileKind::Data},        OldFile{"data/v1.5.sql", FileKind::Data},
    OldFile{"data/v1.8.sql", FileKind::Data},      OldFile{"data/v19.sql", FileKind::Data},
    OldFile{"data/v19-task.sql", FileKind::Data},  OldFile{"data/v24.sql", FileKind::Data},
    OldFile{"data/v27.sql", FileKind::Data},       OldFile{"invoice/v1.sql", FileKind::Invoice},
    OldFile{"invoice/v1.4.sql", FileKind::Invoice}, OldFile{"invoice/v1.5.sql", FileKind::Invoice},
    OldFile{"invoice/v1.8.sql", FileKind::Invoice}, OldFile{"invoice/v2.sql", FileKind::Invoice},
};

// The scripts, read once.
const QByteArray& scriptOf(size_t index)
{
    static const std::array<QByteArray, kOldFiles.size()> scripts = [] {
        std::array<QByteArray, kOldFiles.size()> read;
        for (size_t i = 0; i < kOldFiles.size(); ++i) {
            QFile file(QStringLiteral(QM_FUZZ_FIXTURES "/") + QLatin1String(kOldFiles[i].script));
            if (!file.open(QIODevice::ReadOnly))
                std::abort();
            read[i] = file.readAll();
        }
        return read;
    }();
    return scripts[index];
}

// A bare connection to the file, for building it and reading it back
// without the program's own code.
class Raw {
public:
    explicit Raw(const QString& path)
    {
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                            nullptr) != SQLITE_OK)
            std::abort();
    }
    ~Raw() { sqlite3_close(m_db); }
    sqlite3* Handle() const { return m_db; }
    Raw(const Raw&) = delete;
    Raw& operator=(const Raw&) = delete;

    bool Exec(const QByteArray& sql)
    {
        return sqlite3_exec(m_db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }

    // The texts of the first column of the statement's rows, in order.
    QStringList Texts(const char* sql)
    {
        QStringList texts;
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(m_db, sql, -1, &statement, nullptr) == SQLITE_OK) {
            while (sqlite3_step(statement) == SQLITE_ROW)
                texts << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        }
        sqlite3_finalize(statement);
        return texts;
    }

    QStringList Tables()
    {
        return Texts("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name");
    }

    QStringList Columns(const QString& table)
    {
        // The name comes from the file's own schema.
        const QByteArray sql = "SELECT name FROM pragma_table_info('" + table.toUtf8() + "')";
        return Texts(sql.constData());
    }

    // Adds a row of the values (bound, so any bytes go), those missing NULL;
    // a row the table's constraints refuse is passed over.
    void Insert(const QString& table, const QStringList& columns, const QList<QByteArray>& values)
    {
        QByteArray sql = "INSERT OR IGNORE INTO \"" + table.toUtf8() + "\" (";
        QByteArray marks;
        const qsizetype n = std::min(columns.size(), values.size());
        if (n == 0)
            return;
        for (qsizetype i = 0; i < n; ++i) {
            sql += (i ? ", \"" : "\"") + columns.at(i).toUtf8() + "\"";
            marks += i ? ", ?" : "?";
        }
        sql += ") VALUES (" + marks + ")";
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.constData(), -1, &statement, nullptr) != SQLITE_OK)
            return;
        for (qsizetype i = 0; i < n; ++i) {
            const QByteArray& value = values.at(i);
            if (value == "\\N")
                sqlite3_bind_null(statement, int(i + 1));
            else
                sqlite3_bind_text(statement, int(i + 1), value.constData(), int(value.size()), SQLITE_TRANSIENT);
        }
        (void)sqlite3_step(statement);
        sqlite3_finalize(statement);
    }

    // Stamps the version row of the file's version table (whichever of the
    // two kinds the file is) with the value, bound as text.
    void SetVersion(const QByteArray& value)
    {
        for (const char* sql : {"UPDATE FileInfoDataTable SET fi_Version = ?",
                                "UPDATE InvoiceFileDataTable SET fi_Version = ?"}) {
            sqlite3_stmt* statement = nullptr;
            if (sqlite3_prepare_v2(m_db, sql, -1, &statement, nullptr) != SQLITE_OK)
                continue;
            sqlite3_bind_text(statement, 1, value.constData(), int(value.size()), SQLITE_TRANSIENT);
            (void)sqlite3_step(statement);
            sqlite3_finalize(statement);
        }
    }

private:
    sqlite3* m_db = nullptr;
};

// One stored value as SQLite holds it.
struct Cell {
    int type = SQLITE_NULL;
    qint64 integer = 0;
    double real = 0;
    QByteArray bytes; // text or blob
};

bool isNumber(const Cell& cell)
{
    return cell.type == SQLITE_INTEGER || cell.type == SQLITE_FLOAT;
}

double numberOf(const Cell& cell)
{
    return cell.type == SQLITE_INTEGER ? static_cast<double>(cell.integer) : cell.real;
}

// The number the program reads from a value (a text as Qt reads it, else 0).
double readAsNumber(const Cell& cell)
{
    if (isNumber(cell))
        return numberOf(cell);
    if (cell.type == SQLITE_TEXT) {
        bool ok = false;
        const double value = QString::fromUtf8(cell.bytes).toDouble(&ok);
        return ok ? value : 0;
    }
    return 0;
}

bool identical(const Cell& a, const Cell& b)
{
    if (isNumber(a) && isNumber(b)) {
        if (a.type == SQLITE_INTEGER && b.type == SQLITE_INTEGER)
            return a.integer == b.integer;
        // An integer and a real are one value when the real is that integer.
        return numberOf(a) == numberOf(b);
    }
    return a.type == b.type && a.bytes == b.bytes;
}

bool isEmptyText(const Cell& cell)
{
    return cell.type == SQLITE_TEXT && cell.bytes.isEmpty();
}

bool isNullOrEmpty(const Cell& cell)
{
    return cell.type == SQLITE_NULL || isEmptyText(cell);
}

// Whether the value is the one an SQL literal of an upgrade step gives: a
// number compared as a number, a quoted text as its text.
bool isLiteral(const Cell& cell, const QByteArray& literal)
{
    if (literal.startsWith('\''))
        return cell.type == SQLITE_TEXT && cell.bytes == literal.mid(1, literal.size() - 2);
    bool ok = false;
    const double value = literal.toDouble(&ok);
    return ok && isNumber(cell) && numberOf(cell) == value;
}

struct TableRows {
    QStringList columns; // as the file names them
    QStringList types;   // each column's declared type
    QMap<qint64, QList<Cell>> rows; // by rowid
    qint64 firstRow = 0; // the rowid a version row is written under

    int column(const QString& name) const
    {
        for (qsizetype i = 0; i < columns.size(); ++i) {
            if (columns.at(i).compare(name, Qt::CaseInsensitive) == 0)
                return int(i);
        }
        return -1;
    }

    // The value in the row's column; NULL when either is missing.
    Cell at(qint64 rowid, const QString& name) const
    {
        const int n = column(name);
        const auto row = rows.constFind(rowid);
        if (n < 0 || row == rows.cend() || n >= row->size())
            return {};
        return row->at(n);
    }
};

// Every table of the file with every row, keyed by the table's name in
// lower case (SQLite matches names without regard to case).
using Snapshot = QMap<QString, TableRows>;

Cell cellOf(sqlite3_stmt* statement, int column)
{
    Cell cell;
    cell.type = sqlite3_column_type(statement, column);
    switch (cell.type) {
    case SQLITE_INTEGER:
        cell.integer = sqlite3_column_int64(statement, column);
        break;
    case SQLITE_FLOAT:
        cell.real = sqlite3_column_double(statement, column);
        break;
    case SQLITE_TEXT:
    case SQLITE_BLOB: {
        const void* data =
            cell.type == SQLITE_TEXT ? static_cast<const void*>(sqlite3_column_text(statement, column))
                                     : sqlite3_column_blob(statement, column);
        cell.bytes = QByteArray(static_cast<const char*>(data), sqlite3_column_bytes(statement, column));
        break;
    }
    default:
        break;
    }
    return cell;
}

Snapshot snapshot(const QString& path)
{
    Raw db(path);
    Snapshot all;
    for (const QString& table : db.Tables()) {
        TableRows read;
        sqlite3* handle = db.Handle();
        const QByteArray quoted = "\"" + table.toUtf8().replace("\"", "\"\"") + "\"";
        const QByteArray info = "SELECT name, type FROM pragma_table_info(?)";
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(handle, info.constData(), -1, &statement, nullptr) != SQLITE_OK)
            std::abort();
        const QByteArray name = table.toUtf8();
        sqlite3_bind_text(statement, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            read.columns << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
            read.types << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 1)));
        }
        sqlite3_finalize(statement);
        const QByteArray rows = "SELECT rowid, * FROM " + quoted + " ORDER BY rowid";
        if (sqlite3_prepare_v2(handle, rows.constData(), -1, &statement, nullptr) != SQLITE_OK)
            std::abort();
        bool first = true;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            const qint64 rowid = sqlite3_column_int64(statement, 0);
            if (first)
                read.firstRow = rowid;
            first = false;
            QList<Cell> cells;
            for (int i = 1; i < sqlite3_column_count(statement); ++i)
                cells << cellOf(statement, i);
            read.rows.insert(rowid, cells);
        }
        sqlite3_finalize(statement);
        all.insert(table.toLower(), read);
    }
    return all;
}

// The value a column of the declared type makes of the value written into
// it (SQLite's column affinity), found by writing it into such a column.
std::optional<Cell> withAffinity(const QString& type, const Cell& value)
{
    static sqlite3* probe = [] {
        sqlite3* db = nullptr;
        if (sqlite3_open(":memory:", &db) != SQLITE_OK)
            std::abort();
        return db;
    }();
    // The declared types of the schema are words; anything else is no type
    // this check knows.
    for (const QChar c : type) {
        if (!c.isLetterOrNumber() && c != QLatin1Char(' ') && c != QLatin1Char('(') && c != QLatin1Char(')')
            && c != QLatin1Char(','))
            return std::nullopt;
    }
    const QByteArray create = "DROP TABLE IF EXISTS p; CREATE TABLE p (v " + type.toUtf8() + ")";
    if (sqlite3_exec(probe, create.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        return std::nullopt;
    sqlite3_stmt* insert = nullptr;
    if (sqlite3_prepare_v2(probe, "INSERT INTO p VALUES (?)", -1, &insert, nullptr) != SQLITE_OK)
        return std::nullopt;
    switch (value.type) {
    case SQLITE_INTEGER:
        sqlite3_bind_int64(insert, 1, value.integer);
        break;
    case SQLITE_FLOAT:
        sqlite3_bind_double(insert, 1, value.real);
        break;
    case SQLITE_TEXT:
        sqlite3_bind_text(insert, 1, value.bytes.constData(), int(value.bytes.size()), SQLITE_TRANSIENT);
        break;
    case SQLITE_BLOB:
        sqlite3_bind_blob(insert, 1, value.bytes.constData(), int(value.bytes.size()), SQLITE_TRANSIENT);
        break;
    default:
        sqlite3_bind_null(insert, 1);
    }
    (void)sqlite3_step(insert);
    sqlite3_finalize(insert);
    std::optional<Cell> stored;
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(probe, "SELECT v FROM p", -1, &select, nullptr) == SQLITE_OK
        && sqlite3_step(select) == SQLITE_ROW)
        stored = cellOf(select, 0);
    sqlite3_finalize(select);
    return stored;
}

// The same value, or the value a rebuilt table's column of another declared
// type holds of it.
bool sameValue(const Cell& before, const Cell& after, const QString& beforeType, const QString& afterType)
{
    if (identical(before, after))
        return true;
    if (beforeType.compare(afterType, Qt::CaseInsensitive) == 0)
        return false;
    const std::optional<Cell> converted = withAffinity(afterType, before);
    return converted && identical(*converted, after);
}

// The versions an upgrade steps through from a file's version, as the
// program's ladders go: the data file's to 28, the invoice file's to 3.
std::optional<double> nextDataVersion(double version)
{
    const double v = Utilities::QMRound(version);
    if (version == 1)
        return 1.1;
    for (const double from : {1.1, 1.2, 1.3, 1.4, 1.5, 1.6, 1.7}) {
        if (v == from)
            return Utilities::QMRound(from + 0.1);
    }
    if (v < 2)
        return 19;
    if (version == 19)
        return 20;
    for (int from = 20; from <= 27; ++from) {
        if (v == from)
            return from + 1;
    }
    return std::nullopt;
}

std::optional<double> nextInvoiceVersion(double version)
{
    switch (qRound(Utilities::QMRound(version) * 100)) {
    case 100:
        return 1.1;
    case 110:
        return 1.2;
    case 120:
        return 1.3;
    case 130:
        return 1.4;
    case 140:
        return 1.5;
    case 150:
        return 1.6;
    case 160:
    case 170:
        return 1.8;
    case 180:
        return 2;
    case 200:
        return 3;
    default:
        return std::nullopt;
    }
}

// The version a file of the kind is stamped with, read as the program reads
// it (a text as Qt reads it); nothing without a version row.
std::optional<double> versionOf(const Snapshot& file, FileKind kind)
{
    const auto table =
        file.constFind(kind == FileKind::Data ? QStringLiteral("fileinfodatatable") : QStringLiteral("invoicefiledatatable"));
    if (table == file.cend() || table->rows.isEmpty())
        return std::nullopt;
    return readAsNumber(table->at(table->firstRow, QStringLiteral("fi_Version")));
}

// The versions whose steps ran: those from the older file's version up to
// the one the file holds now (all of them, or up to the step that failed).
QList<double> stepsRun(const Snapshot& before, const Snapshot& after, FileKind kind)
{
    QList<double> steps;
    const std::optional<double> from = versionOf(before, kind);
    const std::optional<double> to = versionOf(after, kind);
    if (!from || !to)
        return steps;
    double version = *from;
    while (Utilities::QMRound(version) != Utilities::QMRound(*to) && steps.size() < 40) {
        const std::optional<double> next = kind == FileKind::Data ? nextDataVersion(version) : nextInvoiceVersion(version);
        if (!next)
            break;
        steps << *next;
        version = *next;
    }
    // A file whose version is not on its ladder changed nowhere on the way
    // to it: any step counted here would only excuse changes.
    if (Utilities::QMRound(version) != Utilities::QMRound(*to))
        steps.clear();
    return steps;
}

bool ran(const QList<double>& steps, double step)
{
    return std::any_of(steps.cbegin(), steps.cend(), [&](double s) { return Utilities::QMRound(s) == step; });
}

bool named(const QString& name, const char* expected)
{
    return name.compare(QLatin1String(expected), Qt::CaseInsensitive) == 0;
}

// The row's key as the program's lookups take it: an integer.
std::optional<qint64> keyOf(const Cell& cell)
{
    if (cell.type == SQLITE_INTEGER)
        return cell.integer;
    return std::nullopt;
}

// The invoice category's name as the open gives it to the category.
QString invoiceCategoryName()
{
    QString name = Prefs::StringPrefs(Prefs::kInvoiceCategoryName);
    if (name.isEmpty())
        name = Prefs::GetDefaultString(Prefs::kInvoiceCategoryName);
    return name;
}

// Whether the value changed in a way the open of a data file changes it:
// the changes each upgrade step makes to the values it keeps, and those
// every open makes (the standard rate category and its default rate row
// written as the preferences have them, the invoice category's name made
// the preference's, and another category of that name renamed).
bool dataChangeAllowed(const QList<double>& steps, const Snapshot& before, const Snapshot& after,
                       const QString& table, const QString& column, qint64 rowid, const Cell& was, const Cell& now)
{
    const TableRows& rows = after.value(table.toLower());
    const TableRows& older = before.value(table.toLower());
    if (named(table, "FileInfoDataTable"))
        return named(column, "fi_Version") && rowid == older.firstRow;
    if (named(table, "BillCatTable")) {
        if (rowid == CategoryListing::kStandardRateID)
            return true;
        const QString name = invoiceCategoryName();
        if (named(column, "bc_Name")) {
            const QString text = QString::fromUtf8(now.bytes);
            if (rowid == CategoryListing::kInvoiceCategoryID)
                return now.type == SQLITE_TEXT && text == name;
            const QString prefix = name + QLatin1Char('-');
            bool isNumbered = false;
            (void)text.mid(prefix.size()).toInt(&isNumbered);
            return was.type == SQLITE_TEXT && QString::fromUtf8(was.bytes).compare(name, Qt::CaseInsensitive) == 0
                   && now.type == SQLITE_TEXT && text.startsWith(prefix) && isNumbered;
        }
        if (named(column, "bc_Alias") && rowid == CategoryListing::kInvoiceCategoryID && ran(steps, 1.7))
            return now.type == SQLITE_TEXT && QString::fromUtf8(now.bytes) == Prefs::StringPrefs(Prefs::kInvoiceCategoryName);
        return false;
    }
    if (named(table, "BillingRates")) {
        // The standard category's default rate row is written at every open.
        const auto isZero = [&](const char* name) {
            const Cell cell = rows.at(rowid, QString::fromLatin1(name));
            return isNumber(cell) && numberOf(cell) == 0;
        };
        return (named(column, "brt_rate") || named(column, "brt_isDefault")) && isZero("brt_categoryID")
               && isZero("brt_clientID") && isZero("brt_userID");
    }
    if (named(table, "ClientTable") && named(column, "cl_Company") && (ran(steps, 1.7) || ran(steps, 1.8)))
        return isEmptyText(was) && identical(now, rows.at(rowid, QStringLiteral("cl_Name")));
    const bool entries = named(table, "DataEntryTable");
    const bool dailyLog = named(table, "DLEntriesTable");
    if (entries || dailyLog) {
        const QString prefix = entries ? QStringLiteral("de_") : QStringLiteral("dle_");
        const QString name = column.mid(prefix.size());
        if (!column.startsWith(prefix, Qt::CaseInsensitive))
            return false;
        // An entry's client is its project's client, or -1 without one.
        if (name.compare(QLatin1String("Client"), Qt::CaseInsensitive) == 0 && ran(steps, 1.1)) {
            if (now.type == SQLITE_INTEGER && now.integer == -1)
                return true;
            const std::optional<qint64> job = keyOf(rows.at(rowid, prefix + QStringLiteral("JobID")));
            const TableRows& projects = after.value(QStringLiteral("projecttable"));
            return job && projects.rows.contains(*job)
                   && identical(now, projects.at(*job, QStringLiteral("pr_Client")));
        }
        // An entry without a type is a time entry.
        if (name.compare(QLatin1String("Type"), Qt::CaseInsensitive) == 0
            && (ran(steps, 1.1) || ran(steps, 19) || ran(steps, 22) || ran(steps, 23)))
            return isNullOrEmpty(was) && isLiteral(now, "0");
        if (entries && ran(steps, 1.2)
            && (named(column, "de_Tax1") || named(column, "de_Tax2") || named(column, "de_Tax3")))
            return isNumber(now) && numberOf(now) == Utilities::QMRound(readAsNumber(was));
        // An entry's initial id is its own id unless it has one.
        if (entries && named(column, "de_InitialID") && ran(steps, 25))
            return (was.type == SQLITE_NULL || isLiteral(was, "0")) && now.type == SQLITE_INTEGER
                   && now.integer == rowid;
        return false;
    }
    // The details of daily-log entries point at them by their negated ids.
    if (named(table, "TaskTable") && named(column, "tsk_EntryID") && ran(steps, 22)) {
        const TableRows& dailyLogRows = before.value(QStringLiteral("dlentriestable"));
        return was.type == SQLITE_INTEGER && dailyLogRows.rows.contains(was.integer) && now.type == SQLITE_INTEGER
               && now.integer == -was.integer;
    }
    return false;
}

// The same for an invoice file: the version, the columns the steps to 1.1
// and 1.2 set for every invoice, and the layout texts whose line ends the
// step to 1.3 changes.
bool invoiceChangeAllowed(const QList<double>& steps, const Snapshot& before, const QString& table,
                          const QString& column, qint64 rowid, const Cell& was, const Cell& now)
{
    if (named(table, "InvoiceFileDataTable"))
        return named(column, "fi_Version") && rowid == before.value(table.toLower()).firstRow;
    if (!named(table, "InvoiceTable"))
        return false;
    if (named(column, "in_Hide") && ran(steps, 1.1))
        return isLiteral(now, "0");
    if (ran(steps, 1.2)) {
        static const QHash<QString, QByteArray> layout = {
            {QStringLiteral("in_version"), "0"},
            {QStringLiteral("in_projectnames"), "''"},
            {QStringLiteral("in_projdescriptions"), "''"},
            {QStringLiteral("in_projidentifierlabel"), "''"},
            {QStringLiteral("in_showheaderline"), "'true'"},
            {QStringLiteral("in_headerlinewidth"), "1"},
            {QStringLiteral("in_headerlinecolor"), "0"},
            {QStringLiteral("in_firstgroupoffset"), "12"},
            {QStringLiteral("in_interprojectoffset"), "30"},
            {QStringLiteral("in_titletextcolor"), "0"},
            {QStringLiteral("in_titlefillcolor"), "0"},
            {QStringLiteral("in_titlebackfill"), "'false'"},
            {QStringLiteral("in_drawinfo"), "''"},
            {QStringLiteral("in_titlelinewidth"), "1"},
            {QStringLiteral("in_titlelinecolor"), "0"},
            {QStringLiteral("in_titlewidth"), "0"},
            {QStringLiteral("in_titleheight"), "0"},
            {QStringLiteral("in_titlealign"), "0"},
            {QStringLiteral("in_titlelinespacing"), "0"},
        };
        const auto literal = layout.constFind(column.toLower());
        if (literal != layout.cend() && isLiteral(now, *literal))
            return true;
    }
    if ((named(column, "in_FieldInfo") || named(column, "in_ColumnInfo")) && ran(steps, 1.3)
        && was.type == SQLITE_TEXT && now.type == SQLITE_TEXT) {
        // The step reads the text as the program reads any text, and puts
        // the character 7 for each CR.
        QString layout = QString::fromUtf8(was.bytes);
        layout.replace(QLatin1Char('\r'), QChar(7));
        return now.bytes == layout.toUtf8();
    }
    return false;
}

[[noreturn]] void lost(const QString& what)
{
    std::fprintf(stderr, "old_file: %s\n", qPrintable(what));
    __builtin_trap();
}

QString shown(const Cell& cell)
{
    switch (cell.type) {
    case SQLITE_INTEGER:
        return QString::number(cell.integer);
    case SQLITE_FLOAT:
        return QString::number(cell.real, 'g', 17) + QStringLiteral(" (real)");
    case SQLITE_TEXT:
        return QLatin1Char('\'') + QString::fromUtf8(cell.bytes.toPercentEncoding(" ")) + QLatin1Char('\'');
    case SQLITE_BLOB:
        return QStringLiteral("x'") + QString::fromLatin1(cell.bytes.toHex()) + QLatin1Char('\'');
    default:
        return QStringLiteral("NULL");
    }
}

// Every value of the row is in the row the file holds now, unless the open
// changed it as it documents.
void compareRow(const QString& table, qint64 rowid, const TableRows& older, const QList<Cell>& was,
                const TableRows& newer, qint64 newRowid, const std::function<bool(const QString&, const Cell&, const Cell&)>& allowed)
{
    const auto now = newer.rows.constFind(newRowid);
    if (now == newer.rows.cend())
        lost(QStringLiteral("%1 lost its row %2").arg(table).arg(rowid));
    for (qsizetype i = 0; i < older.columns.size() && i < was.size(); ++i) {
        const QString& column = older.columns.at(i);
        const int n = newer.column(column);
        if (n < 0) {
            // A column dropped by a rebuild loses whatever it held.
            if (was.at(i).type != SQLITE_NULL)
                lost(QStringLiteral("%1.%2 of row %3 is gone").arg(table, column).arg(rowid));
            continue;
        }
        const Cell& value = now->at(n);
        if (sameValue(was.at(i), value, older.types.at(i), newer.types.at(n)) || allowed(column, was.at(i), value))
            continue;
        lost(QStringLiteral("%1.%2 of row %3 was %4, is %5")
                 .arg(table, column)
                 .arg(rowid)
                 .arg(shown(was.at(i)), shown(value)));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::Setup();
    if (size == 0)
        return 0;
    const size_t which = data[0] % kOldFiles.size();
    const OldFile& old = kOldFiles[which];
    // A fresh folder each time: the upgrade's safety copies go with it.
    const QString folder = FuzzSupport::Folder(QStringLiteral("old"));
    QDir(folder).removeRecursively();
    QDir(FuzzSupport::DataFolder()).removeRecursively();
    QDir().mkpath(folder);
    QDir().mkpath(FuzzSupport::DataFolder());
    const QString path = folder +
        (old.kind == FileKind::Data ? QStringLiteral("/Quillmark Manager Data.qm7m") : QStringLiteral("/Old.qmmi"));
    {
        Raw db(path);
        if (!db.Exec(scriptOf(which)))
            std::abort();
        const QStringList tables = db.Tables();
        QHash<QString, QStringList> columns;
        db.Exec("BEGIN");
        const QByteArray rows = QByteArray::fromRawData(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
        for (const QByteArray& line : rows.split('\n')) {
            if (line.isEmpty())
                continue;
            // "=" and a value: the file's stamped version, so a file of one
            // version's tables may claim another's.
            if (line.front() == '=') {
                db.SetVersion(line.mid(1));
                continue;
            }
            const QString& table = tables.at(static_cast<unsigned char>(line.front()) % tables.size());
            if (!columns.contains(table))
                columns.insert(table, db.Columns(table));
            db.Insert(table, columns.value(table), line.mid(1).split('\t'));
        }
        db.Exec("COMMIT");
    }
    const Snapshot before = snapshot(path);

    const OpenOutcome opened = old.kind == FileKind::Data ? DBOps::OpenDataFile(path) : DBOps::OpenInvoiceFile(path);
    if (old.kind == FileKind::Data)
        DBOps::SetDataDB(nullptr);
    else
        DBOps::CloseInvoiceBase();
    // A file that is there is never refused without a reason to tell.
    if (!opened && opened.failure == OpenOutcome::Failure::Silent)
        __builtin_trap();

    // Opened or refused, every table keeps every row and every value, but
    // for the changes the open makes on purpose.
    const Snapshot after = snapshot(path);
    const QList<double> steps = stepsRun(before, after, old.kind);
    for (auto table = before.cbegin(); table != before.cend(); ++table) {
        const QString& name = table.key();
        const TableRows& older = table.value();
        const auto newer = after.constFind(name);
        if (newer != after.cend()) {
            for (auto row = older.rows.cbegin(); row != older.rows.cend(); ++row) {
                const qint64 rowid = row.key();
                compareRow(name, rowid, older, row.value(), *newer, rowid,
                           [&](const QString& column, const Cell& was, const Cell& now) {
                               return old.kind == FileKind::Data
                                          ? dataChangeAllowed(steps, before, after, name, column, rowid, was, now)
                                          : invoiceChangeAllowed(steps, before, name, column, rowid, was, now);
                           });
            }
            continue;
        }
        // The work table an interrupted rebuild of an older program left
        // goes into the table it was made from: its rows are found there by
        // their key, the work table's first column.
        if (!name.startsWith(QLatin1String("temp")) || older.columns.isEmpty())
            lost(QStringLiteral("table %1 is gone").arg(name));
        if (older.rows.isEmpty())
            continue;
        const QString key = older.columns.first();
        const auto owner = std::find_if(after.cbegin(), after.cend(), [&](const TableRows& rows) {
            return !rows.columns.isEmpty() && rows.columns.first().compare(key, Qt::CaseInsensitive) == 0;
        });
        if (owner == after.cend())
            lost(QStringLiteral("the rows of %1 are gone").arg(name));
        for (auto row = older.rows.cbegin(); row != older.rows.cend(); ++row) {
            const std::optional<qint64> id = keyOf(row.value().value(0));
            if (!id)
                lost(QStringLiteral("row %1 of %2 has no key").arg(row.key()).arg(name));
            const QString ownerName = owner.key();
            compareRow(name, row.key(), older, row.value(), *owner, *id,
                       [&](const QString& column, const Cell& was, const Cell& now) {
                           return old.kind == FileKind::Data
                                      ? dataChangeAllowed(steps, before, after, ownerName, column, *id, was, now)
                                      : invoiceChangeAllowed(steps, before, ownerName, column, *id, was, now);
                       });
        }
    }
    return 0;
}
