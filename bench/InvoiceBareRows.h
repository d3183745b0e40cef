#pragma once

// What an invoice's save writes, read back from outside with SQLite, and the
// pieces a bare save of the same rows is written with, for the invoice
// benchmarks: a bare side must write the program's very rows, and these
// tell when it does not.

#include "BenchApplication.h"
#include "BenchSupport.h"

#include <QCoreApplication>

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QFile>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cmath>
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

// The bare engine's own statement of a project's rows: what the invoice
// prints and stores of each unbilled entry of the period (its columns, its
// category's alias, its timekeeper's name), in the invoice's order.
inline constexpr char kBareRows[] =
    "SELECT D.de_ID AS EntryID, D.de_EntryDate AS Date, U.us_Name AS Timekeeper, B.bc_Alias AS Category, "
    "D.de_Note AS Note, D.de_Hours AS Hours, D.de_BillingRate AS Rate, D.de_Charges AS Net, "
    "D.de_EntryTotal AS EntryTotal, D.de_MarkupAmt AS MarkupPct, D.de_Tax1 AS Tax1, D.de_Tax2 AS Tax2, "
    "D.de_Tax3 AS Tax3, D.de_WriteOffAmount AS Writeoff, D.de_Type AS Type, "
    "COALESCE(D.de_ApplyToRetainer, 0) AS ATR FROM DataEntryTable D "
    "LEFT JOIN BillCatTable B ON D.de_Category = B.bc_ID LEFT JOIN UserTable U ON D.de_Timekeeper = U.us_ID "
    "WHERE D.de_JobID = ? AND D.de_EntryDate >= ? AND D.de_EntryDate <= ? AND IFNULL(D.de_InvoiceDate, 0) = 0 "
    "AND IFNULL(D.de_InvoiceNumber, 0) = 0 ORDER BY D.de_EntryDate, D.de_ID";

// The result column of each name, letter case ignored; -1 for none.
inline std::vector<int> ResultColumns(sqlite3_stmt* statement, const QStringList& names)
{
    std::vector<int> columns;
    for (const QString& name : names) {
        int found = -1;
        for (int c = 0; c < sqlite3_column_count(statement) && found < 0; ++c) {
            if (name.compare(QString::fromUtf8(sqlite3_column_name(statement, c)), Qt::CaseInsensitive) == 0)
                found = c;
        }
        columns.push_back(found);
    }
    return columns;
}


// The columns both bare sides read by name from the program's statement.
namespace Columns {
enum Named { kIDColumn, kDateColumn, kTimekeeperColumn, kCategoryColumn, kNoteColumn, kHoursColumn, kRateColumn, kNetColumn, kTotalColumn, kMarkupColumn, kTax1Column, kTax2Column, kTax3Column, kWriteoffColumn, kATRColumn };
} // namespace Columns
using namespace Columns;
inline std::vector<int> NamedColumns(sqlite3_stmt* read)
{
    const std::vector<int> named = ResultColumns(
        read, {QStringLiteral("EntryID"), QStringLiteral("Date"), QStringLiteral("Timekeeper"),
               QStringLiteral("Category"), QStringLiteral("Note"), QStringLiteral("Hours"), QStringLiteral("Rate"),
               QStringLiteral("Net"), QStringLiteral("EntryTotal"), QStringLiteral("MarkupPct"), QStringLiteral("Tax1"),
               QStringLiteral("Tax2"), QStringLiteral("Tax3"), QStringLiteral("Writeoff"), QStringLiteral("ATR")});
    if (std::find(named.cbegin(), named.cend(), -1) != named.cend())
        qFatal("The bare statement lacks a column the invoice shows or saves.");
    return named;
}


// What a bare side's invoice came to: each project's entries in their
// order and the total of its lines, to be checked against the program's;
// the pages a bare window side drew.
struct BareOutcome {
    std::vector<QList<int>> entryIDs;
    long long totalCents = 0;
    int lines = 0;
    int pages = 0;

    // Each project's lines' total, in cents.
    std::vector<long long> projectCents;

