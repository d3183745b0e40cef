// What a printed invoice shows beside its entries, read back from the page
// its window renders with pdftotext -bbox: the client of an invoice that
// only carries a balance, the retainer lines of a client that has one, the
// date form of the lines added to it and the heading of every column.
#include "InvoiceWinTestFixture.h"

#include "core/PageSetupRequest.h"

#include "core/UtilitiesDates.h"
#include "core/UtilitiesNumbers.h"
#include "reports/window/ReportInvoiceCommands.h"

#include <QLocale>
#include <QRegularExpression>

namespace {

using PdfCheck::Word;

class InvoicePrintedDetailsTest : public InvoiceWinTest {
protected:
    // A new invoice of Acme's project Alpha, set up further by setup, in its
    // window; null when none opened.
    ReportWin* Make(const std::function<void(Invoice&)>& setup, int number = 57)
    {
        auto invoice = modReport::NewInvoice();
        invoice->IncludeTime = invoice->IncludeMarked = invoice->IncludeUnmarked = true;
        invoice->FirstDate = kDay - 100;
        invoice->LastDate = kDay + 100;
        invoice->Page.PageSetupString = LetterPageSetup();
        setup(*invoice);
        const auto client = std::dynamic_pointer_cast<ClientListing>(files.FindItemByID(ListKind::Clients, acme));
        const int handle =
            invoice->MakeInvoice({Alpha}, client, kDay + 10, number, false, QStringLiteral("March"), false);
        EXPECT_GT(handle, 0) << prompter->Messages().join(u'|').toStdString();
        return handle > 0 ? ReportWindows::RptWin(handle) : nullptr;
    }

    static void Close(ReportWin* window)
    {
        window->close();
        QApplication::processEvents();
    }

    // The words of the page.
    static QList<Word> Page(ReportWin* window)
    {
        return PdfCheck::Words(window->Controller().Output().PDFPreviewFile());
    }

    static const Word* Find(const QList<Word>& words, const QString& text, int from = 0)
    {
        for (qsizetype i = from; i < words.size(); ++i) {
            if (words.at(i).text == text)
                return &words.at(i);
        }
        return nullptr;
    }

    // The words printed on the same line as the word.
    static QStringList LineOf(const QList<Word>& words, const Word& word)
    {
        QList<Word> line;
        for (const Word& w : words) {
            if (w.page == word.page && std::abs(w.yMin - word.yMin) < 1)
                line << w;
        }
        std::sort(line.begin(), line.end(), [](const Word& a, const Word& b) { return a.xMin < b.xMin; });
        QStringList texts;
        for (const Word& w : line)
            texts << w.text;
        return texts;
    }

    static QString Dump(const QList<Word>& words)
    {
        QString out;
        for (const Word& w : words)
            out += QStringLiteral("%1@%2,%3 ").arg(w.text).arg(w.xMin).arg(w.yMin);
        return out;
    }
};

} // namespace

TEST_F(InvoicePrintedDetailsTest, ABalanceCarriedWithoutNewEntriesStillNamesItsClient)
{
    ReportWin* window = Make([](Invoice& invoice) {
        // No entry of the project lies in the period.
        invoice.FirstDate = kDay + 50;
        invoice.LastDate = kDay + 60;
        invoice.IsBalanceForwardInvoice = true;
        invoice.BalanceForward = 123.45;
        invoice.BalanceFromInvoiceNum = 12;
    });
    ASSERT_NE(window, nullptr);
    const QList<Word> words = Page(window);
    const Word* label = Find(words, QStringLiteral("Client:"));
    ASSERT_NE(label, nullptr) << Dump(words).toStdString();
    EXPECT_EQ(LineOf(words, *label), (QStringList{QStringLiteral("Client:"), QStringLiteral("Acme")}));
    Close(window);
}

