/*
 * Writes settings files into a temporary preferences folder, lets Prefs read and write them, and
 * compares the arrays in memory with the XML on disk. The usual path is: fill the arrays or a
 * hand-made file, call WritePrefs or ReadPrefs, empty the arrays with ResetArrays, read again and
 * compare. ResetArrays matters because the arrays are shared by the whole program, so without it a
 * value left in memory could pass for one read from disk. Messages and beeps go to a scripted
 * prompter, whose log shows whether a read was silent. The last test needs no files and checks how
 * numbers and entry names are parsed.
 */
#include "PrefsTestSupport.h"

#include "core/Locations.h"
#include "core/PrefsSupport.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <limits>

namespace {

// A parse failure is recorded with EXPECT because ASSERT needs a function that returns nothing.
// The test goes on with whatever the document then holds.
QDomDocument parse(const QString& path)
{
    QDomDocument doc;
    EXPECT_TRUE(doc.setContent(TempFolders::ReadAll(path))) << path.toStdString();
    return doc;
}

// The file must be well-formed for an outside checker, not only for Qt.
void expectWellFormed(const QString& path)
{
    // Where xmllint is not installed, Qt's own parser has to do, so the test still runs on such a
    // machine.
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    if (xmllint.isEmpty()) {
        parse(path);
        return;
    }
    QProcess process;
    process.start(xmllint, {QStringLiteral("--noout"), path});
    // The limit is 30000 ms. An ASSERT here leaves only this helper; the calling test records the
    // failure and carries on.
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
}

// The "Value" of one entry in the file; null when the entry is not there.
QString entryValue(const QDomDocument& doc, const QString& group, const QString& entry)
{
    // A missing group gives a null element, and looking for a child of that gives null again, so
    // neither step needs a check of its own.
    const QDomElement element = doc.documentElement().firstChildElement(group).firstChildElement(entry);
    // The fallback is an empty but not null string, so an entry standing in the file without a
    // Value can still be told from one that is not there.
    return element.isNull() ? QString() : element.attribute(QStringLiteral("Value"), QStringLiteral(""));
}

QString base64(const QByteArray& bytes) { return QString::fromLatin1(bytes.toBase64()); }
QString base64(const QString& text) { return base64(text.toUtf8()); }

// A null version leaves the attribute out altogether, as in a file from before versions were kept.
// The body goes in as it is, so callers must pass well-formed XML with its special characters
// already escaped.
void writePrefsFile(const QString& path, const QString& body, const QString& version = QStringLiteral("2"))
{
    const QString versionAttr =
        version.isNull() ? QString() : QStringLiteral(" prefsfileversion=\"%1\"").arg(version);
    ASSERT_TRUE(TempFolders::WriteAll(
        path, (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root") + versionAttr + QStringLiteral(">")
               + body + QStringLiteral("</root>\n"))
                  .toUtf8()));
}

} // namespace

TEST_F(PrefsTest, FirstRunWritesTheFileAndReadsItBack)
{
    ASSERT_TRUE(Prefs::ReadPrefs());
    ASSERT_TRUE(QFileInfo::exists(PrefsPath()));
    ASSERT_TRUE(QFileInfo::exists(ConfigPath()));
    expectWellFormed(PrefsPath());
    EXPECT_TRUE(TempFolders::ReadAll(PrefsPath()).startsWith("<?xml version=\"1.0\""));
    EXPECT_TRUE(prompter->Log().empty()) << prompter->Messages().join(u'|').toStdString();

    const QDomDocument doc = parse(PrefsPath());
    const QDomElement root = doc.documentElement();
    EXPECT_EQ(root.tagName(), QStringLiteral("root"));
    EXPECT_EQ(root.attribute(QStringLiteral("prefsfileversion")), QString::number(Prefs::kPrefsFileVersion));
    QStringList groups;
    // The tags are gathered in document order, so the comparison below checks the order of the
    // groups as well as their names.
    for (QDomElement g = root.firstChildElement(); !g.isNull(); g = g.nextSiblingElement())
        groups << g.tagName();
    EXPECT_EQ(groups, (QStringList{QStringLiteral("ShortPrefs"), QStringLiteral("DoublePrefs"), QStringLiteral("BoolPrefs"), QStringLiteral("String"), QStringLiteral("BytePrefs"), QStringLiteral("ShowFldPrefs")}));
    EXPECT_EQ(entryValue(doc, QStringLiteral("ShortPrefs"), QStringLiteral("sho-7")), QStringLiteral("1001"));
    EXPECT_EQ(entryValue(doc, QStringLiteral("BytePrefs"), QStringLiteral("byt-53")), QStringLiteral("2"));
    EXPECT_EQ(entryValue(doc, QStringLiteral("BoolPrefs"), QStringLiteral("boo-40")), QStringLiteral("1"));
    // This entry is stored encoded: "Time" stands in the file as "VGltZQ==".
    EXPECT_EQ(entryValue(doc, QStringLiteral("String"), QStringLiteral("str-89")), base64(QStringLiteral("Time")));
    // The read-back sets the chart colours; they reach the file at the next write.
    EXPECT_TRUE(entryValue(doc, QStringLiteral("DoublePrefs"), QStringLiteral("dbl-26")).isNull());

    EXPECT_EQ(Prefs::ShortPrefs(7), 1001);
    EXPECT_EQ(Prefs::BytePrefs(53), 2);
    EXPECT_TRUE(Prefs::BoolPrefs(40));
    EXPECT_EQ(Prefs::StringPrefs(46), QStringLiteral("Standard Hourly Rate"));
    EXPECT_EQ(Prefs::DoublePrefs(26), 10735620.0);
}

