#include "ImportTestFile.h"
#include "data/FixtureDatabase.h"

#include "core/ErrorException.h"
#include "core/UtilitiesDates.h"
#include "data/DataEntry.h"
#include "data/EntryType.h"
#include "import/ImportLog.h"
#include "import/MissingItemsResolution.h"
#include "import/SourceFileSearch.h"

#include <QFileInfo>
#include <QProcess>

#include <sqlite3.h>

#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString entryLines(const QString& prefix, int count)
{
    QString text;
    for (int i = 1; i <= count; ++i)
        text += QStringLiteral("%1-%2\t2011-03-05\tConsulting\t*1\tn\tD\n").arg(prefix).arg(i);
    return text;
}

} // namespace

class ImportRunTest : public ImportTestFile {};

TEST_F(ImportRunTest, AMarkedFileInAnyLetterCaseLineEndAndColumnOrderIsImported)
{
    Prefs::BoolPrefs(Prefs::kMoveImportedToTrash) = true;
    const QString text = QStringLiteral("Exported from the timekeeper's program\tI\r\n")
                         + Header().toLower().replace(kClient.toLower(), kClient).replace(kProject.toLower(), kProject)
                         + QStringLiteral("notes\tTAX\tcategory\tdate\thours\tid\tl\r")
                         + QStringLiteral("Said \"ok\" 100%_done: ü\t1\tconsulting\t2011-03-05\t*1.5\tA-1\td\r\n")
                         + QStringLiteral("\t0\tConsulting\t2011-03-06\t2\tA-2\tD");
    Write(QStringLiteral("day.TXT"), QByteArray("\xEF\xBB\xBF") + text.toUtf8());

    const ImportSummary summary = Import();

    EXPECT_EQ(summary.outcome, ImportSummary::Outcome::Completed);
    EXPECT_EQ(summary.summaryText, QStringLiteral("Importing data complete. Added 2 entries to the database."));
    EXPECT_EQ(Entries(), 2);
    EXPECT_EQ(EntryValue(QStringLiteral("A-1"), QStringLiteral("de_Note")).toString(), QStringLiteral("Said \"ok\" 100%_done: ü"));
    EXPECT_EQ(EntryValue(QStringLiteral("A-1"), QStringLiteral("de_EntryDate")).toInt(), Utilities::DateInteger(QDate(2011, 3, 5)));
    EXPECT_DOUBLE_EQ(EntryValue(QStringLiteral("A-1"), QStringLiteral("de_Hours")).toDouble(), 1.5);
    EXPECT_DOUBLE_EQ(EntryValue(QStringLiteral("A-1"), QStringLiteral("de_BillingRate")).toDouble(), 120);
    EXPECT_DOUBLE_EQ(EntryValue(QStringLiteral("A-1"), QStringLiteral("de_Charges")).toDouble(), 180);
    EXPECT_EQ(EntryValue(QStringLiteral("A-1"), QStringLiteral("de_HasTax1")).toInt(), 1);
    EXPECT_EQ(EntryValue(QStringLiteral("A-2"), QStringLiteral("de_HasTax1")).toInt(), 0);
    EXPECT_EQ(EntryValue(QStringLiteral("A-1"), QStringLiteral("de_Category")).toInt(), consulting);
    EXPECT_EQ(EntryValue(QStringLiteral("A-1"), QStringLiteral("de_Client")).toInt(), acme);
    EXPECT_EQ(EntryValue(QStringLiteral("A-1"), QStringLiteral("de_JobID")).toInt(), 7);
    EXPECT_EQ(EntryValue(QStringLiteral("A-1"), QStringLiteral("de_Timekeeper")).toInt(), zoe);
    EXPECT_EQ(EntryValue(QStringLiteral("A-1"), QStringLiteral("de_Type")).toInt(), 0);
    EXPECT_EQ(summary.filesMoved.size(), 1);
    EXPECT_EQ(summary.trashText, QStringLiteral("1 source file was moved from %1 to the Trash.")
                                     .arg(QFileInfo(source).fileName()));
    EXPECT_FALSE(QFile::exists(source + QStringLiteral("/day.TXT")));
    EXPECT_TRUE(QFile::exists(TrashFile(QStringLiteral("day.TXT"))));
}

TEST_F(ImportRunTest, LinesThatAreNotImportedAreCountedLoggedAndKeepTheirFile)
{
    Prefs::BoolPrefs(Prefs::kMoveImportedToTrash) = true;
    Exec(QStringLiteral("INSERT INTO DataEntryTable (de_JobID, de_Client, de_Category, de_BillingRate, de_EntryDate, "
                        "de_EntryTotal, de_Timekeeper, de_Type, de_ImportID) VALUES (7, ?, ?, 0, 1, 0, ?, 0, 'it''s')"),
         {acme, consulting, zoe});
    const QString path = Write(QStringLiteral("errors.txt"),
                               QStringLiteral("early\t2011-03-05\tConsulting\t1\tn\tD\n") + Header() + kTitles
                                   + QStringLiteral("it's\t2011-03-05\tConsulting\t1\tn\tD\n"
                                                    "B-2\t13/45/2011\tConsulting\t1\tn\tD\n"
                                                    "B-3\t2011-03-05\tConsulting\t1\tn\tD\n"
                                                    "Client:\tNobody\tH\n"
                                                    "B-4\t2011-03-05\tConsulting\t1\tn\tD\n"));
    const QByteArray before = TempFolders::ReadAll(path);

    const ImportSummary summary = Import();

    EXPECT_EQ(Entries(), 2);
    EXPECT_EQ(summary.entriesAdded, 1);
    EXPECT_EQ(summary.alreadyImported, 1);
    EXPECT_EQ(summary.dateErrors, 1);
    EXPECT_EQ(summary.missingData, 1);
    EXPECT_EQ(summary.linesNotImported, 1);
    EXPECT_EQ(summary.filesKept, QStringList{path});
    EXPECT_TRUE(summary.filesMoved.isEmpty());
    EXPECT_TRUE(summary.summaryText.startsWith(QStringLiteral("Importing data complete. Added 1 entry to the database.")));
    EXPECT_TRUE(summary.summaryText.contains(QStringLiteral("1 line could not be read as an entry.")));
    EXPECT_EQ(TempFolders::ReadAll(path), before);
    EXPECT_TRUE(summary.summaryText.contains(
        QStringLiteral("1 entry was not saved because it has already been imported.\n\n"
                       "1 entry was not saved because of missing required data.\n\n"
                       "1 entry was not saved because of date formatting problems.")));
    EXPECT_TRUE(summary.summaryText.contains(QLatin1Char('"') + folders.DataFolder() + QLatin1Char('"')));

    const QStringList logged = QString::fromUtf8(TempFolders::ReadAll(ImportLog::ErrorFilePath())).split(u'\n');
    ASSERT_EQ(logged.size(), 5);
    const QStringList expected{QStringLiteral("errors.txt\tLine: 1\tEntry line above the column titles"),
                               QStringLiteral("errors.txt\tLine: 6\tDuplicate entry"),
                               QStringLiteral("errors.txt\tLine: 7\tThe entry's date cannot be read"),
                               QStringLiteral("errors.txt\tLine: 10\tMissing listing for entry's Client, Project or Billing Category")};
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_TRUE(logged.at(i).endsWith(expected.at(i))) << logged.at(i).toStdString();
}

TEST_F(ImportRunTest, AnEntryWithoutCategoryIsImportedAndWithoutTypeTakesItsCategorysType)
{
    Write(QStringLiteral("a.txt"), Header() + QStringLiteral("ID\tDate\tHours\tL\nC-1\t2011-03-05\t*2\tD\n"));
    Write(QStringLiteral("b.txt"), Header() + QStringLiteral("ID\tDate\tCategory\tNet\tL\n"
                                                             "C-2\t2011-03-05\tTravel\t-$25.50\tD\n"));

    const ImportSummary summary = Import();

    EXPECT_EQ(summary.entriesAdded, 2);
    EXPECT_EQ(EntryValue(QStringLiteral("C-1"), QStringLiteral("de_Category")).toInt(), DataEntry::kNoCategoryID);
    EXPECT_DOUBLE_EQ(EntryValue(QStringLiteral("C-1"), QStringLiteral("de_BillingRate")).toDouble(), 0);
    EXPECT_EQ(EntryValue(QStringLiteral("C-1"), QStringLiteral("de_Type")).toInt(), 0);
    EXPECT_EQ(EntryValue(QStringLiteral("C-2"), QStringLiteral("de_Type")).toInt(), 1);
    // "-$25.50" is a credit of the expense category's amount.
    EXPECT_DOUBLE_EQ(EntryValue(QStringLiteral("C-2"), QStringLiteral("de_Charges")).toDouble(), -25.5);
    EXPECT_TRUE(QString::fromUtf8(TempFolders::ReadAll(ImportLog::ErrorFilePath()))
                    .contains(QStringLiteral("a.txt\tLine: 5\tImported without a billing category")));
}

