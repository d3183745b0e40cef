// List files for the timekeepers over a real data file: each list's file
// reads back field for field whatever its values hold.
#include "TransferTestFile.h"

#include "app/App.h"
#include "app/ExcludedCategories.h"
#include "app/StoredLocations.h"
#include "support/TempFolders.h"
#include "data/CategoryListing.h"
#include "transfer/ListExport.h"
#include "transfer/ListImporter.h"

#include <QFile>

namespace {

// A test picks lists with Choose, stores rows through the base fixture, calls Run and compares the
// files in the output folder and the prompter's messages with what it expects. Preferences, the
// data file and the folder outlast a single Run, so a test that runs several times starts each run
// from what the last one left.
class ListExportTest : public TransferTestFile {
protected:
    ListExportTest()
    {
        // The export finds its folder through this alias. It has to name the same folder OutFile
        // builds paths in, or Rows would look in the wrong place.
        StoredLocations::SetFileAlias(OutFolder(), Prefs::kExportFolder);
        Prefs::BoolPrefs(Prefs::kShowCents) = true;
        dialogs.listExport = [] { return true; };
    }

    // The lines of a list file, without the empty text after the last line end.
    QList<QStringList> Rows(const QString& name) const
    {
        // Empty contents fail the line-end check but still give an empty list, because EXPECT does
        // not stop the test. A caller that indexes the result has to assert its size first.
        const QByteArray bytes = TempFolders::ReadAll(OutFile(name));
        EXPECT_TRUE(bytes.endsWith('\n')) << name.toStdString();
        // No byte-order mark: the lock line, when there is one, is the
        // file's very start.
        EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF")) << name.toStdString();
        QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
        // Splitting "a\nb\n" gives "a", "b" and an empty text, and the empty one goes. Without a
        // final line end this would drop a real row, which is why that is checked above.
        lines.removeLast();
        QList<QStringList> rows;
        // Empty fields are kept, so a row has one field more than it has tabs. A tab left inside a
        // value therefore shows up as a wrong field count.
        for (const QString& line : std::as_const(lines))
            rows << line.split(QLatin1Char('\t'));
        return rows;
    }

    // All four flags are written on each call, so a list not asked for is switched off whatever an
    // earlier call chose. The lock, hidden-listing and format settings are left to the test.
    void Choose(bool clients, bool projects, bool categories, bool markups)
    {
        Prefs::BoolPrefs(Prefs::kListExportClients) = clients;
        Prefs::BoolPrefs(Prefs::kListExportProjects) = projects;
        Prefs::BoolPrefs(Prefs::kListExportCategories) = categories;
        Prefs::BoolPrefs(Prefs::kListExportMarkups) = markups;
    }

    // Each run builds a new exporter, so nothing held in that object can carry over to the next
    // run.
    void Run() { ListExport(dialogs, files).HandleExportListsTask(); }
};

} // namespace

