// The list import over a real data file: list files are found by their
// list's name, the others are asked for, and one alert ends the run.
#include "TransferTestFile.h"

#include "app/App.h"
#include "app/StoredLocations.h"
#include "support/TempFolders.h"
#include "transfer/ListExport.h"
#include "transfer/ImportWin.h"
#include "transfer/ListImport.h"
#include "ui/OKCancelCC.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <sys/stat.h>

namespace {

class ListImportTest : public TransferTestFile {
protected:
    ListImportTest()
    {
        sourceFolder = folders.Root() + QStringLiteral("/lists");
        EXPECT_TRUE(QDir().mkpath(sourceFolder));
        StoredLocations::SetFileAlias(sourceFolder, Prefs::kListImportSource);
        Prefs::BytePrefs(Prefs::kListImportSourceKind) = 0;
        Prefs::BoolPrefs(Prefs::kListImportKeepDuplicates) = true;
        dialogs.listImport.push_back([] { return true; });
    }

    void Write(const QString& name, const QByteArray& bytes) const
    {
        ASSERT_TRUE(TempFolders::WriteAll(sourceFolder + QLatin1Char('/') + name, bytes));
    }

    QString sourceFolder;
};

} // namespace

TEST_F(ListImportTest, FindsAListsFileByItsNameInNameOrder)
{
    struct Case {
        QStringList files;
        const char* name;
        const char* found; // empty: none
    } cases[] = {
        {{QStringLiteral("Client Export.txt")}, "Client", "Client Export.txt"},
        {{QStringLiteral("client list.txt")}, "Client", "client list.txt"},
        {{QStringLiteral("Clients.txt")}, "Client", ""},
        {{QStringLiteral("Client.txt"), QStringLiteral("Client Export.txt")}, "Client", "Client Export.txt"},
        {{QStringLiteral("Client.txt")}, "client", "Client.txt"},
        {{QStringLiteral("Customers")}, "Customers", "Customers"},
        {{QStringLiteral("Markups Export.txt"), QStringLiteral("Project Export.txt")}, "Employee", ""},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        for (const QString& file : c.files)
            ASSERT_TRUE(TempFolders::WriteAll(dir.filePath(file), "x"));
        const QString found = ListImport::FindImportFile(dir.path(), QString::fromLatin1(c.name));
        EXPECT_EQ(found, *c.found ? dir.filePath(QString::fromLatin1(c.found)) : QString())
            << c.files.join(QLatin1Char('|')).toStdString();
    }
}

TEST_F(ListImportTest, FoundListsAreImportedAndTheOthersAskedFor)
{
    Prefs::BoolPrefs(Prefs::kListImportClients) = true;
    Prefs::BoolPrefs(Prefs::kListImportTimekeepers) = true;
    AddClient(QStringLiteral("Acme"));
    const QString lock = QString(3, QChar(7)) + QStringLiteral("lock") + QString(3, QChar(7));
    Write(QStringLiteral("Client Export.txt"),
          (lock + QStringLiteral("\r\nacme\tAC\r\nZenith\tZE\t12.50\tPat Lee\r\n")).toUtf8());
    const QString employees = OutFile(QStringLiteral("staff.txt"));
    ASSERT_TRUE(TempFolders::WriteAll(employees, "Ann\tSmith\tAS\nBo\tLi\tBL\n"));
    chooser->answers.push_back(employees);

    ListImport(dialogs).StartListImport();

    EXPECT_EQ(chooser->prompts, QStringList{QStringLiteral("Locate the Employee list file to import")});
    EXPECT_EQ(Rows(QStringLiteral("SELECT cl_Name FROM ClientTable ORDER BY cl_Name")),
              (QStringList{QStringLiteral("Acme"), QStringLiteral("Zenith")}));
    EXPECT_EQ(Value(QStringLiteral("SELECT cl_Contact FROM ClientTable WHERE cl_Name = 'Zenith'")).toString(),
              QStringLiteral("Pat Lee"));
    EXPECT_EQ(Rows(QStringLiteral("SELECT us_Name FROM UserTable ORDER BY us_Name")),
              (QStringList{QStringLiteral("Ann Smith"), QStringLiteral("Bo Li")}));
    EXPECT_EQ(prompter->Messages(),
              QStringList{QStringLiteral("Done importing lists.\n\nClient list: 1 added, 0 overwritten, 1 skipped, 0 "
                                         "could not be saved. Skipped listings had no name, no client code or a "
                                         "name or code in use.\n\nTimekeeper list: 2 added, 0 overwritten, 0 "
                                         "skipped, 0 could not be saved.\n\n")});
}

