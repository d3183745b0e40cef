/*
 * Checks how the settings of the companion program are taken over into the Prefs arrays. An
 * entry's element name gives the array and index and its Value attribute the content, so str-9
 * ends up in StringPrefs(9). Some tests call ReadQM7Prefs or QM7NodeToPref directly; others put a
 * companion file in the preferences folder and let ReadPrefs find it, which also covers the choice
 * between versions 8.0 and 7.0. Values read earlier stay in the arrays until ResetArrays clears
 * them.
 */
#include "PrefsTestSupport.h"

#include "core/PrefsSupport.h"

#include <QDomDocument>
#include <QFile>
#include <QFileInfo>

namespace {

QString fixture() { return QStringLiteral(QM_TEST_FIXTURES "/prefs/Quillmark 8.0 Preferences"); }

// The entries go in as raw XML, so a caller must escape special characters in the values.
QByteArray companionFile(const QString& entries)
{
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Prefs>") + entries + QStringLiteral("</Prefs>"))
        .toUtf8();
}

} // namespace

TEST_F(PrefsTest, CompanionImportAdjustsTheTakenOverSettings)
{
    ASSERT_TRUE(Prefs::ReadQM7Prefs(fixture()));

    struct IntCase {
        const char* what;
        int actual;
        int expected;
    };
    // The actual values are fetched while this table is built, so the import has to come before
    // it. Widening both kinds to int lets short and byte settings share one table.
    const IntCase ints[] = {
        {"window position cleared", Prefs::ShortPrefs(0), 0},
        {"LEDES counter", Prefs::ShortPrefs(7), 1001},
        {"column width kept", Prefs::ShortPrefs(13), 88},
        {"interest period filled", Prefs::ShortPrefs(141), 30},
        {"interest period kept", Prefs::ShortPrefs(142), 14},
        {"nameless byte entry cleared", Prefs::BytePrefs(0), 0},
        {"billing increment kept", Prefs::BytePrefs(2), 15},
        {"report type", Prefs::BytePrefs(36), 2},
        {"import encoding", Prefs::BytePrefs(53), 2},
        {"hide marked becomes a choice", Prefs::BytePrefs(64), 1},
        {"layout option 69", Prefs::BytePrefs(69), 12},
        {"layout option 70", Prefs::BytePrefs(70), 30},
        {"layout option 71", Prefs::BytePrefs(71), 1},
    };
    for (const IntCase& c : ints)
        EXPECT_EQ(c.actual, c.expected) << c.what;

    struct BoolCase {
        int index;
        bool expected;
    };
    const BoolCase bools[] = {{13, false}, {17, true}, {40, true}, {62, false}, {3, false}, {119, true}, {124, true}};
    for (const BoolCase& c : bools)
        EXPECT_EQ(Prefs::BoolPrefs(c.index), c.expected) << c.index;

    struct StringCase {
        int index;
        const char* expected;
    };
    const StringCase strings[] = {
        {2, "$"},
        {8, "Employee"},
        {9, "Customer"},
        {19, "Letter, portrait, 100%"},
        {49, "/home/ann/Lists"},
        {61, "/home/ann/Timer List.iif"},
        {64, ""},
        {71, "FIRM-42"},
        {83, "FIRM-42"},
        {72, ""},
        {73, "Retainer balance"},
        {75, "Saldo"},
        {76, "Number"},
        {78, "Previous balance"},
        {79, "Interest"},
        {82, "Net due on"},
        {20, "GST & PST <5%>"},
        // Terms the companion lacks stay empty while it has a currency symbol.
        {89, ""},
    };
    for (const StringCase& c : strings)
        EXPECT_EQ(Prefs::StringPrefs(c.index), QString::fromUtf8(c.expected)) << c.index;

    EXPECT_EQ(Prefs::DoublePrefs(43), 1.5);
    EXPECT_EQ(Prefs::DoublePrefs(13), 8.25);
    EXPECT_EQ(Prefs::DoublePrefs(5), 0.0);   // "dbl-" is this program's kind, not the companion's
    EXPECT_FALSE(Prefs::ShowFldPrefs(3));    // so is "fld-"
    EXPECT_TRUE(prompter->Log().empty());
}

