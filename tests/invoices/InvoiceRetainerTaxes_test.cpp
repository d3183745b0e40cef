// What an invoice says of its retainer and its taxes, made and saved
// through the invoice code and read back from the saved invoice file with
// SQLite's own C interface: the rows charged to the retainer are marked,
// what is applied to the retainer is what those rows charged, the retainer
// balance is what is still held, and every tax the listed entries carry is
// named with its amount.

#include "InvoiceItemsFixture.h"

#include "data/ClientListing.h"
#include "invoices/InvoiceStore.h"
#include "reports/engine/ReportData.h"
#include "reports/engine/ReportSubTotals.h"

#include <QFile>
#include <algorithm>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// One saved line as the invoice file holds it.
struct SavedLine {
    QString category;
    QString note;
    QString total;
    int atr = 0;
    int jobID = 0;
};

class InvoiceRetainerTaxesTest : public InvoiceItemsFixture {
protected:
    InvoiceRetainerTaxesTest()
    {
        Prefs::StringPrefs(Prefs::kTax1Name) = QStringLiteral("GST");
        Prefs::StringPrefs(Prefs::kTax2Name) = QStringLiteral("PST");
        Prefs::StringPrefs(Prefs::kTax3Name) = QStringLiteral("Levy");
        Prefs::BoolPrefs(Prefs::kShowCents) = true;
    }

    std::shared_ptr<Invoice> Made(int number, int first, int last)
    {
        auto invoice = NewInvoiceOfEveryEntry();
        invoice->FirstDate = first;
        invoice->LastDate = last;
        invoice->IncludeRetainerActivity = true;
        invoice->IncludeRetainers = invoice->IncludeAppliedToRetainer = true;
        const auto client = std::dynamic_pointer_cast<ClientListing>(files.FindItemByID(ListKind::Clients, acme));
        EXPECT_GT(invoice->MakeInvoice({Alpha}, client, last, number, false, QStringLiteral("Merger"), false), 0)
            << prompter->Messages().join(u'|').toStdString();
        return invoice;
    }

    // The saved lines of the invoice, in row order, read with SQLite itself.
    [[nodiscard]] QList<SavedLine> SavedLines(int number) const
    {
        QList<SavedLine> saved;
        sqlite3* file = nullptr;
        const QByteArray path = QFile::encodeName(folders.DataFile(QStringLiteral("Invoices.qmmi")));
        if (sqlite3_open_v2(path.constData(), &file, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << "the invoice file does not open";
            sqlite3_close(file);
            return saved;
        }
        sqlite3_stmt* statement = nullptr;
        const char* sql = "SELECT ind_Category, ind_Note, ind_Total, ind_ATR, ind_JobID FROM InvoiceDataTable "
                          "WHERE ind_InvoiceNum = ? ORDER BY ind_ID";
        EXPECT_EQ(sqlite3_prepare_v2(file, sql, -1, &statement, nullptr), SQLITE_OK) << sqlite3_errmsg(file);
        sqlite3_bind_int(statement, 1, number);
        const auto text = [&](int column) {
            const auto* chars = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
            return chars ? QString::fromUtf8(chars) : QString();
        };
        while (sqlite3_step(statement) == SQLITE_ROW)
            saved.append({text(0), text(1), text(2), sqlite3_column_int(statement, 3), sqlite3_column_int(statement, 4)});
        sqlite3_finalize(statement);
        sqlite3_close(file);
        return saved;
    }

    // An amount text as the invoice writes it here ("1,000.00", "$337.50")
    // in whole cents; -1 for a text that holds no amount.
    static long long CentsOf(QString text)
    {
        text.remove(QLatin1Char(',')).remove(QLatin1Char('$'));
        bool ok = false;
        const double value = text.trimmed().toDouble(&ok);
        return ok ? std::llround(value * 100) : -1;
    }

    // The amount of the one line whose note is the text; -1 when none.
    static long long LineCents(const QList<SavedLine>& lines, const QString& note)
    {
        long long cents = -1;
        int found = 0;
        for (const SavedLine& line : lines) {
            if (line.note == note) {
                cents = CentsOf(line.total);
                ++found;
            }
        }
        EXPECT_LE(found, 1) << note.toStdString();
        return cents;
    }

    // The saved entry rows of the invoice's project (its added lines left out).
    static QList<SavedLine> EntryRows(const QList<SavedLine>& lines)
    {
        QList<SavedLine> rows;
        for (const SavedLine& line : lines) {
            if (line.jobID == Alpha)
                rows << line;
        }
        return rows;
    }
};

} // namespace

