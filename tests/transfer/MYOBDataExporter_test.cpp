// The AccountEdge activity-slips export: the fixed forms of its fields, a
// golden file of tricky entries read back as AccountEdge reads it, the
// entries left out for missing codes, and the marks through the main
// window's export.
#include "ExportOutcomePrint.h"
#include "LEDESTestFile.h"

#include "support/TempFolders.h"
#include "transfer/DataExport.h"
#include "transfer/MYOBDataExporter.h"

#include <QBuffer>
#include <algorithm>
#include <QFile>
#include <cstdlib>

namespace {

// The macro must expand to a plain string literal, since it is joined to the rest at compile time.
// cleanPath folds the ".." away in the text alone, so "fixtures/../transfer" becomes "transfer"
// without a look at the disk.
QString slipsGoldenPath(const QString& name)
{
    return QDir::cleanPath(QStringLiteral(QM_TEST_FIXTURES "/../transfer/golden/accountedge/") + name);
}

// The written bytes equal the golden file (QM_UPDATE_GOLDEN=1 rewrites it).
void ExpectSlipsGolden(const QByteArray& written, const QString& name)
{
    // An update run writes the file and then goes on to the comparison below, which reads back
    // what was just written. A failed write ends this helper but not the test that called it,
    // because ASSERT_TRUE returns from the enclosing function only.
    const QString path = slipsGoldenPath(name);
    if (qEnvironmentVariable("QM_UPDATE_GOLDEN") == QLatin1String("1")) {
        ASSERT_TRUE(TempFolders::WriteAll(path, written));
    }
    EXPECT_EQ(QString::fromUtf8(written).toStdString(), QString::fromUtf8(TempFolders::ReadAll(path)).toStdString())
        << name.toStdString();
}

// A field as a spreadsheet reads it: between double quotes, with every
// quote inside doubled, it is the text inside with the pairs halved; a
// field that is not quoted holds no quote.
QString slipUnquoted(const QString& field)
{
    // The size check keeps a field that is one single quote from counting as its own opening and
    // closing quote. It falls through to the last check and fails there.
    if (field.size() >= 2 && field.startsWith(QLatin1Char('"')) && field.endsWith(QLatin1Char('"'))) {
        QString inner = field.mid(1, field.size() - 2);
        // The pairs are taken out of a copy, so that a quote still there has no partner: a""b"
        // leaves ab" and fails. The original is then halved, and """Quoted"" start" comes back as
        // "Quoted" start.
        EXPECT_FALSE(QString(inner).remove(QStringLiteral("\"\"")).contains(QLatin1Char('"')))
            << "a lone quote inside " << field.toStdString();
        return inner.replace(QStringLiteral("\"\""), QStringLiteral("\""));
    }
    EXPECT_FALSE(field.contains(QLatin1Char('"'))) << "a quote in an unquoted field " << field.toStdString();
    return field;
}

// A number of the slips file ("-12.34") in hundredths.
qint64 slipHundredths(const QString& text)
{
    // The sign comes from the text, because the whole part of "-0.50" is a zero that cannot carry
    // it: 0 * 100 + 50 gives 50, turned to -50 at the end. Exactly two decimals are required, as
    // "0.5" would give 5. ReadSlips checks that form before any amount is worked out.
    const bool negative = text.startsWith(QLatin1Char('-'));
    const QStringList parts = text.mid(negative ? 1 : 0).split(QLatin1Char('.'));
    const qint64 value = parts.value(0).toLongLong() * 100 + parts.value(1).toLongLong();
    return negative ? -value : value;
}

// What AccountEdge bills for a slip, in cents: units x rate to the cent
// (halves away from zero), plus the adjustment, which it adds.
qint64 slipBilledCents(const QStringList& slip)
{
    // Hundredths times hundredths are ten-thousandths, so dividing by 100 gives cents, in whole
    // numbers throughout. For 0.33 units at 200.00 that is 33 * 20000 = 660000, or 6600 cents; an
    // entry of 66.67 then needs an adjustment of 0.67 to bill 6667.
    const qint64 product = slipHundredths(slip.value(7)) * slipHundredths(slip.value(8));
    qint64 amount = product / 100;
    // Division cuts toward zero and the remainder takes the product's sign, so its size is
    // compared and the step follows the sign. A product of -150 gives -1 with a remainder of -50,
    // and becomes -2.
    if (2 * std::llabs(product % 100) >= 100)
        amount += product < 0 ? -1 : 1;
    return amount + slipHundredths(slip.value(11));
}

// Reads a slips file as AccountEdge's import does: UTF-8 without a
// byte-order mark, LF line ends, the 20-name header, then 20 tab-separated
// fields per slip, each unquoted as a spreadsheet does; dates MM/DD/YYYY,
// units and amounts with two decimals and a digit before the point, and
// every slip with its activity, job and card id. Gives the slips' fields;
// adds a test failure for each rule broken.
std::vector<QStringList> ReadSlips(const QByteArray& bytes)
{
    // The checks are EXPECTs because ASSERT macros cannot be used in a function that returns a
    // value. Reading therefore goes on after a broken rule, and the places where that would run
    // out of range have guards of their own.
    std::vector<QStringList> slips;
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF")) << "byte-order mark";
    EXPECT_FALSE(bytes.contains('\r'));
    const QString text = QString::fromUtf8(bytes);
    // Bytes that are not UTF-8 decode to replacement characters, which encode to other bytes, so
    // the round trip shows them up.
    EXPECT_EQ(text.toUtf8(), bytes) << "not UTF-8";
    EXPECT_TRUE(text.endsWith(QLatin1Char('\n')));
    // The final line end makes split give one empty piece more, which is dropped so that it does
    // not count as a slip. An empty file splits into a single empty piece and so ends up as the
    // "no header" failure.
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    if (lines.isEmpty()) {
        ADD_FAILURE() << "no header";
        return slips;
    }
    // Length, beginning and end pin the header without repeating all of it. The same 263 is asked
    // of HeaderLine() in the format test.
    EXPECT_EQ(lines.at(0).size(), 263);
    EXPECT_TRUE(lines.at(0).startsWith(QStringLiteral("Emp. Co./Last Name\tEmp. First Name\tSlip ID\tDate\t")));
    EXPECT_TRUE(lines.at(0).endsWith(QStringLiteral("\tEmp. Card ID\tEmp. Record ID")));
    // This is the form slipHundredths depends on: a digit before the point and two after it.
    static const QRegularExpression number(QStringLiteral("^-?\\d+\\.\\d\\d$"));
    // Only the shape is tested, month 01 to 12 and day 01 to 31, not whether the month has that
    // day.
    static const QRegularExpression date(QStringLiteral("^(0[1-9]|1[0-2])/(0[1-9]|[12]\\d|3[01])/\\d{4}$"));
    for (int i = 1; i < lines.size(); ++i) {
        SCOPED_TRACE(lines.at(i).toStdString());
        QStringList fields;
        // Splitting before unquoting works because CleanField turns tabs inside a text into
        // spaces, so a tab in the line is a separator even within quotes.
        for (const QString& field : lines.at(i).split(QLatin1Char('\t')))
            fields << slipUnquoted(field);
        EXPECT_EQ(fields.size(), 20);
        // A slip with another number of fields is left out of the result, since the at() calls
        // below would go out of range. The caller's count of slips then falls short too.
        if (fields.size() != 20)
            continue;
        // An entry without a date gives an empty field, as DateText(0) does, so the form is asked
        // of filled dates only.
        if (!fields.at(3).isEmpty()) {
            EXPECT_TRUE(date.match(fields.at(3)).hasMatch()) << fields.at(3).toStdString();
        }
        // Units, rate and adjustment, the three fields slipBilledCents works with. Indexes count
        // from 0 while the failure text gives the column from 1.
        for (int f : {7, 8, 11}) {
            EXPECT_TRUE(number.match(fields.at(f)).hasMatch()) << f + 1 << ": " << fields.at(f).toStdString();
        }
        // Activity, job and card id. An entry lacking one of them should have been left out by the
        // exporter, so a blank here means that the filter let it through.
        for (int f : {4, 9, 18}) {
            EXPECT_FALSE(fields.at(f).trimmed().isEmpty()) << "code " << f + 1;
        }
        // The exporter fills none of these columns. Names, slip id, client and note are not in any
        // of the lists, because they may be either filled or empty.
        for (int f : {6, 12, 13, 14, 15, 16, 17, 19}) {
            EXPECT_TRUE(fields.at(f).isEmpty()) << f + 1;
        }
        slips.push_back(fields);
    }
    return slips;
}

// Names the first user, whose entries then give "Smith" and "Ann" as the first two fields of a
// slip. Tests add entries and codes to the database, call Run and compare its bytes with the marks
// left in the tables.
class MYOBDataExporterTest : public LEDESTestFile {
protected:
    MYOBDataExporterTest()
    {
        Exec(QStringLiteral("UPDATE UserTable SET us_FirstName = 'Ann', us_LastName = 'Smith' WHERE us_ID = 1"));
    }

