#include "data/GlossaryListing.h"

#include "SmallListsTestFile.h"

#include <gtest/gtest.h>

namespace {

std::unique_ptr<GlossaryListing> loadGlossary(OBDataBase* db, int id)
{
    auto rs = db->DBSelect(QStringLiteral("SELECT * FROM GlossaryTable WHERE gl_ID = ?"), {id});
    if (!rs || rs->AtEnd())
        return nullptr;
    return std::make_unique<GlossaryListing>(db, *rs);
}

} // namespace

TEST(GlossaryListing, LoadsFromItsRow)
{
    SmallListsTestFile file;
    file.Exec(QStringLiteral("INSERT INTO GlossaryTable (gl_ID, gl_Name, gl_Expanded) VALUES (4, ?, ?)"),
              {QStringLiteral("asap"), QStringLiteral("as soon as possible")});
    const auto item = loadGlossary(file.db, 4);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->GetID(), 4);
    EXPECT_EQ(item->Name(), QStringLiteral("asap"));
    EXPECT_EQ(item->Expanded(), QStringLiteral("as soon as possible"));
    EXPECT_EQ(item->GetCodeOrRate().toString(), QStringLiteral("as soon as possible"));
    EXPECT_FALSE(item->GetExluded());

    // A row without some columns leaves those properties empty.
    auto partial = file.db->DBSelect(QStringLiteral("SELECT gl_Name FROM GlossaryTable"));
    ASSERT_TRUE(partial);
    const GlossaryListing bare(file.db, *partial);
    EXPECT_EQ(bare.Name(), QStringLiteral("asap"));
    EXPECT_EQ(bare.GetID(), 0);
    EXPECT_TRUE(bare.Expanded().isEmpty());
}

TEST(GlossaryListing, ListLine)
{
    EXPECT_EQ(GlossaryListing(nullptr, {}, {}).DataFields(), QStringLiteral("Abbreviation\tFull text"));
    const struct {
        const char* abbreviation;
        const char* fullText;
        const char* line;
    } cases[] = {
        {"asap", "as soon as possible", "asap\tas soon as possible"},
        {"", "anything", ""},
        {"tel", "", "tel\t"},
        {"t\tab", "two\nlines\r\nand\ta tab", "t ab\ttwo lines  and a tab"},
        {"O'B", "it's \"quoted\"", "O'B\tit's \"quoted\""},
    };
    for (const auto& c : cases) {
        const GlossaryListing item(nullptr, QString::fromUtf8(c.abbreviation), QString::fromUtf8(c.fullText));
        EXPECT_EQ(item.FlattenData(), QString::fromUtf8(c.line)) << c.abbreviation;
        EXPECT_EQ(item.FlattenData().count(QLatin1Char('\t')), item.Name().isEmpty() ? 0 : 1);
    }
}

TEST(GlossaryListing, FirstSaveInsertsLaterSavesUpdate)
{
    SmallListsTestFile file;
    GlossaryListing item(file.db, QStringLiteral("cb"), QStringLiteral("call back"));
    ASSERT_TRUE(item.Save());
    const int id = item.GetID();
    EXPECT_GT(id, 0);
    EXPECT_EQ(file.Count(QStringLiteral("SELECT COUNT(*) FROM GlossaryTable")), 1);
    EXPECT_EQ(file.Value(QStringLiteral("SELECT gl_ID FROM GlossaryTable")).toInt(), id);

    item.SetExpanded(QStringLiteral("call back later"));
    item.Name(QStringLiteral("cbl"));
    ASSERT_TRUE(item.Save());
    EXPECT_EQ(item.GetID(), id);
    EXPECT_EQ(file.Count(QStringLiteral("SELECT COUNT(*) FROM GlossaryTable")), 1);
    const auto reloaded = loadGlossary(file.db, id);
    ASSERT_TRUE(reloaded);
    EXPECT_EQ(reloaded->Name(), QStringLiteral("cbl"));
    EXPECT_EQ(reloaded->Expanded(), QStringLiteral("call back later"));
    EXPECT_TRUE(file.Integrity());
}

TEST(GlossaryListing, TextsRoundTripUnchanged)
{
    SmallListsTestFile file;
    const QString fullText = QStringLiteral("line one\nline\ttwo\r\nO'Brien's \"x\" %_: ünï");
    for (const QString& name : AwkwardNames()) {
        GlossaryListing item(file.db, name, fullText);
        ASSERT_TRUE(item.Save()) << name.toStdString();
        // Saved again through the update: still exactly the same texts.
        ASSERT_TRUE(item.Save());
        const auto reloaded = loadGlossary(file.db, item.GetID());
        ASSERT_TRUE(reloaded);
        EXPECT_EQ(reloaded->Name(), name);
        EXPECT_EQ(reloaded->Expanded(), fullText);
        EXPECT_EQ(file.Count(QStringLiteral("SELECT COUNT(*) FROM GlossaryTable WHERE gl_Name = ? COLLATE NOCASE"),
                             {name}),
                  1)
            << name.toStdString();
    }
    EXPECT_EQ(file.Count(QStringLiteral("SELECT COUNT(*) FROM GlossaryTable")), AwkwardNames().size());
}

