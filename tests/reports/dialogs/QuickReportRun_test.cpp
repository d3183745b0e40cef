/*
 * Tests the run behind the quick report dialog without any window: reading a setting, proposing
 * dates, deciding when OK is ready and making the report. Start() reads the file and files a
 * report definition; MakeReport() then refuses a date, ends without a report or makes one. Most
 * outside answers come from the fixture's services, with today fixed to one day so that the
 * expected dates never move. The tests follow the definition in modReport and the export format
 * preference, both of which must be put right however a run ends. The last two tests use a real
 * data file to check the default project query.
 */
#include "reports/dialogs/QuickReportRun.h"
#include "reports/dialogs/RecordingPresenter.h"

#include "core/Prefs.h"
#include "data/QueriesTestFile.h"
#include "core/PrefsIndex.h"
#include "core/UtilitiesDates.h"
#include "reports/engine/ReportControl.h"
#include "reports/engine/ReportPresenter.h"
#include "reports/engine/modReport.h"
#include "support/ScriptedPrompter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A Wednesday.
const QDate kQuickReportToday(2026, 12, 16);

// Holds the services a run is given, along with the switches tests use to steer them: jobIDs,
// fmAnswer and the two records of what was asked. Preferences and filed reports are shared by the
// whole program, so both are put back after each test.
class QuickReportRunTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_countBefore = modReport::Count();
        m_saved = {Prefs::BytePrefs(6), Prefs::BytePrefs(56), Prefs::BytePrefs(57)};
        m_savedDays = {Prefs::DoublePrefs(45), Prefs::DoublePrefs(46)};
        services.Today = [] { return kQuickReportToday; };
        // Id 0 asks about the whole data file and 7 is a project with entries; any other id has
        // none and gets -1. The last date for id 0 is -1 as well, so a range over the whole file
        // ends today.
        services.FirstProjectDate = [](int id) {
            return id == 0 ? Utilities::DateInteger(QDate(2020, 3, 4))
                           : id == 7 ? Utilities::DateInteger(QDate(2025, 1, 2)) : -1;
        };
        services.LastProjectDate = [](int id) { return id == 7 ? Utilities::DateInteger(QDate(2025, 6, 30)) : -1; };
        // The rows are out of alphabetical order on purpose, so a test can tell whether the run
        // sorted them. The flag is kept to show whether archived projects were asked for.
        services.Projects = [this](bool archived) {
            askedArchived = archived;
            return QList<std::pair<QString, int>>{{QStringLiteral("b:Two"), 2}, {QStringLiteral("A:One"), 1}};
        };
        services.ReportJobIDs = [this] { return jobIDs; };
        // By default the choosers answer as if nothing was chosen, with -1 or an empty list.
        services.ChooseClient = [] { return -1; };
        services.JobIDsForClient = [](int) { return QList<int>{}; };
        services.BillingCategories = [] { return QList<int>{}; };
        services.Timekeepers = [] { return QList<int>{}; };
        services.FMCheck = [this](ReportType) {
            ++fmChecks;
            return fmAnswer;
        };
        services.TemplateFolder = [this] { return m_dir.filePath(QStringLiteral("Report Templates")); };
        QDir().mkpath(m_dir.filePath(QStringLiteral("Report Templates")));
    }
    void TearDown() override
    {
        // Takes out a presenter that a test may have installed, so that later tests do not export
        // into it.
        ReportPresenter::Install(nullptr);
        // Removes what the runs left filed. Some of these ids have already gone, for instance
        // after Cancel, and the count below must still match the one taken at the start.
        for (int id : m_made)
            modReport::RemoveReportDictEntry(id);
        EXPECT_EQ(modReport::Count(), m_countBefore);
        Prefs::BytePrefs(6) = m_saved[0];
        Prefs::BytePrefs(56) = m_saved[1];
        Prefs::BytePrefs(57) = m_saved[2];
        Prefs::DoublePrefs(45) = m_savedDays[0];
        Prefs::DoublePrefs(46) = m_savedDays[1];
    }

    QString settingsFile(const QuickReportSettings& s)
    {
        const QString file = m_dir.filePath(QStringLiteral("Quick.xml"));
        EXPECT_TRUE(s.Save(file));
        return file;
    }
    // A run started on a setting; the report it files is cleaned up.
    std::unique_ptr<QuickReportRun> started(const QuickReportSettings& s)
    {
        auto run = std::make_unique<QuickReportRun>(services);
        // EXPECT is used because the ASSERT macros return without a value and cannot stand in a
        // function that returns one.
        EXPECT_TRUE(run->Start(settingsFile(s)));
        m_made.push_back(run->RptID());
        return run;
    }
    static QuickReportSettings ofType(int type)
    {
        QuickReportSettings s;
        s.Type = type;
        return s;
    }

    QuickReportRun::Services services;
    QList<int> jobIDs;
    bool fmAnswer = true;
    int fmChecks = 0;
    bool askedArchived = false;
    QTemporaryDir m_dir;

