// A saved invoice reopened and rendered again prints what it was saved
// with, whatever locale saved it and whatever locale prints it: every
// figure and date in the printing locale's form, its totals those of the
// lines they total and the balance the invoice file keeps.
#include "InvoiceWinTestFixture.h"

#include "core/PinnedLocale.h"
#include "core/StringUtils.h"
#include "core/UtilitiesDates.h"
#include "invoices/InvoiceViewer.h"
#include "support/FileRows.h"

#include <QAction>
#include <QFile>
#include <QRegularExpression>

#include <array>
#include <optional>

namespace {

constexpr std::array<const char*, 3> kLocales{"C", "de_DE", "fr_FR"};

class InvoiceLocaleReprintTest : public InvoiceWinTest {
protected:
    InvoiceLocaleReprintTest()
    {
        Prefs::StringPrefs(Prefs::kCurrencySymbol) = QStringLiteral("$");
        Prefs::BoolPrefs(Prefs::kShowCents) = true;
        Prefs::BoolPrefs(Prefs::kThousandsSeparator) = true;
        // A line large enough to be grouped: the matter comes to 3,685.94.
        Add({.day = kDay + 1, .hours = 3, .net = 3385.94});
    }

    [[nodiscard]] QString InvoiceFilePath() const { return folders.DataFile(QStringLiteral("Invoices.qmmi")); }

    // The invoice's balance as the invoice file keeps it, read with SQLite
    // itself.
    [[nodiscard]] double StoredBalance(int number) const
    {
        const QStringList rows =
            FileRows(InvoiceFilePath(), QStringLiteral("SELECT in_Balance FROM InvoiceTable WHERE in_Number = ?"), {number});
        return rows.size() == 1 ? rows.first().toDouble() : -1;
    }


    // Made from the fixture's entries in the locale, paid 1,234.56 as the
    // user of that locale types it on 2 January 2027, saved and closed.
    void MakePaidAndSave(int number, const char* locale)
    {
        const PinnedLocale pinned(locale);
        ReportWin* window = nullptr;
        MakeInvoiceShown(number, &window);
        ASSERT_NE(window, nullptr);
        window->Controller().InvoiceCommands().InvoiceDateAsker = [](const QString&, const QPoint&) {
            return QDate(2027, 1, 2);
        };
        Pay(*window, QLocale().toString(1234.56, 'f', 2));
        ASSERT_TRUE(window->Controller().InvoiceCommands().SaveInvoice());
        window->close();
        QApplication::processEvents();
    }

    // The figures and dates of the invoice as the locale prints them.
    struct Printed {
        QStringList lines;   // each a date, hours and the line's amount, in order
        QString amountDue;   // the header's amount due
        QString totals;      // the Totals line's amount
        QStringList figures; // every figure and date of the page
    };
    static QString Blanks(QString text)
    {
        return text.replace(QChar(u'\u202F'), QLatin1Char(' ')).replace(QChar(u'\u00A0'), QLatin1Char(' '));
    }
    static Printed PrintedIn(const char* locale, double balance)
    {
        const PinnedLocale pinned(locale);
        const auto amount = [](double value) {
            return Blanks(CurrencyFormat::FormatCurr(value, static_cast<int>(CurrencyFormat::kAmount)));
        };
        const auto hours = [](double value) { return Blanks(CurrencyFormat::FormatHours(value, true)); };
        const auto date = [](int y, int m, int d) { return Utilities::FullYearDateText(QDate(y, m, d)); };
        Printed printed;
        printed.lines = {date(2008, 1, 15) + QLatin1Char('|') + hours(1) + QLatin1Char('|') + amount(100),
                         date(2008, 1, 15) + QLatin1Char('|') + hours(2) + QLatin1Char('|') + amount(200),
                         date(2008, 1, 16) + QLatin1Char('|') + hours(3) + QLatin1Char('|') + amount(3385.94),
                         date(2027, 1, 2) + QStringLiteral("|P|") + amount(-1234.56)};
        printed.amountDue = Blanks(CurrencyFormat::FormatCurr(balance, true));
        printed.totals = printed.amountDue;
        printed.figures = {amount(3385.94), amount(3685.94),   amount(-1234.56),     hours(6),
                           printed.totals,  date(2008, 1, 15), date(2008, 1, 16),    date(2027, 1, 2),
                           date(2008, 1, 25)};
        return printed;
    }

