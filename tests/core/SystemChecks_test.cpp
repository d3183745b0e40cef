/*
 * Checks the system version gate, the text encoding chosen from preferences, the splitting of
 * contact names and the client lookup in the address book. Most tests walk a table of inputs and
 * expected answers and name the failing input in the message. The version results and the
 * preferences outlive a single call, so the version test notes the old flag before each row and
 * the encoding test resets the preferences at both ends. The lookup test writes its own vCard
 * files into a temporary address book folder.
 */
#include "core/Prefs.h"
#include "core/SystemChecks.h"

#include "support/ScriptedPrompter.h"
#include "support/TempFolders.h"

#include <gtest/gtest.h>

TEST(SystemChecks, MacVersionCodes)
{
    const QString osx = QStringLiteral("This version of Quillmark Manager is designed to run only in Mac OS X.");
    const QString system8 = QStringLiteral("This application requires Mac System 8.0 or higher.");
    struct Case {
        quint32 code;
        float sysVers;
        bool answer;
        QString alert;
    };
    // The hex digits of the code are read as decimal ones: 0x1068 becomes 1068. The rows from 1000
    // up pass, 999 and 922 get the Mac OS X alert, and 755 gets the System 8 alert.
    const Case cases[] = {
        {0x1068, 1068, true, {}},
        {0x1000, 1000, true, {}},
        {0x0999, 999, false, osx},
        {0x0922, 922, false, osx},
        {0x0755, 755, false, system8},
    };
    for (const Case& c : cases) {
        // A new prompter for each row keeps an earlier row's alert and beep out of this row's
        // counts.
        ScriptedPrompter::Scope prompter;
        // A code below 800 must leave the flag alone, so its value is taken before the call. For
        // 0x0755 that is the false left by the 0x0922 row.
        const bool aquaBefore = Globals::HasAqua();
        EXPECT_EQ(Globals::CheckVersionCode(c.code), c.answer) << c.code;
        EXPECT_EQ(Globals::SysVers(), c.sysVers);
        if (c.sysVers >= 800)
            EXPECT_EQ(Globals::HasAqua(), c.sysVers >= 1000);
        else
            EXPECT_EQ(Globals::HasAqua(), aquaBefore); // left as it was
        EXPECT_EQ(prompter->Messages(), c.alert.isEmpty() ? QStringList() : QStringList{c.alert});
        EXPECT_EQ(prompter->Beeps(), c.alert.isEmpty() ? 0 : 1);
    }
}

TEST(SystemChecks, ThisSystemAlwaysPasses)
{
    ScriptedPrompter::Scope prompter;
    EXPECT_TRUE(Globals::CheckSysVers());
    EXPECT_GT(Globals::SysVers(), 0.0f);
    EXPECT_TRUE(Globals::HasAqua());
    EXPECT_TRUE(prompter->Log().empty());
}

TEST(SystemChecks, NoProcessHasACreatorCode)
{
    EXPECT_FALSE(CarbonDeclares::GetProcessByCreator(QStringLiteral("MACS")).has_value());
    // Has no result to compare; the test passes when the call returns although no process matches.
    Globals::BringAllWindowsToFront(QStringLiteral("MACS"));
}

TEST(SystemChecks, ExportImportEncodingFromThePreferences)
{
    Prefs::ResetArrays();
    struct Case {
        int which;
        int pref38;
        int pref53;
        TextEncoding::Kind expected;
    };
    // Selector 0 reads preference 38, while 1 and 5 read preference 53: {0, 3, 2} follows the 3
    // and gives Windows1252, not the Utf8 that 2 stands for. Values outside the known ones, such
    // as 7 and -1, fall to the system default, and the other preference is not tried instead.
    const Case cases[] = {
        {1, 0, 2, TextEncoding::Kind::Utf8},
        {1, 2, 7, TextEncoding::Kind::SystemDefault},
        {1, 0, 1, TextEncoding::Kind::Utf16},
        {5, 0, 3, TextEncoding::Kind::Windows1252},
        {1, 0, 0, TextEncoding::Kind::SystemDefault},
        {0, 3, 2, TextEncoding::Kind::Windows1252},
        {0, -1, 2, TextEncoding::Kind::SystemDefault},
    };
    for (const Case& c : cases) {
        Prefs::BytePrefs(38) = c.pref38;
        Prefs::BytePrefs(53) = c.pref53;
        EXPECT_EQ(Globals::GetExportImportEncoding(c.which).kind(), c.expected) << c.which << " " << c.pref53;
    }
    Prefs::ResetArrays();
}

