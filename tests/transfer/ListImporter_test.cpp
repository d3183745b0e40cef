// The text list import over a real data file: what each row of a list file
// becomes, what is told, and what an overwrite leaves alone.
#include "TransferTestFile.h"

#include "data/FixtureDatabase.h"
#include "support/TempFolders.h"
#include "transfer/ListExport.h"
#include "transfer/ListImport.h"
#include "transfer/ListImporter.h"

#include "data/CategoryListing.h"

#include <QFile>
#include <sys/resource.h>

namespace {

class ListImporterTest : public TransferTestFile {
protected:
    // Imports the bytes as the list's file, with alerts off; the report.
    QString Import(const QByteArray& bytes, ListKind kind, bool keepDuplicates = false)
    {
        ListImporter importer(WriteOutFile(QStringLiteral("list.txt"), bytes), false);
        EXPECT_EQ(importer.LoadFile(), ListImporter::LoadStatus::Loaded);
        importer.ImportList(kind, keepDuplicates);
        return importer.ImportResult;
    }
};

} // namespace

TEST_F(ListImporterTest, EachExportedListImportsBackAsTheSameRecords)
{
    Prefs::BoolPrefs(Prefs::kShowCents) = true;
    // The custom field is stored only while it is in use.
    Prefs::BoolPrefs(Prefs::kPromptForUserField) = true;
    Exec(QStringLiteral("INSERT INTO ClientTable (cl_ID, cl_Name, cl_Code, cl_BillRate, cl_City, cl_Email) VALUES "
                        "(1, 'Müller & Søn', 'MS', 150, 'Zürich', 'a@b.ch'), (2, 'Zenith', 'ZE', 0, '', '')"));
    AddProject(1, 1, QStringLiteral("J:1"), QStringLiteral("Merger: Phase 2"));
    Exec(QStringLiteral("UPDATE ProjectTable SET pr_PONum = 'PO:9', pr_CustomData = 'Ünïcode' WHERE pr_ID = 1"));
    AddCategoryRow(QStringLiteral("Recherche générale"), 120, QStringLiteral("Recherche"));
    Exec(QStringLiteral("INSERT INTO MarkupTable (mu_Name, mu_Percentage) VALUES ('Kopien €', 15), ('Rush', 29)"));
    Exec(QStringLiteral("INSERT INTO UserTable (us_Name, us_FirstName, us_LastName) VALUES ('Åsa Öberg', 'Åsa', "
                        "'Öberg')"));
    const struct {
        ListKind kind;
        const char* table;
        const char* record;
    } cases[] = {
        {ListKind::Clients, "ClientTable",
         "SELECT cl_Name || '|' || cl_Code || '|' || cl_BillRate || '|' || cl_City || '|' || cl_Email FROM "
         "ClientTable ORDER BY 1"},
        {ListKind::Projects, "ProjectTable",
         "SELECT c.cl_Name || '|' || p.pr_Name || '|' || p.pr_JobNum || '|' || p.pr_CustomData || '|' || p.pr_PONum "
         "FROM ProjectTable p JOIN ClientTable c ON c.cl_ID = p.pr_Client"},
        {ListKind::Categories, "BillCatTable",
         "SELECT bc_Name || '|' || bc_Alias || '|' || bc_Rate || '|' || bc_Type FROM BillCatTable WHERE bc_ID > 0"},
        {ListKind::Markups, "MarkupTable", "SELECT mu_Name || '|' || mu_Percentage FROM MarkupTable ORDER BY 1"},
    };
    ListExport exporter(dialogs, files);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        const QStringList before = Rows(QString::fromLatin1(c.record));
        ASSERT_FALSE(before.isEmpty());
        const QString text = exporter.ListText(c.kind);
        const QByteArray bytes = QByteArrayLiteral("\xEF\xBB\xBF") + text.toUtf8();
        if (c.kind != ListKind::Clients)
            Exec(QStringLiteral("DELETE FROM %1 WHERE %2 > 0")
                     .arg(QString::fromLatin1(c.table),
                          c.kind == ListKind::Categories ? QStringLiteral("bc_ID") : QStringLiteral("1")));
        else
            Exec(QStringLiteral("DELETE FROM ClientTable WHERE cl_ID = 2"));
        Import(bytes, c.kind);
        EXPECT_EQ(Rows(QString::fromLatin1(c.record)), before)
            << Rows(QString::fromLatin1(c.record)).join(QLatin1Char('\n')).toStdString() << "\nfrom\n"
            << text.toStdString();
    }
}

