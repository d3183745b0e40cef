// The QuickBooks IIF timer export: golden files of whole exports, read back
// as QuickBooks reads them, the names the list file lacks, the choice of the
// list file, and the run's marks through the main window's export.
#include "ExportOutcomePrint.h"
#include "QBIIFReader.h"
#include "TransferTestFile.h"

#include "app/StoredLocations.h"
#include "core/UtilitiesDates.h"
#include "platform/TextEncoding.h"
#include "support/TempFolders.h"
#include "transfer/DataExport.h"
#include "transfer/ExportMarks.h"
#include "transfer/QBExporter.h"

#include <QBuffer>
#include <QFile>
#include <QRegularExpression>
#include <map>

namespace {

// The list file of the tests, as QuickBooks for Windows writes it: in
// Windows-1252, with CR LF, and with a customer header shorter than the
// one QuickBooks documents. "Acme" also appears inside other fields.
const char* const kQBExportList[] = {
    "!TIMERHDR\tVER\tREL\tCOMPANYNAME\tIMPORTEDBEFORE\tFROMTIMER\tCOMPANYCREATETIME",
    "TIMERHDR\t8\t0\tAcme Holdings Ltd\tY\tN\t1045672349",
    "!HDR\tPROD\tVER\tREL\tIIFVER\tDATE\tTIME\tACCNTNT\tACCNTNTSPLITTIME",
    "HDR\tQuickBooks Pro\tVersion 18.0D\tRelease R1P\t1\t2011-03-01\t1298952000\tN\t0",
    "!CUST\tNAME\tREFNUM\tTIMESTAMP\tBADDR1\tNOTEPAD",
    "CUST\tAcme Holdings\t11\t1045672400\tAcme Road 1\t",
    "CUST\tAcme\t12\t1045672401\tc/o Acme Holdings\t",
    "CUST\tAcme:Audit\t13\t1045672402\t\t",
    "CUST\tAcme:Tax\t14\t1045672403\t\t",
    "CUST\tBront\xEB & S\xF6hne\t15\t1045672404\tZo\xEB's desk\t",
    "CUST\tBront\xEB & S\xF6hne:Estate\t16\t1045672405\t\t",
    "CUST\tBaker\t17\t1045672406\t\t",
    "!EMP\tNAME\tREFNUM\tTIMESTAMP\tINIT\tFIRSTNAME\tMIDINIT\tLASTNAME\tSALUTATION\tHIDDEN\tDELCOUNT",
    "EMP\tAnn Smith\t21\t1045672500\tAS\tAnn\t\tSmith\t\tN\t0",
    "!CLASS\tNAME\tREFNUM\tTIMESTAMP\tHIDDEN\tDELCOUNT",
    "CLASS\tLitigation\t31\t1045672600\tN\t0",
    "!INVITEM\tNAME\tREFNUM\tTIMESTAMP\tINVITEMTYPE\tDESC\tPRICE",
    "INVITEM\tResearch\t41\t1045672700\tSERV\tResearch\t200",
    "INVITEM\tCopies\t42\t1045672701\tSERV\tCopies\t0.25",
    "INVITEM\tCaf\xE9\t43\t1045672702\tSERV\tCaf\xE9 meetings\t50",
};

QByteArray qbExportListBytes()
{
    QByteArray bytes;
    for (const char* line : kQBExportList)
        bytes += QByteArray(line) + "\r\n";
    return bytes;
}

QString qbGoldenPath(const QString& name)
{
    return QDir::cleanPath(QStringLiteral(QM_TEST_FIXTURES "/../transfer/golden/iif/") + name);
}

// The written bytes equal the golden file (QM_UPDATE_GOLDEN=1 rewrites it).
void ExpectQBGolden(const QByteArray& written, const QString& name)
{
    const QString path = qbGoldenPath(name);
    if (qEnvironmentVariable("QM_UPDATE_GOLDEN") == QLatin1String("1")) {
        ASSERT_TRUE(TempFolders::WriteAll(path, written));
    }
    EXPECT_EQ(written.toStdString(), TempFolders::ReadAll(path).toStdString()) << name.toStdString();
}

class QBExporterTest : public TransferTestFile {
protected:
    QBExporterTest()
    {
        listFile = OutFile(QStringLiteral("Company lists.iif"));
        EXPECT_TRUE(TempFolders::WriteAll(listFile, qbExportListBytes()));
        StoredLocations::SetFileAlias(listFile, Prefs::kQuickBooksTimerList);
        list.Load(listFile);
        acme = AddClient(QStringLiteral("Acme"));
        bronte = AddClient(QString::fromUtf8("Bront\u00eb & S\u00f6hne"));
        AddProject(1, acme, QString(), QStringLiteral("Audit"));
        AddProject(2, acme, QString(), QStringLiteral("Tax"));
        AddProject(3, bronte, QString(), QStringLiteral("Estate"));
        Exec(QStringLiteral("INSERT INTO UserTable (us_ID, us_Name, us_ExtrnRef) VALUES (1, 'Ann Smith', 'AS')"));
        Exec(QStringLiteral("INSERT INTO UserTable (us_ID, us_Name, us_ExtrnRef) VALUES (2, ?, 'ZB')"),
             {QString::fromUtf8("Zo\u00eb Bront\u00eb")});
        Exec(QStringLiteral("INSERT INTO UserTable (us_ID, us_Name, us_ExtrnRef) VALUES (3, 'jane doe', NULL)"));
        research = AddCategoryRow(QStringLiteral("Research"), 200);
        copies = AddCategoryRow(QStringLiteral("Copies"), 0.25);
        cafe = AddCategoryRow(QString::fromUtf8("Caf\u00e9"), 50);
    }