TEST(GlossaryListing, EmptyFullTextIsStoredAsEmptyText)
{
    SmallListsTestFile file;
    GlossaryListing item(file.db, QStringLiteral("x"), QString());
    ASSERT_TRUE(item.Save());
    EXPECT_EQ(file.Value(QStringLiteral("SELECT gl_Expanded FROM GlossaryTable")).toString(), QString());
}

TEST(GlossaryListing, IdWithoutRowInsertsWithTheEnginesId)
{
    SmallListsTestFile file;
    GlossaryListing first(file.db, QStringLiteral("a"), QStringLiteral("first"));
    ASSERT_TRUE(first.Save());
    GlossaryListing item(file.db, QStringLiteral("b"), QStringLiteral("second"));
    item.AssignID(500);
    ASSERT_TRUE(item.Save());
    EXPECT_EQ(item.GetID(), first.GetID() + 1);
    EXPECT_EQ(file.Count(QStringLiteral("SELECT COUNT(*) FROM GlossaryTable WHERE gl_ID = 500")), 0);
}

TEST(GlossaryListing, AssignIDPointsTheNextSaveAtThatRow)
{
    SmallListsTestFile file;
    GlossaryListing stored(file.db, QStringLiteral("a"), QStringLiteral("alpha"));
    ASSERT_TRUE(stored.Save());
    GlossaryListing other(file.db, QStringLiteral("b"), QStringLiteral("beta"));
    other.AssignID(stored.GetID());
    EXPECT_EQ(file.Value(QStringLiteral("SELECT gl_Name FROM GlossaryTable")).toString(), QStringLiteral("a"));
    ASSERT_TRUE(other.Save());
    EXPECT_EQ(file.Count(QStringLiteral("SELECT COUNT(*) FROM GlossaryTable")), 1);
    EXPECT_EQ(file.Value(QStringLiteral("SELECT gl_Name FROM GlossaryTable")).toString(), QStringLiteral("b"));
}

TEST(GlossaryListing, SameAbbreviationTwice)
{
    SmallListsTestFile file;
    GlossaryListing one(file.db, QStringLiteral("re"), QStringLiteral("regarding"));
    GlossaryListing two(file.db, QStringLiteral("re"), QStringLiteral("review"));
    ASSERT_TRUE(one.Save());
    ASSERT_TRUE(two.Save());
    EXPECT_NE(one.GetID(), two.GetID());
    EXPECT_EQ(file.Count(QStringLiteral("SELECT COUNT(*) FROM GlossaryTable WHERE gl_Name = 're'")), 2);
}

TEST(GlossaryListing, NoDatabaseSavesNothing)
{
    GlossaryListing item(nullptr, QStringLiteral("a"), QStringLiteral("b"));
    EXPECT_FALSE(item.Save());
    EXPECT_EQ(item.GetID(), 0);
    EXPECT_EQ(item.Name(), QStringLiteral("a"));
}

TEST(GlossaryListing, RefusedWritesAnswerFalse)
{
    SmallListsTestFile file;
    GlossaryListing stored(file.db, QStringLiteral("a"), QStringLiteral("alpha"));
    ASSERT_TRUE(stored.Save());
    const int id = stored.GetID();
    file.Exec(QStringLiteral("CREATE TRIGGER noGlossary BEFORE INSERT ON GlossaryTable BEGIN "
                             "SELECT RAISE(ABORT, 'refused'); END"));
    file.Exec(QStringLiteral("CREATE TRIGGER noGlossaryEdit BEFORE UPDATE ON GlossaryTable BEGIN "
                             "SELECT RAISE(ABORT, 'refused'); END"));
    GlossaryListing fresh(file.db, QStringLiteral("b"), QStringLiteral("beta"));
    EXPECT_FALSE(fresh.Save());
    EXPECT_EQ(fresh.GetID(), 0);
    stored.SetExpanded(QStringLiteral("changed"));
    EXPECT_FALSE(stored.Save());
    EXPECT_EQ(stored.GetID(), id);
    EXPECT_EQ(file.Value(QStringLiteral("SELECT gl_Expanded FROM GlossaryTable")).toString(), QStringLiteral("alpha"));
}

TEST(GlossaryListing, FailedLookupIsLoggedAndWritesNothing)
{
    SmallListsTestFile file;
    file.Exec(QStringLiteral("DROP TABLE GlossaryTable"));
    GlossaryListing item(file.db, QStringLiteral("a"), QStringLiteral("b"));
    EXPECT_FALSE(item.Save());
    EXPECT_EQ(item.GetID(), 0);
    EXPECT_TRUE(file.SQLErrorLog().contains(QStringLiteral("IN: GlossaryListing.Save"))) << file.SQLErrorLog().toStdString();
}
