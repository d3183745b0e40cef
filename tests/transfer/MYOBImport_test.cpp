// After an AccountEdge export: the import log's gist, the import steps and
// how each failure ends them, the password kept out of every message, and
// the password an earlier version kept in the preferences moved into the
// secret store.
#include "TransferTestFile.h"

#include "app/StoredLocations.h"
#include "platform/BlowfishOFB.h"
#include "platform/SecretStore.h"
#include "support/TempFolders.h"
#include "transfer/MYOBAppleScripts.h"
#include "transfer/MYOBImport.h"
#include "transfer/MYOBImportLog.h"
#include "transfer/MYOBPassword.h"

#include <QFileInfo>

namespace {

// Scripting that notes each step and answers from the test.
class ScriptedAccountEdge final : public MYOBAppleScripts {
public:
    // Kept outside the scripting object because Install takes that object over. The test sets the
    // answers and reads the steps here, so the state has to outlive the object.
    struct State {
        QStringList steps;
        QString openAnswer;
        QString waitAnswer;
        QString importAnswer;
    };
    explicit ScriptedAccountEdge(State& state) : m_state(state) {}
    [[nodiscard]] bool Available() const override { return true; }
    QString OpenAccountEdge(const QString& file, const QString& user, const QString& password) override
    {
        // The three-argument arg() fills all places in one pass, so a "%1" inside a password would
        // not be replaced again. Only the file's name is noted, which keeps the expected steps
        // free of the temporary path.
        m_state.steps << QStringLiteral("open %1 as %2 with %3").arg(QFileInfo(file).fileName(), user, password);
        return m_state.openAnswer;
    }
    // Notes the seconds and returns at once, so the tests do not really wait.
    QString ASWait(int seconds) override
    {
        m_state.steps << QStringLiteral("wait %1").arg(seconds);
        return m_state.waitAnswer;
    }
    QString ImportActivitySlipsFile(const QString& file, const QString& user, const QString& password) override
    {
        m_state.steps << QStringLiteral("import %1 as %2 with %3").arg(QFileInfo(file).fileName(), user, password);
        return m_state.importAnswer;
    }

private:
    State& m_state;
};

class MYOBImportTest : public TransferTestFile {
protected:
    // The opener is replaced by one that notes the path and reports success, so no outside program
    // is started for a log.
    MYOBImportTest()
    {
        SecretStore::Use(SecretStore::Kind::File);
        SecretStore::SetFileFolder(folders.Root() + QStringLiteral("/secrets"));
        MYOBImportLog::SetOpener([this](const QString& file) {
            opened << file;
            return true;
        });
        company = OutFile(QStringLiteral("Firm.myo"));
        slips = OutFile(QStringLiteral("slips.txt"));
        EXPECT_TRUE(TempFolders::WriteAll(company, "company"));
        EXPECT_TRUE(TempFolders::WriteAll(slips, "slips"));
    }
    // The installed scripting refers to "state" and the opener to this fixture, so both are taken
    // away before the members they use are gone.
    ~MYOBImportTest() override
    {
        MYOBAppleScripts::Install(nullptr);
        MYOBImportLog::SetOpener({});
        SecretStore::SetFileFolder({});
        SecretStore::Use(SecretStore::Kind::Automatic);
    }
    // A log written now in the company file's folder; its modification time.
    QDateTime WriteLog(const QByteArray& text) const
    {
        // The time is read back from the file and not from the clock. The 30-second limit can then
        // be tested exactly, however finely the file system keeps times.
        const QString path = OutFile(MYOBImportLog::FileName());
        EXPECT_TRUE(TempFolders::WriteAll(path, text));
        return QFileInfo(path).lastModified();
    }
    ScriptedAccountEdge::State& Script()
    {
        // Each call installs a new object on the same state, so steps and answers of an earlier
        // call are still there until the test resets them.
        MYOBAppleScripts::Install(std::make_unique<ScriptedAccountEdge>(state));
        return state;
    }

    ScriptedAccountEdge::State state;
    QStringList opened;
    QString company;
    QString slips;
};

// Mixes CR LF, CR and LF line ends, which must not show in the gist. The lines with a count of 0
// and the one without a number give nothing.
const QByteArray kLog("12 records imported without errors.\r\n"
                      "0 records skipped.\r\n"
                      "2 records skipped because of errors.\r\n"
                      "Warning 220:  Slip ID cannot be blank; default assigned.\r"
                      "Warning 220: Slip ID cannot be blank; default assigned.\n"
                      "Warning 220:  Slip ID cannot be blank; default assigned.\n"
                      "0 records imported with warnings.\n"
                      "none records imported here\n");

const QString kWarning = QStringLiteral("AccountEdge included warnings for blank slip IDs, which it corrected by "
                                        "auto-generating them. This is standard behavior.\n\n");

} // namespace