TEST_F(ListImporterTest, OneDecodingServesEveryFileAndColonsInNamesBecomeHyphens)
{
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"UTF-8 with its mark", QByteArrayLiteral("\xEF\xBB\xBF" "Caf\xC3\xA9 \xE2\x82\xAC\tC1\r\n")},
        {"Windows Latin 1", QByteArrayLiteral("Caf\xE9 \x80\tC1\r")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Exec(QStringLiteral("DELETE FROM ClientTable"));
        Import(c.bytes, ListKind::Clients);
        EXPECT_EQ(Rows(QStringLiteral("SELECT cl_Name FROM ClientTable")), QStringList{QStringLiteral("Café €")});
    }
    const QString told = Import("A:B\tAB\nA:B\tJ:1\t7\n", ListKind::Clients);
    EXPECT_EQ(Rows(QStringLiteral("SELECT cl_Name || '|' || cl_Code FROM ClientTable WHERE cl_Name LIKE 'A%'")),
              QStringList{QStringLiteral("A-B|J:1")});
    EXPECT_EQ(told, QStringLiteral("Client list: 1 added, 1 overwritten, 0 skipped, 0 could not be saved. In 2 names "
                                   "a colon was changed to a hyphen."));
    // A project's full name is split at its first colon, so only the
    // client's name must be free of them.
    Import("A:B\tPhase: one\tJ:1\n", ListKind::Projects);
    EXPECT_EQ(Rows(QStringLiteral("SELECT pr_Name || '|' || pr_JobNum FROM ProjectTable")),
              QStringList{QStringLiteral("Phase: one|J:1")});
}

TEST_F(ListImporterTest, AnEmptyOrBlankFileImportsNothingAndSaysSo)
{
    const QString lock = ListExport::LockLine();
    for (const QByteArray& bytes : {QByteArray(), QByteArray("\n\n  \t \r\n"), QByteArray("\xEF\xBB\xBF"),
                                    (lock + QStringLiteral("\n")).toUtf8()}) {
        for (ListKind kind : {ListKind::Clients, ListKind::Projects, ListKind::Categories, ListKind::Markups,
                              ListKind::Timekeepers}) {
            SCOPED_TRACE(ListKinds::Name(kind).toStdString() + " " + bytes.toHex().toStdString());
            const QString told = Import(bytes, kind);
            EXPECT_TRUE(told.endsWith(QLatin1String(" list file holds no listings. Nothing was imported.")))
                << told.toStdString();
        }
    }
    EXPECT_EQ(Count(QStringLiteral("SELECT (SELECT COUNT(*) FROM ClientTable) + (SELECT COUNT(*) FROM UserTable) + "
                                   "(SELECT COUNT(*) FROM MarkupTable)")),
              0);
}

TEST_F(ListImporterTest, AFileAboveTheLimitIsRefusedWithAMessage)
{
    const QString file = OutFile(QStringLiteral("Client huge.txt"));
    QFile huge(file);
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    ASSERT_TRUE(huge.write("Acme\tAC\n") > 0);
    ASSERT_TRUE(huge.resize(ListImporter::kMaxListFileBytes + 1)); // sparse: nothing to read
    huge.close();
    ListImporter importer(file, false);
    EXPECT_EQ(importer.LoadFile(), ListImporter::LoadStatus::TooLarge);
    EXPECT_EQ(importer.LoadProblem, QStringLiteral("The list file \"Client huge.txt\" is larger than 64 MB and was "
                                                   "not read. Nothing was imported."));
    ScriptedPrompter::Scope scope;
    EXPECT_FALSE(ListImport(dialogs).HandleAutoTextListImport(file, ListKind::Clients));
    EXPECT_EQ(scope->Messages(), QStringList{importer.LoadProblem});
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ClientTable")), 0);
    // An AccountEdge list file is refused alike and told the same way.
    EXPECT_FALSE(ListImport(dialogs).HandleMYOBListImport(file, QStringLiteral("Customers")));
    EXPECT_EQ(scope->Messages(), (QStringList{importer.LoadProblem, importer.LoadProblem}));
}

