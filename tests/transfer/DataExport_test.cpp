// The export of time data over a real data file: the file the user chose is
// replaced only by a complete export, and entries are marked exported
// exactly when they were written.
#include "TransferTestFile.h"

#include "support/TempFolders.h"
#include "transfer/DataExport.h"
#include "transfer/ExportMarks.h"
#include "transfer/Order.h"

#include <QFile>
#include <optional>

namespace {

class DataExportTest : public TransferTestFile {
protected:
    DataExportTest()
    {
        Prefs::StringPrefs(Prefs::kExportColumnOrder).clear();
        DataExport::UseUTFPref() = 0;
        dialogs.dataExport = [] { return true; };
        const int client = AddClient(QStringLiteral("Acme"));
        AddProject(1, client, QStringLiteral("J1"), QStringLiteral("Merger"));
        category = AddCategoryRow(QStringLiteral("Research"));
        Exec(QStringLiteral("INSERT INTO UserTable (us_ID, us_Name) VALUES (1, 'Ann Smith')"));
    }
    ~DataExportTest() override { DataExport::UseUTFPref() = 0; }

    // An unexported entry with the note.
    int AddUnexported(const QString& note, double hours)
    {
        const int id = AddEntry({.category = category, .charges = hours * 100});
        Exec(QStringLiteral("UPDATE DataEntryTable SET de_Exported = 0, de_Note = ?, de_Hours = ? WHERE de_ID = ?"),
             {note, hours, id});
        return id;
    }


    // Runs the export into the file, with the launcher noting its calls
    // and answering whether the program opened the file.
    void Export(const QString& file, bool opens = true)
    {
        chooser->answers.push_back(file);
        DataExport exporter(dialogs, [this, opens](const QString& program, const QString& path) {
            launched << program + QLatin1Char('|') + path;
            return opens;
        });
        exporter.ExportData();
    }

    int category = 0;
    QStringList launched;
};

} // namespace

TEST_F(DataExportTest, TabExportReadsBackAndMarksTheEntriesWritten)
{
    Prefs::BoolPrefs(Prefs::kExportHeadingLine) = true;
    Prefs::BytePrefs(Prefs::kExportLineEnds) = 1;
    // Client, Project, Notes and Hours, in that order.
    Prefs::StringPrefs(Prefs::kExportColumnOrder) =
        QStringLiteral("1\t2\t8\t10\t3\t4\t5\t6\t7\t9\t11\t12\t13\t14\t15\t16\t17\t18\t19\t20\t21\t22");
    for (int c : {3, 4, 5, 6, 7, 9, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22})
        Prefs::ShowFldPrefs(Prefs::ExportColumnLeftOut(c)) = true;
    AddUnexported(QStringLiteral("Call\twith\nclient"), 1.5);
    AddUnexported(QStringLiteral("Draft"), 2);
    const QString file = OutFile(QStringLiteral("Quillmark data.txt"));

    Export(file);

    EXPECT_EQ(chooser->suggested, QStringList{QStringLiteral("Quillmark data.txt")});
    EXPECT_EQ(prompter->Messages(), QStringList{QStringLiteral("Finished saving 2 new entries.")});
    const QStringList lines = QString::fromUtf8(TempFolders::ReadAll(file)).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 4); // heading, two entries, nothing after the last line end
    EXPECT_EQ(lines.at(0), QStringLiteral("Client\tProject\tNotes\tHours\t"));
    EXPECT_EQ(lines.at(1), QStringLiteral("Acme\tMerger\tCall with client\t1.50\t"));
    EXPECT_EQ(lines.at(2), QStringLiteral("Acme\tMerger\tDraft\t2.00\t"));
    EXPECT_EQ(lines.at(3), QString());
    EXPECT_EQ(Unexported(), 0);
    EXPECT_TRUE(launched.isEmpty());
    for (int c = 1; c <= Order::kColumnCount; ++c)
        Prefs::ShowFldPrefs(Prefs::ExportColumnLeftOut(c)) = false;
}