TEST_F(ListImportTest, ExportedListsImportIntoAnEmptyFile)
{
    Prefs::BoolPrefs(Prefs::kShowCents) = true;
    Exec(QStringLiteral("INSERT INTO ClientTable (cl_ID, cl_Name, cl_Code, cl_City) VALUES (1, 'Acme\tEast', 'AC', "
                        "'Springfield'), (2, 'Zenith', 'ZE', '')"));
    AddProject(1, 1, QStringLiteral("J1"), QStringLiteral("Merger"));
    Exec(QStringLiteral("INSERT INTO MarkupTable (mu_Name, mu_Percentage) VALUES ('Copies', 15)"));
    for (auto pref : {Prefs::kListExportClients, Prefs::kListExportProjects, Prefs::kListExportMarkups,
                      Prefs::kListExportLock, Prefs::kListImportClients, Prefs::kListImportProjects,
                      Prefs::kListImportMarkups})
        Prefs::BoolPrefs(pref) = true;
    StoredLocations::SetFileAlias(sourceFolder, Prefs::kExportFolder);
    dialogs.listExport = [] { return true; };
    ListExport(dialogs, files).HandleExportListsTask();
    Exec(QStringLiteral("DELETE FROM ProjectTable"));
    Exec(QStringLiteral("DELETE FROM ClientTable"));
    Exec(QStringLiteral("DELETE FROM MarkupTable"));

    ScriptedPrompter::Scope scope;
    ListImport(dialogs).StartListImport();

    EXPECT_EQ(scope->Messages(),
              QStringList{QStringLiteral("Done importing lists.\n\nClient list: 2 added, 0 overwritten, 0 skipped, 0 "
                                         "could not be saved.\n\nProject list: 1 added, 0 overwritten, 0 skipped, 0 "
                                         "could not be saved.\n\nMarkup list: 1 added, 0 overwritten, 0 skipped, "
                                         "0 could not be saved.\n\n")});
    EXPECT_EQ(Rows(QStringLiteral("SELECT cl_Name || '|' || cl_Code || '|' || cl_City FROM ClientTable ORDER BY 1")),
              (QStringList{QStringLiteral("Acme East|AC|Springfield"), QStringLiteral("Zenith|ZE|")}));
    EXPECT_EQ(Rows(QStringLiteral("SELECT c.cl_Name || '|' || p.pr_Name || '|' || p.pr_JobNum FROM ProjectTable p "
                                   "JOIN ClientTable c ON c.cl_ID = p.pr_Client")),
              QStringList{QStringLiteral("Acme East|Merger|J1")});
    EXPECT_DOUBLE_EQ(Value(QStringLiteral("SELECT mu_Percentage FROM MarkupTable WHERE mu_Name = 'Copies'")).toDouble(),
                     15);
}

TEST_F(ListImportTest, AQuickBooksListFileIsImportedAndWhatWasPassedOverIsTold)
{
    Prefs::BoolPrefs(Prefs::kListImportClients) = true;
    Prefs::BoolPrefs(Prefs::kListImportProjects) = true;
    Prefs::BytePrefs(Prefs::kListImportSourceKind) = 1;
    const auto customer = [](const QString& name) {
        return (QStringLiteral("CUST\t") + name + QStringLiteral("\tC1\tN")).toUtf8();
    };
    // A job of a client the data file lacks, and a record that ends before
    // its HIDDEN column; the last line has no line end.
    Write(QStringLiteral("lists.iif"), "!CUST\tNAME\tREFNUM\tHIDDEN\r\n" + customer(QStringLiteral("Acme")) + "\r\n" +
                                           customer(QStringLiteral("Ghost:Audit")) + "\r\nCUST\tShort\tS1");
    StoredLocations::SetFileAlias(sourceFolder + QStringLiteral("/lists.iif"), Prefs::kListImportSource);

    ListImport(dialogs).StartListImport();

    EXPECT_EQ(Rows(QStringLiteral("SELECT cl_Name FROM ClientTable")), QStringList{QStringLiteral("Acme")});
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ProjectTable")), 0);
    // One summary, the QuickBooks import's own.
    const QStringList told = prompter->Messages();
    ASSERT_EQ(told.size(), 1) << told.join(QStringLiteral("\n---\n")).toStdString();
    EXPECT_TRUE(told.at(0).startsWith(QLatin1String("Importing from your QuickBooks IIF file is complete.")));
    EXPECT_TRUE(told.at(0).contains(QLatin1String("There was 1 Project listing skipped because its client is not in the "
                                                  "client list")))
        << told.at(0).toStdString();
    EXPECT_TRUE(told.at(0).contains(QLatin1String("There was 1 listing skipped because it was incomplete")));
    EXPECT_FALSE(told.at(0).contains(QLatin1String("Done importing lists.")));
}

