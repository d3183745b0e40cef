#pragma once

// What an invoice's save writes, read back from outside with SQLite, and the
// pieces a bare save of the same rows is written with, for the invoice
// benchmarks: a bare side must write the program's very rows, and these
// tell when it does not.

#include "BenchSupport.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sqlite3.h>
#include <utility>
#include <vector>

namespace BenchInvoiceRows {

// Every row a save writes, read from outside with SQLite, each value with
// its storage class: the invoice file's four tables (their own ids left
// out), the data file's job-sheet entries (their ids left out), the stamps
// of the billed entries and the links to the invoice file. Two saves that
// wrote the same rows give the same list.
inline QStringList SavedRows(const QString& dataFile, const QString& invoiceFile)
{
    QStringList rows;
    const auto read = [&rows](const QString& file, const char* name, const char* sql, int skipped) {
        sqlite3* engine = nullptr;
        if (sqlite3_open_v2(QFile::encodeName(file).constData(), &engine, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            qFatal("%s could not be opened: %s", qPrintable(file), sqlite3_errmsg(engine));
        sqlite3_stmt* statement = BenchSupport::BarePrepare(engine, sql);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            QString row = QLatin1String(name);
            for (int c = skipped; c < sqlite3_column_count(statement); ++c) {
                // An entry's initial id is its own id, which differs from
                // save to save.
                if (std::strcmp(sqlite3_column_name(statement, c), "de_InitialID") == 0)
                    continue;
                row += QLatin1Char('|') + QString::fromUtf8(sqlite3_column_name(statement, c)) + QLatin1Char('=');
                switch (sqlite3_column_type(statement, c)) {
                case SQLITE_NULL:
                    row += QLatin1String("null");
                    break;
                case SQLITE_INTEGER:
                    row += QLatin1String("i:") + QString::number(sqlite3_column_int64(statement, c));
                    break;
                case SQLITE_FLOAT:
                    row += QLatin1String("f:") + QString::number(sqlite3_column_double(statement, c), 'g', 17);
                    break;
                case SQLITE_TEXT:
                    row += QLatin1String("t:") + QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, c)),
                                                                   sqlite3_column_bytes(statement, c));
                    break;
                default:
                    row += QLatin1String("b:") + QString::fromLatin1(QByteArray(static_cast<const char*>(sqlite3_column_blob(statement, c)),
                                                                                sqlite3_column_bytes(statement, c)).toHex());
                    break;
                }
            }
            rows << row;
        }
        sqlite3_finalize(statement);
        sqlite3_close(engine);
    };
    read(invoiceFile, "invoice", "SELECT * FROM InvoiceTable ORDER BY in_ID", 1);
    read(invoiceFile, "project", "SELECT * FROM InvoiceProjectTable ORDER BY inp_ID", 1);
    read(invoiceFile, "line", "SELECT * FROM InvoiceDataTable ORDER BY ind_ID", 1);
    read(invoiceFile, "totals", "SELECT * FROM InvoiceTotalsTable ORDER BY int_ID", 1);
    read(dataFile, "sheet",
         "SELECT *, de_InitialID = de_ID AS InitialIsOwnID FROM DataEntryTable WHERE de_Type = 3 ORDER BY de_ID", 1);
    read(dataFile, "stamp",
         "SELECT de_ID, de_InvoiceNumber, de_InvoiceDate FROM DataEntryTable WHERE de_Type <> 3 AND "
         "(de_InvoiceNumber <> 0 OR de_InvoiceDate <> 0) ORDER BY de_ID",
         0);
    read(dataFile, "file", "SELECT * FROM InvoiceFileIDTable ORDER BY infi_ID", 0);
    read(dataFile, "link", "SELECT * FROM InvoiceIDMasterTable ORDER BY inid_FileID, inid_InvoiceID", 0);
    return rows;
}

// The first row where the bare side's save parts from the program's;
// empty when both wrote the same rows.
inline QString FirstDifference(const QStringList& bare, const QStringList& program)
{
    for (qsizetype r = 0; r < std::max(bare.size(), program.size()); ++r) {
        const QString ours = r < bare.size() ? bare.at(r) : QStringLiteral("(none)");
        const QString theirs = r < program.size() ? program.at(r) : QStringLiteral("(none)");
        if (ours != theirs)
            return QStringLiteral("row %1:\n bare:    %2\n program: %3").arg(r).arg(ours, theirs);
    }
    return {};
}

// A value of a row read with SQLite, kept to be bound again as it was.
struct StoredValue {
    int type = SQLITE_NULL;
    sqlite3_int64 integer = 0;
    double real = 0;
    QByteArray text;

