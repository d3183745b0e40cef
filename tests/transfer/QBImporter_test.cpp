// The QuickBooks IIF list import over a real data file: which records of
// the file become which listings, what is counted, and what an update of a
// stored listing keeps.
#include "support/FileRows.h"
#include "TransferTestFile.h"

#include "app/App.h"
#include "platform/TextEncoding.h"
#include "transfer/ListFileLines.h"
#include "transfer/ListImporter.h"
#include "transfer/QBImporter.h"

#include <QFile>
#include <QMap>
#include <functional>

namespace {

// The columns of the three sections in the order QuickBooks writes them.
QStringList PublishedColumns(const char* word)
{
    // Both ends count: from 1 to 5 the stem BADDR gives BADDR1, BADDR2 and so on up to BADDR5. A
    // start above the end gives an empty list.
    const auto numbered = [](const char* stem, int from, int to) {
        QStringList names;
        for (int n = from; n <= to; ++n)
            names << QString::fromLatin1(stem) + QString::number(n);
        return names;
    };
    const QString which = QString::fromLatin1(word);
    // The order here decides where each value lands, since headers and records are both laid out
    // from this list. With the section word as field 0, NAME is field 1, BADDR1 field 4, PHONE1
    // field 14, CUSTFLD1 field 35 and HIDDEN field 56. Moving a name moves the header and the
    // records together, so a test that reads by column name would still pass.
    if (which == QLatin1String("CUST"))
        return QStringList{QStringLiteral("NAME"), QStringLiteral("REFNUM"), QStringLiteral("TIMESTAMP")}
               << numbered("BADDR", 1, 5) << numbered("SADDR", 1, 5)
               << QStringList{QStringLiteral("PHONE1"), QStringLiteral("PHONE2"), QStringLiteral("FAXNUM"),
                              QStringLiteral("EMAIL"), QStringLiteral("NOTE"), QStringLiteral("CONT1"),
                              QStringLiteral("CONT2"), QStringLiteral("CTYPE"), QStringLiteral("TERMS"),
                              QStringLiteral("TAXABLE"), QStringLiteral("SALESTAXCODE"), QStringLiteral("LIMIT"),
                              QStringLiteral("RESALENUM"), QStringLiteral("REP"), QStringLiteral("TAXITEM"),
                              QStringLiteral("NOTEPAD"), QStringLiteral("SALUTATION"),
                              QStringLiteral("COMPANYNAME"), QStringLiteral("FIRSTNAME"), QStringLiteral("MIDINIT"),
                              QStringLiteral("LASTNAME")}
               << numbered("CUSTFLD", 1, 15)
               << QStringList{QStringLiteral("JOBDESC"),    QStringLiteral("JOBTYPE"),  QStringLiteral("JOBSTATUS"),
                              QStringLiteral("JOBSTART"),   QStringLiteral("JOBPROJEND"), QStringLiteral("JOBEND"),
                              QStringLiteral("HIDDEN"),     QStringLiteral("DELCOUNT"), QStringLiteral("PRICELEVEL")};
    // Unlike the customer columns, these have no HIDDEN and no DELCOUNT, so an employee record
    // cannot be marked inactive through them.
    if (which == QLatin1String("EMP"))
        return QStringList{QStringLiteral("NAME"), QStringLiteral("REFNUM"), QStringLiteral("TIMESTAMP"),
                           QStringLiteral("INIT")}
               << numbered("ADDR", 1, 5)
               << QStringList{QStringLiteral("SSNO"),      QStringLiteral("PHONE1"),  QStringLiteral("PHONE2"),
                              QStringLiteral("NOTEPAD"),   QStringLiteral("FIRSTNAME"), QStringLiteral("MIDINIT"),
                              QStringLiteral("LASTNAME"),  QStringLiteral("SALUTATION")}
               << numbered("CUSTFLD", 1, 7) << QStringList{QStringLiteral("NOTE")};
    // Any word other than CUST and EMP ends here, a misspelt one too, so a new section needs its
    // own branch above. PRICE and COST stand side by side, which lets a test tell a read by column
    // name from one that is a field off.
    return QStringList{QStringLiteral("NAME"),        QStringLiteral("REFNUM"),       QStringLiteral("TIMESTAMP"),
                       QStringLiteral("INVITEMTYPE"), QStringLiteral("DESC"),         QStringLiteral("PURCHASEDESC"),
                       QStringLiteral("ACCNT"),       QStringLiteral("ASSETACCNT"),   QStringLiteral("COGSACCNT"),
                       QStringLiteral("PRICE"),       QStringLiteral("COST"),         QStringLiteral("TAXABLE"),
                       QStringLiteral("PAYMETH"),     QStringLiteral("TAXVEND"),      QStringLiteral("TAXDIST"),
                       QStringLiteral("PREFVEND"),    QStringLiteral("REORDERPOINT"), QStringLiteral("EXTRA")}
           << numbered("CUSTFLD", 1, 5)
           << QStringList{QStringLiteral("DEP_TYPE"), QStringLiteral("ISPASSEDTHRU"), QStringLiteral("HIDDEN"),
                          QStringLiteral("DELCOUNT")};
}

using Named = QMap<QString, QString>;

// Gives the section's header line without a line end; the callers add line ends when they join the
// lines. It takes its names from the same list as PublishedRecord, so a header and its records
// have the same number of fields.
QString PublishedHeader(const char* word)
{
    return QLatin1Char('!') + QString::fromLatin1(word) + QLatin1Char('\t') +
           PublishedColumns(word).join(QLatin1Char('\t'));
}

// A record with the named values in their columns, every other one empty.
QString PublishedRecord(const char* word, const Named& values)
{
    QStringList fields{QString::fromLatin1(word)};
    // Walks the columns, not the given values: the order within the map has no effect, a column
    // without a value gives an empty field, and a value whose name is no column of the section is
    // dropped without a failure. A misspelt column name in a test therefore shows only as a
    // missing value in the result.
    for (const QString& column : PublishedColumns(word))
        fields << values.value(column);
    return fields.join(QLatin1Char('\t'));
}

// An active customer, named so.
QString Cust(const QString& name, const QString& code = {}, Named more = {})
{
    // The map is the function's own copy, so these inserts do not reach the caller. NAME, REFNUM
    // and DELCOUNT are set after the caller's values and replace them; a test that needs a
    // reference must pass it as the code, not in the map.
    more.insert(QStringLiteral("NAME"), name);
    more.insert(QStringLiteral("REFNUM"), code);
    // HIDDEN is the one default a caller may override: passing Y makes the record an inactive
    // customer, which the import counts and leaves out.
    if (!more.contains(QStringLiteral("HIDDEN")))
        more.insert(QStringLiteral("HIDDEN"), QStringLiteral("N"));
    more.insert(QStringLiteral("DELCOUNT"), QStringLiteral("0"));
    return PublishedRecord("CUST", more);
}

// Fills four columns and leaves the rest empty, but still as wide as the header. The tests that
// need a line ending early write it out by hand instead.
QString Emp(const QString& name, const QString& ref, const QString& first, const QString& last)
{
    return PublishedRecord("EMP", {{QStringLiteral("NAME"), name},
                                   {QStringLiteral("REFNUM"), ref},
                                   {QStringLiteral("FIRSTNAME"), first},
                                   {QStringLiteral("LASTNAME"), last}});
}

QString Item(const QString& name, const QString& type, const QString& price, Named more = {})
{
    // As with customers, the arguments win over the same names in the map. Other columns, such as
    // REFNUM, TAXABLE, DESC or the custom fields, come in through the map.
    more.insert(QStringLiteral("NAME"), name);
    more.insert(QStringLiteral("INVITEMTYPE"), type);
    more.insert(QStringLiteral("PRICE"), price);
    return PublishedRecord("INVITEM", more);
}

// Filled before the first test runs, from functions defined above in the same source file that use
// no other global object, so the order in which globals of other sources are set up does not
// matter.
const QString kCustHeader = PublishedHeader("CUST");
const QString kEmpHeader = PublishedHeader("EMP");
const QString kItemHeader = PublishedHeader("INVITEM");

// A test writes a list file and imports it with Import, then reads the tables back as text with
// Lists or Values and compares whole rows. The counters and the summary are read from the importer
// that Import returns.
class QBImporterTest : public TransferTestFile {
protected:
    // Writes the bytes as the list file and imports the lists in order.
    QBImporter Import(const QByteArray& bytes, std::initializer_list<ListKind> kinds) const
    {
        // One importer takes all the kinds in turn, so its counters add up over them and its
        // summary covers them all. The order of the kinds is kept: a job finds its client in the
        // client list, so Clients must come before Projects when both are new. An empty list of
        // kinds imports nothing and just hands back an importer over the file.
        QBImporter importer(WriteOutFile(QStringLiteral("lists.iif"), bytes));
        for (ListKind kind : kinds)
            importer.Import(kind);
        // Checked after each import, also after those with refused saves: a transaction left open
        // would hold the rows back from other connections and run into the next test step.
        EXPECT_FALSE(db->InTransaction());
        return importer;
    }
    QBImporter Import(const QStringList& lines, std::initializer_list<ListKind> kinds) const
    {
        // LF after each line, the last included, and UTF-8 without a mark. Tests of other line
        // ends, of a missing last one or of another encoding build their bytes themselves and use
        // the overload above.
        return Import((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8(), kinds);
    }

    // The columns of the table's rows joined by "|", a NULL as empty, in
    // text order.
    QStringList Values(const char* table, const char* columns, const char* where = "1") const
    {
        // Without IFNULL one NULL column would make the whole joined row NULL, since in SQLite
        // joining anything with NULL gives NULL. The names are split at each comma without
        // trimming, so the list must hold plain column names, not expressions with commas of their
        // own.
        QStringList parts;
        for (const QString& column : QString::fromLatin1(columns).split(QLatin1Char(',')))
            parts << QStringLiteral("IFNULL(%1, '')").arg(column);
        // Joining turns the values into text inside SQLite, so a real number keeps its decimal
        // point: a rate of 100 reads "100.0" here, while a test that selects the bare column with
        // Rows sees "50" for 50. Expected texts must follow the way they are read.
        return Rows(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY 1")
                        .arg(parts.join(QLatin1String(" || '|' || ")), QString::fromLatin1(table),
                             QString::fromLatin1(where)));
    }

    // Every listing the import writes, one text per row, sorted.
    QStringList Lists() const
    {
        QStringList rows;
        // The mark in front tells the lists apart in one flat result and groups them when sorted:
        // B for categories, C for clients, P for projects, U for users.
        const auto add = [&](const char* mark, const QStringList& values) {
            for (const QString& value : values)
                rows << QString::fromLatin1(mark) + value;
        };
        add("C ", Values("ClientTable", "cl_Name,cl_Code,cl_Contact,cl_City,cl_State,cl_Zip,cl_Phone"));
        // The left join keeps a project whose client is not in the table and shows it with "?" as
        // its client. An inner join would drop it, and a wrongly stored project would go
        // unnoticed.
        add("P ", Rows(QStringLiteral("SELECT IFNULL(c.cl_Name, '?') || ':' || pr_Name || '|' || pr_JobNum || '|' || "
                                      "IFNULL(pr_ExtrnRef, '') FROM ProjectTable LEFT JOIN ClientTable c ON c.cl_ID = "
                                      "pr_Client ORDER BY 1")));
        // Only categories with a positive id are compared, the same ones the tests delete between
        // passes; a row at zero or below stays in the table and would otherwise turn up in every
        // expected list.
        add("B ", Values("BillCatTable", "bc_Name,bc_Alias,bc_Rate,bc_Type,bc_NoRate", "bc_ID > 0"));
        add("U ", Values("UserTable", "us_Name,us_FirstName,us_LastName,us_ExtrnRef"));
        // Sorts by character code, not by SQL or by locale, so expected lists must be written in
        // that order. A space comes before "|", which puts "Litigation - Phase 2|" ahead of
        // "Litigation|".
        rows.sort();
        return rows;
    }

    // Clients stand before Projects because a job is stored under a client that must already be in
    // the table. The order of the sections in the file does not matter for this, only the order of
    // these kinds.
    static constexpr std::initializer_list<ListKind> kAll = {ListKind::Clients, ListKind::Projects,
                                                             ListKind::Categories, ListKind::Timekeepers};
};

} // namespace

// The same records are written with each of three line ends, with and without one after the last
// line, and must give the same rows and counts all six times.
TEST_F(QBImporterTest, AnyLineEndAndAMissingLastLineEndGiveTheSameRecords)
{
    Prefs::BoolPrefs(Prefs::kPromptForEstimate) = true;
    // Items before customers, other sections around them.
    const QStringList lines = {
        QStringLiteral("!HDR\tPROD\tVER"),
        QStringLiteral("HDR\tQuickBooks Pro\tVersion 20.0"),
        kItemHeader,
        Item(QStringLiteral("Research"), QStringLiteral("SERV"), QStringLiteral("125.10")),
        Item(QStringLiteral("Copies"), QStringLiteral("PART"), QString()),
        QStringLiteral("!ACCNT\tNAME"),
        QStringLiteral("ACCNT\tChecking"),
        kCustHeader,
        Cust(QStringLiteral("Acme"), QStringLiteral("A1"), {{QStringLiteral("BADDR1"), QStringLiteral("Ann Lee")},
                                                            {QStringLiteral("BADDR4"), QStringLiteral("Springfield, IL 62704")},
                                                            {QStringLiteral("PHONE1"), QStringLiteral("555-1234")}}),
        Cust(QStringLiteral("Acme:Merger"), QStringLiteral("R7"), {{QStringLiteral("CUSTFLD9"), QStringLiteral("J-1")}}),
        Cust(QStringLiteral("Zenith"), QStringLiteral("Z1")),
        kEmpHeader,
        Emp(QStringLiteral("Ann Lee"), QStringLiteral("E1"), QStringLiteral("Ann"), QStringLiteral("Lee")),
        // The last record: a missing line end after it must not drop it.
        Emp(QStringLiteral("Bo Li"), QStringLiteral("E2"), QStringLiteral("Bo"), QStringLiteral("Li")),
    };
    // Shows where each field goes. BADDR1 becomes the contact, BADDR4 is split into city, state
    // and zip, and CUSTFLD9 becomes the job number, with REFNUM as the project's reference. A SERV
    // item is stored with type 0 and a PART item with type 1; Copies has no price, so its rate is
    // 0.0 and its no-rate mark 1. An item without DESC takes its name as alias.
    const QStringList expected = {
        QStringLiteral("B Copies|Copies|0.0|1|1"),
        QStringLiteral("B Research|Research|125.1|0|0"),
        QStringLiteral("C Acme|A1|Ann Lee|Springfield|IL|62704|555-1234"),
        QStringLiteral("C Zenith|Z1|||||"),
        QStringLiteral("P Acme:Merger|J-1|R7"),
        QStringLiteral("U Ann Lee|Ann|Lee|E1"),
        QStringLiteral("U Bo Li|Bo|Li|E2"),
    };
    for (const char* end : {"\n", "\r", "\r\n"}) {
        for (bool lastEnd : {true, false}) {
            // The line end goes into the trace as hex, 0a, 0d or 0d0a, because the characters
            // themselves would be invisible in a failure message.
            SCOPED_TRACE(QByteArray(end).toHex().toStdString() + (lastEnd ? " ended" : " unended"));
            // Each pass must start without the rows of the pass before. Otherwise the records
            // would be found as duplicates and AddedCount would not reach 7.
            for (const char* table : {"ClientTable", "ProjectTable", "UserTable"})
                Exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(table)));
            Exec(QStringLiteral("DELETE FROM BillCatTable WHERE bc_ID > 0"));
            // Joining puts a line end between the lines but none after the last, so the unended
            // form is what the join gives, and the ended one needs the extra line end added below.
            QByteArray bytes = lines.join(QString::fromLatin1(end)).toUtf8();
            if (lastEnd)
                bytes += end;
            const QBImporter importer = Import(bytes, kAll);
            EXPECT_EQ(Lists(), expected);
            // Two categories, two clients, one project and two users. The customer line
            // "Acme:Merger" counts as a project and not as a client as well.
            EXPECT_EQ(importer.AddedCount, 7);
            // Three counters in one check: a sum of zero means that none of them moved.
            EXPECT_EQ(importer.UpdatedCount + importer.SaveFailCount + importer.ShortCount, 0);
            // 1 stands for the Windows layout, which a file gets when "Macintosh" is not near its
            // start; the Mac layout gives 2, and an importer that could read no file stays at 0.
            EXPECT_EQ(importer.ListVersion, 1);
        }
    }
}

