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
        EXPECT_TRUE(DBOps::NewInvoiceFile(folders.DataFile(QStringLiteral("Invoices.qmmi"))));
        invoices = DBOps::InvoiceDB();
        EXPECT_TRUE(invoices);
    }

    // An InvoiceTable row: the columns that may not be empty, then the
    // given ones (over them where both name a column).
    void SaveInvoiceRow(int number, const QVariantMap& columns = {}) const
    {
        QVariantMap row{{"in_Date", 39000},      {"in_Number", number},     {"in_Client", 1},
                        {"in_Balance", 0},       {"in_HeaderHeight", 144},  {"in_FooterHeight", 72},
                        {"in_FieldInfo", ""},    {"in_ColumnInfo", ""}};
        for (auto it = columns.begin(); it != columns.end(); ++it)
            row.insert(it.key(), it.value());
        Insert(QStringLiteral("InvoiceTable"), row);
    }

    // A saved line; its row id.
    qint64 SaveLine(int number, int jobID, int gridNum, const QString& total, int type = 0,
                    const QString& note = {}) const
    {
        Insert(QStringLiteral("InvoiceDataTable"),
               {{"ind_InvoiceNum", number},
                {"ind_JobID", jobID},
                {"ind_GridNum", gridNum},
                {"ind_EntryID", jobID < 0 ? jobID : 500 + gridNum},
                {"ind_Date", "1/15/08"},
                {"ind_Category", type == 47 ? "Payment" : "Research"},
                {"ind_Note", note},
                {"ind_Hours", "1.00"},
                {"ind_Total", total},
                {"ind_Writeoff", "$1.00"},
                {"ind_ATR", 0},
                {"ind_TypeCode", type}});
        return invoices->LastInsertRowID();
    }

    void SaveProject(int number, int jobID, const QVariant& gridNum, const QString& client, const QString& project,
                     const QString& body = {}, const QString& description = {}) const
    {
        Insert(QStringLiteral("InvoiceProjectTable"),
               {{"inp_InvoiceNum", number},
                {"inp_JobID", jobID},
                {"inp_GridNum", gridNum},
                {"inp_Client", client},
                {"inp_Project", project},
                {"inp_Description", description},
                {"inp_PONum", "PO-" + project},
                {"inp_JobNum", "J-" + project},
                {"inp_Estimate", 1500.5},
                {"inp_Contact", "Ann"},
                {"inp_Company", "Acme Inc."},
                {"inp_Address", "1 Main St\nSpringfield"},
                {"inp_Custom", "custom"},
                {"inp_MainBodyFld", body},
                {"inp_BodyFldLbl", body.isEmpty() ? QString() : QStringLiteral("Matter:")}});
    }

    void SaveTotals(int number, int jobID, int gridNum, int block, double total, const QString& label,
                    const QString& typeStr = {}) const
    {
        Insert(QStringLiteral("InvoiceTotalsTable"),
               {{"int_InvoiceNumber", number},
                {"int_JobID", jobID},
                {"int_GridNum", gridNum},
                {"int_BlockNum", block},
                {"int_HoursTotal", 1.0},
                {"int_NetTotal", total},
                {"int_ProjectTotal", total},
                {"int_Label", label},
                {"int_TypeStr", typeStr}});
    }

    void Insert(const QString& table, const QVariantMap& row) const
    {
        QStringList marks;
        for (qsizetype i = 0; i < row.size(); ++i)
            marks << QStringLiteral("?");
        EXPECT_TRUE(invoices->Execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                          .arg(table, row.keys().join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                                      row.values()))
            << table.toStdString();
    }

    [[nodiscard]] std::unique_ptr<RecordSet> SavedInvoiceRow(int number) const
    {
        auto row = invoices->DBSelect(QStringLiteral("SELECT * FROM InvoiceTable WHERE in_Number = ?"), {number});
        EXPECT_TRUE(row && !row->AtEnd());
        return row;
    }

    OBDataBase* invoices = nullptr;
};