TEST_F(ListImporterTest, AnOverwriteReplacesOnlyTheColumnsTheFileCarries)
{
    Exec(QStringLiteral("INSERT INTO ClientTable (cl_ID, cl_Name, cl_Code, cl_City, cl_Phone, cl_Calendar, "
                        "cl_ExtrnRef, cl_Exclude) VALUES (1, 'Acme', 'AC', 'Springfield', '555', 'Work', 'X-1', 1)"));
    const int category = AddCategoryRow(QStringLiteral("Research"), 100);
    Exec(QStringLiteral("UPDATE BillCatTable SET bc_MarkupName = 'Rush', bc_MarkupPct = 10, bc_Taxable1 = 1, "
                        "bc_Exclude = 1, bc_LEDESType = 'A' WHERE bc_ID = ?"),
         {category});
    Exec(QStringLiteral("INSERT INTO MarkupTable (mu_Name, mu_Percentage, mu_Exclude) VALUES ('Copies', 15, 1)"));

    Import("acme\tAC2\t90\n", ListKind::Clients);
    Import("research\tResearch work\t130\n", ListKind::Categories);
    Import("COPIES\t.2\n", ListKind::Markups);

    EXPECT_EQ(Rows(QStringLiteral("SELECT cl_Name || '|' || cl_Code || '|' || cl_BillRate || '|' || cl_City || '|' || "
                                  "cl_Phone || '|' || cl_Calendar || '|' || cl_ExtrnRef || '|' || cl_Exclude FROM "
                                  "ClientTable")),
              QStringList{QStringLiteral("acme|AC2|90.0|Springfield|555|Work|X-1|1")});
    EXPECT_EQ(Rows(QStringLiteral("SELECT bc_Alias || '|' || bc_Rate || '|' || bc_MarkupName || '|' || bc_MarkupPct "
                                  "|| '|' || bc_Taxable1 || '|' || bc_Exclude || '|' || bc_ExtrnRef || '|' || "
                                  "bc_LEDESType FROM BillCatTable WHERE bc_ID > 0")),
              QStringList{QStringLiteral("Research work|130.0|Rush|10|1|1|X|A")});
    EXPECT_EQ(Rows(QStringLiteral("SELECT mu_Name || '|' || mu_Percentage || '|' || mu_Exclude FROM MarkupTable")),
              QStringList{QStringLiteral("COPIES|20.0|1")});
}

TEST_F(ListImporterTest, EveryRowIsCountedAndTheCountsAreTold)
{
    Prefs::BoolPrefs(Prefs::kRequireClientCodes) = true;
    AddClient(QStringLiteral("Old"));
    Exec(QStringLiteral("UPDATE ClientTable SET cl_Code = 'OL'"));
    // A save the data file refuses must be counted, and undo nothing else.
    Exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON ClientTable WHEN NEW.cl_Name = 'Broken' "
                        "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    const struct {
        bool keep;
        const char* told;
    } cases[] = {
        {true, "Client list: 2 added, 0 overwritten, 4 skipped, 1 could not be saved. Skipped listings had no name, "
               "no client code or a name or code in use. 1 listing had no client code, which is read from column 2 "
               "of the file."},
        {false, "Client list: 0 added, 3 overwritten, 3 skipped, 1 could not be saved. Skipped listings had no "
                "name, no client code or a name or code in use. 1 listing had no client code, which is read from "
                "column 2 of the file."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keep);
        // New, new, no code, no name, another's code, a duplicate, refused.
        const QString told = Import("New one\tN1\nNew two\tN2\nNo code\t\n\tX9\nTaker\tOL\nold\tOL\nBroken\tBR\n",
                                    ListKind::Clients, c.keep);
        EXPECT_EQ(told, QString::fromUtf8(c.told)) << told.toStdString();
    }
    EXPECT_EQ(Rows(QStringLiteral("SELECT cl_Name FROM ClientTable ORDER BY cl_Name")),
              (QStringList{QStringLiteral("New one"), QStringLiteral("New two"), QStringLiteral("old")}));

    // Projects: blank fields, an unknown client, a taken name or job number.
    AddProject(1, 1, QStringLiteral("J1"), QStringLiteral("Merger"));
    AddProject(2, 1, QStringLiteral("J9"), QStringLiteral("Closed"), true);
    const QString told = Import("old\tAudit\tJ2\nold\tmerger\tJ3\nold\tTax\tJ1\nold\tTax\tJ9\nNobody\tX\tJ4\n"
                                "\tY\tJ5\nold\t\tJ6\nold\tZ\t\nold\tAudit\tJ7\n",
                                ListKind::Projects);
    EXPECT_TRUE(told.startsWith(QLatin1String("Project list: 1 added, 0 overwritten, 8 skipped, 0 could not be saved.")))
        << told.toStdString();
}