    struct Row {
        int client = 0; // 0: Acme
        int project = 1;
        int timekeeper = 1;
        int category = 0; // 0: Research
        double hours = 1;
        QDate date = QDate(2011, 3, 5);
        QString note = {};
        int type = 0; // 0 time, 1 expense, -4 retainer
    };

    int AddRow(const Row& r) const
    {
        Exec(QStringLiteral("INSERT INTO DataEntryTable (de_JobID, de_Client, de_Category, de_Timekeeper, de_Type, "
                            "de_Hours, de_BillingRate, de_Charges, de_MarkupAmt, de_WriteoffAmount, de_Tax1, "
                            "de_Tax2, de_Tax3, de_EntryDate, de_Note, de_Exported, de_EntryTotal) "
                            "VALUES (?, ?, ?, ?, ?, ?, 200, 0, 0, 0, 0, 0, 0, ?, ?, 0, 0)"),
             {r.project, r.client ? r.client : acme, r.category ? r.category : research, r.timekeeper, r.type,
              r.hours, Utilities::DateInteger(r.date), r.note});
        return static_cast<int>(db->LastInsertRowID());
    }


    struct Run {
        ExportOutcome result;
        QByteArray bytes;
        QStringList nonListed;
    };
    Run Export()
    {
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        QBExporter exporter;
        Run run;
        run.result = exporter.ExportToIIF(out);
        run.bytes = out.data();
        run.nonListed = exporter.FoundNonListedEmployees();
        return run;
    }

    QString listFile;
    QBListFile list;
    int acme = 0;
    int bronte = 0;
    int research = 0;
    int copies = 0;
    int cafe = 0;
};

} // namespace

TEST(QBFormat, DatesHoursAndTextsTakeTheFormsQuickBooksReads)
{
    EXPECT_EQ(QBExporter::DateText(QDate(2011, 3, 5)), QStringLiteral("03/05/2011"));
    EXPECT_EQ(QBExporter::DateText(QDate(1999, 12, 31)), QStringLiteral("12/31/1999"));
    EXPECT_EQ(QBExporter::DateText(QDate()), QString());
    // Hours and minutes, to the nearest minute: hours typed as 0:20 are held
    // as 0.3333... and go out as 0:20.
    struct Case {
        double hours;
        const char* text;
    } hours[] = {{1.5, "1:30"},  {0.1, "0:06"},      {0.125, "0:08"},  {3, "3:00"},        {1.333, "1:20"},
                 {0, "0:00"},    {-0.25, "-0:15"},   {26.004, "26:00"}, {1.0 / 3, "0:20"}, {0.35, "0:21"},
                 {0.7, "0:42"},  {7.0 / 60, "0:07"}, {9.99, "9:59"},   {0.999, "1:00"},    {225.8, "225:48"}};
    for (const Case& c : hours)
        EXPECT_EQ(QBExporter::DurationText(c.hours), QString::fromLatin1(c.text)) << c.hours;
    EXPECT_EQ(QBExporter::CleanField(QString::fromUtf8("a\tb\r\nc\u2028d")), QStringLiteral("a b  c d"));
    EXPECT_EQ(QBExporter::Initials(QStringLiteral("jane  van doe")), QStringLiteral("JVD"));
    // A short timer data line is filled out to the header's seven fields.
    EXPECT_EQ(QBExporter::TimerDataLine({QStringLiteral("TIMERHDR"), QStringLiteral("8")}),
              QStringLiteral("TIMERHDR\t8\t\t\tN\tY\t"));
}

