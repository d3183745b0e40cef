#pragma once

// Data files of older versions, built from the SQL scripts in
// tests/fixtures/data, and the table of what each must hold once it has been
// opened (and so upgraded). Add a case by adding a row to LadderCases().

#include <QFile>
#include <QString>
#include <QVariant>
#include <sqlite3.h>
#include <utility>
#include <vector>

namespace FixtureDatabase {

// Builds the SQLite file at path by executing the whole script; the first
// failure's message goes to error. True when every statement ran.
inline bool Build(const QString& script, const QString& path, QString* error = nullptr)
{
    QFile file(QStringLiteral(QM_TEST_FIXTURES "/data/") + script);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("cannot read ") + file.fileName();
        return false;
    }
    const QByteArray sql = file.readAll();
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        if (error)
            *error = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_close(db);
        return false;
    }
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql.constData(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK && error)
        *error = QString::fromUtf8(message ? message : sqlite3_errstr(rc));
    sqlite3_free(message);
    sqlite3_close(db);
    return rc == SQLITE_OK;
}

// The first value of a query on the file, through a connection of its own;
// an invalid value when the query fails or gives no row.
inline QVariant Value(const QString& path, const QString& sql)
{
    sqlite3* db = nullptr;
    QVariant result;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            switch (sqlite3_column_type(statement, 0)) {
            case SQLITE_INTEGER:
                result = static_cast<qlonglong>(sqlite3_column_int64(statement, 0));
                break;
            case SQLITE_FLOAT:
                result = sqlite3_column_double(statement, 0);
                break;
            case SQLITE_NULL:
                result = QVariant::fromValue(nullptr);
                break;
            default:
                result = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
            }
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return result;
}

// One old data file and what it must hold after the open: the row count of
// tables, and queries whose first value, as text, must read as given.
struct LadderCase {
    const char* script;
    std::vector<std::pair<const char*, int>> counts;
    std::vector<std::pair<const char*, const char*>> values;
};

