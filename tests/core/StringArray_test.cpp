/*
 * Tests a list of texts whose positions count from 1, because slot 0 of its storage holds an empty
 * placeholder. Count leaves the placeholder out while All includes it, so a list of three has four
 * stored texts. The two helpers build a list and read it back through its public methods, which
 * lets the tests compare plain QStringLists. Much of the rest concerns the edges: position 0, the
 * one just past the end, and those beyond.
 */
#include "core/StringArray.h"

#include "core/ErrorException.h"
#include "core/RuntimeException.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// Passes true so that empty texts are kept; with false they would be dropped and later elements
// would move down a position.
StringArray ListOf(const QStringList& texts)
{
    StringArray list;
    for (const QString& text : texts)
        list.Append(text, true);
    return list;
}

// Runs from 1 to Count inclusive. Starting at 0 would add the placeholder as a first element.
QStringList Elements(const StringArray& list)
{
    QStringList texts;
    for (int i = 1; i <= list.Count(); ++i)
        texts.append(list.Get(i));
    return texts;
}

} // namespace

TEST(StringArray, NewAndReboundListsAreEmpty)
{
    StringArray list;
    EXPECT_EQ(list.Count(), 0);
    // Position 1 of an empty list is Count + 1, where Get answers with an empty text and does not
    // fail. Position 0 reads the placeholder.
    EXPECT_EQ(list.Get(1), QString());
    EXPECT_EQ(list.Get(0), QString());

    StringArray sized(3);
    EXPECT_EQ(sized.Count(), 3);
    EXPECT_EQ(Elements(sized), QStringList({QStringLiteral(""), QStringLiteral(""), QStringLiteral("")}));
    // Rebound sets the number of elements, not of stored texts, so 0 still leaves one text in the
    // storage.
    sized.Rebound(0);
    EXPECT_EQ(sized.Count(), 0);
    EXPECT_EQ(sized.All().size(), 1); // the placeholder stays
}

TEST(StringArray, AppendRefusesEmptyUnlessAllowed)
{
    StringArray list;
    // The flag matters only for an empty text: here it is dropped, with true it is stored, and "a"
    // goes in although the flag is false.
    list.Append(QString(), false);
    EXPECT_EQ(list.Count(), 0);
    list.Append(QString(), true);
    EXPECT_EQ(list.Count(), 1);
    list.Append(QStringLiteral("a"), false);
    EXPECT_EQ(Elements(list), QStringList({QStringLiteral(""), QStringLiteral("a")}));
    EXPECT_EQ(list.Get(list.Count() + 1), QString());
}

TEST(StringArray, FindWholeTextsFromThePlaceholder)
{
    StringArray list = ListOf({QStringLiteral("Client"), QStringLiteral("category")});
    struct Case {
        QString text;
        int position;
    };
    // Case is ignored but the whole text must match, so "CATEGORY" gives 2 and "Cli" does not find
    // "Client". The search begins at slot 0, so an empty text gives 0: not the -1 of a miss, yet
    // no element either. A caller looking for an element has to test for more than 0.
    const Case cases[] = {
        {QString(), 0}, // the placeholder
        {QStringLiteral("client"), 1},
        {QStringLiteral("CATEGORY"), 2},
        {QStringLiteral("Cli"), -1},
        {QStringLiteral("missing"), -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(list.Find(c.text), c.position) << c.text.toStdString();
        EXPECT_EQ(list.IndexOf(c.text), c.position) << c.text.toStdString();
    }
}

TEST(StringArray, PromoteMovesToTheFront)
{
    StringArray list = ListOf({QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("a")});
    list.Promote(QStringLiteral("a"));
    EXPECT_EQ(Elements(list), QStringList({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    // A text not yet in the list is put in front as a new element, so the count goes from 3 to 4.
    list.Promote(QStringLiteral("d"));
    EXPECT_EQ(Elements(list), QStringList({QStringLiteral("d"), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    // An empty text changes nothing, although Find would report it at position 0.
    list.Promote(QString());
    EXPECT_EQ(Elements(list), QStringList({QStringLiteral("d"), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));

    // Only the first occurrence is taken out.
    StringArray twice = ListOf({QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("x")});
    // Taking out the first x leaves y, x, and putting it in front gives x, y, x again. Removing
    // both would leave only x, y.
    twice.Promote(QStringLiteral("x"));
    EXPECT_EQ(Elements(twice), QStringList({QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("x")}));
}

TEST(StringArray, SortKeepsThePlaceholderFirst)
{
    StringArray list = ListOf({QStringLiteral("b"), QStringLiteral("A"), QStringLiteral("c")});
    list.Sort();
    EXPECT_EQ(Elements(list), QStringList({QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("c")}));
    // Elements skips slot 0, so the storage is compared as well to show that the placeholder is
    // still there, once and in front.
    EXPECT_EQ(list.All(), QStringList({QStringLiteral(""), QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("c")}));

    StringArray two = ListOf({QStringLiteral("b"), QStringLiteral("a")});
    two.Sort();
    EXPECT_EQ(two.All().size(), 3);
    EXPECT_EQ(two.All().first(), QString());
}

TEST(StringArray, InsertSetRemove)
{
    StringArray list = ListOf({QStringLiteral("a"), QStringLiteral("b")});
    // Position 1 is before the first element but after the placeholder.
    list.Insert(QStringLiteral("z"), 1);
    EXPECT_EQ(Elements(list), QStringList({QStringLiteral("z"), QStringLiteral("a"), QStringLiteral("b")}));
    list.Set(2, QStringLiteral("A"));
    EXPECT_EQ(Elements(list), QStringList({QStringLiteral("z"), QStringLiteral("A"), QStringLiteral("b")}));
    list.Remove(1);
    EXPECT_EQ(Elements(list), QStringList({QStringLiteral("A"), QStringLiteral("b")}));
    // Count + 1 is the highest position Insert takes, and it adds the text at the end.
    list.Insert(QStringLiteral("end"), list.Count() + 1);
    EXPECT_EQ(Elements(list), QStringList({QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("end")}));
    // All() is the storage itself.
    list.All()[1] = QStringLiteral("shared");
    // The slot in All and the position in Get are the same number, since the placeholder takes
    // slot 0.
    EXPECT_EQ(list.Get(1), QStringLiteral("shared"));
}

TEST(StringArray, PositionsOutsideTheListFail)
{
    StringArray list = ListOf({QStringLiteral("a")});
    // With one element, 2 is Count + 1. Get and Insert accept that position, but Set and Remove
    // need an element that exists. Wrapping the calls lets one loop run each of them inside
    // EXPECT_THROW.
    const std::function<void()> failing[] = {
        [&] { (void)list.Get(-1); },
        [&] { list.Set(2, QStringLiteral("x")); },
        [&] { list.Set(-1, QStringLiteral("x")); },
        [&] { list.Remove(2); },
        [&] { list.Remove(-1); },
        [&] { list.Rebound(-1); },
    };
    for (const auto& call : failing)
        EXPECT_THROW(call(), ErrorException);
    // Insert adds no label of its own: the failure arrives as it was raised.
    EXPECT_THROW(list.Insert(QStringLiteral("x"), 3), OutOfBoundsException);
    EXPECT_THROW(list.Insert(QStringLiteral("x"), -1), OutOfBoundsException);
    // None of the failed calls has changed the list.
    EXPECT_EQ(Elements(list), QStringList({QStringLiteral("a")}));
}