TEST_F(DataExportTest, LinesEndAsOnThisPlatformUnlessWindowsLineEndsWereChosen)
{
    struct Case {
        const char* what;
        std::function<void()> choose;
        QByteArray lineEnd;
    };
    const Case cases[] = {
        // What a new preferences file holds.
        {"new preferences", [] {
             Prefs::ResetArrays();
             Prefs::InitPrefs();
         },
         "\n"},
        {"Windows chosen", [] { Prefs::BytePrefs(Prefs::kExportLineEnds) = 1; }, "\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.choose();
        Prefs::BoolPrefs(Prefs::kExportHeadingLine) = true;
        Prefs::StringPrefs(Prefs::kExportColumnOrder).clear();
        Exec(QStringLiteral("DELETE FROM DataEntryTable"));
        AddUnexported(QStringLiteral("Draft"), 1);
        AddUnexported(QStringLiteral("Call"), 2);
        const QString file = OutFile(QStringLiteral("export %1.txt").arg(QString::fromLatin1(c.what)));

        Export(file);

        const QByteArray text = TempFolders::ReadAll(file);
        EXPECT_EQ(text.count(c.lineEnd), 3); // the heading and two entries
        EXPECT_EQ(text.count('\r'), c.lineEnd.count('\r') * 3);
        EXPECT_TRUE(text.endsWith(c.lineEnd));
    }
}

TEST_F(DataExportTest, UnicodeChoiceStartsTheFileWithAByteOrderMarkAndTheSavedFileIsOpened)
{
    AddUnexported(QStringLiteral("Draft"), 1);
    DataExport::UseUTFPref() = 1;
    Prefs::BoolPrefs(Prefs::kLaunchAfterExport) = true;
    const QString viewer = OutFile(QStringLiteral("viewer"));
    ASSERT_TRUE(TempFolders::WriteAll(viewer, "#!/bin/sh\n"));
    Prefs::StringPrefs(Prefs::kExportOpener) = viewer;
    const QString file = OutFile(QStringLiteral("export.txt"));

    Export(file);

    EXPECT_TRUE(TempFolders::ReadAll(file).startsWith("\xEF\xBB\xBF"));
    ASSERT_EQ(launched.size(), 1);
    EXPECT_EQ(launched.first(), viewer + QLatin1Char('|') + file);
}

// Opening the saved file is the user's convenience: a good export is never
// told as a failure because no program was chosen to open it, and a chosen
// program that fails is named.
TEST_F(DataExportTest, OpeningTheSavedFileIsToldOnlyWhenTheChosenProgramFails)
{
    const QString viewer = OutFile(QStringLiteral("Spreadsheet"));
    ASSERT_TRUE(TempFolders::WriteAll(viewer, "#!/bin/sh\n"));
    Prefs::BoolPrefs(Prefs::kLaunchAfterExport) = true;
    struct Case {
        const char* what;
        QString program;
        bool opens;
        int launches;
        QStringList told; // after the "Finished saving" message
    } cases[] = {
        {"no program chosen", QString(), false, 0, {}},
        {"a program no longer there", OutFile(QStringLiteral("gone")), false, 1,
         {QStringLiteral("The saved file could not be opened with \"gone\".")}},
        {"the program opens it", viewer, true, 1, {}},
        {"the program fails", viewer, false, 1, {QStringLiteral("The saved file could not be opened with \"Spreadsheet\".")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AddUnexported(QStringLiteral("Draft"), 1);
        Prefs::StringPrefs(Prefs::kExportOpener) = c.program;
        launched.clear();
        ScriptedPrompter::Scope scope;

        Export(OutFile(QStringLiteral("export %1.txt").arg(QString::fromUtf8(c.what))), c.opens);

        EXPECT_EQ(launched.size(), c.launches);
        const QStringList messages = scope->Messages();
        ASSERT_FALSE(messages.isEmpty());
        EXPECT_TRUE(messages.first().startsWith(QStringLiteral("Finished saving"))) << messages.first().toStdString();
        EXPECT_EQ(messages.mid(1), c.told);
    }
}

TEST_F(DataExportTest, AFailedOrEmptyExportLeavesTheChosenFileAsItWasAndMarksNothing)
{
    const QByteArray before("an earlier export\r\nkept byte for byte\r\n");
    const int entry = AddUnexported(QStringLiteral("Draft \u6771"), 1);
    struct Case {
        const char* what;
        int format;
        std::function<void()> arrange;
        // What the user is told; the other formats' exporters speak for
        // themselves, so only the caller's own words are checked.
        std::optional<QString> message;
    } cases[] = {
        {"QuickBooks", 2, [] {}, std::nullopt},
        {"marks refused", 0,
         [&] {
             Exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE OF de_Exported ON DataEntryTable "
                                 "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
         },
         RefusedMarksText(QStringLiteral("file"))},
        {"a text Windows Latin 1 lacks", 0,
         [&] {
             Exec(QStringLiteral("DROP TRIGGER refuse"));
             DataExport::UseUTFPref() = 2;
         },
         std::nullopt},
        {"nothing to write", 0,
         [&] {
             DataExport::UseUTFPref() = 1;
             // A row without a positive id holds no entry to export.
             Exec(QStringLiteral("UPDATE DataEntryTable SET de_ID = -5 WHERE de_ID = ?"), {entry});
         },
         QStringLiteral("There were no new entries to save.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = OutFile(QStringLiteral("chosen.txt"));
        const QString fresh = OutFile(QStringLiteral("fresh.txt"));
        ASSERT_TRUE(TempFolders::WriteAll(file, before));
        Prefs::ShortPrefs(Prefs::kTimeExportFormat) = static_cast<short>(c.format);
        Prefs::BoolPrefs(Prefs::kLaunchAfterExport) = true;
        c.arrange();
        ScriptedPrompter::Scope scope;

        Export(file);
        Export(fresh);

        EXPECT_EQ(TempFolders::ReadAll(file), before);
        EXPECT_FALSE(QFile::exists(fresh));
        if (c.message) {
            EXPECT_EQ(scope->Messages(), (QStringList{*c.message, *c.message}));
        }
        // Never told as entries saved.
        for (const QString& message : scope->Messages())
            EXPECT_FALSE(message.contains(QStringLiteral("Done saving")) ||
                         message.contains(QStringLiteral("Finished saving")))
                << message.toStdString();
        EXPECT_EQ(Unexported(), 1);
        EXPECT_TRUE(launched.isEmpty());
        EXPECT_FALSE(db->InTransaction());
    }
}

TEST_F(DataExportTest, OnlyTheTabExportTakesTheEncodingChoice)
{
    // The tab file in each encoding is checked byte for byte with the
    // exporter; here the command hands the choice on, and only to it.
    AddUnexported(QStringLiteral("Caf\u00e9"), 1);
    DataExport::UseUTFPref() = 2;
    const QString file = OutFile(QStringLiteral("latin.txt"));
    Export(file);
    const QByteArray text = TempFolders::ReadAll(file);
    EXPECT_TRUE(text.contains("Caf\xE9\t")) << text.toStdString();
    EXPECT_FALSE(text.startsWith("\xEF\xBB\xBF"));
}

TEST_F(DataExportTest, StopsBeforeTheDialogsWhenThereIsNothingToExport)
{
    Export(OutFile(QStringLiteral("a.txt")));
    EXPECT_EQ(prompter->Messages(), QStringList{QStringLiteral("There are no entries in the database to export.")});

    const int id = AddUnexported(QStringLiteral("Draft"), 1);
    Exec(QStringLiteral("UPDATE DataEntryTable SET de_Exported = 1 WHERE de_ID = ?"), {id});
    {
        ScriptedPrompter::Scope scope;
        Export(OutFile(QStringLiteral("a.txt")));
        EXPECT_EQ(scope->Messages(),
                  QStringList{QStringLiteral("All entries in the database have already been exported.")});
        EXPECT_TRUE(dialogs.asked.isEmpty());
        EXPECT_FALSE(QFile::exists(OutFile(QStringLiteral("a.txt"))));
    }

    // A file of an older version leaves the flag unset (NULL) rather than
    // 0: such an entry is waiting for export and goes out.
    const int unset = AddEntry({.category = category, .charges = 100});
    Exec(QStringLiteral("UPDATE DataEntryTable SET de_Note = 'Unset flag' WHERE de_ID = ?"), {unset});
    ASSERT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM DataEntryTable WHERE de_Exported IS NULL")), 1);
    chooser->answers.clear();
    Export(OutFile(QStringLiteral("b.txt")));
    EXPECT_TRUE(TempFolders::ReadAll(OutFile(QStringLiteral("b.txt"))).contains("Unset flag"));
    EXPECT_EQ(Count(QStringLiteral("SELECT de_Exported FROM DataEntryTable WHERE de_ID = ?"), {unset}), 1);
}

TEST_F(DataExportTest, CancellingTheSaveDialogWritesNothingButLEDESStillAsksForClientCodes)
{
    AddUnexported(QStringLiteral("Draft"), 1);
    Prefs::ShortPrefs(Prefs::kTimeExportFormat) = 1;
    DataExport exporter(dialogs, [](const QString&, const QString&) { return true; });
    exporter.ExportData(); // the chooser has no answer: Cancel

    EXPECT_TRUE(exporter.Cancel());
    EXPECT_TRUE(Prefs::BoolPrefs(Prefs::kRequireClientCodes));
    EXPECT_TRUE(prompter->Messages().isEmpty());
    EXPECT_EQ(Unexported(), 1);

    // QuickBooks files are offered with their own extension.
    Prefs::ShortPrefs(Prefs::kTimeExportFormat) = 2;
    chooser->suggested.clear();
    exporter.ExportData();
    EXPECT_EQ(chooser->suggested, QStringList{QStringLiteral("Quillmark data.iif")});
    EXPECT_EQ(chooser->prompts.last(), QStringLiteral("Save data."));
}

TEST_F(DataExportTest, EntriesWithoutACategoryRowAreExportedToo)
{
    // Entries imported without a category (the default category id -1234)
    // or under a category since deleted have no category row.
    Prefs::StringPrefs(Prefs::kExportColumnOrder) =
        QStringLiteral("1\t2\t8\t10\t3\t4\t5\t6\t7\t9\t11\t12\t13\t14\t15\t16\t17\t18\t19\t20\t21\t22");
    for (int c : {3, 4, 5, 6, 7, 9, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22})
        Prefs::ShowFldPrefs(Prefs::ExportColumnLeftOut(c)) = true;
    AddUnexported(QStringLiteral("Filed"), 1);
    const int none = AddUnexported(QStringLiteral("No category"), 2);
    const int gone = AddUnexported(QStringLiteral("Category gone"), 3);
    Exec(QStringLiteral("UPDATE DataEntryTable SET de_Category = -1234 WHERE de_ID = ?"), {none});
    Exec(QStringLiteral("UPDATE DataEntryTable SET de_Category = 999 WHERE de_ID = ?"), {gone});
    const QString file = OutFile(QStringLiteral("Quillmark data.txt"));

    Export(file);

    EXPECT_EQ(prompter->Messages(), QStringList{QStringLiteral("Finished saving 3 new entries.")});
    const QString text = QString::fromUtf8(TempFolders::ReadAll(file));
    EXPECT_TRUE(text.contains(QStringLiteral("Acme\tMerger\tNo category\t2.00\t"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Acme\tMerger\tCategory gone\t3.00\t"))) << text.toStdString();
    EXPECT_EQ(Unexported(), 0);
}

// A run's marks land on exactly the entries it names, however many: every
// other one of 90,001 entries marked, the last one left.
TEST_F(DataExportTest, MarksReachExactlyTheEntriesNamedInARunOfTensOfThousands)
{
    Exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 90001) "
                        "INSERT INTO DataEntryTable (de_ID, de_JobID, de_Client, de_Category, de_Timekeeper, de_Type, de_Hours, "
                        "de_BillingRate, de_Charges, de_MarkupAmt, de_WriteoffAmount, de_Tax1, de_Tax2, de_Tax3, "
                        "de_EntryDate, de_Note, de_Exported, de_EntryTotal, de_ApplyToRetainer) "
                        "SELECT i, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', 0, 0, 0 FROM n"));
    QList<qint64> named;
    for (qint64 id = 2; id <= 90000; id += 2)
        named << id;

    ASSERT_TRUE(ExportMarks::MarkExported(db, named, "DataExportTest"));

    EXPECT_EQ(ExportedOnDisk(), named);
    EXPECT_EQ(Unexported(), 45001);
}