TEST(MYOBImportLog, OnlyCountedRecordsAndBlankSlipWarningsMakeTheGist)
{
    // Each piece kept is followed by a blank line, in the order of the log. Three warning lines go
    // in and two notes come out.
    EXPECT_EQ(MYOBImportLog::Summarize(QString::fromLatin1(kLog)),
              QStringLiteral("12 records imported without errors.\n\n2 records skipped because of errors.\n\n") +
                  kWarning + kWarning);
    // A count written as "0.0" is zero too, and a log with nothing to tell gives an empty gist.
    EXPECT_EQ(MYOBImportLog::Summarize(QStringLiteral("0 records imported \n0.0 records skipped")), QString());
    EXPECT_EQ(MYOBImportLog::Summarize(QString()), QString());
}

TEST_F(MYOBImportTest, AFreshLogIsToldAndOpenedOnRequestAStaleOneIsNot)
{
    const QDateTime written = WriteLog(kLog);
    const QString folder = QFileInfo(company).absolutePath();

    prompter->AnswerBool(true);
    // A log 30 seconds older than the given time still counts as fresh and one of 31 seconds, as
    // below, does not.
    MYOBImportLog::ReadImportLogFile(folder, written.addSecs(30));
    ASSERT_EQ(prompter->Messages().size(), 1);
    EXPECT_TRUE(prompter->Messages().at(0).startsWith(QStringLiteral("AccountEdge import results:\n\n12 records")));
    EXPECT_TRUE(prompter->Messages().at(0).endsWith(kWarning + QStringLiteral("Would you like to review the import log?")));
    EXPECT_EQ(opened, QStringList{OutFile(MYOBImportLog::FileName())});

    // The stale log is neither quoted nor offered for review, so the number of files opened stays
    // at one.
    MYOBImportLog::ReadImportLogFile(folder, written.addSecs(31));
    EXPECT_EQ(prompter->Messages().last(), QStringLiteral("AccountEdge Import is complete."));
    EXPECT_EQ(opened.size(), 1);

    // A folder without a log: complete; a folder that is gone: nothing.
    MYOBImportLog::ReadImportLogFile(folders.Root(), written);
    // The folder without a log adds the third message. The missing folder and the empty path after
    // it add none, so the count is still three at the end.
    EXPECT_EQ(prompter->Messages().size(), 3);
    MYOBImportLog::ReadImportLogFile(folders.Root() + QStringLiteral("/gone"), written);
    MYOBImportLog::ReadImportLogFile(QString(), written);
    EXPECT_EQ(prompter->Messages().size(), 3);
}

TEST_F(MYOBImportTest, OnThisSystemTheUserIsGivenTheFileToImportByHand)
{
    // Reading the password would look at this setting in order to move an old one into the store,
    // so leaving it unchanged shows that the password was not needed.
    Prefs::StringPrefs(Prefs::kAccountEdgePassword) = QStringLiteral("not base64 at all");

    MYOBImport::HandleMYOBAutoImport(company, slips);

    ASSERT_EQ(prompter->Messages().size(), 1);
    const QString message = prompter->Messages().at(0);
    EXPECT_TRUE(message.contains(QStringLiteral("cannot be scripted here")));
    EXPECT_TRUE(message.contains(QStringLiteral("\"") + slips + QStringLiteral("\"")));
    EXPECT_TRUE(message.contains(company));
    // Nothing was asked of the secret store.
    EXPECT_EQ(Prefs::StringPrefs(Prefs::kAccountEdgePassword), QStringLiteral("not base64 at all"));
}

