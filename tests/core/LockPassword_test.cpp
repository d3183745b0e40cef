// The password of the lock on the timekeepers' preferences: the
// preferences file holds a salted one-way record of it, the secret store the
// password, and "Default Configuration" the password its reader compares.
#include "PrefsTestSupport.h"

#include "platform/PasswordHash.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

const QString kPassword = QStringLiteral("open sesame, 8+");

// The "Value" of the str-72 entry as the file holds it, read straight off
// the XML text; null when the entry is not there.
QString storedLockEntry(const QByteArray& file)
{
    static const QRegularExpression entry(QStringLiteral("<str-72\\s+Value=\"([^\"]*)\"\\s*/>"));
    const QRegularExpressionMatch match = entry.match(QString::fromUtf8(file));
    return match.hasMatch() ? match.captured(1) : QString();
}

// The value of the "Str-72" line of a "Default Configuration" file: Base64
// of lines, each a Base64 text wrapped at 76 characters.
QString configLockLine(const QByteArray& file)
{
    QByteArray current;
    QStringList lines;
    for (const QByteArray& part : QByteArray::fromBase64(file).split('\n')) {
        current += part;
        if (part.size() < 76) {
            lines << QString::fromUtf8(QByteArray::fromBase64(current));
            current.clear();
        }
    }
    for (const QString& line : lines) {
        if (line.startsWith(QStringLiteral("Str-72\t")))
            return line.mid(7);
    }
    return QStringLiteral("<no line>");
}

void writeOlderFile(const QString& path, const QString& password, bool lockOn = true)
{
    ASSERT_TRUE(TempFolders::WriteAll(
        path, QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root prefsfileversion=\"2\">"
                             "<BoolPrefs>%2</BoolPrefs>"
                             "<String><str-72 Value=\"%1\"/><str-89 Value=\"VGltZQ==\"/></String></root>\n")
                  .arg(password, lockOn ? QStringLiteral("<boo-144 Value=\"1\"/>") : QString())
                  .toUtf8()));
}

// Every form in which the password could be spelled out in a file.
void expectNoClearText(const QByteArray& file)
{
    const QByteArray plain = kPassword.toUtf8();
    EXPECT_FALSE(file.contains(plain));
    EXPECT_FALSE(file.contains(plain.toBase64()));
    EXPECT_FALSE(file.contains(plain.toBase64().toBase64()));
}

class LockPasswordTest : public PrefsTest {
protected:
    // What a new start of the program knows: nothing but its files.
    void Restart()
    {
        Prefs::ResetArrays();
        LockPasswordKeeper::Reset();
        m_toldBefore = prompter->Log().size();
        ASSERT_TRUE(Prefs::ReadPrefs());
    }
    // What the user was told since the last start.
    [[nodiscard]] QStringList Told() { return prompter->Messages().mid(static_cast<qsizetype>(m_toldBefore)); }
    void SetPassword(const QString& password)
    {
        Prefs::BoolPrefs(Prefs::kCompanionLock) = true;
        Prefs::StringPrefs(Prefs::kCompanionLockPassword) = password;
        ASSERT_TRUE(Prefs::WritePrefs());
    }

private:
    size_t m_toldBefore = 0;
};

} // namespace

TEST_F(LockPasswordTest, TheFileHoldsASaltedRecordAndNoClearText)
{
    ASSERT_TRUE(Prefs::ReadPrefs());
    SetPassword(kPassword);
    const QByteArray file = TempFolders::ReadAll(PrefsPath());
    expectNoClearText(file);
    const QString record = storedLockEntry(file);
    EXPECT_TRUE(record.startsWith(QStringLiteral("pbkdf2-sha256$"))) << record.toStdString();
    EXPECT_TRUE(PasswordHash::Matches(kPassword, record));
    // The password sits in the secret store's file, never in the preferences.
    EXPECT_TRUE(QFileInfo::exists(SecretStore::FilePath()));
    EXPECT_TRUE(SecretStore::FilePath().startsWith(SecretsFolder()));

    // Another write with the same password keeps the same record: no new
    // slow hashing at every write.
    ASSERT_TRUE(Prefs::WritePrefs());
    EXPECT_EQ(storedLockEntry(TempFolders::ReadAll(PrefsPath())), record);

    // The same password in another preferences file gives another record.
    TempFolders other;
    LockPasswordKeeper::Reset();
    SecretStore::SetFileFolder(other.Root() + QStringLiteral("/secrets"));
    Prefs::ResetArrays();
    ASSERT_TRUE(Prefs::ReadPrefs());
    SetPassword(kPassword);
    const QString otherRecord = storedLockEntry(TempFolders::ReadAll(other.PreferencesFile(Prefs::kPrefsFileName())));
    EXPECT_TRUE(PasswordHash::Matches(kPassword, otherRecord));
    EXPECT_NE(otherRecord, record);
}

TEST_F(LockPasswordTest, TheCompanionStillReadsThePasswordAndANewStartGetsItBack)
{
    ASSERT_TRUE(Prefs::ReadPrefs());
    SetPassword(kPassword);
    EXPECT_EQ(configLockLine(TempFolders::ReadAll(ConfigPath())), kPassword);

    Restart();
    EXPECT_EQ(Prefs::StringPrefs(Prefs::kCompanionLockPassword), kPassword);
    EXPECT_TRUE(Told().empty()) << Told().join(u'|').toStdString();
    ASSERT_TRUE(Prefs::WritePrefs());
    EXPECT_EQ(configLockLine(TempFolders::ReadAll(ConfigPath())), kPassword);
    expectNoClearText(TempFolders::ReadAll(PrefsPath()));
}