TEST_F(ImportRunTest, OnlyRegularTextFilesInsideTheFolderAreTouched)
{
    Prefs::BoolPrefs(Prefs::kMoveImportedToTrash) = true;
    const QByteArray readme = "Read me first.\r\nNothing\there is data\n";
    const QString readmePath = Write(QStringLiteral("readme.txt"), readme);
    const QString outside = folders.Root() + QStringLiteral("/outside.txt");
    const QByteArray outsideData = (Header() + kTitles + entryLines(QStringLiteral("OUT"), 2)).toUtf8();
    ASSERT_TRUE(TempFolders::WriteAll(outside, outsideData));
    ASSERT_TRUE(QFile::link(outside, source + QStringLiteral("/link.txt")));
    ASSERT_TRUE(QFile::link(folders.Root(), source + QStringLiteral("/up")));
    Write(QStringLiteral("._day.txt"), Header() + kTitles + entryLines(QStringLiteral("DOT"), 1));
    ASSERT_EQ(::mkfifo(QFile::encodeName(source + QStringLiteral("/pipe.txt")).constData(), 0600), 0);
    Write(QStringLiteral("Week 1/day.txt"), Header() + kTitles + entryLines(QStringLiteral("IN"), 2));

    const ImportSummary summary = Import();

    EXPECT_EQ(Entries(), 2);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM DataEntryTable WHERE de_ImportID LIKE 'IN-%'")), 2);
    EXPECT_EQ(TempFolders::ReadAll(readmePath), readme);
    EXPECT_EQ(summary.notReports, QStringList{QFileInfo(readmePath).canonicalFilePath()});
    EXPECT_TRUE(summary.summaryText.contains(QStringLiteral("readme.txt")));
    EXPECT_EQ(TempFolders::ReadAll(outside), outsideData);
    EXPECT_TRUE(QFileInfo(source + QStringLiteral("/link.txt")).isSymLink());
    EXPECT_TRUE(QFile::exists(source + QStringLiteral("/._day.txt")));
    EXPECT_EQ(summary.filesMoved.size(), 1);
    EXPECT_TRUE(QDir(source + QStringLiteral("/Week 1")).exists());
}

TEST_F(ImportRunTest, AFileThatCannotBeReadStays)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "every file is readable to root";
    Prefs::BoolPrefs(Prefs::kMoveImportedToTrash) = true;
    const QString path = Write(QStringLiteral("locked.txt"), Header() + kTitles + entryLines(QStringLiteral("L"), 1));
    ASSERT_TRUE(QFile::setPermissions(path, {}));
    const ImportSummary summary = Import();
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(Entries(), 0);
    EXPECT_EQ(summary.unreadableFiles, QStringList{path});
    EXPECT_TRUE(QFile::exists(path));
}

TEST_F(ImportRunTest, AFileThatTurnsUnreadableAfterTheSearchStays)
{
    // Root reads every file, so the file turns into something that cannot
    // be read as one between the search and its reading.
    Prefs::BoolPrefs(Prefs::kMoveImportedToTrash) = true;
    const QString path = Write(QStringLiteral("a.txt"), Header() + kTitles + entryLines(QStringLiteral("A"), 1));
    Write(QStringLiteral("b.txt"), Header() + kTitles + entryLines(QStringLiteral("B"), 1));

    ImportRun run(source);
    ASSERT_TRUE(run.Begin());
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QDir().mkpath(path));
    while (run.ReadNextFile()) {
    }
    const ImportSummary summary = run.Finish(false);

    EXPECT_EQ(summary.unreadableFiles, QStringList{QFileInfo(path).canonicalFilePath()});
    EXPECT_TRUE(QFileInfo(path).isDir());
    EXPECT_EQ(Entries(), 1);
    EXPECT_EQ(summary.filesMoved.size(), 1);
}

TEST_F(ImportRunTest, ADiskThatFillsUpMidwayLosesNothingAndDoublesNothing)
{
    Prefs::BoolPrefs(Prefs::kMoveImportedToTrash) = true;
    // Without the duplicate test only the transactions keep entries single.
    Prefs::BoolPrefs(Prefs::kSkipDuplicates) = false;
    QString notes;
    for (int i = 1; i <= 400; ++i)
        notes += QStringLiteral("F-%1\t2011-03-05\tConsulting\t*1\t%2\tD\n").arg(i).arg(QString(300, QLatin1Char('n')));
    const QString path = Write(QStringLiteral("full.txt"), Header() + kTitles + notes);
    const int pages = Count(QStringLiteral("PRAGMA page_count"));
    Exec(QStringLiteral("PRAGMA max_page_count = %1").arg(pages + 8));

    const ImportSummary full = Import();

    EXPECT_EQ(Entries(), 0);
    EXPECT_EQ(full.entriesAdded, 0);
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(full.filesKept, QStringList{QFileInfo(path).canonicalFilePath()});
    // The cause and the file are told, and where the details are.
    EXPECT_TRUE(full.summaryText.contains(QStringLiteral("Nothing of these files could be saved in the data file \"%1\"")
                                              .arg(db->FilePath())))
        << full.summaryText.toStdString();
    EXPECT_TRUE(full.summaryText.contains(QFileInfo(path).canonicalFilePath() + QStringLiteral(": the disk is full")));
    EXPECT_TRUE(full.summaryText.contains(QStringLiteral("There should be a file named \"%1\"")
                                              .arg(QFileInfo(ImportLog::ErrorFilePath()).fileName())));
    EXPECT_TRUE(QString::fromUtf8(TempFolders::ReadAll(ImportLog::ErrorFilePath()))
                    .contains(QStringLiteral("full.txt\tLine: 1\tThe file's entries could not be saved: the disk is full")))
        << TempFolders::ReadAll(ImportLog::ErrorFilePath()).toStdString();

    Exec(QStringLiteral("PRAGMA max_page_count = 1073741823"));
    const ImportSummary second = Import();
    EXPECT_EQ(second.entriesAdded, 400);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(DISTINCT de_ImportID) FROM DataEntryTable")), 400);
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(ImportRunTest, ARunStoppedInTheMiddleOfAFileLeavesItWholeForTheNextRun)
{
    Prefs::BoolPrefs(Prefs::kMoveImportedToTrash) = true;
    // Without the duplicate test only the transactions keep entries single.
    Prefs::BoolPrefs(Prefs::kSkipDuplicates) = false;
    Write(QStringLiteral("a.txt"), Header() + kTitles + entryLines(QStringLiteral("A"), 30));
    Write(QStringLiteral("b.txt"), Header() + kTitles + entryLines(QStringLiteral("B"), 30));

    // b.txt is read first; the run dies in the middle of a.txt, with ten of
    // its entries written inside the file's open transaction.
    int reports = 0;
    EXPECT_THROW((void)Import(nullptr,
                              [&](int, int, const QString& message) {
                                  if (message.startsWith(QStringLiteral("Processing"))
                                      && message.endsWith(QStringLiteral("/a.txt")) && ++reports == 2)
                                      throw std::runtime_error("killed");
                                  return true;
                              }),
                 ErrorException);
    EXPECT_EQ(Entries(), 30);
    EXPECT_FALSE(QFile::exists(source + QStringLiteral("/b.txt")));
    EXPECT_TRUE(QFile::exists(source + QStringLiteral("/a.txt")));

    const ImportSummary second = Import();
    EXPECT_EQ(second.entriesAdded, 30);
    EXPECT_EQ(Entries(), 60);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(DISTINCT de_ImportID) FROM DataEntryTable")), 60);
}

TEST_F(ImportRunTest, ImportedEntriesAreNumberedAsTheEngineNumbersNewRows)
{
    // Ten entries, the last three deleted: their ids are never given again.
    Prefs::BoolPrefs(Prefs::kMoveImportedToTrash) = true;
    Write(QStringLiteral("a.txt"), Header() + kTitles + entryLines(QStringLiteral("A"), 10));
    ASSERT_EQ(Import().entriesAdded, 10);
    const int top = Count(QStringLiteral("SELECT MAX(de_ID) FROM DataEntryTable"));
    Exec(QStringLiteral("DELETE FROM DataEntryTable WHERE de_ID > ?"), {top - 3});
    // A failed entry in between takes no number.
    Exec(QStringLiteral("CREATE TRIGGER refuse AFTER INSERT ON DataEntryTable WHEN NEW.de_ImportID = 'B-2' "
                        "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    Write(QStringLiteral("b.txt"), Header() + kTitles + entryLines(QStringLiteral("B"), 3));

    EXPECT_EQ(Import().entriesAdded, 2);

    EXPECT_EQ(EntryValue(QStringLiteral("B-1"), QStringLiteral("de_ID")).toInt(), top + 1);
    EXPECT_EQ(EntryValue(QStringLiteral("B-3"), QStringLiteral("de_ID")).toInt(), top + 2);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM DataEntryTable WHERE de_InitialID <> de_ID")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = 'DataEntryTable'")), top + 2);
    // An entry typed in afterwards goes on from there.
    DataEntry typed(DBOps::DataDB(), true);
    typed.JobID = 7;
    typed.Client = acme;
    typed.Timekeeper = zoe;
    ASSERT_TRUE(typed.Save());
    EXPECT_EQ(typed.ID(), top + 3);
}

