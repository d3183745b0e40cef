/*
 * Checks how file names are taken apart and made unique, whether a stored location's volume is
 * mounted, what the open and save dialogs are asked, and how a document is launched. The dialog
 * tests install a RecordingChooser through ChooserScope, call GetOpenFile or GetSaveFile, and then
 * inspect the recorded calls. The list of calls belongs to the test and must be declared before
 * the scope, since the chooser writes into it. Tests that need real files make them in a temporary
 * folder.
 */
#include "core/AppFileTypes.h"
#include "core/FileChooser.h"
#include "core/UtilitiesFiles.h"

#include "support/TempFolders.h"

#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

// Records what a dialog was asked and answers with a fixed file.
class RecordingChooser final : public FileChooser {
public:
    // Serves both kinds of dialog; an open call leaves the suggestion and the title empty.
    struct Call {
        QStringList filters;
        QString prompt;
        QString suggested;
        QString title;
    };
    // Keeps a reference to the caller's list, because the chooser itself is handed over to
    // Utilities and the test has no pointer to it. The answer is the test's own copy.
    explicit RecordingChooser(std::vector<Call>& calls, QString answer) : m_calls(calls), m_answer(std::move(answer)) {}
    QString OpenFile(const QStringList& filters, const QString& prompt) override
    {
        m_calls.push_back({filters, prompt, {}, {}});
        return m_answer;
    }
    QString SaveFile(const QStringList& filters, const QString& prompt, const QString& suggested,
                     const QString& title) override
    {
        m_calls.push_back({filters, prompt, suggested, title});
        return m_answer;
    }

private:
    std::vector<Call>& m_calls;
    QString m_answer;
};

struct ChooserScope {
    ChooserScope(std::vector<RecordingChooser::Call>& calls, const QString& answer)
    {
        // The dialog tests ask for file types by name, so the types are set up before a chooser
        // can be called.
        AppFileTypes::Initialize();
        Utilities::SetFileChooser(std::make_unique<RecordingChooser>(calls, answer));
    }
    // Removes the chooser while the list it refers to still exists, even when an ASSERT ends the
    // test early.
    ~ChooserScope() { Utilities::SetFileChooser(nullptr); }
};

} // namespace

TEST(UtilitiesFiles, NamesAndExtensions)
{
    struct Case {
        const char* item;
        const char* extension;
        const char* base;
    };
    // The last dot divides the name, so "report.final.txt" keeps "report.final". A dot in first
    // place leaves an empty base, and "ends." loses its dot from both parts, so joining the parts
    // again does not restore every name.
    const Case cases[] = {
        {"/x/report.final.txt", "txt", "report.final"},
        {"/x/name without dot", "", "name without dot"},
        {"/x/ends.", "", "ends"},
        {"/x/.hidden", "hidden", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utilities::FileExtension(QString::fromUtf8(c.item)), QString::fromUtf8(c.extension)) << c.item;
        EXPECT_EQ(Utilities::NameWithoutExtension(QString::fromUtf8(c.item)), QString::fromUtf8(c.base)) << c.item;
    }
    // Slash and colon each become one hyphen; spaces stay.
    EXPECT_EQ(Utilities::SafeFileName(QStringLiteral("Q1/Q2: Fees")), QStringLiteral("Q1-Q2- Fees"));
}