TEST_F(ListImporterTest, TheDataOrderWidensToTheLongestLineAndKeepsWhatIsSet)
{
    ListImporter importer(QString(), false);
    importer.importData = QStringLiteral("a\tb\tc\n1\t2\t3\t4\t5\nx");
    importer.DataItemCount = 3;
    importer.InitDataOrder();
    EXPECT_EQ(importer.DataItemCount, 5);
    EXPECT_EQ(importer.OrderArr, (QList<int>{0, 1, 2, 3, 4, 5}));
    importer.OrderArr = {0, 2, 1};
    importer.InitDataOrder();
    EXPECT_EQ(importer.OrderArr, (QList<int>{0, 2, 1, 3, 4, 5}));
}

TEST_F(ListImporterTest, RowsFollowTheDataOrderAndAFieldTheLineLacksIsNotOverwritten)
{
    Exec(QStringLiteral("INSERT INTO ClientTable (cl_ID, cl_Name, cl_Code, cl_BillRate, cl_Contact) VALUES "
                        "(1, 'Acme', 'AC', 50, 'Pat')"));
    // The file's columns are name, rate, code, contact: the order puts them
    // into the client's name, code, rate and contact.
    const struct {
        const char* line;
        const char* stored;
    } cases[] = {
        {"acme\t20\tAC2\tLee", "acme|AC2|20.0|Lee"},
        {"ACME\t30", "ACME|AC2|30.0|Lee"},            // no code or contact on the line: kept
        {"Acme\t\tAC3", "Acme|AC3|0.0|Lee"},          // an empty rate on the line: replaced
        {"Zenith\t\t\tKim", "Zenith||0.0|Kim"},       // a new client
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const QString file = OutFile(QStringLiteral("order.txt"));
        ASSERT_TRUE(TempFolders::WriteAll(file, c.line));
        ListImporter importer(file, false);
        ASSERT_EQ(importer.LoadFile(), ListImporter::LoadStatus::Loaded);
        importer.OrderArr = {0, 1, 3, 2, 4};
        importer.LoadImportArray(true);
        importer.ClientImport(false);
        EXPECT_EQ(Rows(QStringLiteral("SELECT cl_Name || '|' || cl_Code || '|' || cl_BillRate || '|' || cl_Contact "
                                      "FROM ClientTable ORDER BY cl_ID DESC LIMIT 1")),
                  QStringList{QString::fromUtf8(c.stored)});
    }
}

TEST_F(ListImporterTest, TimekeepersComeWithTheirFirstAndLastNamesAndCodesAndOverwriteAsAsked)
{
    Exec(QStringLiteral("INSERT INTO UserTable (us_ID, us_Name, us_FirstName, us_LastName, us_ExtrnRef, us_LEDESRole) "
                        "VALUES (1, 'Ann Adams', 'Ann', 'Adams', 'AA', 'PT')"));
    const struct {
        bool keep;
        const char* stored;
        const char* told;
    } cases[] = {
        {true, "Ann Adams|Ann|Adams|AA|PT;Mary Ann Smith|Mary Ann|Smith|MS|AS",
         "Timekeeper list: 1 added, 0 overwritten, 3 skipped, 0 could not be saved. Skipped listings had no first "
         "name, no code or a name in use."},
        {false, "ann adams|ann|adams|AA2|PT;Mary Ann Smith|Mary Ann|Smith|MS|AS",
         "Timekeeper list: 0 added, 2 overwritten, 2 skipped, 0 could not be saved. Skipped listings had no first "
         "name, no code or a name in use."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keep);
        // A stored name, a first name of two words, no code, no first name.
        const QString told = Import("ann\tadams\tAA2\nMary Ann\tSmith\tMS\tAS\nBo\tLi\t\n\tNobody\tX1\n",
                                    ListKind::Timekeepers, c.keep);
        EXPECT_EQ(told, QString::fromUtf8(c.told));
        EXPECT_EQ(Rows(QStringLiteral("SELECT group_concat(us_Name || '|' || us_FirstName || '|' || us_LastName || '|' "
                                      "|| us_ExtrnRef || '|' || us_LEDESRole, ';') FROM (SELECT * FROM UserTable "
                                      "ORDER BY us_ID)")),
                  QStringList{QString::fromUtf8(c.stored)});
    }
}