TEST_F(ImportRunTest, AFailedSaveIsRolledBackAloneAndKeepsTheFile)
{
    Prefs::BoolPrefs(Prefs::kMoveImportedToTrash) = true;
    Exec(QStringLiteral("CREATE TRIGGER refuse AFTER INSERT ON DataEntryTable WHEN NEW.de_ImportID = 'F-2' "
                        "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    const QString path = Write(QStringLiteral("f.txt"), Header() + kTitles + entryLines(QStringLiteral("F"), 3));

    const ImportSummary summary = Import();

    EXPECT_EQ(summary.entriesAdded, 2);
    EXPECT_EQ(summary.failedSaves, 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM DataEntryTable WHERE de_ImportID IN ('F-1', 'F-3')")), 2);
    EXPECT_EQ(summary.filesKept, QStringList{path});
    EXPECT_TRUE(QFile::exists(path));
}

TEST_F(ImportRunTest, MissingListingsAreGatheredOnceForTheResolver)
{
    Write(QStringLiteral("a.txt"), Header(QStringLiteral("New Co"), QStringLiteral("Launch"), QStringLiteral("Max"))
                                       + kTitles + QStringLiteral("N-1\t2011-03-05\tResearch\t1\tn\tD\n"));
    Write(QStringLiteral("b.txt"), Header(kClient.toUpper(), kProject, QStringLiteral("MAX")) + kTitles
                                       + QStringLiteral("N-2\t2011-03-05\tresearch\t1\tn\tD\n"
                                                        "N-3\t2011-03-05\tCONSULTING\t1\tn\tD\n"));
    ScriptedResolver resolver;
    resolver.answer = false;
    QString toldBefore;
    resolver.act = [&](const MissingItems&) {
        if (!prompter->Log().empty() && prompter->Log().back().kind == QStringLiteral("Alert"))
            toldBefore = prompter->Log().back().message;
    };
    EXPECT_EQ(Import(&resolver).outcome, ImportSummary::Outcome::ResolverCancelled);
    EXPECT_EQ(toldBefore, ImportRun::MissingListingsText());
    EXPECT_EQ(Entries(), 0);
    EXPECT_EQ(resolver.shown.clients, QStringList{QStringLiteral("New Co")});
    EXPECT_EQ(resolver.shown.projects, (QList<MissingProject>{{QStringLiteral("New Co"), QStringLiteral("Launch")}}));
    EXPECT_EQ(resolver.shown.categories, QStringList{QStringLiteral("Research")});
    EXPECT_EQ(resolver.shown.timekeepers, QStringList{QStringLiteral("Max")});

    resolver.answer = true;
    resolver.act = [&](const MissingItems&) {
        AddProject(8, AddClient(QStringLiteral("New Co")), QStringLiteral("J-8"), QStringLiteral("Launch"));
        AddCategory(QStringLiteral("Research"), EntryType::Activity, 10);
        AddUser(QStringLiteral("Max"));
        CategoryCache::Invalidate();
    };
    const ImportSummary summary = Import(&resolver);
    EXPECT_EQ(summary.entriesAdded, 3);
    EXPECT_EQ(EntryValue(QStringLiteral("N-3"), QStringLiteral("de_Category")).toInt(), consulting);
    EXPECT_EQ(EntryValue(QStringLiteral("N-2"), QStringLiteral("de_Client")).toInt(), acme);
}

// The check before the run reads a file once when its column titles come
// among its first lines, and again from its start when they come later:
// either way every line is checked and merged.
TEST_F(ImportRunTest, ColumnTitlesNearTheStartOrFarDownAreFoundByTheCheckAndTheMerge)
{
    QString notes;
    for (int i = 0; i < 20; ++i)
        notes += QStringLiteral("Printed for the file %1\n").arg(i);
    Write(QStringLiteral("near.txt"), Header() + kTitles + QStringLiteral("N-1\t2011-03-05\tResearch\t1\tn\tD\n"));
    Write(QStringLiteral("far.txt"), Header() + notes + kTitles + QStringLiteral("F-1\t2011-03-05\tDrafting\t1\tn\tD\n")
                                         + entryLines(QStringLiteral("G"), 2));
    ScriptedResolver resolver;
    resolver.act = [&](const MissingItems&) {
        AddCategory(QStringLiteral("Research"), EntryType::Activity, 10);
        AddCategory(QStringLiteral("Drafting"), EntryType::Activity, 10);
        CategoryCache::Invalidate();
    };
    const ImportSummary summary = Import(&resolver);
    QStringList missed = resolver.shown.categories;
    missed.sort();
    EXPECT_EQ(missed, (QStringList{QStringLiteral("Drafting"), QStringLiteral("Research")}));
    EXPECT_EQ(summary.entriesAdded, 4);
    EXPECT_TRUE(summary.filesKept.isEmpty());
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM DataEntryTable WHERE de_ImportID IN ('N-1', 'F-1', 'G-1', 'G-2')")), 4);
}

TEST_F(ImportRunTest, CancelStopsAfterTheCurrentFilesTransaction)
{
    Prefs::BoolPrefs(Prefs::kMoveImportedToTrash) = true;
    Write(QStringLiteral("a.txt"), Header() + kTitles + entryLines(QStringLiteral("A"), 15));
    Write(QStringLiteral("b.txt"), Header() + kTitles + entryLines(QStringLiteral("B"), 15));

    const ImportSummary summary = Import(nullptr, [](int, int, const QString& message) {
        return !message.startsWith(QStringLiteral("Processing"));
    });

    EXPECT_EQ(summary.outcome, ImportSummary::Outcome::Halted);
    const QString b = QFileInfo(source).canonicalFilePath() + QStringLiteral("/b.txt");
    EXPECT_EQ(summary.alertText, QStringLiteral("Import halted!\n\nBefore the import stopped, 15 entries were added "
                                                "to the database:\n%1: 15 entries\n\n"
                                                "These files were moved to the Trash:\n%1")
                                     .arg(b));
    EXPECT_EQ(Entries(), 15);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM DataEntryTable WHERE de_ImportID LIKE 'B-%'")), 15);
    EXPECT_TRUE(QFile::exists(source + QStringLiteral("/a.txt")));
    EXPECT_FALSE(QFile::exists(source + QStringLiteral("/b.txt")));
}

TEST_F(ImportRunTest, AFileThatFailsMidwayIsUndoneAloneAndTheRunsOtherFilesLandInOneCommit)
{
    Prefs::BoolPrefs(Prefs::kMoveImportedToTrash) = true;
    const QString a = Write(QStringLiteral("a.txt"), Header() + kTitles + entryLines(QStringLiteral("A"), 12));
    const QString b = Write(QStringLiteral("b.txt"), Header() + kTitles + entryLines(QStringLiteral("B"), 30));
    const QString c = Write(QStringLiteral("c.txt"), Header() + kTitles + entryLines(QStringLiteral("C"), 12));
    // Another program reading the data file sees nothing of the run until
    // it ends.
    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open_v2(DBOps::DataDB()->FilePath().toUtf8().constData(), &reader, SQLITE_OPEN_READONLY, nullptr),
              SQLITE_OK);
    auto seen = [&] {
        sqlite3_stmt* query = nullptr;
        sqlite3_prepare_v2(reader, "SELECT COUNT(*) FROM DataEntryTable", -1, &query, nullptr);
        const int count = sqlite3_step(query) == SQLITE_ROW ? sqlite3_column_int(query, 0) : -1;
        sqlite3_finalize(query);
        return count;
    };

    // c.txt is read first; b.txt fails after ten of its entries were written.
    int reports = 0;
    ImportRun run(source);
    run.SetProgress([&](int, int, const QString& message) {
        if (message.startsWith(QStringLiteral("Processing")) && message.endsWith(QStringLiteral("/b.txt"))
            && ++reports == 2)
            throw std::runtime_error("failed");
        return true;
    });
    ASSERT_TRUE(run.Begin());
    EXPECT_TRUE(run.ReadNextFile());
    EXPECT_THROW(run.ReadNextFile(), ErrorException);
    EXPECT_FALSE(run.ReadNextFile());
    EXPECT_EQ(seen(), 0);
    EXPECT_TRUE(QFile::exists(c));
    const ImportSummary summary = run.Finish(false);

    EXPECT_FALSE(DBOps::DataDB()->InTransaction());
    EXPECT_EQ(seen(), 24);
    sqlite3_close(reader);
    EXPECT_EQ(summary.entriesAdded, 24);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM DataEntryTable WHERE de_ImportID LIKE 'B-%'")), 0);
    EXPECT_EQ(summary.filesMoved.size(), 2);
    EXPECT_EQ(summary.trashText, QStringLiteral("2 source files were moved from %1 to the Trash.")
                                     .arg(QFileInfo(source).fileName()));
    EXPECT_FALSE(QFile::exists(a));
    EXPECT_TRUE(QFile::exists(b));
    EXPECT_FALSE(QFile::exists(c));
}

TEST_F(ImportRunTest, ACancelOrARunLeftUnfinishedCommitsTheFilesReadAndTrashesOnlyThem)
{
    Prefs::BoolPrefs(Prefs::kMoveImportedToTrash) = true;
    for (const bool finished : {true, false}) {
        SCOPED_TRACE(finished ? "cancelled" : "left unfinished");
        const QString a = Write(QStringLiteral("a.txt"), Header() + kTitles + entryLines(QStringLiteral("A"), 5));
        const QString b = Write(QStringLiteral("b.txt"), Header() + kTitles + entryLines(QStringLiteral("B"), 6));
        const QString c = Write(QStringLiteral("c.txt"), Header() + kTitles + entryLines(QStringLiteral("C"), 7));
        {
            ImportRun run(source);
            ASSERT_TRUE(run.Begin());
            EXPECT_TRUE(run.ReadNextFile());
            EXPECT_TRUE(run.ReadNextFile());
            // Nothing leaves the folder before the commit.
            EXPECT_TRUE(QFile::exists(b) && QFile::exists(c));
            if (finished) {
                const ImportSummary summary = run.Finish(true);
                EXPECT_EQ(summary.outcome, ImportSummary::Outcome::Halted);
                EXPECT_EQ(summary.entriesAdded, 13);
                ASSERT_EQ(summary.addedByFile.size(), 2);
                EXPECT_EQ(summary.addedByFile.at(0).added, 7);
                EXPECT_EQ(summary.addedByFile.at(1).added, 6);
                EXPECT_EQ(summary.filesMoved.size(), 2);
                EXPECT_TRUE(summary.alertText.contains(QStringLiteral("These files were moved to the Trash:")));
            }
        }
        EXPECT_FALSE(DBOps::DataDB()->InTransaction());
        EXPECT_EQ(Entries(), 13);
        EXPECT_TRUE(QFile::exists(a));
        EXPECT_FALSE(QFile::exists(b));
        EXPECT_FALSE(QFile::exists(c));
        Exec(QStringLiteral("DELETE FROM DataEntryTable"));
        QFile::remove(a);
    }
}

TEST_F(ImportRunTest, ARunWhoseCommitFailsMergesNothingAndLeavesEveryFile)
{
    Prefs::BoolPrefs(Prefs::kMoveImportedToTrash) = true;
    // The second file's entries break a rule checked only at the commit.
    Exec(QStringLiteral("PRAGMA foreign_keys = ON"));
    Exec(QStringLiteral("CREATE TABLE Parent (id INTEGER PRIMARY KEY)"));
    Exec(QStringLiteral("CREATE TABLE Child (parent INTEGER REFERENCES Parent(id) DEFERRABLE INITIALLY DEFERRED)"));
    Exec(QStringLiteral("CREATE TRIGGER orphan AFTER INSERT ON DataEntryTable WHEN NEW.de_ImportID LIKE 'B-%' "
                        "BEGIN INSERT INTO Child VALUES (1); END"));
    const QString a = QFileInfo(Write(QStringLiteral("a.txt"), Header() + kTitles + entryLines(QStringLiteral("A"), 2)))
                          .canonicalFilePath();
    const QString b = QFileInfo(Write(QStringLiteral("b.txt"), Header() + kTitles + entryLines(QStringLiteral("B"), 3)))
                          .canonicalFilePath();

    const ImportSummary summary = Import();

    EXPECT_FALSE(DBOps::DataDB()->InTransaction());
    EXPECT_EQ(Entries(), 0);
    EXPECT_EQ(summary.entriesAdded, 0);
    EXPECT_TRUE(summary.addedByFile.isEmpty());
    EXPECT_TRUE(summary.filesMoved.isEmpty());
    EXPECT_EQ(summary.filesKept, (QStringList{b, a}));
    EXPECT_TRUE(QFile::exists(a));
    EXPECT_TRUE(QFile::exists(b));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Child")), 0);
    const QString logged = QString::fromUtf8(TempFolders::ReadAll(ImportLog::ErrorFilePath()));
    EXPECT_EQ(logged.count(QStringLiteral("The file's entries could not be saved: FOREIGN KEY constraint failed")), 2);
}

TEST_F(ImportRunTest, AMarkedFileWithoutColumnTitlesStopsTheRunBeforeAnythingIsWritten)
{
    Write(QStringLiteral("a.txt"), Header() + kTitles + entryLines(QStringLiteral("A"), 2));
    const QString bad = Write(QStringLiteral("b.txt"), Header() + entryLines(QStringLiteral("B"), 2));
    Write(QStringLiteral("c.txt"), Header() + kTitles + entryLines(QStringLiteral("C"), 2));

    const ImportSummary summary = Import();

    EXPECT_EQ(summary.outcome, ImportSummary::Outcome::Uninterpretable);
    EXPECT_EQ(summary.stoppedFile, QFileInfo(bad).canonicalFilePath());
    EXPECT_TRUE(summary.alertText.contains(QStringLiteral("b.txt")));
    EXPECT_EQ(Entries(), 0);
}

TEST_F(ImportRunTest, ColumnTitlesWithoutIDSetTheFileAside)
{
    const QString path = Write(QStringLiteral("a.txt"), Header() + QStringLiteral("Date\tHours\tL\n2011-03-05\t1\tD\n"));
    const ImportSummary summary = Import();
    EXPECT_EQ(summary.missingDataFiles, QStringList{QFileInfo(path).canonicalFilePath()});
    EXPECT_TRUE(summary.missingDataText.endsWith(QFileInfo(path).canonicalFilePath() + QLatin1Char('\n')));
    EXPECT_EQ(Entries(), 0);
}

TEST_F(ImportRunTest, ClientAndProjectNamesWithColonsAreMissedAsPairs)
{
    // Both headers join to "A:B:C" and neither listing exists.
    Write(QStringLiteral("a.txt"), Header(QStringLiteral("A:B"), QStringLiteral("C")) + kTitles
                                       + QStringLiteral("P-1\t2011-03-05\tConsulting\t1\tn\tD\n"));
    Write(QStringLiteral("b.txt"), Header(QStringLiteral("A"), QStringLiteral("B:C")) + kTitles
                                       + QStringLiteral("P-2\t2011-03-05\tConsulting\t1\tn\tD\n"));
    ScriptedResolver resolver;
    resolver.answer = false;
    (void)Import(&resolver);
    EXPECT_EQ(resolver.shown.projects, (QList<MissingProject>{{QStringLiteral("A:B"), QStringLiteral("C")}, {QStringLiteral("A"), QStringLiteral("B:C")}}));
}

TEST_F(ImportRunTest, AClientNameHoldingAColonIsMadeByTheListImportsRuleOrMatchedToAnExistingClient)
{
    // Dealt with as the clerk deals with it in Update Missing Items: the
    // first name's client is made (the editor opened on the name with its
    // colon a hyphen, which it takes), with its project; the second name is
    // matched to the client Acme.
    AnswerEditorsWithNewItems();
    dialogs->choose = [this](ListKind kind, const QString&, const QString&) {
        return kind == ListKind::Clients ? files.FindItemByID(ListKind::Clients, acme) : nullptr;
    };
    Write(QStringLiteral("a.txt"), Header(QStringLiteral("New Client & Sons: Ltd"), QStringLiteral("Audit")) + kTitles
                                       + QStringLiteral("C-1\t2011-03-05\tConsulting\t1\tnew\tD\n"));
    Write(QStringLiteral("b.txt"), Header(QStringLiteral("Baker: Holdings"), kProject) + kTitles
                                       + QStringLiteral("C-2\t2011-03-05\tConsulting\t2\tmatched\tD\n"));
    MissingItemsResolution resolution(*app);
    ScriptedResolver resolver;
    resolver.act = [&](const MissingItems& items) {
        resolution.Load(items);
        const auto row = [&](int kind, const QString& name) {
            const auto& rows = resolution.Rows(kind);
            for (int i = 0; i < rows.size(); ++i) {
                if (rows.at(i).name == name)
                    return i;
            }
            return -1;
        };
        EXPECT_TRUE(resolution.Act(MissingItemsResolution::kClients,
                                   row(MissingItemsResolution::kClients, QStringLiteral("New Client & Sons: Ltd")), 0));
        EXPECT_TRUE(resolution.Act(MissingItemsResolution::kClients,
                                   row(MissingItemsResolution::kClients, QStringLiteral("Baker: Holdings")), 1));
        EXPECT_TRUE(resolution.Act(MissingItemsResolution::kProjects,
                                   row(MissingItemsResolution::kProjects, QStringLiteral("New Client & Sons: Ltd:Audit")),
                                   0));
    };

    const ImportSummary summary = Import(&resolver);

    EXPECT_EQ(summary.entriesAdded, 2);
    EXPECT_TRUE(dialogs->calls.contains(QStringLiteral("EditClient(New Client & Sons- Ltd|0)")))
        << dialogs->calls.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(resolver.shown.projects, (QList<MissingProject>{{QStringLiteral("New Client & Sons: Ltd"), QStringLiteral("Audit")},
                                                              {QStringLiteral("Baker: Holdings"), kProject}}));
    const auto stored = [&](const char* note) {
        return FixtureDatabase::Value(db->FilePath(),
                                      QStringLiteral("SELECT c.cl_Name || '|' || IFNULL(p.pr_Name, '') FROM DataEntryTable d "
                                                     "JOIN ClientTable c ON c.cl_ID = d.de_Client LEFT JOIN ProjectTable p "
                                                     "ON p.pr_ID = d.de_JobID WHERE d.de_Note = '%1'")
                                          .arg(QString::fromLatin1(note)))
            .toString();
    };
    EXPECT_EQ(stored("new"), QStringLiteral("New Client & Sons- Ltd|Audit"));
    EXPECT_EQ(stored("matched"), kClient + QLatin1Char('|') + kProject);
    for (const QString& told : prompter->Messages())
        EXPECT_FALSE(told.contains(QStringLiteral("colon"))) << told.toStdString();
    // No client took the second name.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ClientTable WHERE cl_Name LIKE 'Baker%'")), 0);
}

TEST_F(ImportRunTest, TheTimekeepersGivenToOneImportAreForgottenByTheNext)
{
    // One timekeeper chosen for an import and deleted since, one kept for
    // an import alone that shared Zoë's id.
    const int gone = AddUser(QStringLiteral("Gone Away"));
    app->UserDictStore(QStringLiteral("Gone Away"), files.FindUser(gone));
    Exec(QStringLiteral("DELETE FROM UserTable WHERE us_ID = ?"), {gone});
    auto temporary = std::make_shared<UserListing>(*files.FindUser(zoe));
    temporary->Temp = true;
    app->UserDictStore(QStringLiteral("Jo Temp"), temporary);
    Write(QStringLiteral("a.txt"), Header(kClient, kProject, QStringLiteral("Gone Away")) + kTitles
                                       + QStringLiteral("T-1\t2011-03-05\tConsulting\t1\tn\tD\n"));
    Write(QStringLiteral("b.txt"), Header(kClient, kProject, QStringLiteral("Jo Temp")) + kTitles
                                       + QStringLiteral("T-2\t2011-03-05\tConsulting\t1\tn\tD\n"));

    ScriptedResolver resolver;
    resolver.answer = false;
    EXPECT_EQ(Import(&resolver).outcome, ImportSummary::Outcome::ResolverCancelled);
    EXPECT_EQ(resolver.shown.timekeepers, (QStringList{QStringLiteral("Gone Away"), QStringLiteral("Jo Temp")}));
    EXPECT_FALSE(app->UserDictFind(QStringLiteral("Jo Temp")));

    const ImportSummary summary = Import();
    EXPECT_EQ(summary.entriesAdded, 0);
    EXPECT_EQ(summary.missingEmployee, 2);
    EXPECT_EQ(Entries(), 0);
}

TEST_F(ImportRunTest, AFileTheTrashCannotTakeStaysIsNamedAndTheRunGoesOn)
{
    Prefs::BoolPrefs(Prefs::kMoveImportedToTrash) = true;
    const QString share = folders.Root() + QStringLiteral("/share");
    ScopedEnvironment dataHome("XDG_DATA_HOME", share.toUtf8());
    QDir().mkpath(share + QStringLiteral("/Trash/files"));
    ASSERT_TRUE(TempFolders::WriteAll(share + QStringLiteral("/Trash/info"), "a plain file"));
    const QString a = Write(QStringLiteral("a.txt"), Header() + kTitles + entryLines(QStringLiteral("A"), 2));
    const QString b = Write(QStringLiteral("b.txt"), Header() + kTitles + entryLines(QStringLiteral("B"), 3));

    const ImportSummary summary = Import();

    EXPECT_EQ(summary.outcome, ImportSummary::Outcome::Completed);
    EXPECT_EQ(summary.entriesAdded, 5);
    EXPECT_EQ(summary.filesRead, 2);
    EXPECT_TRUE(summary.filesMoved.isEmpty());
    EXPECT_EQ(summary.trashFailures.size(), 2);
    EXPECT_TRUE(QFile::exists(a));
    EXPECT_TRUE(QFile::exists(b));
    EXPECT_TRUE(summary.trashText.contains(QStringLiteral("could not be moved to the Trash")));
    EXPECT_TRUE(summary.trashText.contains(QFileInfo(a).canonicalFilePath()));
}

TEST_F(ImportRunTest, ALineIsReadOnItsOwnAndOneHoldingNulBytesIsToldAndKeepsItsFile)
{
    const int chloe = AddUser(QStringLiteral("Chlo\u00E9"));
    // UTF-8 names, one note in Windows Latin 1, one line holding NUL bytes.
    const QByteArray bytes = Header(kClient, kProject, QStringLiteral("Chlo\u00E9")).toUtf8() + kTitles.toUtf8()
                             + QByteArray("U-1\t2011-03-05\tConsulting\t1\tcaf\xE9\tD\n")
                             + QByteArray("U-2\t2011-03-05\tConsulting\t1\tn\0x\tD\n", 34)
                             + QByteArray("U-3\t2011-03-05\tConsulting\t1\tn\xC3\xA9\tD\n");
    const QString path = Write(QStringLiteral("a.txt"), bytes);

    const ImportSummary summary = Import();

    EXPECT_EQ(summary.entriesAdded, 2);
    EXPECT_EQ(EntryValue(QStringLiteral("U-1"), QStringLiteral("de_Timekeeper")).toInt(), chloe);
    EXPECT_EQ(EntryValue(QStringLiteral("U-1"), QStringLiteral("de_Note")).toString(), QStringLiteral("caf\u00E9"));
    EXPECT_EQ(EntryValue(QStringLiteral("U-3"), QStringLiteral("de_Note")).toString(), QStringLiteral("n\u00E9"));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM DataEntryTable WHERE de_ImportID = 'U-2'")), 0)
        << "never stored with its bytes left out";
    EXPECT_EQ(summary.linesNotImported, 1);
    EXPECT_EQ(summary.filesKept, QStringList{QFileInfo(path).canonicalFilePath()});
    EXPECT_TRUE(QString::fromUtf8(TempFolders::ReadAll(ImportLog::ErrorFilePath()))
                    .contains(QStringLiteral("a.txt\tLine: 6\tThe line holds NUL bytes and cannot be read")));
}

TEST_F(ImportRunTest, AFolderDeeperThanTheSearchGoesIsTold)
{
    QString deep = source;
    for (int i = 0; i <= SourceFileSearch::kMaxDepth; ++i)
        deep += QStringLiteral("/d");
    ASSERT_TRUE(TempFolders::WriteAll(deep + QStringLiteral("/day.txt"),
                                      (Header() + kTitles + entryLines(QStringLiteral("DEEP"), 1)).toUtf8()));
    Write(QStringLiteral("top.txt"), Header() + kTitles + entryLines(QStringLiteral("TOP"), 1));

    const ImportSummary summary = Import();

    EXPECT_EQ(summary.entriesAdded, 1);
    EXPECT_EQ(summary.foldersTooDeep, QStringList{QFileInfo(deep).canonicalFilePath()});
    EXPECT_TRUE(summary.summaryText.contains(QStringLiteral("were not imported:\n") + QFileInfo(deep).canonicalFilePath()));
}

TEST_F(ImportRunTest, AnExpenseAmountIsNeverStoredAsSomethingElse)
{
    // Consulting is an activity at 120 an hour; Travel an expense of amounts;
    // the firm bills Pro bono time at no rate.
    AddCategory(QStringLiteral("Pro bono"), EntryType::Activity, 0);
    CategoryCache::Invalidate();
    const QString path = Write(QStringLiteral("a.txt"),
                               Header() + QStringLiteral("ID\tDate\tCategory\tHours\tNet\tType\tL\n"
                                                         "X-1\t2011-03-05\tConsulting\t\t$25.50\t1\tD\n"
                                                         "X-2\t2011-03-05\tConsulting\t2\t$25.50\t1\tD\n"
                                                         "X-3\t2011-03-05\tConsulting\t2\t$200.00\t0\tD\n"
                                                         "X-4\t2011-03-05\tTravel\t\t$25.50\t1\tD\n"
                                                         "X-5\t2011-03-05\tPro bono\t1\t$50.00\t0\tD\n"));
    Write(QStringLiteral("b.txt"), Header() + QStringLiteral("ID\tDate\tCategory\tHours\tNet\tL\n"
                                                             "Y-1\t2011-03-05\tConsulting\t\t30\tD\n"));

    const ImportSummary summary = Import();

    EXPECT_EQ(summary.entriesAdded, 3);
    EXPECT_DOUBLE_EQ(EntryValue(QStringLiteral("X-3"), QStringLiteral("de_Charges")).toDouble(), 240) << "a time entry's amount follows its rate";
    EXPECT_DOUBLE_EQ(EntryValue(QStringLiteral("X-5"), QStringLiteral("de_Charges")).toDouble(), 0) << "even a rate of nothing";
    EXPECT_DOUBLE_EQ(EntryValue(QStringLiteral("X-4"), QStringLiteral("de_Charges")).toDouble(), 25.5);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM DataEntryTable WHERE de_ImportID IN ('X-1', 'X-2', 'Y-1')")), 0);
    EXPECT_EQ(summary.amountsNotKept, 3);
    EXPECT_TRUE(summary.filesKept.contains(QFileInfo(path).canonicalFilePath()));
    EXPECT_TRUE(summary.summaryText.contains(
        QStringLiteral("3 entries were not saved because their billing category cannot keep their amount.")));
    EXPECT_TRUE(QString::fromUtf8(TempFolders::ReadAll(ImportLog::ErrorFilePath()))
                    .contains(QStringLiteral("a.txt\tLine: 5\tThe entry's amount cannot be kept under its billing category")));
}

TEST_F(ImportRunTest, TheCategoriesMissingForExpenseLinesAreToldApart)
{
    Write(QStringLiteral("a.txt"), Header() + QStringLiteral("ID\tDate\tCategory\tHours\tNet\tType\tL\n"
                                                             "M-1\t2011-03-05\tParking\t\t$12.50\t1\tD\n"
                                                             "M-2\t2011-03-05\tResearch\t1\t\t0\tD\n"));
    Write(QStringLiteral("b.txt"), Header() + QStringLiteral("ID\tDate\tCategory\tHours\tNet\tL\n"
                                                             "M-3\t2011-03-05\tMileage\t\t9.80\tD\n"
                                                             "M-4\t2011-03-05\tDrafting\t1\t\tD\n"));
    ScriptedResolver resolver;
    resolver.answer = false;
    (void)Import(&resolver);
    EXPECT_EQ(resolver.shown.categories, (QStringList{QStringLiteral("Parking"), QStringLiteral("Research"), QStringLiteral("Mileage"), QStringLiteral("Drafting")}));
    EXPECT_EQ(resolver.shown.expenseCategories, (QStringList{QStringLiteral("Parking"), QStringLiteral("Mileage")}));
}

TEST_F(ImportRunTest, ATimekeepersNoteIsTakenAsTyped)
{
    // Quotes a timekeeper typed are part of the note, wherever they stand.
    const QStringList notes{QStringLiteral("\"Draft\""), QStringLiteral("\"Quoted\" first, 5' 10\" tall"),
                            QStringLiteral("\"\"\"doubled\"\"\""), QStringLiteral("\"open and 10\" inch"),
                            QStringLiteral("\"\"")};
    QString lines;
    for (int i = 0; i < notes.size(); ++i)
        lines += QStringLiteral("Q-%1\t2011-03-05\tConsulting\t1\t%2\tD\n").arg(i).arg(notes.at(i));
    Write(QStringLiteral("quoted.txt"), Header() + kTitles + lines);

    const ImportSummary summary = Import();

    EXPECT_EQ(summary.summaryText, QStringLiteral("Importing data complete. Added 5 entries to the database."));
    for (int i = 0; i < notes.size(); ++i)
        EXPECT_EQ(FixtureDatabase::Value(db->FilePath(),
                                         QStringLiteral("SELECT de_Note FROM DataEntryTable WHERE de_ImportID = 'Q-%1'").arg(i))
                      .toString(),
                  notes.at(i));
}

TEST_F(ImportRunTest, ANumberTooLargeForItsFieldMakesTheLineUnreadable)
{
    const QString huge = QStringLiteral("100000000000000000000");
    const QString path = Write(QStringLiteral("a.txt"),
                               Header() + QStringLiteral("ID\tDate\tCategory\tHours\tNet\tWriteoff\tATR\tType\tL\n")
                                   + QStringLiteral("N-1\t2011-03-05\tConsulting\t1\t\t\t0\t4294967296\tD\n"
                                                    "N-2\t2011-03-05\tConsulting\t1\t\t\t%1\t0\tD\n"
                                                    "N-3\t2011-03-05\tTravel\t\t%1\t\t0\t1\tD\n"
                                                    "N-4\t2011-03-05\tConsulting\t%1\t\t\t0\t0\tD\n"
                                                    "N-5\t2011-03-05\tConsulting\t1\t\t%2\t0\t0\tD\n"
                                                    "N-6\t2011-03-05\tConsulting\t1\t\t\t1\t0\tD\n")
                                         .arg(huge, QString(400, QLatin1Char('9'))));

    const ImportSummary summary = Import();

    EXPECT_EQ(summary.entriesAdded, 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM DataEntryTable WHERE de_ImportID LIKE 'N-%'")), 1);
    EXPECT_EQ(EntryValue(QStringLiteral("N-6"), QStringLiteral("de_ApplyToRetainer")).toInt(), 1);
    EXPECT_EQ(summary.linesNotImported, 5);
    EXPECT_TRUE(summary.filesKept.contains(QFileInfo(path).canonicalFilePath()));
    const QString logged = QString::fromUtf8(TempFolders::ReadAll(ImportLog::ErrorFilePath()));
    for (int line = 5; line <= 9; ++line)
        EXPECT_TRUE(logged.contains(QStringLiteral("a.txt\tLine: %1\tA number on the line is too large for its field")
                                        .arg(line)))
            << line << logged.toStdString();
}

TEST_F(ImportRunTest, AFileMergedBeforeIsNeverMergedAgainWhateverTheTrashDid)
{
    Prefs::BoolPrefs(Prefs::kMoveImportedToTrash) = true;
    Prefs::BoolPrefs(Prefs::kSkipDuplicates) = false;
    const QString share = folders.Root() + QStringLiteral("/share");
    ScopedEnvironment dataHome("XDG_DATA_HOME", share.toUtf8());
    QDir().mkpath(share + QStringLiteral("/Trash/files"));
    ASSERT_TRUE(TempFolders::WriteAll(share + QStringLiteral("/Trash/info"), "a plain file"));
    const QString a = Write(QStringLiteral("a.txt"), Header() + kTitles + entryLines(QStringLiteral("A"), 2));
    const QString b = Write(QStringLiteral("b.txt"), Header() + kTitles + entryLines(QStringLiteral("B"), 3));

    const ImportSummary first = Import();
    ASSERT_EQ(first.entriesAdded, 5);
    ASSERT_EQ(first.trashFailures.size(), 2);

    // The same files again, and one the Trash never saw: only that one is
    // merged; an edited file merges only the lines it did not hold before.
    const QString c = Write(QStringLiteral("c.txt"), Header() + kTitles + entryLines(QStringLiteral("C"), 1));
    Write(QStringLiteral("b.txt"), Header() + kTitles + entryLines(QStringLiteral("B"), 4));
    const ImportSummary second = Import();

    EXPECT_EQ(second.entriesAdded, 2);
    EXPECT_EQ(second.alreadyImported, 3);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM DataEntryTable WHERE de_ImportID LIKE 'A-%'")), 2);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM DataEntryTable WHERE de_ImportID LIKE 'B-%'")), 4);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM DataEntryTable WHERE de_ImportID LIKE 'C-%'")), 1);
    EXPECT_EQ(second.mergedBefore, QStringList{QFileInfo(a).canonicalFilePath()});
    EXPECT_TRUE(QFile::exists(a));
    EXPECT_TRUE(second.summaryText.contains(QStringLiteral("These files were merged before and were not merged again:\n")
                                            + QFileInfo(a).canonicalFilePath()))
        << second.summaryText.toStdString();
    (void)c;
}

