// The secret store's file, used where no keyring runs: secrets of any
// text come back as kept, and the file is its owner's alone. And the
// cipher that earlier versions kept the AccountEdge password with.
#include "platform/BlowfishOFB.h"
#include "platform/SecretStore.h"

#include "support/TempFolders.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Points the store at a file in a temporary folder for each test, so a running keyring is not
// touched. SecretStore's settings are static and outlive the fixture, hence the destructor puts
// them back.
class SecretStoreTest : public ::testing::Test {
protected:
    SecretStoreTest()
    {
        SecretStore::Use(SecretStore::Kind::File);
        SecretStore::SetFileFolder(folders.Root() + QStringLiteral("/secrets"));
    }
    // Runs before the folders member is destroyed, so the store has let go of the path by then.
    ~SecretStoreTest() override
    {
        SecretStore::SetFileFolder({});
        SecretStore::Use(SecretStore::Kind::Automatic);
    }
    // Gives the permission bits with setuid, setgid and sticky, but without the file type, so the
    // result compares directly with 0600.
    static mode_t Mode(const QString& path)
    {
        struct stat info {};
        // An ASSERT macro returns without a value and cannot stand in a function that returns one;
        // on failure the zeroed struct gives mode 0.
        EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
        return info.st_mode & 07777;
    }

    TempFolders folders;
};

} // namespace

TEST_F(SecretStoreTest, SecretsOfAnyTextComeBackAsKeptFromAnOwnerOnlyFile)
{
    // An unknown name gives an empty text, not an empty optional, which is kept for a store that
    // cannot be read. An unknown name and a kept empty secret therefore read alike.
    EXPECT_EQ(SecretStore::Read(QStringLiteral("none yet")), QString());
    // Quotes, backslashes, line ends, an equals sign, an empty text and a leading NUL are what a
    // line-based file would trip over if it wrote them raw.
    const QString secrets[] = {QStringLiteral("pa\"ss\\wörd\t\r\n=x"), QString(), QStringLiteral("Ünïcödé 密码"),
                               QString(QChar(0)) + QStringLiteral("after a NUL")};
    int n = 0;
    for (const QString& secret : secrets) {
        // The names carry a tab and a newline as well, so they need the same care as the secrets.
        const QString name = QStringLiteral("name\t%1\n").arg(n++);
        ASSERT_TRUE(SecretStore::Write(name, secret));
        EXPECT_EQ(SecretStore::Read(name), secret);
    }
    // Replacing one keeps the others.
    ASSERT_TRUE(SecretStore::Write(QStringLiteral("name\t0\n"), QStringLiteral("new")));
    EXPECT_EQ(SecretStore::Read(QStringLiteral("name\t0\n")), QStringLiteral("new"));
    EXPECT_EQ(SecretStore::Read(QStringLiteral("name\t2\n")), secrets[2]);
    ASSERT_TRUE(SecretStore::Remove(QStringLiteral("name\t2\n")));
    EXPECT_EQ(SecretStore::Read(QStringLiteral("name\t2\n")), QString());
    // Removing what is not there counts as success.
    EXPECT_TRUE(SecretStore::Remove(QStringLiteral("never kept")));

    const QString path = SecretStore::FilePath();
    EXPECT_EQ(Mode(path), mode_t(0600));
    // Nothing in the file reads as the secret itself.
    EXPECT_FALSE(TempFolders::ReadAll(path).contains("new\n"));
    EXPECT_FALSE(TempFolders::ReadAll(path).contains(QStringLiteral("Ünïcödé").toUtf8()));
}

TEST_F(SecretStoreTest, AFileOthersCouldReadIsMadeTheOwnersAgain)
{
    ASSERT_TRUE(SecretStore::Write(QStringLiteral("a"), QStringLiteral("b")));
    const QString path = SecretStore::FilePath();
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0644), 0);

    // Read itself tightens the mode from 0644 to 0600, so it has to come before the mode is
    // checked.
    EXPECT_EQ(SecretStore::Read(QStringLiteral("a")), QStringLiteral("b"));
    EXPECT_EQ(Mode(path), mode_t(0600));
}

TEST_F(SecretStoreTest, AStoreThatCannotBeReadIsToldAndNotOverwritten)
{
    const QString path = SecretStore::FilePath();
    // A folder at that path makes the failure hold for root too, which permission bits would not.
    ASSERT_TRUE(QDir().mkpath(path)); // a folder where the file should be

    EXPECT_FALSE(SecretStore::Read(QStringLiteral("a")).has_value());
    // Write must fail as well: writing a fresh file after a failed read would lose the other
    // secrets.
    EXPECT_FALSE(SecretStore::Write(QStringLiteral("a"), QStringLiteral("b")));
    EXPECT_TRUE(QFileInfo(path).isDir());
}

TEST(BlowfishOFB, GivesThePublishedKeystreamAndUndoesItself)
{
    const QByteArray key("Quiet maple lanes bloom gently at dusk, ok");
    // The expected hex belongs to this exact key, so a changed key stops the test here.
    ASSERT_EQ(key.size(), 42);
    // Blowfish-OFB from an all-zero vector, worked out apart from this code.
    EXPECT_EQ(BlowfishOFB::Apply(key, "secret")->toHex(), QByteArray("50ef14206dd0"));
    EXPECT_EQ(BlowfishOFB::Apply(key, QByteArray()), QByteArray());
    // 42 bytes in UTF-8: five whole blocks of eight and two bytes over, with an embedded NUL at
    // the end.
    const QByteArray text = QStringLiteral("Längeres Passwort, über zwei Blöcke \"\\\0").toUtf8();
    const QByteArray stored = *BlowfishOFB::Apply(key, text);
    // OFB combines the text with a keystream by XOR, so nothing is padded and applying it twice
    // gives the text back.
    EXPECT_EQ(stored.size(), text.size());
    EXPECT_EQ(BlowfishOFB::Apply(key, stored), text);
    EXPECT_NE(BlowfishOFB::Apply(QByteArray("another key"), stored), text);
    EXPECT_FALSE(BlowfishOFB::Apply(QByteArray(), text).has_value());
    // Blowfish takes keys of at most 56 bytes; one byte more gives no result, like an empty key.
    EXPECT_FALSE(BlowfishOFB::Apply(QByteArray(57, 'k'), text).has_value());
}
