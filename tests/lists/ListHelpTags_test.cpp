// The help tags of the list manager's New, Edit and Delete buttons.
#include "core/Prefs.h"
#include "lists/ListHelpTags.h"

#include <gtest/gtest.h>

TEST(ListHelpTags, EachListNamesItsKindOfListing)
{
    Prefs::ResetArrays();
    struct Case {
        int list;
        bool legalTerms;
        std::optional<ListHelpTags> tags;
    } cases[] = {
        {0, false, ListHelpTags{"New client listing", "Edit selected client", "Delete selected client"}},
        {1, false, ListHelpTags{"New project listing", "Edit selected project", "Delete selected project"}},
        {1, true, ListHelpTags{"New matter listing", "Edit selected matter", "Delete selected matter"}},
        {2, false,
         ListHelpTags{"New billing category", "Edit selected billing category", "Delete selected billing category"}},
        {3, false, ListHelpTags{"New markup listing", "Edit selected markup", "Delete selected markup"}},
        {4, false,
         ListHelpTags{"New timekeeper listing.", "Edit selected timekeeper listing",
                      "Delete selected timekeeper listing."}},
        {5, false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        Prefs::BoolPrefs(Prefs::kLegalTerms) = c.legalTerms;
        const std::optional<ListHelpTags> tags = ListHelpTags::For(c.list);
        ASSERT_EQ(tags.has_value(), c.tags.has_value());
        if (tags) {
            EXPECT_EQ(tags->newTag, c.tags->newTag);
            EXPECT_EQ(tags->editTag, c.tags->editTag);
            EXPECT_EQ(tags->deleteTag, c.tags->deleteTag);
        }
    }
    Prefs::ResetArrays();
}