private:
    int m_countBefore = 0;
    std::array<int, 3> m_saved{};
    std::array<double, 2> m_savedDays{};
    std::vector<int> m_made;
};

} // namespace

TEST_F(QuickReportRunTest, AnUnreadableSettingIsToldAndFilesNoReport)
{
    ScriptedPrompter::Scope asked;
    const QString bad = m_dir.filePath(QStringLiteral("bad.xml"));
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The tag is cut off, so this file can be opened but does not parse, unlike the missing file
    // tried first.
    f.write("<Settings");
    f.close();
    const int count = modReport::Count();
    QuickReportRun missing(services);
    EXPECT_FALSE(missing.Start(m_dir.filePath(QStringLiteral("gone.xml"))));
    EXPECT_EQ(asked->Beeps(), 1);
    QuickReportRun notXml(services);
    EXPECT_FALSE(notXml.Start(bad));
    // Still one beep: a missing file beeps and a malformed one does not, though both give the same
    // message.
    EXPECT_EQ(asked->Beeps(), 1);
    EXPECT_EQ(asked->Messages(),
              QStringList(2, QStringLiteral("There is a problem reading the settings for this QuickReport")));
    EXPECT_EQ(modReport::Count(), count);
}

TEST_F(QuickReportRunTest, ProposedDatesFollowTheDefaultDatesRule)
{
    // The rule goes to preference 57, lastFirst and lastLast go to 45 and 46, and project is the
    // argument to ProposedDates. Zero for the last dates means that no report has been run yet,
    // and an empty QDate means that no date is proposed.
    const struct {
        int type;
        int rule;
        int project;
        double lastFirst, lastLast;
        QDate from, to;
    } cases[] = {
        {0, 1, 0, 0, 0, kQuickReportToday, QDate()},                         // date report: From only
        {1, 0, 0, 0, 0, QDate(2020, 3, 4), kQuickReportToday},              // whole data file
        {2, 0, 7, 0, 0, QDate(2025, 1, 2), QDate(2025, 6, 30)},             // the project's entries
        {2, 0, 9, 0, 0, kQuickReportToday, kQuickReportToday},              // a project without entries
        {1, 0, 7, 0, 0, QDate(2020, 3, 4), kQuickReportToday},              // no project asked: all entries
        {1, 1, 0, 0, 0, kQuickReportToday, kQuickReportToday},              // no last report yet
        {1, 1, 0, double(Utilities::DateInteger(QDate(2024, 2, 1))), double(Utilities::DateInteger(QDate(2024, 2, 9))),
         QDate(2024, 2, 1), QDate(2024, 2, 9)},
        {1, 2, 0, 0, 0, QDate(2026, 12, 1), QDate(2026, 12, 31)},           // current month
        {1, 3, 0, 0, 0, QDate(2026, 12, 13), QDate(2026, 12, 19)},          // week from Sunday
        {1, 7, 0, 0, 0, kQuickReportToday, kQuickReportToday},              // no rule
    };
    // Weeks start on Sunday for the table. The fixed Wednesday, 16 December 2026, then lies in the
    // week from the 13th to the 19th.
    Prefs::BytePrefs(56) = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " rule " << c.rule << " project " << c.project);
        Prefs::BytePrefs(57) = c.rule;
        Prefs::DoublePrefs(45) = c.lastFirst;
        Prefs::DoublePrefs(46) = c.lastLast;
        auto run = started(ofType(c.type));
        const auto dates = run->ProposedDates(c.project);
        EXPECT_EQ(dates.from, c.from);
        EXPECT_EQ(dates.to, c.to);
    }
    Prefs::BytePrefs(57) = 3;
    Prefs::BytePrefs(56) = 1; // weeks from Monday
    // With weeks from Monday the same Wednesday belongs to the week that starts on the 14th.
    EXPECT_EQ(started(ofType(1))->ProposedDates(0).from, QDate(2026, 12, 14));
}