TEST_F(ImportRunTest, EveryNumberFieldIsReadWholeOrTheLineIsRefusedAndTold)
{
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Each case changes one field of a line billing an hour of Consulting
    // (or, for "Net", an amount of Travel) and names the stored column it
    // fills; refused lines are stored not at all.
    enum Column { Hours = 3, Net = 4, Markup = 5, Writeoff = 6, Tax1 = 7, ATR = 8, Type = 9 };
    const QString overlong(400, QLatin1Char('9'));
    const struct {
        Column column;
        QString text;
        const char* stored; // the column it fills; null: the line is refused
        double value;
        bool tooLarge = false;
    } cases[] = {
        {Hours, QStringLiteral("*1.5"), "de_Hours", 1.5},
        {Hours, QStringLiteral("2.25"), "de_Hours", 2.25},
        {Hours, QStringLiteral(" 3 "), "de_Hours", 3},
        {Net, QStringLiteral("$25.50"), "de_Charges", 25.5},
        // A charge below zero is a credit, kept as one.
        {Net, QStringLiteral("-$25.50"), "de_Charges", -25.5},
        {Net, QStringLiteral("1,234.50"), "de_Charges", 1234.5},
        {Net, QStringLiteral("(12.00)"), "de_Charges", -12},
        // A write-off lowers the bill whichever sign it is written with.
        {Markup, QStringLiteral("10"), "de_MarkupAmt", 10},
        {Markup, QStringLiteral("10%"), "de_MarkupAmt", 10},
        {Markup, QStringLiteral(" 12.5 % "), "de_MarkupAmt", 12.5},
        {Writeoff, QStringLiteral("-25.00"), "de_WriteoffAmount", 25},
        {Tax1, QStringLiteral("1"), "de_HasTax1", 1},
        {Tax1, QStringLiteral("0"), "de_HasTax1", 0},
        // A word is no number: not taxable.
        {Tax1, QStringLiteral("yes"), "de_HasTax1", 0},
        {Tax1, QStringLiteral("Taxable"), "de_HasTax1", 0},
        {ATR, QStringLiteral("1"), "de_ApplyToRetainer", 1},
        {Type, QStringLiteral("0"), "de_Type", 0},
        {Markup, QStringLiteral("1e300"), nullptr, 0},
        {Writeoff, QStringLiteral("1e300"), nullptr, 0},
        {Hours, QStringLiteral("1e20"), nullptr, 0},
        {Hours, QStringLiteral("inf"), nullptr, 0},
        {Hours, QStringLiteral("12abc"), nullptr, 0},
        {Hours, QStringLiteral("*1e2"), nullptr, 0},
        {Net, QStringLiteral("nan"), nullptr, 0},
        {Net, QStringLiteral("1.2.3"), nullptr, 0},
        {Net, QStringLiteral("1,23"), nullptr, 0},
        {Writeoff, QStringLiteral("Infinity"), nullptr, 0},
        {Tax1, QStringLiteral("1x"), nullptr, 0},
        {Tax1, QStringLiteral("1e3"), nullptr, 0},
        {Markup, QStringLiteral("10%%"), nullptr, 0},
        {Markup, QStringLiteral("%10"), nullptr, 0},
        {Markup, QStringLiteral("10 percent"), nullptr, 0},
        {ATR, QStringLiteral("0x1"), nullptr, 0},
        {Type, QStringLiteral("1.2.3"), nullptr, 0},
        {Hours, overlong, nullptr, 0, true},
        {Markup, QStringLiteral("100000000000000000000"), nullptr, 0, true},
    };
    QString lines;
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const bool expense = cases[i].column == Net;
        QStringList fields{QStringLiteral("K-%1").arg(i), QStringLiteral("2011-03-05"),
                           expense ? QStringLiteral("Travel") : QStringLiteral("Consulting"),
                           expense ? QString() : QStringLiteral("1"), QString(), QString(), QString(),
                           QStringLiteral("0"), QStringLiteral("0"), expense ? QStringLiteral("1") : QStringLiteral("0"),
                           QStringLiteral("D")};
        fields[cases[i].column] = cases[i].text;
        lines += fields.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    const QString path = Write(QStringLiteral("numbers.txt"),
                               Header() + QStringLiteral("ID\tDate\tCategory\tHours\tNet\tMarkup\tWriteoff\tTax 1\tATR\tType\tL\n")
                                   + lines);

    const ImportSummary summary = Import();
    QLocale::setDefault(previous);

    const char* const titles[] = {"", "", "", "Hours", "Net", "Markup", "Writeoff", "Tax 1", "ATR", "Type"};
    const QString logged = QString::fromUtf8(TempFolders::ReadAll(ImportLog::ErrorFilePath()));
    int refused = 0;
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.text.left(40).toStdString());
        const QVariant stored = FixtureDatabase::Value(
            db->FilePath(), QStringLiteral("SELECT %1 FROM DataEntryTable WHERE de_ImportID = 'K-%2'")
                                .arg(QLatin1String(c.stored ? c.stored : "de_ID"))
                                .arg(i));
        if (c.stored) {
            EXPECT_DOUBLE_EQ(stored.toDouble(), c.value);
            continue;
        }
        ++refused;
        EXPECT_FALSE(stored.isValid());
        const QString why = c.tooLarge ? QStringLiteral("A number on the line is too large for its field")
                                       : QStringLiteral("A number on the line is not in a form the timekeepers' "
                                                        "program writes");
        EXPECT_TRUE(logged.contains(QStringLiteral("numbers.txt\tLine: %1\t%2: \"%3\" holds \"%4\"")
                                        .arg(i + 5)
                                        .arg(why, QLatin1String(titles[c.column]), c.text)));
    }
    EXPECT_EQ(summary.entriesAdded, int(std::size(cases)) - refused);
    EXPECT_EQ(summary.linesNotImported, refused);
    EXPECT_EQ(summary.filesKept, QStringList{QFileInfo(path).canonicalFilePath()});
}

