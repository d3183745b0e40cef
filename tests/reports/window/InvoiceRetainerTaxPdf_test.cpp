// The printed invoice of a project that draws on its retainer and bills
// tax, rendered through its real report window and read back with
// pdftotext: the rows paid from the retainer are marked, the page says what
// the mark means, what they draw and what the retainer still holds, and
// names each tax with its amount.
#include "InvoiceWinTestFixture.h"

#include "invoices/InvoiceStore.h"

#include <QRegularExpression>
#include <sqlite3.h>

namespace {

class InvoiceRetainerTaxPdfTest : public InvoiceWinTest {
protected:
    InvoiceRetainerTaxPdfTest()
    {
        Prefs::StringPrefs(Prefs::kCurrencySymbol) = QStringLiteral("$");
        Prefs::BoolPrefs(Prefs::kShowCents) = true;
        Prefs::BoolPrefs(Prefs::kThousandsSeparator) = true;
        Prefs::StringPrefs(Prefs::kTax1Name) = QStringLiteral("GST");
        Prefs::StringPrefs(Prefs::kTax2Name) = QStringLiteral("PST");
    }

    // The page's lines that hold the text, squeezed to single blanks.
    static QStringList LinesWith(const QString& page, const QString& text)
    {
        QStringList found;
        for (QString line : page.split(QLatin1Char('\n'))) {
            line = line.simplified();
            if (line.contains(text))
                found << line;
        }
        return found;
    }

    // The printed page of a new invoice of project Alpha over the fixture's
    // period that shows retainer activity; *shown is its window.
    QString MadePage(int number, bool appliedRows, ReportWin** shown)
    {
        auto invoice = modReport::NewInvoice();
        invoice->IncludeTime = invoice->IncludeMarked = invoice->IncludeUnmarked = true;
        invoice->IncludeRetainers = invoice->IncludeRetainerActivity = true;
        invoice->IncludeAppliedToRetainer = appliedRows;
        invoice->FirstDate = kDay - 100;
        invoice->LastDate = kDay + 100;
        invoice->Page.PageSetupString = LetterPageSetup();
        const auto client = std::dynamic_pointer_cast<ClientListing>(files.FindItemByID(ListKind::Clients, acme));
        const int handle = invoice->MakeInvoice({Alpha}, client, kDay + 10, number, false, QStringLiteral("Merger"), false);
        EXPECT_GT(handle, 0) << prompter->Messages().join(u'|').toStdString();
        *shown = ReportWindows::RptWin(handle);
        if (!*shown)
            return {};
        EXPECT_TRUE(InvoiceStore(*invoice).SaveInvoice()) << prompter->Messages().join(u'|').toStdString();
        return PdfCheck::Text((*shown)->Controller().Output().PDFPreviewFile());
    }

    // The one line of the page that holds the text, squeezed; empty (and a
    // failure) when there is not exactly one.
    static QString OneLine(const QString& page, const QString& text)
    {
        const QStringList lines = LinesWith(page, text);
        EXPECT_EQ(lines.size(), 1) << text.toStdString() << "\n" << page.toStdString();
        return lines.value(0);
    }

    // The invoice number the data file gives the entry, read with SQLite.
    static int StampOf(int entryID)
    {
        sqlite3* file = nullptr;
        int stamp = -1;
        if (sqlite3_open_v2(QFile::encodeName(DBOps::gDataFile()).constData(), &file, SQLITE_OPEN_READONLY,
                            nullptr) == SQLITE_OK) {
            sqlite3_stmt* statement = nullptr;
            if (sqlite3_prepare_v2(file, "SELECT COALESCE(de_InvoiceNumber, 0) FROM DataEntryTable WHERE de_ID = ?", -1,
                                   &statement, nullptr) == SQLITE_OK) {
                sqlite3_bind_int(statement, 1, entryID);
                if (sqlite3_step(statement) == SQLITE_ROW)
                    stamp = sqlite3_column_int(statement, 0);
            }
            sqlite3_finalize(statement);
        }
        sqlite3_close(file);
        return stamp;
    }
};

} // namespace