TEST_F(QBExporterTest, AnExportOfTrickyEntriesReadsBackAndMatchesItsGoldenFile)
{
    AddRow({.hours = 1.5, .note = QStringLiteral("Tab\there\r\nand a \"quoted\" line")});
    AddRow({.client = bronte, .project = 3, .timekeeper = 2, .category = cafe, .hours = 0.1,
            .date = QDate(2011, 3, 6), .note = QString::fromUtf8("He said \u201cyes\u201d \u2014 it\u2019s ok")});
    AddRow({.project = 2, .timekeeper = 3, .category = copies, .hours = 0.25, .date = QDate(2011, 3, 7),
            .note = QStringLiteral("Long note. ").repeated(60)});
    // A note that would begin a line of its own, and one that begins with "!".
    AddRow({.timekeeper = 3, .hours = 0.125, .date = QDate(2011, 3, 8),
            .note = QStringLiteral("Call\r\n!TRNS\tGENERAL JOURNAL\t03/05/11")});
    AddRow({.hours = 2, .date = QDate(2011, 3, 9), .note = QStringLiteral("!ENDTRNS")});

    const Run run = Export();

    EXPECT_EQ(run.result, ExportOutcome::Written(5));
    ExpectQBGolden(run.bytes, QStringLiteral("tricky.iif"));
    auto sections = ReadQBIIF(run.bytes, list);
    // The timer line keeps QuickBooks' values but for the two flags.
    EXPECT_EQ(sections[QStringLiteral("TIMERHDR")].at(0).join(QLatin1Char('\t')),
              QStringLiteral("TIMERHDR\t8\t0\tAcme Holdings Ltd\tN\tY\t1045672349"));
    // Acme is the customer named Acme, not the first text holding it; it
    // comes with all its jobs.
    const auto& customers = sections[QStringLiteral("CUST")];
    ASSERT_EQ(customers.size(), 5u);
    EXPECT_EQ(customers.at(0).mid(1, 2), (QStringList{QStringLiteral("Acme"), QStringLiteral("12")}));
    EXPECT_EQ(customers.at(2).at(1), QStringLiteral("Acme:Tax"));
    EXPECT_EQ(customers.at(3).at(1), QString::fromUtf8("Bront\u00eb & S\u00f6hne"));
    // Made-up listings for the two timekeepers the list lacks, with the time
    // stamp of the listing that was copied.
    const auto& employees = sections[QStringLiteral("EMP")];
    ASSERT_EQ(employees.size(), 3u);
    EXPECT_EQ(employees.at(1).join(QLatin1Char('\t')),
              QString::fromUtf8("EMP\tZo\u00eb Bront\u00eb\tZB\t1045672500\tZB\tZo\u00eb Bront\u00eb\t \t \t \tN\t0"));
    EXPECT_EQ(employees.at(2).mid(1, 4), (QStringList{QStringLiteral("jane doe"), QString(),
                                                      QStringLiteral("1045672500"), QStringLiteral("JD")}));
    EXPECT_EQ(run.nonListed, (QStringList{QString::fromUtf8("Zo\u00eb Bront\u00eb"), QStringLiteral("jane doe")}));
    const auto& activities = sections[QStringLiteral("TIMEACT")];
    ASSERT_EQ(activities.size(), 5u);
    EXPECT_EQ(activities.at(0).mid(1, 8),
              (QStringList{QStringLiteral("03/05/2011"), QStringLiteral("Acme:Audit"), QStringLiteral("Ann Smith"),
                           QStringLiteral("Research"), QString(), QStringLiteral("1:30"), QString(),
                           QStringLiteral("Tab here  and a \"quoted\" line")}));
    EXPECT_EQ(activities.at(1).at(8), QString::fromUtf8("He said \u201cyes\u201d \u2014 it\u2019s ok"));
    EXPECT_EQ(activities.at(2).at(8).size(), 660);
    EXPECT_EQ(activities.at(3).at(6), QStringLiteral("0:08"));
    EXPECT_EQ(sections[QStringLiteral("INVITEM")].size(), 3u);
    EXPECT_EQ(Unexported(), 0);
    EXPECT_TRUE(prompter->Messages().isEmpty());
}