    // Reopens the saved invoice in the locale and checks its page against
    // the balance the file keeps; its entries go back to unbilled after.
    void CheckReprint(int number, const char* locale)
    {
        SCOPED_TRACE(std::string("printed in ") + locale);
        const double balance = StoredBalance(number);
        EXPECT_DOUBLE_EQ(balance, 2451.38);
        const PinnedLocale pinned(locale);
        ReportWin* reopened = ReportWindows::RptWin(InvoiceViewer::ViewInvoice(number));
        ASSERT_NE(reopened, nullptr) << prompter->Messages().join(u'|').toStdString();
        const QString page = Blanks(PdfCheck::Text(reopened->Controller().Output().PDFPreviewFile()));
        const Printed printed = PrintedIn(locale, balance);

        // Each line shows its date, hours and amount in this locale's form.
        QStringList lines;
        for (const QString& line : page.split(QLatin1Char('\n'))) {
            for (const QString& expected : printed.lines) {
                const QStringList parts = expected.split(QLatin1Char('|'));
                if (line.startsWith(parts.at(0) + QLatin1Char(' ')) &&
                    QRegularExpression(QStringLiteral("\\s%1\\s+%2\\s*$")
                                           .arg(QRegularExpression::escape(parts.at(1)),
                                                QRegularExpression::escape(parts.at(2))))
                        .match(line)
                        .hasMatch())
                    lines << expected;
            }
        }
        EXPECT_EQ(lines, printed.lines) << page.toStdString();
        EXPECT_TRUE(page.contains(QStringLiteral("Amount due: ") + printed.amountDue)) << page.toStdString();
        // The Totals line: the matter's subtotal less the payment, which is
        // the stored balance.
        const QRegularExpression totals(QStringLiteral("^\\s*Totals\\s.*\\s%1\\s*$")
                                            .arg(QRegularExpression::escape(printed.totals)),
                                        QRegularExpression::MultilineOption);
        EXPECT_TRUE(totals.match(page).hasMatch()) << page.toStdString();
        for (const QString& figure : printed.figures)
            EXPECT_TRUE(page.contains(figure)) << figure.toStdString() << "\n" << page.toStdString();
        // No figure in another locale's form.
        for (const char* other : kLocales) {
            for (const QString& figure : PrintedIn(other, balance).figures) {
                if (!printed.figures.contains(figure))
                    EXPECT_FALSE(page.contains(figure)) << other << " " << figure.toStdString() << "\n"
                                                        << page.toStdString();
            }
        }

        const auto shown = std::dynamic_pointer_cast<Invoice>(reopened->Controller().Report());
        ASSERT_TRUE(shown && shown->RestoreInvoicedEntries());
        reopened->close();
        QApplication::processEvents();
    }
};

} // namespace

TEST_F(InvoiceLocaleReprintTest, AnInvoiceSavedInOneLocaleReprintsInAnyOther)
{
    int number = 1000;
    for (const char* saved : kLocales) {
        for (const char* printed : kLocales) {
            SCOPED_TRACE(std::string("saved in ") + saved);
            MakePaidAndSave(++number, saved);
            CheckReprint(number, printed);
        }
    }
}

// The lines of an older invoice file hold the texts their writer's locale
// showed, the payment perhaps typed in another locale than the entries
// were billed in: they are read as written and printed in the current form.
TEST_F(InvoiceLocaleReprintTest, AnOlderFilesLocaleTextsReprintInAnyLocale)
{
    struct Writers {
        const char* entries;
        const char* payment;
    };
    // fr_FR's entries ("15/01/2008") tell that its payment's "02/01/2027"
    // is 2 January, also where the printing locale puts the month first.
    const std::array<Writers, 4> files{{{"C", "C"}, {"de_DE", "de_DE"}, {"fr_FR", "fr_FR"}, {"C", "de_DE"}}};
    int number = 2000;
    for (const Writers& writers : files) {
        for (const char* printed : kLocales) {
            SCOPED_TRACE(std::string("entries by ") + writers.entries + ", payment by " + writers.payment);
            MakePaidAndSave(++number, "C");
            // Each line's amount, hours and date as the writer's locale
            // showed them (the form older files hold).
            struct Line {
                QDate date;
                double hours; // 0: the payment's "P"
                double total;
            };
            const std::array<Line, 3> entries{{{QDate(2008, 1, 15), 1, 100},
                                               {QDate(2008, 1, 15), 2, 200},
                                               {QDate(2008, 1, 16), 3, 3385.94}}};
            const Line payment{QDate(2027, 1, 2), 0, -1234.56};
            const auto records = DBOps::InvoiceDB()->DBSelect(
                QStringLiteral("SELECT ind_ID, ind_JobID FROM InvoiceDataTable WHERE ind_InvoiceNum = ? ORDER BY "
                               "ind_JobID < 0, ind_ID"),
                {number});
            ASSERT_TRUE(records);
            ASSERT_EQ(records->RecordCount(), 4);
            for (size_t row = 0; !records->AtEnd(); records->MoveNext(), ++row) {
                const bool paid = records->Int(1) < 0;
                ASSERT_EQ(paid, row == 3);
                const Line& line = paid ? payment : entries.at(row);
                const PinnedLocale writer(paid ? writers.payment : writers.entries);
                ASSERT_TRUE(DBOps::InvoiceDB()->Execute(
                    QStringLiteral("UPDATE InvoiceDataTable SET ind_Date = ?, ind_Hours = ?, ind_Total = ? "
                                   "WHERE ind_ID = ?"),
                    {Utilities::FullYearDateText(line.date),
                     paid ? QStringLiteral("P") : CurrencyFormat::FormatHours(line.hours, true),
                     CurrencyFormat::FormatCurr(line.total, static_cast<int>(CurrencyFormat::kAmount)),
                     records->Int(0)}));
            }
            CheckReprint(number, printed);
        }
    }
}