    void Add(size_t project, int id, double total)
    {
        if (entryIDs.size() <= project) {
            entryIDs.resize(project + 1);
            projectCents.resize(project + 1);
        }
        entryIDs[project].append(id);
        const long long cents = std::llround(total * 100);
        projectCents[project] += cents;
        totalCents += cents;
        ++lines;
    }
    [[nodiscard]] long long ProjectCents(size_t project) const
    {
        return project < projectCents.size() ? projectCents[project] : 0;
    }
};


// The making's one write: whatever the invoice file held under the number.
inline void BareClear(sqlite3* engine, int number)
{
    BenchSupport::BareExec(engine, "BEGIN IMMEDIATE");
    sqlite3_stmt* lines = BenchSupport::BarePrepare(engine, "DELETE FROM inv.InvoiceDataTable WHERE ind_InvoiceNum = ?");
    sqlite3_bind_int(lines, 1, number);
    BenchSupport::BareStep(engine, lines);
    sqlite3_finalize(lines);
    sqlite3_stmt* totals = BenchSupport::BarePrepare(
        engine, "DELETE FROM inv.InvoiceTotalsTable WHERE int_InvoiceNumber = ? AND int_JobID < 0");
    sqlite3_bind_int(totals, 1, number);
    BenchSupport::BareStep(engine, totals);
    sqlite3_finalize(totals);
    BenchSupport::BareExec(engine, "COMMIT");
}

// Attaches the invoice file as "inv".
inline void Attach(sqlite3* engine, const QByteArray& path)
{
    sqlite3_stmt* statement = BenchSupport::BarePrepare(engine, "ATTACH DATABASE ? AS inv");
    sqlite3_bind_text(statement, 1, path.constData(), static_cast<int>(path.size()), SQLITE_STATIC);
    BenchSupport::BareStep(engine, statement);
    sqlite3_finalize(statement);
}


// What the bare save knows before it starts, as a program on the bare
// engine would be written for this invoice: the columns its lines save (those
// the grid shows), its statements' texts, the invoice row's layout as the
// program's, the invoice file's name and reference and the job-sheet note.
struct BareSaveSetup {
    ProgramSave program;
    QByteArray invoicePath;
    std::vector<BareText> texts;
    QByteArray lineInsert;
    QByteArray invoiceInsert;
    QByteArray fileName;
    QByteArray fileReference;
    QByteArray sheetNote;
};

// The invoice the bare save makes: its number, day, period, client and
// projects in order, and the names of the columns its grid shows.
struct BareInvoice {
    int number = 0;
    int day = 0;
    int firstDay = 0;
    int lastDay = 0;
    int client = 0;
    QList<int> jobs;
    QStringList shown;
};

inline BareSaveSetup BareSaveSetupOf(const BareInvoice& invoice, ProgramSave program, const QString& dataFile,
                                     const QString& invoiceFile)
{
    BareSaveSetup setup;
    setup.program = std::move(program);
    const ProgramSave& programRows = setup.program;
    setup.invoicePath = invoiceFile.toUtf8();
    // The saved line's columns, in the grid's order.
    QByteArray& lineInsert = setup.lineInsert;
    lineInsert = "INSERT INTO inv.InvoiceDataTable (ind_InvoiceNum, ind_JobID, ind_GridNum, ind_ATR, ind_EntryID";
    for (const BareLineColumn& column : kBareLineColumns) {
        for (const QString& shown : invoice.shown) {
            if (shown.compare(QLatin1String(column.shown), Qt::CaseInsensitive) == 0) {
                lineInsert += QByteArray(", ") + column.stored;
                setup.texts.push_back(column.text);
                break;
            }
        }
    }
    lineInsert += ") VALUES (?, ?, ?, ?, ?";
    for (size_t t = 0; t < setup.texts.size(); ++t)
        lineInsert += ", ?";
    lineInsert += ")";
    QByteArray& invoiceInsert = setup.invoiceInsert;
    invoiceInsert = "INSERT INTO inv.InvoiceTable (";
    for (size_t c = 0; c < programRows.invoiceRow.size(); ++c)
        invoiceInsert += (c ? ", " : "") + programRows.invoiceRow[c].first;
    invoiceInsert += ") VALUES (?";
    for (size_t c = 1; c < programRows.invoiceRow.size(); ++c)
        invoiceInsert += ", ?";
    invoiceInsert += ")";
    // The link to the invoice file names it relative to the data file's
    // folder, encoded as the program keeps file references.
    setup.fileName = QFileInfo(invoiceFile).fileName().toUtf8();
    setup.fileReference =
        QDir(QFileInfo(dataFile).absolutePath()).relativeFilePath(invoiceFile).toUtf8().toBase64();
    setup.sheetNote = QByteArray("Invoice ") + QByteArray::number(invoice.number);

    return setup;
}