TEST_F(QBExporterTest, EntriesWhoseCustomerJobOrItemTheListLacksStayUnexportedAndAreTold)
{
    const int road = AddClient(QStringLiteral("Acme Road 1"));
    AddProject(4, road, QString(), QStringLiteral("Audit"));
    AddProject(5, acme, QString(), QStringLiteral("Planning"));
    const int travel = AddCategoryRow(QStringLiteral("Travel"));
    const int kept = AddRow({.note = QStringLiteral("Kept")});
    AddRow({.client = road, .project = 4});
    AddRow({.project = 5});
    AddRow({.project = 5, .date = QDate(2011, 3, 6)});
    AddRow({.category = travel});

    const Run run = Export();

    EXPECT_EQ(run.result, ExportOutcome::Written(1));
    ExpectQBGolden(run.bytes, QStringLiteral("missing-names.iif"));
    auto sections = ReadQBIIF(run.bytes, list);
    ASSERT_EQ(sections[QStringLiteral("TIMEACT")].size(), 1u);
    EXPECT_EQ(sections[QStringLiteral("TIMEACT")].at(0).at(8), QStringLiteral("Kept"));
    EXPECT_EQ(sections[QStringLiteral("CUST")].size(), 3u);
    EXPECT_EQ(prompter->Messages(),
              QStringList{QStringLiteral("Some entries were not exported, because your QuickBooks list file has no "
                                         "listing for:\nCustomer: Acme Road 1\nJob: Acme:Planning\nItem: Travel\n\n"
                                         "Add them in QuickBooks, export your list file again and then export "
                                         "these entries.")});
    EXPECT_EQ(Unexported(), 4);
    EXPECT_EQ(Count(QStringLiteral("SELECT de_Exported FROM DataEntryTable WHERE de_ID = ?"), {kept}), 1);
}

TEST_F(QBExporterTest, AnEntryWhoseCustomerTheListHoldsOnlyUnderAnotherListingsNameStaysUnexportedAndIsTold)
{
    // "ACME" is a client of its own beside "Acme"; QuickBooks takes names
    // letter case aside, so the list's "Acme:Audit" is Acme's, never ACME's.
    // "BAKER" has no look-alike: the list's "Baker" is its customer.
    const int twin = AddClient(QStringLiteral("ACME"));
    AddProject(6, twin, QString(), QStringLiteral("Audit"));
    const int baker = AddClient(QStringLiteral("BAKER"));
    const int acmeRow = AddRow({.note = QStringLiteral("Acme's")});
    const int twinRow = AddRow({.client = twin, .project = 6, .note = QStringLiteral("ACME's")});
    const int bakerRow = AddRow({.client = baker, .project = 0, .note = QStringLiteral("Baker's")});

    const Run run = Export();

    EXPECT_EQ(run.result, ExportOutcome::Written(2));
    auto sections = ReadQBIIF(run.bytes, list);
    QStringList notes;
    for (const QStringList& activity : sections[QStringLiteral("TIMEACT")])
        notes << activity.value(2) + QLatin1Char('/') + activity.value(8);
    EXPECT_EQ(notes, (QStringList{QStringLiteral("Acme:Audit/Acme's"), QStringLiteral("BAKER/Baker's")}));
    EXPECT_EQ(ExportedOnDisk(), (QList<qint64>{acmeRow, bakerRow}));
    EXPECT_EQ(Count(QStringLiteral("SELECT de_Exported FROM DataEntryTable WHERE de_ID = ?"), {twinRow}), 0);
    EXPECT_EQ(prompter->Messages(),
              QStringList{QStringLiteral("Some entries were not exported, because your QuickBooks list file has no "
                                         "listing for:\nCustomer: ACME\n\n"
                                         "Add them in QuickBooks, export your list file again and then export "
                                         "these entries.")});
}