TEST(UtilitiesFiles, MakeSafeFileNameFindsTheFirstFreeName)
{
    TempFolders folders;
    // "Fees(1).txt" exists as well, so the search has to go past the first number to reach 2.
    for (const char* name : {"Fees.txt", "Fees(1).txt", "Fees.2011.txt", "README"})
        TempFolders::WriteAll(folders.DataFile(QString::fromUtf8(name)), "x");
    struct Case {
        QString item;
        const char* expected;
    };
    // The number goes before the last extension, or at the end where there is none. A free name
    // comes back unchanged. The result is the bare name without its folder, and it is empty if the
    // folder is missing or the input is empty.
    const Case cases[] = {
        {folders.DataFile(QStringLiteral("Fees.txt")), "Fees(2).txt"},
        {folders.DataFile(QStringLiteral("Other.txt")), "Other.txt"},
        {folders.DataFile(QStringLiteral("Fees.2011.txt")), "Fees.2011(1).txt"},
        {folders.DataFile(QStringLiteral("README")), "README(1)"},
        {folders.DataFile(QStringLiteral("missing/Fees.txt")), ""},
        {QString(), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utilities::MakeSafeFileName(c.item), QString::fromUtf8(c.expected)) << qPrintable(c.item);
}

TEST(UtilitiesFiles, FolderItemAvailableByVolume)
{
    // Passing the mounts in makes the answers independent of the machine. The second volume's
    // label differs from its folder name, which shows which of the two is matched.
    const QList<Utilities::MountedVolume> mounted = {{QStringLiteral("/"), QString()},
                                                     {QStringLiteral("/media/me/Backup"), QStringLiteral("BACKUP_1")}};
    const QList<Utilities::MountedVolume> rootOnly = {{QStringLiteral("/"), QString()}};
    const QString nul(QChar(0));
    struct Case {
        QString location;
        bool withBackup;
        bool withoutBackup;
    };
    // A path under /media/me counts only when its volume is mounted, though the root is mounted
    // too. In the alias rows the text between NUL characters names the volume, and "Backup"
    // matches the mount's folder, not its label. Without the closing NUL, "Volumes/Backup" is
    // refused. The literal before "alias" is split because the hex escape would otherwise take in
    // the letter a.
    const Case cases[] = {
        {QString(), false, false},
        {QStringLiteral("/home/me/Fees.txt"), true, true},
        {QStringLiteral("/media/me/Backup/Fees.txt"), true, false},
        {QStringLiteral("/media/me/Other/Fees.txt"), false, false},
        {QStringLiteral("/mnt"), true, true},
        {QStringLiteral("\x01\x02" "alias") + nul + QStringLiteral("Volumes/Backup") + nul + QStringLiteral("rest"), true, false},
        {QStringLiteral("\x01\x02" "alias") + nul + QStringLiteral("Users/me/Fees.txt"), true, true},
        {QStringLiteral("Volumes/"), false, false},
        {QStringLiteral("Volumes/Backup"), false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utilities::FolderItemAvailable(c.location, mounted), c.withBackup) << qPrintable(c.location);
        EXPECT_EQ(Utilities::FolderItemAvailable(c.location, rootOnly), c.withoutBackup) << qPrintable(c.location);
    }
    EXPECT_FALSE(Utilities::FolderItemAvailable(QString()));
    // Uses the machine's real mounts. The file need not exist, as the question is about its
    // volume.
    EXPECT_TRUE(Utilities::FolderItemAvailable(QStringLiteral("/tmp/x")));
}

TEST(UtilitiesFiles, SaveSuggestionAppendsTheExtension)
{
    struct Case {
        const char* name;
        const char* extension;
        const char* expected;
    };
    // The extension may come with or without its dot and gets exactly one; an empty extension adds
    // no dot.
    const Case cases[] = {
        {"Export", "txt", "Export.txt"},
        {"Export", ".txt", "Export.txt"},
        {"Export", "", "Export"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utilities::SaveFileSuggestion(QString::fromUtf8(c.name), QString::fromUtf8(c.extension)),
                  QString::fromUtf8(c.expected));
    }
}

TEST(UtilitiesFiles, DialogsGetFiltersPromptAndSuggestion)
{
    std::vector<RecordingChooser::Call> calls;
    ChooserScope scope(calls, QStringLiteral("/tmp/chosen.txt"));
    EXPECT_EQ(Utilities::GetSaveFile(QStringLiteral("text"), QStringLiteral("Export data to..."), QStringLiteral("Clients"),
                                     QStringLiteral("txt")),
              QStringLiteral("/tmp/chosen.txt"));
    EXPECT_EQ(Utilities::GetOpenFile(QStringLiteral("application/pdf"),
                                     QStringLiteral("Choose a default PDF file for report backgrounds")),
              QStringLiteral("/tmp/chosen.txt"));
    EXPECT_EQ(Utilities::GetOpenFile(QString(), QString()), QStringLiteral("/tmp/chosen.txt"));
    // Stops the test here if a call is missing, because the indexing below would read past the end
    // of the list.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].filters, QStringList{QStringLiteral("Text (*.txt)")});
    EXPECT_EQ(calls[0].prompt, QStringLiteral("Export data to..."));
    EXPECT_EQ(calls[0].suggested, QStringLiteral("Clients.txt"));
    // The label is the type as it was asked for, with the matching pattern added. With no type,
    // the next check expects no filters at all, not one empty filter.
    EXPECT_EQ(calls[1].filters, QStringList{QStringLiteral("application/pdf (*.pdf)")});
    EXPECT_TRUE(calls[2].filters.isEmpty());
}

TEST(UtilitiesFiles, CancelledDialogGivesNoFile)
{
    std::vector<RecordingChooser::Call> calls;
    // An empty answer is how a chooser reports that the user cancelled.
    ChooserScope scope(calls, QString());
    EXPECT_TRUE(Utilities::GetOpenFile(QStringLiteral("Text"), QString()).isEmpty());
}

TEST(UtilitiesFiles, LaunchNeedsAProgram)
{
    TempFolders folders;
    const QString document = folders.DataFile(QStringLiteral("Fees.txt"));
    TempFolders::WriteAll(document, "x");
    EXPECT_FALSE(Utilities::LaunchDocumentWithApplication(document, QString()));
    // Here the program is the text file itself, which is not executable, so the launch has to
    // report failure.
    EXPECT_FALSE(Utilities::LaunchDocumentWithApplication(document, document));
    // The program is looked up on the PATH because its folder varies between systems, and it exits
    // at once without touching the document.
    EXPECT_TRUE(Utilities::LaunchDocumentWithApplication(document, QStandardPaths::findExecutable(QStringLiteral("true"))));
}

TEST(UtilitiesFiles, UserAppSupportFolderHoldsTheDataFolderEvenOutsideHome)
{
    TempFolders folders; // a temporary folder, not inside the test's home
    // The expected folder is the one that contains the redirected data folder, so the answer
    // follows the redirection.
    EXPECT_EQ(Utilities::UserAppSupportFolder(), folders.Root());
}
