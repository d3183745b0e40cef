// The tab-delimited export over a real data file: golden files of values
// that could break a line or a field, in each text encoding, and the runs
// that must write nothing and mark nothing.
#include "ExportOutcomePrint.h"
#include "TransferTestFile.h"

#include "support/TempFolders.h"
#include "transfer/ExportMarks.h"
#include "transfer/Order.h"
#include "transfer/TabbedTextExporter.h"

#include <QBuffer>
#include <QLocale>

namespace {

QString tabGoldenPath(const QString& name)
{
    return QDir::cleanPath(QStringLiteral(QM_TEST_FIXTURES "/../transfer/golden/tab/") + name);
}

// The written bytes equal the golden file (QM_UPDATE_GOLDEN=1 rewrites it).
void ExpectTabGolden(const QByteArray& written, const QString& name)
{
    const QString path = tabGoldenPath(name);
    if (qEnvironmentVariable("QM_UPDATE_GOLDEN") == QLatin1String("1")) {
        ASSERT_TRUE(TempFolders::WriteAll(path, written));
    }
    EXPECT_EQ(written.toStdString(), TempFolders::ReadAll(path).toStdString()) << name.toStdString();
}

// A tab-delimited file read as a spreadsheet reads it: lines split at the
// line end, fields at the tab (each line ends with one, which closes its
// last field), and a field between double quotes unquoted with its doubled
// quotes halved; a field that is not quoted holds no quote. Gives the rows'
// fields; adds a failure for each rule broken.
std::vector<QStringList> ReadTabText(const QString& text, const QString& lineEnd)
{
    std::vector<QStringList> rows;
    EXPECT_TRUE(text.isEmpty() || text.endsWith(lineEnd));
    QStringList lines = text.split(lineEnd);
    lines.removeLast();
    for (const QString& line : std::as_const(lines)) {
        SCOPED_TRACE(line.toStdString());
        EXPECT_TRUE(line.isEmpty() || line.endsWith(QLatin1Char('\t')));
        QStringList fields = line.split(QLatin1Char('\t'));
        fields.removeLast();
        for (QString& field : fields) {
            if (field.size() >= 2 && field.startsWith(QLatin1Char('"')) && field.endsWith(QLatin1Char('"'))) {
                field = field.mid(1, field.size() - 2);
                EXPECT_FALSE(QString(field).remove(QStringLiteral("\"\"")).contains(QLatin1Char('"')));
                field.replace(QStringLiteral("\"\""), QStringLiteral("\""));
            } else {
                EXPECT_FALSE(field.contains(QLatin1Char('"'))) << "a quote in an unquoted field";
            }
        }
        rows.push_back(fields);
    }
    return rows;
}

class TabbedTextExporterTest : public TransferTestFile {
protected:
    TabbedTextExporterTest()
    {
        // Dates in a form that does not hang on the machine's language.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        Prefs::StringPrefs(Prefs::kExportColumnOrder).clear(); // all 22 columns
        Prefs::BoolPrefs(Prefs::kExportHeadingLine) = true;
        const int client = AddClient(QStringLiteral("Caf\u00e9 \"Bistro\"\tLtd"));
        Exec(QStringLiteral("UPDATE ClientTable SET cl_Code = 'C-01' WHERE cl_ID = ?"), {client});
        AddProject(1, client, QStringLiteral("J\n7"), QStringLiteral("Merger\r\nPhase 2"));
        Exec(QStringLiteral("UPDATE ProjectTable SET pr_CustomData = 'Z\u00fcrich', pr_Estimate = 1500.5, "
                            "pr_PONum = 'PO 42' WHERE pr_ID = 1"));
        category = AddCategoryRow(QStringLiteral("Research \u2013 \u20ac"));
        Exec(QStringLiteral("INSERT INTO UserTable (us_ID, us_Name) VALUES (1, 'Ren\u00e9e O''Hara')"));
    }
    ~TabbedTextExporterTest() override { QLocale::setDefault(QLocale::system()); }

    struct Row {
        QString note = {};
        int project = 1;
        int day = 40000; // a day number; 0: no date
        double rate = 0;
        double hours = 0;
        double charges = 0;
        double markup = 0;
        double writeoff = 0;
        double total = 0;
        int type = 0;
        QString extra = {};
    };

    int Add(const Row& r) const
    {
        Exec(QStringLiteral("INSERT INTO DataEntryTable (de_JobID, de_Client, de_Category, de_Timekeeper, de_Note, "
                            "de_EntryDate, de_BillingRate, de_Hours, de_Charges, de_MarkupAmt, de_Tax1, de_Tax2, "
                            "de_Tax3, de_WriteoffAmount, de_EntryTotal, de_Type, de_ExtraData, de_Exported) "
                            "VALUES (?, 1, ?, 1, ?, ?, ?, ?, ?, ?, 0, 0, 0, ?, ?, ?, ?, 0)"),
             {r.project, category, r.note, r.day, r.rate, r.hours, r.charges, r.markup, r.writeoff, r.total, r.type,
              r.extra});
        return static_cast<int>(db->LastInsertRowID());
    }