// Tabs and line feeds inside values must come back as single spaces, since they would otherwise
// split a field or a row. Colons stay as they are.
TEST_F(ListExportTest, ValuesHoldingTabsColonsAndLineEndsReadBackFieldForField)
{
    Choose(true, true, true, true);
    Prefs::BoolPrefs(Prefs::kListExportLock) = true;
    // Thousands separators are for people, not for the timekeepers' program.
    Prefs::BoolPrefs(Prefs::kThousandsSeparator) = true;
    // C++ resolves the escapes, so the SQL text holds a real tab and a real line feed inside its
    // quotes. The fixed id 1 is what the project below refers to as its client.
    Exec(QStringLiteral("INSERT INTO ClientTable (cl_ID, cl_Name, cl_Code, cl_Contact, cl_City, cl_State, cl_Phone, "
                        "cl_BillRate) VALUES (1, 'Acme: East\tWing', 'AC:1', 'Pat\nLee', 'Springfield', 'IL', '555', "
                        "1234.5)"));
    AddProject(1, 1, QStringLiteral("J:7"), QStringLiteral("Merger: Phase\t2"));
    Exec(QStringLiteral("UPDATE ProjectTable SET pr_PONum = 'PO\t9' WHERE pr_ID = 1"));
    AddCategoryRow(QStringLiteral("Research\tand: drafting"), 100, QStringLiteral("Res:earch"));
    // Percentages are written as fractions without a leading zero: 15 becomes .15 and 12.5 becomes
    // .125.
    Exec(QStringLiteral("INSERT INTO MarkupTable (mu_Name, mu_Percentage) VALUES ('Copies: colour\tA4', 15), "
                        "('Rush', 12.5)"));

    Run();

    EXPECT_EQ(prompter->Messages(),
              QStringList{QStringLiteral("Done exporting lists. Lists successfully saved: \n\nClient\nProject\n"
                                         "Category\nMarkups\n")});
    const QString lock = QString(3, QChar(7)) + QStringLiteral("lock") + QString(3, QChar(7));
    struct Case {
        const char* file;
        int fields;
        QStringList first; // the leading fields of the one listing
    } cases[] = {
        {"Client Export.txt", 13, {QStringLiteral("Acme: East Wing"), QStringLiteral("AC:1"), QStringLiteral("1234.50"), QStringLiteral("Pat Lee")}},
        {"Project Export.txt", 7, {QStringLiteral("Acme: East Wing"), QStringLiteral("Merger: Phase 2"), QStringLiteral("J:7")}},
        {"Category Export.txt", 5, {QStringLiteral("Research and: drafting"), QStringLiteral("Res:earch"), QStringLiteral("100.00"), QStringLiteral("Activity"), QStringLiteral("")}},
        {"Markups Export.txt", 2, {QStringLiteral("Copies: colour A4"), QStringLiteral(".15")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const QList<QStringList> rows = Rows(QString::fromLatin1(c.file));
        // Row 0 is the lock line, so the first listing is row 1. The assertion ends the test
        // before at(1) could go out of range.
        ASSERT_GE(rows.size(), 2);
        EXPECT_EQ(rows.at(0), QStringList{lock});
        ASSERT_EQ(rows.at(1).size(), c.fields);
        // Only the leading fields are compared here. The width check above covers the whole row,
        // and single later fields are looked up after the loop.
        EXPECT_EQ(rows.at(1).mid(0, c.first.size()), c.first);
    }
    EXPECT_EQ(Rows(QStringLiteral("Project Export.txt")).at(1).at(6), QStringLiteral("PO 9"));
    // A markup's percentage keeps its fraction.
    EXPECT_EQ(Rows(QStringLiteral("Markups Export.txt")).value(2), (QStringList{QStringLiteral("Rush"), QStringLiteral(".125")}));
    EXPECT_EQ(Rows(QStringLiteral("Client Export.txt")).at(1).at(8), QStringLiteral("IL"));
    // Rows decodes the text before splitting it, so the raw bytes are compared once to show that
    // nothing at all precedes the lock line.
    EXPECT_TRUE(TempFolders::ReadAll(OutFile(QStringLiteral("Client Export.txt"))).startsWith(lock.toUtf8()));
}

// Different reasons for leaving a category out meet in one table: two reserved rows, a name in the
// excluded store and a row flagged as hidden. The second run shows that the hidden-listings
// preference lifts just the last of these.
TEST_F(ListExportTest, TheProgramsOwnExcludedOrHiddenCategoriesAreLeftOutAndInvoiceWorkIsNot)
{
    Choose(false, false, true, false);
    // With rates obscured, the third field of each row reads "--", even for Filing, which has a
    // rate of 10.
    Prefs::BoolPrefs(Prefs::kObscureRates) = true;
    ASSERT_TRUE(files.InvoiceCategoryListing());
    AddCategoryRow(QStringLiteral("Research"));
    AddCategoryRow(QStringLiteral("INVOICE fees"));
    AddCategoryRow(QStringLiteral("Filing"), 10, QStringLiteral("Past Invoices"));
    AddCategoryRow(QStringLiteral("Travel"));
    const int hidden = AddCategoryRow(QStringLiteral("Archive"));
    Exec(QStringLiteral("UPDATE BillCatTable SET bc_Exclude = 1 WHERE bc_ID = ?"), {hidden});
    // The stored name is in lower case and the category is Travel, so leaving it out depends on a
    // match that ignores case.
    ASSERT_TRUE(ExcludedCategories::Store({QStringLiteral("travel")}));

    Run();

    QStringList names;
    for (const QStringList& row : Rows(QStringLiteral("Category Export.txt"))) {
        names << row.first();
        EXPECT_EQ(row.value(2), QStringLiteral("--"));
    }
    // Categories of the firm's that speak of invoices are written; the
    // invoice category and the standard rate are not.
    ASSERT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BillCatTable WHERE bc_ID IN (0, ?)"),
                    {CategoryListing::kInvoiceCategoryID}),
              2);
    // The rows come sorted by name, not in the order they were added. The count above proves that
    // both reserved rows exist, so their absence here comes from the export's choice and not from
    // a table without them.
    EXPECT_EQ(names, (QStringList{QStringLiteral("Filing"), QStringLiteral("INVOICE fees"), QStringLiteral("Research")}));

    // Included hidden listings bring the hidden one, never the excluded.
    Prefs::BoolPrefs(Prefs::kListExportHidden) = true;
    Run();
    names.clear();
    for (const QStringList& row : Rows(QStringLiteral("Category Export.txt")))
        names << row.first();
    EXPECT_EQ(names, (QStringList{QStringLiteral("Archive"), QStringLiteral("Filing"), QStringLiteral("INVOICE fees"), QStringLiteral("Research")}));
}