TEST_F(QBExporterTest, AccentsAsCombiningMarksAreWrittenComposedAndWhatStaysUnwritableIsShownWithItsCodePoint)
{
    // The category and note typed with an e and a combining accent: the
    // list's "Café" is the item, and the file holds the one letter é.
    const int pasted = AddCategoryRow(QStringLiteral("Cafe\u0301"), 50);
    const int row = AddRow({.category = pasted, .note = QStringLiteral("Re\u0301sume\u0301")});

    const Run run = Export();

    EXPECT_EQ(run.result, ExportOutcome::Written(1));
    EXPECT_TRUE(run.bytes.contains("\tCaf\xE9\t"));
    EXPECT_TRUE(run.bytes.contains("\tR\xE9sum\xE9\t"));
    EXPECT_FALSE(run.bytes.contains('?'));
    EXPECT_EQ(ExportedOnDisk(), QList<qint64>{row});

    // A mark that composes with no letter stays one, and is shown so that it
    // is seen, with the field and the listing that hold it.
    Exec(QStringLiteral("DELETE FROM DataEntryTable"));
    AddRow({.note = QStringLiteral("Se\u0331e")});
    ScriptedPrompter::Scope scope;
    const Run refused = Export();
    EXPECT_EQ(refused.result, ExportOutcome::Failed());
    EXPECT_TRUE(refused.bytes.isEmpty());
    ASSERT_EQ(scope->Messages().size(), 1);
    EXPECT_EQ(scope->Messages().at(0),
              QStringLiteral("The entry of 03/05/2011 for \"Acme:Audit\" by \"Ann Smith\" holds \"\u25CC\u0331\" "
                             "(U+0331) in its note \"Se\u0331e\", which a QuickBooks IIF file (Windows Latin 1) "
                             "cannot hold, so nothing was exported. Change that text, in QuickBooks too when it is a "
                             "name, and export again."));
    EXPECT_EQ(Unexported(), 1);
}

TEST_F(QBExporterTest, OnlyTimeGoesOutAsActivitiesAndTheRestStaysUnexported)
{
    const int time1 = AddRow({.hours = 1.5});
    const int copies250 = AddRow({.category = copies, .hours = 250, .type = 1});
    const int time2 = AddRow({.project = 2, .hours = 1.0 / 3, .date = QDate(2011, 3, 6)});
    const int retainer = AddRow({.hours = 1, .date = QDate(2011, 3, 7), .type = -4});
    const int jobSheet = AddRow({.hours = 2, .date = QDate(2011, 3, 8), .type = 3});

    QBExporter exporter;
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    const ExportOutcome result = exporter.ExportToIIF(out);

    EXPECT_EQ(result, ExportOutcome::Written(2));
    EXPECT_EQ(exporter.FoundNonTimeEntries(), (QBExporter::NotTime{.expenses = 1, .retainers = 1, .invoices = 1}));
    auto sections = ReadQBIIF(out.data(), list);
    const auto& activities = sections[QStringLiteral("TIMEACT")];
    ASSERT_EQ(activities.size(), 2u);
    int minutes = 0;
    for (const QStringList& activity : activities)
        minutes += qbDurationMinutes(activity.value(6));
    // 1:30 and 0:20 of time, nothing of the copies, the retainer or the
    // invoice entry.
    EXPECT_EQ(minutes, 110);
    // The copies' item is not needed by any activity.
    EXPECT_EQ(sections[QStringLiteral("INVITEM")].size(), 1u);
    EXPECT_EQ(ExportedOnDisk(), (QList<qint64>{time1, time2}));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM DataEntryTable WHERE de_Exported = 0 AND de_ID IN (?, ?, ?)"),
                    {copies250, retainer, jobSheet}),
              3);
    EXPECT_EQ(QBExporter::NonTimeNote(exporter.FoundNonTimeEntries()),
              QStringLiteral("Left for another export, as they are not timer activities: 1 expense, 1 retainer "
                             "deposit, 1 invoice entry."));
    EXPECT_EQ(QBExporter::NonTimeNote({.expenses = 213, .retainers = 2, .others = 4}),
              QStringLiteral("Left for another export, as they are not timer activities: 213 expenses, 2 retainer "
                             "deposits, 4 entries of other kinds."));
    EXPECT_EQ(QBExporter::NonTimeNote({}), QString());
}