TEST_F(InvoiceRetainerTaxesTest, AppliedIsWhatTheMarkedRowsChargedAndEachTaxIsNamedWithItsAmount)
{
    Add({.category = Retainer, .type = -4, .day = kDay - 50, .net = 1000});
    Add({.hours = 2, .net = 300, .tax1 = 37.5, .applied = true});
    Add({.hours = 1, .net = 150, .tax1 = 18.75, .tax2 = 7.5, .applied = true});
    Add({.hours = 1, .net = 200, .tax1 = 25});
    Add({.hours = 1, .net = 100, .tax2 = 5});
    Prefs::BoolPrefs(Prefs::kPrepareInvoiceExportData) = true;
    auto invoice = Made(57, kDay - 100, kDay + 10);
    ASSERT_TRUE(InvoiceStore(*invoice).SaveInvoice()) << prompter->Messages().join(u'|').toStdString();

    const QList<SavedLine> saved = SavedLines(57);
    const QList<SavedLine> rows = EntryRows(saved);
    ASSERT_EQ(rows.size(), 5);
    long long markedCents = 0;
    int marked = 0;
    for (const SavedLine& row : rows) {
        // A row is marked exactly when it is charged to the retainer.
        const bool isMarked = row.category.startsWith(Invoice::RetainerRowMark());
        EXPECT_EQ(isMarked, row.atr == 1) << row.category.toStdString();
        if (isMarked) {
            markedCents += CentsOf(row.total);
            ++marked;
        }
    }
    EXPECT_EQ(marked, 2);
    // 337.50 + 176.25: the rows' charges as shown, taxes and all.
    EXPECT_EQ(markedCents, 51375);
    EXPECT_EQ(LineCents(saved, QStringLiteral("Applied to retainer")), markedCents);
    // The deposit less what this invoice draws.
    EXPECT_EQ(LineCents(saved, QStringLiteral("Retainer balance")), 100000 - 51375);
    // The invoice says why its subtotal leaves the marked rows out, in
    // lines of their own without an amount.
    QStringList rules;
    for (const SavedLine& line : saved) {
        if (Invoice::RetainerRowRule().contains(line.note)) {
            rules << line.note;
            EXPECT_EQ(CentsOf(line.total), -1) << line.total.toStdString();
        }
    }
    EXPECT_EQ(rules, Invoice::RetainerRowRule());
    EXPECT_TRUE(Invoice::RetainerRowRule().first().startsWith(Invoice::RetainerRowMark().trimmed()));

    // The taxes of what it bills, each by its name: the two rows the
    // retainer does not pay. No entry carries the third tax.
    EXPECT_EQ(LineCents(saved, Invoice::TaxLineNote(QStringLiteral("GST"))), 2500);
    EXPECT_EQ(LineCents(saved, Invoice::TaxLineNote(QStringLiteral("PST"))), 500);
    EXPECT_EQ(LineCents(saved, Invoice::TaxLineNote(QStringLiteral("Levy"))), -1);
    // The lines that say so are not billed again: the amount due is the
    // deposit asked for and the two rows the retainer does not pay.
    EXPECT_EQ(Cents(invoice->Balance()), 100000 + 22500 + 10500);
    // The export text marks the rows, states the rule and names the taxes.
    int markedLines = 0;
    int ruleLines = 0;
    int gstLines = 0;
    for (const QString& line : invoice->ExportData.split(QLatin1Char('\n'))) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        markedLines += fields.contains(Invoice::RetainerRowMark() + QStringLiteral("Research")) ? 1 : 0;
        for (const QString& rule : Invoice::RetainerRowRule())
            ruleLines += fields.contains(rule) ? 1 : 0;
        gstLines += fields.contains(Invoice::TaxLineNote(QStringLiteral("GST"))) && fields.contains(QStringLiteral("25.00"))
                        ? 1
                        : 0;
    }
    EXPECT_EQ(markedLines, 2) << invoice->ExportData.toStdString();
    EXPECT_EQ(ruleLines, Invoice::RetainerRowRule().size());
    EXPECT_EQ(gstLines, 1);
}