TEST_F(InvoiceRetainerTaxPdfTest, ThePageMarksTheRetainerRowsAndNamesEachTax)
{
    // Beside the fixture's two rows of 100 and 200: a deposit, two rows
    // paid from it and one more taxed row billed.
    Add({.category = Retainer, .type = -4, .day = kDay - 50, .net = 1000});
    Add({.hours = 2, .net = 300, .tax1 = 37.5, .applied = true});
    Add({.hours = 1, .net = 150, .tax1 = 18.75, .tax2 = 7.5, .applied = true});
    Add({.hours = 1, .net = 200, .tax1 = 25, .tax2 = 10});

    auto invoice = modReport::NewInvoice();
    invoice->IncludeTime = invoice->IncludeMarked = invoice->IncludeUnmarked = true;
    invoice->IncludeRetainers = invoice->IncludeAppliedToRetainer = invoice->IncludeRetainerActivity = true;
    invoice->FirstDate = kDay - 100;
    invoice->LastDate = kDay + 100;
    invoice->Page.PageSetupString = LetterPageSetup();
    const auto client = std::dynamic_pointer_cast<ClientListing>(files.FindItemByID(ListKind::Clients, acme));
    const int handle = invoice->MakeInvoice({Alpha}, client, kDay + 10, 57, false, QStringLiteral("Merger"), false);
    ASSERT_GT(handle, 0) << prompter->Messages().join(u'|').toStdString();
    ReportWin* window = ReportWindows::RptWin(handle);
    ASSERT_NE(window, nullptr);
    const QString page = PdfCheck::Text(window->Controller().Output().PDFPreviewFile());

    // The two rows paid from the retainer, marked, with their charges.
    const QStringList marked = LinesWith(page, Invoice::RetainerRowMark() + QStringLiteral("Research"));
    ASSERT_EQ(marked.size(), 2) << page.toStdString();
    EXPECT_TRUE(marked.at(0).endsWith(QStringLiteral(" 337.50"))) << marked.at(0).toStdString();
    EXPECT_TRUE(marked.at(1).endsWith(QStringLiteral(" 176.25"))) << marked.at(1).toStdString();
    // What the mark means, once, in full.
    for (const QString& rule : Invoice::RetainerRowRule())
        EXPECT_EQ(LinesWith(page, rule).size(), 1) << rule.toStdString() << "\n" << page.toStdString();
    // Applied: the sum of the marked rows; held: the deposit less it.
    const QStringList applied = LinesWith(page, QStringLiteral("Applied to retainer"));
    ASSERT_EQ(applied.size(), 1) << page.toStdString();
    EXPECT_TRUE(applied.first().endsWith(QStringLiteral("513.75"))) << applied.first().toStdString();
    const QStringList held = LinesWith(page, QStringLiteral("Retainer balance"));
    ASSERT_EQ(held.size(), 1) << page.toStdString();
    EXPECT_TRUE(held.first().endsWith(QStringLiteral("486.25"))) << held.first().toStdString();
    // Each tax of what is billed, by its name.
    const QStringList gst = LinesWith(page, Invoice::TaxLineNote(QStringLiteral("GST")));
    ASSERT_EQ(gst.size(), 1) << page.toStdString();
    EXPECT_TRUE(gst.first().endsWith(QStringLiteral("25.00"))) << gst.first().toStdString();
    const QStringList pst = LinesWith(page, Invoice::TaxLineNote(QStringLiteral("PST")));
    ASSERT_EQ(pst.size(), 1) << page.toStdString();
    EXPECT_TRUE(pst.first().endsWith(QStringLiteral("10.00"))) << pst.first().toStdString();
    // The subtotal and the totals count the same rows, hours and charges
    // alike: those the retainer does not pay (1 + 2 + 1 hours).
    EXPECT_TRUE(OneLine(page, QStringLiteral("Audit Subtotal")).endsWith(QStringLiteral(" 4.00 1,535.00")));
    EXPECT_TRUE(OneLine(page, QStringLiteral("Totals")).endsWith(QStringLiteral(" 4.00 $1,535.00")));
    window->close();
    QApplication::processEvents();
}

