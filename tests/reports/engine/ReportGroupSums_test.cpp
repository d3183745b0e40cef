// The pass that sums a long group behind its window's first page: its sums
// to the cent on its own thread, in short stretches; stopped without a word;
// summed again on the report's own connection when it cannot read the file;
// and never in the way of a save made while it runs.
#include "SubtotalsTestFile.h"

#include "FirstPagePresenter.h"
#include "PageSetupTestSupport.h"
#include "core/BackgroundJob.h"
#include "reports/engine/ReportGroupSums.h"
#include "reports/engine/ReportPresenter.h"
#include "reports/engine/ReportRowSource.h"
#include "reports/engine/modReport.h"
#include "support/ScriptedPrompter.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QThread>
#include <QTest>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

class ReportGroupSumsTest : public SubtotalsTestFile {
protected:
    ReportGroupSumsTest() { Prefs::BoolPrefs(Prefs::kShowCents) = true; }
    ~ReportGroupSumsTest() override
    {
        ReportGroupSums::HoldForTests(false);
        ReportGroupSums::SetStretchRowsForTests(0);
        ReportRowSource::SetLimits(limits.first, limits.second);
        ReportPresenter::Install(nullptr);
    }

    // The report's conditions with project Alpha's.
    ReportCriteria AlphaWhere(bool includeRetainers) const
    {
        auto report = modReport::NewReportControl();
        ShowAll(*report);
        report->IncludeRetainers = includeRetainers;
        ReportCriteria where = report->BuildQueryWhereClause(false);
        where.AddGroupCondition(ReportColumn::JobID, ReportOperator::Equal, Alpha);
        modReport::RemoveReportDictEntry(report->ReportID);
        return where;
    }

    // Alpha's entries by type, as the test stored them.
    QHash<int, qsizetype> AlphaTypes() const
    {
        QHash<int, qsizetype> types;
        for (const Line& l : Where([](const Line& l) { return l.project == Alpha; }))
            ++types[l.type];
        return types;
    }

    static void ExpectSums(const ReportSubTotals& sums, const Sums& expected)
    {
        EXPECT_EQ(Cents(sums.Net), Cents(expected.net));
        EXPECT_EQ(Cents(sums.Markup), Cents(expected.markup));
        EXPECT_EQ(Cents(sums.Tax1), Cents(expected.tax1));
        EXPECT_EQ(Cents(sums.Tax2), Cents(expected.tax2));
        EXPECT_EQ(Cents(sums.Writeoff), Cents(expected.writeoff));
        EXPECT_EQ(Cents(sums.Total), Cents(expected.total));
        EXPECT_EQ(Cents(sums.hours), Cents(expected.hours));
    }

    ScriptedPrompter::Scope prompter;
    std::pair<qsizetype, qsizetype> limits{ReportRowSource::StreamAbove(), ReportRowSource::HeldRows()};
};

struct StretchCase {
    const char* name;
    qsizetype stretchRows; // 0: the program's own
    bool retainerInFile;
};

class GroupSumsStretches : public ReportGroupSumsTest, public ::testing::WithParamInterface<StretchCase> {};

} // namespace