// A word in a tax column ("yes", "Y", "x") is read as not taxable; the
// summary counts the entries so read and the error file names each line, so
// the clerk can look at them. Numbers and empty fields are no such word.
TEST_F(ImportRunTest, TaxWordsAreReadAsNotTaxableAndCountedInTheSummary)
{
    const struct {
        const char* tax1;
        const char* tax2;
        bool taxable1;
        bool word;
    } cases[] = {
        {"yes", "0", false, true}, {"Y", "", false, true}, {"1", "x", true, true},
        {"1", "0", true, false},   {"", "", false, false}, {"0", "-1", false, false},
    };
    QString lines;
    for (int i = 0; i < int(std::size(cases)); ++i)
        lines += QStringLiteral("T-%1\t2011-03-05\tConsulting\t1\t%2\t%3\tD\n")
                     .arg(i)
                     .arg(QLatin1String(cases[i].tax1), QLatin1String(cases[i].tax2));
    Write(QStringLiteral("taxes.txt"),
          Header() + QStringLiteral("ID\tDate\tCategory\tHours\tTax 1\tTax 2\tL\n") + lines);

    const ImportSummary summary = Import();
    EXPECT_EQ(summary.entriesAdded, int(std::size(cases)));
    EXPECT_EQ(summary.linesNotImported, 0);
    EXPECT_EQ(summary.taxWords, 3);
    EXPECT_TRUE(summary.summaryText.contains(
        QStringLiteral("3 entries were imported as not taxable because a tax field held a word, not a number.")))
        << summary.summaryText.toStdString();
    const QString logged = QString::fromUtf8(TempFolders::ReadAll(ImportLog::ErrorFilePath()));
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(i);
        const QString where = QStringLiteral(" FROM DataEntryTable WHERE de_ImportID = 'T-%1'").arg(i);
        // A word never makes the entry taxable (a number's effect follows the
        // category's taxes, which this fixture leaves off).
        EXPECT_TRUE(FixtureDatabase::Value(db->FilePath(), QStringLiteral("SELECT de_ID") + where).isValid());
        if (!c.taxable1) {
            EXPECT_EQ(FixtureDatabase::Value(db->FilePath(), QStringLiteral("SELECT de_Tax1") + where).toInt(), 0);
        }
        EXPECT_EQ(FixtureDatabase::Value(db->FilePath(), QStringLiteral("SELECT de_Tax2") + where).toInt(), 0);
        EXPECT_EQ(logged.contains(QStringLiteral("taxes.txt\tLine: %1\tImported as not taxable").arg(i + 5)), c.word);
    }
    EXPECT_TRUE(logged.contains(QStringLiteral("Imported as not taxable: a tax field held a word, not a number "
                                               "(Tax 1: \"yes\")")));
}

