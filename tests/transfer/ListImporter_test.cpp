// The text list import over a real data file: what each row of a list file
// becomes, what is told, and what an overwrite leaves alone.
#include "TransferTestFile.h"

#include "support/TempFolders.h"
#include "transfer/ListExport.h"
#include "transfer/ListImport.h"
#include "transfer/ListImporter.h"

#include <QFile>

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
        {ListKind::Timekeepers, "UserTable", "SELECT us_Name FROM UserTable ORDER BY 1"},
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
               "no client code or a name or code in use."},
        {false, "Client list: 0 added, 3 overwritten, 3 skipped, 1 could not be saved. Skipped listings had no "
                "name, no client code or a name or code in use."},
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