TEST_P(GroupSumsStretches, APassSumsEveryEntryOfItsGroupToTheCentAndTellsItsEnd)
{
    const StretchCase& c = GetParam();
    AddEntries(900);
    if (c.retainerInFile)
        Add({.project = Beta, .category = Retainer, .type = -4, .net = 500.0});
    ReportGroupSums::SetStretchRowsForTests(c.stretchRows);

    ReportGroupSums pass(db->FilePath(), AlphaWhere(true), true);
    QSignalSpy done(pass.Job(), &BackgroundJob::Done);
    ASSERT_TRUE(done.wait(20000));
    EXPECT_TRUE(pass.Ready());
    const std::optional<ReportGroupSums::Result>& result = pass.Wait();
    ASSERT_TRUE(result.has_value());
    // Entries paid from a retainer count their hours only, while the file
    // holds a retainer.
    ExpectSums(result->sums, SumOf(Where([](const Line& l) { return l.project == Alpha; }),
                                   [&](const Line& l) { return !c.retainerInFile || !l.applied; }));
    EXPECT_EQ(result->rowsByType, AlphaTypes());
    QCoreApplication::processEvents();
    EXPECT_EQ(done.count(), 1);
    EXPECT_TRUE(prompter->Messages().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Reports, GroupSumsStretches,
                         ::testing::Values(StretchCase{"OwnStretches", 0, false},
                                           StretchCase{"StretchesOfSeven", 7, true},
                                           StretchCase{"AStretchPerEntry", 1, false},
                                           StretchCase{"StretchesOfTheGroupsSize", 600, true}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// A window closed before its totals arrive stops their pass: it ends at
// once although its hold is never lifted, with no result and no Done.
TEST_F(ReportGroupSumsTest, AStoppedPassEndsWithoutAResultOrADone)
{
    AddEntries(300);
    ReportGroupSums::HoldForTests(true);
    const int before = ReportGroupSums::Running();
    // Jobs of the tests before it (a crew of helper threads kept waiting for
    // work among them) are not its own.
    const int jobsBefore = BackgroundJob::Running();
    {
        ReportGroupSums pass(db->FilePath(), AlphaWhere(false));
        QSignalSpy done(pass.Job(), &BackgroundJob::Done);
        EXPECT_EQ(ReportGroupSums::Running(), before + 1);
        EXPECT_FALSE(pass.Ready());
        pass.Stop();
        EXPECT_TRUE(QTest::qWaitFor([&] { return pass.Ready(); }, 10000));
        EXPECT_FALSE(pass.Wait().has_value());
        QTest::qWait(20);
        EXPECT_EQ(done.count(), 0);
    }
    // One dropped while held is stopped and joined by its owner's going.
    {
        ReportGroupSums dropped(db->FilePath(), AlphaWhere(false));
    }
    EXPECT_EQ(ReportGroupSums::Running(), before);
    EXPECT_EQ(BackgroundJob::Running(), jobsBefore);
}

// A pass that cannot read the data file on its own connection gives no
// sums; the report sums the group again on its own connection, and its
// totals are those of its entries.
TEST_F(ReportGroupSumsTest, AFailedPassIsSummedAgainOnTheReportsConnection)
{
    AddEntries(900);
    ReportRowSource::SetLimits(100, 30);
    ReportPresenter::Install(std::make_unique<FirstPagePresenter>());
    ReportGroupSums::HoldForTests(true);
    auto report = modReport::NewReportControl();
    ShowAll(*report);
    report->Page.PageSetupString = LetterPageSetup();
    report->SetInited(true);
    report->MakeReport(false, true);
    ASSERT_TRUE(report->SumsPending());

    std::shared_ptr<ReportData> alpha;
    for (const auto& group : report->ShownGroups()) {
        if (group && group->JobID == Alpha)
            alpha = group;
    }
    ASSERT_NE(alpha, nullptr);
    ASSERT_NE(alpha->PendingSums, nullptr);
    // Its pass reads a file that is not there.
    alpha->PendingSums = std::make_shared<ReportGroupSums>(db->FilePath() + QStringLiteral(".gone"),
                                                           alpha->PendingSums->Criteria(), true);
    ReportGroupSums::HoldForTests(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return report->SumsReady(); }, 20000));
    ASSERT_FALSE(alpha->PendingSums->Wait().has_value());

    report->SettleSums();
    EXPECT_FALSE(report->SumsPending());
    ExpectSums(*alpha->Subtotals(), SumOf(Where([](const Line& l) { return l.project == Alpha; })));
    EXPECT_TRUE(prompter->Messages().isEmpty()) << prompter->Messages().join(QLatin1Char('|')).toStdString();
    modReport::RemoveReportDictEntry(report->ReportID);
}

// The data file keeps its rollback journal: a reader holds a shared lock
// for as long as its statement runs. Saves made while a long group is summed
// go through while the pass is still running, each at once, and the group's
// sums stay those of its entries.
TEST_F(ReportGroupSumsTest, SavesMadeWhileALongGroupIsSummedGoThrough)
{
    AddEntries(24000);
    const int betaEntry = Where([](const Line& l) { return l.project == Beta; }).front().id;
    // A save waits half a second at most: a read lock held over the whole
    // pass (seconds) would fail it, and one short stretch of the pass never
    // takes that long, even on a loaded machine.
    sqlite3_busy_timeout(db->GetEngineDB(), 500);

    ReportGroupSums pass(db->FilePath(), AlphaWhere(false));
    int savedMeanwhile = 0;
    int failed = 0;
    // Each save waits for the file's own writes: a few dozen of them take
    // longer than the pass alone.
    for (int note = 0; note < 40 && !pass.Ready(); ++note) {
        const bool saved = db->Execute(QStringLiteral("UPDATE DataEntryTable SET de_Note = ? WHERE de_ID = ?"),
                                       {QStringLiteral("note %1").arg(note), betaEntry});
        if (!saved)
            ++failed;
        else if (!pass.Ready())
            ++savedMeanwhile;
        // A clerk's saves come a few moments apart.
        QThread::msleep(3);
    }
    sqlite3_busy_timeout(db->GetEngineDB(), 2000);
    EXPECT_EQ(failed, 0);
    EXPECT_GE(savedMeanwhile, 1);
    const std::optional<ReportGroupSums::Result>& result = pass.Wait();
    ASSERT_TRUE(result.has_value());
    ExpectSums(result->sums, SumOf(Where([](const Line& l) { return l.project == Alpha; })));
    EXPECT_EQ(result->rowsByType, AlphaTypes());
    EXPECT_TRUE(prompter->Messages().isEmpty()) << prompter->Messages().join(QLatin1Char('|')).toStdString();
}