TEST_F(LockPasswordTest, AClearPasswordOfAnOlderFileIsConvertedAtItsFirstRead)
{
    writeOlderFile(PrefsPath(), kPassword);
    ASSERT_TRUE(Prefs::ReadPrefs());
    EXPECT_EQ(Prefs::StringPrefs(Prefs::kCompanionLockPassword), kPassword);
    // Converted by the read itself, with no write asked for.
    const QByteArray converted = TempFolders::ReadAll(PrefsPath());
    expectNoClearText(converted);
    const QString record = storedLockEntry(converted);
    EXPECT_TRUE(PasswordHash::Matches(kPassword, record));
    EXPECT_EQ(configLockLine(TempFolders::ReadAll(ConfigPath())), kPassword);

    // Once: the next start reads the record and leaves the file as it is.
    Restart();
    EXPECT_EQ(Prefs::StringPrefs(Prefs::kCompanionLockPassword), kPassword);
    EXPECT_EQ(TempFolders::ReadAll(PrefsPath()), converted);
    EXPECT_TRUE(prompter->Log().empty()) << prompter->Messages().join(u'|').toStdString();
}

TEST_F(LockPasswordTest, AClearPasswordLeftWithTheLockOffLeavesTheFileToo)
{
    writeOlderFile(PrefsPath(), kPassword, false);
    ASSERT_TRUE(Prefs::ReadPrefs());
    EXPECT_TRUE(Prefs::StringPrefs(Prefs::kCompanionLockPassword).isEmpty());
    const QByteArray file = TempFolders::ReadAll(PrefsPath());
    expectNoClearText(file);
    EXPECT_TRUE(storedLockEntry(file).isNull());
    EXPECT_TRUE(file.contains("str-89"));
}

TEST_F(LockPasswordTest, AKeptPasswordThatIsNotTheRecordsIsRefused)
{
    ASSERT_TRUE(Prefs::ReadPrefs());
    SetPassword(kPassword);
    const QByteArray config = TempFolders::ReadAll(ConfigPath());
    const QString record = storedLockEntry(TempFolders::ReadAll(PrefsPath()));
    // The secret store now holds another password than the file's record.
    ASSERT_TRUE(SecretStore::Write(LockPasswordKeeper::SecretName(), QStringLiteral("wrong password")));
    EXPECT_FALSE(PasswordHash::Matches(QStringLiteral("wrong password"), record));

    Restart();
    EXPECT_TRUE(Prefs::StringPrefs(Prefs::kCompanionLockPassword).isEmpty());
    ASSERT_EQ(Told().size(), 1);
    EXPECT_TRUE(Told().first().contains(QStringLiteral("type it again")));
    // Until a password is typed, writes keep the record and leave the
    // companion's file with the password it had.
    ASSERT_TRUE(Prefs::WritePrefs());
    EXPECT_EQ(storedLockEntry(TempFolders::ReadAll(PrefsPath())), record);
    EXPECT_EQ(TempFolders::ReadAll(ConfigPath()), config);
    EXPECT_EQ(configLockLine(TempFolders::ReadAll(ConfigPath())), kPassword);
}

TEST_F(LockPasswordTest, AStoreThatCouldNotAnswerLosesNothing)
{
    ASSERT_TRUE(Prefs::ReadPrefs());
    SetPassword(kPassword);
    const QString kept = SecretStore::FilePath() + QStringLiteral(".away");
    ASSERT_TRUE(QFile::rename(SecretStore::FilePath(), kept));

    Restart();
    EXPECT_TRUE(Prefs::StringPrefs(Prefs::kCompanionLockPassword).isEmpty());
    EXPECT_EQ(Told().size(), 1);
    ASSERT_TRUE(Prefs::WritePrefs());

    // The store answers again at the following start.
    ASSERT_FALSE(QFileInfo::exists(SecretStore::FilePath()));
    ASSERT_TRUE(QFile::rename(kept, SecretStore::FilePath()));
    Restart();
    EXPECT_EQ(Prefs::StringPrefs(Prefs::kCompanionLockPassword), kPassword);
    EXPECT_TRUE(Told().empty()) << Told().join(u'|').toStdString();
}

TEST_F(LockPasswordTest, TurningTheLockOffForgetsThePasswordEverywhere)
{
    ASSERT_TRUE(Prefs::ReadPrefs());
    SetPassword(kPassword);
    Restart();
    Prefs::BoolPrefs(Prefs::kCompanionLock) = false;
    Prefs::StringPrefs(Prefs::kCompanionLockPassword).clear();
    ASSERT_TRUE(Prefs::WritePrefs());
    EXPECT_TRUE(storedLockEntry(TempFolders::ReadAll(PrefsPath())).isNull());
    EXPECT_EQ(SecretStore::Read(LockPasswordKeeper::SecretName()), QString());
    EXPECT_EQ(configLockLine(TempFolders::ReadAll(ConfigPath())), QString());
    EXPECT_FALSE(TempFolders::ReadAll(SecretStore::FilePath()).contains(kPassword.toUtf8().toBase64()));
}