// The stages share one data file and build on each other: no clients, then two with codes, then
// one without, then both without. Moving a stage changes what the later ones find.
TEST_F(ListExportTest, ChecksAskAboutEmptyListsAndRefuseMissingCodes)
{
    Choose(true, false, true, false);
    AddCategoryRow(QStringLiteral("Research"));
    const QByteArray before("old list\n");
    // The category list has a row and could be written, so finding the old bytes unchanged shows
    // that declining the question about clients stops the other lists too.
    ASSERT_TRUE(TempFolders::WriteAll(OutFile(QStringLiteral("Category Export.txt")), before));

    // An empty client list needs the user's word; No stops everything.
    Run();
    EXPECT_EQ(prompter->Log().front().message,
              QStringLiteral("There are no Client listings in the database to export.\nAre you sure you want to "
                             "proceed?\n\n"));
    EXPECT_EQ(TempFolders::ReadAll(OutFile(QStringLiteral("Category Export.txt"))), before);

    // Yes goes on without a file for the empty list.
    {
        // The scope brings its own prompter, which collects the messages of this run apart from
        // the earlier ones. The closing message is the last one because the question comes before
        // it.
        ScriptedPrompter::Scope scope;
        scope->AnswerBool(true);
        Run();
        EXPECT_EQ(scope->Messages().last(),
                  QStringLiteral("Done exporting lists. Lists successfully saved: \n\nCategory\n"));
        EXPECT_FALSE(QFile::exists(OutFile(QStringLiteral("Client Export.txt"))));
    }

    // The hidden standard-rate row has no code and no one can give it one:
    // it never blocks a LEDES or AccountEdge export, whatever the billing.
    Exec(QStringLiteral("INSERT INTO ClientTable (cl_Name, cl_Code) VALUES ('Acme', 'AC'), ('Zenith', 'ZE')"));
    Exec(QStringLiteral("UPDATE BillCatTable SET bc_ExtrnRef = CASE WHEN bc_ID > 0 THEN 'X' ELSE '' END"));
    // Without this row in place, and without a code, the loop below would pass without testing
    // anything.
    ASSERT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BillCatTable WHERE bc_ID = 0 AND bc_ExtrnRef = ''")), 1);
    // The refusal that names Research further down runs under these same two settings, so the loop
    // does not succeed merely because codes go unchecked.
    Prefs::BoolPrefs(Prefs::kPromptForUserField) = true;
    Prefs::ShortPrefs(Prefs::kTimeExportFormat) = 1;
    for (int mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        Prefs::BytePrefs(Prefs::kStandardRateMode) = mode;
        ScriptedPrompter::Scope scope;
        Run();
        EXPECT_EQ(scope->Messages(),
                  QStringList{QStringLiteral("Done exporting lists. Lists successfully saved: \n\nClient\nCategory\n")});
        for (const QStringList& row : Rows(QStringLiteral("Category Export.txt")))
            EXPECT_NE(row.first(), QStringLiteral("Standard Hourly Rate"));
    }

    // A client without a code, and LEDES categories without codes, refuse,
    // named.
    Exec(QStringLiteral("UPDATE ClientTable SET cl_Code = '' WHERE cl_Name = 'Acme'"));
    // The ELSE branch also gives the standard-rate row a code, which leaves Research as the one
    // category without one.
    Exec(QStringLiteral("UPDATE BillCatTable SET bc_ExtrnRef = CASE bc_Name WHEN 'Research' THEN '' ELSE 'X' END"));
    // Earlier runs wrote this file. It has to go first, or its absence after the refusal could not
    // be checked.
    QFile::remove(OutFile(QStringLiteral("Client Export.txt")));
    ScriptedPrompter::Scope scope;
    Run();
    // Both lists are named in a single message, so the check goes through the chosen lists before
    // it refuses instead of stopping at the first gap.
    EXPECT_EQ(scope->Messages(),
              QStringList{QStringLiteral("There is 1 client listing with missing information: Acme.\n\nThere is 1 "
                                         "billing category listing with missing information: Research.\n\nPlease "
                                         "correct this in the List Manager before proceeding.")});
    EXPECT_FALSE(QFile::exists(OutFile(QStringLiteral("Client Export.txt"))));

    // Two clients without a code are counted as two.
    Exec(QStringLiteral("UPDATE ClientTable SET cl_Code = ''"));
    // The outer scope is still alive, but this run's messages go to the newer one, so the count
    // starts from none.
    ScriptedPrompter::Scope two;
    Run();
    EXPECT_EQ(two->Messages(),
              QStringList{QStringLiteral("There are 2 client listings with missing information: Acme, Zenith.\n\n"
                                         "There is 1 billing category listing with missing information: "
                                         "Research.\n\nPlease correct this in the List Manager before "
                                         "proceeding.")});
}