TEST_F(InvoicePrintedDetailsTest, RetainerLinesArePrintedOnlyForAClientWithARetainer)
{
    struct Case {
        const char* name;
        bool deposit;
    };
    int number = 57;
    for (const Case c : {Case{"no retainer", false}, Case{"a retainer", true}}) {
        SCOPED_TRACE(c.name);
        if (c.deposit)
            Add({.category = Retainer, .type = -4, .day = kDay - 50, .net = 1000});
        ReportWin* window = Make(
            [](Invoice& invoice) { invoice.IncludeRetainers = invoice.IncludeRetainerActivity = true; }, number++);
        ASSERT_NE(window, nullptr);
        const QList<Word> words = Page(window);
        const Word* applied = Find(words, QStringLiteral("Applied"));
        const Word* held = Find(words, QStringLiteral("balance"));
        EXPECT_EQ(applied != nullptr, c.deposit) << Dump(words).toStdString();
        if (c.deposit) {
            ASSERT_NE(held, nullptr) << Dump(words).toStdString();
            EXPECT_TRUE(LineOf(words, *held).last().startsWith(QStringLiteral("1"))) << Dump(words).toStdString();
        } else {
            EXPECT_EQ(Find(words, QStringLiteral("retainer")), nullptr) << Dump(words).toStdString();
        }
        Close(window);
    }
}

TEST_F(InvoicePrintedDetailsTest, AddedLinesShowTheirDateAsTheEntriesDo)
{
    // A locale whose own short date names the month: entries and added lines
    // alike show the date preference's form in numbers.
    QLocale::setDefault(QLocale::c());
    Utilities::ForgetDateFieldOrder();
    const QString entryDate = Utilities::ShortDateText(Utilities::DateFromInteger(kDay));
    const QString invoiceDate = Utilities::ShortDateText(Utilities::DateFromInteger(kDay + 10));
    ASSERT_NE(QLocale().toString(Utilities::DateFromInteger(kDay + 10), QLocale::ShortFormat), invoiceDate)
        << "this locale's own short date names the month";
    ReportWin* window = Make([](Invoice& invoice) {
        invoice.IsBalanceForwardInvoice = true;
        invoice.BalanceForward = 50;
        invoice.BalanceFromInvoiceNum = 12;
    });
    ASSERT_NE(window, nullptr);
    const QList<Word> words = Page(window);
    const Word* entry = Find(words, QStringLiteral("entry"));
    ASSERT_NE(entry, nullptr) << Dump(words).toStdString();
    EXPECT_TRUE(LineOf(words, *entry).join(u' ').startsWith(entryDate)) << Dump(words).toStdString();
    const Word* previousWord = Find(words, QStringLiteral("Previous"));
    ASSERT_NE(previousWord, nullptr) << Dump(words).toStdString();
    EXPECT_TRUE(LineOf(words, *previousWord).join(u' ').startsWith(invoiceDate)) << Dump(words).toStdString();
    Close(window);
}

