/*
 * Tests the preference arrays and their defaults on top of the fixture, which leaves the arrays
 * empty before each test. GetDefaultString is checked first by itself and then serves as the
 * measure for the strings that InitPrefs stores. InitPrefs leaves the chart colours at zero;
 * InitChartColors fills them in a separate call. Many checks use plain numbers and not handles, so
 * they also hold the numbering in place.
 */
#include "PrefsTestSupport.h"

#include "core/ErrorException.h"
#include "core/RuntimeException.h"

#include <QFileInfo>

// The highest number accepted is a last index and not a size: StringPrefs takes 125 and throws at
// 126. A negative index throws as well and does not wrap round.
TEST_F(PrefsTest, ArraysHaveTheirBoundsAndNoMore)
{
    EXPECT_NO_THROW(Prefs::BoolPrefs(200));
    EXPECT_NO_THROW(Prefs::ShortPrefs(200));
    EXPECT_NO_THROW(Prefs::StringPrefs(125));
    EXPECT_NO_THROW(Prefs::DoublePrefs(100));
    EXPECT_NO_THROW(Prefs::BytePrefs(100));
    EXPECT_NO_THROW(Prefs::ShowFldPrefs(50));
    EXPECT_THROW(Prefs::StringPrefs(126), OutOfBoundsException);
    EXPECT_THROW(Prefs::ShowFldPrefs(51), OutOfBoundsException);
    EXPECT_THROW(Prefs::BoolPrefs(201), OutOfBoundsException);
    EXPECT_THROW(Prefs::ShortPrefs(-1), OutOfBoundsException);
    EXPECT_THROW(Prefs::DoublePrefs(101), OutOfBoundsException);
    EXPECT_THROW(Prefs::BytePrefs(101), OutOfBoundsException);
}

TEST_F(PrefsTest, SplitSettingsHaveFreeIndicesOfTheirOwn)
{
    // Each of these needs an entry apart from the three settings compared below, or writing one
    // would overwrite the other. The empty default keeps a first run from filling it with text.
    const int added[] = {Prefs::kReportBackground.index, Prefs::kInvoiceBackground.index,
                         Prefs::kAccountEdgePassword.index};
    for (int index : added) {
        EXPECT_LE(index, Prefs::kStringPrefsMax);
        EXPECT_TRUE(Prefs::GetDefaultString(index).isEmpty()) << index;
        EXPECT_NE(index, Prefs::kExportColumnOrder.index);
        EXPECT_NE(index, Prefs::kAccountEdgeFile.index);
        EXPECT_NE(index, Prefs::kTimeTerm.index);
    }
}

TEST_F(PrefsTest, DefaultStrings)
{
    struct Case {
        int index;
        bool legal;
        const char* expected;
    };
    // The indices -1 and 126 lie outside the array, yet GetDefaultString answers them with an
    // empty text where StringPrefs throws. The legal flag changes only some texts: 37 turns from
    // "Project report" into "Matter report", while 10 stays "Project".
    const Case cases[] = {
        {0, false, ""},
        {1, false, ""},
        {3, false, ""},
        {6, false, ""},
        {19, false, ""},
        {26, false, ""},
        {96, false, ""},
        {125, false, ""},
        {-1, false, ""},
        {126, false, ""},
        {10, false, "Project"},
        {10, true, "Project"},
        {37, false, "Project report"},
        {38, false, "Multi-project report"},
        {39, false, "Project Summary"},
        {40, false, "Multi-project Summary"},
        {37, true, "Matter report"},
        {38, true, "Multi-matter report"},
        {39, true, "Matter Summary"},
        {40, true, "Multi-matter Summary"},
        {23, false, "Invoice"},
        {68, false, "Invoice"},
        {4, false, "System"},
        {77, false, "System"},
        {82, false, "Net due on"},
        {89, false, "Time"},
        {90, false, "Expense"},
        {46, false, "Standard Hourly Rate"},
        {8, false, "Employee"},
        {95, false, "Project Totals Report"},
        {2, false, "$"},
    };
    for (const Case& c : cases) {
        // Set before each call, since the wording depends on this preference at the moment of
        // asking and the previous row may have left it different.
        Prefs::BoolPrefs(Prefs::kLegalTerms) = c.legal;
        // Qt treats a null QString and an empty one as equal, so the rows expecting "" accept
        // either.
        EXPECT_EQ(Prefs::GetDefaultString(c.index), QString::fromUtf8(c.expected)) << c.index << " legal " << c.legal;
    }
}