TEST_F(ListImporterTest, ACategoryWithoutARateOrNRIsSkippedAndEveryOtherColumnIsStored)
{
    const int standard = CategoryListing::kStandardRateID;
    Exec(QStringLiteral("UPDATE BillCatTable SET bc_Name = 'Standard Hourly Rate', bc_Rate = 150 WHERE bc_ID = ?"),
         {standard});
    // As a list exported with "No rates" writes them, then with every column.
    const QByteArray file = "Research\tResearch\t--\tActivity\t\n"
                            "Travel\tTravel\t--\tExpense\t\n"
                            "Mileage\tMileage\t--\tExpense\tNR\n"
                            "Standard Hourly Rate\t\t99\tActivity\t\n"
                            "Invoice preparation\tInvoice work\t1,250.50\tActivity\t\tIP-1\tA103\tRush\t10\t1\t0\t1\t0\n"
                            "Retainer\tRetainer\t--\tRetainer\tNR\tRET\t\t\t0\t0\t0\t0\t1\n"
                            // A markup no category can hold.
                            "Huge\tHuge\t10\tActivity\t\tHG\t\tRush\t99999999999999\t0\t0\t0\t0\n";
    const QString told = Import(file, ListKind::Categories);
    // Each category skipped is named with why; one added from a row of the
    // five columns, which hold no taxes, is told.
    EXPECT_EQ(told.toStdString(),
              "Billing category list: 3 added, 0 overwritten, 4 skipped, 0 could not be saved. Skipped, with no rate "
              "in the file and no \"NR\" mark: \"Research\", \"Travel\". Skipped, as the program's own category: "
              "\"Standard Hourly Rate\". Skipped, with a markup percentage no category can hold: \"Huge\". 1 "
              "category was added without taxes: the file holds none.");
    EXPECT_EQ(Rows(QStringLiteral(
                  "SELECT bc_Name || '|' || bc_Alias || '|' || printf('%.2f', bc_Rate) || '|' || bc_Type || '|' || "
                  "bc_NoRate || '|' || IFNULL(bc_ExtrnRef, '') || '|' || IFNULL(bc_LEDESType, '') || '|' || "
                  "IFNULL(bc_MarkupName, '') || '|' || IFNULL(bc_MarkupPct, 0) || '|' || bc_Taxable1 || bc_Taxable2 || "
                  "bc_Taxable3 || '|' || bc_RetainerDefault FROM BillCatTable WHERE bc_ID > 0 ORDER BY bc_Name")),
              (QStringList{QStringLiteral("Invoice preparation|Invoice work|1250.50|0|0|IP-1|A103|Rush|10|101|0"),
                           QStringLiteral("Mileage|Mileage|0.00|1|1||||0|000|0"), QStringLiteral("Retainer|Retainer|0.00|-4|1|RET|||0|000|1")}));
    EXPECT_EQ(Value(QStringLiteral("SELECT bc_Rate FROM BillCatTable WHERE bc_ID = ?"), {standard}).toDouble(), 150.0);
}

TEST_F(ListImporterTest, MarkupsKeepTheFractionOfTheirPercentage)
{
    Import(".125\n", ListKind::Markups); // no name: nothing
    Import("Copies\t.125\nRush\t.29\nHalf\t.075\nWhole\t15\n", ListKind::Markups);
    EXPECT_EQ(Rows(QStringLiteral("SELECT mu_Name || '|' || mu_Percentage FROM MarkupTable ORDER BY mu_Name")),
              (QStringList{QStringLiteral("Copies|12.5"), QStringLiteral("Half|7.5"), QStringLiteral("Rush|29.0"), QStringLiteral("Whole|1500.0")}));
}