TEST_F(QuickReportRunTest, OkWaitsForTheDatesAndProjectEachTypeReads)
{
    // OK looks only at whether the fields a type reads are filled, not at what they say, so "x"
    // and "y" are enough for type 1. Types 2 and 4 also need a chosen project.
    const struct {
        int type;
        const char* from;
        const char* to;
        bool projectChosen;
        bool enabled;
    } cases[] = {
        {0, "1/2/2026", "", false, true}, // a date report never reads To
        {0, "", "1/2/2026", false, false},
        {1, "1/2/2026", "", false, false},
        {1, "x", "y", false, true}, // whether they are dates is told on OK
        {2, "1/2/2026", "1/3/2026", false, false},
        {2, "1/2/2026", "1/3/2026", true, true},
        {4, "1/2/2026", "1/3/2026", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " " << c.from << " " << c.to);
        auto run = started(ofType(c.type));
        EXPECT_EQ(run->NeedsProject(), c.type == 2 || c.type == 4);
        EXPECT_EQ(run->OkEnabled(QString::fromLatin1(c.from), QString::fromLatin1(c.to), c.projectChosen),
                  c.enabled);
    }
}

TEST_F(QuickReportRunTest, MinusAndPlusStepTheDateAndAnEmptyFieldStepsFromToday)
{
    const QDate today = kQuickReportToday;
    EXPECT_EQ(QuickReportRun::Stepped(QString(), -1, today), Utilities::ShortDateText(today.addDays(-1)));
    EXPECT_EQ(QuickReportRun::Stepped(QString(), 1, today), Utilities::ShortDateText(today.addDays(1)));
    // Steps are real calendar days: 31 January plus one is 1 February, and 1 January 2026 minus
    // one is the last day of 2025.
    EXPECT_EQ(QuickReportRun::Stepped(Utilities::ShortDateText(QDate(2026, 1, 31)), 1, today),
              Utilities::ShortDateText(QDate(2026, 2, 1)));
    EXPECT_EQ(QuickReportRun::Stepped(Utilities::ShortDateText(QDate(2026, 1, 1)), -1, today),
              Utilities::ShortDateText(QDate(2025, 12, 31)));
    // Text that is no date gives no value at all, which keeps it apart from an empty field, where
    // the step starts from today.
    EXPECT_EQ(QuickReportRun::Stepped(QStringLiteral("soon"), 1, today), std::nullopt);
}

TEST_F(QuickReportRunTest, ArchivedProjectsAreAskedForAndSortedWithTheNinthFlag)
{
    auto s = ofType(2);
    // Without the flag the rows stay as the service gave them, so id 2 comes first.
    EXPECT_EQ(started(s)->ProjectRows().first().second, 2); // the query's order
    EXPECT_FALSE(askedArchived);
    // The checks are one character each, and the 1 stands in ninth place. It does two things: the
    // service is asked for archived projects, and the rows are sorted, which moves "A:One" ahead
    // of "b:Two".
    s.Checks = QStringLiteral("000000001");
    const auto rows = started(s)->ProjectRows();
    EXPECT_TRUE(askedArchived);
    EXPECT_EQ(rows.first().first, QStringLiteral("A:One"));
}

TEST_F(QuickReportRunTest, AnUnreadableDateIsToldAndTheRunStays)
{
    ScriptedPrompter::Scope asked;
    auto dateReport = started(ofType(0));
    EXPECT_EQ(dateReport->MakeReport(QStringLiteral("soon"), QString(), 0), QuickReportRun::Outcome::DateRefused);
    auto rangeReport = started(ofType(1));
    // The start date is read before the To date. Both are unusable here, but only the start date
    // is reported.
    EXPECT_EQ(rangeReport->MakeReport(QStringLiteral("soon"), QString(), 0), QuickReportRun::Outcome::DateRefused);
    EXPECT_EQ(rangeReport->MakeReport(Utilities::ShortDateText(kQuickReportToday), QStringLiteral("later"), 0),
              QuickReportRun::Outcome::DateRefused);
    const QString tail = QStringLiteral("Please enter a valid date based on your computer's date settings.");
    EXPECT_EQ(asked->Messages(),
              (QStringList{QStringLiteral("Can't understand the report date you entered. ") + tail,
                           QStringLiteral("Can't understand the start date you entered. ") + tail,
                           QStringLiteral("Can't understand the \"To\" date you entered. ") + tail}));
    EXPECT_EQ(asked->Beeps(), 3);
    // A refused date leaves the definition filed so that the user can correct the field and try
    // again. Cancel is what takes it out.
    EXPECT_TRUE(modReport::Find(rangeReport->RptID()));
    rangeReport->Cancel();
    EXPECT_FALSE(modReport::Find(rangeReport->RptID()));
}