TEST_F(ImportRunTest, AFileKeptForARefusedLineIsNamedAndItsMergedLinesAreNeverMergedAgain)
{
    Prefs::BoolPrefs(Prefs::kMoveImportedToTrash) = true;
    Prefs::BoolPrefs(Prefs::kSkipDuplicates) = false;
    const QString kept = Write(QStringLiteral("kept.txt"), Header() + kTitles + entryLines(QStringLiteral("K"), 5)
                                                               + QStringLiteral("K-6\t13/45/2011\tConsulting\t1\tn\tD\n"));
    Write(QStringLiteral("Week 2/other.txt"), Header() + kTitles
                                                 + QStringLiteral("X-1\t2011-03-05\tConsulting\t1\tn\tD\n"
                                                                  "X-2\t2011-03-05\tBogus\t1\tn\tD\n"));
    const QString keptPath = QFileInfo(kept).canonicalFilePath();
    const QString otherPath = QFileInfo(source + QStringLiteral("/Week 2/other.txt")).canonicalFilePath();
    const QString data = db->FilePath();
    const auto stored = [&](const char* like) {
        return FixtureDatabase::Value(data, QStringLiteral("SELECT COUNT(*) FROM DataEntryTable WHERE de_ImportID "
                                                           "LIKE '%1'")
                                                .arg(QLatin1String(like)))
            .toInt();
    };

    const ImportSummary first = Import();
    EXPECT_EQ(first.entriesAdded, 6);
    EXPECT_TRUE(first.summaryText.contains(
        QStringLiteral("These files were left in place because some of their lines were not imported:\n")))
        << first.summaryText.toStdString();
    EXPECT_TRUE(first.summaryText.contains(keptPath));
    EXPECT_TRUE(first.summaryText.contains(otherPath));

    // Run again as it is, and again once the bad date is mended.
    for (const bool mended : {false, true}) {
        SCOPED_TRACE(mended ? "mended" : "as it was");
        if (mended)
            Write(QStringLiteral("kept.txt"), Header() + kTitles + entryLines(QStringLiteral("K"), 6));
        const ImportSummary again = Import();
        EXPECT_EQ(again.entriesAdded, mended ? 1 : 0);
        EXPECT_EQ(stored("K-%"), mended ? 6 : 5);
        EXPECT_EQ(stored("X-%"), 1);
        EXPECT_EQ(again.alreadyImported, 6);
    }
    EXPECT_FALSE(QFile::exists(kept)) << "every line dealt with: the file went to the Trash";
    EXPECT_TRUE(QString::fromUtf8(TempFolders::ReadAll(ImportLog::ErrorFilePath()))
                    .contains(QStringLiteral("kept.txt\tLine: 5\tMerged from this file by an earlier import")));

    // The preference still decides about an id that arrives in a new file.
    Write(QStringLiteral("new.txt"), Header() + kTitles + entryLines(QStringLiteral("K"), 1));
    EXPECT_EQ(Import().entriesAdded, 1);
    EXPECT_EQ(stored("K-1"), 2);
    Prefs::BoolPrefs(Prefs::kSkipDuplicates) = true;
    Write(QStringLiteral("newer.txt"), Header() + kTitles + entryLines(QStringLiteral("K"), 1));
    EXPECT_EQ(Import().alreadyImported, 2) << "K-1, and X-1 of the file still kept";
    EXPECT_EQ(stored("K-1"), 2);
}