TEST_F(ListImporterTest, ProjectsAreReadInTheColumnsTheFileHasAndTheFieldsInUse)
{
    AddClient(QStringLiteral("Acme"));
    const struct {
        bool estimates;
        bool custom;
        int rateMode;
        const char* line;
        const char* stored; // estimate|custom|rate|PO
    } cases[] = {
        // Every field in its place, as the list files write them; a field not
        // in use keeps a new project's value.
        {true, true, 2, "Acme\tP1\tJ1\t1000.00\tC\t95.50\tPO1", "1000.0|C|95.5|PO1"},
        {false, false, 0, "Acme\tP2\tJ2\t1000.00\tC\t95.50\tPO2", "0.0||0.0|PO2"},
        // Fewer columns: only the fields in use, then the PO number.
        {false, true, 2, "Acme\tP3\tJ3\tC\t95.50\tPO3", "0.0|C|95.5|PO3"},
        {true, false, 0, "Acme\tP4\tJ4\t500\tPO4", "500.0||0.0|PO4"},
        {false, false, 0, "Acme\tP5\tJ5\tPO5", "0.0||0.0|PO5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        Prefs::BoolPrefs(Prefs::kPromptForEstimate) = c.estimates;
        Prefs::BoolPrefs(Prefs::kPromptForUserField) = c.custom;
        Prefs::BytePrefs(Prefs::kStandardRateMode) = c.rateMode;
        Import(QByteArray(c.line) + '\n', ListKind::Projects);
        EXPECT_EQ(Rows(QStringLiteral("SELECT IFNULL(pr_Estimate, 0) || '|' || IFNULL(pr_CustomData, '') || '|' || "
                                      "IFNULL(pr_BillRate, 0) || '|' || IFNULL(pr_PONum, '') FROM ProjectTable ORDER "
                                      "BY pr_ID DESC LIMIT 1")),
                  QStringList{QString::fromUtf8(c.stored)});
    }
}

TEST_F(ListImporterTest, EachFileIsReadInItsOwnEncoding)
{
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"UTF-8 without a mark", QByteArrayLiteral("Caf\xC3\xA9 \xE2\x82\xAC\tC1\n")},
        {"UTF-16 with its mark", QByteArray("\xFF\xFE" "C\0a\0f\0\xE9\0 \0\xAC\x20\t\0C\0001\0\n\0", 22)},
        {"UTF-16, big-endian", QByteArray("\xFE\xFF\0C\0a\0f\0\xE9\0 \x20\xAC\0\t\0C\0001\0\n", 22)},
        {"Windows Latin 1", QByteArrayLiteral("Caf\xE9 \x80\tC1\n")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Exec(QStringLiteral("DELETE FROM ClientTable"));
        Import(c.bytes, ListKind::Clients);
        EXPECT_EQ(Rows(QStringLiteral("SELECT cl_Name || '|' || cl_Code FROM ClientTable")),
                  QStringList{QStringLiteral("Caf\u00E9 \u20AC|C1")});
    }
}

TEST_F(ListImporterTest, AFileThatIsNoListOfTheKindIsRefusedAndNothingStored)
{
    QByteArray random(2 * 1024 * 1024, '\0');
    quint32 seed = 12345;
    for (char& byte : random) {
        seed = seed * 1664525u + 1013904223u;
        byte = static_cast<char>(seed >> 24);
    }
    const struct {
        const char* what;
        QByteArray bytes;
        ListKind kind;
        const char* told;
    } cases[] = {
        {"random bytes", random, ListKind::Clients,
         "The file \"list.txt\" is not a client list file: most of its lines are not 2 or more values separated by "
         "tabs. Nothing was imported."},
        {"prose", "Dear Sir,\nplease find the list attached.\nRegards\n", ListKind::Categories,
         "The file \"list.txt\" is not a billing category list file: most of its lines are not 3 or more values separated "
         "by tabs. Nothing was imported."},
        {"a client list as timekeepers", "Acme\tAC\nZenith\tZE\n", ListKind::Timekeepers,
         "The file \"list.txt\" is not a timekeeper list file: most of its lines are not 3 or more values separated "
         "by tabs. Nothing was imported."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Import(c.bytes, c.kind), QString::fromUtf8(c.told));
    }
    EXPECT_EQ(Count(QStringLiteral("SELECT (SELECT COUNT(*) FROM ClientTable) + (SELECT COUNT(*) FROM UserTable) + "
                                   "(SELECT COUNT(*) FROM BillCatTable WHERE bc_ID > 0)")),
              0);
    // A few odd lines among list lines do not refuse the file.
    Import("Acme\tAC\nZenith\tZE\nJunk\x01line\n", ListKind::Clients);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ClientTable")), 3);
}

