// The LEDES 1998B export: the format's fields and numbers, golden files of
// whole exports checked as an e-billing system checks them, and the run's
// numbering, marks and stops over a real data file.
#include "ExportOutcomePrint.h"
#include "LEDESTestFile.h"

#include "app/InvoiceNumbers.h"
#include "core/UtilitiesNumbers.h"
#include "data/EntryMoney.h"
#include "support/TempFolders.h"
#include "transfer/DataExport.h"
#include "transfer/LEDESCodeList.h"
#include "transfer/LEDESExporter.h"

#include <QBuffer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <limits>

namespace {

// QM_TEST_FIXTURES is a string literal set by the build, so it joins the path beside it at compile
// time. The golden files lie in a folder next to the fixtures, and cleanPath folds the ".." out of
// the path as text, without looking at the disk.
QString goldenPath(const QString& name)
{
    return QDir::cleanPath(QStringLiteral(QM_TEST_FIXTURES "/../transfer/golden/ledes/") + name);
}

// The written bytes equal the golden file (QM_UPDATE_GOLDEN=1 rewrites it).
void ExpectGolden(const QByteArray& written, const QString& name)
{
    // The ASSERT below leaves this function alone, not the test that called it: after a failed
    // write the calling test still goes on to its own checks.
    const QString path = goldenPath(name);
    // With the variable set, the comparison further down reads back what was just written, so such
    // a run checks that the file could be written and says nothing about its contents.
    if (qEnvironmentVariable("QM_UPDATE_GOLDEN") == QLatin1String("1")) {
        ASSERT_TRUE(TempFolders::WriteAll(path, written));
    }
    // Both sides become std::string because googletest prints that as readable text when they
    // differ; a QByteArray or QString would be harder to read in the failure.
    EXPECT_EQ(QString::fromUtf8(written).toStdString(), QString::fromUtf8(TempFolders::ReadAll(path)).toStdString())
        << name.toStdString();
}

// A test queues in window.answers one answer for each page the export will show, in the order the
// pages come, and window.calls records what each page was given. A page that finds no answer left
// counts as cancelled, which is how the stopping tests below work. Confirm answers the invoice
// page with a period, then optionally the first line item number and the first invoice number.
class LEDESExporterTest : public LEDESTestFile {
protected:
    // Runs the export into a buffer: the result and the bytes.
    std::pair<ExportOutcome, QByteArray> Run()
    {
        // The buffer keeps the bytes in memory, so these tests see the export's output without the
        // steps that put a file in its place; the main window tests at the end cover those.
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        // A fresh exporter for each run: whatever carries over from one run to the next has to
        // come from the data file or the preferences, as it would between two sessions.
        LEDESExporter exporter;
        const ExportOutcome result = exporter.DBToLEDESOutput(out);
        // The bytes are returned by value, so they outlive the buffer.
        return {result, out.data()};
    }
};

} // namespace

// These helpers are static and need no data file, hence TEST and not the fixture. MoneyText takes
// whole cents and writes them with a point, two decimals and no thousands separator: 123450
// becomes 1234.50.
TEST(LEDESFormat, AmountsDatesAndTextsTakeTheFormsTheFormatAllows)
{
    EXPECT_EQ(LEDESExporter::MoneyText(50), QStringLiteral("0.50"));
    EXPECT_EQ(LEDESExporter::MoneyText(0), QStringLiteral("0.00"));
    EXPECT_EQ(LEDESExporter::MoneyText(123450), QStringLiteral("1234.50"));
    EXPECT_EQ(LEDESExporter::MoneyText(-2000), QStringLiteral("-20.00"));
    // The sign needs care between -0.99 and -0.01: -5 / 100 is 0 in whole numbers, so a text put
    // together from quotient and remainder would lose the minus or put it after the point.
    EXPECT_EQ(LEDESExporter::MoneyText(-5), QStringLiteral("-0.05"));
    // Half a cent held a hair below the half still rounds away from zero.
    EXPECT_EQ(LEDESExporter::ToCents(0.285), 29);
    // 0.285 has no exact binary form, and times 100 it comes to 28.499999999999996, which plain
    // rounding would turn into 28. The negative amount has to mirror the positive one, -29 and not
    // -28, or a credit would not cancel its charge.
    EXPECT_EQ(LEDESExporter::ToCents(-0.285), -29);
    EXPECT_EQ(LEDESExporter::DateToLedesDateStr(QDate(2011, 3, 5)), QStringLiteral("20110305"));
    // The year is padded to four digits, so a date is eight digits long even before the year 1000.
    EXPECT_EQ(LEDESExporter::DateToLedesDateStr(QDate(987, 12, 31)), QStringLiteral("09871231"));
    // An invalid date gives an empty field rather than zeros or some default day.
    EXPECT_EQ(LEDESExporter::DateToLedesDateStr(QDate()), QString());
    EXPECT_EQ(LEDESExporter::LEDESTypeStr(0, false), QStringLiteral("F"));
    EXPECT_EQ(LEDESExporter::LEDESTypeStr(1, true), QStringLiteral("IE"));
    EXPECT_EQ(LEDESExporter::LEDESTypeStr(7, false), QStringLiteral("E"));
    // The bar separates fields and [] ends a record, so neither may stay inside a text. The bar,
    // the tab, the line separator and each of CR and LF turn into one blank, which leaves two
    // blanks between c and d. [] is dropped, and [[]] must vanish whole: taking out its inner pair
    // once would leave a new [] behind, and the record would end there.
    EXPECT_EQ(LEDESExporter::CleanField(QStringLiteral("a|b\tc\r\nd[]e[[]]f\u2028g")),
              QStringLiteral("a b c  def g"));
}

TEST(LEDESFormat, UnitsTimesCostGiveTheTotalWithTheFewestDecimals)
{
    struct Case {
        // The count as the entry keeps it, hours or items. It may be rounded already, as 0.12 is
        // for seven minutes, so the units written can be finer than it.
        double quantity;
        // Cost and total are whole cents, 20000 for 200.00, so the comparison of the residual is
        // exact.
        qint64 cost;
        qint64 total;
        // At least one decimal and at most four: 2 goes out as 2.0, and 80/60 as 1.3333.
        const char* units;
        // In cents, with the sign that takes units times cost to the total: 12500 charged for one
        // unit of 10000 leaves 2500.
        qint64 residual;
    } cases[] = {
        {1.5, 20000, 30000, "1.5", 0},
        {2, 20000, 40000, "2.0", 0},
        {0.25, 20000, 5000, "0.25", 0},
        {0.333, 30000, 9990, "0.333", 0},
        // Seven billed minutes at 200: the hours were kept as 0.12, the
        // charges as 23.33; no four-decimal count reaches them.
        {0.12, 20000, 2333, "0.1167", -1},
        // Eighty minutes at 200, kept as the whole minutes billed: no count
        // reaches 266.67, and the hours as kept leave no more of a rest
        // than the charges' own quotient (1.3334, -0.01) would.
        {80.0 / 60.0, 20000, 26667, "1.3333", 1},
        // Twenty minutes at 150: 0.33 hours, charges 50.00.
        {0.33, 15000, 5000, "0.3333", 0},
        // An amount typed over the rate keeps the count; the rest is the
        // line's adjustment.
        {1, 10000, 12500, "1.0", 2500},
        {1, 0, 1250, "1.0", 1250},
        {-1.5, 20000, -30000, "-1.5", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.units);
        const LEDESExporter::Units units = LEDESExporter::ChooseUnits(c.quantity, c.cost, c.total);
        // Compared as text, because 2 and 2.0 are equal as numbers and the number of decimals is
        // what is being checked.
        EXPECT_EQ(QString::fromUtf8(units.text), QString::fromLatin1(c.units));
        EXPECT_EQ(units.residualCents, c.residual);
    }
}

// Seven entries, each with one awkward feature, go into a single invoice, so that errors in
// cleaning, splitting or adding show up in one golden file. The expectations after the golden
// comparison name the lines that matter, which tells a failure apart from a mere change of layout.
TEST_F(LEDESExporterTest, AnInvoiceOfTrickyEntriesAddsUpAndMatchesItsGoldenFile)
{
    // The bar in the timekeeper's code would shift the later fields of a line by one if it got
    // through uncleaned.
    Exec(QStringLiteral("UPDATE UserTable SET us_Name = 'Zoë Brontë', us_FirstName = 'Zoë', us_LastName = 'Brontë', "
                        "us_ExtrnRef = 'ZB|1' WHERE us_ID = 1"));
    // The client code carries blanks at both ends and an end-of-record mark in the middle; ACME01
    // has to come out.
    Exec(QStringLiteral("UPDATE ClientTable SET cl_Code = ' ACME[]01 ' WHERE cl_ID = ?"), {client});
    Prefs::StringPrefs(Prefs::kLedesFirmId) = QStringLiteral("FIRM\n42");
    // Each row names only the values its case is about; the fields left out keep the defaults the
    // fixture's Row gives them.
    AddRow({.hours = 1.5, .rate = 200, .charges = 300, .note = QStringLiteral("Research | case law []")});
    AddRow({.type = 1, .rate = 12.5, .charges = 12.5, .date = QDate(2011, 3, 6),
            .note = QStringLiteral("Courier\r\nto court")});
    AddRow({.hours = 0.5, .rate = 200, .charges = 100, .markup = 10, .date = QDate(2011, 3, 7),
            .note = QStringLiteral("Marked up")});
    AddRow({.hours = 0.7, .rate = 200, .charges = 140, .writeoff = 20, .date = QDate(2011, 3, 8),
            .note = QStringLiteral("Written off\tpartly")});
    AddRow({.hours = 0.25, .rate = 2, .charges = 0.5, .date = QDate(2011, 3, 9), .note = QStringLiteral("Small")});
    AddRow({.hours = 0.12, .rate = 200, .charges = 23.33, .date = QDate(2011, 3, 10),
            .note = QStringLiteral("Seven minutes")});
    // A tax is billed as the entry's adjustment.
    AddRow({.type = 1, .hours = 40, .rate = 0.25, .charges = 10, .date = QDate(2011, 3, 11),
            .note = QStringLiteral("Copies"), .tax = 0.8});
    window.answers.push_back(Confirm(QDate(2011, 3, 1), QDate(2011, 3, 31), 7));

    // The numbering starts at 7 so that a line's number cannot be mistaken for its place in the
    // file.
    const auto [result, bytes] = Run();

    // The outcome counts entries, not lines: seven entries are written although the file has ten
    // lines.
    EXPECT_EQ(result, ExportOutcome::Written(7));
    ExpectGolden(bytes, QStringLiteral("tricky.txt"));
    // ReadLEDES splits the file into records of fields counted from 0. The tests use these: 1
    // invoice number, 2 client, 4 invoice total, 8 line item number, 9 type, 10 units, 11
    // adjustment, 12 line total, 15 expense code, 16 activity code, 17 timekeeper code, 18
    // description, 20 unit cost, 21 timekeeper name and 22 classification.
    const std::vector<QStringList> items = ReadLEDES(bytes);
    // Seven entries plus one adjustment line each for the markup, the write-off and the tax. An
    // ASSERT, because the at() calls below would throw on a shorter list.
    ASSERT_EQ(items.size(), 10u);
    // The markup's line comes first and carries the markup alone.
    EXPECT_EQ(items.at(2).mid(8, 5), (QStringList{QStringLiteral("9"), QStringLiteral("IF"), QString(),
                                                  QStringLiteral("10.00"), QStringLiteral("10.00")}));
    // The entry's own line keeps its full charges, 0.5 at 200.00, with the adjustment empty: the
    // markup must not be billed here a second time.
    EXPECT_EQ(items.at(3).mid(8, 5), (QStringList{QStringLiteral("10"), QStringLiteral("F"), QStringLiteral("0.5"),
                                                  QString(), QStringLiteral("100.00")}));
    // A write-off goes out the same way as a markup, as an adjustment line ahead of its entry,
    // with a total below zero.
    EXPECT_EQ(items.at(4).at(12), QStringLiteral("-20.00"));
    // 300.00 + 12.50 + 110.00 + 120.00 + 0.50 + 23.33 + 10.80 = 577.13, with markup, write-off and
    // tax counted in their entries.
    EXPECT_EQ(items.at(0).at(4), QStringLiteral("577.13"));
    // The tax's line comes before its expense's.
    EXPECT_EQ(items.at(8).mid(8, 5), (QStringList{QStringLiteral("15"), QStringLiteral("IE"), QString(),
                                                  QStringLiteral("0.80"), QStringLiteral("0.80")}));
    EXPECT_EQ(items.at(0).at(21), QStringLiteral("Brontë, Zoë"));
    EXPECT_EQ(items.at(0).at(2), QStringLiteral("ACME01"));
    EXPECT_EQ(items.at(0).at(19), QStringLiteral("FIRM 42"));
    // CR and LF become one blank each, hence the two blanks.
    EXPECT_EQ(items.at(1).at(18), QStringLiteral("Courier  to court"));
    EXPECT_EQ(Unexported(), 0);
    // What is stored is the next free number, not the last one used: 7 plus ten lines is 17.
    EXPECT_EQ(StoredSerial(), QVariant(17));
}