// Every fixture the ladder test opens.
inline const std::vector<LadderCase>& LadderCases()
{
    static const std::vector<LadderCase> cases{
        {"v1.sql",
         {{"BillCatTable", 4},
          {"ProjectTable", 2},
          {"ClientTable", 2},
          {"MarkupTable", 1},
          {"GlossaryTable", 2},
          {"UserTable", 2},
          {"DataEntryTable", 3},
          {"DLEntriesTable", 2},
          {"InvoiceIDMasterTable", 1},
          {"InvoiceFileIDTable", 1},
          {"LEDESInfoTable", 1},
          {"ExcludedCategoriesTable", 1},
          {"ArchiveTable", 1},
          {"TaskTable", 0},
          {"BillingRates", 1}},
         {
             // The entries got the clients of their projects; a project that
             // is gone gives -1.
             {"SELECT de_Client FROM DataEntryTable WHERE de_ID = 5", "2"},
             {"SELECT de_Client FROM DataEntryTable WHERE de_ID = 6", "3"},
             {"SELECT de_Client FROM DataEntryTable WHERE de_ID = 7", "-1"},
             {"SELECT dle_Client FROM DLEntriesTable WHERE dle_ID = 3", "2"},
             {"SELECT dle_Client FROM DLEntriesTable WHERE dle_ID = 4", "-1"},
             // Taxes rounded to two decimals.
             {"SELECT de_Tax1 FROM DataEntryTable WHERE de_ID = 5", "1.23"},
             {"SELECT de_Tax2 FROM DataEntryTable WHERE de_ID = 5", "5.68"},
             {"SELECT de_Tax3 FROM DataEntryTable WHERE de_ID = 5", "9.1"},
             {"SELECT de_Note FROM DataEntryTable WHERE de_ID = 5", "Call with O'Brien\tre: 100% of \"terms\""},
             {"SELECT cl_Name FROM ClientTable WHERE cl_ID = 3", "Zoë's 100%_Firm"},
             {"SELECT cl_Company FROM ClientTable WHERE cl_ID = 2", "Acme \"Quoted\" & Co"},
             {"SELECT pr_Name FROM ProjectTable WHERE pr_ID = 7", "Café 'Zoë' lease"},
             {"SELECT bc_Name FROM BillCatTable WHERE bc_ID = 2", "Copies 100% Ünïcode_"},
             {"SELECT ar_Name FROM ArchiveTable WHERE ar_ID = 8", "Old matter_50%"},
             {"SELECT us_LastName FROM UserTable WHERE us_ID = 2", "D'Arcy"},
             // The user's settings on the standard category survive.
             {"SELECT bc_Taxable1 FROM BillCatTable WHERE bc_ID = 0", "1"},
             {"SELECT bc_Name FROM BillCatTable WHERE bc_ID = 0", "Standard Hourly Rate"},
         }},
        {"v1.5.sql",
         {{"BillCatTable", 4},
          {"ProjectTable", 2},
          {"ClientTable", 3},
          {"MarkupTable", 2},
          {"GlossaryTable", 1},
          {"UserTable", 2},
          {"DataEntryTable", 3},
          {"DLEntriesTable", 1},
          {"InvoiceIDMasterTable", 1},
          {"InvoiceFileIDTable", 1},
          {"LEDESInfoTable", 1},
          {"ExcludedCategoriesTable", 1},
          {"ArchiveTable", 1},
          {"TaskTable", 0},
          {"BillingRates", 1}},
         {
             {"SELECT de_Note FROM DataEntryTable WHERE de_ID = 21", "Brief für Zoë: 50% \"done\""},
             {"SELECT de_EntryID FROM DataEntryTable WHERE de_ID = 22", "E-22"},
             // An empty company takes the client's name (the step to 1.8).
             {"SELECT cl_Company FROM ClientTable WHERE cl_ID = 11", "Müller_&_Söhne"},
             {"SELECT cl_Company FROM ClientTable WHERE cl_ID = 10", "O'Neil Partners"},
             {"SELECT bc_Alias FROM BillCatTable WHERE bc_ID = -11", "Invoice"},
             {"SELECT bc_LEDESType FROM BillCatTable WHERE bc_ID = 1", "L120"},
             {"SELECT mu_Name FROM MarkupTable WHERE mu_ID = 2", "50% 'rush'"},
         }},
        {"v1.8.sql",
         {{"BillCatTable", 3},
          {"ProjectTable", 2},
          {"ClientTable", 2},
          {"MarkupTable", 1},
          {"GlossaryTable", 2},
          {"UserTable", 2},
          {"DataEntryTable", 4},
          {"DLEntriesTable", 2},
          {"InvoiceIDMasterTable", 2},
          {"InvoiceFileIDTable", 1},
          {"LEDESInfoTable", 1},
          {"ExcludedCategoriesTable", 0},
          {"ArchiveTable", 0},
          {"TaskTable", 0},
          {"BillingRates", 1}},
         {
             {"SELECT de_Note FROM DataEntryTable WHERE de_ID = 31", "Télécopie d'Anaïs 20%_off"},
             {"SELECT de_iCalImport FROM DataEntryTable WHERE de_ID = 32", "1"},
             {"SELECT de_Hours FROM DataEntryTable WHERE de_ID = 33", "1.5"},
             {"SELECT de_InvoiceNumber FROM DataEntryTable WHERE de_ID = 34", "1002"},
             {"SELECT cl_Name FROM ClientTable WHERE cl_ID = 1", "Nuñez \"Legal\" 100%"},
             {"SELECT gl_Expanded FROM GlossaryTable WHERE gl_ID = 2", "review of O'Brien's notes"},
         }},
    };
    return cases;
}

// Runs SQL on a file through a bare connection, creating the file.
inline bool RawExec(const QString& file, const char* sql)
{
    sqlite3* db = nullptr;
    bool ok = sqlite3_open(file.toUtf8().constData(), &db) == SQLITE_OK &&
              sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

// Writes garbage over the first page of a table, as a disk error would.
inline bool OverwriteFirstPage(const QString& file, const QString& table)
{
    const int page =
        Value(file, QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = '%1'").arg(table)).toInt();
    const int size = Value(file, QStringLiteral("PRAGMA page_size")).toInt();
    QFile raw(file);
    if (page < 2 || size < 512 || !raw.open(QIODevice::ReadWrite) || !raw.seek(qint64(page - 1) * size))
        return false;
    return raw.write(QByteArray(size, '\x5a')) == size;
}

} // namespace FixtureDatabase