    // The exporter is kept in "last" after the run, so that a test can still ask it for Written
    // and LeftOut. A second Run replaces it, so those values belong to the latest run only.
    std::pair<ExportOutcome, QByteArray> Run()
    {
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        last = std::make_unique<MYOBDataExporter>();
        const ExportOutcome result = last->ExportData(out);
        return {result, out.data()};
    }
    // Asks the table and not the exporter, so it shows the mark as it was really stored.
    bool Exported(int id) const
    {
        return Count(QStringLiteral("SELECT de_Exported FROM DataEntryTable WHERE de_ID = ?"), {id}) == 1;
    }

    // Null until the first Run, so a test must not read from it earlier.
    std::unique_ptr<MYOBDataExporter> last;
};

} // namespace

TEST(MYOBSlipFormat, FieldsTakeOneFixedFormWhateverTheLocale)
{
    // German writes a comma for the decimals and may group thousands with points, so a number
    // formatted by the default locale would come out as "1234,50" or "1.234,50" and fail below.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(MYOBDataExporter::NumberText(0.5), QStringLiteral("0.50"));
    EXPECT_EQ(MYOBDataExporter::NumberText(1234.5), QStringLiteral("1234.50"));
    EXPECT_EQ(MYOBDataExporter::NumberText(-12), QStringLiteral("-12.00"));
    // The double nearest to 0.285 lies just under it, so plain formatting to two decimals would
    // give "0.28". The text must round the decimal value as a person reads it.
    EXPECT_EQ(MYOBDataExporter::NumberText(0.285), QStringLiteral("0.29"));
    // A value that rounds to zero must lose its minus sign as well; plain formatting would keep it
    // as "-0.00".
    EXPECT_EQ(MYOBDataExporter::NumberText(-0.001), QStringLiteral("0.00"));
    EXPECT_EQ(MYOBDataExporter::DateText(Utilities::DateInteger(QDate(2011, 3, 5))), QStringLiteral("03/05/2011"));
    EXPECT_EQ(MYOBDataExporter::DateText(0), QString());
    // The default locale is shared by the whole process, so German must not last into other tests.
    // The checks above are EXPECTs, which do not return early, so this line is reached even when
    // one of them fails.
    QLocale::setDefault(QLocale::c());
    // Each control character becomes one space, so CR LF gives two, and the line separator U+2028
    // is treated alike. The quotes around q bring on the doubling and the outer pair.
    EXPECT_EQ(MYOBDataExporter::CleanField(QStringLiteral("a\tb\r\nc\nd\re\u2028f \"q\" =1")),
              QStringLiteral("\"a b  c d e f \"\"q\"\" =1\""));
    // Three quotes open the result: the outer one, then the doubled quote of the text itself. A
    // field without a quote, as in the next check, gets no outer pair.
    EXPECT_EQ(MYOBDataExporter::CleanField(QStringLiteral("\"Quoted\" start")), QStringLiteral("\"\"\"Quoted\"\" start\""));
    EXPECT_EQ(MYOBDataExporter::CleanField(QStringLiteral("plain =1")), QStringLiteral("plain =1"));
    EXPECT_EQ(MYOBDataExporter::HeaderLine().size(), 263);
    // Nineteen tabs separate twenty names, the field count ReadSlips asks of each slip.
    EXPECT_EQ(MYOBDataExporter::HeaderLine().count(QLatin1Char('\t')), 19);
}