TEST_F(LEDESExporterTest, EveryEntryGoesOutWithWhatItsInvoiceBills)
{
    // Markups are percents of the net charges, rounded once as the invoice
    // rounds them; an expense without a rate carries its amount as its cost.
    struct Case {
        const char* what;
        // Without a rate the cost comes from the amount: 10.50 for three items gives 3.50 each,
        // but 10.00 does not divide by three in whole cents, so it goes out as one unit of 10.00.
        Row row;
        // In the order of the file, the adjustment line first. An empty place between two bars is
        // an empty field, which is not the same as 0.00: adjustment lines have no units, and lines
        // that add up have no adjustment.
        QStringList lines; // type, units, adjustment, total, unit cost of each line
    } cases[] = {
        {"10 % of 300.00",
         {.hours = 1.5, .rate = 200, .charges = 300, .markup = 10},
         {QStringLiteral("IF||30.00|30.00|200.00"), QStringLiteral("F|1.5||300.00|200.00")}},
        {"12.5 % of 256.52, a half cent",
         {.hours = 1, .rate = 256.52, .charges = 256.52, .markup = 12.5},
         {QStringLiteral("IF||32.07|32.07|256.52"), QStringLiteral("F|1.0||256.52|256.52")}},
        {"a markup less a write-off",
         {.hours = 1, .rate = 200, .charges = 200, .markup = 10, .writeoff = 5},
         {QStringLiteral("IF||15.00|15.00|200.00"), QStringLiteral("F|1.0||200.00|200.00")}},
        {"an expense of its amount alone",
         {.type = 1, .charges = 69.4},
         {QStringLiteral("E|1.0||69.40|69.40")}},
        {"three items typed over with an amount",
         {.type = 1, .hours = 3, .charges = 10.5},
         {QStringLiteral("E|3.0||10.50|3.50")}},
        {"an amount no count divides",
         {.type = 1, .hours = 3, .charges = 10},
         {QStringLiteral("E|1.0||10.00|10.00")}},
        // A credit goes out as an adjustment of its kind: no units, its
        // amount below zero, the unit cost above it.
        {"a credit of 20 copies",
         {.type = 1, .hours = -20, .rate = 0.25, .charges = -5},
         {QStringLiteral("IE||-5.00|-5.00|0.25")}},
        {"a credit of its amount alone",
         {.type = 1, .charges = -12.5},
         {QStringLiteral("IE||-12.50|-12.50|0.00")}},
        {"a credit with a markup",
         {.type = 1, .hours = 2, .rate = 10, .charges = -20, .markup = 10},
         {QStringLiteral("IE||-2.00|-2.00|10.00"), QStringLiteral("IE||-20.00|-20.00|10.00")}},
        {"time given back",
         {.hours = -1.5, .rate = 200, .charges = -300},
         {QStringLiteral("IF||-300.00|-300.00|200.00")}},
        {"time at a rate below zero",
         {.hours = 1, .rate = -200, .charges = -200},
         {QStringLiteral("IF||-200.00|-200.00|200.00")}},
        {"a count below zero at a rate below zero",
         {.type = 1, .hours = -4, .rate = -2.5, .charges = 10},
         {QStringLiteral("E|4.0||10.00|2.50")}},
        // The taxes are billed with the markup and the write-off in the
        // entry's adjustment.
        {"two taxes",
         {.hours = 1.5, .rate = 200, .charges = 300, .tax = 24, .tax2 = 7.5},
         {QStringLiteral("IF||31.50|31.50|200.00"), QStringLiteral("F|1.5||300.00|200.00")}},
        {"a markup and its tax less a write-off",
         {.hours = 1, .rate = 200, .charges = 200, .markup = 10, .writeoff = 5, .tax = 17.6, .tax3 = 0.01},
         {QStringLiteral("IF||32.61|32.61|200.00"), QStringLiteral("F|1.0||200.00|200.00")}},
        {"a taxed expense",
         {.type = 1, .hours = 40, .rate = 0.25, .charges = 10, .tax = 0.8},
         {QStringLiteral("IE||0.80|0.80|0.25"), QStringLiteral("E|40.0||10.00|0.25")}},
        {"a tax its write-off takes back",
         {.hours = 1, .rate = 100, .charges = 100, .writeoff = 8, .tax = 8},
         {QStringLiteral("F|1.0||100.00|100.00")}},
        {"a credit's tax",
         {.type = 1, .charges = -50, .tax = -4.13},
         {QStringLiteral("IE||-4.13|-4.13|0.00"), QStringLiteral("IE||-50.00|-50.00|0.00")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs the data file to itself. With an entry left from the case before, the
        // outcome would still count one entry if it had been marked, but a failed case would spill
        // into the next.
        Exec(QStringLiteral("DELETE FROM DataEntryTable"));
        AddRow(c.row);
        // Each run uses up one answer, so the confirmation is queued again for each case.
        window.answers.push_back(Confirm(QDate(2011, 3, 1), QDate(2011, 3, 31)));

        const auto [result, bytes] = Run();

        EXPECT_EQ(result, ExportOutcome::Written(1));
        QStringList lines;
        // Only the five fields of the money are picked; numbering, names and texts are checked in
        // other tests.
        for (const QStringList& item : ReadLEDES(bytes))
            lines << QStringList{item.at(9), item.at(10), item.at(11), item.at(12), item.at(20)}.join(
                QLatin1Char('|'));
        // All lines are compared as one text, so a missing line, an extra one or two in the wrong
        // order fails as surely as a wrong amount.
        EXPECT_EQ(lines.join(QLatin1Char('\n')).toStdString(), c.lines.join(QLatin1Char('\n')).toStdString());
    }
}

// A credit among the charges: the invoice total on every line is the sum
// of the lines, the credit's negative total included, to the cent.
TEST_F(LEDESExporterTest, ACreditLowersTheInvoiceByItsAmountAndTheSumsStayExact)
{
    // 300.00 and 10.00 less the 5.00 given back come to 305.00.
    AddRow({.hours = 1.5, .rate = 200, .charges = 300});
    AddRow({.type = 1, .hours = 40, .rate = 0.25, .charges = 10});
    AddRow({.type = 1, .hours = -20, .rate = 0.25, .charges = -5, .note = QStringLiteral("Copies refunded")});
    window.answers.push_back(Confirm(QDate(2011, 3, 1), QDate(2011, 3, 31)));

    const auto [result, bytes] = Run();

    EXPECT_EQ(result, ExportOutcome::Written(3));
    const std::vector<QStringList> items = ReadLEDES(bytes);
    ASSERT_EQ(items.size(), 3u);
    // The sum is kept in whole cents. Adding the amounts as doubles could drift by a fraction, and
    // the point here is that the sum is exact.
    qint64 sum = 0;
    for (const QStringList& item : items) {
        // The invoice total is repeated on each line, so it has to be known before the first line
        // of the invoice is written.
        EXPECT_EQ(item.at(4), QStringLiteral("305.00"));
        sum += std::llround(item.at(12).toDouble() * 100);
    }
    EXPECT_EQ(sum, 30500);
    const QStringList& credit = items.at(2);
    EXPECT_EQ(credit.at(9), QStringLiteral("IE"));
    // No units on a credit: its amount stands in the adjustment and the total, while the unit cost
    // of 0.25 stays above zero.
    EXPECT_EQ(credit.at(10), QString());
    EXPECT_EQ(credit.at(11), QStringLiteral("-5.00"));
    EXPECT_EQ(credit.at(12), QStringLiteral("-5.00"));
    EXPECT_EQ(credit.at(20), QStringLiteral("0.25"));
    // Although the line is an adjustment, it keeps the expense code of the entry it comes from.
    EXPECT_EQ(credit.at(15), QStringLiteral("E101"));
    EXPECT_EQ(Unexported(), 0);
}

// Taxed entries, figured by the program's money rule as every stored entry
// is: the invoice bills each entry's total (net charges, markup and the
// three taxes less the write-off, each part to the cent), and the LEDES
// invoice of the same entries bills the same, to the cent.
TEST_F(LEDESExporterTest, TaxedEntriesBillInTheFileWhatTheirPaperInvoiceBills)
{
    using Utilities::QMRound;
    // The three taxes are cumulative here, which makes odd fractions of a cent likely; those are
    // what could set the file and the paper invoice apart.
    EntryMoney::TaxRule rule;
    rule.base = 1;
    rule.cumulative = true;
    rule.percents = {8.25, 5.5, 2.75};
    // Rates and markups are both picked by i % 5, so a rate for time meets the same markup each
    // time, such as 212.50 with 10 %.
    const double rates[] = {185, 212.5, 97.35, 260, 145.8};
    const double markups[] = {0, 10, 12.5, 0, 7.75};
    qint64 paperCents = 0;
    qint64 taxCents = 0;
    // The moduli below are chosen so that the features overlap in different ways from row to row:
    // kind of entry, markup, write-off and number of taxes. A change to one of them shifts which
    // combinations are covered.
    for (int i = 0; i < 161; ++i) {
        Row row;
        // Days 1 to 28 of March, which the confirmed period covers entirely; a row outside it
        // would be missing from the file but counted in paperCents.
        row.date = QDate(2011, 3, 1 + i % 28);
        row.markup = markups[i % 5];
        // This test comes before the one for ordinary expenses on purpose: i = 7 meets both, since
        // 7 % 4 is 3, and has to become a credit. It gives back three copies at 12.50, charges of
        // -37.50.
        if (i % 29 == 7) {
            // Copies given back: a credit, its taxes below zero too.
            row.type = 1;
            row.hours = -(1 + i % 5);
            row.rate = 12.5;
            row.charges = QMRound(row.rate * row.hours);
        } else if (i % 4 == 3) {
            row.type = 1;
            row.hours = 1 + i % 9;
            row.rate = 0.15 * (1 + i % 3);
            // Rounded to the cent as the charges of a stored expense are; 0.15 and its multiples
            // are not exact in binary.
            row.charges = QMRound(row.rate * row.hours);
        } else {
            // Seven minutes now and then: the charges of whole minutes.
            row.hours = i % 31 == 5 ? 0.12 : 0.25 * (1 + i % 12);
            row.rate = rates[i % 5];
            // Time goes through EntryMoney::Net instead of rate times hours, because hours of 0.12
            // stand for seven whole minutes and the charges follow the minutes.
            row.charges = EntryMoney::Net(row.rate, row.hours);
        }
        // A tenth of the charges keeps their sign. At i = 65 the entry is a credit of -12.50, so
        // its write-off is -1.25 and makes the credit smaller.
        if (i % 13 == 0)
            row.writeoff = QMRound(row.charges / 10);
        // The first tax applies to each row, the second to even ones and the third to multiples of
        // three: row 0 has three taxes, row 1 only the first.
        const std::array<bool, 3> applies{true, i % 2 == 0, i % 3 == 0};
        std::array<double, 3> taxes =
            EntryMoney::Taxes(EntryMoney::TaxBase(row.charges, row.markup, rule.base), applies, rule);
        // Each tax is rounded by itself before the total is formed. Rounding only the sum could
        // differ by a cent, for instance 0.004 three times: nothing when rounded singly, 0.01 when
        // rounded together.
        for (double& tax : taxes)
            tax = QMRound(tax);
        row.tax = taxes[0];
        row.tax2 = taxes[1];
        row.tax3 = taxes[2];
        // The total is figured by the same code the program uses, so the test does not repeat the
        // rule and cannot drift away from it.
        row.entryTotal = EntryMoney::Total(row.charges, row.markup, taxes, row.writeoff);
        AddRow(row);
        // Added up in cents, so the sum over 161 entries carries no binary remainder.
        paperCents += EntryMoney::Cents(row.entryTotal);
        for (const double tax : taxes)
            taxCents += EntryMoney::Cents(tax);
    }
    // What the invoice of these entries bills: the sum of their stored
    // totals, read from the data file as the invoice reads them.
    const auto stored = db->DBSelect(QStringLiteral("SELECT de_EntryTotal FROM DataEntryTable"));
    ASSERT_TRUE(stored);
    qint64 storedCents = 0;
    for (; !stored->AtEnd(); stored->MoveNext())
        storedCents += std::llround(stored->IdxField(0).toDouble() * 100);
    // Makes sure that storing the totals changed none of them; otherwise a later difference could
    // not be laid to the export.
    EXPECT_EQ(storedCents, paperCents);
    // Guards the test itself: if the rule produced no tax, the comparisons below would pass
    // without checking what they are meant for.
    ASSERT_GT(taxCents, 0);
    window.answers.push_back(Confirm(QDate(2011, 3, 1), QDate(2011, 3, 31)));

    const auto [result, bytes] = Run();

    EXPECT_EQ(result, ExportOutcome::Written(161));
    const std::vector<QStringList> items = ReadLEDES(bytes);
    ASSERT_FALSE(items.empty());
    qint64 lineCents = 0;
    for (const QStringList& item : items) {
        // The first half of the claim, that each line states the paper invoice's total; the sum of
        // the line totals after the loop is the other half.
        EXPECT_EQ(item.at(4), LEDESExporter::MoneyText(paperCents));
        lineCents += std::llround(item.at(12).toDouble() * 100);
    }
    EXPECT_EQ(lineCents, paperCents);
    EXPECT_EQ(Unexported(), 0);
}

// Four entries fall in the period and one goes out. The other three each have their own reason to
// stay: a deposit into a retainer, work charged to a retainer, and the entry an invoice leaves on
// the job sheet.
TEST_F(LEDESExporterTest, MoneyAlreadyBilledAndInvoiceEntriesStayOutOfTheFile)
{
    const int retainer = AddCategoryRow(QStringLiteral("Retainer"), 0);
    // The category loses its code on purpose. If the export took the deposit for something to
    // write, it would have to ask for that code.
    Exec(QStringLiteral("UPDATE BillCatTable SET bc_Type = -4, bc_ExtrnRef = NULL WHERE bc_ID = ?"), {retainer});
    // The row may be in the data file already, which OR IGNORE lets pass. That is why the code is
    // cleared by a separate statement, which works in both cases.
    Exec(QStringLiteral("INSERT OR IGNORE INTO BillCatTable (bc_ID, bc_Name, bc_Alias, bc_Type, bc_Rate, bc_NoRate) "
                        "VALUES (-11, 'Invoice', 'Invoice', 3, 0, 1)"));
    Exec(QStringLiteral("UPDATE BillCatTable SET bc_ExtrnRef = NULL WHERE bc_ID = -11"));
    const int billed = AddRow({.hours = 1, .rate = 200, .charges = 200});
    const int deposit = AddRow({.type = -4, .charges = 1000, .category = retainer});
    const int charged = AddRow({.hours = 2, .rate = 200, .charges = 400, .chargedToRetainer = true});
    // The invoice's job-sheet entry has no timekeeper.
    const int jobSheet = AddRow({.type = 3, .charges = 500, .category = -11, .timekeeper = 0});
    window.answers.push_back(Confirm(QDate(2011, 3, 1), QDate(2011, 3, 31)));

    const auto [result, bytes] = Run();

    EXPECT_EQ(result, ExportOutcome::Written(1));
    // The invoice page alone was shown, although three listings lack a code: entries that stay out
    // must not lead to questions about their listings.
    ASSERT_EQ(window.calls.size(), 1u) << "no code asked for the retainer, the invoice category or no timekeeper";
    const std::vector<QStringList> items = ReadLEDES(bytes);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items.at(0).at(4), QStringLiteral("200.00"));
    // Two, not three: the message counts the deposit and the charged entry, while the invoice's
    // own job-sheet entry stays out without a word.
    EXPECT_EQ(prompter->Messages().last(),
              QStringLiteral("2 entries were left out of the LEDES file: retainer deposits and entries charged to "
                             "a retainer are not billed again. They stay unexported."));
    // Count returns the first value of the query, here the flag itself, so 1 means marked and 0
    // not marked.
    const QString exported = QStringLiteral("SELECT de_Exported FROM DataEntryTable WHERE de_ID = ?");
    EXPECT_EQ(Count(exported, {billed}), 1);
    for (const int left : {deposit, charged, jobSheet})
        EXPECT_EQ(Count(exported, {left}), 0) << left;
}

// A file of an older version leaves the flags of its entries unset (NULL)
// rather than 0: such entries are unexported, billed and charged to no
// retainer, and go out like any other.
TEST_F(LEDESExporterTest, EntriesWhoseFlagsAreUnsetGoOutAsUnexported)
{
    const int time = AddRow({.hours = 1, .rate = 200, .charges = 200, .date = QDate(2011, 3, 5)});
    const int expense = AddRow({.type = 1, .charges = 12.5, .date = QDate(2011, 3, 20)});
    // In SQL a comparison with NULL is neither true nor false, so a bare test for de_Exported = 0
    // would pass these rows over. They have to count as 0 wherever the export reads the flags.
    Exec(QStringLiteral("UPDATE DataEntryTable SET de_Exported = NULL, de_ApplyToRetainer = NULL, "
                        "de_HasMark = NULL, de_InvoiceNumber = NULL"));
    window.answers.push_back(Confirm(QDate(2011, 3, 1), QDate(2011, 3, 31)));

    const auto [result, bytes] = Run();

    EXPECT_EQ(result, ExportOutcome::Written(2));
    ASSERT_EQ(window.calls.size(), 1u);
    EXPECT_EQ(window.calls.at(0).firstDate, QDate(2011, 3, 5)) << "the period offered spans the unset entries";
    EXPECT_EQ(window.calls.at(0).lastDate, QDate(2011, 3, 20));
    const std::vector<QStringList> items = ReadLEDES(bytes);
    ASSERT_EQ(items.size(), 2u);
    // 200.00 + 12.50: the total is summed over the unset rows as well, not only the lines.
    EXPECT_EQ(items.at(0).at(4), QStringLiteral("212.50"));
    const QString exported = QStringLiteral("SELECT de_Exported FROM DataEntryTable WHERE de_ID = ?");
    for (const int id : {time, expense})
        EXPECT_EQ(Count(exported, {id}), 1) << id;
}

// The field holds 30 characters, and the last name has the first claim on them. "von
// Hohenzollern-Sigmaringen" takes 28, so the blank after the comma is given up to leave room for
// one letter of the first name. "Hohenzollern-Sigmaringen" takes 24, and with comma and blank four
// letters fit: Maxi.
TEST_F(LEDESExporterTest, TimekeepersGoOutAsLastNameCommaFirstNameInThirtyCharacters)
{
    struct Case {
        // The whole name is used only when both parts are empty. "Madonna" stands as it is, while
        // a first name without a last name goes out without a comma.
        const char* name;
        const char* first;
        const char* last;
        // For "Jean-Paul" the cut would fall after the hyphen, so the hyphen goes too and the text
        // is 29 characters long, not 30.
        const char* written;
    } cases[] = {
        {"Ann Smith", "Ann", "Smith", "Smith, Ann"},
        // A long name is cut in the first name: the last name stays whole.
        {"Karl von Hohenzollern-Sigmaringen", "Karl", "von Hohenzollern-Sigmaringen",
         "von Hohenzollern-Sigmaringen,K"},
        {"Maximiliana Eva Hohenzollern-Sigmaringen", "Maximiliana Eva", "Hohenzollern-Sigmaringen",
         "Hohenzollern-Sigmaringen, Maxi"},
        {"Maria Theresia Walpurgis von Habsburg", "Maria Theresia Walpurgis", "von Habsburg-Lothringen",
         "von Habsburg-Lothringen, Maria"},
        // A cut at a blank or a hyphen leaves neither behind.
        {"Anna-Lena Schmidt-Hohenberger-Wallenstein", "Anna-Lena", "Schmidt-Hohenberger-Wallenst",
         "Schmidt-Hohenberger-Wallenst,A"},
        {"Jean-Paul Montmorency-Laval-Bouin", "Jean-Paul", "Montmorency-Laval-Bouin", "Montmorency-Laval-Bouin, Jean"},
        {"Maria Theresia Walburga Amalia Christina Smith", "Maria Theresia Walburga Amalia Christina", "Smith",
         "Smith, Maria Theresia Walburga"},
        // A last name that fills the field stands alone; a longer one is cut.
        {"Zoë Ødegård-Þórðarsondóttir-Brontë", "Zoë", "Ødegård-Þórðarsondóttir-Brontë",
         "Ødegård-Þórðarsondóttir-Brontë"},
        {"Ann Marie van der Berg-Oostenbrugge Worthington", "Ann Marie", "van der Berg-Oostenbrugge Worthington",
         "van der Berg-Oostenbrugge Wort"},
        // A whole name cut just after its comma ends before it.
        {"Worthington-Smythe-Jonesbury, Alexander", "", "", "Worthington-Smythe-Jonesbury"},
        {"Madonna", "", "", "Madonna"},
        {"Cher", "Cher", "", "Cher"},
        {"Zoë | Brontë", " Zoë", "Brontë|", "Brontë, Zoë"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Exec(QStringLiteral("DELETE FROM DataEntryTable"));
        // The names are passed as parameters, so quotes and accents need no escaping in the SQL.
        Exec(QStringLiteral("UPDATE UserTable SET us_Name = ?, us_FirstName = ?, us_LastName = ? WHERE us_ID = 1"),
             {QString::fromUtf8(c.name), QString::fromUtf8(c.first), QString::fromUtf8(c.last)});
        AddRow({.hours = 1, .rate = 200, .charges = 200});
        window.answers.push_back(Confirm(QDate(2011, 3, 1), QDate(2011, 3, 31)));

        const auto [result, bytes] = Run();

        const std::vector<QStringList> items = ReadLEDES(bytes);
        ASSERT_EQ(items.size(), 1u);
        const QString written = items.at(0).at(21);
        EXPECT_EQ(written.toStdString(), std::string(c.written));
        // Counted in code points. The Ødegård name fills the field with 30 characters but takes
        // more than 30 bytes in UTF-8, so a limit on bytes would cut it too early.
        EXPECT_LE(written.toUcs4().size(), 30);
        EXPECT_FALSE(written.endsWith(QLatin1Char(','))) << "never ends in a comma";
    }
}

// Entries of timekeepers who take turns, in one file and in the next after
// a name changed, each carry their own timekeeper's name.
TEST_F(LEDESExporterTest, EachLineCarriesItsOwnTimekeepersNameAsTheyTakeTurns)
{
    // Timekeeper 3 has the names of timekeeper 1 the other way round, and 2 has only a whole name,
    // so a mix-up between any two of them changes the text.
    Exec(QStringLiteral("INSERT INTO UserTable (us_ID, us_Name, us_FirstName, us_LastName, us_ExtrnRef, us_LEDESRole) "
                        "VALUES (2, 'Bo Lee', '', '', 'BL', 'ASSOC'), (3, 'Smith Ann', 'Smith', 'Ann', 'SA', 'ASSOC')"));
    // A lambda that returns a value cannot use ASSERT, which needs a void function; EXPECT is used
    // in it instead. The underscore is there because export is a C++ keyword.
    const auto export_ = [&](const QDate& day) {
        // i % 3 + 1 runs 1, 2, 3, 1, 2, 3: the timekeeper changes at each line, so a name held
        // over from the line before would show.
        for (int i = 0; i < 6; ++i)
            AddRow({.hours = 1, .rate = 200, .charges = 200, .date = day, .timekeeper = i % 3 + 1});
        window.answers.push_back(Confirm(day, day));
        const auto [result, bytes] = Run();
        EXPECT_EQ(result, ExportOutcome::Written(6));
        std::vector<std::pair<std::string, std::string>> names;
        for (const QStringList& item : ReadLEDES(bytes))
            names.emplace_back(item.at(17).toStdString(), item.at(21).toStdString());
        return names;
    };
    using Names = std::vector<std::pair<std::string, std::string>>;
    const Names first = {{"AS", "Smith, Ann"}, {"BL", "Bo Lee"}, {"SA", "Ann, Smith"},
                         {"AS", "Smith, Ann"}, {"BL", "Bo Lee"}, {"SA", "Ann, Smith"}};
    EXPECT_EQ(export_(QDate(2011, 3, 5)), first);
    // Only the last name changes and the code AS stays. A name remembered by code or ID from the
    // first export would come out as Smith again in the second.
    Exec(QStringLiteral("UPDATE UserTable SET us_LastName = 'Jones' WHERE us_ID = 1"));
    const Names next = {{"AS", "Jones, Ann"}, {"BL", "Bo Lee"}, {"SA", "Ann, Smith"},
                        {"AS", "Jones, Ann"}, {"BL", "Bo Lee"}, {"SA", "Ann, Smith"}};
    EXPECT_EQ(export_(QDate(2011, 3, 6)), next);
}

// Timekeepers with the classifications data of every age holds: each goes
// out in the form the receiver takes, and one the form cannot carry is
// asked for on the employee page before anything is written.
TEST_F(LEDESExporterTest, ClassificationsGoOutInTheFormTheReceiverTakesAndTheRestAreAskedFor)
{
    using Form = LEDESClassification::Form;
    // A row without an answer is translated, or passed on, without a question: blanks and letter
    // case are forgiven, as "oc " and "tempat" show. A row with an answer must be asked for,
    // either because the code has no counterpart, as PARALG in the original form, or because it
    // could mean two, as OT in the revised one.
    struct Case {
        Form form;
        const char* stored;
        const char* written;
        const char* answer; // given on the employee page, where the stored code is asked for
    } cases[] = {
        {Form::Revised, "PT", "PARTNR", nullptr},
        {Form::Revised, "AS", "ASSOC", nullptr},
        {Form::Revised, "oc ", "OFCOUN", nullptr},
        {Form::Revised, "LA", "LGLAST", nullptr},
        {Form::Revised, "PARALG", "PARALG", nullptr},
        {Form::Revised, "tempat", "TEMPAT", nullptr},
        {Form::Revised, "OT", "CLKSEC", "CLKSEC"},   // or NBOTHR: the user says which
        {Form::Revised, "SECRET", "NBOTHR", "NBOTHR"}, // no LEDES code at all
        {Form::Revised, "XX", "DOCRAT", "DOCRAT"},
        {Form::Original, "PT", "PT", nullptr},
        {Form::Original, "PARTNR", "PT", nullptr},
        {Form::Original, "ASSOC", "AS", nullptr},
        {Form::Original, "OFCOUN", "OC", nullptr},
        {Form::Original, "LGLAST", "LA", nullptr},
        {Form::Original, "CLKSEC", "OT", nullptr},
        {Form::Original, "NBOTHR", "OT", nullptr},
        {Form::Original, "OT", "OT", nullptr},
        {Form::Original, "PARALG", "LA", "LA"}, // no original code
        {Form::Original, "CLERK", "OT", "OT"},
    };
    // The forms take turns over one data file, each with its own timekeepers, entries and recorded
    // calls.
    for (const Form form : {Form::Revised, Form::Original}) {
        SCOPED_TRACE(form == Form::Revised ? "revised" : "original");
        Prefs::BoolPrefs(Prefs::kLedesOriginalClassifications) = form == Form::Original;
        Exec(QStringLiteral("DELETE FROM DataEntryTable"));
        // The fixture's own timekeeper goes as well, so the table holds the cases of this form and
        // nothing else.
        Exec(QStringLiteral("DELETE FROM UserTable"));
        window.calls.clear();
        std::map<QString, QString> expected; // by timekeeper code
        QStringList asked;
        int id = 0;
        for (const Case& c : cases) {
            if (c.form != form)
                continue;
            // Counted after the check of the form, so the IDs and the codes T1, T2 and so on run
            // without gaps in each round.
            ++id;
            const QString code = QStringLiteral("T%1").arg(id);
            Exec(QStringLiteral("INSERT INTO UserTable (us_ID, us_Name, us_FirstName, us_LastName, us_ExtrnRef, "
                                "us_LEDESRole) VALUES (?, ?, 'Pat', ?, ?, ?)"),
                 {id, QStringLiteral("Pat %1").arg(code), code, code, QString::fromLatin1(c.stored)});
            AddRow({.hours = 1, .rate = 200, .charges = 200, .timekeeper = id});
            // Keyed by the timekeeper's code, because the lines need not come in the order of the
            // cases.
            expected[code] = QString::fromLatin1(c.written);
            if (c.answer)
                asked << code;
        }
        // The order of the two answers matters: the first serves the invoice page, the second the
        // employee page.
        window.answers.push_back(Confirm(QDate(2011, 3, 1), QDate(2011, 3, 31)));
        QStringList listed;
        // The locals are captured by reference, which holds because the answer is called inside
        // Run(), while they still exist.
        window.answers.push_back([&](RecordSet* missing) {
            // The user picks the classifications on the page.
            LEDESCodeList page(LEDESCodeList::Kind::Timekeepers, true, db, form);
            page.Fill(missing);
            for (int row = 0; row < page.RowCount(); ++row) {
                listed << page.Code(row);
                // A row of the page is traced back to its case by the stored code. This works
                // because, within one form, the codes that need an answer differ from each other.
                const QString stored =
                    Value(QStringLiteral("SELECT us_LEDESRole FROM UserTable WHERE us_ID = ?"), {page.ID(row)})
                        .toString();
                for (const Case& c : cases) {
                    if (c.form == form && c.answer && QString::fromLatin1(c.stored) == stored) {
                        EXPECT_TRUE(page.PickClassification(row, QString::fromLatin1(c.answer)));
                    }
                }
            }
            // Picking alone changes the page; the picks reach the data file, where the export
            // reads them, through Save.
            EXPECT_TRUE(page.Save());
            // A code page gives back no period or numbers; that the optional holds a value is what
            // confirms the page.
            return std::optional<InvoiceInfo>(InvoiceInfo{});
        });

        const auto [result, bytes] = Run();

        EXPECT_EQ(result, ExportOutcome::Written(static_cast<int>(expected.size())));
        ASSERT_EQ(window.calls.size(), 2u);
        EXPECT_EQ(window.calls.at(1).page, DataExporter::kEmployeePage);
        // Both lists are sorted because this test is about who is asked for, not about the order
        // on the page.
        listed.sort();
        asked.sort();
        EXPECT_EQ(listed, asked) << "exactly the timekeepers whose classification the file cannot carry";
        std::map<QString, QString> written;
        // The reader is told which classifications belong to this form, so a code of the other
        // form in the file counts as an error even where the map below would not reveal it.
        for (const QStringList& item :
             ReadLEDES(bytes, form == Form::Revised ? RevisedClassifications() : OriginalClassifications()))
            written[item.at(17)] = item.at(22);
        EXPECT_EQ(written, expected);
    }
}

// The answer to the question for a stored code the form cannot carry is
// kept for that form: the stored code stays for the other form, and neither
// form asks again.
TEST_F(LEDESExporterTest, AnAnswerForOneFormIsKeptForItAndNeverReplacesTheStoredCodeOfTheOther)
{
    using Form = LEDESClassification::Form;
    // Each case runs three steps over one timekeeper: the form that has to ask, the other form,
    // which can carry the stored code, and the first form again, which must now use the kept
    // answer.
    struct Step {
        Form form;
        const char* answer; // nullptr: not asked
        const char* written;
    };
    struct Case {
        const char* stored;
        std::vector<Step> steps;
        const char* question; // of the first step
    } cases[] = {
        {"OT",
         {{Form::Revised, "NBOTHR", "NBOTHR"}, {Form::Original, nullptr, "OT"}, {Form::Revised, nullptr, "NBOTHR"}},
         "The classification stored for Ann Smith is OT \u2013 Other (revised code CLKSEC or NBOTHR). It stands for "
         "more than one of the revised classifications this file is written in. Pick the one this file sends: it is "
         "kept for files of revised classifications, and OT stays stored for files of original classifications."},
        {"PARALG",
         {{Form::Original, "LA", "LA"}, {Form::Revised, nullptr, "PARALG"}, {Form::Original, nullptr, "LA"}},
         "The classification stored for Ann Smith is PARALG \u2013 Paralegal. It has no counterpart among the "
         "original classifications this file is written in. Pick the one this file sends: it is kept for files of "
         "original classifications, and PARALG stays stored for files of revised classifications."},
    };
    int day = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // The second case gives the same timekeeper a new stored code. Its step in the revised
        // form writes PARALG, so the NBOTHR answered earlier for OT does not stick to the
        // timekeeper once the stored code has changed.
        Exec(QStringLiteral("UPDATE UserTable SET us_LEDESRole = ? WHERE us_ID = 1"), {QString::fromLatin1(c.stored)});
        bool first = true;
        for (const Step& step : c.steps) {
            Prefs::BoolPrefs(Prefs::kLedesOriginalClassifications) = step.form == Form::Original;
            // Each step gets a day and a period of its own, March 1 to 6 over both cases, so a run
            // sees its own entry alone.
            const QDate date(2011, 3, day++);
            AddRow({.hours = 1, .rate = 200, .charges = 200, .date = date});
            window.calls.clear();
            window.answers.push_back(Confirm(date, date));
            QString question;
            // Where no question is expected no answer is queued. Should the page appear all the
            // same, it would be cancelled and the outcome would be Stopped.
            if (step.answer) {
                window.answers.push_back([&](RecordSet* missing) {
                    LEDESCodeList page(LEDESCodeList::Kind::Timekeepers, true, db, step.form);
                    page.Fill(missing);
                    EXPECT_EQ(page.RowCount(), 1);
                    // Read while the page exists; it is a local of this answer and gone when the
                    // export goes on.
                    question = page.Question(0);
                    EXPECT_TRUE(page.PickClassification(0, QString::fromLatin1(step.answer)));
                    EXPECT_TRUE(page.Save());
                    return std::optional<InvoiceInfo>(InvoiceInfo{});
                });
            }
            const auto [result, bytes] = Run();
            EXPECT_EQ(result, ExportOutcome::Written(1));
            EXPECT_EQ(window.calls.size(), step.answer ? 2u : 1u) << "asked only where the form needs an answer";
            // The wording is checked in the first step only, the one for which the case gives a
            // text.
            if (first) {
                EXPECT_EQ(question.toStdString(), QString::fromUtf8(c.question).toStdString());
            }
            first = false;
            const std::vector<QStringList> items = ReadLEDES(
                bytes, step.form == Form::Revised ? RevisedClassifications() : OriginalClassifications());
            ASSERT_EQ(items.size(), 1u);
            EXPECT_EQ(items.at(0).at(22), QString::fromLatin1(step.written));
            // The stored code is never replaced.
            EXPECT_EQ(Value(QStringLiteral("SELECT us_LEDESRole FROM UserTable WHERE us_ID = 1")).toString(),
                      QString::fromLatin1(c.stored));
        }
    }
}

TEST_F(LEDESExporterTest, CancellingTheQuestionForAClassificationWritesAndMarksNothing)
{
    Exec(QStringLiteral("UPDATE UserTable SET us_LEDESRole = 'OT' WHERE us_ID = 1"));
    AddRow({.hours = 1, .rate = 200, .charges = 200});
    // One answer only, so the employee page that follows finds none.
    window.answers.push_back(Confirm(QDate(2011, 3, 1), QDate(2011, 3, 31), 40));

    const auto [result, bytes] = Run(); // the employee page is cancelled

    EXPECT_EQ(result, ExportOutcome::Stopped());
    ASSERT_EQ(window.calls.size(), 2u);
    EXPECT_EQ(window.calls.at(1).page, DataExporter::kEmployeePage);
    EXPECT_EQ(window.calls.at(1).rows, 1);
    EXPECT_TRUE(bytes.isEmpty());
    EXPECT_EQ(Unexported(), 1);
    // An invalid value means that no number has been stored at all: the confirmed 40 must not be
    // kept when the export stops.
    EXPECT_FALSE(StoredSerial().isValid());
    EXPECT_EQ(Value(QStringLiteral("SELECT us_LEDESRole FROM UserTable WHERE us_ID = 1")).toString(),
              QStringLiteral("OT"));
}

TEST_F(LEDESExporterTest, EachClientIsAnInvoiceOfItsOwnAndALeftOutClientStaysUnexported)
{
    AddClients();
    // The rows are added out of order, by client and by date, so the order in the file has to come
    // from the export.
    AddRow({.hours = 1, .rate = 200, .charges = 200, .date = QDate(2011, 3, 9), .project = 3, .client = carter});
    AddRow({.hours = 1.5, .rate = 200, .charges = 300, .markup = 10, .date = QDate(2011, 3, 2)});
    const int leftOut = AddRow({.hours = 1, .rate = 150, .charges = 150, .project = 2, .client = baker});
    AddRow({.type = 1, .charges = 12.5, .date = QDate(2011, 3, 1), .project = 3, .client = carter});
    // Confirm gives a ready answer; the lambda around it adds the client to leave out. The lambda
    // needs this as well because baker is a member of the fixture.
    auto confirm = Confirm(QDate(2011, 3, 1), QDate(2011, 3, 31), 20, 1500);
    window.answers.push_back([=, this](RecordSet* rows) {
        auto info = confirm(rows);
        info->LeftOutClients = {baker};
        return info;
    });

    const auto [result, bytes] = Run();

    // Three entries make four lines, since the entry for Acme has a markup.
    EXPECT_EQ(result, ExportOutcome::Written(3));
    const std::vector<QStringList> items = ReadLEDES(bytes);
    QStringList seen;
    // Carter gets 1501 although Baker stands between the two by name: a client left out takes no
    // invoice number.
    for (const QStringList& item : items)
        seen << QStringList{item.at(1), item.at(2), item.at(4), item.at(8), item.at(12)}.join(QLatin1Char('|'));
    // Clients by name (letter case ignored), numbered from 1500 up; line
    // items numbered on through the file, each client's by date.
    EXPECT_EQ(seen.join(QLatin1Char('\n')).toStdString(),
              QStringList({QStringLiteral("1500|ACME01|330.00|20|30.00"),
                           QStringLiteral("1500|ACME01|330.00|21|300.00"),
                           QStringLiteral("1501|CAR01|212.50|22|12.50"),
                           QStringLiteral("1501|CAR01|212.50|23|200.00")})
                  .join(QLatin1Char('\n'))
                  .toStdString());
    EXPECT_EQ(Count(QStringLiteral("SELECT de_Exported FROM DataEntryTable WHERE de_ID = ?"), {leftOut}), 0);
    EXPECT_EQ(Unexported(), 1);
    EXPECT_EQ(Rows(QStringLiteral("SELECT lin_Number || ' ' || lin_ClientName FROM LEDESInvoiceNumberTable ORDER "
                                  "BY lin_Number")),
              (QStringList{QStringLiteral("1500 Acme"), QStringLiteral("1501 carter")}));
    // Started at 20, four lines written, so 24 is next.
    EXPECT_EQ(StoredSerial(), QVariant(24));
}

TEST_F(LEDESExporterTest, ALargeFileOfManyClientsIsWrittenInvoiceByInvoiceWithTotalsTheDataFileSummed)
{
    // Six clients whose names sort as the program compares them (letter case
    // ignored, accented letters after the plain ones), thousands of entries
    // of half cents, markups and write-offs, more than a megabyte of text,
    // and entries lacking a code in the middle of the invoices.
    AddClients();
    // The two lists run side by side: the code at an index belongs to the client at that index,
    // and clients.indexOf finds it again further down.
    QList<int> clients{client, baker, carter};
    QStringList codes{QStringLiteral("ACME01"), QStringLiteral("BAK01"), QStringLiteral("CAR01")};
    const QStringList more{QStringLiteral("Zed"), QStringLiteral("ábc"), QStringLiteral("Émile")};
    for (int k = 0; k < more.size(); ++k) {
        const int id = AddClient(more.at(k));
        codes << QStringLiteral("X%1").arg(k);
        Exec(QStringLiteral("UPDATE ClientTable SET cl_Code = ? WHERE cl_ID = ?"), {codes.last(), id});
        // Projects 1 to 3 come with AddClients, so the new ones start at 4; the loop below relies
        // on project c + 1 belonging to client c.
        AddProject(4 + k, id, QStringLiteral(" M-%1 ").arg(400 + k), more.at(k));
        clients << id;
    }
    // A code of blanks, a code that is no text (bytes) and a classification no
    // receiver takes count as missing; blanks around a code do not.
    const int blank = AddCategoryRow(QStringLiteral("Blank"), 200);
    Exec(QStringLiteral("UPDATE BillCatTable SET bc_ExtrnRef = ' \t' WHERE bc_ID = ?"), {blank});
    const int numbered = AddCategoryRow(QStringLiteral("Numbered"), 200);
    Exec(QStringLiteral("UPDATE BillCatTable SET bc_ExtrnRef = x'3137' WHERE bc_ID = ?"), {numbered});
    Exec(QStringLiteral("UPDATE BillCatTable SET bc_ExtrnRef = ' A102 ' WHERE bc_ID = ?"), {research});
    Exec(QStringLiteral("INSERT INTO UserTable (us_ID, us_Name, us_ExtrnRef, us_LEDESRole) VALUES (2, 'Bo', 'BO', "
                        "'NOPE')"));

    // Divisible by six, so each client starts with 1000 entries before those lacking a code are
    // taken off.
    constexpr int kEntries = 6000;
    std::map<int, qint64> expectedCents; // by client
    std::map<int, int> expectedEntries;
    int missing = 0;
    // One transaction around the inserts: SQLite would otherwise commit each of the 6000 rows by
    // itself, which is slow.
    Exec(QStringLiteral("BEGIN"));
    for (int i = 0; i < kEntries; ++i) {
        // Neighbouring entries belong to different clients, so the export has to bring each
        // invoice together from rows spread over the table.
        const int c = i % 6;
        const bool expense = i % 4 == 3;
        Row row;
        row.client = clients.at(c);
        row.project = c + 1;
        row.type = expense ? 1 : 0;
        row.date = QDate(2011, 3, 1).addDays(i % 31);
        row.note = QStringLiteral("Entry %1 of the large file").arg(i);
        // In tenths of a cent; half a cent rounds up.
        qint64 tenths = 0;
        // A quarter is 250 tenths of a cent and a quarter hour at 200 is 50000. The last term adds
        // nothing, half a cent or a whole cent, depending on i % 3.
        if (expense) {
            row.hours = i % 5;
            row.rate = 0.25;
            tenths = (i % 5) * 250 + (i % 3) * 5;
        } else {
            row.hours = (i % 8 + 1) * 0.25;
            row.rate = 200;
            tenths = (i % 8 + 1) * 50000 + (i % 3) * 5;
        }
        row.charges = static_cast<double>(tenths) / 1000;
        // The expected amounts are figured in whole numbers, apart from the program's rounding in
        // doubles. For i = 60 the charges are 250.00, the markup 31.25 and the write-off 0.125,
        // rounded to 0.13, so the entry bills 281.12.
        const qint64 net = (tenths + 5) / 10;
        qint64 billed = net;
        if (i % 3 == 0) {
            row.markup = 12.5;
            billed += (net * 125 + 500) / 1000;
        }
        if (i % 5 == 0) {
            row.writeoff = 0.125;
            billed -= 13;
        }
        bool lacks = false;
        // One entry lacks one thing: the second condition is looked at only when the first fails,
        // so missing counts entries and not codes.
        if (!expense && i % 97 == 0) {
            row.category = i % 2 ? blank : numbered;
            lacks = true;
        } else if (i % 101 == 0) {
            row.timekeeper = 2;
            lacks = true;
        }
        AddRow(row);
        // The entry is in the data file by now but is kept out of the expected sums. If the export
        // counted it in an invoice total, that total would differ.
        if (lacks) {
            ++missing;
            continue;
        }
        expectedCents[row.client] += billed;
        ++expectedEntries[row.client];
    }
    Exec(QStringLiteral("COMMIT"));
    window.answers.push_back(Confirm(QDate(2011, 3, 1), QDate(2011, 3, 31), 7, 3000));
    // SaveCodes with an empty action confirms a code page without entering anything, so the codes
    // stay missing. The number of answers leaves room for more pages than the two kinds of missing
    // code need.
    for (int i = 0; i < 4; ++i)
        window.answers.push_back(SaveCodes([] {}));

    const auto [result, bytes] = Run();

    EXPECT_EQ(result, ExportOutcome::Written(kEntries - missing));
    // The export has to be longer than one megabyte, or the test would no longer be about a large
    // file.
    EXPECT_GT(bytes.size(), 1 << 20);
    const std::vector<QStringList> items = ReadLEDES(bytes);
    // Invoice by invoice in the clients' order, each numbered on from 3000,
    // the line items numbered on through the file.
    const QList<int> order{client, baker, carter, clients.at(3), clients.at(4), clients.at(5)};
    QStringList invoices;
    std::map<QString, qint64> totals;
    qint64 line = 7;
    for (const QStringList& item : items) {
        const QString invoice = item.at(1) + QLatin1Char(' ') + item.at(2) + QLatin1Char(' ') + item.at(4);
        // Only equal neighbours are folded together. An invoice broken up by lines of another
        // client would be listed twice and fail the comparison.
        if (invoices.isEmpty() || invoices.last() != invoice)
            invoices << invoice;
        EXPECT_EQ(item.at(8).toLongLong(), line++);
    }
    QStringList expected;
    for (int k = 0; k < order.size(); ++k) {
        const qint64 cents = expectedCents[order.at(k)];
        // The cents are padded to two digits, so 5 becomes 05; without that 12.05 would be
        // expected as 12.5.
        expected << QStringLiteral("%1 %2 %3.%4")
                        .arg(3000 + k)
                        .arg(codes.at(clients.indexOf(order.at(k))))
                        .arg(cents / 100)
                        .arg(cents % 100, 2, 10, QLatin1Char('0'));
    }
    EXPECT_EQ(invoices.join(QLatin1Char('\n')).toStdString(), expected.join(QLatin1Char('\n')).toStdString());
    EXPECT_EQ(Unexported(), missing);
    // After the loop, line stands one past the last number seen, which is the number to be stored.
    EXPECT_EQ(StoredSerial(), QVariant(line));
    // Smallest, largest and count together show six numbers without a gap or a repeat.
    EXPECT_EQ(Rows(QStringLiteral("SELECT MIN(lin_Number) || '-' || MAX(lin_Number) || ' ' || COUNT(*) FROM "
                                  "LEDESInvoiceNumberTable")),
              QStringList{QStringLiteral("3000-3005 6")});
}

TEST_F(LEDESExporterTest, LineNumbersBeyondTheLargestWholeNumberAreRefusedNeverWrapped)
{
    // The next number is stored as well as the last one written. From top - 1 one line fits and
    // top is stored; from top the next would be top + 1, which an int cannot hold, so the export
    // is refused before anything is written.
    constexpr int top = std::numeric_limits<int>::max();
    struct Case {
        int first;
        ExportOutcome result;
        QVariant stored;
    } cases[] = {
        {top - 1, ExportOutcome::Written(1), QVariant(top)},
        {top, ExportOutcome::Failed(), QVariant(7)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        Exec(QStringLiteral("DELETE FROM DataEntryTable"));
        Exec(QStringLiteral("DELETE FROM LEDESInfoTable"));
        // A known number is stored beforehand, so the refused case can show that it was left
        // alone.
        Exec(QStringLiteral("INSERT INTO LEDESInfoTable (le_LastSerialNum) VALUES (7)"));
        AddRow({.hours = 1, .rate = 200, .charges = 200});
        window.answers.push_back(Confirm(QDate(2011, 3, 1), QDate(2011, 3, 31), c.first));

        const auto [result, bytes] = Run();

        EXPECT_EQ(result, c.result);
        EXPECT_EQ(StoredSerial(), c.stored);
        EXPECT_EQ(Unexported(), c.result.IsWritten() ? 0 : 1);
        if (!c.result.IsWritten()) {
            EXPECT_TRUE(bytes.isEmpty());
            EXPECT_EQ(prompter->Messages().last(),
                      QStringLiteral("The line items of this export cannot be numbered from 2147483647: line item "
                                     "numbers end at 2147483647. Please enter a smaller first item number. Nothing "
                                     "was exported."));
        } else {
            ASSERT_EQ(ReadLEDES(bytes).size(), 1u);
            EXPECT_EQ(ReadLEDES(bytes).at(0).at(8), QString::number(top - 1));
        }
    }
}

TEST_F(LEDESExporterTest, EntriesLackingACodeAreLeftOutUnmarkedAndTold)
{
    // With legal terms on, the message below speaks of a Matter.
    Prefs::BoolPrefs(Prefs::kLegalTerms) = true;
    Exec(QStringLiteral("INSERT INTO UserTable (us_ID, us_Name, us_ExtrnRef, us_LEDESRole) VALUES (2, 'Bo', '', 'ASSOC')"));
    // A project without a number; its entry is the one counted under missing Matter information.
    AddProject(2, client, QString(), QStringLiteral("No number"));
    const int uncoded = AddCategoryRow(QStringLiteral("Uncoded"));
    Exec(QStringLiteral("UPDATE BillCatTable SET bc_ExtrnRef = NULL WHERE bc_ID = ?"), {uncoded});
    const int kept = AddRow({.hours = 1, .rate = 200, .charges = 200, .note = QStringLiteral("Kept")});
    const int noCode = AddRow({.hours = 1, .rate = 200, .charges = 200, .timekeeper = 2});
    AddRow({.hours = 1, .rate = 200, .charges = 200, .project = 2});
    AddRow({.hours = 1, .rate = 200, .charges = 200, .category = uncoded});
    // Its category row is gone.
    AddRow({.hours = 1, .rate = 200, .charges = 200, .category = 999});
    // The user left the codes empty on every page.
    window.answers.push_back(Confirm(QDate(2011, 3, 1), QDate(2011, 3, 31), 40));
    // Three code pages come up, for the category, the timekeeper and the project, and each is
    // confirmed without a change. Confirming without a code leaves out the entries concerned;
    // cancelling would stop the whole export.
    for (int i = 0; i < 3; ++i)
        window.answers.push_back(SaveCodes([] {}));

    const auto [result, bytes] = Run();

    EXPECT_EQ(result, ExportOutcome::Written(1));
    ExpectGolden(bytes, QStringLiteral("missing-codes.txt"));
    ASSERT_EQ(ReadLEDES(bytes).size(), 1u);
    // The two entries under billing category are the one whose category has no code and the one
    // whose category no longer exists. For the latter there is no listing to ask about, so this
    // message is where the user hears of it.
    EXPECT_EQ(prompter->Messages().last(),
              QStringLiteral("There was a problem exporting some entries.\n\n"
                             "1 entry could not be exported because of missing employee information.\n"
                             "2 entries could not be exported because of missing billing category information.\n"
                             "1 entry could not be exported because of missing Matter information.\n"));
    EXPECT_EQ(Unexported(), 4);
    EXPECT_EQ(Count(QStringLiteral("SELECT de_Exported FROM DataEntryTable WHERE de_ID = ?"), {kept}), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT de_Exported FROM DataEntryTable WHERE de_ID = ?"), {noCode}), 0);
    // The entries left out used no line number.
    EXPECT_EQ(StoredSerial(), QVariant(41));
}

TEST_F(LEDESExporterTest, APeriodWithoutEntriesWritesTheOpeningLinesAlone)
{
    AddRow({.hours = 1, .rate = 200, .charges = 200, .date = QDate(2011, 5, 2)});
    // The stored number equals the confirmed one, so any move shows as a change.
    Exec(QStringLiteral("INSERT INTO LEDESInfoTable (le_LastSerialNum) VALUES (12)"));
    window.answers.push_back(Confirm(QDate(2011, 3, 1), QDate(2011, 3, 31), 12));

    const auto [result, bytes] = Run();

    // An empty period is a finished export of nothing, not a stop or a failure, and still produces
    // a valid file.
    EXPECT_EQ(result, ExportOutcome::Written(0));
    ExpectGolden(bytes, QStringLiteral("empty-period.txt"));
    EXPECT_TRUE(ReadLEDES(bytes).empty());
    EXPECT_EQ(Unexported(), 1);
    EXPECT_EQ(StoredSerial(), QVariant(12));
}

TEST_F(LEDESExporterTest, LineNumbersAndInvoiceNumbersCarryOverFromOneExportToTheNext)
{
    AddRow({.hours = 1, .rate = 200, .charges = 200, .markup = 20, .date = QDate(2011, 3, 2)});
    AddRow({.hours = 2, .rate = 200, .charges = 400, .date = QDate(2011, 3, 20)});
    AddRow({.hours = 3, .rate = 200, .charges = 600, .date = QDate(2011, 4, 2)});
    // First export: the period the user narrowed to March, from the
    // proposed first number 1.
    window.answers.push_back(Confirm(QDate(2011, 3, 1), QDate(2011, 3, 20), 1, 1002));
    // The invoice number 1002 is given by hand; the line number is the 1 that the page proposes on
    // a data file without a stored number.
    const auto [first, firstBytes] = Run();
    ASSERT_EQ(first, ExportOutcome::Written(2));
    ASSERT_EQ(window.calls.size(), 1u);
    EXPECT_EQ(window.calls.at(0).page, 0);
    EXPECT_EQ(window.calls.at(0).startNum, 1);
    // The page proposes the span of the unexported entries, March 2 to April 2; the confirmed
    // period ends on March 20 and so leaves the third entry for later.
    EXPECT_EQ(window.calls.at(0).firstDate, QDate(2011, 3, 2));
    EXPECT_EQ(window.calls.at(0).lastDate, QDate(2011, 4, 2));
    // Two entries and one markup line, numbered 1 to 3, which is why 4 is stored next.
    EXPECT_EQ(ReadLEDES(firstBytes).size(), 3u);
    EXPECT_EQ(StoredSerial(), QVariant(4));
    EXPECT_EQ(Rows(QStringLiteral("SELECT lin_Number FROM LEDESInvoiceNumberTable")), QStringList{QStringLiteral("1002")});
    EXPECT_EQ(Unexported(), 1);

    window.answers.push_back(Confirm(QDate(2011, 4, 1), QDate(2011, 4, 30), 4, 1003));
    const auto [second, secondBytes] = Run();
    EXPECT_EQ(second, ExportOutcome::Written(1));
    EXPECT_EQ(window.calls.at(1).startNum, 4);
    // The March entries are marked by now, so the proposed period starts with the one that is
    // left.
    EXPECT_EQ(window.calls.at(1).firstDate, QDate(2011, 4, 2));
    const std::vector<QStringList> items = ReadLEDES(secondBytes);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items.at(0).at(8), QStringLiteral("4"));
    EXPECT_EQ(items.at(0).at(1), QStringLiteral("1003"));
    EXPECT_EQ(StoredSerial(), QVariant(5));
}

TEST_F(LEDESExporterTest, StoppingOnAnyPageWritesAndMarksNothing)
{
    AddRow({.hours = 1, .rate = 200, .charges = 200});
    Exec(QStringLiteral("INSERT INTO LEDESInfoTable (le_LastSerialNum) VALUES (9)"));
    // Neither client has an entry, and the client page lists them both the same. Categories and
    // timekeepers are different: those are asked for only when an entry to export uses them.
    Exec(QStringLiteral("INSERT INTO ClientTable (cl_Name, cl_Code) VALUES ('No code', NULL)"));
    Exec(QStringLiteral("INSERT INTO ClientTable (cl_Name, cl_Code) VALUES ('Blank code', '  ')"));

    // Cancel on the invoice page.
    auto [result, bytes] = Run();
    EXPECT_EQ(result, ExportOutcome::Stopped());
    EXPECT_TRUE(bytes.isEmpty());
    EXPECT_EQ(Prefs::ShortPrefs(Prefs::kLastLedesInvoiceNumber), 1001);

    // Cancel on the client page, which lists the clients whose code is
    // NULL or blank; the confirmed invoice number stays free.
    window.answers.push_back(Confirm(QDate(2011, 3, 1), QDate(2011, 3, 31), 9, 1500));
    // std::tie assigns to the two names bound above, so the second run needs no new ones.
    std::tie(result, bytes) = Run();
    EXPECT_EQ(result, ExportOutcome::Stopped());
    EXPECT_TRUE(bytes.isEmpty());
    // One call from the first run and two from the second, its invoice page and its client page.
    ASSERT_EQ(window.calls.size(), 3u);
    EXPECT_EQ(window.calls.at(2).page, DataExporter::kClientPage);
    EXPECT_EQ(window.calls.at(2).rows, 2);
    EXPECT_TRUE(prompter->Messages().last().startsWith(
        QStringLiteral("Quillmark Manager needs you to enter some missing client codes required for the LEDES export")));
    EXPECT_EQ(Prefs::ShortPrefs(Prefs::kLastLedesInvoiceNumber), 1001);
    // The table is created when numbers are recorded for the first time; that it does not exist
    // shows that the confirmed 1500 was not recorded, and so the next number stays 1001.
    EXPECT_FALSE(db->TableExists(QStringLiteral("LEDESInvoiceNumberTable")));
    EXPECT_EQ(InvoiceNumbers::GetNextLEDESInvoiceNum(), 1001);
    EXPECT_EQ(Unexported(), 1);
    EXPECT_EQ(StoredSerial(), QVariant(9));
}

TEST_F(LEDESExporterTest, ACheckThatCannotReadTheDataFileStopsTheExport)
{
    AddRow({.hours = 1, .rate = 200, .charges = 200});
    // Renaming the table makes the checks that read projects fail, while the entries themselves
    // can still be read.
    Exec(QStringLiteral("ALTER TABLE ProjectTable RENAME TO ProjectsGone"));
    window.answers.push_back(Confirm(QDate(2011, 3, 1), QDate(2011, 3, 31)));

    const auto [result, bytes] = Run();

    // The failure ends as Stopped. It must not pass for a check that found nothing missing, or the
    // export would go on without having looked.
    EXPECT_EQ(result, ExportOutcome::Stopped());
    EXPECT_TRUE(bytes.isEmpty());
    EXPECT_EQ(prompter->Messages().last(),
              QStringLiteral("There was a problem reading the database. Nothing was exported."));
    EXPECT_EQ(Unexported(), 1);
}

// Listings lacking their codes are asked for only when an entry to export
// uses them: a category and a timekeeper no entry uses are never asked for,
// nor are those of entries exported already.
TEST_F(LEDESExporterTest, OnlyListingsThatEntriesToExportUseAreAskedForTheirCodes)
{
    const int unused = AddCategoryRow(QStringLiteral("Unused"), 100);
    const int done = AddCategoryRow(QStringLiteral("Done"), 100);
    Exec(QStringLiteral("UPDATE BillCatTable SET bc_ExtrnRef = NULL WHERE bc_ID IN (?, ?)"), {unused, done});
    // Timekeeper 2 has no entry and timekeeper 3 only one that is exported already. Both lack a
    // code, so either would be listed if the check did not look at the entries.
    Exec(QStringLiteral("INSERT INTO UserTable (us_ID, us_Name, us_ExtrnRef, us_LEDESRole) "
                        "VALUES (2, 'Nobody', '', ''), (3, 'Gone', ' ', 'OT')"));
    AddRow({.hours = 1, .rate = 200, .charges = 200});
    const int exported = AddRow({.hours = 1, .rate = 100, .charges = 100, .category = done, .timekeeper = 3});
    Exec(QStringLiteral("UPDATE DataEntryTable SET de_Exported = 1 WHERE de_ID = ?"), {exported});
    window.answers.push_back(Confirm(QDate(2011, 3, 1), QDate(2011, 3, 31)));

    const auto [result, bytes] = Run();

    EXPECT_EQ(result, ExportOutcome::Written(1));
    // Only one answer was queued as well, so another page would have stopped the export.
    EXPECT_EQ(window.calls.size(), 1u) << "the invoice page alone";
    EXPECT_EQ(ReadLEDES(bytes).size(), 1u);
}

TEST_F(LEDESExporterTest, TheCodePagesComeInTheirOrderAndTheirCodesAreUsed)
{
    // A missing value can be NULL or an empty text; the test uses NULL for the classification and
    // an empty text for the category code.
    Exec(QStringLiteral("UPDATE UserTable SET us_LEDESRole = NULL WHERE us_ID = 1"));
    Exec(QStringLiteral("UPDATE BillCatTable SET bc_ExtrnRef = '' WHERE bc_ID = ?"), {research});
    AddRow({.hours = 1, .rate = 200, .charges = 200});
    window.answers.push_back(Confirm(QDate(2011, 3, 1), QDate(2011, 3, 31)));
    // The first of the two goes to the category page and the second to the employee page. In the
    // wrong order, the codes would still end up in the table, but the page numbers checked below
    // fix the order in which they are asked for.
    window.answers.push_back(SaveCodes([&] {
        Exec(QStringLiteral("UPDATE BillCatTable SET bc_ExtrnRef = 'L110' WHERE bc_ID = ?"), {research});
    }));
    window.answers.push_back(
        SaveCodes([&] { Exec(QStringLiteral("UPDATE UserTable SET us_LEDESRole = 'ASSOC' WHERE us_ID = 1")); }));

    const auto [result, bytes] = Run();

    EXPECT_EQ(result, ExportOutcome::Written(1));
    ASSERT_EQ(window.calls.size(), 3u);
    EXPECT_EQ(window.calls.at(1).page, DataExporter::kCategoryPage);
    EXPECT_EQ(window.calls.at(2).page, DataExporter::kEmployeePage);
    const std::vector<QStringList> items = ReadLEDES(bytes);
    ASSERT_EQ(items.size(), 1u);
    // The codes saved while the export was running are in the file, so the entries are read after
    // the pages and not before.
    EXPECT_EQ(items.at(0).at(16), QStringLiteral("L110"));
    EXPECT_EQ(items.at(0).at(22), QStringLiteral("ASSOC"));
}

// --- Through the main window's export -------------------------------------------

namespace {

// The same data file, run through the main window: these tests cover the saved file, the marks and
// the message to the user, which Run() passes by.
class LEDESDataExportTest : public LEDESExporterTest {
protected:
    LEDESDataExportTest()
    {
        // Selects the LEDES format for the export, and the options dialog is answered at once,
        // since nobody is there to close it.
        Prefs::ShortPrefs(Prefs::kTimeExportFormat) = 1;
        dialogs.dataExport = [] { return true; };
    }
};

} // namespace

TEST_F(LEDESDataExportTest, TheSavedFileHasNoByteOrderMarkAndTheCountIsOfEntriesWritten)
{
    // The preference concerns text files in general. A byte order mark would stand before the
    // first line of a LEDES file and make it unreadable to a receiver that expects the format's
    // name there.
    DataExport::UseUTFPref() = 1;
    AddRow({.hours = 1, .rate = 200, .charges = 200});
    // This category has no row, so no page comes up for it and one answer is enough.
    AddRow({.hours = 1, .rate = 200, .charges = 200, .category = 999});
    window.answers.push_back(Confirm(QDate(2011, 3, 1), QDate(2011, 3, 31)));
    const QString file = OutFile(QStringLiteral("Quillmark data.txt"));

    ExportThroughMainWindow(file);

    // The preference outlives the test and is put back before the checks.
    DataExport::UseUTFPref() = 0;
    // The count is of entries written, one out of two.
    EXPECT_EQ(prompter->Messages().last(), QStringLiteral("Finished saving 1 new entry."));
    EXPECT_EQ(ReadLEDES(TempFolders::ReadAll(file)).size(), 1u);
    EXPECT_EQ(Unexported(), 1);
    EXPECT_FALSE(db->InTransaction());
}

TEST_F(LEDESDataExportTest, AFailedMarkingLeavesNoFileAndMarksNothing)
{
    AddRow({.hours = 1, .rate = 200, .charges = 200});
    // The helper runs the export while the marks are refused, over an earlier file with the
    // contents given here. The first function does the export; the second adds the check that
    // belongs to this format, that no line number was stored.
    ExpectRefusedMarksLeaveNoFile(
        QStringLiteral(".txt"), "an earlier file\n",
        RefusedMarksText(QStringLiteral("LEDES file")),
        1,
        [&](const QString& file) {
            window.answers.push_back(Confirm(QDate(2011, 3, 1), QDate(2011, 3, 31), 5));
            ExportThroughMainWindow(file);
        },
        [&] { EXPECT_FALSE(StoredSerial().isValid()); });
}

// A file that cannot take its place once its marks are in: the marks and
// the invoice numbers the file recorded are given back at once, so the
// numbers are offered again and the entries go out with the next file.
TEST_F(LEDESDataExportTest, AFileThatCannotTakeItsPlaceGivesBackItsMarksAndItsNumbers)
{
    AddClients();
    AddRow({.hours = 1, .rate = 200, .charges = 200});
    AddRow({.hours = 1, .rate = 150, .charges = 150, .project = 2, .client = baker});
    // Two clients from 4242 take 4242 and 4243, far from the 1001 that is offered when nothing has
    // been used.
    window.answers.push_back(Confirm(QDate(2011, 3, 1), QDate(2011, 3, 31), 5, 4242));
    const QString file = OutFile(QStringLiteral("blocked.txt"));
    // Once the marks are in, something else takes the file's name: a
    // folder that is not empty, which no file can replace.
    DataExport::StepHook() = [&](const char* step) {
        if (std::string(step) == "marked") {
            // Checked from inside the export: at this step the numbers are recorded, so their
            // absence at the end shows that they were taken back and not that they were never
            // written.
            EXPECT_EQ(Rows(QStringLiteral("SELECT lin_Number FROM LEDESInvoiceNumberTable ORDER BY 1")),
                      (QStringList{QStringLiteral("4242"), QStringLiteral("4243")}));
            EXPECT_TRUE(QDir().mkpath(file + QStringLiteral("/inside")));
        }
    };
    ExportThroughMainWindow(file);
    // The hook outlives this test and holds references to its locals; left in place, the next
    // export would call it after they are gone.
    DataExport::StepHook() = {};

    const QString told = prompter->Messages().last();
    EXPECT_TRUE(told.startsWith(QStringLiteral("The LEDES file \"%1\" could not be written").arg(file)))
        << told.toStdString();
    EXPECT_TRUE(told.endsWith(QStringLiteral("The chosen file was left as it was, and no entry was marked as exported.")))
        << told.toStdString();
    EXPECT_EQ(Unexported(), 2);
    EXPECT_TRUE(Rows(QStringLiteral("SELECT lin_Number FROM LEDESInvoiceNumberTable")).isEmpty());
    // Nothing may remain of the pending export, since its marks and numbers have already been
    // given back.
    EXPECT_TRUE(Rows(QStringLiteral("SELECT pe_ID FROM PendingExportTable")).isEmpty());
    // 1001 again, not 4244: the record of the last invoice number used goes back along with the
    // rows.
    EXPECT_EQ(InvoiceNumbers::GetNextLEDESInvoiceNum(), 1001);
    EXPECT_FALSE(db->InTransaction());
}

TEST_F(LEDESDataExportTest, CodesTypedOnACodePageStayWhenALaterPageIsCancelled)
{
    Exec(QStringLiteral("UPDATE ClientTable SET cl_Code = '' WHERE cl_ID = ?"), {client});
    Exec(QStringLiteral("UPDATE BillCatTable SET bc_ExtrnRef = '' WHERE bc_ID = ?"), {research});
    AddRow({.hours = 1, .rate = 200, .charges = 200});
    // Two answers for three pages: the invoice page and the client page are confirmed, the
    // category page is not.
    window.answers.push_back(Confirm(QDate(2011, 3, 1), QDate(2011, 3, 31)));
    window.answers.push_back(SaveCodes([&] {
        Exec(QStringLiteral("UPDATE ClientTable SET cl_Code = 'NEW' WHERE cl_ID = ?"), {client});
    }));
    const QString file = OutFile(QStringLiteral("stopped.txt"));

    ExportThroughMainWindow(file); // the category page is cancelled

    EXPECT_FALSE(QFile::exists(file));
    // The code typed on the client page is the user's own work on the listing, so it is kept apart
    // from the export and not undone with it.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ClientTable WHERE cl_Code = 'NEW'")), 1);
    EXPECT_EQ(Unexported(), 1);
    EXPECT_FALSE(db->InTransaction());
}

// An older file holds one client's name composed and the same name
// decomposed: the plan numbers the invoices in the order the entries come,
// the data file's, so every export writes both, and one with only some of
// its clients too.
TEST_F(LEDESExporterTest, ClientsOfOneNameInTwoUnicodeFormsEachGetTheirInvoice)
{
    // The é is one character here, and further down an e followed by a combining accent. Both look
    // the same on screen and are equal under Unicode's rules, but differ when compared character
    // by character.
    const int composed = AddClient(QStringLiteral("Chlo\u00E9 Partners"));
    Exec(QStringLiteral("UPDATE ClientTable SET cl_Code = 'CH1' WHERE cl_ID = ?"), {composed});
    AddProject(4, composed, QStringLiteral("CH1-01"), QStringLiteral("Dossier"));
    const int decomposed = AddClient(QStringLiteral("Chloe\u0301 Partners"));
    Exec(QStringLiteral("UPDATE ClientTable SET cl_Code = 'CH2' WHERE cl_ID = ?"), {decomposed});
    AddProject(5, decomposed, QStringLiteral("CH2-01"), QStringLiteral("Dossier"));
    const int lower = AddClient(QStringLiteral("chloe partners"));
    Exec(QStringLiteral("UPDATE ClientTable SET cl_Code = 'CH3' WHERE cl_ID = ?"), {lower});
    AddProject(6, lower, QStringLiteral("CH3-01"), QStringLiteral("Dossier"));
    // A decomposed letter sorts as its composed form, after "Mz".
    const int muller = AddClient(QStringLiteral("Mu\u0308ller GmbH"));
    Exec(QStringLiteral("UPDATE ClientTable SET cl_Code = 'MU1' WHERE cl_ID = ?"), {muller});
    AddProject(7, muller, QStringLiteral("MU1-01"), QStringLiteral("Audit"));
    const int mz = AddClient(QStringLiteral("Mz Holdings"));
    Exec(QStringLiteral("UPDATE ClientTable SET cl_Code = 'MZ1' WHERE cl_ID = ?"), {mz});
    AddProject(8, mz, QStringLiteral("MZ1-01"), QStringLiteral("Audit"));
    // The decomposed twin's entry is added before the composed one's, yet its invoice comes
    // second, so the order in which the entries were typed does not decide.
    AddRow({.hours = 1, .rate = 200, .charges = 200, .project = 5, .client = decomposed});
    AddRow({.hours = 2, .rate = 200, .charges = 400, .project = 4, .client = composed});
    AddRow({.hours = 1, .rate = 100, .charges = 100, .project = 6, .client = lower});
    AddRow({.hours = 1, .rate = 150, .charges = 150});
    AddRow({.hours = 1, .rate = 150, .charges = 150, .project = 7, .client = muller});
    AddRow({.hours = 1, .rate = 150, .charges = 150, .project = 8, .client = mz});

    const struct {
        const char* what;
        // With the composed twin left out, the other moves up from 1503 to 1502 and the later ones
        // follow without a gap.
        QList<int> leftOut;
        std::vector<const char*> invoices; // number|client code
    } cases[] = {
        {"every client", {}, {"1500|ACME01", "1501|CH3", "1502|CH1", "1503|CH2", "1504|MZ1", "1505|MU1"}},
        {"the decomposed one alone of the twins", {composed}, {"1500|ACME01", "1501|CH3", "1502|CH2", "1503|MZ1", "1504|MU1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The first case marks its entries, so the marks are cleared for the second.
        Exec(QStringLiteral("UPDATE DataEntryTable SET de_Exported = 0"));
        auto confirm = Confirm(QDate(2011, 3, 1), QDate(2011, 3, 31), 20, 1500);
        const QList<int> leftOut = c.leftOut;
        window.answers.push_back([=](RecordSet* rows) {
            auto info = confirm(rows);
            info->LeftOutClients = leftOut;
            return info;
        });
        // The messages pile up over both cases; mid(told) looks only at those of this run.
        const qsizetype told = prompter->Messages().size();
        const auto [result, bytes] = Run();
        EXPECT_EQ(result, ExportOutcome::Written(6 - int(c.leftOut.size())));
        EXPECT_EQ(prompter->Messages().mid(told), QStringList()) << "nothing is refused";
        QStringList seen;
        for (const QStringList& item : ReadLEDES(bytes)) {
            const QString invoice = item.at(1) + QLatin1Char('|') + item.at(2);
            // This only gathers which invoice belongs to which client. That the twins' lines are
            // not mixed is left to ReadLEDES and to the outcome.
            if (!seen.contains(invoice))
                seen << invoice;
        }
        QStringList wanted;
        for (const char* invoice : c.invoices)
            wanted << QString::fromLatin1(invoice);
        EXPECT_EQ(seen, wanted);
    }
}

// Another program writes to the data file after the export read the
// invoices it will write and before it reads their entries: the export
// stops, writes and marks nothing and takes no number, and says what it
// found; where nothing changed it writes the file.
TEST_F(LEDESExporterTest, EntriesChangedByAnotherProgramDuringTheExportStopItWithWhatWasFound)
{
    const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    ASSERT_FALSE(shell.isEmpty()) << "the sqlite3 shell reads the data file back";
    // A separate process has its own connection to the data file, so it sees only what has been
    // committed, and what it writes comes from outside the program's connection.
    const auto sqlite = [&](const QString& sql) {
        QProcess process;
        process.start(shell, {db->FilePath(), sql});
        EXPECT_TRUE(process.waitForFinished(30000));
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        // The shell ends its output with a line break, which trimmed() takes off.
        return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    };
    AddClients();
    const struct {
        const char* what;
        // Each case upsets a different check: the number of entries, the total alone, a client
        // with no entries left, and the order of the clients. In the second case de_EntryTotal
        // stays at 200.00 while the export finds 300.00, so it figures the amount from the
        // charges.
        const char* meanwhile; // run by the other program; %1 Acme's entry, %2 Baker's client id
        const char* told;      // empty: the file is written
    } cases[] = {
        // First: it takes its numbers, which the later ones leave as they are.
        {"nothing changes", "SELECT 1", ""},
        {"an entry is added",
         "INSERT INTO DataEntryTable (de_JobID, de_Client, de_Category, de_Timekeeper, de_Type, de_Hours, "
         "de_BillingRate, de_Charges, de_MarkupAmt, de_WriteoffAmount, de_Tax1, de_Tax2, de_Tax3, de_EntryDate, "
         "de_Note, de_Exported, de_EntryTotal, de_ApplyToRetainer) SELECT de_JobID, de_Client, de_Category, "
         "de_Timekeeper, de_Type, de_Hours, de_BillingRate, de_Charges, de_MarkupAmt, de_WriteoffAmount, de_Tax1, "
         "de_Tax2, de_Tax3, de_EntryDate, de_Note, de_Exported, de_EntryTotal, de_ApplyToRetainer FROM "
         "DataEntryTable WHERE de_ID = %1",
         "The invoice for \"Acme\" came to 2 entries, 2 line items and a total of 400.00 while the file was "
         "written, where the entries read before it held 1 entry, 1 line item and a total of 200.00: the entries "
         "changed meanwhile. Nothing was exported."},
        {"an entry's hours change", "UPDATE DataEntryTable SET de_Hours = 1.5, de_Charges = 300 WHERE de_ID = %1",
         "The invoice for \"Acme\" came to 1 entry, 1 line item and a total of 300.00 while the file was written, "
         "where the entries read before it held 1 entry, 1 line item and a total of 200.00: the entries changed "
         "meanwhile. Nothing was exported."},
        {"a client's entries are exported elsewhere", "UPDATE DataEntryTable SET de_Exported = 1 WHERE de_Client = %2",
         "The invoice for \"Baker\" came to 0 entries, 0 line items and a total of 0.00 while the file was written, "
         "where the entries read before it held 1 entry, 1 line item and a total of 150.00: the entries changed "
         "meanwhile. Nothing was exported."},
        {"a client is renamed to sort first", "UPDATE ClientTable SET cl_Name = 'Aaron' WHERE cl_ID = %2",
         "The entries of \"Acme\" came after those of \"Baker\", out of the order in which their invoices are "
         "numbered. Nothing was exported."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // New rows for each case, since the case before may have added, changed or marked some.
        Exec(QStringLiteral("DELETE FROM DataEntryTable"));
        Exec(QStringLiteral("UPDATE ClientTable SET cl_Name = 'Baker' WHERE cl_ID = ?"), {baker});
        const int acmeEntry = AddRow({.hours = 1, .rate = 200, .charges = 200});
        AddRow({.hours = 1, .rate = 150, .charges = 150, .project = 2, .client = baker});
        window.answers.push_back(Confirm(QDate(2011, 3, 1), QDate(2011, 3, 31), 20, 1500));
        const qsizetype before = prompter->Messages().size();
        // What the file holds of the numbers given, read by the other program.
        const auto numbers = [&] {
            return sqlite(QStringLiteral("SELECT (SELECT group_concat(lin_Number) FROM LEDESInvoiceNumberTable) || "
                                         "'|' || (SELECT group_concat(le_LastSerialNum) FROM LEDESInfoTable)"));
        };
        const QString told = QString::fromLatin1(c.told);
        // Not read in the first case, because the invoice number table is created only when
        // numbers are recorded and the query would fail without it.
        const QString numbersBefore = told.isEmpty() ? QString() : numbers();

        LEDESExporter exporter;
        // SaveAsLEDES shows the pages and reads what the invoices will hold; WriteData reads the
        // entries again and writes them. Run() does both in one go, so the two are called singly
        // here to let the other program in between.
        ASSERT_TRUE(exporter.SaveAsLEDES());
        sqlite(QString::fromLatin1(c.meanwhile)
                   .replace(QStringLiteral("%1"), QString::number(acmeEntry))
                   .replace(QStringLiteral("%2"), QString::number(baker)));
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        const ExportOutcome result = exporter.WriteData(out);

        if (told.isEmpty()) {
            EXPECT_EQ(result, ExportOutcome::Written(2));
            EXPECT_EQ(prompter->Messages().mid(before), QStringList());
            EXPECT_EQ(ReadLEDES(out.data()).size(), 2u);
            // Two invoices from 1500, and two lines from 20, which leaves 22 as the next line
            // number.
            EXPECT_EQ(numbers(), QStringLiteral("1500,1501|22"));
            continue;
        }
        EXPECT_EQ(result, ExportOutcome::Failed());
        EXPECT_EQ(prompter->Messages().mid(before), QStringList{told});
        // The change is found only while the entries are read for writing, and still no part of a
        // file may have reached the output.
        EXPECT_TRUE(out.data().isEmpty()) << out.data().toStdString();
        // A caller marks entries and gives back numbers by these two lists, so after a failure
        // both have to be empty.
        EXPECT_TRUE(exporter.Written.isEmpty());
        EXPECT_TRUE(exporter.RecordedNumbers.isEmpty());
        // Read back by the other program: no entry of this export is marked,
        // no invoice number recorded and the line numbers not moved on.
        EXPECT_EQ(sqlite(QStringLiteral("SELECT COUNT(*) FROM DataEntryTable WHERE de_Exported <> 0 AND de_Client <> %1")
                             .arg(baker)),
                  QStringLiteral("0"));
        // The numbers left by the first case stand unchanged, so a failed export uses up neither
        // an invoice number nor a line number.
        EXPECT_EQ(numbers(), numbersBefore);
    }
}
