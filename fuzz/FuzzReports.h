#pragma once

// What the report harnesses share: entries for a report to gather, added
// once to the data file FuzzSupport makes, and a report definition that
// takes all of them in.

#include "FuzzSupport.h"

#include "data/OBDataBase.h"
#include "reports/engine/ReportControl.h"

namespace FuzzReports {

// The entries lie on the days from kFirstDay on.
inline constexpr int kFirstDay = 38000;

// Adds time and expense entries of the client's project, once.
inline void AddEntries()
{
    static bool added = false;
    if (added)
        return;
    added = true;
    OBDataBase* db = FuzzSupport::DataFile();
    for (int i = 0; i < 24; ++i) {
        const bool expense = i % 4 == 3;
        db->Execute(QStringLiteral(
                        "INSERT INTO DataEntryTable (de_JobID, de_Client, de_Category, de_Timekeeper, de_EntryDate, "
                        "de_Type, de_Hours, de_BillingRate, de_Charges, de_MarkupAmt, de_Tax1, de_Tax2, de_Tax3, "
                        "de_WriteoffAmount, de_EntryTotal, de_Note, de_ApplyToRetainer, de_HasMark, de_InvoiceDate, "
                        "de_InvoiceNumber) VALUES (7, 1, (SELECT bc_ID FROM BillCatTable WHERE bc_Name = ?), "
                        "(SELECT us_ID FROM UserTable WHERE us_Name = 'Zoe Oneil'), ?, ?, ?, ?, ?, 0, 0, 0, 0, 0, ?, "
                        "?, 0, ?, 0, 0)"),
                    {expense ? QStringLiteral("Travel") : QStringLiteral("Consulting"), kFirstDay + i % 9,
                     expense ? 1 : 0, expense ? 0.0 : 0.25 * (i % 6 + 1), expense ? 0 : 120,
                     expense ? 12.5 + i : 30.0 * (i % 6 + 1), expense ? 12.5 + i : 30.0 * (i % 6 + 1),
                     QStringLiteral("Entry %1\rwith a second line").arg(i), i % 2});
    }
    db->Execute(QStringLiteral("UPDATE DataEntryTable SET de_InitialID = de_ID"));
}

// The report takes in every kind of entry of the project, its categories
// and its timekeeper over the days of the entries, and more.
inline void TakeInAll(ReportControl& report)
{
    report.IncludeTime = report.IncludeExpenses = true;
    report.IncludeMarked = report.IncludeUnmarked = true;
    report.IncludeInvoicedEntries = report.IncludeInvoices = true;
    report.IncludeRetainers = report.IncludeAppliedToRetainer = true;
    report.FirstDate = kFirstDay - 30;
    report.LastDate = kFirstDay + 30;
    report.SetJobID(7);
    // The billing categories and the timekeeper the data file's lists hold.
    report.Categories = {1, 2};
    report.Employees = {1};
}

} // namespace FuzzReports
