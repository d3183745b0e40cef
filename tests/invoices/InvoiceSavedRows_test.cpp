// An invoice made from the data file and saved writes the very rows it
// wrote before, value for value and byte for byte: its lines, project
// rows and subtotal rows, read back from the invoice file with SQLite,
// against the rows kept in tests/fixtures/invoice/saved-rows-*.txt, for
// the default grid and one that shows every amount, detailed and
// summarized, in an English and a German locale. A change to how an
// invoice is gathered or saved that changes a saved row shows here.

#include "InvoiceItemsFixture.h"

#include "data/ClientListing.h"
#include "invoices/InvoiceStore.h"
#include "reports/engine/FieldId.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

constexpr int kSavedRowsNumber = 57;

class InvoiceSavedRowsTest : public InvoiceItemsFixture {
protected:
    InvoiceSavedRowsTest()
    {
        AddEntries(36);
        // Notes of every length and script, one with a tab and a line end,
        // one left NULL.
        Exec(QStringLiteral("UPDATE DataEntryTable SET de_Note = CASE de_ID % 4 WHEN 0 THEN 'Müller & Søn, ½ day – '"
                            " || de_ID WHEN 1 THEN 'Call' || char(9) || 'memo' || char(10) || 'second line' "
                            "WHEN 2 THEN NULL ELSE printf('%.300c', 'x') END"));
    }

    // Every row the save wrote for the invoice, read with SQLite: each
    // table's rows in the order written, every column but the row's own
    // id, each value with its storage class.
    [[nodiscard]] static QStringList SavedRows()
    {
        QStringList rows;
        sqlite3* file = nullptr;
        EXPECT_EQ(sqlite3_open_v2(QFile::encodeName(DBOps::gInvoiceFile()).constData(), &file, SQLITE_OPEN_READONLY,
                                  nullptr),
                  SQLITE_OK);
        const std::pair<const char*, const char*> tables[] = {
            {"project", "SELECT * FROM InvoiceProjectTable WHERE inp_InvoiceNum = ?1 ORDER BY inp_ID"},
            {"line", "SELECT * FROM InvoiceDataTable WHERE ind_InvoiceNum = ?1 ORDER BY ind_ID"},
            {"totals", "SELECT * FROM InvoiceTotalsTable WHERE int_InvoiceNumber = ?1 ORDER BY int_ID"},
        };
        for (const auto& [name, sql] : tables) {
            sqlite3_stmt* statement = nullptr;
            EXPECT_EQ(sqlite3_prepare_v2(file, sql, -1, &statement, nullptr), SQLITE_OK) << sqlite3_errmsg(file);
            sqlite3_bind_int(statement, 1, kSavedRowsNumber);
            while (sqlite3_step(statement) == SQLITE_ROW) {
                QString row = QLatin1String(name);
                for (int c = 1; c < sqlite3_column_count(statement); ++c) {
                    row += QLatin1String(" | ") + QString::fromUtf8(sqlite3_column_name(statement, c)) + QLatin1Char('=');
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
                    default: {
                        // The text as stored, a backslash, tab, line end or
                        // carriage return written as an escape so that each
                        // row keeps to one line.
                        QString text = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, c)),
                                                         sqlite3_column_bytes(statement, c));
                        text.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
                            .replace(QLatin1Char('\t'), QLatin1String("\\t"))
                            .replace(QLatin1Char('\n'), QLatin1String("\\n"))
                            .replace(QLatin1Char('\r'), QLatin1String("\\r"));
                        row += QLatin1String("t:") + text;
                        break;
                    }
                    }
                }
                rows << row;
            }
            sqlite3_finalize(statement);
        }
        sqlite3_close(file);
        return rows;
    }

    // The rows kept for the case, one a line.
    [[nodiscard]] static QStringList KeptRows(const char* name)
    {
        QFile kept(QStringLiteral(QM_TEST_FIXTURES "/invoice/saved-rows-%1.txt").arg(QLatin1String(name)));
        EXPECT_TRUE(kept.open(QIODevice::ReadOnly)) << kept.fileName().toStdString();
        QStringList rows = QString::fromUtf8(kept.readAll()).split(QLatin1Char('\n'));
        while (!rows.isEmpty() && rows.last().isEmpty())
            rows.removeLast();
        return rows;
    }
};

} // namespace

TEST_F(InvoiceSavedRowsTest, SavesTheRowsItSavedBefore)
{
    struct Case {
        const char* name;
        bool summarize;
        bool germanLocale;
        // The grid's columns; none for the invoice's default grid.
        QList<FieldId> columns;
    };
    const QList<FieldId> everyAmount{FieldId::Date,     FieldId::Timekeeper, FieldId::Category, FieldId::Notes,
                                     FieldId::Hours,    FieldId::Rate,       FieldId::Net,      FieldId::Markup,
                                     FieldId::Tax1,     FieldId::Tax2,       FieldId::Tax3,     FieldId::Writeoff,
                                     FieldId::Charges};
    const std::vector<Case> cases{
        {"default", false, false, {}},
        {"every-amount", false, false, everyAmount},
        {"every-amount-german", false, true, everyAmount},
        {"summarized", true, false, everyAmount},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.germanLocale)
            UseCommaLocale();
        Prefs::BoolPrefs(Prefs::kShowCents) = true;
        auto invoice = NewInvoiceOfEveryEntry();
        invoice->IncludeRetainers = invoice->IncludeAppliedToRetainer = true;
        for (const FieldId field : c.columns)
            invoice->Layout().columns.append(LayoutTest::ColumnOf(static_cast<int>(field)));
        const auto client = std::dynamic_pointer_cast<ClientListing>(files.FindItemByID(ListKind::Clients, acme));
        ASSERT_EQ(invoice->MakeInvoice({Alpha}, client, kDay + 10, kSavedRowsNumber, c.summarize, {}, false), 5);
        ASSERT_TRUE(InvoiceStore(*invoice).SaveInvoice());
        EXPECT_EQ(SavedRows(), KeptRows(c.name));

        ASSERT_TRUE(invoice->RestoreInvoicedEntries());
        for (const char* table : {"InvoiceDataTable", "InvoiceTotalsTable", "InvoiceProjectTable", "InvoiceTable"})
            ASSERT_TRUE(invoices->Execute(QStringLiteral("DELETE FROM %1").arg(QLatin1StringView(table))));
        modReport::RemoveReportDictEntry(invoice->ReportID);
    }
}
