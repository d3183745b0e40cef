// The QuickInvoice and QuickReport settings files are outside input: their
// numbers and their shape are bounded before anything is built from them.
#include "core/QuickSettingsFile.h"

#include "support/TempFolders.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <climits>

namespace {

// A settings element nested inside the given number of wrapper elements.
QByteArray nested(int levels)
{
    // For 2 levels the text after the declaration is <a><a><Settings Type="1"/></a></a>. It is
    // well-formed at every depth, so only the depth can be the reason for a refusal.
    QByteArray bytes = "<?xml version=\"1.0\"?>";
    for (int i = 0; i < levels; ++i)
        bytes += "<a>";
    bytes += "<Settings Type=\"1\"/>";
    for (int i = 0; i < levels; ++i)
        bytes += "</a>";
    return bytes;
}

} // namespace

TEST(QuickSettingsFile, ANumberIsItsLeadingWholeNumberOrNothingWhenItFitsNoInt)
{
    // Blanks and a plus sign in front are passed over, and reading stops at the first character
    // that cannot continue the number, so "12.9x" gives 12. A number too large for an int gives 0
    // and is not cut to the nearest limit: 2147483647 is kept, one more is 0.
    const struct {
        const char* text;
        int number;
    } cases[] = {
        {"12", 12},         {" +7 ", 7},        {"-3", -3},
        {"12.9x", 12},      {"", 0},            {"abc", 0},
        {"2147483647", INT_MAX},
        {"2147483648", 0},  {"12345678901", 0}, {"-99999999999", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QuickSettingsFile::LeadingNumber(QString::fromLatin1(c.text)), c.number) << c.text;
}

TEST(QuickSettingsFile, AFileNestedDeeperThanItsFormatIsRefusedBeforeItIsBuilt)
{
    TempFolders folders;
    const QString path = folders.Root() + QStringLiteral("/s.xml");
    // The accepted depth ends somewhere between 8 and 40 wrappers. The last row has 30000, at 7
    // bytes for each pair of tags about 210,000 bytes.
    const struct {
        int levels;
        bool read;
    } cases[] = {{0, true}, {8, true}, {40, false}, {30000, false}};
    for (const auto& c : cases) {
        const QByteArray bytes = nested(c.levels);
        // Keeps the row about depth: a text over the byte bound would be refused as TooLarge and
        // not as NotXml.
        ASSERT_LE(bytes.size(), QuickSettingsFile::kMaxFileBytes);
        ASSERT_TRUE(TempFolders::WriteAll(path, bytes));
        QuickSettingsFile::LoadError why = QuickSettingsFile::LoadError::None;
        const std::optional<QDomDocument> doc = QuickSettingsFile::Load(path, &why);
        EXPECT_EQ(doc.has_value(), c.read) << c.levels;
        EXPECT_EQ(why, c.read ? QuickSettingsFile::LoadError::None : QuickSettingsFile::LoadError::NotXml) << c.levels;
        // The bytes alone, read in memory, get the same answer.
        QuickSettingsFile::LoadError parsed = QuickSettingsFile::LoadError::Missing;
        // The variable parsed starts as Missing, which neither outcome here gives, so the next
        // comparison also proves that Parse writes None on success.
        EXPECT_EQ(QuickSettingsFile::Parse(bytes, &parsed).has_value(), c.read) << c.levels;
        EXPECT_EQ(parsed, why) << c.levels;
    }
}

TEST(QuickSettingsFile, BytesReadInMemoryKeepTheFileBound)
{
    QByteArray bytes = "<Settings Title=\"";
    // The filler alone is as long as the bound, so the tag around it takes the text over. The XML
    // is well-formed, which leaves size as the only ground for refusal.
    bytes += QByteArray(QuickSettingsFile::kMaxFileBytes, 'x');
    bytes += "\"/>";
    QuickSettingsFile::LoadError why = QuickSettingsFile::LoadError::None;
    EXPECT_FALSE(QuickSettingsFile::Parse(bytes, &why).has_value());
    EXPECT_EQ(why, QuickSettingsFile::LoadError::TooLarge);
    // The variable still holds TooLarge from the call before, so Parse has to overwrite it.
    EXPECT_FALSE(QuickSettingsFile::Parse("<Settings", &why).has_value());
    EXPECT_EQ(why, QuickSettingsFile::LoadError::NotXml);
}

TEST(QuickSettingsFile, ADeclaredEntityIsNeverExpanded)
{
    TempFolders folders;
    const QString path = folders.Root() + QStringLiteral("/s.xml");
    // The XML is well-formed and the entity harmlessly short, so the refusal comes from the
    // declaration. The whole document is turned away, not loaded with the title left as it stands.
    ASSERT_TRUE(TempFolders::WriteAll(path, "<?xml version=\"1.0\"?><!DOCTYPE s [<!ENTITY e \"x\">]>"
                                            "<Settings Title=\"&e;\"/>"));
    EXPECT_FALSE(QuickSettingsFile::Load(path).has_value());
}
