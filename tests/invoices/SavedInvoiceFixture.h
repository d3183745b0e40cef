/*
 * The constructor makes an invoice file in the test's own folders and keeps the connection that
 * DBOps then hands out. Each row helper fills a map from column name to value and passes it to
 * Insert, which turns the map into one parameterised INSERT. The rows of the different tables are
 * tied by the invoice, job and grid numbers the caller passes, and nothing here compares them, so
 * a test has to give matching ones. SavedInvoiceRow reads the invoice's own row back.
 */
#pragma once

// An invoice file made with the program's schema next to a main data file,
// with helpers that write a saved invoice's rows straight into its tables,
// the way a save leaves them.

#include "reports/engine/ReportEntriesTestFile.h"

#include "data/DBOps.h"
#include "data/OBDataBase.h"
#include "data/RecordSet.h"

#include <QStringList>
#include <QVariantMap>

class SavedInvoiceFixture : public ReportEntriesTestFile {
protected:
    SavedInvoiceFixture()
    {
        // The file has to be made before InvoiceDB is asked for its connection. Failures are
        // recorded with EXPECT because gtest's ASSERT macros cannot be used in a constructor.
        EXPECT_TRUE(DBOps::NewInvoiceFile(folders.DataFile(QStringLiteral("Invoices.qmmi"))));
        invoices = DBOps::InvoiceDB();
        EXPECT_TRUE(invoices);
    }

    // An InvoiceTable row: the columns that may not be empty, then the
    // given ones (over them where both name a column).
    void SaveInvoiceRow(int number, const QVariantMap& columns = {}) const
    {
        QVariantMap row{{QStringLiteral("in_Date"), 39000},      {QStringLiteral("in_Number"), number},     {QStringLiteral("in_Client"), 1},
                        {QStringLiteral("in_Balance"), 0},       {QStringLiteral("in_HeaderHeight"), 144},  {QStringLiteral("in_FooterHeight"), 72},
                        {QStringLiteral("in_FieldInfo"), QStringLiteral("")},    {QStringLiteral("in_ColumnInfo"), QStringLiteral("")}};
        // QMap::insert replaces the value of a key already present, so {in_Balance: 250} stores
        // 250 in place of 0 and the row keeps its eight columns, while a new key adds a ninth.
        for (auto it = columns.begin(); it != columns.end(); ++it)
            row.insert(it.key(), it.value());
        Insert(QStringLiteral("InvoiceTable"), row);
    }

    // A saved line; its row id.
    qint64 SaveLine(int number, int jobID, int gridNum, const QString& total, int type = 0,
                    const QString& note = {}) const
    {
        // A negative job id doubles as the entry id; otherwise the entry id follows the grid
        // number, so grid 3 gets entry 503. Type 47 is what turns the category into Payment.
        Insert(QStringLiteral("InvoiceDataTable"),
               {{QStringLiteral("ind_InvoiceNum"), number},
                {QStringLiteral("ind_JobID"), jobID},
                {QStringLiteral("ind_GridNum"), gridNum},
                {QStringLiteral("ind_EntryID"), jobID < 0 ? jobID : 500 + gridNum},
                {QStringLiteral("ind_Date"), QStringLiteral("1/15/08")},
                {QStringLiteral("ind_Category"), type == 47 ? QStringLiteral("Payment") : QStringLiteral("Research")},
                {QStringLiteral("ind_Note"), note},
                {QStringLiteral("ind_Hours"), QStringLiteral("1.00")},
                {QStringLiteral("ind_Total"), total},
                {QStringLiteral("ind_Writeoff"), QStringLiteral("$1.00")},
                {QStringLiteral("ind_ATR"), 0},
                {QStringLiteral("ind_TypeCode"), type}});
        // Must follow the insert directly, since another insert on this connection would change
        // the id reported.
        return invoices->LastInsertRowID();
    }

    // Being a QVariant, gridNum can also be passed without a value. PO and job numbers are built
    // from the project name, Web giving PO-Web and J-Web, and the body label is filled in only
    // when there is a body.
    void SaveProject(int number, int jobID, const QVariant& gridNum, const QString& client, const QString& project,
                     const QString& body = {}, const QString& description = {}) const
    {
        Insert(QStringLiteral("InvoiceProjectTable"),
               {{QStringLiteral("inp_InvoiceNum"), number},
                {QStringLiteral("inp_JobID"), jobID},
                {QStringLiteral("inp_GridNum"), gridNum},
                {QStringLiteral("inp_Client"), client},
                {QStringLiteral("inp_Project"), project},
                {QStringLiteral("inp_Description"), description},
                {QStringLiteral("inp_PONum"), QStringLiteral("PO-") + project},
                {QStringLiteral("inp_JobNum"), QStringLiteral("J-") + project},
                {QStringLiteral("inp_Estimate"), 1500.5},
                {QStringLiteral("inp_Contact"), QStringLiteral("Ann")},
                {QStringLiteral("inp_Company"), QStringLiteral("Acme Inc.")},
                {QStringLiteral("inp_Address"), QStringLiteral("1 Main St\nSpringfield")},
                {QStringLiteral("inp_Custom"), QStringLiteral("custom")},
                {QStringLiteral("inp_MainBodyFld"), body},
                {QStringLiteral("inp_BodyFldLbl"), body.isEmpty() ? QString() : QStringLiteral("Matter:")}});
    }

    void SaveTotals(int number, int jobID, int gridNum, int block, double total, const QString& label,
                    const QString& typeStr = {}) const
    {
        Insert(QStringLiteral("InvoiceTotalsTable"),
               {{QStringLiteral("int_InvoiceNumber"), number},
                {QStringLiteral("int_JobID"), jobID},
                {QStringLiteral("int_GridNum"), gridNum},
                {QStringLiteral("int_BlockNum"), block},
                {QStringLiteral("int_HoursTotal"), 1.0},
                {QStringLiteral("int_NetTotal"), total},
                {QStringLiteral("int_ProjectTotal"), total},
                {QStringLiteral("int_Label"), label},
                {QStringLiteral("int_TypeStr"), typeStr}});
    }

    void Insert(const QString& table, const QVariantMap& row) const
    {
        QStringList marks;
        for (qsizetype i = 0; i < row.size(); ++i)
            marks << QStringLiteral("?");
        // keys() and values() of a QMap both run in ascending key order, so the nth column meets
        // the nth value: {b: 2, a: 1} becomes (a,b) VALUES (?,?) bound to 1, 2. Table and column
        // names go into the text itself; only the values are bound.
        EXPECT_TRUE(invoices->Execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                          .arg(table, row.keys().join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                                      row.values()))
            << table.toStdString();
    }

    [[nodiscard]] std::unique_ptr<RecordSet> SavedInvoiceRow(int number) const
    {
        // A missing invoice fails the test here, yet the set is still returned. The caller owns
        // it.
        auto row = invoices->DBSelect(QStringLiteral("SELECT * FROM InvoiceTable WHERE in_Number = ?"), {number});
        EXPECT_TRUE(row && !row->AtEnd());
        return row;
    }

    OBDataBase* invoices = nullptr;
};