    // The tricky rows of the golden files.
    void AddTrickyRows() const
    {
        Add({.note = QStringLiteral("Call with \"client\"\tabout\rterms\nnext\r\nsteps"), .rate = 200, .hours = 1.5,
             .charges = 300, .markup = 12.345, .writeoff = -2.5, .total = 309.85, .extra = QStringLiteral("a.qm\tb")});
        // Amounts below one, and a formula-like note kept as it is.
        Add({.note = QStringLiteral("=SUM(A1:A2)"), .rate = 0.5, .hours = 0.1, .charges = 0.05, .markup = 0.07,
             .writeoff = 0.01, .total = 0.11, .type = 1});
        // No project row, no date, and a long note.
        Add({.note = QString(QStringLiteral("Long note. ")).repeated(60), .project = 99, .day = 0, .hours = 2});
    }

    std::pair<ExportOutcome, QByteArray> Run(int encoding) const
    {
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        TabbedTextExporter exporter(encoding);
        const ExportOutcome result = exporter.DBToTabOutput(out);
        return {result, out.data()};
    }


    int category = 0;
};

} // namespace

TEST_F(TabbedTextExporterTest, TrickyValuesKeepEveryFieldAndLineInEachEncoding)
{
    struct Case {
        const char* golden;
        int encoding;
        int lineEnds;
    } cases[] = {
        {"system.txt", TabbedTextExporter::kSystem, 0},
        {"unicode.txt", TabbedTextExporter::kUnicode, 1},
        {"windows-latin-1.txt", TabbedTextExporter::kWindowsLatin1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        Exec(QStringLiteral("DELETE FROM DataEntryTable"));
        AddTrickyRows();
        Prefs::BytePrefs(Prefs::kExportLineEnds) = c.lineEnds;

        const auto [result, bytes] = Run(c.encoding);

        EXPECT_EQ(result, ExportOutcome::Written(3));
        EXPECT_EQ(Unexported(), 0);
        ExpectTabGolden(bytes, QString::fromLatin1(c.golden));
        // Whatever the values held: the heading and three rows, each of 22
        // fields followed by a tab.
        const QByteArray end = c.lineEnds == 1 ? "\r\n" : "\n";
        const QList<QByteArray> lines = bytes.split('\n');
        ASSERT_EQ(lines.size(), 5);
        EXPECT_TRUE(lines.last().isEmpty());
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(lines.at(i).count('\t'), 22) << i;
            EXPECT_EQ(lines.at(i).endsWith("\t\r"), c.lineEnds == 1) << i;
            EXPECT_FALSE(lines.at(i).chopped(end.size() - 1).contains('\r')) << i;
        }
        EXPECT_EQ(bytes.startsWith("\xEF\xBB\xBF"), c.encoding == TabbedTextExporter::kUnicode);
    }
    // The Windows Latin 1 file is that code page, byte for byte.
    const QByteArray latin1 = TempFolders::ReadAll(tabGoldenPath(QStringLiteral("windows-latin-1.txt")));
    EXPECT_TRUE(latin1.contains("\"Caf\xE9 \"\"Bistro\"\" Ltd\""));
    EXPECT_TRUE(latin1.contains("Research \x96 \x80"));
    EXPECT_FALSE(latin1.contains("\xC3"));
}