// Every kind of record that cannot be stored stands between good ones, and Zenith, Bo Li and
// Research come after bad ones, so an import that stopped at the first failure would lose them.
TEST_F(QBImporterTest, ShortRecordsJobsWithoutTheirClientAndFailedSavesAreCountedAndPassedOver)
{
    // Makes the save of one client fail inside the database, and only that one. ABORT undoes the
    // single insert and leaves the transaction usable, so the import can count the failure and go
    // on to the next record.
    Exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON ClientTable WHEN NEW.cl_Name = 'Broken' "
                        "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    // What stops a line depends on its section. A customer line has to reach its HIDDEN column, so
    // "Short" with six fields is incomplete, while an employee line with only a name and a
    // reference is taken. "Broken:Audit" has no fault of its own but finds no client, because the
    // save of Broken was refused. The item after the blank line belongs to no section and moves no
    // counter.
    const QStringList lines = {
        kCustHeader,
        Cust(QStringLiteral("Acme")),
        // Lines that end before the HIDDEN column.
        QStringLiteral("CUST\tShort\tS1\t\t\t"),
        QStringLiteral("CUST\tShort:Job\tS1\t\t\t"),
        Cust(QStringLiteral("Broken")),
        Cust(QStringLiteral("Hidden"), {}, {{QStringLiteral("HIDDEN"), QStringLiteral("Y")}}),
        Cust(QStringLiteral("Nobody:Audit"), {}, {{QStringLiteral("CUSTFLD9"), QStringLiteral("J-9")}}),
        Cust(QStringLiteral("Broken:Audit"), {}, {{QStringLiteral("CUSTFLD9"), QStringLiteral("J-8")}}),
        Cust(QStringLiteral("Acme:Audit"), {}, {{QStringLiteral("CUSTFLD9"), QStringLiteral("J-1")}}),
        Cust(QStringLiteral(":Audit"), {}, {{QStringLiteral("CUSTFLD9"), QStringLiteral("J-2")}}),
        Cust(QStringLiteral("Acme:"), {}, {{QStringLiteral("CUSTFLD9"), QStringLiteral("J-3")}}),
        Cust(QStringLiteral("Acme:Tax"), {}, {{QStringLiteral("CUSTFLD9"), QString()}}),
        Cust(QStringLiteral("Zenith")),
        kEmpHeader,
        // Without a name; a line may end before the columns it leaves empty.
        QStringLiteral("EMP\t\tE9"),
        QStringLiteral("EMP\tShort\tE1"),
        Emp(QStringLiteral("Bo Li"), QStringLiteral("E2"), QStringLiteral("Bo"), QStringLiteral("Li")),
        kItemHeader,
        Item(QString(), QStringLiteral("SERV"), QStringLiteral("90")),
        Item(QStringLiteral("Research"), QStringLiteral("SERV"), QStringLiteral("90")),
        // A blank line ends the section.
        QString(),
        Item(QStringLiteral("After"), QStringLiteral("SERV"), QStringLiteral("90")),
    };
    const QBImporter importer = Import(lines, kAll);
    // The employee line without first and last names is stored with "Short" as the first name and
    // an empty last name, so a user still has a name to show.
    EXPECT_EQ(Lists(), (QStringList{QStringLiteral("B Research|Research|90.0|0|0"), QStringLiteral("C Acme||||||"),
                                    QStringLiteral("C Zenith||||||"), QStringLiteral("P Acme:Audit|J-1|"),
                                    QStringLiteral("U Bo Li|Bo|Li|E2"), QStringLiteral("U Short|Short||E1")}));
    // Research, Acme, Zenith, the project Acme:Audit, Bo Li and the employee Short.
    EXPECT_EQ(importer.AddedCount, 6);
    // The jobs without a client or a job part are incomplete too.
    EXPECT_EQ(importer.ShortCount, 6);
    EXPECT_EQ(importer.InactiveCount, 1);
    // "Nobody:Audit", whose client is in neither the file nor the table, and "Broken:Audit", whose
    // client could not be saved. Neither is counted as a failed save of its own.
    EXPECT_EQ(importer.ProjNoClientCount, 2);
    EXPECT_EQ(importer.ProjMissCount, 1);
    EXPECT_EQ(importer.SaveFailCount, 1);
    // None of the refusals above may also be counted as a duplicate, a missing client code or an
    // update; a record counted twice would show here.
    EXPECT_EQ(importer.ClientSkipCount + importer.ProjSkipCount + importer.CatSkipCount + importer.UserSkipCount +
                  importer.ClientMissCount + importer.UpdatedCount,
              0);
    // A job without its client must be left out, not stored with a client id of zero or less.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ProjectTable WHERE pr_Client < 1")), 0);
    // Every listing skipped is named, one without a name only counted.
    const QString summary = importer.SummaryText();
    // The names appear in the order they were met, over all kinds: the incomplete customers first,
    // then the incomplete jobs. The item and the employee without a name cannot be quoted and
    // close the sentence as a number.
    for (const char* told :
         {"There were 2 Project listings skipped because their client is not in the client list: \"Nobody:Audit\", "
          "\"Broken:Audit\".",
          "There was 1 Project listing skipped because of a missing job number: \"Acme:Tax\".",
          "There were 6 listings skipped because they were incomplete: \"Short\", \"Short:Job\", \":Audit\", "
          "\"Acme:\", and 2 without a name.",
          "There was 1 listing that could not be saved in the data file: \"Broken\"."})
        EXPECT_TRUE(summary.contains(QString::fromUtf8(told))) << told << "\n" << summary.toStdString();

    // A file without the list's section, or none at all, imports nothing.
    QBImporter none(OutFile(QStringLiteral("none.iif")));
    // Two ways to get false: here the file does not exist and LoadProblem says so; below the file
    // is there and readable but holds no section for the kind asked.
    EXPECT_FALSE(none.Import(ListKind::Clients));
    EXPECT_FALSE(none.LoadProblem.isEmpty());
    // With no kinds given, the helper only builds the importer, so the call at the end is its
    // first and the one that reads the file.
    EXPECT_FALSE(Import(QStringList{kEmpHeader}, {}).Import(ListKind::Categories));
    EXPECT_FALSE(Import(QStringList{kEmpHeader}, {}).Import(ListKind::Markups));
}