TEST_F(ListImporterTest, ALineAboveTheLimitIsRefusedAndCountedInBoundedMemory)
{
    QByteArray bytes = "Acme\tAC\n";
    bytes += QByteArray(50 * 1024 * 1024, 'x') + "\tXX\n";
    bytes += "Zenith\tZE\n";
    const QString file = WriteOutFile(QStringLiteral("long.txt"), bytes);
    bytes.clear();
    bytes.squeeze();
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    ListImporter importer(file, false);
    ASSERT_EQ(importer.LoadFile(), ListImporter::LoadStatus::Loaded);
    importer.ImportList(ListKind::Clients, false);
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    EXPECT_EQ(importer.ImportResult,
              QStringLiteral("Client list: 2 added, 0 overwritten, 0 skipped, 0 could not be saved. 1 line longer "
                             "than 32768 characters was refused."));
    EXPECT_EQ(Rows(QStringLiteral("SELECT cl_Name FROM ClientTable ORDER BY 1")), (QStringList{QStringLiteral("Acme"), QStringLiteral("Zenith")}));
    // The file's bytes once, and little more (the peak in kilobytes).
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 200 * 1024);
}

TEST(ListImporterFields, ALineSplitsAtEveryTabWithItsEmptyFieldsKept)
{
    const struct {
        const char16_t* line;
        QStringList fields;
    } cases[] = {
        {u"", {QString()}},
        {u"one", {QStringLiteral("one")}},
        {u"a\tb", {QStringLiteral("a"), QStringLiteral("b")}},
        {u"\t", {QString(), QString()}},
        {u"\ta\t\tb\t", {QString(), QStringLiteral("a"), QString(), QStringLiteral("b"), QString()}},
        {u"a b\t\u00e9", {QStringLiteral("a b"), QString::fromUtf8("é")}},
    };
    // One list serves every line, emptied before each.
    QList<QStringView> fields = {u"stale"};
    for (const auto& c : cases) {
        const QString line = QString::fromUtf16(c.line);
        SCOPED_TRACE(line.toStdString());
        ListImporter::SplitFields(line, fields);
        QStringList texts;
        for (const QStringView field : fields)
            texts << field.toString();
        EXPECT_EQ(texts, c.fields);
    }
}

TEST_F(ListImporterTest, ANumberIsReadWholeOrItsListingIsSkippedAndCounted)
{
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const QByteArray overlong(400, '9');
    const struct {
        QByteArray value;
        double rate; // < 0: refused
    } rates[] = {{"90.50", 90.5}, {"1,234.50", 1234.5}, {"1234.5", 1234.5}, {"", 0}, {"0.25", 0.25},
                 {"inf", -1},     {"1e300", -1},       {overlong, -1},     {"12abc", -1}, {"nan", -1},
                 {"1.2.3", -1},   {"$90", -1},         {"1,23", -1},      {"1e12000", -1}};
    QByteArray clients;
    for (int i = 0; i < int(std::size(rates)); ++i)
        clients += "Client " + QByteArray::number(i) + "\tC" + QByteArray::number(i) + "\t" + rates[i].value + "\n";
    const QString told = Import(clients, ListKind::Clients);
    const QByteArray markups = "Copies\t.15\nRush\tinf\nHalf\t1e5\nHuge\t" + overlong + "\nWhole\t0.5\n";
    const QString toldMarkups = Import(markups, ListKind::Markups);
    QLocale::setDefault(previous);

    EXPECT_TRUE(told.contains(QStringLiteral("9 listings held a number that could not be read or was too large and "
                                             "were skipped.")))
        << told.toStdString();
    EXPECT_TRUE(toldMarkups.contains(QStringLiteral("3 listings held a number that could not be read or was too large "
                                                    "and were skipped.")))
        << toldMarkups.toStdString();
    const QString file = db->FilePath();
    for (int i = 0; i < int(std::size(rates)); ++i) {
        const QVariant stored = FixtureDatabase::Value(
            file, QStringLiteral("SELECT cl_BillRate FROM ClientTable WHERE cl_Name = 'Client %1'").arg(i));
        if (rates[i].rate < 0)
            EXPECT_FALSE(stored.isValid()) << rates[i].value.toStdString();
        else
            EXPECT_DOUBLE_EQ(stored.toDouble(), rates[i].rate) << rates[i].value.toStdString();
    }
    EXPECT_EQ(FixtureDatabase::Value(file, QStringLiteral("SELECT group_concat(mu_Name || '=' || mu_Percentage, ',') "
                                                          "FROM (SELECT * FROM MarkupTable ORDER BY mu_Name)"))
                  .toString(),
              QStringLiteral("Copies=15.0,Whole=50.0"));
}