TEST_F(MYOBDataExporterTest, TrickyEntriesMatchTheGoldenFileAndAreAllMarked)
{
    // The tab in the first name, the quotes in the last name and the spaces around the reference
    // must come out as "Zoë Jo", Brontë "Z" and "ZB-7": cleaned, kept and trimmed.
    Exec(QStringLiteral("INSERT INTO UserTable (us_ID, us_Name, us_FirstName, us_LastName, us_ExtrnRef) "
                        "VALUES (2, 'Zoë', 'Zoë\tJo', 'Brontë \"Z\"', ' ZB-7 ')"));
    const int other = AddClient(QStringLiteral("Müller & Söhne\r\nGmbH"));
    // A client with an empty code brings up the client page, where a cancel stops the export. The
    // slip itself shows the client's name, not this code.
    Exec(QStringLiteral("UPDATE ClientTable SET cl_Code = 'MS' WHERE cl_ID = ?"), {other});
    AddProject(2, other, QStringLiteral("J\t200"), QStringLiteral("Audit"));
    Prefs::BytePrefs(Prefs::kStandardRateMode) = 2;
    Exec(QStringLiteral("UPDATE ProjectTable SET pr_BillRate = 95.5 WHERE pr_ID = 2"));
    const int standard = 0;
    // The data file's standard-rate category.
    Exec(QStringLiteral("UPDATE BillCatTable SET bc_ExtrnRef = 'STD' WHERE bc_ID = 0"));

    // Date, category, timekeeper and project are left to the defaults, which the first slip below
    // shows as 03/05/2011, A102, AS and M-100.
    const int plain = AddRow({.hours = 1.5, .rate = 200, .charges = 300, .note = QStringLiteral("Plain")});
    // The note tries to start a new line and new fields of its own. Units times rate make 50.00
    // and the write-off goes into the adjustment as -0.50, so the slip bills 49.50.
    const int tricky = AddRow({.hours = 0.25, .rate = 200, .charges = 50, .writeoff = 0.5,
                               .date = QDate(2011, 12, 31),
                               .note = QStringLiteral("Tab\there, CRLF\r\nTRNS\tforged, quote \"x\", =SUM(A1)"),
                               .timekeeper = 2, .project = 2});
    Exec(QStringLiteral("UPDATE DataEntryTable SET de_Client = ? WHERE de_ID = ?"), {other, tricky});
    // Forty times 11 characters and 4 more make 444, enough to show that a note is neither cut nor
    // wrapped.
    const QString longNote = QString(QStringLiteral("Long note, ")).repeated(40) + QStringLiteral("end.");
    AddRow({.hours = 12, .rate = 200, .charges = 2400, .date = QDate(2011, 3, 6), .note = longNote});
    // Standard-rate work takes its project's rate.
    AddRow({.hours = 2, .rate = 95.5, .charges = 191, .date = QDate(2011, 3, 7), .note = QStringLiteral("Standard"),
            .category = standard, .project = 2});
    // Writes category 0 straight into the entry, so its slip takes the code STD whatever AddRow
    // makes of a zero.
    Exec(QStringLiteral("UPDATE DataEntryTable SET de_Category = 0 WHERE de_Note = 'Standard'"));
    // A tiny expense with a slip id of its own and no client.
    const int small = AddRow({.type = 1, .hours = 1, .rate = 0.25, .charges = 0.25, .date = QDate(2011, 3, 8),
                              .note = QStringLiteral("Copies")});
    // With client 0 the client field stays empty and the entry is still exported, so a missing
    // client is no reason to leave an entry out. The entry's own id goes into the slip id column.
    Exec(QStringLiteral("UPDATE DataEntryTable SET de_EntryID = 'S-0042', de_Client = 0 WHERE de_ID = ?"), {small});

    const auto [result, bytes] = Run();

    EXPECT_EQ(result, ExportOutcome::Written(5)) << prompter->Messages().join(QLatin1Char('|')).toStdString();
    // The golden file pins the exact bytes, quoting included, while ReadSlips below proves that
    // those bytes read back to the intended texts.
    ExpectSlipsGolden(bytes, QStringLiteral("tricky.txt"));
    const std::vector<QStringList> slips = ReadSlips(bytes);
    // An ASSERT, because the checks below index slips 0 to 4.
    ASSERT_EQ(slips.size(), 5u);
    EXPECT_EQ(static_cast<int>(slips.size()), result.entries);
    EXPECT_EQ(last->Written.size(), 5);
    EXPECT_EQ(Unexported(), 0);
    EXPECT_TRUE(Exported(plain));
    // In date order: 03/05 plain, 03/06 long, 03/07 standard, 03/08 small,
    // 12/31 tricky.
    const QStringList& first = slips.at(0);
    // The third field is empty as this entry has no slip id, and the seventh is one of the columns
    // left blank in each slip.
    EXPECT_EQ(first.mid(0, 11), (QStringList{QStringLiteral("Smith"), QStringLiteral("Ann"), QString(),
                                             QStringLiteral("03/05/2011"), QStringLiteral("A102"),
                                             QStringLiteral("Acme"), QString(), QStringLiteral("1.50"),
                                             QStringLiteral("200.00"), QStringLiteral("M-100"),
                                             QStringLiteral("Plain")}));
    EXPECT_EQ(first.at(18), QStringLiteral("AS"));
    EXPECT_EQ(slips.at(1).at(10), longNote);
    EXPECT_EQ(slips.at(2).at(8), QStringLiteral("95.50"));
    EXPECT_EQ(slips.at(2).at(4), QStringLiteral("STD"));
    EXPECT_EQ(slips.at(3).at(2), QStringLiteral("S-0042"));
    EXPECT_EQ(slips.at(3).at(5), QString());
    EXPECT_EQ(slips.at(3).at(8), QStringLiteral("0.25"));
    const QStringList& last5 = slips.at(4);
    // These are the texts after unquoting. In the file this name is written with an outer pair and
    // with both inner quotes doubled.
    EXPECT_EQ(last5.at(0), QStringLiteral("Brontë \"Z\""));
    EXPECT_EQ(last5.at(1), QStringLiteral("Zoë Jo"));
    EXPECT_EQ(last5.at(3), QStringLiteral("12/31/2011"));
    EXPECT_EQ(last5.at(5), QStringLiteral("Müller & Söhne  GmbH"));
    EXPECT_EQ(last5.at(7), QStringLiteral("0.25"));
    EXPECT_EQ(last5.at(9), QStringLiteral("J 200"));
    // The forged TRNS line stays inside the note: its tab is one space, and the CR LF before it
    // two.
    EXPECT_EQ(last5.at(10), QStringLiteral("Tab here, CRLF  TRNS forged, quote \"x\", =SUM(A1)"));
    // The write-off lowers what AccountEdge bills.
    EXPECT_EQ(last5.at(11), QStringLiteral("-0.50"));
    EXPECT_EQ(last5.at(18), QStringLiteral("ZB-7"));
    EXPECT_TRUE(Exported(tricky));
    // All codes are there, so the run must neither ask for any nor report an entry left out.
    EXPECT_TRUE(prompter->Messages().isEmpty()) << prompter->Messages().join(QLatin1Char('|')).toStdString();
}

