// The help tags of the list manager's New, Edit and Delete buttons.
#include "core/Prefs.h"
#include "lists/ListHelpTags.h"

#include <gtest/gtest.h>

// There is no fixture here, so the test resets the preferences itself, before the cases and after
// them. Texts must match to the character: for timekeepers the New and Delete tags end with a full
// stop and the Edit tag does not.
TEST(ListHelpTags, EachListNamesItsKindOfListing)
{
    Prefs::ResetArrays();
    struct Case {
        int list;
        bool legalTerms;
        // Empty for a number that is no list, such as 5.
        std::optional<ListHelpTags> tags;
    } cases[] = {
        {0, false, ListHelpTags{QStringLiteral("New client listing"), QStringLiteral("Edit selected client"), QStringLiteral("Delete selected client")}},
        {1, false, ListHelpTags{QStringLiteral("New project listing"), QStringLiteral("Edit selected project"), QStringLiteral("Delete selected project")}},
        {1, true, ListHelpTags{QStringLiteral("New matter listing"), QStringLiteral("Edit selected matter"), QStringLiteral("Delete selected matter")}},
        {2, false,
         ListHelpTags{QStringLiteral("New billing category"), QStringLiteral("Edit selected billing category"), QStringLiteral("Delete selected billing category")}},
        {3, false, ListHelpTags{QStringLiteral("New markup listing"), QStringLiteral("Edit selected markup"), QStringLiteral("Delete selected markup")}},
        {4, false,
         ListHelpTags{QStringLiteral("New timekeeper listing."), QStringLiteral("Edit selected timekeeper listing"),
                      QStringLiteral("Delete selected timekeeper listing.")}},
        {5, false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        // Set before asking, since it turns project into matter for list 1.
        Prefs::BoolPrefs(Prefs::kLegalTerms) = c.legalTerms;
        const std::optional<ListHelpTags> tags = ListHelpTags::For(c.list);
        // Stops the test on a mismatch, because reading a tag through an empty optional below
        // would be undefined.
        ASSERT_EQ(tags.has_value(), c.tags.has_value());
        if (tags) {
            EXPECT_EQ(tags->newTag, c.tags->newTag);
            EXPECT_EQ(tags->editTag, c.tags->editTag);
            EXPECT_EQ(tags->deleteTag, c.tags->deleteTag);
        }
    }
    Prefs::ResetArrays();
}