TEST_F(TabbedTextExporterTest, ValuesReadBackAsStoredAndNumbersAndDatesTakeOneFormUnderEveryLocale)
{
    Prefs::BytePrefs(Prefs::kExportLineEnds) = 0;
    Exec(QStringLiteral("UPDATE UserTable SET us_Name = '\"Ren\"' WHERE us_ID = 1"));
    struct Case {
        Row row;
        const char* rate;
        const char* hours;
        const char* net;
        const char* markup;
        const char* writeoff;
        const char* charges;
    } cases[] = {
        {{.note = QStringLiteral("\"Quoted\" first"), .rate = 2.025, .hours = 1.5, .charges = 2.025, .markup = 1.005,
          .writeoff = 0.285, .total = 2.745},
         "2.03", "1.50", "2.03", "1.01", "0.29", "2.75"},
        {{.note = QStringLiteral("5' 10\" tall"), .rate = -2.025, .charges = -1.115, .markup = 0.125,
          .writeoff = -0.005, .total = 256.52 * 0.125},
         "-2.03", "0.00", "-1.12", "0.13", "-0.01", "32.07"},
        {{.note = QStringLiteral("no quote, =SUM(A1)"), .rate = 200, .hours = 1234.5, .charges = 0.004,
          .total = 1e9 + 0.005},
         "200.00", "1234.50", "0.00", "0.00", "0.00", "1000000000.01"},
        // A note the user emptied: an empty field.
        {{.note = QString(), .rate = 10, .hours = 1, .charges = 10, .total = 10}, "10.00", "1.00", "10.00", "0.00",
         "0.00", "10.00"},
    };
    for (const Case& c : cases)
        Add(c.row);
    // Day 40000 is 7 July 2013. The plain forms are the same everywhere; the
    // user's own take the locale's decimal separator and its short date,
    // the year always in four digits, and never grouped digits: German
    // amounts beside German dates, American beside American. The C locale's
    // short date names the month, so the program's numeric form stands in.
    const QLocale german(QLocale::German, QLocale::Germany);
    const QLocale american(QLocale::English, QLocale::UnitedStates);
    struct Form {
        const char* name;
        QLocale locale;
        int forms;
        const char* date;
        char decimal;
    } forms[] = {
        {"de_DE plain", german, 0, "2013-07-07", '.'},   {"de_DE own", german, 1, "07.07.2013", ','},
        {"en_US plain", american, 0, "2013-07-07", '.'}, {"en_US own", american, 1, "7/7/2013", '.'},
        {"C own", QLocale::c(), 1, "07/07/2013", '.'},   {"unknown choice", german, 7, "2013-07-07", '.'},
    };
    for (const Form& form : forms) {
        SCOPED_TRACE(form.name);
        QLocale::setDefault(form.locale);
        Prefs::BytePrefs(Prefs::kExportValueForms) = form.forms;
        Exec(QStringLiteral("UPDATE DataEntryTable SET de_Exported = 0"));

        const auto [result, bytes] = Run(TabbedTextExporter::kSystem);

        EXPECT_EQ(result, ExportOutcome::Written(4));
        const std::vector<QStringList> rows = ReadTabText(QString::fromUtf8(bytes), QStringLiteral("\n"));
        ASSERT_EQ(rows.size(), 5u);
        const QStringList& heading = rows.at(0);
        const auto column = [&](const char* name) { return heading.indexOf(QLatin1String(name)); };
        const auto number = [&](const char* plain) {
            return QString::fromLatin1(plain).replace(QLatin1Char('.'), QLatin1Char(form.decimal));
        };
        for (size_t i = 0; i < std::size(cases); ++i) {
            SCOPED_TRACE(i);
            const QStringList& row = rows.at(i + 1);
            ASSERT_EQ(row.size(), 22);
            EXPECT_EQ(row.at(column("Client")), QStringLiteral("Caf\u00e9 \"Bistro\" Ltd"));
            EXPECT_EQ(row.at(column("Notes")), cases[i].row.note);
            EXPECT_EQ(row.at(column("Employee name")), QStringLiteral("\"Ren\""));
            EXPECT_EQ(row.at(column("Date")), QLatin1String(form.date));
            EXPECT_EQ(row.at(column("Rate")), number(cases[i].rate));
            EXPECT_EQ(row.at(column("Hours")), number(cases[i].hours));
            EXPECT_EQ(row.at(column("Net")), number(cases[i].net));
            EXPECT_EQ(row.at(column("Markup")), number(cases[i].markup));
            EXPECT_EQ(row.at(column("Writeoff")), number(cases[i].writeoff));
            EXPECT_EQ(row.at(column("Charges")), number(cases[i].charges));
            EXPECT_EQ(row.at(column("Estimate")), number("1500.50"));
        }
    }
}

TEST_F(TabbedTextExporterTest, ATextWindowsLatin1CannotHoldStopsTheExportNamingTheEntry)
{
    AddTrickyRows();
    Add({.note = QStringLiteral("Meeting in \u6771\u4eac \U0001F600"), .day = 40000, .hours = 1});

    const auto [result, bytes] = Run(TabbedTextExporter::kWindowsLatin1);

    EXPECT_EQ(result, ExportOutcome::Failed());
    EXPECT_TRUE(bytes.isEmpty());
    EXPECT_EQ(Unexported(), 4);
    ASSERT_EQ(prompter->Messages().size(), 1);
    const QString message = prompter->Messages().first();
    EXPECT_TRUE(message.contains(QStringLiteral("\"Caf\u00e9 \"Bistro\" Ltd\""))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("\"\u6771\""))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("nothing was exported"))) << message.toStdString();

    // The same entries go out whole in UTF-8.
    const auto [utf8Result, utf8] = Run(TabbedTextExporter::kSystem);
    EXPECT_EQ(utf8Result, ExportOutcome::Written(4));
    EXPECT_TRUE(QString::fromUtf8(utf8).contains(QStringLiteral("Meeting in \u6771\u4eac \U0001F600\t")));
}

