#pragma once

// The money of the entries of a data file as an outside reader finds it: a
// connection of its own through the bare engine, each amount turned into
// whole cents by decimal arithmetic written here, not by the program's code.

#include <QFile>
#include <QString>

#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <optional>

namespace StoredEntryMoney {

// One amount as stored: its value in cents when it is a whole number of
// cents, else nothing.
inline std::optional<std::int64_t> Cents(double value)
{
    const double scaled = value * 100.0;
    const double whole = std::round(scaled);
    if (std::fabs(scaled - whole) > 1e-6)
        return std::nullopt;
    return static_cast<std::int64_t>(whole);
}

struct Row {
    double net = 0, markupPercent = 0, tax1 = 0, tax2 = 0, tax3 = 0, writeoff = 0, total = 0;
    bool hasTax1 = false, hasTax2 = false, hasTax3 = false;
    std::int64_t invoice = 0;
    bool exported = false;
    QString note;

    // Every amount the row stores is a whole number of cents.
    [[nodiscard]] bool WholeCents() const
    {
        for (const double amount : {net, tax1, tax2, tax3, writeoff, total}) {
            if (!Cents(amount))
                return false;
        }
        return true;
    }

    // The markup the row bills, in cents: net times the percent, a half cent
    // rounding up, worked in integers; none for a percent of 0 or less.
    [[nodiscard]] std::int64_t MarkupCents() const
    {
        const std::int64_t netCents = Cents(net).value_or(0);
        const auto hundredths = static_cast<std::int64_t>(std::llround(markupPercent * 100.0));
        if (hundredths <= 0)
            return 0;
        const std::int64_t product = netCents * hundredths; // cents * 10,000
        const std::int64_t magnitude = (std::llabs(product) + 5000) / 10000;
        return product < 0 ? -magnitude : magnitude;
    }

    // Net + markup + taxes - write-off, in cents.
    [[nodiscard]] std::int64_t PartsCents() const
    {
        return Cents(net).value_or(0) + MarkupCents() + Cents(tax1).value_or(0) + Cents(tax2).value_or(0)
               + Cents(tax3).value_or(0) - Cents(writeoff).value_or(0);
    }

    // The stored total equals the sum of the stored parts, to the cent.
    [[nodiscard]] bool CrossFoots() const { return WholeCents() && Cents(total).value_or(0) == PartsCents(); }
};

// Every entry of DataEntryTable by its id; empty when the file cannot be read.
inline std::map<std::int64_t, Row> Read(const QString& file)
{
    std::map<std::int64_t, Row> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return rows;
    }
    sqlite3_stmt* statement = nullptr;
    const char* sql = "SELECT de_ID, IFNULL(de_Charges, 0), IFNULL(de_MarkupAmt, 0), IFNULL(de_Tax1, 0), "
                      "IFNULL(de_Tax2, 0), IFNULL(de_Tax3, 0), IFNULL(de_WriteoffAmount, 0), de_EntryTotal, "
                      "IFNULL(de_HasTax1, 0), IFNULL(de_HasTax2, 0), IFNULL(de_HasTax3, 0), "
                      "IFNULL(de_InvoiceNumber, 0), IFNULL(de_Exported, 0), IFNULL(de_Note, '') FROM DataEntryTable";
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK) {
        while (sqlite3_step(statement) == SQLITE_ROW) {
            Row row;
            row.net = sqlite3_column_double(statement, 1);
            row.markupPercent = sqlite3_column_double(statement, 2);
            row.tax1 = sqlite3_column_double(statement, 3);
            row.tax2 = sqlite3_column_double(statement, 4);
            row.tax3 = sqlite3_column_double(statement, 5);
            row.writeoff = sqlite3_column_double(statement, 6);
            row.total = sqlite3_column_double(statement, 7);
            row.hasTax1 = sqlite3_column_int64(statement, 8) != 0;
            row.hasTax2 = sqlite3_column_int64(statement, 9) != 0;
            row.hasTax3 = sqlite3_column_int64(statement, 10) != 0;
            row.invoice = sqlite3_column_int64(statement, 11);
            row.exported = sqlite3_column_int64(statement, 12) != 0;
            row.note = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 13)));
            rows.emplace(sqlite3_column_int64(statement, 0), row);
        }
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
}

} // namespace StoredEntryMoney