TEST_F(InvoiceRetainerTaxesTest, TheRetainerBalanceIsTheDepositsLessEverythingAppliedSoFar)
{
    Add({.category = Retainer, .type = -4, .day = kDay - 50, .net = 1000});
    Add({.hours = 2, .net = 300, .tax1 = 37.5, .applied = true});
    Add({.hours = 1, .net = 120});
    ASSERT_TRUE(InvoiceStore(*Made(57, kDay - 100, kDay)).SaveInvoice());
    EXPECT_EQ(LineCents(SavedLines(57), QStringLiteral("Retainer balance")), 100000 - 33750);

    // A later invoice: a second deposit, one more row drawn, one billed.
    Add({.category = Retainer, .type = -4, .day = kDay + 20, .net = 500});
    Add({.day = kDay + 21, .hours = 1, .net = 80, .tax1 = 10, .applied = true});
    Add({.day = kDay + 22, .hours = 1, .net = 60});
    auto later = Made(58, kDay + 1, kDay + 30);
    ASSERT_TRUE(InvoiceStore(*later).SaveInvoice());
    const QList<SavedLine> saved = SavedLines(58);
    EXPECT_EQ(LineCents(saved, QStringLiteral("Applied to retainer")), 9000);
    EXPECT_EQ(LineCents(saved, QStringLiteral("Retainer balance")), 100000 + 50000 - 33750 - 9000);

    // One with nothing drawn still shows what is held.
    Add({.day = kDay + 40, .hours = 1, .net = 70});
    ASSERT_TRUE(InvoiceStore(*Made(59, kDay + 31, kDay + 50)).SaveInvoice());
    const QList<SavedLine> last = SavedLines(59);
    EXPECT_EQ(LineCents(last, QStringLiteral("Applied to retainer")), 0);
    EXPECT_EQ(LineCents(last, QStringLiteral("Retainer balance")), 100000 + 50000 - 33750 - 9000);
    // Nothing marked, nothing to explain.
    for (const SavedLine& line : last)
        EXPECT_FALSE(Invoice::RetainerRowRule().contains(line.note)) << line.note.toStdString();
}

TEST_F(InvoiceRetainerTaxesTest, AnInvoiceWithoutTaxesOrRetainerRowsSaysNothingOfThem)
{
    Add({.hours = 1, .net = 120});
    auto invoice = NewInvoiceOfEveryEntry();
    const auto client = std::dynamic_pointer_cast<ClientListing>(files.FindItemByID(ListKind::Clients, acme));
    ASSERT_GT(invoice->MakeInvoice({Alpha}, client, kDay, 60, false, QStringLiteral("Plain"), false), 0);
    ASSERT_TRUE(InvoiceStore(*invoice).SaveInvoice());
    const QList<SavedLine> saved = SavedLines(60);
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved.first().jobID, Alpha);
    EXPECT_FALSE(saved.first().category.startsWith(Invoice::RetainerRowMark()));
}

// A tax is named when any entry the invoice lists carries it to the cent, a
// row the retainer pays among them, whether the invoice shows its entries or
// sums them by category.
TEST_F(InvoiceRetainerTaxesTest, ATaxIsNamedWhenAnyListedEntryCarriesItToTheCent)
{
    Add({.category = Retainer, .type = -4, .day = kDay - 50, .net = 1000});
    Add({.hours = 1, .net = 200, .tax1 = 25});
    // The second tax below a cent; the third on a row the retainer pays.
    Add({.hours = 1, .net = 150, .tax2 = 0.004, .tax3 = 7.5, .applied = true});
    const auto client = std::dynamic_pointer_cast<ClientListing>(files.FindItemByID(ListKind::Clients, acme));
    for (const bool summarize : {false, true}) {
        SCOPED_TRACE(summarize ? "summarized" : "detailed");
        auto invoice = NewInvoiceOfEveryEntry();
        invoice->IncludeRetainerActivity = true;
        invoice->IncludeRetainers = invoice->IncludeAppliedToRetainer = true;
        ASSERT_GT(invoice->MakeInvoice({Alpha}, client, kDay + 10, 61, summarize, QStringLiteral("Taxes"), false), 0);
        ASSERT_TRUE(InvoiceStore(*invoice).SaveInvoice());
        const QList<SavedLine> saved = SavedLines(61);
        const auto named = [&](const char* tax) {
            const QString note = Invoice::TaxLineNote(QString::fromLatin1(tax));
            return std::any_of(saved.cbegin(), saved.cend(), [&](const SavedLine& line) { return line.note == note; });
        };
        EXPECT_TRUE(named("GST"));
        EXPECT_FALSE(named("PST"));
        EXPECT_TRUE(named("Levy"));
        // What the invoice bills of it: nothing, the retainer paying its row.
        EXPECT_EQ(LineCents(saved, Invoice::TaxLineNote(QStringLiteral("Levy"))), 0);
        EXPECT_EQ(LineCents(saved, Invoice::TaxLineNote(QStringLiteral("GST"))), 2500);

        ASSERT_TRUE(invoice->RestoreInvoicedEntries());
        for (const char* table : {"InvoiceDataTable", "InvoiceTotalsTable", "InvoiceProjectTable", "InvoiceTable"})
            ASSERT_TRUE(invoices->Execute(QStringLiteral("DELETE FROM %1").arg(QLatin1StringView(table))));
        modReport::RemoveReportDictEntry(invoice->ReportID);
    }
}
