/*
 * Runs an analysis from two date texts to the table handed to the chart, and checks each way it
 * can end. The order the tests pin down is: open the database, read both dates, store them, ask
 * the chooser, query, offer the cut above 16 items, show the chart. The fixture supplies the
 * services as lambdas over its own fields, so a test steers a run by changing the projects, the
 * tables or the scripted answers first. Afterwards it compares the outcome, the messages, the
 * stored dates and the table received.
 */
#include "AnalysisTestFile.h"

#include "analysis/AnalysisRunner.h"
#include "core/PrefsIndex.h"
#include "core/UtilitiesDates.h"

namespace {

// Runs analyses over a file of 20 categories (1 to 20 hours each, in
// project 1) with scripted choosers and a chart that records what it is
// handed.
class AnalysisRunnerTest : public AnalysisTestFile {
protected:
    // Category 100 + i gets i hours, so the total is 1 + 2 + ... + 20 = 210 and an amount tells
    // which category a row is. The ids run from 101 to 120, so deleting those above 116 leaves
    // exactly 16.
    AnalysisRunnerTest()
    {
        AddClient(1, QStringLiteral("Acme"));
        AddProject(1, 1, QStringLiteral("Alpha"));
        for (int i = 1; i <= 20; ++i) {
            AddCategory(100 + i, QStringLiteral("Category %1").arg(i));
            AddEntry({.job = 1, .category = 100 + i, .hours = double(i), .day = day});
        }
    }

    // The lambdas read the fixture's fields when they are called, so a change to the projects
    // counts even after a runner was made.
    AnalysisRunner::Services services()
    {
        AnalysisRunner::Services s;
        s.Database = [this] { return db; };
        s.ChooseProjects = [this] {
            ++asked;
            return projects;
        };
        // All three choosers count into the same field, so a test need not care which one a kind
        // of analysis asks.
        s.ChooseClients = s.ChooseProjects;
        s.ChooseTimekeepers = s.ChooseProjects;
        s.HelpID = [](const QString& topic) { return topic == QLatin1String("How to create an Analysis Chart")
                                                         ? QStringLiteral("help-7")
                                                         : QString(); };
        s.ShowChart = [this](std::shared_ptr<const AnalysisTable> table, int chartType) {
            shown = std::move(table);
            shownType = chartType;
        };
        return s;
    }
    QString dayText(int offset = 0) const { return Utilities::ShortDateText(Utilities::DateFromInteger(day + offset)); }

    const int day = 40000;
    // What the chooser returns; an empty list is a cancelled chooser.
    QList<int> projects{1};
    int asked = 0;
    std::shared_ptr<const AnalysisTable> shown;
    // No chart type yet; a shown chart overwrites it.
    int shownType = -1;
};

} // namespace

TEST_F(AnalysisRunnerTest, AnUnreadableDateIsToldAndNothingIsStoredOrAsked)
{
    // The second date text cannot be read in any order of day, month and year, as there is no
    // month 31. In that round From is readable, yet it is not stored either: both dates must be
    // read before one is kept.
    for (const auto& [from, to, message] :
         {std::tuple{QStringLiteral("soon"), dayText(), "Please enter a valid date in the \"From\" date field."},
          std::tuple{dayText(), QStringLiteral("31/31/31"), "Please enter a valid date in the \"To\" date field."}}) {
        AnalysisRunner runner(services());
        EXPECT_EQ(runner.ShowReport(from, to), AnalysisRunner::Outcome::BadDate);
        EXPECT_EQ(prompter->Messages().constLast(), QString::fromLatin1(message));
        EXPECT_EQ(Prefs::DoublePrefs(Prefs::kQuickReportLastFirstDate), 0.0);
        EXPECT_EQ(asked, 0);
        EXPECT_FALSE(shown);
    }
}

TEST_F(AnalysisRunnerTest, ACancelledChooserEndsQuietlyButKeepsTheDates)
{
    projects.clear();
    AnalysisRunner runner(services());
    EXPECT_EQ(runner.ShowReport(dayText(), dayText(5)), AnalysisRunner::Outcome::NothingChosen);
    EXPECT_TRUE(prompter->Log().empty());
    // The dates are stored before the chooser is asked, so cancelling does not lose them.
    EXPECT_EQ(Prefs::DoublePrefs(Prefs::kQuickReportLastFirstDate), day);
    EXPECT_EQ(Prefs::DoublePrefs(Prefs::kQuickReportLastLastDate), day + 5);
}

TEST_F(AnalysisRunnerTest, NoEntriesInTheRangeIsNotEnoughData)
{
    AnalysisRunner runner(services());
    // From after To is accepted and finds nothing.
    EXPECT_EQ(runner.ShowReport(dayText(3), dayText(-3)), AnalysisRunner::Outcome::NotEnoughData);
    EXPECT_EQ(prompter->Messages(), QStringList{AnalysisRunner::NotEnoughDataMessage()});
    EXPECT_FALSE(shown);
}

