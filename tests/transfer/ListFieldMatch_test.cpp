// The List Import window's decisions without the window: targets and their
// fields, the decoding a choice and a byte-order mark give, a line shown in
// the data order, the matching read back and the stepping through lines.
#include "core/Prefs.h"
#include "support/TempFolders.h"
#include "transfer/ListFieldMatch.h"

#include <gtest/gtest.h>

namespace {

using Cells = QList<ListFieldMatch::Cell>;

// Tests that need a list file write its exact bytes to a temporary folder and hand the path to a
// ListFieldMatch, which reads nothing usable until Load succeeds. No window and no data file take
// part.
class ListFieldMatchTest : public ::testing::Test {
protected:
    // Preferences are shared by the whole process. Resetting them before and after keeps the legal
    // terms one test switches on from renaming fields in another.
    ListFieldMatchTest() { Prefs::ResetArrays(); }
    ~ListFieldMatchTest() override { Prefs::ResetArrays(); }

    QString Write(const QByteArray& bytes) const
    {
        // The name is fixed, so repeated calls within a test write to the same path.
        const QString file = folders.Root() + QStringLiteral("/list.txt");
        EXPECT_TRUE(TempFolders::WriteAll(file, bytes));
        return file;
    }

    TempFolders folders;
};

} // namespace

