// The writers of lists, entries, preferences, the Address Book and logs on a
// small disk that fills up: each keeps its own first words, names the file
// it could not write, says the disk is full and what was kept, and the
// files read back (the data file through a connection of its own) as they
// were, with nothing half-written left beside them.
#include "ListsTestFile.h"

#include "app/ExcludedCategories.h"
#include "app/RetainerEntry.h"
#include "core/Globals.h"
#include "core/Locations.h"
#include "core/PrefsIndex.h"
#include "core/WriteFailure.h"
#include "data/FixtureDatabase.h"
#include "lists/CategoryExclusionWin.h"
#include "lists/ClientAddressBook.h"
#include "lists/ListManagerRates.h"
#include "lists/ListManagerRows.h"
#include "platform/AddressBook.h"
#include "platform/VCard.h"
#include "support/SmallDisk.h"
#include "ui/LogOutput.h"

#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStandardItemModel>
#include <functional>

namespace {

// Runs the lists fixture with its data file on a disk small enough to fill. DiskFiles() and
// Stored() look at the disk from outside the program's own connection, so a test can compare what
// is really there before and after a failed write.
class FullDiskWritersTest : public ListsTestFile {
protected:
    FullDiskWritersTest() : disk(folders.Root() + QStringLiteral("/small"))
    {
        // Without the disk the data file stays where the base fixture put it; a test has to ask
        // Ready() itself and skip.
        if (!disk.Ready())
            return;
        // The data file moves onto the small disk and opens there, before
        // anything is read from it.
        dataFile = disk.Path() + QStringLiteral("/Quillmark Manager Data.qm7m");
        // The path is taken while the old file is still the open one. The category and the
        // connection are then let go, so that the copy is made of a closed file.
        const QString old = DBOps::gDataFile();
        DBOps::SetStandardRateCategory(nullptr);
        DBOps::SetDataDB(nullptr);
        EXPECT_TRUE(QFile::copy(old, dataFile));
        EXPECT_TRUE(DBOps::OpenDataFile(dataFile));
        // The base fixture's db still refers to the old file's connection until this line points
        // it at the new one.
        db = DBOps::DataDB();
        AnswerEditorsWithNewItems();
    }
    // The preferences folder is a setting of the whole process and would otherwise still name a
    // folder on this disk in later tests.
    ~FullDiskWritersTest() override { Locations::SetPreferencesFolderForTesting({}); }

    // Every file on the small disk but the filler, with its bytes.
    [[nodiscard]] QMap<QString, QByteArray> DiskFiles() const
    {
        QMap<QString, QByteArray> found;
        // Hidden files and subfolders are included so that a leftover temporary file is found
        // wherever a writer put it.
        QDirIterator it(disk.Path(), QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // The filler has to be left out because the first snapshot is taken before the disk is
            // filled and the later ones after.
            if (QFileInfo(path).fileName() != QStringLiteral(".filler"))
                found.insert(path, TempFolders::ReadAll(path));
        }
        return found;
    }

    // A value of the data file, read through a connection of its own.
    [[nodiscard]] QString Stored(const QString& sql) const
    {
        // A separate connection sees committed data only, so a change still pending on db does not
        // show here.
        return FixtureDatabase::Value(dataFile, sql).toString();
    }

    SmallDisk disk;
    QString dataFile;
};

} // namespace