TEST_F(QuickReportRunTest, EveryEndWithoutAReportTakesTheDefinitionOutAndPutsTheFormatBack)
{
    const QString day = Utilities::ShortDateText(kQuickReportToday);
    // A known format, checked again at the very end. A run that changed it and ended early without
    // putting it back would fail there.
    Prefs::BytePrefs(6) = 1;
    {
        // Nothing chosen in each chooser.
        for (int type : {3, 6, 8, 10}) {
            SCOPED_TRACE(type);
            auto run = started(ofType(type));
            // The dates are good and the services offer no choice, so it is the empty choice that
            // ends these runs.
            EXPECT_EQ(run->MakeReport(day, day, 0), QuickReportRun::Outcome::Ended);
            EXPECT_FALSE(modReport::Find(run->RptID()));
        }
    }
    {
        // A missing layout, declined.
        ScriptedPrompter::Scope asked;
        // The scripted no answers the warning about the layout, for which the temporary folder
        // holds no file. Declining has to end the run instead of going on without the layout.
        asked->AnswerBool(false);
        auto s = ofType(1);
        s.Layout = QStringLiteral("../Elsewhere");
        auto run = started(s);
        EXPECT_EQ(run->MakeReport(day, day, 0), QuickReportRun::Outcome::Ended);
        EXPECT_EQ(asked->Messages(), QStringList{QStringLiteral("Warning")});
        EXPECT_FALSE(modReport::Find(run->RptID()));
    }
    {
        // The export format question, declined.
        auto s = ofType(3);
        // The format question is asked only when both flags are set.
        s.Output = s.CanExport = true;
        fmAnswer = false;
        auto run = started(s);
        EXPECT_EQ(run->MakeReport(day, day, 0), QuickReportRun::Outcome::Ended);
        // The outcome alone would not show which step ended the run, since type 3 also ends when
        // nothing is chosen. The count proves that the question was asked.
        EXPECT_EQ(fmChecks, 1);
        EXPECT_FALSE(modReport::Find(run->RptID()));
    }
    {
        // A run dropped without OK.
        auto run = std::make_unique<QuickReportRun>(services);
        ASSERT_TRUE(run->Start(settingsFile(ofType(1))));
        const int id = run->RptID();
        EXPECT_TRUE(modReport::Find(id));
        // Destroying the run is enough to take its definition out, with no call to Cancel.
        run.reset();
        EXPECT_FALSE(modReport::Find(id));
    }
    EXPECT_EQ(Prefs::BytePrefs(6), 1);
}

TEST_F(QuickReportRunTest, AnAcceptedTabExportRunsInTabTextAndTheFormatComesBack)
{
    auto recorder = std::make_unique<RecordingPresenter>();
    // The presenter is handed over to ReportPresenter below, so a plain pointer is kept for
    // reading its records. It stays valid until TearDown installs another.
    auto* presenter = recorder.get();
    ReportPresenter::Install(std::move(recorder));
    const QString day = Utilities::ShortDateText(kQuickReportToday);
    Prefs::BytePrefs(6) = 1;
    // With projects to report on, the run does not end on an empty choice.
    jobIDs = {4, 5};
    auto s = ofType(5);
    s.Output = s.CanExport = true;
    auto run = started(s);
    EXPECT_EQ(run->MakeReport(day, day, 0), QuickReportRun::Outcome::Made);
    EXPECT_EQ(fmChecks, 1);
    ASSERT_EQ(presenter->exported.size(), 1u);
    // The format is 0 during the export, while the preference is 1 before and after it. The
    // recorder has to note the value at the moment of export, because by the time MakeReport
    // returns it has been put back.
    EXPECT_EQ(presenter->formatAtExport, 0);
    EXPECT_EQ(Prefs::BytePrefs(6), 1);
    // Output without CanExport views on screen and asks nothing.
    s.CanExport = false;
    auto viewed = started(s);
    ScriptedPrompter::Scope asked; // the view finds no data file
    EXPECT_EQ(viewed->MakeReport(day, day, 0), QuickReportRun::Outcome::Made);
    // Neither count has moved since the first run: no second question and no second export.
    EXPECT_EQ(fmChecks, 1);
    EXPECT_EQ(presenter->exported.size(), 1u);
}