TEST_F(MYOBDataExporterTest, EverySlipBillsWhatItsEntryBills)
{
    // Bill, units and rate are worked out by hand. A markup or write-off leaves units and rate
    // alone and shows up in the adjustment: 1.50 x 200.00 with 10 % bills 330.00, so 30.00 must
    // come from there.
    struct Case {
        const char* what;
        Row row;
        // With 12.5 % on 256.52 the exact sum is 288.585, which rounds away from zero to 28859.
        // With 5 % on 100.00 less 20.00 it is 8500.
        qint64 bill; // cents: net charges with their markup, less the write-off
        const char* units;
        // An entry that has only an amount is billed as one unit at that amount, and a credit puts
        // its minus sign on the rate, not on the units.
        const char* rate;
    } cases[] = {
        {"time", {.hours = 1.5, .rate = 200, .charges = 300}, 30000, "1.50", "200.00"},
        {"time with a 10 % markup", {.hours = 1.5, .rate = 200, .charges = 300, .markup = 10}, 33000, "1.50", "200.00"},
        {"a half-cent markup", {.hours = 1, .rate = 256.52, .charges = 256.52, .markup = 12.5}, 28859, "1.00", "256.52"},
        {"a write-off", {.hours = 2, .rate = 150, .charges = 300, .writeoff = 50}, 25000, "2.00", "150.00"},
        {"markup and write-off", {.hours = 1, .rate = 100, .charges = 100, .markup = 5, .writeoff = 20}, 8500, "1.00",
         "100.00"},
        {"twenty minutes", {.hours = 1.0 / 3, .rate = 200, .charges = 66.67}, 6667, "0.33", "200.00"},
        {"copies", {.type = 1, .hours = 250, .rate = 0.1, .charges = 25}, 2500, "250.00", "0.10"},
        {"an amount alone", {.type = 1, .charges = 69.4}, 6940, "1.00", "69.40"},
        {"an amount on one unit without rate", {.type = 1, .hours = 1, .charges = 12.5, .markup = 10}, 1375, "1.00",
         "12.50"},
        {"a retainer deposit", {.type = -4, .charges = 500}, 50000, "1.00", "500.00"},
        {"a credit", {.type = 1, .hours = 1, .rate = 120, .charges = -120}, -12000, "1.00", "-120.00"},
    };
    qint64 expected = 0;
    // The loop variable is not const because the case's name is written into the note, the key by
    // which the slip is found again below.
    for (Case& c : cases) {
        c.row.note = QString::fromLatin1(c.what);
        AddRow(c.row);
        expected += c.bill;
    }

    const auto [result, bytes] = Run();

    EXPECT_EQ(result, ExportOutcome::Written(static_cast<int>(std::size(cases))));
    const std::vector<QStringList> slips = ReadSlips(bytes);
    qint64 billed = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Found by its note and not by its place, so the test does not depend on how entries of
        // one date are ordered.
        const auto slip = std::find_if(slips.begin(), slips.end(),
                                       [&](const QStringList& s) { return s.value(10) == QLatin1String(c.what); });
        // Must be an ASSERT, as the lines below dereference the iterator.
        ASSERT_NE(slip, slips.end());
        EXPECT_EQ(slipBilledCents(*slip), c.bill);
        EXPECT_EQ(slip->value(7), QLatin1String(c.units));
        EXPECT_EQ(slip->value(8), QLatin1String(c.rate));
        billed += slipBilledCents(*slip);
    }
    // The eleven bills come to 180841 cents, and the written slips have to add up to the same sum.
    EXPECT_EQ(billed, expected);
    EXPECT_EQ(Unexported(), 0);
}

