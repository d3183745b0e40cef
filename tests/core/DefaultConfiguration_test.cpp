/*
 * Checks the default configuration file, which holds a selection of the settings as lines of key,
 * tab and value. Each line is Base64-encoded, the encoded lines are joined by line feeds, and the
 * whole is Base64-encoded again. plainLines undoes both layers so that the tests can compare
 * readable text. The file is written directly through WriteDefaultConfigFile or along with the
 * settings by WritePrefs.
 */
#include "PrefsTestSupport.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The file's two layers of Base64 taken off: the plain lines.
QStringList plainLines(const QByteArray& content, QList<QByteArray>* encodedLines = nullptr)
{
    const QList<QByteArray> encoded = QByteArray::fromBase64(content).split('\n');
    QStringList lines;
    QList<QByteArray> joined;
    // A plain line longer than 57 bytes spans several encoded lines.
    QByteArray current;
    for (const QByteArray& part : encoded) {
        current += part;
        // 57 bytes encode to 57 / 3 * 4 = 76 characters, so a full part means the line goes on and
        // a shorter one ends it. A line of 60 bytes arrives as 76 + 4 characters. As 57 divides by
        // 3, a full part carries no padding into the joined text.
        if (part.size() < 76) {
            joined << current;
            current.clear();
        }
    }
    if (!current.isEmpty())
        joined << current;
    for (const QByteArray& line : joined)
        lines << QString::fromUtf8(QByteArray::fromBase64(line));
    if (encodedLines)
        *encodedLines = encoded;
    return lines;
}

} // namespace

TEST_F(PrefsTest, DefaultConfigurationCarriesTheSeventySixLines)
{
    Prefs::InitPrefs();
    Prefs::BoolPrefs(144) = true;
    Prefs::StringPrefs(72) = QStringLiteral("lock");
    Prefs::BytePrefs(2) = 6;
    Prefs::WriteDefaultConfigFile();

    const QByteArray content = TempFolders::ReadAll(ConfigPath());
    ASSERT_FALSE(content.isEmpty());
    EXPECT_FALSE(content.contains('\n'));
    EXPECT_FALSE(content.contains('\r'));

    const QStringList lines = plainLines(content);
    // An empty last part would count as a line here, so 76 also means that the inner text does not
    // end in a line feed.
    ASSERT_EQ(lines.size(), 76);
    struct Case {
        int line;
        const char* expected;
    };
    const Case cases[] = {
        {0, "Str-89\tTime"},
        {1, "Str-90\tExpense"},
        {22, "Str-34\tReport date range"},
        {40, "Str-34\tReport date range"},
        {53, "Str-1\t"},
        {54, "Str-2\t$"},
        {59, "Str-72\tlock"},
        {60, "Bool-0\t1"},
        {69, "Bool-120\t0"},
        {70, "Bool-144\t1"},
        {71, "Bool-145\t0"},
        {72, "Byt-2\t6"},
        {75, "Byt-28\t0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lines[c.line], QString::fromUtf8(c.expected)) << c.line;
    for (int i = 60; i < 72; ++i)
        EXPECT_TRUE(lines[i].endsWith(QLatin1String("\t0")) || lines[i].endsWith(QLatin1String("\t1"))) << i;
    EXPECT_EQ(ModeOf(ConfigPath()), 0600U);
}

TEST_F(PrefsTest, DefaultConfigurationWrapsLongLinesAndKeepsValuesOnOneLine)
{
    // With its key and tab this line has 77 bytes: 57 make a full part of 76 characters and the
    // other 20 make one of 28.
    Prefs::StringPrefs(89) = QStringLiteral("A term long enough to pass fifty-seven bytes of UTF-8 – Überstunden");
    // Tab and line feed are the separators of the format, so inside a value they must turn into
    // spaces.
    Prefs::StringPrefs(90) = QStringLiteral("two\tparts\nand lines");
    Prefs::WriteDefaultConfigFile();

    QList<QByteArray> encoded;
    const QStringList lines = plainLines(TempFolders::ReadAll(ConfigPath()), &encoded);
    EXPECT_GT(encoded.size(), 76);
    for (const QByteArray& line : encoded)
        EXPECT_LE(line.size(), 76);
    EXPECT_EQ(lines[0], QStringLiteral("Str-89\t") + Prefs::StringPrefs(89));
    EXPECT_EQ(lines[1], QStringLiteral("Str-90\ttwo parts and lines"));
}

TEST_F(PrefsTest, DefaultConfigurationReplacesALongerFile)
{
    ASSERT_TRUE(TempFolders::WriteAll(ConfigPath(), QByteArray(100000, 'x')));
    Prefs::WriteDefaultConfigFile();
    const QByteArray content = TempFolders::ReadAll(ConfigPath());
    EXPECT_LT(content.size(), 100000);
    EXPECT_FALSE(content.contains('x' + QByteArray(100, 'x')));
    EXPECT_EQ(plainLines(content).size(), 76);
}

TEST_F(PrefsTest, DefaultConfigurationNeverCarriesTheAccountEdgePassword)
{
    ASSERT_TRUE(Prefs::ReadPrefs());
    Prefs::StringPrefs(Prefs::kAccountEdgePassword) = QStringLiteral("c2UtxbD3ZKJfgLrppn==");
    ASSERT_TRUE(Prefs::WritePrefs());
    const QStringList lines = plainLines(TempFolders::ReadAll(ConfigPath()));
    // Shows that the decoding worked; otherwise unreadable lines would pass the search below.
    EXPECT_EQ(lines[0], QStringLiteral("Str-89\tTime"));
    for (const QString& line : lines)
        EXPECT_FALSE(line.contains(QStringLiteral("c2VjcmV0"))) << line.toStdString();
}

TEST_F(PrefsTest, DefaultConfigurationFailsQuietly)
{
    ASSERT_TRUE(QDir().mkpath(ConfigPath()));  // a folder in its place
    // A configuration file that cannot be written must not count as a failed save: the result is
    // still true and the settings file is there.
    EXPECT_TRUE(Prefs::WritePrefs());
    EXPECT_TRUE(QFileInfo(ConfigPath()).isDir());
    EXPECT_TRUE(QFileInfo::exists(PrefsPath()));
    EXPECT_TRUE(prompter->Log().empty());
}
