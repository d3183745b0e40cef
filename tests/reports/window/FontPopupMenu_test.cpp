// The font pop-up: its rows and the font it selects.
#include "reports/window/FontPopupMenu.h"

#include "reports/window/items/ReportFonts.h"

#include <gtest/gtest.h>

TEST(FontPopupMenu, FillingAndSettingTheFont)
{
    const QString system = ReportFonts::Family(QStringLiteral("System"));
    const QStringList families{QStringLiteral("Alpha Sans"), QString(), QStringLiteral("Beta Serif"), system,
                               QStringLiteral("beta serif")};
    struct Case {
        const char* font;
        int row;
    };
    // Rows skip the empty name; the last match wins; no match: the first.
    const Case cases[] = {{"Beta Serif", 3}, {"BETA SERIF", 3}, {"Alpha Sans", 0}, {"Missing", 0},
                          {"System", 2},     {"", 2}};
    FontPopupMenu menu;
    for (const Case& k : cases) {
        menu.Fill(QString::fromLatin1(k.font), families);
        EXPECT_EQ(menu.count(), 4) << k.font;
        EXPECT_EQ(menu.currentIndex(), k.row) << k.font;
    }
    menu.Fill(QStringLiteral("Alpha Sans"), families);
    menu.SetFont(QStringLiteral("beta SERIF"));
    EXPECT_EQ(menu.currentIndex(), 1) << "the first row of the name";
    menu.SetFont(QStringLiteral("Missing"));
    EXPECT_EQ(menu.currentIndex(), 1);
    menu.SetFont(QStringLiteral("System"));
    EXPECT_EQ(menu.currentIndex(), 1) << "no stand-in here";

    // The installed families: the fonts this system has.
    menu.init(QStringLiteral("System"), true);
    EXPECT_GT(menu.count(), 0);
}