TEST_F(MYOBDataExporterTest, EntriesLackingACodeAreLeftOutUnmarkedAndTheCodesNamed)
{
    // The flags choose which code the entry lacks, and "lines" is the end of the message expected
    // for it. The lines come in the order category, employee, job, and the job line has no line
    // break after it.
    struct Case {
        const char* name;
        bool category;
        bool employee;
        bool job;
        const char* lines;
    } cases[] = {
        {"category", true, false, false, "Category codes for billing category listings\n"},
        {"employee", false, true, false, "Employee codes for employee listings.\n"},
        {"job", false, false, true, "Job codes for project listings."},
        // Lacking two codes, the entry counts once and both are named.
        {"employee and job", false, true, true,
         "Employee codes for employee listings.\nJob codes for project listings."},
    };
    // A reference of one space counts as no code. The category below has NULL instead, so both
    // kinds of empty code are tried.
    Exec(QStringLiteral("INSERT INTO UserTable (us_ID, us_Name, us_ExtrnRef) VALUES (2, 'Bo', ' ')"));
    const int uncoded = AddCategoryRow(QStringLiteral("Uncoded"));
    Exec(QStringLiteral("UPDATE BillCatTable SET bc_ExtrnRef = NULL WHERE bc_ID = ?"), {uncoded});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Marks what earlier cases added. Otherwise the entry left out in one case would still be
        // unmarked in the next and be counted again.
        Exec(QStringLiteral("UPDATE DataEntryTable SET de_Exported = 1"));
        const int kept = AddRow({.hours = 1, .rate = 200, .charges = 200, .note = QStringLiteral("Kept")});
        // A project that is gone has no job number.
        const int left = AddRow({.hours = 1, .rate = 200, .charges = 200, .category = c.category ? uncoded : 0,
                                 .timekeeper = c.employee ? 2 : 1, .project = c.job ? 99 : 1});
        // The user leaves the codes empty on every page shown.
        for (int i = 0; i < 4; ++i)
            window.answers.push_back(SaveCodes([] {}));
        // A fresh prompter for each case, so that last() below cannot pick up a message of an
        // earlier one.
        ScriptedPrompter::Scope scope;

        const auto [result, bytes] = Run();

        // The number of pages shown differs from case to case, so unused answers are thrown away
        // before the next case queues its own four.
        window.answers.clear();
        EXPECT_EQ(result, ExportOutcome::Written(1));
        EXPECT_EQ(ReadSlips(bytes).size(), 1u);
        EXPECT_TRUE(Exported(kept));
        EXPECT_FALSE(Exported(left));
        // Entries are counted, not codes: this is 1 in the last case too, where two codes are
        // lacking.
        EXPECT_EQ(last->LeftOut, 1);
        ASSERT_FALSE(scope->Messages().isEmpty());
        // Only the final message is compared, as requests for the missing codes may have come
        // before it.
        EXPECT_EQ(scope->Messages().last(),
                  QStringLiteral("Quillmark Manager did not export 1 entry because of missing information. "
                                 "Please ensure that there are valid:\n\n") +
                      QString::fromLatin1(c.lines));
    }
}