TEST_F(TabbedTextExporterTest, AccentsAsCombiningMarksGoOutComposedAndAMarkThatStaysIsShownWithItsField)
{
    // "Résumé" pasted with each e and a combining accent: one letter in
    // every encoding, é (0xE9) in Windows Latin 1.
    Add({.note = QStringLiteral("Re\u0301sume\u0301 review"), .day = 40000, .hours = 1});
    const auto [latin1Result, latin1] = Run(TabbedTextExporter::kWindowsLatin1);
    EXPECT_EQ(latin1Result, ExportOutcome::Written(1));
    EXPECT_TRUE(latin1.contains("R\xE9sum\xE9 review\t")) << latin1.toStdString();
    Exec(QStringLiteral("UPDATE DataEntryTable SET de_Exported = 0"));
    const auto [utf8Result, utf8] = Run(TabbedTextExporter::kSystem);
    EXPECT_EQ(utf8Result, ExportOutcome::Written(1));
    EXPECT_TRUE(utf8.contains("R\xC3\xA9sum\xC3\xA9 review\t")) << utf8.toStdString();

    // A mark with no letter to compose with is shown on a dotted circle
    // with its code point, and the field and the entry's client are named.
    Exec(QStringLiteral("DELETE FROM DataEntryTable"));
    Add({.note = QStringLiteral("Se\u0331e"), .day = 40000, .hours = 1});
    const auto [result, bytes] = Run(TabbedTextExporter::kWindowsLatin1);
    EXPECT_EQ(result, ExportOutcome::Failed());
    EXPECT_TRUE(bytes.isEmpty());
    ASSERT_EQ(prompter->Messages().size(), 1);
    const QString message = prompter->Messages().first();
    EXPECT_TRUE(message.contains(QStringLiteral("holds \"\u25CC\u0331\" (U+0331) in its Notes \"Se\u0331e\", which "
                                                "Windows Latin 1 cannot hold")))
        << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("for \"Caf\u00e9 \"Bistro\" Ltd\""))) << message.toStdString();
}

TEST_F(TabbedTextExporterTest, AFailedMarkingWritesNothingAndTellsWhy)
{
    AddTrickyRows();
    Exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE OF de_Exported ON DataEntryTable "
                        "BEGIN SELECT RAISE(ABORT, 'refused'); END"));

    const auto [result, bytes] = Run(TabbedTextExporter::kSystem);

    // The bytes reached the device, but the caller drops them with a
    // failure: nothing of this run may be imported.
    EXPECT_EQ(result, ExportOutcome::Failed());
    EXPECT_EQ(Unexported(), 3);
    EXPECT_EQ(prompter->Messages(), QStringList{RefusedMarksText(QStringLiteral("file"))});
}

TEST_F(TabbedTextExporterTest, ChosenColumnsInOrderOrOnlyLineEndsWhenNoneIsTicked)
{
    Add({.note = QStringLiteral("Draft"), .hours = 0.25});
    Prefs::BytePrefs(Prefs::kExportLineEnds) = 0;
    Prefs::StringPrefs(Prefs::kExportColumnOrder) =
        QStringLiteral("10\t8\t1\t2\t3\t4\t5\t6\t7\t9\t11\t12\t13\t14\t15\t16\t17\t18\t19\t20\t21\t22");
    for (int c = 1; c <= Order::kColumnCount; ++c)
        Prefs::ShowFldPrefs(Prefs::ExportColumnLeftOut(c)) = c != 10 && c != 8;
    auto [result, bytes] = Run(TabbedTextExporter::kSystem);
    EXPECT_EQ(result, ExportOutcome::Written(1));
    EXPECT_EQ(bytes, QByteArray("Hours\tNotes\t\n0.25\tDraft\t\n"));

    Add({.note = QStringLiteral("Second")});
    for (int c = 1; c <= Order::kColumnCount; ++c)
        Prefs::ShowFldPrefs(Prefs::ExportColumnLeftOut(c)) = true;
    Prefs::BoolPrefs(Prefs::kExportHeadingLine) = false;
    std::tie(result, bytes) = Run(TabbedTextExporter::kSystem);
    EXPECT_EQ(result, ExportOutcome::Written(1));
    EXPECT_EQ(bytes, QByteArray("\n"));
    EXPECT_EQ(Unexported(), 0);
    for (int c = 1; c <= Order::kColumnCount; ++c)
        Prefs::ShowFldPrefs(Prefs::ExportColumnLeftOut(c)) = false;
}