TEST_F(PrefsTest, FilesAreReadableByTheirOwnerOnly)
{
    ASSERT_TRUE(Prefs::ReadPrefs());
    // 0600 is read and write for the owner and nothing for group or others.
    EXPECT_EQ(ModeOf(PrefsPath()), 0600U);
    EXPECT_EQ(ModeOf(ConfigPath()), 0600U);

    // A file opened up by hand is private again after the next write.
    QFile::setPermissions(PrefsPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                           | QFileDevice::ReadOther);
    QFile::setPermissions(ConfigPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
    // Makes sure the permissions really were loosened. Otherwise the check after the write could
    // pass without the write having done anything.
    ASSERT_EQ(ModeOf(PrefsPath()), 0644U);
    ASSERT_TRUE(Prefs::WritePrefs());
    EXPECT_EQ(ModeOf(PrefsPath()), 0600U);
    EXPECT_EQ(ModeOf(ConfigPath()), 0600U);

    // One found open to others at the start is private again at once.
    QFile::setPermissions(PrefsPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                           | QFileDevice::ReadOther);
    ASSERT_EQ(ModeOf(PrefsPath()), 0644U);
    // Emptying the arrays and reading again stands for a new start of the program; no WritePrefs
    // is called, so the read itself must tighten the mode.
    Prefs::ResetArrays();
    ASSERT_TRUE(Prefs::ReadPrefs());
    EXPECT_EQ(ModeOf(PrefsPath()), 0600U);
}

TEST_F(PrefsTest, RoundTripKeepsEveryArray)
{
    // Each text holds something that XML or its encoding can spoil: markup and quotes, letters
    // beyond ASCII, line breaks and tabs that a parser turns into spaces when they stand raw in an
    // attribute, outer spaces, a CDATA end with ready-made entities, and a character that takes
    // two UTF-16 units.
    const QString texts[] = {
        QStringLiteral("a < b & c > d \"quoted\" 'single'"),
        QStringLiteral("Zeit – Überstunden € 日本"),
        QStringLiteral("line one\nline two\r\nline three\rend\ttab"),
        QStringLiteral("  leading and trailing  "),
        QStringLiteral("]]> <![CDATA[ &amp; &#x41;"),
        QStringLiteral("😀 astral"),
    };
    int t = 0;
    // The index is added to each text so that a value coming back under another index shows up.
    // Index 0 gets the first text with "0", index 3 the second with "3", and index 18 the first
    // again with "18".
    for (int i = 0; i <= Prefs::kStringPrefsMax; i += 3)
        Prefs::StringPrefs(i) = texts[t++ % std::size(texts)] + QString::number(i);
    // Every Base64-stored index, and 88 which is stored twice over.
    for (int index : Prefs::EncodeArr())
        Prefs::StringPrefs(index) = texts[index % std::size(texts)] + QStringLiteral(" /path/") + QString::number(index);
    // These are set after the loops, which may have filled the same indices with sample texts. The
    // lock is switched on along with its password, because reading drops the password when the
    // lock is off.
    Prefs::StringPrefs(Prefs::kExportColumnOrder) = QStringLiteral("3\t1\t2");
    Prefs::BoolPrefs(Prefs::kCompanionLock) = true;
    Prefs::StringPrefs(Prefs::kCompanionLockPassword) = QStringLiteral("lock & key <7>");
    Prefs::StringPrefs(Prefs::kAccountEdgePassword) = QStringLiteral("j3Kd+/w==");

    // The steps of 7 share no factor with the five values, so all five come up: index 7 gives 7 %
    // 5 = 2 and so 1001, index 14 gives 4 and so the smallest int.
    const int shorts[] = {1, -1, 1001, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
    for (int i = 0; i <= Prefs::kShortPrefsMax; i += 7)
        Prefs::ShortPrefs(i) = shorts[i % std::size(shorts)];
    // 0.1 and 2.0 / 3.0 have no exact binary form, so they come back equal only if enough digits
    // are written. The index is halved first because i is even, and i % 8 alone would reach just
    // four of the eight values.
    const double doubles[] = {0.1, -3.5, 1e-7, 123456789.125, 16777215, 1e20, 2.0 / 3.0, 39082};
    for (int i = 0; i <= Prefs::kDoublePrefsMax; i += 2)
        Prefs::DoublePrefs(i) = doubles[(i / 2) % std::size(doubles)];
    for (int i = 0; i <= Prefs::kBoolPrefsMax; i += 5)
        Prefs::BoolPrefs(i) = true;
    // Runs from -50 at index 0 through -2 at index 48 to 2 at index 52, so negative values are
    // stored here too.
    for (int i = 0; i <= Prefs::kBytePrefsMax; i += 4)
        Prefs::BytePrefs(i) = i - 50;
    for (int i = 0; i <= Prefs::kShowFldPrefsMax; i += 3)
        Prefs::ShowFldPrefs(i) = true;
    Prefs::BoolPrefs(Prefs::kCompanionLock) = true;

    // Taken before the write, so that it can show both that writing leaves the strings in memory
    // alone and that reading brings everything back.
    const PrefsSnapshot before = PrefsSnapshot::Take();
    ASSERT_TRUE(Prefs::WritePrefs());
    // Writing encodes in the file only.
    EXPECT_EQ(PrefsSnapshot::Take().strings, before.strings);
    expectWellFormed(PrefsPath());

    Prefs::ResetArrays();
    ASSERT_TRUE(Prefs::ReadPrefs());
    const PrefsSnapshot after = PrefsSnapshot::Take();
    EXPECT_EQ(after.shorts, before.shorts);
    EXPECT_EQ(after.doubles, before.doubles);
    EXPECT_EQ(after.bools, before.bools);
    // Compared one at a time so that a failure names the index instead of printing the whole
    // array.
    for (int i = 0; i <= Prefs::kStringPrefsMax; ++i)
        EXPECT_EQ(after.strings[i], before.strings[i]) << i;
    EXPECT_EQ(after.bytes, before.bytes);
    EXPECT_EQ(after.fields, before.fields);
    EXPECT_TRUE(prompter->Log().empty());
}

TEST_F(PrefsTest, EncodedIndicesAreBase64InTheFileAnd88Twice)
{
    Prefs::StringPrefs(88) = QStringLiteral("/home/ann/Company.myo");
    Prefs::StringPrefs(63) = QStringLiteral("/home/ann/Merge");
    Prefs::StringPrefs(9) = QStringLiteral("Kunde");
    ASSERT_TRUE(Prefs::WritePrefs());
    const QDomDocument doc = parse(PrefsPath());
    // The expected value is encoded twice: the path first, then the Base64 text that came of it.
    // Reading has to undo both layers, or the path below would come back still encoded.
    EXPECT_EQ(entryValue(doc, QStringLiteral("String"), QStringLiteral("str-88")), base64(base64(QStringLiteral("/home/ann/Company.myo"))));
    EXPECT_EQ(entryValue(doc, QStringLiteral("String"), QStringLiteral("str-63")), base64(QStringLiteral("/home/ann/Merge")));
    // Index 9 is not an encoded one, so its text can be read as it stands in the file.
    EXPECT_EQ(entryValue(doc, QStringLiteral("String"), QStringLiteral("str-9")), QStringLiteral("Kunde"));

    Prefs::ResetArrays();
    ASSERT_TRUE(Prefs::ReadPrefs());
    EXPECT_EQ(Prefs::StringPrefs(88), QStringLiteral("/home/ann/Company.myo"));
    EXPECT_EQ(Prefs::StringPrefs(63), QStringLiteral("/home/ann/Merge"));
}

TEST_F(PrefsTest, DefaultValuesAreLeftOutOfTheFile)
{
    // This first read puts the defaults into the file, among them 1001 for sho-7. The entries
    // checked below must therefore be taken out by the next write, not merely never added.
    ASSERT_TRUE(Prefs::ReadPrefs());
    Prefs::StringPrefs(9).clear();
    Prefs::ShortPrefs(7) = 0;
    Prefs::BoolPrefs(0) = false;
    ASSERT_TRUE(Prefs::WritePrefs());
    const QDomDocument doc = parse(PrefsPath());
    EXPECT_TRUE(entryValue(doc, QStringLiteral("String"), QStringLiteral("str-9")).isNull());
    EXPECT_TRUE(entryValue(doc, QStringLiteral("ShortPrefs"), QStringLiteral("sho-7")).isNull());
    EXPECT_TRUE(entryValue(doc, QStringLiteral("BoolPrefs"), QStringLiteral("boo-0")).isNull());

    Prefs::ResetArrays();
    ASSERT_TRUE(Prefs::ReadPrefs());
    EXPECT_EQ(Prefs::StringPrefs(9), QString());
    // Stays 0 and does not go back to 1001: a default for a first run must not replace a value
    // that was set to zero on purpose and so left out.
    EXPECT_EQ(Prefs::ShortPrefs(7), 0);
    EXPECT_FALSE(Prefs::BoolPrefs(0));
}

TEST_F(PrefsTest, UnreadableFileIsKeptAsideAndDefaultsTakeOver)
{
    // The root and kMaxSettingsDepth elements inside it make one level more than is allowed.
    const QByteArray deep = QByteArray("<root>") + QByteArray("<a>").repeated(PrefsSupport::kMaxSettingsDepth)
        + QByteArray("</a>").repeated(PrefsSupport::kMaxSettingsDepth) + QByteArray("</root>");
    // The root and the group come on top of kMaxSettingsElements entries, so the file is two
    // elements over the limit.
    const QByteArray many = QByteArray("<root prefsfileversion=\"2\"><ShortPrefs>")
        + QByteArray("<sho-7 Value=\"5\"/>").repeated(PrefsSupport::kMaxSettingsElements)
        + QByteArray("</ShortPrefs></root>");
    // One damaged file: its name for the trace, its bytes, and the length it is stretched to.
    struct Case {
        const char* what;
        QByteArray content;
        qint64 grownTo; // the file is made this long (sparse), 0: as written
    };
    const Case cases[] = {
        {"cut off mid-write", "<root prefsfileversion=\"2\"><ShortPrefs><sho-7 Value=\"5\"/>", 0},
        {"emptied", "", 0},
        {"no root", "<?xml version=\"1.0\"?>", 0},
        {"binary", "\x01\x02 binary junk \xff\xfe", 0},
        {"entities",
         "<?xml version=\"1.0\"?><!DOCTYPE root [<!ENTITY a \"aaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]>"
         "<root prefsfileversion=\"2\"><String><str-89 Value=\"&b;\"/></String></root>",
         0},
        {"only a document type", "<!DOCTYPE root>", 0},
        {"nested too deep", deep, 0},
        {"too many elements", many, 0},
        {"too large", "<root prefsfileversion=\"2\"><ShortPrefs><sho-7 Value=\"5\"/></ShortPrefs></root>",
         PrefsSupport::kMaxSettingsFileBytes + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Prefs::ResetArrays();
        // Clears away the copy kept for the case before, so that exactly one kept file can be
        // expected each time.
        QDir(folders.PreferencesFolder()).removeRecursively();
        QDir().mkpath(folders.PreferencesFolder());
        ASSERT_TRUE(TempFolders::WriteAll(PrefsPath(), c.content));
        if (c.grownTo > 0) {
            // Stretching the file on disk takes it one byte past the limit without building that
            // much content in memory.
            ASSERT_TRUE(QFile(PrefsPath()).resize(c.grownTo));
        }
        {
            // A prompter for this read alone, so the message and beep counted below belong to this
            // case.
            ScriptedPrompter::Scope scoped;
            // The read still succeeds: a damaged file costs the user the settings in it, not the
            // start of the program.
            EXPECT_TRUE(Prefs::ReadPrefs());
            // Must stop the test when it fails, since first() may not be called on an empty list.
            ASSERT_EQ(scoped->Messages().size(), 1);
            EXPECT_TRUE(scoped->Messages().first().startsWith(QStringLiteral("Your Preferences file could not be read.")));
            EXPECT_EQ(scoped->Beeps(), 1);

            const QStringList kept = QDir(folders.PreferencesFolder())
                                         .entryList({Prefs::kPrefsFileName() + QStringLiteral(".unreadable-*")}, QDir::Files);
            ASSERT_EQ(kept.size(), 1);
            // The message has to name the kept copy, or the user could not find the old settings
            // again.
            EXPECT_TRUE(scoped->Messages().first().contains(kept.first()));
            if (c.grownTo > 0) {
                // Only the length is compared for the stretched file, which spares reading all of
                // it back.
                EXPECT_EQ(QFileInfo(folders.PreferencesFile(kept.first())).size(), c.grownTo);
            } else {
                EXPECT_EQ(TempFolders::ReadAll(folders.PreferencesFile(kept.first())), c.content);
            }

            EXPECT_EQ(Prefs::ShortPrefs(Prefs::kLastLedesInvoiceNumber), 1001);
            EXPECT_EQ(Prefs::StringPrefs(Prefs::kTimeTerm), QStringLiteral("Time"));
            expectWellFormed(PrefsPath());
        }

        // The next start reads the new file without a word.
        Prefs::ResetArrays();
        ScriptedPrompter::Scope next;
        EXPECT_TRUE(Prefs::ReadPrefs());
        EXPECT_TRUE(next->Log().empty());
        EXPECT_EQ(Prefs::ShortPrefs(Prefs::kLastLedesInvoiceNumber), 1001);
        // Still a single copy: the second start found a readable file and put nothing more aside.
        EXPECT_EQ(QDir(folders.PreferencesFolder())
                      .entryList({Prefs::kPrefsFileName() + QStringLiteral(".unreadable-*")}, QDir::Files)
                      .size(),
                  1);
    }
}

TEST_F(PrefsTest, FilesWithinTheBoundsAreRead)
{
    // The deepest and the most entries a file may hold still read.
    QString nested;
    // Counting starts at 2 because the root and the Other group already take two levels, so the
    // innermost element sits exactly at kMaxSettingsDepth.
    for (int i = 2; i < PrefsSupport::kMaxSettingsDepth; ++i)
        nested = QStringLiteral("<x>") + nested + QStringLiteral("</x>");
    QString entries;
    // The nested elements are taken off the count so that the whole file stays within the limit.
    // Each entry is for the same index and carries its own number, so the last one read,
    // kMaxSettingsElements - kMaxSettingsDepth - 1, is the value expected below.
    for (int i = 2; i < PrefsSupport::kMaxSettingsElements - PrefsSupport::kMaxSettingsDepth; ++i)
        entries += QStringLiteral("<sho-7 Value=\"%1\"/>").arg(i);
    writePrefsFile(PrefsPath(), QStringLiteral("<ShortPrefs>") + entries + QStringLiteral("</ShortPrefs><Other>")
                                    + nested + QStringLiteral("</Other>"));
    ASSERT_TRUE(Prefs::ReadPrefs());
    EXPECT_TRUE(prompter->Messages().isEmpty());
    EXPECT_EQ(Prefs::ShortPrefs(Prefs::kLastLedesInvoiceNumber),
              PrefsSupport::kMaxSettingsElements - PrefsSupport::kMaxSettingsDepth - 1);
}

TEST_F(PrefsTest, FileWithoutVersionAnnouncesDuplicateSkippingOnce)
{
    writePrefsFile(PrefsPath(), QStringLiteral("<ShortPrefs><sho-7 Value=\"1200\"/></ShortPrefs>"), QString());
    ASSERT_TRUE(Prefs::ReadPrefs());
    // The file has no boo-40, so the option was switched on because the version is missing.
    EXPECT_TRUE(Prefs::BoolPrefs(40));
    EXPECT_EQ(Prefs::ShortPrefs(7), 1200);
    ASSERT_EQ(prompter->Messages().size(), 1);
    EXPECT_EQ(prompter->Messages().first(),
              QStringLiteral("Quillmark Manager now offers the option to skip duplicate entries when importing "
                             "Quillmark timekeeper data. You can turn off this option in Preferences if desired."));
    EXPECT_EQ(prompter->Beeps(), 1);

    // Writing stamps the present version into the file. That is what keeps the next read quiet,
    // and the count of messages at 1.
    ASSERT_TRUE(Prefs::WritePrefs());
    EXPECT_EQ(parse(PrefsPath()).documentElement().attribute(QStringLiteral("prefsfileversion")),
              QString::number(Prefs::kPrefsFileVersion));
    Prefs::ResetArrays();
    ASSERT_TRUE(Prefs::ReadPrefs());
    EXPECT_EQ(prompter->Messages().size(), 1);
}

TEST_F(PrefsTest, EmptyGroupsLeaveEverythingEmptyButTheChartColours)
{
    // A file whose groups are empty is still a readable file, so the defaults of a first run, such
    // as 1001 for sho-7, must not be filled in.
    writePrefsFile(PrefsPath(), QStringLiteral("<ShortPrefs/><DoublePrefs/><BoolPrefs/><String/><BytePrefs/><ShowFldPrefs/>"));
    ASSERT_TRUE(Prefs::ReadPrefs());
    PrefsSnapshot s = PrefsSnapshot::Take();
    EXPECT_EQ(s.doubles[26], 10735620.0);
    // The chart colours at 26 to 40 are the one thing a read fills in here. They are zeroed in the
    // copy so that the rest can be compared with empty arrays.
    for (int i = 26; i <= 40; ++i)
        s.doubles[static_cast<size_t>(i)] = 0;
    Prefs::ResetArrays();
    const PrefsSnapshot empty = PrefsSnapshot::Take();
    EXPECT_EQ(s.shorts, empty.shorts);
    EXPECT_EQ(s.doubles, empty.doubles);
    EXPECT_EQ(s.bools, empty.bools);
    EXPECT_EQ(s.strings, empty.strings);
    EXPECT_TRUE(prompter->Log().empty());
}

TEST_F(PrefsTest, BlackFirstChartColourIsKept)
{
    // Entry 26 is left out and so reads as 0, which is black. With other colours present, that 0
    // is a choice and must not bring in the default colours, as it does when none is set.
    writePrefsFile(PrefsPath(), QStringLiteral("<DoublePrefs><dbl-27 Value=\"255\"/><dbl-40 Value=\"65280\"/></DoublePrefs>"));
    ASSERT_TRUE(Prefs::ReadPrefs());
    EXPECT_EQ(Prefs::DoublePrefs(26), 0.0);
    EXPECT_EQ(Prefs::DoublePrefs(27), 255.0);
    EXPECT_EQ(Prefs::DoublePrefs(40), 65280.0);
}

TEST_F(PrefsTest, CompanionLockPasswordSurvivesOnlyWhenRequired)
{
    // The same password is in the file both times; only the boo-144 flag differs. Without it the
    // text is dropped on reading.
    for (bool required : {false, true}) {
        Prefs::ResetArrays();
        writePrefsFile(PrefsPath(), QStringLiteral("<BoolPrefs>%1</BoolPrefs><String><str-72 Value=\"open sesame\"/></String>")
                                        .arg(required ? QStringLiteral("<boo-144 Value=\"1\"/>") : QString()));
        ASSERT_TRUE(Prefs::ReadPrefs());
        EXPECT_EQ(Prefs::StringPrefs(72), required ? QStringLiteral("open sesame") : QString()) << required;
    }
}

TEST_F(PrefsTest, EntryValuesAndNames)
{
    writePrefsFile(PrefsPath(), QStringLiteral(
        "<BoolPrefs><boo-1 Value=\"2\"/><boo-2 Value=\"-1\"/><boo-3 Value=\"0\"/><boo-4/><boo-5 Value=\"yes\"/>"
        "<boo-6 Value=\"0.9\"/></BoolPrefs>"
        "<ShortPrefs><sho-3 Value=\"12abc\"/><sho Value=\"5\"/><sho-4-extra Value=\"-8\"/><sho-5 Value=\"x\"/>"
        "<sho-6 Value=\"99999999999\"/><sho-8 Value=\"  42\"/></ShortPrefs>"
        "<BytePrefs><byt-4 Value=\"7.9\"/></BytePrefs>"
        "<DoublePrefs><dbl-43 Value=\"2.5\"/><dbl-44 Value=\"-0.125\"/></DoublePrefs>"
        "<ShowFldPrefs><fld-3 Value=\"1\"/></ShowFldPrefs>"
        "<Unknown><sho-9 Value=\"1\"/></Unknown>"));
    ASSERT_TRUE(Prefs::ReadPrefs());
    // A flag is true when the whole number its value starts with is not zero, so 2 and -1 count as
    // true. "yes" has no number and "0.9" starts with 0, so both are false, as is an entry without
    // a Value.
    EXPECT_TRUE(Prefs::BoolPrefs(1));
    EXPECT_TRUE(Prefs::BoolPrefs(2));
    EXPECT_FALSE(Prefs::BoolPrefs(3));
    EXPECT_FALSE(Prefs::BoolPrefs(4));
    EXPECT_FALSE(Prefs::BoolPrefs(5));
    EXPECT_FALSE(Prefs::BoolPrefs(6));
    EXPECT_EQ(Prefs::ShortPrefs(3), 12);
    // A name without a number falls to index 0, so the bare "sho" sets the first element.
    EXPECT_EQ(Prefs::ShortPrefs(0), 5);
    // Only the number after the first dash counts; "-extra" is passed over.
    EXPECT_EQ(Prefs::ShortPrefs(4), -8);
    EXPECT_EQ(Prefs::ShortPrefs(5), 0);
    // 99999999999 does not fit an int and is held at the largest one instead of wrapping round.
    EXPECT_EQ(Prefs::ShortPrefs(6), std::numeric_limits<int>::max());
    EXPECT_EQ(Prefs::ShortPrefs(8), 42);
    // The entry has a known name but stands in an unknown group, so it is ignored.
    EXPECT_EQ(Prefs::ShortPrefs(9), 0);
    EXPECT_EQ(Prefs::BytePrefs(4), 7);
    EXPECT_EQ(Prefs::DoublePrefs(43), 2.5);
    EXPECT_EQ(Prefs::DoublePrefs(44), -0.125);
    EXPECT_TRUE(Prefs::ShowFldPrefs(3));
}

TEST_F(PrefsTest, IndicesOutsideTheArraysAreSkipped)
{
    // Most of these are one past the end of their array. 4294967297 is 2^32 + 1 and would turn
    // into index 1 if cut to 32 bits.
    writePrefsFile(PrefsPath(), QStringLiteral(
        "<ShortPrefs><sho-201 Value=\"1\"/><sho-99999999999 Value=\"1\"/><sho-4294967297 Value=\"3\"/></ShortPrefs>"
        "<DoublePrefs><dbl-101 Value=\"1\"/></DoublePrefs>"
        "<BoolPrefs><boo-201 Value=\"1\"/></BoolPrefs>"
        "<String><str-126 Value=\"x\"/><str-1000 Value=\"x\"/></String>"
        "<BytePrefs><byt-101 Value=\"1\"/></BytePrefs>"
        "<ShowFldPrefs><fld-51 Value=\"1\"/></ShowFldPrefs>"
        "<BoolPrefs><boo-200 Value=\"1\"/></BoolPrefs>"));
    ASSERT_TRUE(Prefs::ReadPrefs());
    // The last valid index, in a second BoolPrefs group after all the refused entries: skipping
    // those must not end the read, and a repeated group is read as well.
    EXPECT_TRUE(Prefs::BoolPrefs(200));
    EXPECT_EQ(Prefs::ShortPrefs(1), 0);
    // A refused index must not land on element 0 either, where names without a number go.
    EXPECT_EQ(Prefs::ShortPrefs(0), 0);
    EXPECT_TRUE(prompter->Log().empty());
}

TEST_F(PrefsTest, OlderFilesGiveSharedEntriesToTheirOwnSettings)
{
    // These bytes are not valid UTF-8, so they cannot be taken for a term the user typed.
    const QByteArray cipher("\x8f\x01\xfe\x22\x90", 5);
    // The first three strings go into the file; the others are what each setting must hold after
    // reading.
    struct Case {
        QString stored6, stored88, stored89;  // as they stand in the file
        QString order, reportBackground, companyFile, invoiceBackground, timeTerm, password;
    };
    // In an older file one entry could serve two settings, and the content decides which. In the
    // first case entry 6 is a path and goes to the report background, a PDF in 88 goes to the
    // invoice background, and the bytes in 89 go to the password, still in Base64. In the second,
    // 6 is a tabbed list of columns, 88 a company file and 89 readable text for the time term.
    const Case cases[] = {
        {base64(QStringLiteral("/home/ann/Report bg.pdf")), base64(base64(QStringLiteral("/home/ann/Invoice bg.PDF"))),
         base64(cipher), QString(), QStringLiteral("/home/ann/Report bg.pdf"), QString(),
         QStringLiteral("/home/ann/Invoice bg.PDF"), QStringLiteral("Time"), base64(cipher)},
        {base64(QStringLiteral("3\t1\t2")), base64(base64(QStringLiteral("/home/ann/Company.myo"))),
         base64(QStringLiteral("Zeit")), QStringLiteral("3\t1\t2"), QString(), QStringLiteral("/home/ann/Company.myo"),
         QString(), QStringLiteral("Zeit"), QString()},
    };
    for (const Case& c : cases) {
        Prefs::ResetArrays();
        writePrefsFile(PrefsPath(),
                       QStringLiteral("<String><str-6 Value=\"%1\"/><str-88 Value=\"%2\"/><str-89 Value=\"%3\"/></String>")
                           .arg(c.stored6, c.stored88, c.stored89),
                       QStringLiteral("1"));
        ASSERT_TRUE(Prefs::ReadPrefs());
        EXPECT_EQ(Prefs::StringPrefs(Prefs::kExportColumnOrder), c.order);
        EXPECT_EQ(Prefs::StringPrefs(Prefs::kReportBackground), c.reportBackground);
        EXPECT_EQ(Prefs::StringPrefs(Prefs::kAccountEdgeFile), c.companyFile);
        EXPECT_EQ(Prefs::StringPrefs(Prefs::kInvoiceBackground), c.invoiceBackground);
        // In the first case entry 89 turned out to be a password, so the term has to fall back to
        // "Time".
        EXPECT_EQ(Prefs::StringPrefs(Prefs::kTimeTerm), c.timeTerm);
        EXPECT_EQ(Prefs::StringPrefs(Prefs::kAccountEdgePassword), c.password);

        // Written again, the file holds each setting in its own entry and
        // reads back the same.
        ASSERT_TRUE(Prefs::WritePrefs());
        const PrefsSnapshot before = PrefsSnapshot::Take();
        Prefs::ResetArrays();
        ASSERT_TRUE(Prefs::ReadPrefs());
        EXPECT_EQ(PrefsSnapshot::Take().strings, before.strings);
    }
}

TEST_F(PrefsTest, NoPreferencesFolderStopsStartUp)
{
    // No folder can be made beneath a plain file, whatever rights the test runs with, so this
    // fails on any account.
    ASSERT_TRUE(TempFolders::WriteAll(folders.Root() + QStringLiteral("/plain file"), "x"));
    Locations::SetPreferencesFolderForTesting(folders.Root() + QStringLiteral("/plain file/config"));
    const QString message = QStringLiteral("Quillmark Manager cannot access the Preferences folder and cannot continue.");

    EXPECT_FALSE(Prefs::ReadPrefs());
    EXPECT_EQ(prompter->Messages(), QStringList{message});
    EXPECT_FALSE(Prefs::WritePrefs());
    // Each failing call reports for itself, so the second adds the same message again.
    EXPECT_EQ(prompter->Messages(), (QStringList{message, message}));
    EXPECT_FALSE(QFileInfo::exists(ConfigPath()));
}

TEST_F(PrefsTest, FailedWriteIsReportedAndKeepsTheArrays)
{
    Prefs::StringPrefs(9) = QStringLiteral("Kunde");
    // A folder where the file should be: the write cannot replace it.
    ASSERT_TRUE(QDir().mkpath(PrefsPath()));
    EXPECT_FALSE(Prefs::WritePrefs());
    // The file by name, why, and that the file keeps what it held.
    ASSERT_EQ(prompter->Messages().size(), 1);
    const QString told = prompter->Messages().front();
    // Only the beginning and the end are compared; the reason between them is left open.
    EXPECT_TRUE(told.startsWith(QStringLiteral("There was a problem saving your Preferences file. The preferences "
                                               "file \"") +
                                QDir::toNativeSeparators(PrefsPath()) + QStringLiteral("\" could not be written: ")))
        << told.toStdString();
    EXPECT_TRUE(told.endsWith(QStringLiteral(". Nothing was saved: the file keeps the preferences it held before.")))
        << told.toStdString();
    EXPECT_EQ(Prefs::StringPrefs(9), QStringLiteral("Kunde"));
    // The configuration file is written even though the preferences file could not be.
    EXPECT_TRUE(QFileInfo::exists(ConfigPath()));
}

TEST_F(PrefsTest, CharactersXmlCannotCarryAreDroppedSoTheFileStaysReadable)
{
    QString value = QStringLiteral("a");
    value += QChar(0x01);
    value += QStringLiteral("b");
    value += QChar(0xFFFE);
    value += QChar(0xD800);  // a lone surrogate
    value += QStringLiteral("c\td");
    Prefs::StringPrefs(9) = value;
    ASSERT_TRUE(Prefs::WritePrefs());
    expectWellFormed(PrefsPath());
    Prefs::ResetArrays();
    ASSERT_TRUE(Prefs::ReadPrefs());
    // The tab stays because XML allows it, unlike the other control character; the rest of the
    // text closes up around what was dropped.
    EXPECT_EQ(Prefs::StringPrefs(9), QStringLiteral("abc\td"));
    EXPECT_TRUE(prompter->Log().empty());
}

TEST(PrefsSupportNumbers, AnIntegerIsHeldAtItsEndsAndAnIndexBeyondAnyIsRefused)
{
    // A fraction is cut off, text without a number gives 0, and a number too large either way
    // stops at the end of the int range.
    const struct {
        const char* text;
        int integer;
    } integers[] = {{"12.7", 12}, {"-3", -3}, {"abc", 0}, {"99999999999", INT_MAX}, {"-99999999999", INT_MIN}};
    for (const auto& c : integers)
        EXPECT_EQ(PrefsSupport::LeadingInteger(QString::fromLatin1(c.text)), c.integer) << c.text;

    // 1000000 is the highest index accepted and 1000001 already gives -1. 4294967308 is 2^32 + 12,
    // which would pass for index 12 if it wrapped, and the last name has more digits than any
    // built-in integer holds. A name with no number gives 0, not -1.
    const struct {
        const char* name;
        int index;
    } names[] = {{"sho-12", 12}, {"str-72-x", 72}, {"plain", 0}, {"sho-abc", 0},
                 {"sho-1000000", 1000000}, {"sho-1000001", -1}, {"sho-4294967308", -1},
                 {"sho-99999999999999999999999999999999999999999999999999999999999999999999999999999999", -1}};
    for (const auto& c : names)
        EXPECT_EQ(PrefsSupport::IndexFromName(QString::fromLatin1(c.name)), c.index) << c.name;
}