TEST_F(PrefsTest, CurrencySymbolFollowsTheLocale)
{
    // Replaces the locale the fixture pinned; TearDown puts the earlier one back. The symbol
    // follows at once, with no reset of the arrays between.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(Prefs::GetDefaultString(2), QStringLiteral("€"));
}

TEST_F(PrefsTest, InitPrefsSetsTheFirstRunDefaults)
{
    Prefs::InitPrefs();
    for (int i = 0; i <= 22; ++i)
        EXPECT_TRUE(Prefs::BoolPrefs(i)) << i;
    EXPECT_TRUE(Prefs::BoolPrefs(40));
    // The first entry after the run 0 to 22, so this shows where the run of true values ends.
    EXPECT_FALSE(Prefs::BoolPrefs(23));
    EXPECT_FALSE(Prefs::BoolPrefs(124));

    // The pairs for 0 and 78 check entries that must still read 0 beside those that receive a
    // value.
    const std::pair<int, int> shorts[] = {{7, 1001}, {13, 60}, {14, 65}, {15, 65}, {16, 70}, {17, 60},
                                          {18, 50},  {19, 50}, {80, 640}, {81, 505}, {0, 0},  {78, 0}};
    for (const auto& [index, value] : shorts)
        EXPECT_EQ(Prefs::ShortPrefs(index), value) << index;
    EXPECT_EQ(Prefs::BytePrefs(53), 2);
    // Going through the whole range also covers the entries whose default is empty.
    for (int i = 0; i <= Prefs::kStringPrefsMax; ++i)
        EXPECT_EQ(Prefs::StringPrefs(i), Prefs::GetDefaultString(i)) << i;
    // The chart colours come with the reading, not with the defaults.
    EXPECT_EQ(Prefs::DoublePrefs(26), 0.0);
    // The fixture set the version to 0, so InitPrefs has to bring it up to date.
    EXPECT_EQ(Prefs::PrefsVersion(), Prefs::kPrefsFileVersion);
    // The Boolean defaults are written on the way.
    EXPECT_TRUE(QFileInfo::exists(PrefsPath()));
}

TEST_F(PrefsTest, AssureStringFillsOnlyAnEmptyEntry)
{
    Prefs::StringPrefs(73) = QStringLiteral("Guthaben");
    // Entry 73 holds a text and keeps it, 75 is empty and receives its default, and 72 stays empty
    // because there is no text to give it.
    Prefs::AssureString(73);
    Prefs::AssureString(75);
    Prefs::AssureString(72);
    EXPECT_EQ(Prefs::StringPrefs(73), QStringLiteral("Guthaben"));
    EXPECT_EQ(Prefs::StringPrefs(75), QStringLiteral("Balance"));
    EXPECT_EQ(Prefs::StringPrefs(72), QString());
    // The failure is expected as an ErrorException here, while direct access to the array is held
    // to OutOfBoundsException.
    EXPECT_THROW(Prefs::AssureString(126), ErrorException);
}

TEST_F(PrefsTest, ChartColors)
{
    Prefs::InitChartColors();
    const std::pair<int, double> colors[] = {{26, 10735620}, {31, 29547}, {33, 8514}, {40, 14592}};
    for (const auto& [index, value] : colors)
        EXPECT_EQ(Prefs::DoublePrefs(index), value) << index;
    // Entries 26 to 40 make 15 colours. The fixture left them at 0, so a value other than 0 shows
    // that the call filled each one.
    for (int i = 26; i <= 40; ++i)
        EXPECT_NE(Prefs::DoublePrefs(i), 0.0) << i;
}