// A payment and an adjustment added in the window print their dates in the
// form of the entries' dates above them, in a locale whose own short date
// has a two-digit year.
TEST_F(InvoicePrintedDetailsTest, PaymentsAndAdjustmentsPrintTheirDatesAsTheEntriesDo)
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    Utilities::ForgetLocaleSymbols();
    Utilities::ForgetDateFieldOrder();
    ReportWin* window = nullptr;
    MakeInvoiceShown(58, &window);
    ASSERT_NE(window, nullptr);
    ReportInvoiceCommands& commands = window->Controller().InvoiceCommands();
    commands.InvoiceDateAsker = [](const QString&, const QPoint&) { return QDate(2026, 7, 1); };
    prompter->AnswerText(QStringLiteral("25"));
    prompter->AnswerText(QStringLiteral("cheque"));
    commands.HandleAddInvoicePayment();
    prompter->AnswerText(QStringLiteral("-5"));
    prompter->AnswerText(QStringLiteral("courtesy"));
    commands.HandleAddInvoiceAdjustment();
    QApplication::processEvents();

    const QList<Word> words = Page(window);
    const QString entryDate = Utilities::FullYearDateText(Utilities::DateFromInteger(kDay));
    const QString lineDate = Utilities::FullYearDateText(QDate(2026, 7, 1));
    ASSERT_EQ(lineDate, QStringLiteral("7/1/2026"));
    const Word* entry = Find(words, QStringLiteral("entry"));
    ASSERT_NE(entry, nullptr) << Dump(words).toStdString();
    EXPECT_TRUE(LineOf(words, *entry).contains(entryDate)) << Dump(words).toStdString();
    for (const char* note : {"cheque", "courtesy"}) {
        SCOPED_TRACE(note);
        const Word* line = Find(words, QString::fromLatin1(note));
        ASSERT_NE(line, nullptr) << Dump(words).toStdString();
        EXPECT_TRUE(LineOf(words, *line).contains(lineDate)) << LineOf(words, *line).join(u' ').toStdString();
    }
    // No date on the page in another form.
    const QRegularExpression date(QStringLiteral("^\\d{1,2}/\\d{1,2}/\\d+$"));
    const QRegularExpression full(QStringLiteral("^\\d{1,2}/\\d{1,2}/\\d{4}$"));
    for (const Word& w : words) {
        if (date.match(w.text).hasMatch()) {
            EXPECT_TRUE(full.match(w.text).hasMatch()) << w.text.toStdString();
        }
    }
    Close(window);
    QLocale::setDefault(before);
    Utilities::ForgetLocaleSymbols();
    Utilities::ForgetDateFieldOrder();
}

// Whatever the entries are ordered by, each column of the body stands under
// a heading of its own.
TEST_F(InvoicePrintedDetailsTest, SortedByTimekeeperOrDateEveryColumnHasItsHeading)
{
    struct Case {
        const char* sort;
        bool subtotals;
    };
    const Case cases[] = {{"Timekeeper", true}, {"Date", true}, {"Timekeeper", false}, {"Date", false}};
    int number = 57;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sort) + (c.subtotals ? " with subtotals" : ""));
        ReportWin* window = Make(
            [&](Invoice& invoice) {
                invoice.SubSortCol = QString::fromLatin1(c.sort);
                invoice.SubtotalOnSubsort = c.subtotals;
            },
            number++);
        ASSERT_NE(window, nullptr);
        const QList<Word> words = Page(window);
        const Word* hours = Find(words, QStringLiteral("Hours"));
        const Word* first = Find(words, QStringLiteral("entry"));
        ASSERT_TRUE(hours && first) << Dump(words).toStdString();
        // Each word of the first entry's line lies under a word of the
        // heading line (the timekeeper's two words under one heading).
        QList<Word> headings;
        for (const Word& w : words) {
            if (w.page == hours->page && std::abs(w.yMin - hours->yMin) < 1)
                headings << w;
        }
        for (const Word& cell : words) {
            if (cell.page != first->page || std::abs(cell.yMin - first->yMin) >= 1)
                continue;
            const bool headed = std::any_of(headings.cbegin(), headings.cend(), [&](const Word& h) {
                return h.xMin < cell.xMax + 20 && cell.xMin < h.xMax + 20;
            });
            EXPECT_TRUE(headed) << cell.text.toStdString() << " at " << cell.xMin << ": " << Dump(words).toStdString();
        }
        const Word* notes = Find(words, QStringLiteral("Notes"));
        ASSERT_NE(notes, nullptr);
        EXPECT_LT(std::abs(notes->xMin - first->xMin), 20) << Dump(words).toStdString();
        Close(window);
    }
}