TEST_F(MYOBDataExporterTest, StoppingOnACodePageWritesAndMarksNothing)
{
    Exec(QStringLiteral("UPDATE ClientTable SET cl_Code = '' WHERE cl_ID = ?"), {client});
    AddRow({.hours = 1, .rate = 200, .charges = 200});

    // No answer has been queued for the window, unlike in the test above, where saved pages let
    // the run go on.
    const auto [result, bytes] = Run(); // the client page is cancelled

    EXPECT_EQ(result, ExportOutcome::Stopped());
    EXPECT_TRUE(bytes.isEmpty());
    EXPECT_EQ(Unexported(), 1);
    ASSERT_EQ(window.calls.size(), 1u);
    EXPECT_EQ(window.calls.at(0).page, DataExporter::kClientPage);
    // The request for codes is the only message: after the cancel there is no report of entries
    // left out.
    EXPECT_EQ(prompter->Messages(),
              QStringList{QStringLiteral("Quillmark Manager needs you to enter some missing client codes required "
                                         "for the MYOB export before proceeding.")});
}

TEST_F(MYOBDataExporterTest, NoEntryToExportWritesTheHeaderAlone)
{
    const auto [result, bytes] = Run();

    EXPECT_EQ(result, ExportOutcome::Written(0));
    // The header is compared as Latin-1 with bytes written as UTF-8. The two agree only while the
    // names in it are plain ASCII.
    EXPECT_EQ(bytes, MYOBDataExporter::HeaderLine().toLatin1() + '\n');
    EXPECT_TRUE(ReadSlips(bytes).empty());
}