TEST_F(ListExportTest, AMissingFolderStopsTheExportAndCancelWritesNothing)
{
    Choose(true, false, false, false);
    // With a client present the question about an empty list has no cause to appear, so the
    // cancelled run is expected to stay silent.
    AddClient(QStringLiteral("Acme"));
    dialogs.listExport = [] { return false; };
    Run();
    EXPECT_TRUE(prompter->Messages().isEmpty());

    dialogs.listExport = [] { return true; };
    // The alias names a path inside the output folder that the test never creates.
    StoredLocations::SetFileAlias(OutFile(QStringLiteral("gone")), Prefs::kExportFolder);
    Run();
    EXPECT_EQ(prompter->Messages(),
              QStringList{QStringLiteral("There is a problem finding the folder designated for list files.")});
}

TEST_F(ListExportTest, WithoutADataFileNothingIsExportedAndAnOldFileStays)
{
    const QString file = OutFile(QStringLiteral("Client Export.txt"));
    ASSERT_TRUE(TempFolders::WriteAll(file, "kept\n"));
    // The answer is the old file's own path, so an export that got as far as asking would have
    // been pointed at it. The empty prompt list below shows that the refusal comes before the file
    // question.
    chooser->answers = {file};
    DBOps::SetDataDB(nullptr);
    // The fixture's pointer is cleared along with the registered one. From here on, a call through
    // db would dereference null.
    db = nullptr;
    Choose(true, false, false, false);
    ScriptedPrompter::Scope scope;

    ListExport(dialogs, files).ExportList(ListKind::Clients);
    Run();

    EXPECT_EQ(TempFolders::ReadAll(file), QByteArray("kept\n"));
    EXPECT_TRUE(chooser->prompts.isEmpty());
    // The same message is expected twice, once from the single-list export and once from the task.
    EXPECT_EQ(scope->Messages(), QStringList(2, QStringLiteral("There is no data file open. Nothing was exported.")));
}
