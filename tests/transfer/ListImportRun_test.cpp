// One run of a list import over a real data file: what a failed row leaves
// behind, what a lost transaction costs, and how the counts are told.
#include "TransferTestFile.h"

#include "transfer/ListImportRun.h"

namespace {

class ListImportRunTest : public TransferTestFile {
protected:
    // A row that stores a markup of that name, then comes to the outcome.
    std::function<ListRowOutcome()> Markup(const char* name, ListRowOutcome outcome)
    {
        return [this, name, outcome] {
            db->Execute(QStringLiteral("INSERT INTO MarkupTable (mu_Name, mu_Percentage) VALUES (?, 10)"),
                        {QString::fromLatin1(name)});
            return outcome;
        };
    }
    [[nodiscard]] QStringList Markups() const
    {
        return Rows(QStringLiteral("SELECT mu_Name FROM MarkupTable ORDER BY mu_Name"));
    }
};

} // namespace

TEST_F(ListImportRunTest, AFailedRowOfSeveralStatementsLeavesNothingAndTheOthersStay)
{
    ListImportRun run(db, "ListImportRunTest", ListImportRun::RowSaves::SeveralStatements);
    ASSERT_TRUE(run.Ready());
    run.Row(Markup("Copies", ListRowOutcome::Added));
    run.Row(Markup("Courier", ListRowOutcome::Failed));
    run.Row(Markup("Rush", ListRowOutcome::Updated));
    run.Row([] { return ListRowOutcome::NotOfList; });
    EXPECT_TRUE(run.Finish());
    EXPECT_FALSE(db->InTransaction());
    EXPECT_EQ(Markups(), (QStringList{QStringLiteral("Copies"), QStringLiteral("Rush")}));
    EXPECT_EQ(run.Counts, (ListImportCounts{.Added = 1, .Updated = 1, .Failed = 1}));
}

TEST_F(ListImportRunTest, ATransactionLostUnderTheRowsFailsTheRestAndTheFinish)
{
    ListImportRun run(db, "ListImportRunTest", ListImportRun::RowSaves::OneStatement);
    run.Row(Markup("Copies", ListRowOutcome::Added));
    // What the engine does on a full disk: the whole transaction goes.
    run.Row([this] {
        db->Rollback();
        return ListRowOutcome::Added;
    });
    EXPECT_TRUE(run.Lost());
    bool ran = false;
    EXPECT_EQ(run.Row([&] {
        ran = true;
        return ListRowOutcome::Added;
    }),
              ListRowOutcome::Failed);
    EXPECT_FALSE(ran);
    EXPECT_FALSE(run.Finish());
    EXPECT_TRUE(Markups().isEmpty());
}

TEST_F(ListImportRunTest, ACallersTransactionIsJoinedAndLeftOpen)
{
    ASSERT_TRUE(db->Begin());
    {
        ListImportRun run(db, "ListImportRunTest", ListImportRun::RowSaves::SeveralStatements);
        run.Row(Markup("Copies", ListRowOutcome::Added));
        EXPECT_TRUE(run.Finish());
    }
    EXPECT_TRUE(db->InTransaction());
    db->Rollback();
    EXPECT_TRUE(Markups().isEmpty());
}

TEST(ListImportCounts, TheCountsAreToldInEachImportsWords)
{
    const ListImportCounts counts{.Added = 2, .Updated = 1, .Unchanged = 3, .Skipped = 4};
    const struct {
        ListImportCounts::Wording wording;
        ListImportCounts counts;
        const char* told;
    } cases[] = {
        {{}, counts, "2 added, 1 updated, 4 skipped, 0 could not be saved"},
        {{.updated = u"overwritten"}, counts, "2 added, 1 overwritten, 4 skipped, 0 could not be saved"},
        {{.unchanged = true}, counts, "2 added, 1 updated, 3 unchanged, 4 skipped, 0 could not be saved"},
        {{.failuresAlways = false}, counts, "2 added, 1 updated, 4 skipped"},
        {{.failuresAlways = false}, {.Failed = 1}, "0 added, 0 updated, 0 skipped, 1 could not be saved"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.counts.Text(c.wording).toStdString(), c.told);
    EXPECT_EQ(counts.ListSentence(QStringLiteral("Markup"), {}).toStdString(),
              "Markup list: 2 added, 1 updated, 4 skipped, 0 could not be saved.");
    EXPECT_EQ(ListImportCounts().ListSentence(QStringLiteral("Markup"), {}).toStdString(),
              "The Markup list file holds no listings. Nothing was imported.");
}

TEST(ListImportCounts, LosingTheSavedRowsCountsThemAsFailed)
{
    ListImportCounts counts{.Added = 2, .Updated = 1, .Unchanged = 3, .Skipped = 4, .Failed = 1};
    counts.LoseSaved();
    EXPECT_EQ(counts, (ListImportCounts{.Unchanged = 3, .Skipped = 4, .Failed = 4}));
}