TEST_F(PrefsTest, FirstRunTakesOverTheCompanionFile)
{
    // QFile::copy does not overwrite, so this relies on the folder holding no companion file yet.
    ASSERT_TRUE(QFile::copy(fixture(), folders.PreferencesFile(Prefs::kCompanion8PrefsFileName())));
    const QByteArray companionBefore = TempFolders::ReadAll(folders.PreferencesFile(Prefs::kCompanion8PrefsFileName()));

    ASSERT_TRUE(Prefs::ReadPrefs());
    EXPECT_TRUE(QFileInfo::exists(PrefsPath()));
    EXPECT_TRUE(QFileInfo::exists(ConfigPath()));
    EXPECT_EQ(Prefs::StringPrefs(9), QStringLiteral("Customer"));
    EXPECT_EQ(Prefs::StringPrefs(8), QStringLiteral("Employee"));
    EXPECT_EQ(Prefs::StringPrefs(6), QString());
    EXPECT_EQ(Prefs::StringPrefs(19), QStringLiteral("Letter, portrait, 100%"));
    EXPECT_EQ(Prefs::ShortPrefs(7), 1001);
    EXPECT_TRUE(Prefs::BoolPrefs(40));
    EXPECT_TRUE(prompter->Log().empty());
    // The companion's file is only read.
    EXPECT_EQ(TempFolders::ReadAll(folders.PreferencesFile(Prefs::kCompanion8PrefsFileName())), companionBefore);

    // What was taken over is in the file for the next start.
    Prefs::ResetArrays();
    ASSERT_TRUE(Prefs::ReadPrefs());
    EXPECT_EQ(Prefs::StringPrefs(9), QStringLiteral("Customer"));
    EXPECT_EQ(Prefs::StringPrefs(19), QStringLiteral("Letter, portrait, 100%"));
    EXPECT_EQ(Prefs::DoublePrefs(43), 1.5);
}

TEST_F(PrefsTest, WhichCompanionFileIsRead)
{
    struct Case {
        const char* name;
        QByteArray version8;  // empty: no such file
        QByteArray version7;
        const char* clientTerm;
    };
    // Both files need the currency symbol: without it the default terms are put in, and "Client"
    // would hide which file had been read.
    const QByteArray eight = companionFile(QStringLiteral("<str-2 Value=\"$\"/><str-9 Value=\"Eight\"/>"));
    const QByteArray seven = companionFile(QStringLiteral("<str-2 Value=\"$\"/><str-9 Value=\"Seven\"/>"));
    // The last row cuts the 8.0 file off inside its root element. Its mere presence settles the
    // choice, so the term ends up as Client and not as Seven.
    const Case cases[] = {
        {"both: 8.0 wins", eight, seven, "Eight"},
        {"only 7.0", {}, seven, "Seven"},
        {"neither: defaults", {}, {}, "Client"},
        {"8.0 broken: defaults, 7.0 not tried", "<Prefs><str-9 Value=\"Eight\"", seven, "Client"},
    };
    for (const Case& c : cases) {
        Prefs::ResetArrays();
        // ReadPrefs leaves a settings file of its own behind. If that stayed, the next round could
        // take its values from there and not from the companion files.
        QFile::remove(PrefsPath());
        QFile::remove(folders.PreferencesFile(Prefs::kCompanion8PrefsFileName()));
        QFile::remove(folders.PreferencesFile(Prefs::kCompanion7PrefsFileName()));
        if (!c.version8.isEmpty())
            TempFolders::WriteAll(folders.PreferencesFile(Prefs::kCompanion8PrefsFileName()), c.version8);
        if (!c.version7.isEmpty())
            TempFolders::WriteAll(folders.PreferencesFile(Prefs::kCompanion7PrefsFileName()), c.version7);

        // With neither file present the path of the 7.0 file is still returned, so a path from
        // here does not prove that a file exists.
        EXPECT_EQ(Prefs::GetQM7PrefsFile(),
                  folders.PreferencesFile(c.version8.isEmpty() ? Prefs::kCompanion7PrefsFileName()
                                                               : Prefs::kCompanion8PrefsFileName()))
            << c.name;
        ASSERT_TRUE(Prefs::ReadPrefs()) << c.name;
        EXPECT_EQ(Prefs::StringPrefs(9), QString::fromUtf8(c.clientTerm)) << c.name;
    }
}