TEST_F(ListImportTest, AMissingLocationIsToldAndTheOptionsAskedAgain)
{
    Prefs::BoolPrefs(Prefs::kListImportClients) = true;
    StoredLocations::SetFileAlias(QString(), Prefs::kListImportSource);
    dialogs.listImport.push_back([] { return false; });

    ListImport(dialogs).StartListImport();

    EXPECT_EQ(dialogs.asked, (QStringList{QStringLiteral("ListImport"), QStringLiteral("ListImport")}));
    EXPECT_EQ(prompter->Messages(),
              QStringList{QStringLiteral("There was a problem finding the folder designated for importing lists from.")});
}

TEST_F(ListImportTest, OneListExportsToAChosenFileAndImportsBackIntoItsList)
{
    Exec(QStringLiteral("INSERT INTO MarkupTable (mu_Name, mu_Percentage) VALUES ('Copies', 15), ('Rush', 10)"));
    const QString file = sourceFolder + QStringLiteral("/mine.txt");
    ScriptedPrompter::Scope scope;
    // Cancelled dialogs write and read nothing.
    ListExport(dialogs, files).ExportList(ListKind::Markups);
    ListImport(dialogs).ImportListFile(ListKind::Markups);
    EXPECT_FALSE(QFileInfo::exists(file));

    chooser->answers = {file, file};
    ListExport(dialogs, files).ExportList(ListKind::Markups);
    EXPECT_EQ(chooser->suggested.last(), QStringLiteral("Markups Export.txt"));
    Exec(QStringLiteral("DELETE FROM MarkupTable"));
    // The List Import window opens on the file: Import at once.
    ImportWin::SetRunner([](ImportWin& window) { window.btns()->OKBtn()->click(); });
    ListImport(dialogs).ImportListFile(ListKind::Markups);
    ImportWin::SetRunner(nullptr);

    EXPECT_EQ(chooser->prompts, (QStringList{QStringLiteral("Export data to..."), QStringLiteral("Choose the file to import"), QStringLiteral("Export data to..."),
                                             QStringLiteral("Choose the file to import")}));
    EXPECT_EQ(Rows(QStringLiteral("SELECT mu_Name || '|' || mu_Percentage FROM MarkupTable ORDER BY 1")),
              (QStringList{QStringLiteral("Copies|15.0"), QStringLiteral("Rush|10.0")}));
    EXPECT_EQ(scope->Messages(), QStringList{QStringLiteral("Markup list: 2 added, 0 overwritten, 0 skipped, 0 "
                                                            "could not be saved.")});
}

TEST_F(ListImportTest, AListFileThatIsNoRegularFileIsNotReadAndImportsNothing)
{
    const QString fifo = sourceFolder + QStringLiteral("/Client pipe.txt");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString linked = sourceFolder + QStringLiteral("/Client Export.txt");
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/pagemap"), linked));
    ListImport import(dialogs);
    for (const QString& file : {fifo, linked, QStringLiteral("/dev/zero"), QStringLiteral("/proc/self/pagemap")}) {
        SCOPED_TRACE(file.toStdString());
        EXPECT_FALSE(import.HandleAutoTextListImport(file, ListKind::Clients));
    }
    EXPECT_TRUE(Rows(QStringLiteral("SELECT cl_Name FROM ClientTable")).isEmpty());
}

TEST_F(ListImportTest, DoneIsSaidOnlyWhenAListWasImportedAndFailuresAndSkipsAreCounted)
{
    struct Case {
        const char* what;
        bool clientFile;        // the Client file is in the folder
        QStringList answers;    // the files chosen when asked (empty text: Cancel)
        QString told;
    };
    const Case cases[] = {
        {"nothing chosen", false, {QString(), QString()},
         QStringLiteral("No lists were imported.\n\nLists skipped because no list file was chosen for them: 2.")},
        {"one unreadable", true, {QStringLiteral("/nonexistent/Project.txt")},
         QStringLiteral("Done importing lists.\n\nLists that could not be read and were not imported: 1.\n\nClient list: 1 added, "
         "0 overwritten, 0 skipped, 0 could not be saved.\n\n")},
        {"one of each", false, {QString(), QStringLiteral("/nonexistent/Project.txt")},
         QStringLiteral("No lists were imported.\n\nLists that could not be read and were not imported: 1.\n\n"
         "Lists skipped because no list file was chosen for them: 1.")},
    };
    Prefs::BoolPrefs(Prefs::kListImportClients) = true;
    Prefs::BoolPrefs(Prefs::kListImportProjects) = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(sourceFolder + QStringLiteral("/Client.txt"));
        if (c.clientFile)
            Write(QStringLiteral("Client.txt"), "Acme\tAC\n");
        dialogs.listImport = {[] { return true; }};
        chooser->answers.assign(c.answers.begin(), c.answers.end());
        ScriptedPrompter::Scope scope;
        ListImport(dialogs).StartListImport();
        EXPECT_EQ(scope->Messages(), QStringList{c.told});
    }
}