// Each case pairs a write that must fail with a read of what it would have changed. The reads run
// once while there is room, the disk is filled, and then each write is tried and its message, its
// value and the files on the disk are checked. At the end the disk is freed and some of the writes
// are repeated to show that they work.
TEST_F(FullDiskWritersTest, EachWriterNamesItsFileSaysTheDiskIsFullAndKeepsWhatWasThere)
{
    if (!disk.Ready())
        GTEST_SKIP() << disk.Why().toStdString();
    const QString dataRole = QStringLiteral("data file");
    const int acme = AddClient(QStringLiteral("Acme"));
    AddProject(12, acme, QStringLiteral("1001"), QStringLiteral("Audit"));
    const int retainer = AddCategory(QStringLiteral("Retainer"), EntryType::Retainer);
    AddCategory(QStringLiteral("Research"), EntryType::Activity);
    const int keeper = AddUser(QStringLiteral("Kim Lee"));
    // The rate case tries to turn this 150 into 95.
    Exec(QStringLiteral("UPDATE ClientTable SET cl_BillRate = 150 WHERE cl_ID = ?"), {acme});
    // With one category already excluded, the exclusion case has a stored list that must survive
    // when "Research" is ticked.
    ASSERT_TRUE(ExcludedCategories::Store({QStringLiteral("Retainer")}));

    // The preferences, an Address Book card and a log, each written once
    // while there is room.
    const QString prefsFolder = disk.Path() + QStringLiteral("/Preferences");
    // The first write of the preferences must succeed here, so that the later failure has an
    // earlier file to keep.
    ASSERT_TRUE(QDir().mkpath(prefsFolder));
    Locations::SetPreferencesFolderForTesting(prefsFolder);
    ASSERT_TRUE(Prefs::WritePrefs());
    const QString prefsFile = Prefs::GetPrefsFile();
    const QString bookFolder = disk.Path() + QStringLiteral("/Address Book");
    // This listing is not stored in the data file; it serves to make the card and, changed, to try
    // to replace it.
    ClientListing jane(db, QStringLiteral("Acme"), QString());
    jane.Contact = QStringLiteral("Jane Roe");
    jane.Company = QStringLiteral("Acme");
    const QString cardID = AddressBook::NewID();
    ASSERT_TRUE(AddressBook(bookFolder).Write(cardID, jane.MakeVCard()));
    const QString cardFile = bookFolder + QLatin1Char('/') + cardID + QStringLiteral(".vcf");
    const QString logFile = disk.Path() + QStringLiteral("/Import Log.txt");
    ASSERT_TRUE(LogOutput::WriteFile(logFile, QStringLiteral("an earlier log")));

    // The text fields are the parts WriteFailure::Text puts together, so the expected message is
    // built from the case and not written out.
    struct Case {
        const char* writer;
        QString first; // the writer's own first words
        QString role;
        QString file;
        QString kept;
        std::function<void()> write;
        // What the write would have changed, read back from the file.
        std::function<QString()> read;
    };
    // Joining the names into one text shows both a rename and an addition: "Acme" would become
    // "Acme Renamed" or "Acme|Beta".
    const QString clientName = QStringLiteral("SELECT GROUP_CONCAT(cl_Name, '|') FROM ClientTable");
    const std::vector<Case> cases{
        {"AppLists.EditClientListing", QStringLiteral("There was a problem saving your changes."), dataRole, dataFile,
         QStringLiteral("Nothing was saved."),
         [&] {
             // Stands in for the editor window: it changes a copy and returns it, so the listing
             // it was given stays as it was.
             dialogs->editClient = [](const ClientListing* listing, const QString&, int) {
                 auto edited = std::make_shared<ClientListing>(*listing);
                 edited->Name(QStringLiteral("Acme Renamed"));
                 return edited;
             };
             // An empty answer means the edit failed; on success the new name comes back, as the
             // end of the test shows.
             EXPECT_TRUE(app->EditClientListing(acme, 0).isEmpty());
         },
         [&] { return Stored(clientName); }},
        {"AppNewItems.NewItem", QStringLiteral("There was a problem saving this item."), dataRole, dataFile,
         QStringLiteral("Nothing was saved."),
         [&] {
             // The case before left a renaming answer in dialogs->editClient, so the answers for
             // new items are set again.
             AnswerEditorsWithNewItems();
             EXPECT_EQ(app->NewItem(ListKind::Clients, QStringLiteral("Beta"), {}, false, 0, EntryType::Activity),
                       nullptr);
         },
         [&] { return Stored(clientName); }},
        {"RetainerEntry.Save", QStringLiteral("There was a problem saving the retainer entry."), dataRole, dataFile,
         QStringLiteral("Nothing was saved."),
         [&] {
             RetainerEntry::Answers answers;
             // The cast gives null both for an item not found and for one of another type; the
             // check further down catches either.
             answers.project = std::dynamic_pointer_cast<ProjectListing>(files.FindItemByID(ListKind::Projects, 12));
             answers.category =
                 std::dynamic_pointer_cast<CategoryListing>(files.FindItemByID(ListKind::Categories, retainer));
             answers.timekeeper = files.FindUser(keeper);
             answers.amount = QStringLiteral("1250.50");
             answers.date = QDate(2024, 3, 15);
             // A fatal check inside a lambda leaves the lambda and not the test. The loop would go
             // on and fail on the missing message as well.
             ASSERT_TRUE(answers.project && answers.category && answers.timekeeper);
             EXPECT_FALSE(RetainerEntry::Save(answers));
         },
         [&] { return Stored(QStringLiteral("SELECT COUNT(*) FROM DataEntryTable")); }},
        {"ListManagerRates.SavePending", QStringLiteral("There was a problem saving this rate change."), dataRole,
         dataFile, QStringLiteral("The rate was not changed."),
         [&] { EXPECT_FALSE(ListManagerRates::SavePending({ListManagerLists::kClients, acme, QStringLiteral("95")})); },
         [&] { return Stored(QStringLiteral("SELECT cl_BillRate FROM ClientTable WHERE cl_Name = 'Acme'")); }},
        {"CategoryExclusionWin.accept", QStringLiteral("There was a problem saving your changes."), dataRole,
         dataFile, QStringLiteral("The list of excluded categories was not changed."),
         [&] {
             // The real window, ticked and accepted as a user does.
             CategoryExclusionWin dialog;
             dialog.show();
             ASSERT_TRUE(dialog.Ready());
             const auto rows = dialog.Categories()->findItems(QStringLiteral("Research"));
             // front() needs a row, so the count is checked first.
             ASSERT_EQ(rows.size(), 1);
             rows.front()->setCheckState(Qt::Checked);
             // Accepting is what writes. Stored() then tells that the write failed, although the
             // box was ticked.
             dialog.accept();
             EXPECT_FALSE(dialog.Stored());
         },
         [&] {
             return Stored(QStringLiteral("SELECT GROUP_CONCAT(exc_CategoryName, '|') FROM ExcludedCategoriesTable"));
         }},
        {"ClientAddressBook.Add", ClientAddressBook::kProblem, QStringLiteral("Address Book card"), cardFile,
         QStringLiteral("That card was kept as it was."),
         [&] {
             // The copy differs from the card on the disk in its telephone number, so an
             // overwritten card would read differently.
             ClientListing changed = jane;
             changed.Telephone = QStringLiteral("555 0100");
             prompter->AnswerBool(true); // overwrite the card
             EXPECT_EQ(ClientAddressBook(bookFolder).Add(changed), ClientAddressBook::AddResult::Failed);
         },
         [&] { return QString::fromUtf8(TempFolders::ReadAll(cardFile)); }},
        {"Prefs.WritePrefs", QStringLiteral("There was a problem saving your Preferences file."),
         QStringLiteral("preferences file"), prefsFile,
         QStringLiteral("Nothing was saved: the file keeps the preferences it held before."),
         [&] {
             // A changed value, so that a write that got through would alter the file.
             Prefs::StringPrefs(68) = QStringLiteral("Bill");
             EXPECT_FALSE(Prefs::WritePrefs());
         },
         [&] { return QString::fromUtf8(TempFolders::ReadAll(prefsFile)); }},
        {"LogOutput.SaveFailure", QStringLiteral("There is a problem saving the file."), QStringLiteral("log file"),
         logFile, QStringLiteral("Nothing was saved."),
         [&] {
             // SaveFailure returns the message, empty on success. It is passed to MyAlert so that
             // the loop finds it among the prompter's messages like the others.
             const QString told = LogOutput::SaveFailure(logFile, QStringLiteral("a later log"));
             ASSERT_FALSE(told.isEmpty());
             Globals::MyAlert(told, false);
         },
         [&] { return QString::fromUtf8(TempFolders::ReadAll(logFile)); }},
    };

    // before[i] belongs to cases[i], so both are walked in the same order. The reads must come
    // before the first write is tried.
    std::vector<QString> before;
    for (const Case& c : cases)
        before.push_back(c.read());
    const QMap<QString, QByteArray> filesBefore = DiskFiles();
    // Filled only now, because the set-up above has to write to this disk.
    ASSERT_TRUE(disk.Fill());
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.writer);
        // Remembering the count lets mid() pick out this writer's messages: with 2 told before,
        // the list starts at the third.
        const qsizetype told = prompter->Messages().size();
        c.write();
        const QStringList messages = prompter->Messages().mid(told);
        ASSERT_FALSE(messages.isEmpty());
        // The failure is the last thing told; a question put to the user may come before it.
        const QString message = messages.last();
        EXPECT_EQ(message, WriteFailure::Text(c.first, {{c.role, c.file}}, WriteFailure::DiskFull(), c.kept))
            << message.toStdString();
        // The expected text above is built by WriteFailure itself, so these two checks hold the
        // file name and the reason to fixed words as well.
        EXPECT_TRUE(message.contains(QStringLiteral("\"") + QDir::toNativeSeparators(c.file) + QStringLiteral("\"")));
        EXPECT_TRUE(message.contains(QStringLiteral("the disk is full")));
        EXPECT_EQ(c.read(), before[i]);
        // A transaction left open would carry the failed change into the next case, which uses the
        // same connection.
        EXPECT_FALSE(db->InTransaction());
        // Nothing half-written beside the files: no temporary file, no
        // journal left over.
        EXPECT_EQ(DiskFiles().keys(), filesBefore.keys());
    }
    // The loop compared file names; this compares the bytes, after the last failed write.
    EXPECT_EQ(DiskFiles(), filesBefore);
    // SQLite answers the single word "ok" when it finds the file sound.
    EXPECT_EQ(FixtureDatabase::Value(dataFile, QStringLiteral("PRAGMA integrity_check")).toString(),
              QStringLiteral("ok"));

    // With room again, the writes land.
    disk.Free();
    // Set once more, since the case for new items replaced the renaming answer.
    dialogs->editClient = [](const ClientListing* listing, const QString&, int) {
        auto edited = std::make_shared<ClientListing>(*listing);
        edited->Name(QStringLiteral("Acme Renamed"));
        return edited;
    };
    EXPECT_EQ(app->EditClientListing(acme, 0), QStringLiteral("Acme Renamed"));
    // One name and nothing after it also shows that "Beta" did not slip in from the failed
    // attempt.
    EXPECT_EQ(Stored(clientName), QStringLiteral("Acme Renamed"));
    EXPECT_TRUE(Prefs::WritePrefs());
    EXPECT_TRUE(LogOutput::SaveFailure(logFile, QStringLiteral("a later log")).isEmpty());
    // The disk is a member of this class and is destroyed before the base fixture, so the
    // connection to the file on it is let go here.
    DBOps::SetDataDB(nullptr);
}