TEST_F(PrefsTest, CompanionFileWithoutCurrencyGetsTheDefaults)
{
    const QString path = folders.PreferencesFile(Prefs::kCompanion8PrefsFileName());
    // An empty str-2 counts as no currency. The terms Customer and Staff then give way to Client
    // and Employee and boo-40 goes back to true, while sho-150 keeps its 77; sho-80 is not in the
    // file and gets 640.
    TempFolders::WriteAll(path, companionFile(QStringLiteral(
                                    "<str-9 Value=\"Customer\"/><str-2 Value=\"\"/><sho-150 Value=\"77\"/>"
                                    "<str-8 Value=\"Staff\"/><boo-40 Value=\"0\"/>")));
    ASSERT_TRUE(Prefs::ReadQM7Prefs(path));
    EXPECT_EQ(Prefs::StringPrefs(9), QStringLiteral("Client"));
    EXPECT_EQ(Prefs::StringPrefs(2), QStringLiteral("$"));
    EXPECT_EQ(Prefs::StringPrefs(89), QStringLiteral("Time"));
    EXPECT_EQ(Prefs::StringPrefs(8), QStringLiteral("Employee"));
    EXPECT_EQ(Prefs::ShortPrefs(150), 77);
    EXPECT_EQ(Prefs::ShortPrefs(80), 640);
    EXPECT_TRUE(Prefs::BoolPrefs(40));
    EXPECT_EQ(Prefs::BytePrefs(53), 2);
}

TEST_F(PrefsTest, CompanionPageSetupInXmlIsKept)
{
    const QString path = folders.PreferencesFile(Prefs::kCompanion8PrefsFileName());
    // The inner XML is escaped once to fit in an attribute. Parsing the companion file undoes
    // that, and the result must be stored as it stands, markup included.
    TempFolders::WriteAll(path, companionFile(QStringLiteral(
                                    "<str-2 Value=\"$\"/>"
                                    "<str-19 Value=\"&lt;?xml version=&quot;1.0&quot;?&gt;&lt;page/&gt;\"/>")));
    ASSERT_TRUE(Prefs::ReadQM7Prefs(path));
    EXPECT_EQ(Prefs::StringPrefs(19), QStringLiteral("<?xml version=\"1.0\"?><page/>"));
}

TEST_F(PrefsTest, CompanionFileThatIsNotXmlLeavesTheArraysAlone)
{
    const QString path = folders.PreferencesFile(Prefs::kCompanion8PrefsFileName());
    // The last two rows are well-formed XML that is still refused: one declares an entity, the
    // other nests kMaxSettingsDepth elements inside the root, one level more than that number with
    // the root counted. Both hold a sho-7 of 5, which would show up if anything were taken over
    // before the refusal.
    const QByteArray broken[] = {
        "not xml at all",
        "",
        "<?xml version=\"1.0\"?>",
        "<!DOCTYPE r [<!ENTITY a \"Name\">]><r><str-8 Value=\"&a;\"/><sho-7 Value=\"5\"/></r>",
        QByteArray("<r><sho-7 Value=\"5\"/>") + QByteArray("<a>").repeated(PrefsSupport::kMaxSettingsDepth)
            + QByteArray("</a>").repeated(PrefsSupport::kMaxSettingsDepth) + "</r>",
    };
    for (const QByteArray& content : broken) {
        TempFolders::WriteAll(path, content);
        EXPECT_FALSE(Prefs::ReadQM7Prefs(path)) << content.toStdString();
        // 0 and the empty text are the untouched state. Nothing is reset between rounds, so a
        // value that slipped in from one content would stay visible in the next.
        EXPECT_EQ(Prefs::ShortPrefs(7), 0);
        EXPECT_EQ(Prefs::StringPrefs(8), QString());
        EXPECT_EQ(TempFolders::ReadAll(path), content) << "the companion's file is only read";
    }
    EXPECT_FALSE(Prefs::ReadQM7Prefs(folders.PreferencesFile(QStringLiteral("missing"))));
}

TEST_F(PrefsTest, CompanionNodesOfOtherKindsAreIgnored)
{
    QDomDocument doc;
    // The upper-case STR-9 has to be taken like str-9, while xyz-1 must not reach the short
    // settings.
    ASSERT_TRUE(doc.setContent(QByteArray("<r><!-- note --><STR-9 Value=\"Upper\"/>text<xyz-1 Value=\"1\"/></r>")));
    Prefs::QM7NodeToPref(QDomNode());
    // Walking by firstChild and nextSibling also hands over the comment and the text, which a walk
    // by elements would skip.
    for (QDomNode node = doc.documentElement().firstChild(); !node.isNull(); node = node.nextSibling())
        Prefs::QM7NodeToPref(node);
    EXPECT_EQ(Prefs::StringPrefs(9), QStringLiteral("Upper"));
    EXPECT_EQ(Prefs::ShortPrefs(1), 0);
}