TEST_F(AnalysisRunnerTest, MoreThanSixteenItemsAskBeforeTheCut)
{
    Prefs::BytePrefs(Prefs::kAnalysisChartType) = 1;
    struct Case {
        bool cut;
        qsizetype rows;
        double first;
    };
    // With the cut, 16 rows come highest first, starting at 20 hours. Without it, all 20 stay in
    // the order of the query, lowest first, starting at 1.
    for (const Case& c : {Case{true, 16, 20}, Case{false, 20, 1}}) {
        shown.reset();
        // The answer must be waiting before the run, which asks in the middle of ShowReport().
        prompter->AnswerBool(c.cut);
        AnalysisRunner runner(services());
        EXPECT_EQ(runner.ShowReport(dayText(), dayText()), AnalysisRunner::Outcome::Shown);
        ASSERT_TRUE(shown);
        ASSERT_EQ(prompter->Log().back().kind, QStringLiteral("Confirm"));
        EXPECT_EQ(prompter->Log().back().message, AnalysisRunner::CutQuestion());
        EXPECT_EQ(shown->items.size(), c.rows);
        EXPECT_EQ(shown->items.front().amount, c.first);
        // The total is that of all items even after the cut, which leaves out 4 + 3 + 2 + 1 = 10
        // hours. The shares therefore stay shares of 210.
        EXPECT_DOUBLE_EQ(shown->total, 210);
        // What the cut left out is kept, the lowest four; with what is kept
        // it is every share of the total.
        double shares = 0;
        for (const AnalysisItem& item : shown->items + shown->leftOut)
            shares += item.share;
        EXPECT_NEAR(shares, 100, 1e-9);
        QStringList leftOut;
        for (const AnalysisItem& item : shown->leftOut)
            leftOut << item.name;
        EXPECT_EQ(leftOut, c.cut ? (QStringList{QStringLiteral("Category 4"), QStringLiteral("Category 3"),
                                                QStringLiteral("Category 2"), QStringLiteral("Category 1")})
                                 : QStringList{});
        EXPECT_EQ(shownType, 1);
    }
    EXPECT_TRUE(AnalysisRunner::CutQuestion().contains(QStringLiteral("Would you like Quillmark Manager to use")));
}

TEST_F(AnalysisRunnerTest, SixteenItemsOpenTheChartWithoutAQuestion)
{
    // Exactly 16 is the limit itself; the question comes from 17 on.
    Exec(QStringLiteral("DELETE FROM DataEntryTable WHERE de_Category > 116"));
    AnalysisRunner runner(services());
    EXPECT_EQ(runner.ShowReport(dayText(), dayText()), AnalysisRunner::Outcome::Shown);
    EXPECT_TRUE(prompter->Log().empty());
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->items.size(), 16);
}

TEST_F(AnalysisRunnerTest, WithoutADataFileNothingRuns)
{
    auto s = services();
    s.Database = [] { return nullptr; };
    AnalysisRunner runner(s);
    EXPECT_EQ(runner.ShowReport(dayText(), dayText()), AnalysisRunner::Outcome::NoDatabase);
    EXPECT_EQ(prompter->Messages(), QStringList{QStringLiteral("There is a problem accessing the database.")});
    EXPECT_EQ(asked, 0);
}

TEST_F(AnalysisRunnerTest, EveryChoiceIsChartedWithItsDatesAndAFailedReadIsTold)
{
    // More projects than one statement could bind one by one.
    projects.clear();
    // Only project 1 has entries; the other ids just have to do no harm.
    for (int id = 1; id <= 40000; ++id)
        projects << id;
    Exec(QStringLiteral("DELETE FROM DataEntryTable WHERE de_Category > 116"));
    AnalysisRunner runner(services());
    EXPECT_EQ(runner.ShowReport(dayText(-2), dayText(3)), AnalysisRunner::Outcome::Shown);
    EXPECT_TRUE(prompter->Log().empty());
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->items.size(), 16);
    // The table carries the range asked for, not the single day that has entries.
    EXPECT_EQ(shown->from, day - 2);
    EXPECT_EQ(shown->to, day + 3);

    shown.reset();
    // Makes the next query fail after a good run of the same runner. The first run told nothing,
    // so the one message below belongs to the second.
    Exec(QStringLiteral("DROP TABLE BillCatTable"));
    EXPECT_EQ(runner.ShowReport(dayText(), dayText()), AnalysisRunner::Outcome::QueryFailed);
    EXPECT_EQ(prompter->Messages(), QStringList{AnalysisRunner::QueryFailedMessage()});
    EXPECT_FALSE(shown);
}