TEST_F(QBImporterTest, NamesWithColonsQuotesAndLettersOfEitherEncodingFindTheirClient)
{
    // The text has an accented letter that Latin 1 holds and a euro sign that it does not, so it
    // tells Windows-1252 from Latin 1 as well as from UTF-8. The encoder below turns every
    // question mark into the euro byte, so the texts given to it must hold no question mark of
    // their own.
    const QString cafe = QStringLiteral("Caf\u00e9 \u20ac");
    // Latin 1 holds no euro sign: Windows-1252 writes it as 0x80.
    const auto windows1252 = [](const QString& text) { return text.toLatin1().replace('?', '\x80'); };
    const auto utf8 = [](const QString& text) { return QByteArrayLiteral("\xEF\xBB\xBF") + text.toUtf8(); };
    // Quotes around the client's part, the colons outside them.
    const QString cafeJob = QLatin1Char('"') + cafe + QStringLiteral("\":Phase 1:Extra");
    // Only the first colon outside the quotes parts client and job. The next one belongs to the
    // job's name and is stored as " - ", so "Phase 1:Extra" becomes "Phase 1 - Extra".
    const QStringList cafeStored = {QStringLiteral("C ") + cafe + QStringLiteral("||||||"),
                                    QStringLiteral("P ") + cafe + QStringLiteral(":Phase 1 - Extra|J1|")};
    // The quotes may stand around the client alone, with the colon after them, or around client
    // and job together, as in the "Smith, Jo:Audit" case. Both forms must lead the job to the
    // client stored without quotes.
    const struct {
        const char* what;
        QString client;
        QString job;
        std::function<QByteArray(const QString&)> encode;
        QStringList stored;
    } cases[] = {
        {"Windows-1252", cafe, cafeJob, windows1252, cafeStored},
        {"UTF-8 with its mark", cafe, cafeJob, utf8, cafeStored},
        {"quoted client", QStringLiteral("\"Smith, Jo\""), QStringLiteral("\"Smith, Jo:Audit\""), utf8,
         {QStringLiteral("C Smith, Jo||||||"), QStringLiteral("P Smith, Jo:Audit|J1|")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share client names, so rows left from one case would be found as duplicates in
        // the next.
        Exec(QStringLiteral("DELETE FROM ClientTable"));
        Exec(QStringLiteral("DELETE FROM ProjectTable"));
        const QString text =
            QStringList{kCustHeader, Cust(c.client), Cust(c.job, {}, {{QStringLiteral("CUSTFLD9"), QStringLiteral("J1")}})}.join(
                QLatin1Char('\n'));
        // The text is encoded as a whole, header included, so the byte-order mark of the UTF-8
        // case stands once, in front of the first header line.
        const QBImporter importer = Import(c.encode(text), {ListKind::Clients, ListKind::Projects});
        EXPECT_EQ(Lists(), c.stored);
        EXPECT_EQ(importer.ProjNoClientCount, 0);
    }
}

// A colon inside quotes around text without a comma (which QuickBooks
// never writes: its quotes are for a comma, its names hold no colon) is
// part of the name, stored as the list imports store one, with a hyphen
// for the colon; QuickBooks's own quotes around a name with a comma still
// join a job to its client.
TEST_F(QBImporterTest, AColonInsideQuotesIsPartOfTheName)
{
    // The comma decides. "Ortiz: Family Trust" is quoted without one, so its colon belongs to the
    // name, and only the colon after the closing quote starts the job. "Abercrombie, Kristy:Family
    // Room" has a comma, so the quotes are taken as wrapping the whole field and the colon inside
    // parts client and job.
    const QString text =
        QStringList{kCustHeader, Cust(QStringLiteral("\"Ortiz: Family Trust\"")),
                    Cust(QStringLiteral("\"Ortiz: Family Trust\":Estate"), {},
                         {{QStringLiteral("CUSTFLD9"), QStringLiteral("J-5")}}),
                    Cust(QStringLiteral("\"Abercrombie, Kristy\"")),
                    Cust(QStringLiteral("\"Abercrombie, Kristy:Family Room\""), {},
                         {{QStringLiteral("CUSTFLD9"), QStringLiteral("J-6")}})}
            .join(QLatin1Char('\n'));
    const QBImporter importer = Import(text.toUtf8(), {ListKind::Clients, ListKind::Projects});
    EXPECT_EQ(Lists(), (QStringList{QStringLiteral("C Abercrombie, Kristy||||||"),
                                    QStringLiteral("C Ortiz- Family Trust||||||"),
                                    QStringLiteral("P Abercrombie, Kristy:Family Room|J-6|"),
                                    QStringLiteral("P Ortiz- Family Trust:Estate|J-5|")}));
    EXPECT_EQ(importer.ProjNoClientCount, 0);
    // A colon inside a name stands on two lines, the Ortiz customer's and that of its job. The
    // colon in the Abercrombie job is a separator, is not changed and is not counted.
    EXPECT_EQ(importer.ColonChanges, 2);
    EXPECT_TRUE(importer.SummaryText().contains(QStringLiteral("In 2 names a colon was changed to a hyphen.")))
        << importer.SummaryText().toStdString();
}

TEST_F(QBImporterTest, TheCityLineSplitsIntoCityStateAndZip)
{
    // The field is cut from its right end at the last two spaces: the last piece is the zip, the
    // one before it the state, and what is left the city with its comma removed. "Portland OR" has
    // one space, so OR is the zip, Portland the state and the city empty. A trailing space counts
    // as a cut, too: the zip is then empty, 62704 moves to the state, and the city is "Springfield
    // IL". Quotes around the field go first.
    const struct {
        const char* field;
        const char* stored;
    } cases[] = {
        {"Springfield, IL 62704", "Springfield|IL|62704"},
        {"Springfield, IL 62704 ", "Springfield IL|62704|"},
        {"St. Louis MO 62704", "St. Louis|MO|62704"},
        {"\"Austin, TX 78701\"", "Austin|TX|78701"},
        {"Portland OR", "|Portland|OR"},
        {"Paris", "||Paris"},
        {"", "||"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        // Without this the second case would find Acme stored and test an update instead of an
        // insert.
        Exec(QStringLiteral("DELETE FROM ClientTable"));
        Import(QStringList{kCustHeader, Cust(QStringLiteral("Acme"), {}, {{QStringLiteral("BADDR4"), QString::fromUtf8(c.field)}})},
               {ListKind::Clients});
        // Here the columns are joined without IFNULL on purpose of the last case: "||" can come
        // out only if all three columns hold empty text, because a single NULL would make the
        // whole result NULL.
        EXPECT_EQ(Rows(QStringLiteral("SELECT cl_City || '|' || cl_State || '|' || cl_Zip FROM ClientTable")),
                  QStringList{QString::fromUtf8(c.stored)});
    }
}

// One stored listing of each kind is met by a record of the same name in other letter case, first
// with duplicates kept and then with them overwritten. The second import works on the rows the
// first one left.
TEST_F(QBImporterTest, ADuplicateIsKeptOrUpdatedOnlyInWhatTheFileCarries)
{
    Prefs::BoolPrefs(Prefs::kPromptForPONumber) = false;
    // The stored client has values in columns the file has no field for here, such as the bill
    // rate, the calendar and the exclude mark, so any that an update clears will show.
    Exec(QStringLiteral("INSERT INTO ClientTable (cl_ID, cl_Name, cl_Code, cl_BillRate, cl_Email, cl_City, "
                        "cl_Calendar, cl_ExtrnRef, cl_Exclude) "
                        "VALUES (1, 'Acme', 'A1', 150, 'a@acme.com', 'Old', 'Work', 'X', 1)"));
    AddProject(1, 1, QStringLiteral("J-1"), QStringLiteral("Merger"));
    Exec(QStringLiteral("UPDATE ProjectTable SET pr_PONum = 'PO9', pr_BillRate = 80, pr_ExtrnRef = 'R0'"));
    const int category = AddCategoryRow(QStringLiteral("Research"), 100, QStringLiteral("Res"));
    Exec(QStringLiteral("UPDATE BillCatTable SET bc_LEDESType = 'A', bc_Exclude = 1 WHERE bc_ID = ?"), {category});
    Exec(QStringLiteral("INSERT INTO MarkupTable (mu_Name, mu_Percentage) VALUES ('Rush', 15.6)"));
    Exec(QStringLiteral("INSERT INTO UserTable (us_ID, us_Name, us_FirstName, us_LastName, us_ExtrnRef, us_LEDESRole) "
                        "VALUES (101, 'Ann Lee', 'Ann', 'Lee', 'E0', 'Partner')"));
    // The names differ from the stored ones only in case, so every record is a duplicate. Each
    // other value also differs from what is stored: job number J-5 against J-1, price 40 against
    // 100, type PART against service. Whatever changes in the tables can thus be traced to the
    // file.
    const auto file = [&](const QString& code, const QString& employeeRef) {
        return QStringList{
            kCustHeader,
            Cust(QStringLiteral("ACME"), code, {{QStringLiteral("BADDR4"), QStringLiteral("New City NY 10001")}}),
            Cust(QStringLiteral("acme:merger"), QStringLiteral("R1"), {{QStringLiteral("CUSTFLD9"), QStringLiteral("J-5")}}),
            kItemHeader,
            Item(QStringLiteral("research"), QStringLiteral("PART"), QStringLiteral("40"),
                 {{QStringLiteral("REFNUM"), QStringLiteral("I1")}, {QStringLiteral("CUSTFLD2"), QStringLiteral("rush")}, {QStringLiteral("TAXABLE"), QStringLiteral("Y")}}),
            kEmpHeader,
            Emp(QStringLiteral("ann lee"), employeeRef, QStringLiteral("Annie"), QStringLiteral("\"Lee\"")),
        };
    };
    // These readers run their query anew at each call, so the same one shows the table after each
    // import.
    const auto clients = [&] {
        return Values("ClientTable", "cl_Name,cl_Code,cl_BillRate,cl_Email,cl_City,cl_Calendar,cl_ExtrnRef,cl_Exclude");
    };
    const auto projects = [&] {
        return Values("ProjectTable", "pr_Name,pr_JobNum,pr_PONum,pr_BillRate,pr_ExtrnRef,pr_Client");
    };
    const auto categories = [&] {
        return Values("BillCatTable",
                      "bc_Name,bc_Alias,bc_Rate,bc_Type,bc_NoRate,bc_Taxable1,bc_Taxable2,bc_MarkupName,bc_MarkupPct,"
                      "bc_ExtrnRef,bc_LEDESType,bc_Exclude",
                      "bc_ID > 0");
    };
    const auto users = [&] { return Values("UserTable", "us_Name,us_FirstName,us_LastName,us_ExtrnRef,us_LEDESRole"); };

    // Kept: only the external references follow the file; a category's
    // code, its LEDES and AccountEdge code, is no reference of QuickBooks'
    // and stays.
    Prefs::BoolPrefs(Prefs::kListImportKeepDuplicates) = true;
    // The project's reference goes from R0 to R1 and the user's from E0 to E1, while the client
    // keeps its code A1 and the project its job number J-1. A change of reference alone is counted
    // as skipped, not as updated.
    QBImporter kept = Import(file(QStringLiteral("A2"), QStringLiteral("E1")), kAll);
    EXPECT_EQ(clients(), QStringList{QStringLiteral("Acme|A1|150.0|a@acme.com|Old|Work|X|1")});
    EXPECT_EQ(projects(), QStringList{QStringLiteral("Merger|J-1|PO9|80.0|R1|1")});
    EXPECT_EQ(categories(), QStringList{QStringLiteral("Research|Res|100.0|0|0|||||X|A|1")});
    EXPECT_EQ(users(), QStringList{QStringLiteral("Ann Lee|Ann|Lee|E1|Partner")});
    EXPECT_EQ(QList<int>({kept.ClientSkipCount, kept.ProjSkipCount, kept.CatSkipCount, kept.UserSkipCount,
                          kept.UpdatedCount, kept.AddedCount}),
              QList<int>({1, 1, 1, 1, 0, 0}));

    // Updated: another code replaces the code alone; with the codes equal
    // the address follows. Whatever the file does not carry stays.
    Prefs::BoolPrefs(Prefs::kListImportKeepDuplicates) = false;
    // The project takes the file's spelling "merger" but keeps job number J-1. The category takes
    // type 1 from PART, tax 1 from TAXABLE and the markup named in CUSTFLD2, whose 15.6 percent is
    // stored as 15; its name, alias and rate stay.
    QBImporter updated = Import(file(QStringLiteral("A2"), QStringLiteral("E2")), kAll);
    EXPECT_EQ(clients(), QStringList{QStringLiteral("Acme|A2|150.0|a@acme.com|Old|Work|X|1")});
    EXPECT_EQ(projects(), QStringList{QStringLiteral("merger|J-1|PO9|80.0|R1|1")});
    EXPECT_EQ(categories(), QStringList{QStringLiteral("Research|Res|100.0|1|0|1|0|rush|15|X|A|1")});
    EXPECT_EQ(users(), QStringList{QStringLiteral("Ann Lee|Annie|\"Lee\"|E1|Partner")});
    EXPECT_EQ(updated.UpdatedCount, 4);
    // The same file again: the import before has made the stored code A2, so the codes now agree
    // and the address is taken, giving "New City". The client's update thus took two imports, the
    // first for the code and the second for the rest.
    Import(file(QStringLiteral("A2"), QStringLiteral("E2")), {ListKind::Clients});
    EXPECT_EQ(clients(), QStringList{QStringLiteral("Acme|A2|150.0|a@acme.com|New City|Work|X|1")});
}

TEST_F(QBImporterTest, TheMacLayoutJobNumbersAndRequiredCodesReadTheirColumns)
{
    App app;
    // "Macintosh" within the first 300 bytes of the file gives the Mac
    // layout; a byte later, the Windows one.
    const auto head = [](int at) {
        // Pads with spaces so that "Macintosh" begins exactly at the position asked, counting from
        // 0. The start has 9 characters and the tab takes one, so position 291 needs 281 spaces.
        // The word has 9 letters: from 291 it ends at 299, the last of the first 300 bytes, and
        // from 292 its last letter falls outside.
        const QString first = QStringLiteral("!HDR\tPROD");
        return first + QString(at - first.size() - 1, QLatin1Char(' ')) + QStringLiteral("\tMacintosh");
    };
    // Checks the builder itself; if the start of the line were edited so that the word moved, both
    // cases below would test the wrong border.
    ASSERT_EQ(head(291).indexOf(QLatin1String("Macintosh")), 291);
    for (const int at : {291, 292}) {
        SCOPED_TRACE(at);
        Exec(QStringLiteral("DELETE FROM BillCatTable WHERE bc_ID > 0"));
        // PRICE is 50 and COST, the next column, is 70, so a read by position that is one field
        // off would store 70.
        const QBImporter importer =
            Import(QStringList{head(at), kItemHeader, Item(QStringLiteral("Fee"), QStringLiteral("OTHC"),
                                                           QStringLiteral("50"), {{QStringLiteral("COST"),
                                                                                   QStringLiteral("70")}})},
                   {ListKind::Categories});
        // The price stands in its named column, whatever the layout.
        EXPECT_EQ(importer.ListVersion, at == 291 ? 2 : 1);
        EXPECT_EQ(Rows(QStringLiteral("SELECT bc_Rate FROM BillCatTable WHERE bc_ID > 0")),
                  QStringList{QStringLiteral("50")});
    }

    // Items: only service, part and other-charge items, none for the invoice.
    Exec(QStringLiteral("DELETE FROM BillCatTable WHERE bc_ID > 0"));
    // Stock falls out by its type. Billing has a good type but "invoice" in its description, which
    // keeps it out. Postage gets in although its type is written in lower case, and its price of 0
    // sets the no-rate mark just as an empty price does.
    Import(QStringList{kItemHeader, Item(QStringLiteral("Stock"), QStringLiteral("INVENTORY"), QStringLiteral("5")),
                       Item(QStringLiteral("Billing"), QStringLiteral("SERV"), QStringLiteral("5"),
                            {{QStringLiteral("DESC"), QStringLiteral("monthly invoice charge")}}),
                       Item(QStringLiteral("Postage"), QStringLiteral("othc"), QStringLiteral("0"))},
           {ListKind::Categories});
    EXPECT_EQ(Rows(QStringLiteral("SELECT bc_Name || '|' || bc_Type || '|' || bc_NoRate FROM BillCatTable WHERE "
                                  "bc_ID > 0")),
              QStringList{QStringLiteral("Postage|1|1")});

    // Required codes are read from the Windows layout's field 44.
    Prefs::BoolPrefs(Prefs::kRequireClientCodes) = true;
    // With client codes required, Acme's REFNUM does not count as one: its CUSTFLD8 is empty, so
    // it is left out and counted as missing its code. Beta has no REFNUM but a B in CUSTFLD8 and
    // is imported.
    QBImporter coded = Import(QStringList{kCustHeader, Cust(QStringLiteral("Acme"), QStringLiteral("A1")),
                                          Cust(QStringLiteral("Beta"), {}, {{QStringLiteral("CUSTFLD8"), QStringLiteral("B")}})},
                              {ListKind::Clients});
    EXPECT_EQ(coded.ClientMissCount, 1);
    EXPECT_EQ(Rows(QStringLiteral("SELECT cl_Name FROM ClientTable")), QStringList{QStringLiteral("Beta")});

    // Automatic job numbers skip those in use; user-defined ones come from
    // the file, a job number in use keeps the job out.
    const int beta = Count(QStringLiteral("SELECT cl_ID FROM ClientTable WHERE cl_Name = 'Beta'"));
    // A stored project already holds 1043, the number the first job in the file gives as its own
    // and one that automatic numbering, starting after 1041, would reach.
    AddProject(1, beta, QStringLiteral("1043"), QStringLiteral("Old"));
    const QStringList jobs = {kCustHeader, Cust(QStringLiteral("Beta:One"), {}, {{QStringLiteral("CUSTFLD9"), QStringLiteral("1043")}}),
                              Cust(QStringLiteral("Beta:Two"), {}, {{QStringLiteral("CUSTFLD9"), QString()}})};
    // With numbering 1 the file's numbers are not used: Beta:One gets 1042, 1043 is taken by the
    // stored project, and Beta:Two gets 1044. With 0 the numbers come from the file: Beta:One asks
    // for 1043, which is in use, and is skipped, Beta:Two has none and is counted as missing, and
    // only the stored 1043 remains.
    const struct {
        int numbering;
        const char* stored;
        int miss;
        int skip;
    } numberings[] = {{1, "1042,1043,1044", 0, 0}, {0, "1043", 1, 1}};
    Prefs::BoolPrefs(Prefs::kListImportKeepDuplicates) = true;
    for (const auto& c : numberings) {
        SCOPED_TRACE(c.numbering);
        // Removes what the pass before added but keeps the stored project, whose number both
        // passes must run into. The last number is set back below for the same reason, so that
        // counting starts at 1042.
        Exec(QStringLiteral("DELETE FROM ProjectTable WHERE pr_Name <> 'Old'"));
        Prefs::DoublePrefs(Prefs::kLastJobNumber) = 1041;
        Prefs::BytePrefs(Prefs::kJobNumbering) = c.numbering;
        const QBImporter importer = Import(jobs, {ListKind::Projects});
        EXPECT_EQ(Rows(QStringLiteral("SELECT group_concat(pr_JobNum) FROM (SELECT pr_JobNum FROM ProjectTable "
                                      "ORDER BY pr_JobNum)")),
                  QStringList{QString::fromLatin1(c.stored)});
        EXPECT_EQ(importer.ProjMissCount, c.miss);
        EXPECT_EQ(importer.ProjSkipCount, c.skip);
    }
}

TEST_F(QBImporterTest, AFileInThePublishedColumnOrderIsReadByItsColumnNames)
{
    // Makes the job number come from CUSTFLD9, so J-1 is expected instead of a number given out by
    // the program.
    Prefs::BytePrefs(Prefs::kJobNumbering) = 0;
    const QStringList lines = {
        PublishedHeader("CUST"),
        PublishedRecord("CUST", {{QStringLiteral("NAME"), QStringLiteral("Acme")},
                                 {QStringLiteral("REFNUM"), QStringLiteral("A1")},
                                 {QStringLiteral("BADDR1"), QStringLiteral("Ann Lee")},
                                 {QStringLiteral("BADDR4"), QStringLiteral("Springfield, IL 62704")},
                                 {QStringLiteral("PHONE1"), QStringLiteral("555-1234")},
                                 {QStringLiteral("HIDDEN"), QStringLiteral("N")},
                                 {QStringLiteral("DELCOUNT"), QStringLiteral("0")}}),
        PublishedRecord("CUST", {{QStringLiteral("NAME"), QStringLiteral("Acme:Merger")},
                                 {QStringLiteral("REFNUM"), QStringLiteral("R7")},
                                 {QStringLiteral("CUSTFLD9"), QStringLiteral("J-1")},
                                 {QStringLiteral("HIDDEN"), QStringLiteral("N")},
                                 {QStringLiteral("DELCOUNT"), QStringLiteral("0")}}),
        PublishedRecord("CUST", {{QStringLiteral("NAME"), QStringLiteral("Gone")},
                                 {QStringLiteral("HIDDEN"), QStringLiteral("Y")},
                                 {QStringLiteral("DELCOUNT"), QStringLiteral("0")}}),
        PublishedHeader("INVITEM"),
        PublishedRecord("INVITEM", {{QStringLiteral("NAME"), QStringLiteral("Research")},
                                    {QStringLiteral("INVITEMTYPE"), QStringLiteral("SERV")},
                                    {QStringLiteral("DESC"), QStringLiteral("Legal research")},
                                    {QStringLiteral("PRICE"), QStringLiteral("125.10")},
                                    {QStringLiteral("COST"), QStringLiteral("7")}}),
        PublishedHeader("EMP"),
        PublishedRecord("EMP", {{QStringLiteral("NAME"), QStringLiteral("Ann Lee")},
                                {QStringLiteral("REFNUM"), QStringLiteral("E1")},
                                {QStringLiteral("FIRSTNAME"), QStringLiteral("Ann")},
                                {QStringLiteral("LASTNAME"), QStringLiteral("Lee")}}),
    };
    // The category's alias comes from DESC when there is one, here "Legal research", and its rate
    // from PRICE and not from COST. The customer marked hidden leaves no row and is not among the
    // four added.
    const QBImporter importer = Import(lines, kAll);
    EXPECT_EQ(Lists(), (QStringList{QStringLiteral("B Research|Legal research|125.1|0|0"),
                                    QStringLiteral("C Acme|A1|Ann Lee|Springfield|IL|62704|555-1234"),
                                    QStringLiteral("P Acme:Merger|J-1|R7"), QStringLiteral("U Ann Lee|Ann|Lee|E1")}));
    EXPECT_EQ(importer.AddedCount, 4);
}

TEST_F(QBImporterTest, TheSummaryCountsEachListAndSaysWhenNothingMatched)
{
    Exec(QStringLiteral("INSERT INTO ClientTable (cl_ID, cl_Name, cl_Code) VALUES (1, 'Acme', 'A1')"));
    // Each case gives the complete summary, line by line, with an empty text for each blank line.
    // The cases run on the same data file: Acme is stored beforehand and Beta from the first case
    // on.
    const struct {
        const char* what;
        QStringList lines;
        std::initializer_list<ListKind> kinds;
        QStringList told;
    } cases[] = {
        {"added, kept and inactive",
         {kCustHeader, Cust(QStringLiteral("Acme"), QStringLiteral("A1")), Cust(QStringLiteral("Beta")),
          Cust(QStringLiteral("Gone"), {}, {{QStringLiteral("HIDDEN"), QStringLiteral("Y")}})},
         {ListKind::Clients, ListKind::Projects},
         {QStringLiteral("Importing from your QuickBooks IIF file is complete."), QString(),
          QStringLiteral("Clients: 1 added, 0 updated, 2 skipped."),
          QStringLiteral("Projects: 0 added, 0 updated, 0 skipped."), QString(),
          QStringLiteral("There was 1 Client listing skipped because of a duplicate name or client code: \"Acme\"."),
          QStringLiteral("There was 1 listing skipped because it is inactive in QuickBooks: \"Gone\".")}},
        {"two of each kept and inactive",
         {kCustHeader, Cust(QStringLiteral("Acme"), QStringLiteral("A1")), Cust(QStringLiteral("Acme")),
          Cust(QStringLiteral("Gone"), {}, {{QStringLiteral("HIDDEN"), QStringLiteral("Y")}}),
          Cust(QStringLiteral("Left"), {}, {{QStringLiteral("HIDDEN"), QStringLiteral("Y")}})},
         {ListKind::Clients},
         {QStringLiteral("Importing from your QuickBooks IIF file is complete."), QString(),
          QStringLiteral("Clients: 0 added, 0 updated, 4 skipped."), QString(),
          QStringLiteral("There were 2 Client listings skipped because of a duplicate name or client code: \"Acme\", "
                         "\"Acme\"."),
          QStringLiteral("There were 2 listings skipped because they are inactive in QuickBooks: \"Gone\", "
                         "\"Left\".")}},
        {"no section for the lists asked",
         {kItemHeader, Item(QStringLiteral("Research"), QStringLiteral("SERV"), QStringLiteral("90"))},
         {ListKind::Clients, ListKind::Timekeepers},
         {QStringLiteral("Your QuickBooks IIF file holds no listings for the lists chosen. Nothing was imported.")}},
        {"a section without records",
         {kEmpHeader}, {ListKind::Timekeepers},
         {QStringLiteral("Your QuickBooks IIF file holds no listings for the lists chosen. Nothing was imported.")}},
    };
    // With duplicates kept, Acme is reported as skipped; the skipped number on a list's line is
    // the sum of all reasons, so one duplicate and one inactive record give "2 skipped".
    Prefs::BoolPrefs(Prefs::kListImportKeepDuplicates) = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Compares the whole text, so an extra sentence, a missing blank line or another order
        // fails as well. With nothing to report for the lists asked, the single sentence stands
        // alone, without the line saying that the import is complete.
        EXPECT_EQ(Import(c.lines, c.kinds).SummaryText().split(QLatin1Char('\n')), c.told);
    }
}

// An overwrite keeps a category's rate, as it keeps its name and report
// name; the summary says which rates the file priced otherwise, and why.
TEST_F(QBImporterTest, AnOverwrittenCategoryKeepsItsRateAndTheSummarySaysWhy)
{
    // The id is kept to check at the end that the same row still has its rate, not some other row
    // of that name.
    const int research = AddCategoryRow(QStringLiteral("Research"), 150);
    AddCategoryRow(QStringLiteral("Copies"), 0.25);
    Prefs::BoolPrefs(Prefs::kListImportKeepDuplicates) = false;
    // Three outcomes in one file: Research has another price than the stored 150 and must be told,
    // Copies has the same one and must not be, and Travel is new and takes its price as its rate.
    const QStringList file{kItemHeader,
                           Item(QStringLiteral("Research"), QStringLiteral("SERV"), QStringLiteral("165.00")),
                           // The same price: nothing to tell.
                           Item(QStringLiteral("Copies"), QStringLiteral("SERV"), QStringLiteral("0.25")),
                           Item(QStringLiteral("Travel"), QStringLiteral("SERV"), QStringLiteral("90"))};

    const QBImporter importer = Import(file, {ListKind::Categories});

    // Compared as one text, so the absence of Copies is checked as well. Both count as updated
    // although their rates stay.
    EXPECT_EQ(importer.SummaryText().toStdString(),
              (QStringList{QStringLiteral("Importing from your QuickBooks IIF file is complete."), QString(),
                           QStringLiteral("Billing categories: 1 added, 2 updated, 0 skipped."), QString(),
                           QStringLiteral("The rate of 1 Billing category updated was kept, though the file prices "
                                          "it otherwise:"),
                           QStringLiteral("Research: rate 150.00 kept, the file's price 165.00"),
                           QStringLiteral("An overwrite from QuickBooks takes an item's type, taxes and markup, "
                                          "never its price: the rate prices every entry of the category not yet "
                                          "invoiced or exported, and a change re-rates them all at the next start. "
                                          "To bill at the file's price, change the rate in the billing category's "
                                          "editor.")})
                  .join(QLatin1Char('\n'))
                  .toStdString());
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BillCatTable WHERE bc_ID = ? AND bc_Rate = 150"), {research}),
              1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BillCatTable WHERE bc_Name = 'Travel' AND bc_Rate = 90")), 1);
}

TEST_F(QBImporterTest, TheFileIsReadOnceForEveryListAndALargerOneIsRefused)
{
    // The records hold a customer but no job. Importing Projects still succeeds, because the
    // customer section it reads is there.
    QBImporter importer(WriteOutFile(QStringLiteral("lists.iif"),
                                     (QStringList{kCustHeader, Cust(QStringLiteral("Acme"))}.join(QLatin1Char('\n')) +
                                      QLatin1Char('\n'))
                                         .toUtf8()));
    EXPECT_TRUE(importer.Import(ListKind::Clients));
    // Gone from disk, the file read for the first list serves the others.
    ASSERT_TRUE(QFile::remove(importer.SrcFile));
    EXPECT_TRUE(importer.Import(ListKind::Projects));
    EXPECT_TRUE(importer.LoadProblem.isEmpty());

    QFile big(OutFile(QStringLiteral("big.iif")));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // Grows the file to one byte over the limit without writing its content from memory, which
    // keeps the test cheap however large the limit is.
    ASSERT_TRUE(big.resize(ListImporter::kMaxListFileBytes + 1));
    big.close();
    QBImporter tooLarge(big.fileName());
    EXPECT_FALSE(tooLarge.Import(ListKind::Clients));
    EXPECT_TRUE(tooLarge.LoadProblem.contains(QLatin1String("larger than")));
    // No layout was worked out, so the file was refused before its records were looked at.
    EXPECT_EQ(tooLarge.ListVersion, 0);
}

TEST_F(QBImporterTest, AMarkupPercentageBeyondTheCategorysFieldIsHeldAtItsEnds)
{
    // Markups a list file may have brought in, with percentages no
    // category's whole-number field can hold.
    Exec(QStringLiteral("INSERT INTO MarkupTable (mu_Name, mu_Percentage) VALUES ('Huge', 1e22), ('Below', -1e22), "
                        "('Plain', 15.6)"));
    // The markup names are given in lower case, while the table has them capitalised. They are
    // matched all the same, and the category keeps the spelling of the file.
    const auto item = [](const char* name, const char* markup) {
        return Item(QString::fromLatin1(name), QStringLiteral("PART"), QStringLiteral("40"),
                    {{QStringLiteral("CUSTFLD2"), QString::fromLatin1(markup)}});
    };
    Import(QStringList{kItemHeader, item("High", "huge"), item("Low", "below"), item("Usual", "plain")},
           {ListKind::Categories});
    // The field is a 32-bit whole number. In C++ converting a floating value outside that range
    // has no defined result, so 1e22 and -1e22 must be held at 2147483647 and -2147483648 before
    // the conversion. A value in range loses its fraction and is not rounded: 15.6 gives 15.
    EXPECT_EQ(Values("BillCatTable", "bc_Name,bc_MarkupName,bc_MarkupPct", "bc_ID > 0"),
              (QStringList{QStringLiteral("High|huge|2147483647"), QStringLiteral("Low|below|-2147483648"),
                           QStringLiteral("Usual|plain|15")}));
}

TEST_F(QBImporterTest, ASubJobIsAMatterOfItsOwnAndAnEmptyFieldChangesNothing)
{
    Prefs::BoolPrefs(Prefs::kListImportKeepDuplicates) = false;
    const int research = AddCategoryRow(QStringLiteral("Research"), 100);
    Exec(QStringLiteral("UPDATE BillCatTable SET bc_ExtrnRef = 'RES' WHERE bc_ID = ?"), {research});
    // "Litigation:Phase 2" is a job under a job. It becomes a project of its own under Baker
    // Holdings, with its own number and reference, and does not overwrite Litigation.
    const QStringList file = {
        kCustHeader,
        Cust(QStringLiteral("Baker Holdings"), QStringLiteral("B1"),
             {{QStringLiteral("BADDR4"), QStringLiteral("Austin TX 78701")}}),
        Cust(QStringLiteral("Baker Holdings:Litigation"), QStringLiteral("R1"),
             {{QStringLiteral("CUSTFLD9"), QStringLiteral("J-1")}}),
        Cust(QStringLiteral("Baker Holdings:Litigation:Phase 2"), QStringLiteral("R2"),
             {{QStringLiteral("CUSTFLD9"), QStringLiteral("J-2")}}),
        kItemHeader,
        // No REFNUM: the category keeps the code the LEDES export needs.
        Item(QStringLiteral("Research"), QStringLiteral("SERV"), QStringLiteral("120")),
    };
    const QBImporter first = Import(file, kAll);
    // Research keeps its rate of 100 against the file's 120, since an overwrite leaves a rate
    // alone. The sub-job comes first because a space sorts before "|".
    const QStringList expected{
        QStringLiteral("B Research|Research|100.0|0|0"),
        QStringLiteral("C Baker Holdings|B1||Austin|TX|78701|"),
        QStringLiteral("P Baker Holdings:Litigation - Phase 2|J-2|R2"),
        QStringLiteral("P Baker Holdings:Litigation|J-1|R1"),
    };
    EXPECT_EQ(Lists(), expected) << Lists().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Values("BillCatTable", "bc_ExtrnRef", "bc_ID > 0"), QStringList{QStringLiteral("RES")});
    // The client and its two projects; Research was stored before and is the one update.
    EXPECT_EQ(first.AddedCount, 3);
    EXPECT_EQ(first.UpdatedCount, 1);

    // Again, with the customer's address left empty: nothing is added and
    // nothing the file leaves empty is cleared.
    QStringList again = file;
    again[1] = Cust(QStringLiteral("Baker Holdings"), QStringLiteral("B1"));
    const QBImporter second = Import(again, kAll);
    EXPECT_EQ(Lists(), expected);
    EXPECT_EQ(Values("BillCatTable", "bc_ExtrnRef", "bc_ID > 0"), QStringList{QStringLiteral("RES")});
    EXPECT_EQ(second.AddedCount, 0);
}

TEST_F(QBImporterTest, ANameTwoStoredListingsHoldSpelledLikeNeitherIsToldAndALineTooLongIsRefused)
{
    Prefs::BoolPrefs(Prefs::kListImportKeepDuplicates) = false;
    // Two clients whose names differ only in case. A look-up that ignores case finds both, so the
    // spelling has to decide between them.
    Exec(QStringLiteral("INSERT INTO ClientTable (cl_ID, cl_Name, cl_Code, cl_City) VALUES "
                        "(1, 'Nguyen Trust', 'N1', 'Austin'), (2, 'NGUYEN TRUST', 'N2', 'Dallas')"));
    // "NGUYEN TRUST" is spelled exactly like the second client and updates that one, which moves
    // to Houston. "nguyen trust" matches both but is spelled like neither, so there is no telling
    // which is meant and it changes neither. The last name has 40,005 characters, which alone
    // takes its line over the limit of 32768.
    const QBImporter importer =
        Import(QStringList{kCustHeader,
                           Cust(QStringLiteral("NGUYEN TRUST"), QStringLiteral("N2"),
                                {{QStringLiteral("BADDR4"), QStringLiteral("Houston TX 77001")}}),
                           Cust(QStringLiteral("nguyen trust"), QStringLiteral("N3"),
                                {{QStringLiteral("BADDR4"), QStringLiteral("El Paso TX 79901")}}),
                           Cust(QStringLiteral("Huge ") + QString(40000, QLatin1Char('x')))},
               {ListKind::Clients});
    // "NGUYEN" comes first because capitals sort before small letters. Austin is still there, so
    // the record in small letters did not reach the first client either.
    EXPECT_EQ(Values("ClientTable", "cl_Name,cl_Code,cl_City"),
              (QStringList{QStringLiteral("NGUYEN TRUST|N2|Houston"), QStringLiteral("Nguyen Trust|N1|Austin")}));
    EXPECT_EQ(importer.LongLineCount, 1);
    const QString summary = importer.SummaryText();
    EXPECT_TRUE(summary.contains(QStringLiteral("\"nguyen trust\" was not imported: the data file holds ")))
        << summary.toStdString();
    // The summary names both stored clients, so that the user can see between which two the choice
    // was open.
    EXPECT_TRUE(summary.contains(QStringLiteral("\"Nguyen Trust\"")) && summary.contains(QStringLiteral("\"NGUYEN TRUST\"")))
        << summary.toStdString();
    EXPECT_TRUE(summary.contains(
        QStringLiteral("There was 1 listing refused because its line is longer than 32768 characters: \"Huge xxx")))
        << summary.toStdString();
}

TEST_F(QBImporterTest, ALongFileGivesEveryRecordWholeInTheEncodingOfTheWholeFile)
{
    // Long enough to be read in several pieces, so that lines, line ends
    // and characters are cut between pieces somewhere. The bytes "Café" in
    // UTF-8 are also Windows Latin 1 text ("CafÃ©"): which one they are is
    // decided by the whole file, whose one byte that is no UTF-8 may stand
    // in its last line.
    constexpr int kCustomers = 1200;
    // Holds letters of two and of three bytes in UTF-8, so a piece may end inside a character and
    // not only between two.
    const QString utf8Stem = QString::fromUtf8("Café Müller 北京 ");
    const struct {
        const char* name;
        const char* lineEnd;
        // The names as written in UTF-8, and as read.
        QString written;
        QString stem;
        QString user;
    } cases[] = {
        {"UTF-8, CR LF", "\r\n", utf8Stem, utf8Stem, QStringLiteral("Ann Lee")},
        {"UTF-8, CR", "\r", utf8Stem, utf8Stem, QStringLiteral("Ann Lee")},
        {"Windows Latin 1 by its last line", "\n", QString::fromUtf8("Café Müller "),
         QString::fromUtf8("CafÃ© MÃ¼ller "), QString::fromUtf8("Zoë")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Exec(QStringLiteral("DELETE FROM ProjectTable"));
        Exec(QStringLiteral("DELETE FROM ClientTable"));
        Exec(QStringLiteral("DELETE FROM UserTable"));
        // The third case writes UTF-8 names but expects them read as Windows text, because its
        // last line holds "Zoë" in that encoding, and the byte for "ë" followed by a tab or an "L"
        // is no UTF-8. The first two cases end in "Ann Lee", whose bytes are the same in both
        // encodings, so the whole file stays UTF-8.
        QByteArray bytes = kCustHeader.toUtf8() + c.lineEnd;
        QStringList expected;
        for (int i = 0; i < kCustomers; ++i) {
            const QString number = QString::number(i);
            // Each customer is followed by a job of its own, so a record lost, doubled or cut
            // between pieces shows in the rows or leaves a job without its client.
            bytes += Cust(c.written + number, QStringLiteral("R") + number).toUtf8() + c.lineEnd;
            bytes += Cust(c.written + number + QStringLiteral(":Matter"), {}, {{QStringLiteral("CUSTFLD9"), number}})
                         .toUtf8() +
                     c.lineEnd;
            expected << QStringLiteral("C ") + c.stem + number + QStringLiteral("|R") + number + QStringLiteral("|||||")
                     << QStringLiteral("P ") + c.stem + number + QStringLiteral(":Matter|") + number + QLatin1Char('|');
        }
        // Without this the test could pass with a file read in one piece, for example after the
        // piece size has been raised.
        ASSERT_GT(bytes.size(), 3 * ListFileLines::kPieceBytes);
        // The last line in Windows Latin 1, which is no UTF-8 when it holds
        // more than ASCII.
        bytes += kEmpHeader.toUtf8() + c.lineEnd +
                 TextEncoding(TextEncoding::Kind::Windows1252)
                     .Encode(Emp(c.user, {}, QStringLiteral("F"), QStringLiteral("L")));
        // The file has no line end after its last record, so the user also shows that the rest
        // left after the last piece is read as a line.
        const QBImporter importer = Import(bytes, {ListKind::Clients, ListKind::Projects, ListKind::Timekeepers});
        EXPECT_EQ(importer.AddedCount, 2 * kCustomers + 1);
        EXPECT_EQ(importer.ShortCount + importer.LongLineCount + importer.SaveFailCount, 0);
        // "U " sorts behind "C " and "P ", so the single user is the last row. It is taken off and
        // checked alone, and the rest is compared with the clients and projects.
        QStringList stored = Lists();
        ASSERT_FALSE(stored.isEmpty());
        const QString user = stored.takeLast();
        EXPECT_EQ(user, QStringLiteral("U ") + c.user + QStringLiteral("|F|L|"));
        // The numbers are sorted as text, where "10" comes before "2", so the order in which the
        // loop made them does not match. Sorting in the same way as Lists makes the two
        // comparable.
        expected.sort();
        EXPECT_EQ(stored, expected);
    }
}

namespace {

// The categories of the data file on disk, read through a connection of
// the engine's own: name, type, no-rate mark, the three taxes and the code,
// joined by "|", in name order.
QStringList StoredCategories(const QString& path)
{
    // A second connection sees only what has been committed, so this also proves that the import
    // finished its transaction. The code is wrapped against NULL, which lets a category without
    // one be compared as empty text.
    return FileRows(path, QStringLiteral("SELECT bc_Name, bc_Type, bc_NoRate, bc_Taxable1, bc_Taxable2, bc_Taxable3, "
                                         "IFNULL(bc_ExtrnRef, '') FROM BillCatTable WHERE bc_ID > 0 ORDER BY bc_Name"));
}

// The item section of an IIF list as QuickBooks writes it, with or without
// the tax columns (TAXABLE, and the custom fields that carry the second and
// third taxes): each record the named values in their columns.
QStringList ItemSection(bool taxColumns, const QList<Named>& items)
{
    QStringList columns = PublishedColumns("INVITEM");
    // The columns go from the header as well as from the records. A file without a tax column must
    // be told from one whose tax field is empty: the first says nothing about taxes, the second
    // can clear one. The markup column CUSTFLD2 goes with them.
    if (!taxColumns)
        columns.removeIf([](const QString& column) {
            return column == QLatin1String("TAXABLE") || column.startsWith(QLatin1String("CUSTFLD"));
        });
    // Built here and not taken from kItemHeader, which always has the tax columns; a header longer
    // than its records would make the wrong case.
    QStringList lines{QStringLiteral("!INVITEM\t") + columns.join(QLatin1Char('\t'))};
    for (const Named& item : items) {
        QStringList fields{QStringLiteral("INVITEM")};
        for (const QString& column : std::as_const(columns))
            fields << item.value(column);
        lines << fields.join(QLatin1Char('\t'));
    }
    return lines;
}

} // namespace

// An item list imported with Overwrite on changes only what the file holds:
// without tax columns no category's taxes change, and QuickBooks' reference
// number never replaces a category's code (its LEDES and AccountEdge code),
// only fills a missing one. The summary names each category whose taxes or
// code changed, and each code kept against the file.
TEST_F(QBImporterTest, AnItemListChangesOnlyTheTaxesItHoldsAndNeverReplacesACategorysCode)
{
    // Each category has other taxes, so a mix-up between rows or between tax columns shows. Filing
    // fees alone has no code, which is the one case where the file's reference may be used.
    Exec(QStringLiteral(
        "INSERT INTO BillCatTable (bc_Name, bc_Alias, bc_Rate, bc_Type, bc_NoRate, bc_ExtrnRef, bc_Taxable1, "
        "bc_Taxable2, bc_Taxable3) VALUES "
        "('Research', 'Research', 150, 0, 0, 'A102', 1, 0, 1), "
        "('Drafting', 'Drafting', 175, 0, 0, 'A103', 0, 1, 0), "
        "('Filing fees', 'Filing fees', 0, 1, 1, '', 0, 0, 1)"));
    Prefs::BoolPrefs(Prefs::kListImportKeepDuplicates) = false;
    const auto item = [](const char* name, const char* type, const char* price, const char* ref, Named more = {}) {
        more.insert(QStringLiteral("NAME"), QString::fromLatin1(name));
        more.insert(QStringLiteral("INVITEMTYPE"), QString::fromLatin1(type));
        more.insert(QStringLiteral("PRICE"), QString::fromLatin1(price));
        more.insert(QStringLiteral("REFNUM"), QString::fromLatin1(ref));
        return more;
    };
    // The stored rows are in name order and the summary is the whole text, in the order of the
    // items in the file.
    struct Case {
        const char* what;
        bool taxColumns;
        QList<Named> items;
        QStringList stored;
        std::string told;
    };
    // The second case works on what the first left, so Filing fees has code 43 by then, equal to
    // the file's reference, and no code is reported. CUSTFLD4 carries tax 2: Research goes from
    // taxes 1 and 3 to tax 2 alone, because its empty TAXABLE field clears tax 1. Drafting had
    // just tax 2 already, counts as updated, but is not named among those whose taxes changed.
    const Case cases[] = {
        {"no tax columns",
         false,
         {item("Research", "SERV", "150", "41"), item("Drafting", "SERV", "175", "41"),
          item("Filing fees", "OTHC", "", "43")},
         {QStringLiteral("Drafting|0|0|0|1|0|A103"), QStringLiteral("Filing fees|1|1|0|0|1|43"),
          QStringLiteral("Research|0|0|1|0|1|A102")},
         "Importing from your QuickBooks IIF file is complete.\n\n"
         "Billing categories: 0 added, 3 updated, 0 skipped.\n\n"
         "1 Billing category without a code took the file's reference as its code:\n"
         "Filing fees: code 43, from the file's reference\n"
         "The codes of 2 Billing categories were kept, though the file gives them other references:\n"
         "Research: code A102 kept, the file's reference 41\n"
         "Drafting: code A103 kept, the file's reference 41\n"
         "A billing category's code is its LEDES activity code and its AccountEdge activity ID, which a "
         "QuickBooks reference number never replaces. To change a code, use the billing category's editor."},
        {"the tax columns",
         true,
         {item("Research", "SERV", "150", "A102", {{QStringLiteral("CUSTFLD4"), QStringLiteral("Y")}}),
          item("Drafting", "SERV", "175", "A103", {{QStringLiteral("CUSTFLD4"), QStringLiteral("Y")}}),
          item("Filing fees", "OTHC", "", "43", {{QStringLiteral("TAXABLE"), QStringLiteral("Y")}})},
         {QStringLiteral("Drafting|0|0|0|1|0|A103"), QStringLiteral("Filing fees|1|1|1|0|0|43"),
          QStringLiteral("Research|0|0|0|1|0|A102")},
         "Importing from your QuickBooks IIF file is complete.\n\n"
         "Billing categories: 0 added, 3 updated, 0 skipped.\n\n"
         "The taxes of 2 Billing categories changed with the file:\n"
         "Research: tax 2, before tax 1 and tax 3\n"
         "Filing fees: tax 1, before tax 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QBImporter importer = Import(ItemSection(c.taxColumns, c.items), {ListKind::Categories});

        // Both sides are joined into one text so that a failure prints readable lines and not a
        // list of strings.
        EXPECT_EQ(StoredCategories(db->FilePath()).join(QLatin1Char('\n')).toStdString(),
                  c.stored.join(QLatin1Char('\n')).toStdString());
        EXPECT_EQ(importer.SummaryText().toStdString(), c.told);
    }
}

// A price or estimate is read whole and bounded, as the text list import
// reads an amount: one that is no number, or larger than the bound, refuses
// its listing, which the summary names; nothing of it is stored.
TEST_F(QBImporterTest, APriceOrEstimateBeyondTheBoundOrNotReadWholeRefusesItsListing)
{
    Prefs::BoolPrefs(Prefs::kPromptForEstimate) = true;
    // Still a finite number when read as a double, whose largest value is about 1.8e308, so it
    // must be refused by the bound; a check for infinity would let it pass.
    const QString nines(300, QLatin1Char('9'));
    // The amounts stand close on both sides of the bound. At this size neighbouring doubles are
    // about 0.0001 apart, so a cent more is still a different number and can be refused. "12abc"
    // begins with a number but is not one as a whole. Quotes and grouping commas are taken off
    // before reading, so "1,250.50" in quotes gives 1250.5, and grouping does not carry a too
    // large amount past the bound.
    const struct Case {
        const char* name;
        QString amount;
        std::optional<QString> stored; // as SQLite prints it; none when refused
    } cases[] = {
        {"300 nines", nines, std::nullopt},
        {"an exponent", QStringLiteral("1e300"), std::nullopt},
        {"a cent beyond the bound", QStringLiteral("1000000000000.01"), std::nullopt},
        {"a cent beyond the bound, grouped", QStringLiteral("1,000,000,000,000.01"), std::nullopt},
        {"letters after the number", QStringLiteral("12abc"), std::nullopt},
        {"the bound itself", QStringLiteral("1000000000000"), QStringLiteral("1e+12")},
        {"a usual price, quoted and grouped", QStringLiteral("\"1,250.50\""), QStringLiteral("1250.5")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Exec(QStringLiteral("DELETE FROM BillCatTable WHERE bc_ID > 0"));
        Exec(QStringLiteral("DELETE FROM ProjectTable"));
        Exec(QStringLiteral("DELETE FROM ClientTable"));
        // The same amount is given twice, as the job's estimate in CUSTFLD12 and as the item's
        // price, so one pass covers both readers. The client comes first and has no amount, so
        // that the job is refused for its estimate and not for a missing client.
        const QBImporter importer =
            Import(QStringList{kCustHeader, Cust(QStringLiteral("Acme"), QStringLiteral("A1")),
                               Cust(QStringLiteral("Acme:Audit"), QStringLiteral("J1"),
                                    {{QStringLiteral("CUSTFLD9"), QStringLiteral("100")},
                                     {QStringLiteral("CUSTFLD12"), c.amount}}),
                               kItemHeader, Item(QStringLiteral("Research"), QStringLiteral("SERV"), c.amount)},
                   kAll);
        const QStringList rates = Rows(QStringLiteral("SELECT bc_Rate FROM BillCatTable WHERE bc_ID > 0"));
        const QStringList estimates = Rows(QStringLiteral("SELECT pr_Estimate FROM ProjectTable"));
        // Refusing means no row at all: neither a category with a rate of 0 nor a project without
        // its estimate may remain. Both refusals go into one counter, and the job is named before
        // the item because Projects are imported before Categories.
        if (c.stored) {
            EXPECT_EQ(rates, QStringList{*c.stored});
            EXPECT_EQ(importer.BadAmountCount, 0);
            EXPECT_EQ(estimates.size(), 1);
        } else {
            EXPECT_EQ(rates, QStringList());
            EXPECT_EQ(estimates, QStringList());
            EXPECT_EQ(importer.BadAmountCount, 2);
            const QString summary = importer.SummaryText();
            EXPECT_TRUE(summary.contains(QStringLiteral("There were 2 listings refused because their prices or "
                                                        "estimates are not numbers or are larger than "
                                                        "1,000,000,000,000: \"Acme:Audit\", \"Research\".")))
                << summary.toStdString();
        }
        // Holds for every case: the refusal of a job does not undo the client it belongs to.
        EXPECT_EQ(Rows(QStringLiteral("SELECT cl_Name FROM ClientTable")), QStringList{QStringLiteral("Acme")});
    }
}