// However many entries come before it, a project's or category's heading
// is printed on the page of the first row it heads.
TEST_F(InvoicePrintedDetailsTest, AHeadingIsNeverLeftAloneAtTheFootOfAPage)
{
    int added = 0;
    int number = 57;
    for (const int before : {19, 23, 27}) {
        SCOPED_TRACE(before);
        for (; added < before; ++added)
            Add({.project = Beta, .hours = 1, .net = 10});
        auto invoice = modReport::NewInvoice();
        invoice->IncludeTime = invoice->IncludeMarked = invoice->IncludeUnmarked = true;
        invoice->FirstDate = kDay - 100;
        invoice->LastDate = kDay + 100;
        invoice->Page.PageSetupString = LetterPageSetup();
        invoice->SubSortCol = QStringLiteral("Billing Category");
        invoice->SubtotalOnSubsort = true;
        const auto client = std::dynamic_pointer_cast<ClientListing>(files.FindItemByID(ListKind::Clients, acme));
        const int handle =
            invoice->MakeInvoice({Beta, Alpha}, client, kDay + 10, number++, false, QStringLiteral("March"), false);
        ASSERT_GT(handle, 0);
        ReportWin* window = ReportWindows::RptWin(handle);
        ASSERT_NE(window, nullptr);
        const QList<Word> words = Page(window);
        int headings = 0;
        for (const Word& heading : words) {
            if (heading.text != QStringLiteral("Project:") && heading.text != QStringLiteral("Category:"))
                continue;
            ++headings;
            const bool headsARow = std::any_of(words.cbegin(), words.cend(), [&](const Word& w) {
                return w.page == heading.page && w.yMin > heading.yMin && w.text == QStringLiteral("entry");
            });
            EXPECT_TRUE(headsARow) << heading.text.toStdString() << " on page " << heading.page << " at "
                                   << heading.yMin << ": " << Dump(words).toStdString();
        }
        EXPECT_EQ(headings, 4);
        // Every entry is printed once.
        EXPECT_EQ(std::count_if(words.cbegin(), words.cend(), [](const Word& w) { return w.text == QStringLiteral("entry"); }),
                  before + 2);
        Close(window);
    }
}

// With no page setup stored, the first invoice asks for none: it prints on
// the paper of the locale (Letter under en_US and C, A4 under de_DE), and
// the stored setup stays empty.
TEST_F(InvoicePrintedDetailsTest, TheFirstInvoiceAsksNoPageSetupAndPrintsOnTheLocalesPaper)
{
    int asked = 0;
    PageSetupRequest::Install([&](const QString&) {
        ++asked;
        return LetterPageSetup();
    });
    const QLocale before;
    const struct {
        const char* locale;
        const char* paper; // pdfinfo's name of the page size
    } cases[] = {{"en_US", "letter"}, {"C", "letter"}, {"de_DE", "A4"}};
    int number = 60;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
        Prefs::StringPrefs(Prefs::kPageSetup).clear();
        asked = 0;
        ReportWin* window = Make([](Invoice& invoice) { invoice.Page.PageSetupString.clear(); }, ++number);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(asked, 0);
        EXPECT_TRUE(Prefs::StringPrefs(Prefs::kPageSetup).isEmpty());
        const QString size = PdfCheck::Info(window->Controller().Output().PDFPreviewFile(), QStringLiteral("Page size"));
        EXPECT_TRUE(size.endsWith(QStringLiteral("(%1)").arg(QLatin1String(c.paper)))) << size.toStdString();
        Close(window);
    }
    QLocale::setDefault(before);
    PageSetupRequest::Install({});
}