// The bare engine making and saving the invoice: whatever the invoice file
// held under the number cleared, then in one transaction over both files
// each project's row, its unbilled entries read in the invoice's order
// through its own statement and each written as it is read (its texts, in
// the saved form, of the columns the grid shows), the project's entries
// stamped by one statement of the read's conditions, its subtotal row and
// job-sheet entry, then the invoice's row with the sums and the links to
// the invoice file. No line is held.
inline void BareSave(const BareInvoice& invoice, const BareSaveSetup& setup, BareOutcome& outcome)
{
    const std::vector<BareText>& texts = setup.texts;
    const ProgramSave& programRows = setup.program;
    const QByteArray& lineInsert = setup.lineInsert;
    const QByteArray& invoiceInsert = setup.invoiceInsert;
    const QByteArray& fileName = setup.fileName;
    const QByteArray& fileReference = setup.fileReference;
    const QByteArray& sheetNote = setup.sheetNote;
    const BenchSupport::BareConnection connection(SQLITE_OPEN_READWRITE);
    sqlite3* engine = connection.get();
    Attach(engine, setup.invoicePath);
    BareClear(engine, invoice.number);
    BenchSupport::BareExec(engine, "BEGIN IMMEDIATE");
    sqlite3_stmt* read = BenchSupport::BarePrepare(engine, kBareRows);
    const std::vector<int> named = NamedColumns(read);
    sqlite3_stmt* heading = BenchSupport::BarePrepare(
        engine, "SELECT P.pr_Name, C.cl_Name, IFNULL(P.pr_JobNum, ''), IFNULL(P.pr_PONum, ''), "
                "IFNULL(P.pr_Estimate, 0), IFNULL(P.pr_CustomData, ''), IFNULL(C.cl_Contact, '') "
                "FROM ProjectTable P LEFT JOIN ClientTable C ON C.cl_ID = P.pr_Client WHERE P.pr_ID = ?");
    sqlite3_stmt* project = BenchSupport::BarePrepare(
        engine, "INSERT INTO inv.InvoiceProjectTable (inp_InvoiceNum, inp_JobID, inp_GridNum, inp_Client, "
                "inp_Project, inp_Description, inp_PONum, inp_JobNum, inp_Estimate, inp_Contact, inp_Address, "
                "inp_Custom, inp_MainBodyFld, inp_BodyFldLbl) VALUES (?, ?, ?, ?, ?, '', ?, ?, ?, ?, '', ?, ?, '')");
    sqlite3_stmt* line = BenchSupport::BarePrepare(engine, lineInsert.constData());
    sqlite3_stmt* stamp = BenchSupport::BarePrepare(
        engine, "UPDATE main.DataEntryTable SET de_InvoiceDate = ?, de_InvoiceNumber = ? WHERE de_JobID = ? AND "
                "de_EntryDate >= ? AND de_EntryDate <= ? AND IFNULL(de_InvoiceDate, 0) = 0 AND "
                "IFNULL(de_InvoiceNumber, 0) = 0");
    sqlite3_stmt* totals = BenchSupport::BarePrepare(
        engine, "INSERT INTO inv.InvoiceTotalsTable (int_InvoiceNumber, int_JobID, int_GridNum, int_BlockNum, "
                "int_HoursTotal, int_NetTotal, int_MarkupTotal, int_Tax1Total, int_Tax2Total, int_Tax3Total, "
                "int_WriteoffsTotal, int_ProjectTotal, int_Label, int_TypeStr) "
                "VALUES (?, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, '')");
    sqlite3_stmt* sheet = BenchSupport::BarePrepare(
        engine, "INSERT INTO main.DataEntryTable (de_JobID, de_Client, de_Category, de_BillingRate, de_Charges, "
                "de_EntryDate, de_ElapsedSecs, de_EntryTotal, de_Timekeeper, de_HasMark, de_ApplyToRetainer, "
                "de_iCalImport, de_HasTax1, de_HasTax2, de_HasTax3, de_MarkupName, de_MarkupAmt, de_Note, "
                "de_Hours, de_Tax1, de_Tax2, de_Tax3, de_StartTime, de_EndTime, de_WriteoffAmount, de_ImportID, "
                "de_InvoiceNumber, de_InvoiceDate, de_extraData, de_Exported, de_Type) VALUES (?, ?, -11, 0, ?, "
                "?, 0, ?, 0, 0, 0, 0, 0, 0, 0, '', 0, ?, 0, 0, 0, 0, 0, 0, 0, '', ?, 0, '', 0, 3)");
    sqlite3_stmt* sheetID = BenchSupport::BarePrepare(
        engine, "UPDATE main.DataEntryTable SET de_InitialID = de_ID WHERE de_ID = last_insert_rowid()");
    BareSums invoiceSums;
    char cells[8][32];
    for (qsizetype p = 0; p < invoice.jobs.size(); ++p) {
        const int job = invoice.jobs.at(p);
        const int grid = static_cast<int>(p + 1);
        sqlite3_bind_int(heading, 1, job);
        if (sqlite3_step(heading) != SQLITE_ROW)
            qFatal("The bare side found no project %d.", job);
        const QByteArray name(reinterpret_cast<const char*>(sqlite3_column_text(heading, 0)),
                              sqlite3_column_bytes(heading, 0));
        int n = 0;
        sqlite3_bind_int(project, ++n, invoice.number);
        sqlite3_bind_int(project, ++n, job);
        sqlite3_bind_int(project, ++n, grid);
        sqlite3_bind_text(project, ++n, reinterpret_cast<const char*>(sqlite3_column_text(heading, 1)),
                          sqlite3_column_bytes(heading, 1), SQLITE_TRANSIENT);
        sqlite3_bind_text(project, ++n, name.constData(), static_cast<int>(name.size()), SQLITE_STATIC);
        sqlite3_bind_text(project, ++n, reinterpret_cast<const char*>(sqlite3_column_text(heading, 3)),
                          sqlite3_column_bytes(heading, 3), SQLITE_TRANSIENT);
        sqlite3_bind_text(project, ++n, reinterpret_cast<const char*>(sqlite3_column_text(heading, 2)),
                          sqlite3_column_bytes(heading, 2), SQLITE_TRANSIENT);
        sqlite3_bind_double(project, ++n, sqlite3_column_double(heading, 4));
        sqlite3_bind_text(project, ++n, reinterpret_cast<const char*>(sqlite3_column_text(heading, 6)),
                          sqlite3_column_bytes(heading, 6), SQLITE_TRANSIENT);
        sqlite3_bind_text(project, ++n, reinterpret_cast<const char*>(sqlite3_column_text(heading, 5)),
                          sqlite3_column_bytes(heading, 5), SQLITE_TRANSIENT);
        sqlite3_bind_text(project, ++n, name.constData(), static_cast<int>(name.size()), SQLITE_STATIC);
        BenchSupport::BareStep(engine, project);
        sqlite3_reset(heading);

        BareSums sums;
        sqlite3_bind_int(read, 1, job);
        sqlite3_bind_int(read, 2, invoice.firstDay);
        sqlite3_bind_int(read, 3, invoice.lastDay);
        while (sqlite3_step(read) == SQLITE_ROW) {
            const int id = sqlite3_column_int(read, named[kIDColumn]);
            const double hours = sqlite3_column_double(read, named[kHoursColumn]);
            const long long net = std::llround(sqlite3_column_double(read, named[kNetColumn]) * 100);
            const long long markup = std::llround(static_cast<double>(net)
                                                  * sqlite3_column_double(read, named[kMarkupColumn]) / 100);
            const long long tax1 = std::llround(sqlite3_column_double(read, named[kTax1Column]) * 100);
            const long long tax2 = std::llround(sqlite3_column_double(read, named[kTax2Column]) * 100);
            const long long tax3 = std::llround(sqlite3_column_double(read, named[kTax3Column]) * 100);
            const long long writeoff = std::llround(sqlite3_column_double(read, named[kWriteoffColumn]) * 100);
            const long long total = std::llround(sqlite3_column_double(read, named[kTotalColumn]) * 100);
            sqlite3_bind_int(line, 1, invoice.number);
            sqlite3_bind_int(line, 2, job);
            sqlite3_bind_int(line, 3, grid);
            sqlite3_bind_int(line, 4, sqlite3_column_int(read, named[kATRColumn]));
            sqlite3_bind_int(line, 5, id);
            int at = 6;
            int cell = 0;
            const auto bindCents = [&](long long cents) {
                char* text = cells[cell++];
                sqlite3_bind_text(line, at++, text, CentsText(text, sizeof cells[0], cents), SQLITE_STATIC);
            };
            const auto bindColumn = [&](int c) {
                sqlite3_bind_text(line, at++, reinterpret_cast<const char*>(sqlite3_column_text(read, c)),
                                  sqlite3_column_bytes(read, c), SQLITE_STATIC);
            };
            for (const BareText text : texts) {
                switch (text) {
                case BareText::Date: {
                    const BenchSupport::CivilDate date =
                        BenchSupport::CivilDateOf(sqlite3_column_int(read, named[kDateColumn]));
                    char* stored = cells[cell++];
                    sqlite3_bind_text(line, at++, stored,
                                      std::snprintf(stored, sizeof cells[0], "%04d-%02d-%02d", int(date.year),
                                                    int(date.month), int(date.day)),
                                      SQLITE_STATIC);
                    break;
                }
                case BareText::Timekeeper:
                    bindColumn(named[kTimekeeperColumn]);
                    break;
                case BareText::Category:
                    bindColumn(named[kCategoryColumn]);
                    break;
                case BareText::Note:
                    bindColumn(named[kNoteColumn]);
                    break;
                case BareText::Hours:
                    bindCents(std::llround(hours * 100));
                    break;
                case BareText::Rate:
                    bindCents(std::llround(sqlite3_column_double(read, named[kRateColumn]) * 100));
                    break;
                case BareText::Net:
                    bindCents(net);
                    break;
                case BareText::Markup:
                    bindCents(markup);
                    break;
                case BareText::Tax1:
                    bindCents(tax1);
                    break;
                case BareText::Tax2:
                    bindCents(tax2);
                    break;
                case BareText::Tax3:
                    bindCents(tax3);
                    break;
                case BareText::Writeoff:
                    bindCents(writeoff);
                    break;
                case BareText::Total:
                    bindCents(total);
                    break;
                }
            }
            BenchSupport::BareStep(engine, line);
            sums.Add({hours, net, markup, tax1, tax2, tax3, writeoff, total});
            outcome.Add(static_cast<size_t>(p), id, static_cast<double>(total) / 100);
        }
        sqlite3_reset(read);
        // The project's entries just written stamped with one statement of
        // the read's conditions, which every one of them, and no other, meets.
        sqlite3_bind_int(stamp, 1, invoice.day);
        sqlite3_bind_int(stamp, 2, invoice.number);
        sqlite3_bind_int(stamp, 3, job);
        sqlite3_bind_int(stamp, 4, invoice.firstDay);
        sqlite3_bind_int(stamp, 5, invoice.lastDay);
        BenchSupport::BareStep(engine, stamp);
        if (sqlite3_changes(engine) != outcome.entryIDs.at(static_cast<size_t>(p)).size())
            qFatal("The bare side stamped other entries than it wrote.");
        n = 0;
        sqlite3_bind_int(totals, ++n, invoice.number);
        sqlite3_bind_int(totals, ++n, job);
        sqlite3_bind_int(totals, ++n, grid);
        sqlite3_bind_double(totals, ++n, sums.hours);
        for (const long long cents : {sums.net, sums.markup, sums.tax1, sums.tax2, sums.tax3, sums.writeoff,
                                      sums.total})
            sqlite3_bind_double(totals, ++n, static_cast<double>(cents) / 100);
        // The subtotal's label: the project's name and the subtotal
        // term, here none.
        const QByteArray label = name + ' ';
        sqlite3_bind_text(totals, ++n, label.constData(), static_cast<int>(label.size()), SQLITE_STATIC);
        BenchSupport::BareStep(engine, totals);
        invoiceSums.Add(sums);
    }
    // Each project's job-sheet entry, after every line, as the save
    // writes them.
    for (qsizetype p = 0; p < invoice.jobs.size(); ++p) {
        int n = 0;
        sqlite3_bind_int(sheet, ++n, invoice.jobs.at(p));
        sqlite3_bind_int(sheet, ++n, invoice.client);
        const long long cents = outcome.ProjectCents(static_cast<size_t>(p));
        sqlite3_bind_double(sheet, ++n, -static_cast<double>(cents) / 100);
        sqlite3_bind_int(sheet, ++n, invoice.day);
        sqlite3_bind_double(sheet, ++n, -static_cast<double>(cents) / 100);
        sqlite3_bind_text(sheet, ++n, sheetNote.constData(), static_cast<int>(sheetNote.size()), SQLITE_STATIC);
        sqlite3_bind_int(sheet, ++n, invoice.number);
        BenchSupport::BareStep(engine, sheet);
        BenchSupport::BareStep(engine, sheetID);
    }
    // The invoice's row: its layout as the program's, its sums its own.
    sqlite3_stmt* invoiceRow = BenchSupport::BarePrepare(engine, invoiceInsert.constData());
    for (size_t c = 0; c < programRows.invoiceRow.size(); ++c) {
        const QByteArray& column = programRows.invoiceRow[c].first;
        const int n = static_cast<int>(c + 1);
        const auto money = [&](long long cents) { sqlite3_bind_double(invoiceRow, n, static_cast<double>(cents) / 100); };
        if (column == "in_Balance" || column == "in_TotalCharges")
            money(invoiceSums.total);
        else if (column == "in_TotalHours")
            sqlite3_bind_double(invoiceRow, n, invoiceSums.hours);
        else if (column == "in_TotalNet")
            money(invoiceSums.net);
        else if (column == "in_TotalMarkup")
            money(invoiceSums.markup);
        else if (column == "in_TotalWriteoff")
            money(invoiceSums.writeoff);
        else if (column == "in_TotalTax1")
            money(invoiceSums.tax1);
        else if (column == "in_TotalTax2")
            money(invoiceSums.tax2);
        else if (column == "in_TotalTax3")
            money(invoiceSums.tax3);
        else
            programRows.invoiceRow[c].second.Bind(invoiceRow, n);
    }
    BenchSupport::BareStep(engine, invoiceRow);
    sqlite3_finalize(invoiceRow);
    sqlite3_stmt* file = BenchSupport::BarePrepare(
        engine, "INSERT OR IGNORE INTO main.InvoiceFileIDTable (infi_ID, infi_FileName, infi_FileInfo) "
                "VALUES (?, ?, ?)");
    sqlite3_bind_int(file, 1, invoice.number);
    sqlite3_bind_text(file, 2, fileName.constData(), static_cast<int>(fileName.size()), SQLITE_STATIC);
    sqlite3_bind_text(file, 3, fileReference.constData(), static_cast<int>(fileReference.size()), SQLITE_STATIC);
    BenchSupport::BareStep(engine, file);
    sqlite3_finalize(file);
    sqlite3_stmt* link = BenchSupport::BarePrepare(
        engine, "INSERT OR IGNORE INTO main.InvoiceIDMasterTable (inid_FileID, inid_InvoiceID) VALUES (?, ?)");
    sqlite3_bind_int(link, 1, invoice.number);
    sqlite3_bind_int(link, 2, invoice.number);
    BenchSupport::BareStep(engine, link);
    sqlite3_finalize(link);
    for (sqlite3_stmt* statement : {read, heading, project, line, stamp, totals, sheet, sheetID})
        sqlite3_finalize(statement);
    BenchSupport::BareExec(engine, "COMMIT");
}

} // namespace BenchInvoiceRows
