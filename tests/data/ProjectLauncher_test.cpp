/*
 * Builds Mac bookmarks and alias records byte by byte, wraps them as Base64 lines and checks which
 * path ProjectLauncher::Resolve finds in them. A second test sends such values through
 * ProjectListing and a real data file, comparing what Launcher returns with what Save leaves in
 * the row. An unreadable reference reads as empty, yet its stored text has to survive a save.
 */
#include "data/ProjectLauncher.h"

#include "data/DBOps.h"
#include "data/OBDataBase.h"
#include "data/ProjectListing.h"
#include "data/RecordSet.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Least significant byte first: 0x0101 is appended as 01 01 00 00.
void putLE(QByteArray& b, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b.append(char((v >> (8 * i)) & 0xff));
}

void putBE16(QByteArray& b, int v)
{
    b.append(char((v >> 8) & 0xff));
    b.append(char(v & 0xff));
}

// A bookmark as the Mac writes one, holding only the path components.
QByteArray bookmark(const QStringList& components)
{
    QByteArray data; // offsets are counted from here
    putLE(data, 0);  // first table of contents, set below
    QList<quint32> offsets;
    for (const QString& c : components) {
        offsets << quint32(data.size());
        const QByteArray utf8 = c.toUtf8();
        putLE(data, quint32(utf8.size()));
        putLE(data, 0x0101);
        data.append(utf8);
        // The padding starts the next item on a multiple of four, while the length field keeps the
        // unpadded size. "Über.key" is 9 bytes in UTF-8 and gets three zero bytes.
        while (data.size() % 4)
            data.append('\0');
    }
    // Each array entry is the offset of a component's length field, counted from the start of data
    // and not from the header.
    const quint32 array = quint32(data.size());
    putLE(data, quint32(4 * offsets.size()));
    putLE(data, 0x0601);
    for (quint32 o : offsets)
        putLE(data, o);
    const quint32 toc = quint32(data.size());
    putLE(data, 32);
    putLE(data, 0xfffffffe);
    putLE(data, 1);
    putLE(data, 0);
    putLE(data, 2);
    putLE(data, 0x1005); // another key first
    putLE(data, array);
    putLE(data, 0);
    putLE(data, 0x1004);
    putLE(data, array);
    putLE(data, 0);
    QByteArray tocField;
    putLE(tocField, toc);
    // The table's position is known only now. Four bytes replace four bytes, so the offsets
    // already written stay right.
    data.replace(0, 4, tocField);
    QByteArray header("book");
    putLE(header, quint32(48 + data.size()));
    putLE(header, 0x10040000);
    putLE(header, 48);
    // 16 bytes are written so far, so 32 zero bytes follow and the data starts at 48, as the
    // header says.
    header.append(QByteArray(48 - header.size(), '\0'));
    return header + data;
}

// An alias record of version 3 with the path and mount point tags.
QByteArray alias(const QByteArray& path, const QByteArray& mount)
{
    // The explicit length is needed because a plain literal would end at its first zero byte.
    QByteArray b("\0\0\0\0", 4);
    putBE16(b, 0); // size, set below
    putBE16(b, 3);
    b.append(QByteArray(58 - b.size(), '\0'));
    // The length field leaves out the pad byte: the mount point "/" is stored with length 1 but
    // takes two bytes.
    for (const auto& [tag, value] : {std::pair{18, path}, std::pair{19, mount}}) {
        putBE16(b, tag);
        putBE16(b, int(value.size()));
        b.append(value);
        if (value.size() % 2)
            b.append('\0');
    }
    putBE16(b, -1);
    putBE16(b, 0);
    return b;
}