TEST(SystemChecks, ContactNamesSplitLikeTheAddressBook)
{
    struct Case {
        const char* contact;
        const char* first;
        const char* last;
    };
    // The cut is at the last space: "Mary Ann Lee" gives "Mary Ann" and "Lee". Without a space the
    // whole text is the last name, and a trailing space leaves the last name empty. "Ann Lee Lee"
    // shows that the cut goes by position; deleting the last name's text wherever it occurs would
    // lose both.
    const Case cases[] = {
        {"Jane Doe", "Jane", "Doe"},
        {"Mary Ann Lee", "Mary Ann", "Lee"},
        {"Ann Lee Lee", "Ann Lee", "Lee"},
        {"Smith", "", "Smith"},
        {"", "", ""},
        {"Smith ", "Smith", ""},
    };
    for (const Case& c : cases) {
        const Globals::ContactName name = Globals::SplitContactName(QString::fromUtf8(c.contact));
        EXPECT_EQ(name.first, QString::fromUtf8(c.first)) << c.contact;
        EXPECT_EQ(name.last, QString::fromUtf8(c.last)) << c.contact;
    }
}

TEST(SystemChecks, ClientLookupInTheAddressBook)
{
    TempFolders folders;
    // In a vCard the N line puts the family name before the given name. The semicolon after the
    // organisation leaves an empty unit, which must not spoil the company match.
    const auto card = [](const char* family, const char* given, const char* org) {
        return QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nN:") + family + ";" + given + ";;;\r\nORG:" + org +
               ";\r\nEND:VCARD\r\n";
    };
    const QString book = Globals::AddressBookFolder();
    EXPECT_EQ(book, folders.DataFile(QStringLiteral("Address Book")));
    // The file's base name comes back as the record's id. The first two cards share a name and the
    // first and third a company, so "Jane Doe" at "Acme" finds a1 alone only if both are compared.
    TempFolders::WriteAll(book + QStringLiteral("/a1.vcf"), card("Doe", "Jane", "Acme"));
    TempFolders::WriteAll(book + QStringLiteral("/a2.vcf"), card("Doe", "Jane", "Other"));
    TempFolders::WriteAll(book + QStringLiteral("/a3.vcf"), card("Smith", "Tom", "Acme"));

    struct Case {
        const char* contact;
        const char* company;
        bool answered;
        QStringList ids;
    };
    // Case is ignored, a single word is matched as the family name, and an empty company does not
    // narrow the search. A search without a match answers with an empty list, whereas an empty
    // contact gives no answer at all.
    const Case cases[] = {
        {"Jane Doe", "Acme", true, {QStringLiteral("a1")}},
        {"jane doe", "ACME", true, {QStringLiteral("a1")}},
        {"Smith", "", true, {QStringLiteral("a3")}},
        {"Jane Doe", "Nobody", true, {}},
        {"", "Acme", false, {}},
    };
    for (const Case& c : cases) {
        const auto found = Globals::FindClientListingInAddressBook(QString::fromUtf8(c.contact), QString::fromUtf8(c.company));
        ASSERT_EQ(found.has_value(), c.answered) << c.contact;
        QStringList ids;
        for (const AddressBook::Record& r : found.value_or(QList<AddressBook::Record>()))
            ids.append(r.id);
        EXPECT_EQ(ids, c.ids) << c.contact;
    }
}