// An invoice that leaves the rows paid from the retainer off its page draws
// nothing from the retainer for them: the page says 0.00 applied and the
// whole deposit held, the rows stay unbilled, and the invoice that later
// lists them draws them, so the balance only ever falls without a deposit.
TEST_F(InvoiceRetainerTaxPdfTest, RowsLeftOffThePageDrawNothingFromTheRetainer)
{
    Add({.category = Retainer, .type = -4, .day = kDay - 50, .net = 1000});
    const int paid = Add({.hours = 3, .net = 791.83, .applied = true});

    ReportWin* window = nullptr;
    const QString first = MadePage(57, false, &window);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(LinesWith(first, QStringLiteral("791.83")).isEmpty()) << first.toStdString();
    EXPECT_TRUE(OneLine(first, QStringLiteral("Applied to retainer")).endsWith(QStringLiteral(" 0.00")));
    EXPECT_TRUE(OneLine(first, QStringLiteral("Retainer balance")).endsWith(QStringLiteral(" 1,000.00")));
    EXPECT_EQ(StampOf(paid), 0);
    window->close();
    QApplication::processEvents();

    const QString later = MadePage(58, true, &window);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(OneLine(later, QStringLiteral("Applied to retainer")).endsWith(QStringLiteral(" 791.83")));
    EXPECT_TRUE(OneLine(later, QStringLiteral("Retainer balance")).endsWith(QStringLiteral(" 208.17")));
    EXPECT_EQ(StampOf(paid), 58);
    window->close();
    QApplication::processEvents();
}

// Every row paid from the retainer keeps its mark on the page however long
// its category and note: the mark stands where no text of the row cuts it.
TEST_F(InvoiceRetainerTaxPdfTest, EveryRetainerRowKeepsItsMarkWithALongCategoryAndNote)
{
    Exec(QStringLiteral("UPDATE BillCatTable SET bc_Name = ?1, bc_Alias = ?1 WHERE bc_ID = ?2"),
         {QStringLiteral("Research and drafting of settlement papers"), static_cast<int>(Research)});
    Add({.category = Retainer, .type = -4, .day = kDay - 50, .net = 5000});
    const int rows = 12;
    for (int i = 0; i < rows; ++i) {
        const int id = Add({.day = kDay + i, .hours = 1, .net = 100 + i, .applied = true});
        Exec(QStringLiteral("UPDATE DataEntryTable SET de_Note = ? WHERE de_ID = ?"),
             {QStringLiteral("Drafted and revised the settlement papers for the board ").repeated(1 + i % 3) +
                  QString::number(i),
              id});
    }
    ReportWin* window = nullptr;
    const QString page = MadePage(57, true, &window);
    ASSERT_NE(window, nullptr);
    // Each of the rows, and only they, shows the mark of the rule.
    const QString mark = Invoice::RetainerRowRule().first().left(1);
    int marked = 0;
    int unmarked = 0;
    // The category is cut inside: its start and end stay.
    for (const QString& line : LinesWith(page, QStringLiteral("papers"))) {
        if (line.contains(QStringLiteral("Drafted")))
            marked += line.contains(mark) ? 1 : 0;
        else
            unmarked += line.contains(mark) ? 0 : 1;
    }
    EXPECT_EQ(marked, rows) << page.toStdString();
    EXPECT_EQ(unmarked, 2) << page.toStdString();
    window->close();
    QApplication::processEvents();
}