// Timekeepers send files of one name week after week: the record of merged
// lines holds only what a file still in the folders needs, read from the
// data file on a connection of its own after each run.
TEST_F(ImportRunTest, TheRecordOfMergedLinesKeepsOnlyWhatAFileStillInTheFoldersNeeds)
{
    Prefs::BoolPrefs(Prefs::kMoveImportedToTrash) = true;
    Prefs::BoolPrefs(Prefs::kSkipDuplicates) = false;
    const QString data = db->FilePath();
    const auto records = [&](const QString& like) {
        return FixtureDatabase::Value(data, QStringLiteral("SELECT COUNT(*) FROM ImportedSourceLineTable "
                                                           "WHERE isl_ImportID LIKE '%1'")
                                                .arg(like))
            .toInt();
    };
    const QString bad = QStringLiteral("B-9\t13/45/2011\tConsulting\t1\tn\tD\n");

    // Week 1: two timekeepers' files of one name, both merged whole.
    Write(QStringLiteral("Anna/export-001.txt"), Header() + kTitles + entryLines(QStringLiteral("A1"), 3));
    Write(QStringLiteral("Ben/export-001.txt"), Header() + kTitles + entryLines(QStringLiteral("B1"), 2));
    ASSERT_EQ(Import().entriesAdded, 5);
    EXPECT_EQ(records(QStringLiteral("%")), 0) << "both files are gone: nothing of them is kept";

    // Week 2: one merged whole, one kept for a line it could not merge.
    Write(QStringLiteral("Anna/export-001.txt"), Header() + kTitles + entryLines(QStringLiteral("A2"), 3));
    const QString kept = Write(QStringLiteral("Ben/export-001.txt"),
                               Header() + kTitles + entryLines(QStringLiteral("B2"), 2) + bad);
    ASSERT_EQ(Import().entriesAdded, 5);
    EXPECT_TRUE(QFile::exists(kept));
    EXPECT_EQ(records(QStringLiteral("B2-%")), 2) << "the kept file's merged lines are known at its next reading";

    // Read again as it is: nothing doubles.
    EXPECT_EQ(Import().entriesAdded, 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM DataEntryTable WHERE de_ImportID LIKE 'B2-%'")), 2);

    // The kept file taken away by hand: its record goes with the next run.
    ASSERT_TRUE(QFile::remove(kept));
    Write(QStringLiteral("Anna/export-002.txt"), Header() + kTitles + entryLines(QStringLiteral("A3"), 1));
    ASSERT_EQ(Import().entriesAdded, 1);
    EXPECT_EQ(records(QStringLiteral("%")), 0);
}

TEST_F(ImportRunTest, AnImportOntoAFullFilesystemTellsTheCauseTheFileAndTheErrorFile)
{
    // A small filesystem of the test's own, mounted in a mount namespace of
    // this thread alone, so nothing outside the test ever sees it.
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        GTEST_SKIP() << "no mount namespace of its own here";
    const QString small = folders.Root() + QStringLiteral("/small");
    ASSERT_TRUE(QDir().mkpath(small));
    const QByteArray options = "size=" + QByteArray::number(QFileInfo(db->FilePath()).size() + 128 * 1024);
    if (::mount("tmpfs", QFile::encodeName(small).constData(), "tmpfs", 0, options.constData()) != 0)
        GTEST_SKIP() << "no tmpfs can be mounted here";
    struct Unmount {
        QByteArray path;
        ~Unmount() { ::umount2(path.constData(), MNT_DETACH); }
    } unmount{QFile::encodeName(small)};
    const QString dataFile = small + QStringLiteral("/Full Data.qm7m");
    ASSERT_TRUE(QFile::copy(db->FilePath(), dataFile));
    QString lines;
    for (int i = 1; i <= 6000; ++i)
        lines += QStringLiteral("F-%1\t2011-03-05\tConsulting\t*1\t%2\tD\n").arg(i).arg(QString(200, QLatin1Char('n')));
    const QString path = QFileInfo(Write(QStringLiteral("full.txt"), Header() + kTitles + lines)).canonicalFilePath();

    OBDataBase full(dataFile);
    ASSERT_TRUE(full.Connect(false));
    ImportRun run(source);
    run.SetDataBase(&full);
    const ImportSummary summary = run.Run();
    full.Close();

    EXPECT_EQ(summary.entriesAdded, 0);
    EXPECT_EQ(FixtureDatabase::Value(dataFile, QStringLiteral("SELECT COUNT(*) FROM DataEntryTable")).toInt(), 0);
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_TRUE(summary.summaryText.contains(
        QStringLiteral("Nothing of these files could be saved in the data file \"%1\"").arg(dataFile)))
        << summary.summaryText.toStdString();
    EXPECT_TRUE(summary.summaryText.contains(path + QStringLiteral(": the disk is full")))
        << summary.summaryText.toStdString();
    EXPECT_TRUE(summary.summaryText.contains(QStringLiteral("There should be a file named \"%1\"")
                                                 .arg(QFileInfo(ImportLog::ErrorFilePath()).fileName())));
    EXPECT_TRUE(QString::fromUtf8(TempFolders::ReadAll(ImportLog::ErrorFilePath()))
                    .contains(QStringLiteral("full.txt\tLine: 1\tThe file's entries could not be saved: ")));
}

TEST_F(ImportRunTest, AfterAKillAtAnyStepTheNextRunLosesNothingAndDoublesNothing)
{
    Prefs::BoolPrefs(Prefs::kMoveImportedToTrash) = true;
    Prefs::BoolPrefs(Prefs::kSkipDuplicates) = false;
    const QString dataFile = db->FilePath();
    for (const char* step : {"reading", "committed", "moved"}) {
        SCOPED_TRACE(step);
        Exec(QStringLiteral("DELETE FROM DataEntryTable"));
        Exec(QStringLiteral("DROP TABLE IF EXISTS ImportedSourceLineTable"));
        Exec(QStringLiteral("DROP TABLE IF EXISTS ImportedSourceFileTable"));
        const QString a = Write(QStringLiteral("a.txt"), Header() + kTitles + entryLines(QStringLiteral("A"), 20));
        const QString b = Write(QStringLiteral("b.txt"), Header() + kTitles + entryLines(QStringLiteral("B"), 20));
        // Kept in the folder for its one refused line.
        const QString c = Write(QStringLiteral("c.txt"), Header() + kTitles + entryLines(QStringLiteral("C"), 10)
                                                             + QStringLiteral("C-11\t13/45/2011\tConsulting\t1\tn\tD\n"));
        DBOps::SetDataDB(nullptr); // the child has the file to itself

        QProcess child;
        child.start(QStringLiteral(QM_IMPORT_KILL_CHILD), {dataFile, source, QLatin1String(step)});
        ASSERT_TRUE(child.waitForFinished(120000));
        EXPECT_EQ(child.exitStatus(), QProcess::CrashExit) << child.readAllStandardError().toStdString();

        ASSERT_TRUE(DBOps::OpenDataFile(dataFile));
        db = DBOps::DataDB();
        CategoryCache::Invalidate();
        const ImportSummary next = Import();
        EXPECT_EQ(next.outcome, ImportSummary::Outcome::Completed);

        const auto count = [&](const char* sql) { return FixtureDatabase::Value(dataFile, QLatin1String(sql)).toInt(); };
        EXPECT_EQ(count("SELECT COUNT(*) FROM DataEntryTable"), 50);
        EXPECT_EQ(count("SELECT COUNT(DISTINCT de_ImportID) FROM DataEntryTable"), 50);
        // A file merged whole is in the Trash, or still here and told as
        // merged before when the kill came between the commit and the Trash.
        for (const QString& whole : {a, b})
            EXPECT_TRUE(!QFile::exists(whole) || next.mergedBefore.contains(QFileInfo(whole).canonicalFilePath()))
                << whole.toStdString();
        EXPECT_TRUE(QFile::exists(c));
        QFile::remove(a);
        QFile::remove(b);
    }
}