QString base64Lines(const QByteArray& bytes)
{
    const QString text = QString::fromLatin1(bytes.toBase64());
    QStringList lines;
    for (int i = 0; i < text.size(); i += 76)
        lines << text.mid(i, 76);
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace

TEST(ProjectLauncher, StoredValuesResolveToPaths)
{
    const QString appDir = QDir(QCoreApplication::applicationDirPath()).absolutePath();
    // The 60 letters push the Base64 text past 76 characters, so it is sure to hold a line break;
    // the "ö" needs UTF-8.
    const QString longPath = QStringLiteral("/Users/anna/Documents/Clients/Smith & Söhne/") + QString(60, u'x') +
                             QStringLiteral("/brief.pages");
    struct Case {
        const char* what;
        QString stored;
        QString path;
    };
    // The truncated bookmark keeps the 48 header bytes and 12 bytes of data. It ends just before
    // the component's name, and its table offset points past the end.
    const Case cases[] = {
        {"empty", QString(), QString()},
        {"plain path", QStringLiteral("/opt/tools/run.sh"), QStringLiteral("/opt/tools/run.sh")},
        {"Windows path", QStringLiteral("C:/Tools/run.exe"), QStringLiteral("C:/Tools/run.exe")},
        {"relative path", QStringLiteral("tools/run.sh"), appDir + QStringLiteral("/tools/run.sh")},
        {"Base64 path in lines", base64Lines(longPath.toUtf8()), longPath},
        {"bookmark", base64Lines(bookmark({QStringLiteral("Users"), QStringLiteral("anna"), QStringLiteral("Über.key")})),
         QStringLiteral("/Users/anna/Über.key")},
        {"alias on the start volume", base64Lines(alias("Users/anna/a.txt", "/")), QStringLiteral("/Users/anna/a.txt")},
        {"alias on another volume", base64Lines(alias("/Jobs/b.txt", "/Volumes/Work")),
         QStringLiteral("/Volumes/Work/Jobs/b.txt")},
        {"unreadable reference", base64Lines(QByteArray("\x01\x02\x03\x04\x05\x06\x07\x08\x09", 9)), QString()},
        {"truncated bookmark", base64Lines(bookmark({QStringLiteral("a")}).left(60)), QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProjectLauncher::Resolve(c.stored), c.path) << c.what;
}

TEST(ProjectLauncher, ProjectKeepsItsLauncherAndAnUnreadableReferenceUnchanged)
{
    TempFolders folders;
    ScriptedPrompter::Scope prompter;
    const QString path = folders.DataFile(QStringLiteral("Launcher Test.qm7m"));
    ASSERT_TRUE(DBOps::NewDataFile(path));
    ASSERT_TRUE(DBOps::OpenDataFile(path));
    OBDataBase* db = DBOps::DataDB();
    const QString unreadable = base64Lines(QByteArray(100, '\x07'));
    ASSERT_TRUE(db->Execute(QStringLiteral("INSERT INTO ProjectTable (pr_ID, pr_Client, pr_JobNum, pr_Name, "
                                           "pr_Launcher) VALUES (1, 1, 'J', 'Old', ?), (2, 1, 'K', 'New', ?)"),
                            {unreadable, base64Lines(QByteArrayLiteral("/Applications/Tool.app"))}));
    auto load = [&](int id) {
        auto rs = db->DBSelect(QStringLiteral("SELECT * FROM ProjectTable WHERE pr_ID = ?"), {id});
        return std::make_unique<ProjectListing>(db, *rs);
    };
    // Reads the raw column, bypassing ProjectListing, which would show an unreadable value as
    // empty.
    auto stored = [&](int id) {
        auto rs = db->DBSelect(QStringLiteral("SELECT pr_Launcher FROM ProjectTable WHERE pr_ID = ?"), {id});
        return rs->IdxField(0).toString();
    };

    auto old = load(1);
    EXPECT_TRUE(old->Launcher().isEmpty());
    ASSERT_TRUE(old->Save());
    EXPECT_EQ(stored(1), unreadable);

    // A readable reference is stored again as a plain path.
    auto mac = load(2);
    EXPECT_EQ(mac->Launcher(), QStringLiteral("/Applications/Tool.app"));
    ASSERT_TRUE(mac->Save());
    EXPECT_EQ(stored(2), QStringLiteral("/Applications/Tool.app"));

    // Once a launcher is set, the unreadable text is given up: clearing the launcher afterwards
    // stores an empty value and does not bring it back.
    old->SetLauncher(QStringLiteral("/opt/x"));
    ASSERT_TRUE(old->Save());
    EXPECT_EQ(stored(1), QStringLiteral("/opt/x"));
    old->SetLauncher(QString());
    ASSERT_TRUE(old->Save());
    EXPECT_EQ(stored(1), QString());
    EXPECT_TRUE(load(1)->Launcher().isEmpty());

    // DBOps holds both beyond this test, so they are cleared before the temp folder goes out of
    // scope.
    DBOps::SetStandardRateCategory(nullptr);
    DBOps::SetDataDB(nullptr);
}