TEST_F(MYOBImportTest, EachFailedStepIsToldWithoutThePasswordAndEndsTheRun)
{
    // A quote and a backslash are in the password so that any escaping done before the scripting
    // call would show in the noted steps.
    ASSERT_TRUE(MYOBPassword::Write(QStringLiteral("s\"e\\cr3t")));
    Prefs::StringPrefs(Prefs::kAccountEdgeUserName) = QStringLiteral("Clerk");
    struct Case {
        // "steps" counts the calls made, the failing one included: a failed opening stops at 1, a
        // failed wait at 2. The answer "done" shows that an import answer is judged by its
        // content, as text alone is no error.
        const char* name;
        QString open, wait, import;
        int steps;
        QString told;
    } cases[] = {
        {"open", QStringLiteral("Execute error: -43\nDetails: bad password s\"e\\cr3t"), {}, {}, 1,
         QStringLiteral("Problem opening AccountEdge file:\n\nExecute error: -43\nDetails: bad password ••••")},
        {"wait", {}, QStringLiteral("Execute error: -128"), {}, 2,
         QStringLiteral("Problem with delay command:\n\nExecute error: -128")},
        {"import", {}, {}, QStringLiteral("Import ERROR in line 3"), 3,
         QStringLiteral("Problem importing activity slips into AccountEdge file:\n\nImport ERROR in line 3")},
        {"none", {}, {}, QStringLiteral("done"), 3, QStringLiteral("AccountEdge Import is complete.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedAccountEdge::State& script = Script();
        // The state is shared by all cases, so the steps of the case before have to go first.
        script.steps.clear();
        script.openAnswer = c.open;
        script.waitAnswer = c.wait;
        script.importAnswer = c.import;
        ScriptedPrompter::Scope scope;

        MYOBImport::HandleMYOBAutoImport(company, slips);

        EXPECT_EQ(script.steps.size(), c.steps);
        // The script gets the real password, while the message for the "open" case must show dots
        // in its place, even though the error text quoted it.
        EXPECT_EQ(script.steps.value(0), QStringLiteral("open Firm.myo as Clerk with s\"e\\cr3t"));
        if (c.steps == 3) {
            EXPECT_EQ(script.steps.at(1), QStringLiteral("wait 3"));
            EXPECT_EQ(script.steps.at(2), QStringLiteral("import slips.txt as Clerk with s\"e\\cr3t"));
        }
        // One message per run, so a failed step is not followed by the closing one. In the last
        // case the company file's folder holds no log, which leaves the plain "complete".
        EXPECT_EQ(scope->Messages(), QStringList{c.told});
    }
}

TEST_F(MYOBImportTest, TheImportIsOfferedOnlyForAnExistingCompanyFileWithAutoImportOn)
{
    // Scripting is installed, so that the empty list of steps below means no import was started
    // and not that none was possible.
    Script();
    StoredLocations::SetFileAlias(company, Prefs::kAccountEdgeFile);
    struct Case {
        bool autoImport;
        // Besides a real file, a folder and a missing file are tried; both exist as settings but
        // neither is a company file to open.
        QString file;
        bool offered;
    } cases[] = {
        {true, company, true},
        {false, company, false},
        {true, OutFolder(), false},
        {true, OutFile(QStringLiteral("missing.myo")), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        Prefs::BoolPrefs(Prefs::kAccountEdgeAutoImport) = c.autoImport;
        StoredLocations::SetFileAlias(c.file, Prefs::kAccountEdgeFile);
        ScriptedPrompter::Scope scope;
        // The answer is no, so even the case that makes the offer must run no step.
        scope->AnswerBool(false);

        MYOBImport::OfferImport(slips);

        EXPECT_EQ(scope->Messages(), c.offered ? QStringList{QStringLiteral("Would you like to import your data into "
                                                                            "AccountEdge now?")}
                                               : QStringList{});
        EXPECT_TRUE(state.steps.isEmpty());
    }
}

TEST_F(MYOBImportTest, APasswordKeptInThePreferencesMovesOnceIntoTheSecretStore)
{
    struct Case {
        const char* name;
        QString keySetting;
        QString password;
    } cases[] = {
        {"the built-in key", QString(), QStringLiteral("pässwörd \"1\"")},
        {"a key of the setting", QStringLiteral("Another key, set by the firm"), QStringLiteral("x")},
        {"an empty password", QString(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes away what the case before stored, since a password in the store would be returned
        // without a look at the preferences.
        ASSERT_TRUE(SecretStore::Remove(MYOBPassword::SecretName()));
        Prefs::StringPrefs(Prefs::kPasswordStoreKey) = c.keySetting;
        // Follows the rule the reader has to apply: the key of the setting if there is one, else
        // the built-in text, in both cases as UTF-8 bytes.
        const QByteArray key = (c.keySetting.isEmpty() ? MYOBPassword::DefaultKeyText() : c.keySetting).toUtf8();
        // In OFB mode the same operation encrypts and decrypts, so Apply can produce the old form
        // here that Read later turns back.
        const QByteArray old = *BlowfishOFB::Apply(key, c.password.toUtf8());
        Prefs::StringPrefs(Prefs::kAccountEdgePassword) = QString::fromLatin1(old.toBase64());

        // Reading does the move: it decodes the old text, puts it in the store and empties the
        // preference, as the next two checks show.
        EXPECT_EQ(MYOBPassword::Read(), c.password);

        EXPECT_TRUE(Prefs::StringPrefs(Prefs::kAccountEdgePassword).isEmpty());
        EXPECT_EQ(SecretStore::Read(MYOBPassword::SecretName()), c.password);
        // The store answers from now on, whatever the key.
        Prefs::StringPrefs(Prefs::kPasswordStoreKey) = QStringLiteral("changed");
        // If the old text were still decoded, the changed key would give another password here.
        EXPECT_EQ(MYOBPassword::Read(), c.password);
    }
    EXPECT_FALSE(TempFolders::ReadAll(SecretStore::FilePath()).contains("x\n"));
}

TEST_F(MYOBImportTest, AStoreThatRefusesThePasswordKeepsItInThePreferences)
{
    // A folder stands where the store's file belongs, so writing to the store fails.
    ASSERT_TRUE(QDir().mkpath(SecretStore::FilePath()));
    Prefs::StringPrefs(Prefs::kAccountEdgePassword) =
        QString::fromLatin1(BlowfishOFB::Apply(MYOBPassword::DefaultKeyText().toUtf8(), "pw")->toBase64());
    const QString before = Prefs::StringPrefs(Prefs::kAccountEdgePassword);

    // No value at all, which a caller can tell from a stored empty password.
    EXPECT_FALSE(MYOBPassword::Read().has_value());
    EXPECT_FALSE(MYOBPassword::Write(QStringLiteral("new")));
    // The old text is emptied only after the store has taken the password. Clearing it earlier
    // would lose the password when the store refuses, as here.
    EXPECT_EQ(Prefs::StringPrefs(Prefs::kAccountEdgePassword), before);
}