TEST_F(QBExporterTest, AnActivityTextWindowsLatin1CannotHoldStopsTheExport)
{
    Exec(QStringLiteral("INSERT INTO UserTable (us_ID, us_Name, us_ExtrnRef) VALUES (4, ?, 'LW')"),
         {QString::fromUtf8("Łukasz Wiśniewski")});
    struct Case {
        const char* what;
        Row row;
        QString character;
        QString named;
    } cases[] = {
        {"timekeeper", {.timekeeper = 4}, QString::fromUtf8("Ł"), QString::fromUtf8("Łukasz Wiśniewski")},
        {"note", {.note = QString::fromUtf8("Met 中文 team")}, QString::fromUtf8("中"), QStringLiteral("Ann Smith")},
        {"note outside the first plane", {.note = QString::fromUtf8("Done 😀")}, QString::fromUtf8("😀"),
         QStringLiteral("Ann Smith")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Exec(QStringLiteral("DELETE FROM DataEntryTable"));
        AddRow({.hours = 1});
        AddRow(c.row);
        ScriptedPrompter::Scope scope;

        const Run run = Export();

        EXPECT_EQ(run.result, ExportOutcome::Failed());
        EXPECT_TRUE(run.bytes.isEmpty());
        ASSERT_EQ(scope->Messages().size(), 1);
        const QString message = scope->Messages().at(0);
        EXPECT_TRUE(message.contains(QLatin1Char('"') + c.character + QLatin1Char('"'))) << message.toStdString();
        EXPECT_TRUE(message.contains(c.named)) << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("03/05/2011"))) << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("nothing was exported"))) << message.toStdString();
        EXPECT_TRUE(ExportedOnDisk().isEmpty());
        EXPECT_EQ(Unexported(), 2);
    }
}

