// A data file or an invoice file of an older version, opened as the program
// opens one: upgraded step by step to the current version. The input's
// first byte picks the older file (one of the files the tests build from
// tests/fixtures, each as that version's program wrote it); the rest are
// rows added to its tables, one a line: the line's first byte picks the
// table, the rest are the row's values in the table's column order, split
// at tabs ("\N" for NULL, every other value as text, which a numeric column
// takes as a number where it reads as one); a line "=" and a value stamps
// the file with that version instead. The open either succeeds, and
// then every table the file had holds at least the rows it held, or it is
// refused with a reason to tell (never silently), and the file keeps every
// row; anything else stops the run.
#include "FuzzSupport.h"

#include "data/DBOps.h"
#include "data/OBDataBase.h"
#include "data/OpenOutcome.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QStringList>

#include <sqlite3.h>

#include <array>
#include <cstdlib>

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

// A bare connection to the file, for building it and counting its rows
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

    qint64 Count(const QString& table)
    {
        const QByteArray sql = "SELECT COUNT(*) FROM \"" + table.toUtf8() + "\"";
        sqlite3_stmt* statement = nullptr;
        qint64 count = -1;
        if (sqlite3_prepare_v2(m_db, sql.constData(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            count = sqlite3_column_int64(statement, 0);
        sqlite3_finalize(statement);
        return count;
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

// Every table's row count.
QHash<QString, qint64> counts(const QString& path)
{
    Raw db(path);
    QHash<QString, qint64> rows;
    for (const QString& table : db.Tables())
        rows.insert(table, db.Count(table));
    return rows;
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
    const QHash<QString, qint64> before = counts(path);

    const OpenOutcome opened = old.kind == FileKind::Data ? DBOps::OpenDataFile(path) : DBOps::OpenInvoiceFile(path);
    if (old.kind == FileKind::Data)
        DBOps::SetDataDB(nullptr);
    else
        DBOps::CloseInvoiceBase();
    // A file that is there is never refused without a reason to tell.
    if (!opened && opened.failure == OpenOutcome::Failure::Silent)
        __builtin_trap();

    // Opened or refused, no table lost a row.
    const QHash<QString, qint64> after = counts(path);
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        // The work tables an interrupted rebuild of an older program left
        // are taken into their tables and go.
        if (!after.contains(it.key()) && it.key().startsWith(QLatin1String("temp")))
            continue;
        if (after.value(it.key(), -1) < it.value())
            __builtin_trap();
    }
    return 0;
}