TEST_F(ListImporterTest, TheBoundsOfAListFileHoldAtTheirSizeAndRefuseABeyondIt)
{
    // A file of exactly the largest size is read; a byte more is refused
    // unread. Both sparse past their first line.
    for (const qint64 size : {ListImporter::kMaxListFileBytes, ListImporter::kMaxListFileBytes + 1}) {
        SCOPED_TRACE(size);
        const QString file = OutFile(QStringLiteral("Client sized.txt"));
        QFile sized(file);
        ASSERT_TRUE(sized.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_TRUE(sized.write("Acme\tAC\n") > 0);
        ASSERT_TRUE(sized.resize(size));
        sized.close();
        QByteArray bytes;
        QString problem;
        const ListImporter::LoadStatus status = ListImporter::ReadListBytes(file, bytes, problem);
        if (size == ListImporter::kMaxListFileBytes) {
            EXPECT_EQ(status, ListImporter::LoadStatus::Loaded) << problem.toStdString();
            EXPECT_EQ(bytes.size(), size);
        } else {
            EXPECT_EQ(status, ListImporter::LoadStatus::TooLarge);
            EXPECT_TRUE(bytes.isEmpty());
        }
    }

    // A line of the longest length is kept, one character more is taken
    // out and counted, in 8-bit text and in UTF-16 of either order.
    const qsizetype longest = ListImporter::kMaxLineChars;
    for (const qsizetype length : {longest, longest + 1}) {
        const QString line = QStringLiteral("Acme\t") + QString(length - 5, QLatin1Char('x'));
        const QString text = QStringLiteral("First\tF\n") + line + QStringLiteral("\nLast\tL\n");
        const struct {
            const char* what;
            QByteArray bytes;
        } encodings[] = {
            {"UTF-8", text.toUtf8()},
            {"UTF-16LE", QByteArray("\xFF\xFE") +
                             QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2)},
            {"UTF-16BE", [&] {
                 QByteArray be("\xFE\xFF");
                 for (const QChar c : text) {
                     be.append(char(c.unicode() >> 8));
                     be.append(char(c.unicode() & 0xFF));
                 }
                 return be;
             }()},
        };
        for (const auto& e : encodings) {
            SCOPED_TRACE(std::string(e.what) + " " + std::to_string(length));
            QByteArray bytes = e.bytes;
            const int dropped = ListImporter::DropLongLines(bytes);
            const QStringList lines = ListImporter::DecodeListFile(bytes).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            if (length == longest) {
                EXPECT_EQ(dropped, 0);
                ASSERT_EQ(lines.size(), 3);
                EXPECT_EQ(lines.at(1), line);
            } else {
                EXPECT_EQ(dropped, 1);
                EXPECT_EQ(lines, (QStringList{QStringLiteral("First\tF"), QStringLiteral("Last\tL")}));
            }
        }
    }

    // A line of the most fields a list line may have has the shape of a
    // client list; a field more, and most lines so, is no list file.
    for (const int fields : {ListImporter::kMaxFields, ListImporter::kMaxFields + 1}) {
        SCOPED_TRACE(fields);
        QStringList cells{QStringLiteral("Acme")};
        while (cells.size() < fields)
            cells << QStringLiteral("v");
        const QString row = cells.join(QLatin1Char('\t'));
        ListImporter importer(QStringLiteral("/nowhere/list.txt"), false);
        importer.SetImportData(row + QLatin1Char('\n') + row + QLatin1Char('\n'));
        importer.LoadImportArray(false);
        EXPECT_EQ(importer.ShapeProblem(ListKind::Clients).isEmpty(), fields == ListImporter::kMaxFields)
            << importer.ShapeProblem(ListKind::Clients).toStdString();
    }
}