// The data file holds twins of the client (in letter case, with a code) and
// of its matter (under the twin, and one in another Unicode form under the
// client itself): the printed invoice names its client as stored, never
// with a code or a record number, and its matters with the number the
// Job/PO setting shows, none with the setting None.
TEST_F(InvoicePrintedDetailsTest, AnInvoiceNamesItsClientAndMattersAsStored)
{
    const int twin = AddClient(QStringLiteral("ACME"));
    Exec(QStringLiteral("UPDATE ClientTable SET cl_Code = 'AC2' WHERE cl_ID = ?"), {twin});
    Exec(QStringLiteral("INSERT INTO ProjectTable (pr_ID, pr_Client, pr_JobNum, pr_Name, pr_Archive) "
                        "VALUES (40, ?, '2020', 'Audit', 0), (41, ?, '1041', ?, 0)"),
         {twin, acme, QStringLiteral("Au\u0300dit")});
    int number = 60;
    for (const int setting : {0, 1}) {
        SCOPED_TRACE(setting);
        ReportWin* window = Make([&](Invoice& invoice) { invoice.JobPODisplaySetting = setting; }, number++);
        ASSERT_NE(window, nullptr);
        const QString text = PdfCheck::Text(window->Controller().Output().PDFPreviewFile());
        EXPECT_TRUE(text.contains(QStringLiteral("Audit"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("(#"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("AC2"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("Acme ("))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("Audit ("))) << text.toStdString();
        EXPECT_EQ(text.contains(QStringLiteral("1007")), setting == 1) << text.toStdString();
        Close(window);
    }
}

// The lines an invoice adds to tell of its taxes and of the rows its
// retainer pays print whole, each on one line of the page: a summary's tax
// line runs on over the blank cells beside its label, and the rule of the
// marked rows is one line, not two.
TEST_F(InvoicePrintedDetailsTest, TaxLinesAndTheRetainerRulePrintWholeOnOneLine)
{
    Prefs::StringPrefs(Prefs::kTax1Name) = QStringLiteral("State Tax");
    Prefs::StringPrefs(Prefs::kTax2Name) = QStringLiteral("County Transit Tax");
    Add({.category = Retainer, .type = -4, .day = kDay - 50, .net = 1000});
    Add({.hours = 2, .net = 300, .tax1 = 37.5, .applied = true});
    Add({.hours = 1, .net = 200, .tax1 = 25, .tax2 = 10});
    struct Case {
        const char* name;
        bool summarize;
    };
    int number = 57;
    for (const Case c : {Case{"summarized", true}, Case{"detailed", false}}) {
        SCOPED_TRACE(c.name);
        auto invoice = modReport::NewInvoice();
        invoice->IncludeTime = invoice->IncludeMarked = invoice->IncludeUnmarked = true;
        invoice->IncludeRetainers = invoice->IncludeAppliedToRetainer = invoice->IncludeRetainerActivity = true;
        invoice->FirstDate = kDay - 100;
        invoice->LastDate = kDay + 100;
        invoice->Page.PageSetupString = LetterPageSetup();
        const auto client = std::dynamic_pointer_cast<ClientListing>(files.FindItemByID(ListKind::Clients, acme));
        const int handle =
            invoice->MakeInvoice({Alpha}, client, kDay + 10, number++, c.summarize, QStringLiteral("March"), false);
        ASSERT_GT(handle, 0) << prompter->Messages().join(u'|').toStdString();
        ReportWin* window = ReportWindows::RptWin(handle);
        ASSERT_NE(window, nullptr);
        const QList<Word> words = Page(window);
        for (const QString& text : {Invoice::TaxLineNote(QStringLiteral("State Tax")),
                                    Invoice::TaxLineNote(QStringLiteral("County Transit Tax")),
                                    Invoice::RetainerRowRule().join(u' ')}) {
            SCOPED_TRACE(text.toStdString());
            const QStringList parts = text.split(u' ');
            // The line of the text's first word that holds every word of it,
            // in order and uncut.
            bool whole = false;
            for (qsizetype i = 0; i < words.size() && !whole; ++i) {
                if (words.at(i).text != parts.first())
                    continue;
                const QString line = LineOf(words, words.at(i)).join(u' ');
                whole = line.contains(text);
            }
            EXPECT_TRUE(whole) << Dump(words).toStdString();
        }
        EXPECT_EQ(Find(words, QStringLiteral("\u2026")), nullptr) << Dump(words).toStdString();
        for (const Word& w : words)
            EXPECT_FALSE(w.text.endsWith(QChar(0x2026))) << w.text.toStdString();
        Close(window);
    }
}