    void Bind(sqlite3_stmt* statement, int n) const
    {
        switch (type) {
        case SQLITE_INTEGER:
            sqlite3_bind_int64(statement, n, integer);
            break;
        case SQLITE_FLOAT:
            sqlite3_bind_double(statement, n, real);
            break;
        case SQLITE_NULL:
            sqlite3_bind_null(statement, n);
            break;
        default:
            sqlite3_bind_text(statement, n, text.constData(), static_cast<int>(text.size()), SQLITE_STATIC);
            break;
        }
    }
};

// What the program's save wrote, from an invoice made and saved before the
// timing (both files are put back as they were after it): every row
// (SavedRows), and its invoice's InvoiceTable row, column by column, whose
// layout (the texts of its fields, columns and drawings, its title and page
// setup, as the invoice's setup gave them) the bare side writes as given.
struct ProgramSave {
    QStringList rows;
    std::vector<std::pair<QByteArray, StoredValue>> invoiceRow;
};

// The program's save read back: every row, and its invoice's row, from the
// two files.
inline ProgramSave ProgramSaveOf(const QString& dataFile, const QString& invoiceFile)
{
    ProgramSave save;
    save.rows = SavedRows(dataFile, invoiceFile);
    sqlite3* engine = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(invoiceFile).constData(), &engine, SQLITE_OPEN_READONLY, nullptr)
        != SQLITE_OK)
        qFatal("The invoice file could not be opened.");
    sqlite3_stmt* row = BenchSupport::BarePrepare(engine, "SELECT * FROM InvoiceTable");
    if (sqlite3_step(row) != SQLITE_ROW)
        qFatal("The program saved no invoice row.");
    for (int c = 1; c < sqlite3_column_count(row); ++c) {
        StoredValue value;
        value.type = sqlite3_column_type(row, c);
        value.integer = sqlite3_column_int64(row, c);
        value.real = sqlite3_column_double(row, c);
        if (value.type == SQLITE_TEXT || value.type == SQLITE_BLOB)
            value.text = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(row, c)),
                                    sqlite3_column_bytes(row, c));
        save.invoiceRow.emplace_back(QByteArray(sqlite3_column_name(row, c)), value);
    }
    sqlite3_finalize(row);
    sqlite3_close(engine);
    return save;
}

// An amount or a number of hours in cents, as a saved line's text holds
// it: "1234.56", "-0.50".
inline int CentsText(char* text, size_t size, long long cents)
{
    const long long whole = std::llabs(cents);
    return std::snprintf(text, size, "%s%lld.%02lld", cents < 0 ? "-" : "", whole / 100, whole % 100);
}

// The sums of a project's or the invoice's lines, in cents (hours as
// hours, summed as read).
struct BareSums {
    double hours = 0;
    long long net = 0;
    long long markup = 0;
    long long tax1 = 0;
    long long tax2 = 0;
    long long tax3 = 0;
    long long writeoff = 0;
    long long total = 0;

    void Add(const BareSums& other)
    {
        hours += other.hours;
        net += other.net;
        markup += other.markup;
        tax1 += other.tax1;
        tax2 += other.tax2;
        tax3 += other.tax3;
        writeoff += other.writeoff;
        total += other.total;
    }
};

// Where each text of a saved line comes from: the line's column of
// InvoiceDataTable for each column the invoice's grid shows, as the
// program stores the keys of its rows.
enum class BareText { Date, Timekeeper, Category, Note, Hours, Rate, Net, Markup, Tax1, Tax2, Tax3, Writeoff, Total };
struct BareLineColumn {
    const char* shown;
    const char* stored;
    BareText text;
};
inline constexpr BareLineColumn kBareLineColumns[] = {
    {"Date", "ind_Date", BareText::Date},           {"Category", "ind_Category", BareText::Category},
    {"Note", "ind_Note", BareText::Note},           {"Hours", "ind_Hours", BareText::Hours},
    {"Rate", "ind_Rate", BareText::Rate},           {"Net", "ind_Net", BareText::Net},
    {"Markup", "ind_Markup", BareText::Markup},     {"Tax1", "ind_Tax1", BareText::Tax1},
    {"Tax2", "ind_Tax2", BareText::Tax2},           {"Tax3", "ind_Tax3", BareText::Tax3},
    {"Writeoff", "ind_Writeoff", BareText::Writeoff}, {"Timekeeper", "ind_Timekeeper", BareText::Timekeeper},
    {"EntryTotal", "ind_Total", BareText::Total},
};

} // namespace BenchInvoiceRows