TEST_F(QuickReportRunTest, AReplayedSettingSetsUpTheReportItWasSavedFrom)
{
    ScriptedPrompter::Scope asked;
    ReportControl original(1);
    original.RType = ReportType::Project;
    original.IncludeTime = original.IncludeExpenses = original.IncludeUnmarked = true;
    original.Title(QStringLiteral("Monthly fees"));
    original.SubSortCol = QStringLiteral("Date");
    original.DescriptionsSetting = 1;
    original.JobPODisplaySetting = 2;
    original.SubtotalOnSubsort = true;
    original.Page.BackgroundOnFirstPageOnly = true;
    const QString layout = m_dir.filePath(QStringLiteral("Report Templates/Fees.xml"));
    // An empty file is enough for the layout to be found. The setting names it "Fees", and the run
    // adds the folder and the .xml ending.
    QFile(layout).open(QIODevice::WriteOnly);
    auto s = QuickReportSettings::FromReport(original);
    s.Layout = QStringLiteral("Fees");
    auto run = started(s);
    // Start() has already filed the report under its id. Holding it here lets the test read it
    // after MakeReport, whatever happens to the filed entry.
    const auto replayed = modReport::Find(run->RptID());
    ASSERT_TRUE(replayed);
    const QDate from(2026, 11, 1), to(2026, 11, 30);
    EXPECT_EQ(run->MakeReport(Utilities::ShortDateText(from), Utilities::ShortDateText(to), 7),
              QuickReportRun::Outcome::Made);
    // Both reports are turned back into settings and compared, which covers everything a setting
    // carries. Dates, project and layout path come from the replay itself, so they are checked
    // separately below.
    EXPECT_EQ(QuickReportSettings::FromReport(*replayed), QuickReportSettings::FromReport(original));
    EXPECT_EQ(replayed->FirstDate, Utilities::DateInteger(from));
    EXPECT_EQ(replayed->LastDate, Utilities::DateInteger(to));
    EXPECT_EQ(replayed->JobIDs(), QList<int>{7});
    EXPECT_EQ(replayed->TemplateFile, QDir(m_dir.filePath(QStringLiteral("Report Templates"))).filePath(
                                          QStringLiteral("Fees.xml")));
}

namespace {
// Adds nothing to the data file fixture; it gives these tests a suite name of their own.
class QuickReportProjectsTest : public QueriesTestFile {};
} // namespace

TEST_F(QuickReportProjectsTest, TheProjectListReadsTheProjectColumnsArchivedOnesWithTheFlag)
{
    const int acme = AddClient(QStringLiteral("Acme"));
    const int zed = AddClient(QStringLiteral("Zed"));
    AddProject(5, zed, QStringLiteral("1"), QStringLiteral("Tax"));
    AddProject(6, acme, QStringLiteral("2"), QStringLiteral("audit"));
    // Inserted directly so that the archive column can be set to 1.
    Exec(QStringLiteral("INSERT INTO ProjectTable (pr_ID, pr_Client, pr_JobNum, pr_Name, pr_Archive) "
                        "VALUES (7, ?, '3', 'Old', 1)"),
         {acme});
    const auto rows = QuickReportRun::Services::Defaults().Projects;
    using Rows = QList<std::pair<QString, int>>;
    EXPECT_EQ(rows(false), (Rows{{QStringLiteral("Acme:audit"), 6}, {QStringLiteral("Zed:Tax"), 5}}));
    // Clients come first, then projects without regard to case: "Acme:audit" stands before
    // "Acme:Old", where a plain comparison of characters would put the capital O first. Zed has
    // the lowest project id, 5, and still comes last.
    EXPECT_EQ(rows(true), (Rows{{QStringLiteral("Acme:audit"), 6}, {QStringLiteral("Acme:Old"), 7},
                                {QStringLiteral("Zed:Tax"), 5}}));
}

// A client's name stored decomposed beside the same name composed: the
// project list, whose order a report of every project keeps, puts the two
// together, sorted as the data file sorts names.
TEST_F(QuickReportProjectsTest, TheProjectListSortsNamesByTheirComposedForm)
{
    // Here the ü is a plain u followed by a combining mark; the composed name below has it as one
    // character. Compared character by character, "Mu" would fall before "Mz" and the single ü
    // after it, with Mz Holdings between two spellings of one name.
    const int decomposed = AddClient(QStringLiteral("Mu\u0308ller GmbH"));
    const int mz = AddClient(QStringLiteral("Mz Holdings"));
    const int composed = AddClient(QStringLiteral("M\u00FCller GmbH"));
    AddProject(5, composed, QStringLiteral("M2"), QStringLiteral("Audit"));
    AddProject(6, mz, QStringLiteral("Z1"), QStringLiteral("Audit"));
    AddProject(7, decomposed, QStringLiteral("M1"), QStringLiteral("Audit"));
    QList<int> order;
    QStringList shown;
    for (const auto& row : QuickReportRun::Services::Defaults().Projects(false)) {
        order << row.second;
        shown << row.first;
    }
    // Mz Holdings comes first and the two Müllers follow side by side. Project 7 before project 5
    // shows that the order between them is not decided by project id.
    EXPECT_EQ(order, (QList<int>{6, 7, 5})) << shown.join(u'|').toStdString();
}