TEST_F(QBExporterTest, TheListFileIsTheStoredOneOrOnePickedForThisExportAlone)
{
    const QString other = OutFile(QStringLiteral("other.iif"));
    ASSERT_TRUE(TempFolders::WriteAll(other, "!HDR\tPROD\r\n"));
    const QString noTimerData = OutFile(QStringLiteral("no timer data.iif"));
    QByteArray lastHeader = qbExportListBytes();
    lastHeader.replace("TIMERHDR\t8\t0\tAcme Holdings Ltd\tY\tN\t1045672349\r\n", "");
    lastHeader.replace("\tCOMPANYCREATETIME", "\tCOMPANYCREATETIME\tEXTRA");
    ASSERT_TRUE(TempFolders::WriteAll(noTimerData, lastHeader));
    const QString notFromQuickBooks = QBListFile::CheckMessage(QBListFile::Check::NotFromQuickBooks);
    struct Case {
        const char* what;
        QString stored;
        QStringList picked;
        ExportOutcome result;
        QStringList messages;
        int prompts;
    } cases[] = {
        {"stored", listFile, {}, ExportOutcome::Written(1), {}, 0},
        {"stored fails, good one picked", other, {listFile}, ExportOutcome::Written(1), {notFromQuickBooks}, 1},
        {"none stored, picking cancelled", QString(), {}, ExportOutcome::Stopped(), {}, 1},
        {"stored is gone, picked one fails", OutFile(QStringLiteral("gone.iif")), {other}, ExportOutcome::Failed(),
         {notFromQuickBooks}, 1},
        {"no timer data", noTimerData, {}, ExportOutcome::Failed(),
         {QStringLiteral("The QuickBooks list file has no timer header line followed by its data line. Export the "
                         "list file from QuickBooks again. Nothing was exported.")},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Exec(QStringLiteral("UPDATE DataEntryTable SET de_Exported = 1"));
        AddRow({});
        StoredLocations::SetFileAlias(c.stored, Prefs::kQuickBooksTimerList);
        chooser->prompts.clear();
        for (const QString& file : c.picked)
            chooser->answers.push_back(file);
        ScriptedPrompter::Scope scope;

        const Run run = Export();

        EXPECT_EQ(run.result, c.result);
        EXPECT_EQ(scope->Messages(), c.messages);
        EXPECT_EQ(chooser->prompts.size(), c.prompts);
        if (c.prompts > 0) {
            EXPECT_EQ(chooser->prompts.at(0), QStringLiteral("Locate QuickBooks list file"));
        }
        EXPECT_EQ(Unexported(), c.result.WroteEntries() ? 0 : 1);
        if (!c.result.IsWritten()) {
            EXPECT_TRUE(run.bytes.isEmpty());
        }
        // A picked file is not stored.
        EXPECT_EQ(StoredLocations::GetFileAlias(Prefs::kQuickBooksTimerList), QDir::cleanPath(c.stored));
    }
}

// --- Through the main window's export -------------------------------------------

namespace {

class QBDataExportTest : public QBExporterTest {
protected:
    QBDataExportTest()
    {
        Prefs::ShortPrefs(Prefs::kTimeExportFormat) = 2;
        dialogs.dataExport = [] { return true; };
    }
    ~QBDataExportTest() override { DataExport::UseUTFPref() = 0; }
};

} // namespace

TEST_F(QBDataExportTest, TheSavedFileHasNoByteOrderMarkWhateverTheEncodingChoice)
{
    DataExport::UseUTFPref() = 1;
    AddRow({.timekeeper = 3});
    const QString file = OutFile(QStringLiteral("Quillmark data.iif"));

    ExportThroughMainWindow(file);

    EXPECT_TRUE(prompter->Messages().last().startsWith(
        QStringLiteral("Finished saving 1 new entry.\n\nThere were no employee listings in your QuickBooks list "
                       "file for:\njane doe\n")));
    const auto sections = ReadQBIIF(TempFolders::ReadAll(file), list);
    EXPECT_EQ(sections.at(QStringLiteral("TIMEACT")).size(), 1u);
    EXPECT_EQ(Unexported(), 0);
    EXPECT_FALSE(db->InTransaction());
}

TEST_F(QBDataExportTest, TheSummaryNamesTheEntriesThatAreNotTime)
{
    struct Case {
        const char* what;
        std::vector<Row> rows;
        QString message;
        int unexported;
    } cases[] = {
        // Retainer deposits are named as such, not counted as expenses.
        {"time, expenses and retainer deposits",
         {{.timekeeper = 1}, {.category = copies, .hours = 250, .type = 1},
          {.category = copies, .hours = 20, .type = 1}, {.hours = 500, .type = -4}, {.hours = 700, .type = -4}},
         QStringLiteral("Finished saving 1 new entry.\n\nLeft for another export, as they are not timer "
                        "activities: 2 expenses, 2 retainer deposits."),
         4},
        {"expenses alone",
         {{.category = copies, .hours = 250, .type = 1}},
         QStringLiteral("There were no new entries to save.\n\nLeft for another export, as they are not timer "
                        "activities: 1 expense."),
         1},
        {"a retainer deposit alone",
         {{.hours = 500, .type = -4}},
         QStringLiteral("There were no new entries to save.\n\nLeft for another export, as they are not timer "
                        "activities: 1 retainer deposit."),
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Exec(QStringLiteral("DELETE FROM DataEntryTable"));
        for (const Row& row : c.rows)
            AddRow(row);
        ScriptedPrompter::Scope scope;

        ExportThroughMainWindow(OutFile(QStringLiteral("Quillmark data.iif")));

        EXPECT_EQ(scope->Messages().value(scope->Messages().size() - 1), c.message);
        EXPECT_EQ(Unexported(), c.unexported);
        EXPECT_EQ(ExportedOnDisk().size(), static_cast<qsizetype>(c.rows.size()) - c.unexported);
    }
}

TEST_F(QBDataExportTest, AFailedMarkingLeavesNoFileAndMarksNothing)
{
    AddRow({});
    ExpectRefusedMarksLeaveNoFile(QStringLiteral(".iif"), "an earlier file\r\n",
                                  RefusedMarksText(QStringLiteral("IIF file")), 1,
                                  [&](const QString& file) { ExportThroughMainWindow(file); });
}
