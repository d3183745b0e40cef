// The page sections and the letters layouts store them by.
#include "reports/window/items/LayoutSection.h"

#include <gtest/gtest.h>

namespace {

// Each row is read both ways, from section to letter and from letter back to section, so a section
// written to a layout comes back as itself.
TEST(LayoutSection, EachSectionHasOneStoredLetter)
{
    struct Case {
        LayoutSection section;
        const char* letter;
    };
    const Case cases[] = {{LayoutSection::Header, "H"},        {LayoutSection::Body, "B"},
                          {LayoutSection::Footer, "F"},        {LayoutSection::ColumnHeading, "C"},
                          {LayoutSection::Subtotal, "S"},      {LayoutSection::Other, ""}};
    for (const Case& c : cases) {
        EXPECT_EQ(SectionLetter(c.section), QLatin1String(c.letter));
        EXPECT_EQ(SectionOf(QLatin1String(c.letter)), c.section) << c.letter;
    }
}

// SectionOf takes only the exact stored letter, while SectionOfFirstLetter ignores case and
// whatever follows the first letter. So "header" is Other to the first and Header to the second. A
// letter that belongs to no section, such as X, is Other to both.
TEST(LayoutSection, ARowNamesItsSectionByItsFirstLetterInEitherCase)
{
    struct Case {
        const char* text;
        LayoutSection exact;
        LayoutSection firstLetter;
    };
    const Case cases[] = {
        {"H", LayoutSection::Header, LayoutSection::Header},
        {"header", LayoutSection::Other, LayoutSection::Header},
        {"f", LayoutSection::Other, LayoutSection::Footer},
        {"Body", LayoutSection::Other, LayoutSection::Body},
        {"X", LayoutSection::Other, LayoutSection::Other},
        {"", LayoutSection::Other, LayoutSection::Other},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SectionOf(QLatin1String(c.text)), c.exact) << c.text;
        EXPECT_EQ(SectionOfFirstLetter(QLatin1String(c.text)), c.firstLetter) << c.text;
    }
}

} // namespace