// --- Through the main window's export -------------------------------------------

namespace {

class MYOBDataExportTest : public MYOBDataExporterTest {
protected:
    MYOBDataExportTest()
    {
        // With this format chosen, the main window's export writes the slips file that the test
        // below reads back.
        Prefs::ShortPrefs(Prefs::kTimeExportFormat) = 3;
        // With the import off, no offer to import follows the saving, so the closing message stays
        // the last one.
        Prefs::BoolPrefs(Prefs::kAccountEdgeAutoImport) = false;
        dialogs.dataExport = [] { return true; };
    }
};

} // namespace

TEST_F(MYOBDataExportTest, TheSavedFileHasNoByteOrderMarkAndTheCountIsOfEntriesWritten)
{
    // Switched on to show that the preference adds no byte-order mark to this format; ReadSlips
    // fails on one.
    DataExport::UseUTFPref() = 1;
    AddRow({.hours = 1, .rate = 200, .charges = 200});
    // Project 99 does not exist, so this entry has no job number and is left out. That is why the
    // message says 1 and one entry stays unmarked.
    AddRow({.hours = 1, .rate = 200, .charges = 200, .project = 99});
    const QString file = OutFile(QStringLiteral("slips.txt"));

    ExportThroughMainWindow(file);

    DataExport::UseUTFPref() = 0;
    EXPECT_EQ(prompter->Messages().last(), QStringLiteral("Finished saving 1 new entry."));
    EXPECT_EQ(ReadSlips(TempFolders::ReadAll(file)).size(), 1u);
    EXPECT_EQ(Unexported(), 1);
    EXPECT_FALSE(db->InTransaction());
}

TEST_F(MYOBDataExportTest, AFailedMarkingLeavesNoFileAndMarksNothing)
{
    AddRow({.hours = 1, .rate = 200, .charges = 200});
    // The helper picks the file and hands its path to the callback, so the export under test must
    // write to the path it is given.
    ExpectRefusedMarksLeaveNoFile(QStringLiteral(".txt"), "an earlier file\n",
                                  RefusedMarksText(QStringLiteral("activity-slips file")),
                                  1, [&](const QString& file) { ExportThroughMainWindow(file); });
}