TEST_F(ListFieldMatchTest, ListNamesSelectTargetsWithTheirFieldsAndDuplicateChoice)
{
    const struct {
        const char* list;
        int target;
        int fields; // with the blank last row
        const char* lastField;
        std::optional<ListKind> kind;
        bool asks;
    } cases[] = {
        {"Client", ListFieldMatch::kClients, 17, "Hidden", ListKind::Clients, true},
        {"project", ListFieldMatch::kProjects, 5, "PO number", ListKind::Projects, false},
        {"Category", ListFieldMatch::kCategories, 15, "Hidden", ListKind::Categories, true},
        {"Glossary", ListFieldMatch::kGlossary, 3, "Description", std::nullopt, true},
        {"Markups", ListFieldMatch::kMarkups, 4, "Hidden", ListKind::Markups, true},
        {"Employee", ListFieldMatch::kTimekeepers, 7, "Hidden", ListKind::Timekeepers, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        // Markups is the fallback, so an unrecognised name would come back as Markups and fail the
        // other rows. The lower-case "project" shows that case does not matter.
        ASSERT_EQ(ListFieldMatch::TargetForList(QString::fromLatin1(c.list), ListFieldMatch::kMarkups), c.target);
        const QStringList names = ListFieldMatch::FieldNames(c.target);
        EXPECT_EQ(names.size(), c.fields);
        // The blank row takes the last place, so the last real field sits two below the count: for
        // Client, 17 names put Hidden at index 15.
        EXPECT_EQ(names.value(c.fields - 2), QString::fromLatin1(c.lastField));
        EXPECT_EQ(names.last(), QStringLiteral(" "));
        EXPECT_EQ(ListFieldMatch::ListOf(c.target), c.kind);
        EXPECT_EQ(ListFieldMatch::AsksForDuplicates(c.target), c.asks);
    }
    // Any other name keeps the target shown.
    EXPECT_EQ(ListFieldMatch::TargetForList(QStringLiteral("Archive"), ListFieldMatch::kMarkups),
              ListFieldMatch::kMarkups);
    EXPECT_EQ(ListFieldMatch::TargetNames().size(), ListFieldMatch::kTargetCount);

    // This comes after the table because the names checked there, such as those of the project
    // fields, are read under the ordinary terms.
    Prefs::BoolPrefs(Prefs::kLegalTerms) = true;
    EXPECT_EQ(ListFieldMatch::TargetNames().value(ListFieldMatch::kProjects), QStringLiteral("Matter List"));
    EXPECT_EQ(ListFieldMatch::FieldNames(ListFieldMatch::kProjects).value(1), QStringLiteral("Matter name"));
}

TEST_F(ListFieldMatchTest, TheChosenEncodingDecodesUnlessAByteOrderMarkPicksItsOwn)
{
    // The euro sign is the byte 80 in Windows Latin 1 but a control character in ISO Latin 1, so
    // it tells the two apart where the accented letter would not.
    const QString cafe = QStringLiteral("Caf\u00E9 \u20AC");
    const struct {
        const char* what;
        // The UTF-16 texts need explicit lengths because they hold zero bytes: six characters of
        // two bytes make 12, and the mark makes 14. Some literals are split after an escape
        // because the C that follows would be read as another hex digit.
        QByteArray bytes;
        int code;
        int used;
    } cases[] = {
        {"Windows Latin 1", QByteArrayLiteral("Caf\xE9 \x80"), 3, 3},
        {"UTF-8", QByteArrayLiteral("Caf\xC3\xA9 \xE2\x82\xAC"), 2, 2},
        {"the default reads a file that is no UTF-8 as Windows Latin 1", QByteArrayLiteral("Caf\xE9 \x80"), 0, 3},
        {"the default reads valid UTF-8 as UTF-8", QByteArrayLiteral("Caf\xC3\xA9 \xE2\x82\xAC"), 0, 2},
        {"an unknown code is the default", QByteArrayLiteral("Caf\xE9 \x80"), 9, 3},
        {"a UTF-8 mark over Latin 1", QByteArrayLiteral("\xEF\xBB\xBF" "Caf\xC3\xA9 \xE2\x82\xAC"), 3, 2},
        {"a UTF-16 little-endian mark", QByteArray("\xFF\xFE" "C\0a\0f\0\xE9\0 \0\xAC\x20", 14), 2, 1},
        {"a UTF-16 big-endian mark", QByteArray("\xFE\xFF\0C\0a\0f\0\xE9\0 \x20\xAC", 14), 3, 1},
        {"UTF-16 without a mark", QByteArray("C\0a\0f\0\xE9\0 \0\xAC\x20", 12), 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Decode reports the encoding it really used here, which can differ from the code asked
        // for. Starting at -1 makes an unset result fail.
        int used = -1;
        EXPECT_EQ(ListFieldMatch::Decode(c.bytes, c.code, used), cafe);
        EXPECT_EQ(used, c.used);
    }
}

TEST_F(ListFieldMatchTest, ALineShowsEveryColumnInTheDataOrderAndTheMatchingCarriesOver)
{
    // Three fields first, five later, a rate trailer that holds tabs, and
    // the lock line of a timekeeper file.
    const QString lock = QString(3, QChar(7)) + QStringLiteral("lock") + QString(3, QChar(7));
    ListFieldMatch match(Write((lock + QStringLiteral("\nA\tB\tC\n1\t2\t3\t4\t5\nx\ty\b3\t95\x06") +
                                QStringLiteral("7\t110\n\n"))
                                   .toUtf8()));
    ASSERT_TRUE(match.Load(2));
    EXPECT_EQ(match.LineCount(), 3);
    EXPECT_EQ(match.CurrentEntry, 1);
    // The widest line sets the number of columns, five here, although the first line has three.
    // Shorter lines are padded with empty cells that still carry their column number.
    EXPECT_EQ(match.Order(), (QList<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(match.Line(1), (Cells{{QStringLiteral("A"), 1}, {QStringLiteral("B"), 2}, {QStringLiteral("C"), 3}, {QStringLiteral(""), 4}, {QStringLiteral(""), 5}}));
    EXPECT_EQ(match.Line(3), (Cells{{QStringLiteral("x"), 1}, {QStringLiteral("y"), 2}, {QStringLiteral(""), 3}, {QStringLiteral(""), 4}, {QStringLiteral(""), 5}}));

    // The user swaps the first two rows and moves the fifth to the top.
    match.SetOrder({5, 2, 1, 3, 4});
    EXPECT_EQ(match.Line(2), (Cells{{QStringLiteral("5"), 5}, {QStringLiteral("2"), 2}, {QStringLiteral("1"), 1}, {QStringLiteral("3"), 3}, {QStringLiteral("4"), 4}}));
    // Fewer rows than columns change only the rows given.
    match.SetOrder({2, 5});
    // The first two rows of 5, 2, 1, 3, 4 become 2, 5, and the rows below keep 1, 3, 4.
    EXPECT_EQ(match.Order(), (QList<int>{2, 5, 1, 3, 4}));
    // A reload keeps the matching.
    ASSERT_TRUE(match.Load(3));
    EXPECT_EQ(match.Order(), (QList<int>{2, 5, 1, 3, 4}));
    // An arrangement that names a column twice starts again from the file's.
    match.SetOrder({1, 1, 3, 4, 5});
    EXPECT_EQ(match.Order(), (QList<int>{1, 2, 3, 4, 5}));
}

TEST_F(ListFieldMatchTest, SteppingEndsAtTheFirstAndLastLine)
{
    const struct {
        QByteArray bytes;
        // CR LF, a lone CR and a lone LF each end one line, and an empty line at the end is not
        // counted. An empty file still has one line to show.
        int lines;
    } cases[] = {{"one\n", 1}, {"one\r\ntwo\rthree\n\n", 3}, {"", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes.toStdString());
        ListFieldMatch match(Write(c.bytes));
        ASSERT_TRUE(match.Load(0));
        EXPECT_EQ(match.LineCount(), c.lines);
        EXPECT_FALSE(match.CanGoBack());
        EXPECT_EQ(match.CanGoForward(), c.lines > 1);
        // Entries count from 1, so the line count is also the number of the last line.
        match.CurrentEntry = c.lines;
        EXPECT_EQ(match.CanGoBack(), c.lines > 1);
        EXPECT_FALSE(match.CanGoForward());
    }
}

TEST_F(ListFieldMatchTest, AFileThatCannotBeReadLoadsNothingAndImportsNothing)
{
    ListFieldMatch match(folders.Root() + QStringLiteral("/missing.txt"));
    EXPECT_FALSE(match.Load(2));
    EXPECT_EQ(match.LoadProblem, QStringLiteral("The list file could not be found. Nothing was imported."));
    // After a failed Load the other calls must still answer: no cells, no step forward, and an
    // import that reports NotLoaded.
    EXPECT_TRUE(match.Line(1).isEmpty());
    EXPECT_FALSE(match.CanGoForward());
    EXPECT_EQ(match.Import(ListFieldMatch::kClients, true), ListFieldMatch::Outcome::NotLoaded);
}
