/*
 * Drives the logic behind the report setup dialog without opening a window, through ReportSetup's
 * static lookups and through setups started on a report type. The fixture gives the setup lambdas
 * that read fixture members, so a test changes what a chooser or lookup answers by assigning a
 * member, even after the setup was made. Made reports land in the shared modReport dictionary and
 * choices in the global Prefs, so the fixture records that state first and puts it back or checks
 * it afterwards. A RecordingPresenter keeps what is exported, and a ScriptedPrompter scope
 * supplies the answers and logs what was asked or told. Templates and QuickReport settings are
 * real files under a temporary folder.
 */
#include "reports/dialogs/ReportSetup.h"
#include "reports/dialogs/RecordingPresenter.h"

#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/SavedNames.h"
#include "core/UtilitiesDates.h"
#include "reports/dialogs/QuickReportRun.h"
#include "core/PrefsIndex.h"
#include "reports/engine/ReportControl.h"
#include "reports/engine/ReportPresenter.h"
#include "reports/engine/modReport.h"
#include "core/WriteFailure.h"
#include "support/ScriptedPrompter.h"
#include "support/SmallDisk.h"
#include "support/TempFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

namespace {

// The default titles of the report types the setup keeps on its own.
constexpr std::array kReportSetupTitlePrefs{Prefs::kDateReportTitle,    Prefs::kDateRangeReportTitle,
                                            Prefs::kClientReportTitle,  Prefs::kClientSummaryTitle,
                                            Prefs::kCategoryReportTitle, Prefs::kProjectTotalReportTitle,
                                            Prefs::kTimekeeperReportTitle};

// A Wednesday.
const QDate kReportSetupToday(2026, 12, 16);

// Prefs, the report dictionary and the installed presenter outlive a test, so what one test leaves
// behind would reach the next. TearDown restores just the preferences that SetUp stores. A test
// that writes others, such as the template preferences, has to save and restore them itself.
class ReportSetupTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Taken before a test can make a report, so that TearDown can tell whether the dictionary
        // is back to the same size.
        m_count = modReport::Count();
        m_format = Prefs::BytePrefs(Prefs::kReportExportFormat);
        m_rule = Prefs::BytePrefs(Prefs::kQuickReportDatesRule);
        m_lastType = Prefs::BytePrefs(Prefs::kLastReportType);
        // MakeReport writes the From date to 45 and the To date to 46, as the OK test below
        // checks, so both are overwritten by ordinary tests and need restoring.
        m_days = {Prefs::DoublePrefs(45), Prefs::DoublePrefs(46)};
        m_legal = Prefs::BoolPrefs(Prefs::kLegalTerms);
        // Stored in the order of kReportSetupTitlePrefs; TearDown pairs the two lists by index.
        for (const auto pref : kReportSetupTitlePrefs)
            m_titles.push_back(Prefs::StringPrefs(pref));
        // A fixed day keeps the proposed dates independent of the clock.
        services.Today = [] { return kReportSetupToday; };
        // Project 7 is the one project with dates, from 2 January to 30 June 2025. Any other id
        // gets -1 from both lookups.
        services.FirstProjectDate = [](int id) { return id == 7 ? Utilities::DateInteger(QDate(2025, 1, 2)) : -1; };
        services.LastProjectDate = [](int id) { return id == 7 ? Utilities::DateInteger(QDate(2025, 6, 30)) : -1; };
        services.Projects = [](bool) { return QList<std::pair<QString, int>>{{QStringLiteral("Acme:Audit"), 7}}; };
        // This lambda and the ones after it read the fixture's members when they are called, not
        // when they are installed. That is why a test can assign client or fmAnswer between two
        // calls and see the new answer.
        services.ReportJobIDs = [this] { return jobIDs; };
        services.ChooseClient = [this] { return client; };
        services.JobIDsForClient = [this](int) { return clientJobs; };
        services.BillingCategories = [this] { return categories; };
        services.Timekeepers = [this] { return timekeepers; };
        // Counts its calls as well as answering, so a test can tell a check that was passed from
        // one that was never asked.
        services.FMCheck = [this](ReportType) {
            ++fmChecks;
            return fmAnswer;
        };
        services.TemplateFolder = [this] { return m_dir.filePath(QStringLiteral("Report Templates")); };
        services.QuickReportsFolder = [this] { return m_dir.filePath(QStringLiteral("QuickReports Settings")); };
        // SaveSettings needs this folder in nearly all the saving tests, so it is made here. The
        // template folder is left to the tests that write templates.
        QDir().mkpath(m_dir.filePath(QStringLiteral("QuickReports Settings")));
        auto recorder = std::make_unique<RecordingPresenter>();
        // The raw pointer has to be taken before the move, because afterwards the unique_ptr is
        // empty and ReportPresenter owns the recorder.
        presenter = recorder.get();
        ReportPresenter::Install(std::move(recorder));
    }
    void TearDown() override
    {
        // Gives up the recorder, so the presenter member must not be used from here on.
        ReportPresenter::Install(nullptr);
        // Some of these ids are no longer in the dictionary, since a setup that ended without a
        // report has already taken its definition out. The removal is asked for all the same.
        for (int id : m_made)
            modReport::RemoveReportDictEntry(id);
        // Fails the test that left a report behind without listing its id in m_made, rather than
        // letting the extra entry disturb a later test.
        EXPECT_EQ(modReport::Count(), m_count);
        Prefs::BytePrefs(Prefs::kReportExportFormat) = m_format;
        Prefs::BytePrefs(Prefs::kQuickReportDatesRule) = m_rule;
        Prefs::BytePrefs(Prefs::kLastReportType) = m_lastType;
        Prefs::DoublePrefs(45) = m_days[0];
        Prefs::DoublePrefs(46) = m_days[1];
        Prefs::BoolPrefs(Prefs::kLegalTerms) = m_legal;
        for (std::size_t i = 0; i < kReportSetupTitlePrefs.size(); ++i)
            Prefs::StringPrefs(kReportSetupTitlePrefs[i]) = m_titles[i];
    }
    // A setup started on a type; a report it makes is cleaned up.
    std::unique_ptr<ReportSetup> started(ReportType type)
    {
        // Start comes first because it gives the setup its report definition, which ChooseType
        // then turns into the wanted type. The id is recorded before the setup is returned, so the
        // clean-up does not depend on how the test goes on.
        auto setup = std::make_unique<ReportSetup>(services);
        setup->Start();
        setup->ChooseType(type);
        m_made.push_back(setup->RptID());
        return setup;
    }
    // The dates go in as text because MakeReport parses what was typed. All other choices keep
    // their defaults until the test sets them.
    static ReportSetup::Choices dated(const QDate& from, const QDate& to)
    {
        ReportSetup::Choices c;
        c.fromText = Utilities::ShortDateText(from);
        c.toText = Utilities::ShortDateText(to);
        return c;
    }

    ReportSetup::Services services;
    // Not owned: it points into the recorder held by ReportPresenter and is valid from SetUp until
    // TearDown.
    RecordingPresenter* presenter = nullptr;
    // Empty lists act as a chooser in which nothing was picked, which ends a multi-project,
    // category or timekeeper report without making it.
    QList<int> jobIDs, clientJobs, categories, timekeepers;
    // -1 is the answer of a cancelled client chooser.
    int client = -1;
    bool fmAnswer = true;
    int fmChecks = 0;
    // Deletes itself with its contents when the fixture is destroyed, which happens after
    // TearDown.
    QTemporaryDir m_dir;
    // Open to the tests because a report made by other means than started(), such as one from
    // QuickReportRun, must be added by hand.
    std::vector<int> m_made;

private:
    // The values from here down are written by SetUp and read by TearDown. They are private so
    // that a test cannot change what will be restored.
    int m_count = 0;
    int m_format = 0;
    int m_rule = 0;
    int m_lastType = 0;
    std::array<double, 2> m_days{};
    bool m_legal = false;
    QStringList m_titles;
};

} // namespace

TEST_F(ReportSetupTest, TheTypePopUpListsEachOfferedTypeOnceInItsOrder)
{
    // The row texts depend on this preference, so it is set rather than taken as found.
    Prefs::BoolPrefs(Prefs::kLegalTerms) = false;
    EXPECT_EQ(ReportSetup::TypeRows(),
              (QStringList{QStringLiteral("Date Report"), QStringLiteral("Date Range Report"),
                           QStringLiteral("Project Report"), QStringLiteral("Multi-Project Report"),
                           QStringLiteral("Summary"), QStringLiteral("Multi-summary"), QStringLiteral("Client Report"),
                           QStringLiteral("Client Summary"), QStringLiteral("Billing Category Report"),
                           QStringLiteral("Project Total Report"), QStringLiteral("Timekeeper Report")}));
    // Going from row to type and back has to give the same row. That also proves that no two rows
    // share a type, because one type can lead back to just one row.
    for (int row = 0; row < ReportSetup::kTypeCount; ++row) {
        const std::optional<ReportType> type = ReportSetup::TypeOfRow(row);
        // Fatal, because the next line dereferences the optional.
        ASSERT_TRUE(type) << row;
        EXPECT_EQ(ReportSetup::RowOfType(*type), row);
    }
    // Rows run from 0 to kTypeCount - 1, so kTypeCount is the first row without a type.
    EXPECT_FALSE(ReportSetup::TypeOfRow(ReportSetup::kTypeCount));
    // A daily log is a report type the pop-up does not offer, and it gets -1 rather than some row.
    EXPECT_EQ(ReportSetup::RowOfType(ReportType::DailyLog), -1);
}

TEST_F(ReportSetupTest, TypeRowsCarryTheProjectWordAndTitlesComeFromTheirPreferences)
{
    Prefs::BoolPrefs(Prefs::kLegalTerms) = false;
    const QStringList rows = ReportSetup::TypeRows();
    // The at() calls below reach index 10 and need the full list.
    ASSERT_EQ(rows.size(), ReportSetup::kTypeCount);
    EXPECT_EQ(rows.at(2), QStringLiteral("Project Report"));
    EXPECT_EQ(rows.at(3), QStringLiteral("Multi-Project Report"));
    EXPECT_EQ(rows.at(9), QStringLiteral("Project Total Report"));
    EXPECT_EQ(rows.at(10), QStringLiteral("Timekeeper Report"));
    // TypeRows reads the preference anew at each call, so the rows change wording with no setup to
    // restart.
    Prefs::BoolPrefs(Prefs::kLegalTerms) = true;
    EXPECT_EQ(ReportSetup::TypeRows().at(3), QStringLiteral("Multi-Matter Report"));
    EXPECT_EQ(ReportSetup::TypeRows().at(9), QStringLiteral("Matter Total Report"));

    // An empty preference is what makes TypeTitle fall back to its built-in title.
    for (const auto pref : kReportSetupTitlePrefs)
        Prefs::StringPrefs(pref).clear();
    // The built-in titles are separate from the row texts: the row "Project Total Report" goes
    // with the title "Project Totals Report". Legal terms are still on at this point, so the table
    // also shows that these titles keep the word "Project". A type without a title of its own,
    // here the daily log, gives an empty string.
    const struct {
        ReportType type;
        const char* title;
    } defaults[] = {{ReportType::Date, "Date report"},
                    {ReportType::DateRange, "Date range report"},
                    {ReportType::Client, "Client report"},
                    {ReportType::ClientSummary, "Client Summary Report"},
                    {ReportType::Category, "Billing Category Report"},
                    {ReportType::ProjectTotals, "Project Totals Report"},
                    {ReportType::Timekeeper, "Timekeeper Report"},
                    {ReportType::DailyLog, ""}};
    for (const auto& d : defaults)
        EXPECT_EQ(ReportSetup::TypeTitle(d.type), QString::fromLatin1(d.title)) << StoredNumber(d.type);
    ReportSetup::SaveTypeTitle(ReportType::Timekeeper, QStringLiteral("Hours by person"));
    ReportSetup::SaveTypeTitle(ReportType::ClientSummary, QString()); // an empty title keeps the default
    EXPECT_EQ(ReportSetup::TypeTitle(ReportType::Timekeeper), QStringLiteral("Hours by person"));
    EXPECT_EQ(ReportSetup::TypeTitle(ReportType::ClientSummary), QStringLiteral("Client Summary Report"));
}

TEST_F(ReportSetupTest, EachTypeOffersItsControls)
{
    using C = ReportSetup::Controls;
    // Where the output goes matters as well as the type. A multi-project report offers
    // descriptions on screen but not when exported, and project totals offer the client box on
    // screen alone, so both appear twice. The label column has three answers: shown, hidden, and
    // std::nullopt for a project report, which says neither.
    const struct {
        ReportType type;
        bool toScreen;
        bool single, project, output, descriptions, jobPO;
        std::optional<bool> jobLabel;
        bool client;
    } cases[] = {
        {ReportType::Date, true, true, false, false, false, false, false, false},
        {ReportType::DateRange, true, false, false, false, false, false, false, false},
        {ReportType::Project, true, false, true, true, false, false, std::nullopt, false},
        {ReportType::MultiProject, true, false, false, true, true, true, true, false},
        {ReportType::MultiProject, false, false, false, true, false, true, true, false},
        {ReportType::Summary, true, false, true, true, false, false, false, false},
        {ReportType::MultiSummary, true, false, false, true, true, true, true, false},
        {ReportType::Client, true, false, false, true, true, true, true, true},
        {ReportType::ClientSummary, false, false, false, true, false, true, true, false},
        {ReportType::Category, true, false, false, false, false, false, false, false},
        {ReportType::ProjectTotals, true, false, false, true, false, false, false, true},
        {ReportType::ProjectTotals, false, false, false, true, false, false, false, false},
        {ReportType::Timekeeper, true, false, false, true, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << StoredNumber(c.type) << " screen " << c.toScreen);
        const C got = ReportSetup::ControlsFor(c.type, c.toScreen);
        EXPECT_EQ(got.singleDate, c.single);
        EXPECT_EQ(got.projectList, c.project);
        EXPECT_EQ(got.output, c.output);
        EXPECT_EQ(got.descriptions, c.descriptions);
        EXPECT_EQ(got.jobPO, c.jobPO);
        EXPECT_EQ(got.jobPOLabelShown, c.jobLabel);
        EXPECT_EQ(got.includeClient, c.client);
        // No column is needed for this one: it is true for the two date types and false for the
        // rest.
        EXPECT_EQ(got.dateSearch, c.type == ReportType::Date || c.type == ReportType::DateRange);
    }
}

TEST_F(ReportSetupTest, SubSortRowsAndSubtotalEnablingFollowTheTypeAndTheSort)
{
    Prefs::BoolPrefs(Prefs::kLegalTerms) = false;
    // The "-" is a separator drawn in the list, but it still takes up a position, so the two
    // "entries first" rows of a project report are at 4 and 5.
    EXPECT_EQ(ReportSetup::SubsortRows(ReportType::Project),
              (QStringList{QStringLiteral("Billing Category"), QStringLiteral("Date"), QStringLiteral("Timekeeper"), QStringLiteral("-"), QStringLiteral("Show Expense entries first"),
                           QStringLiteral("Show Time entries first")}));
    // A multi-summary has no grouping to offer, so it has neither those rows nor the separator.
    EXPECT_EQ(ReportSetup::SubsortRows(ReportType::MultiSummary),
              (QStringList{QStringLiteral("Show Expense entries first"), QStringLiteral("Show Time entries first")}));
    EXPECT_EQ(ReportSetup::SubsortRows(ReportType::Timekeeper),
              (QStringList{QStringLiteral("Client"), QStringLiteral("Project"), QStringLiteral("Billing Category"), QStringLiteral("Date"), QStringLiteral("-"), QStringLiteral("Show Expense entries first"),
                           QStringLiteral("Show Time entries first")}));
    for (ReportType type : {ReportType::Date, ReportType::DateRange, ReportType::Category, ReportType::ProjectTotals})
        EXPECT_TRUE(ReportSetup::SubsortRows(type).isEmpty()) << StoredNumber(type);
    // No type chosen yet gives an empty list, like a type without sub-sorts.
    EXPECT_TRUE(ReportSetup::SubsortRows(std::nullopt).isEmpty());

    // The remembered position: kept, a separator gives the first row, one
    // beyond the list the last row.
    const QStringList project = ReportSetup::SubsortRows(ReportType::Project);
    // The project list has six rows, 0 to 5. Position 1 is kept, 3 is the separator and becomes 0,
    // 255 becomes 5 and -3 becomes 0.
    EXPECT_EQ(ReportSetup::SubsortRow(project, 1), 1);
    EXPECT_EQ(ReportSetup::SubsortRow(project, 3), 0);
    // The summary list ends at row 1, so a position remembered from a longer list, here 6, lands
    // there.
    EXPECT_EQ(ReportSetup::SubsortRow(ReportSetup::SubsortRows(ReportType::Summary), 6), 1);
    // With no rows there is nothing to select, which is -1 and not 0.
    EXPECT_EQ(ReportSetup::SubsortRow({}, 2), -1);
    // A position far outside the list is clamped to it.
    EXPECT_EQ(ReportSetup::SubsortRow(project, 255), static_cast<int>(project.size()) - 1);
    EXPECT_EQ(ReportSetup::SubsortRow(project, -3), 0);

    // Shows how the sort and the two ticks decide which boxes are enabled. Sorting a project
    // report by category allows subtotals and a subset, sorting by date allows subtotals but no
    // subset, and "Show Expense entries first" swaps the subtotal box for the time and expense
    // one. The page break box of a project report follows the ticks: false with neither ticked,
    // true with subtotals ticked. Timekeeper reports have it with nothing ticked, while a date
    // report lacks it with both ticked.
    const struct {
        ReportType type;
        const char* sort;
        bool subtotalChecked, timeExpenseChecked;
        bool subsort, subtotal, timeExpense, subset;
        const char* caption; // nullptr: left as it is
        bool pageBreak;
    } cases[] = {
        {ReportType::Project, "Billing Category", false, false, true, true, false, true, "Choose Billing Categories",
         false},
        {ReportType::Project, "Timekeeper", true, false, true, true, false, true, "Choose Timekeepers", true},
        {ReportType::Summary, "Show Expense entries first", false, true, true, false, true, false, "", true},
        {ReportType::Timekeeper, "Date", false, false, true, true, false, false, "", true},
        {ReportType::Timekeeper, "Project", false, false, true, true, false, true, "Choose Projects", true},
        {ReportType::DateRange, "", true, true, false, false, false, false, nullptr, true},
        {ReportType::Date, "", true, true, false, false, false, false, nullptr, false},
        {ReportType::ProjectTotals, "", true, false, false, false, false, false, nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << StoredNumber(c.type) << " " << c.sort);
        const auto s = ReportSetup::SubtotalsFor(c.type, QString::fromLatin1(c.sort), c.subtotalChecked,
                                                 c.timeExpenseChecked);
        EXPECT_EQ(s.subsort, c.subsort);
        EXPECT_EQ(s.subtotal, c.subtotal);
        EXPECT_EQ(s.timeExpense, c.timeExpense);
        EXPECT_EQ(s.subsetButton, c.subset);
        // An empty caption and no caption differ: "" is an instruction to blank the button's text,
        // while nullptr in the table becomes std::nullopt.
        EXPECT_EQ(s.subsetCaption, c.caption ? std::optional<QString>(QString::fromLatin1(c.caption)) : std::nullopt);
        EXPECT_EQ(s.pageBreak, c.pageBreak);
    }
}

TEST_F(ReportSetupTest, ProposedDatesReadTheChosenProjectOnlyForSingleProjectTypes)
{
    // The rule takes part in proposing dates, so it is fixed here instead of being inherited from
    // the stored preferences.
    Prefs::BytePrefs(Prefs::kQuickReportDatesRule) = 0;
    auto project = started(ReportType::Project);
    // The range comes from the project's first and last dates given by the services, not from
    // today.
    EXPECT_EQ(project->ProposedDates(7).from, QDate(2025, 1, 2));
    EXPECT_EQ(project->ProposedDates(7).to, QDate(2025, 6, 30));
    project->ChooseType(ReportType::MultiProject);
    // The same id 7 is passed, but a report over several projects ignores it and starts from
    // today.
    EXPECT_EQ(project->ProposedDates(7).from, kReportSetupToday);
    project->ChooseType(ReportType::Date);
    EXPECT_EQ(project->ProposedDates(7).from, kReportSetupToday);
    // A date report covers one day, so there is no To date to propose.
    EXPECT_FALSE(project->ProposedDates(7).to.isValid());
    // ChooseType records the type in the preference and in the report definition at once; no OK
    // has been given here.
    EXPECT_EQ(Prefs::BytePrefs(Prefs::kLastReportType), 0);
    EXPECT_EQ(project->Report()->RType, ReportType::Date);

    // The last argument says whether a To date is required. With false an empty To is accepted,
    // with true both texts must be filled in.
    EXPECT_TRUE(ReportSetup::OkEnabled(QStringLiteral("1/2/26"), QString(), false));
    EXPECT_FALSE(ReportSetup::OkEnabled(QStringLiteral("1/2/26"), QString(), true));
    EXPECT_FALSE(ReportSetup::OkEnabled(QString(), QStringLiteral("1/2/26"), true));
}

TEST_F(ReportSetupTest, OkChecksTheDatesAndAsksWhatEachTypeCovers)
{
    ScriptedPrompter::Scope asked;
    const QDate from(2026, 11, 1), to(2026, 11, 30);
    // Each chooser gets ids of its own, so a report filled from the wrong one shows up. For
    // instance, a client report must hold project 8 from the client's list, not 3 and 4.
    jobIDs = {3, 4};
    categories = {11};
    timekeepers = {21, 22};
    client = 5;
    clientJobs = {8};
    const struct {
        ReportType type;
        QDate from, to;
        ReportSetup::Outcome outcome;
        const char* message;
    } cases[] = {
        {ReportType::Date, from, QDate(), ReportSetup::Outcome::Made, nullptr}, // a date report never reads To
        {ReportType::Date, QDate(), to, ReportSetup::Outcome::Refused,
         "Can't understand the report date you entered. "},
        {ReportType::DateRange, QDate(), to, ReportSetup::Outcome::Refused,
         "Can't understand the start date you entered. "},
        {ReportType::DateRange, from, QDate(), ReportSetup::Outcome::Refused,
         "Can't understand the \"To\" date you entered. "},
        {ReportType::DateRange, to, from, ReportSetup::Outcome::Refused,
         "You entered a beginning date that's later than the end date."},
        {ReportType::DateRange, from, from, ReportSetup::Outcome::Made, nullptr},
        {ReportType::Project, from, to, ReportSetup::Outcome::Made, nullptr},
        {ReportType::MultiProject, from, to, ReportSetup::Outcome::Made, nullptr},
        {ReportType::Client, from, to, ReportSetup::Outcome::Made, nullptr},
        {ReportType::Category, from, to, ReportSetup::Outcome::Made, nullptr},
        {ReportType::Timekeeper, from, to, ReportSetup::Outcome::Made, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << StoredNumber(c.type));
        // One prompter scope serves all the cases, so its messages pile up and are compared with
        // the count before this case.
        const int before = static_cast<int>(asked->Messages().size());
        auto setup = started(c.type);
        // Fetched before OK, so the checks below read the same definition that MakeReport fills
        // in.
        const auto report = setup->Report();
        auto choices = dated(c.from, c.to);
        // The invalid dates in the table become words that cannot be parsed, which is how a bad
        // entry reaches MakeReport.
        if (!c.from.isValid())
            choices.fromText = QStringLiteral("soon");
        if (!c.to.isValid())
            choices.toText = QStringLiteral("later");
        choices.projectID = 7;
        EXPECT_EQ(setup->MakeReport(choices), c.outcome);
        if (c.message) {
            ASSERT_EQ(asked->Messages().size(), before + 1);
            // Compares just the beginning, as the message may go on after the part in the table.
            EXPECT_TRUE(asked->Messages().last().startsWith(QString::fromLatin1(c.message)));
            EXPECT_TRUE(modReport::Find(setup->RptID())); // kept for the next OK
            continue;
        }
        // The report and the preference both hold the date as the number DateInteger gives, not as
        // text.
        EXPECT_EQ(report->FirstDate, Utilities::DateInteger(c.from));
        EXPECT_EQ(Prefs::DoublePrefs(45), Utilities::DateInteger(c.from));
        if (c.type != ReportType::Date) {
            EXPECT_EQ(Prefs::DoublePrefs(46), Utilities::DateInteger(c.to));
        }
        switch (c.type) {
        case ReportType::MultiProject:
            EXPECT_EQ(report->JobIDs(), jobIDs);
            break;
        case ReportType::Client:
            EXPECT_EQ(report->ClientID, 5);
            EXPECT_EQ(report->JobIDs(), clientJobs);
            break;
        case ReportType::Category:
            EXPECT_EQ(report->Categories, categories);
            break;
        case ReportType::Timekeeper:
            EXPECT_EQ(report->Employees, timekeepers);
            break;
        default:
            // Date and date range reports come here along with the single project: they too take
            // over the project id passed in the choices.
            EXPECT_EQ(report->JobIDs(), QList<int>{7});
        }
    }
    // A date report leaves the last To date as it was.
    Prefs::DoublePrefs(46) = 99;
    // 99 is none of the dates used here, so finding it again proves that MakeReport did not write
    // the preference.
    EXPECT_EQ(started(ReportType::Date)->MakeReport(dated(from, QDate())), ReportSetup::Outcome::Made);
    EXPECT_EQ(Prefs::DoublePrefs(46), 99);
}

TEST_F(ReportSetupTest, EveryEndWithoutAReportTakesTheDefinitionOut)
{
    ScriptedPrompter::Scope asked;
    const auto choices = dated(QDate(2026, 11, 1), QDate(2026, 11, 30));
    // The fixture's lists are empty by default. Ended differs from Refused in that the definition
    // is gone, so this setup cannot be given another OK.
    for (ReportType type : {ReportType::MultiProject, ReportType::Category, ReportType::Timekeeper}) { // nothing chosen
        auto setup = started(type);
        EXPECT_EQ(setup->MakeReport(choices), ReportSetup::Outcome::Ended) << StoredNumber(type);
        EXPECT_FALSE(modReport::Find(setup->RptID()));
    }
    auto noClient = started(ReportType::Client); // the client chooser cancelled: the dialog comes back
    EXPECT_EQ(noClient->MakeReport(choices), ReportSetup::Outcome::Refused);
    EXPECT_TRUE(modReport::Find(noClient->RptID()));
    // The same setup is used again after the refusal. Now a client is chosen but clientJobs is
    // still empty, so the report ends with a message instead of returning to the dialog.
    client = 5;
    EXPECT_EQ(noClient->MakeReport(choices), ReportSetup::Outcome::Ended);
    EXPECT_EQ(asked->Messages().last(), QStringLiteral("There are no projects to show for this client."));
    EXPECT_FALSE(modReport::Find(noClient->RptID()));

    // Built by hand because started() would choose a type and list the id for clean-up. Here the
    // destructor alone has to take the definition out, with neither OK nor Cancel given.
    auto dropped = std::make_unique<ReportSetup>(services);
    dropped->Start();
    const int id = dropped->RptID();
    EXPECT_TRUE(modReport::Find(id));
    dropped.reset();
    EXPECT_FALSE(modReport::Find(id));
}

TEST_F(ReportSetupTest, OnlyAnOfferedOutputChoiceExportsAfterTheFormatQuestion)
{
    // A value other than the 0 expected at export time, so that the two can be told apart below.
    Prefs::BytePrefs(Prefs::kReportExportFormat) = 1;
    jobIDs = {3};
    timekeepers = {21};
    auto choices = dated(QDate(2026, 11, 1), QDate(2026, 11, 30));
    choices.output = 1;
    choices.outputEnabled = true;
    EXPECT_EQ(started(ReportType::MultiSummary)->MakeReport(choices), ReportSetup::Outcome::Made);
    EXPECT_EQ(fmChecks, 1);
    ASSERT_EQ(presenter->exported.size(), 1u);
    // The recorder saw format 0 during the export while the preference reads 1 again afterwards,
    // so exporting does not change the user's stored format.
    EXPECT_EQ(presenter->formatAtExport, 0);
    EXPECT_EQ(Prefs::BytePrefs(Prefs::kReportExportFormat), 1);
    // A timekeeper report does not offer the output: it is viewed.
    choices.outputEnabled = false;
    {
        ScriptedPrompter::Scope asked; // the view finds no data file
        EXPECT_EQ(started(ReportType::Timekeeper)->MakeReport(choices), ReportSetup::Outcome::Made);
    }
    // Both counts stay at 1 although choices.output is still 1: a disabled output control
    // overrules its value, so neither the check nor an export took place.
    EXPECT_EQ(fmChecks, 1);
    EXPECT_EQ(presenter->exported.size(), 1u);
    // Declined: no report.
    fmAnswer = false;
    // The check now answers no, and this ends the setup in the same way as an empty chooser does.
    choices.outputEnabled = true;
    auto declined = started(ReportType::MultiProject);
    EXPECT_EQ(declined->MakeReport(choices), ReportSetup::Outcome::Ended);
    EXPECT_FALSE(modReport::Find(declined->RptID()));
}

TEST_F(ReportSetupTest, OkCopiesTheChoicesIntoTheReport)
{
    ScriptedPrompter::Scope asked;
    auto setup = started(ReportType::Project);
    // This setting lives in the setup itself and is not part of the choices, yet it must reach the
    // report as well.
    setup->SetHeaderFirstPageOnly(true);
    auto c = dated(QDate(2026, 11, 1), QDate(2026, 11, 30));
    c.projectID = 7;
    c.title = QStringLiteral("Audit hours");
    c.checks = {true, false, true, true, false, false, true, false};
    c.subsortEnabled = true;
    // The separator can be the current text of the list. It is no sort, so the report gets the
    // first row instead, "Billing Category" for a project report.
    c.subsortText = QStringLiteral("-");
    c.subtotalEnabled = false;
    c.subtotalChecked = true; // disabled: not taken
    c.timeExpenseEnabled = true;
    c.timeExpenseChecked = true;
    c.pageBreakEnabled = true;
    c.pageBreakChecked = true;
    c.descriptions = 2; // hidden: not taken
    // Unlike the descriptions, the two jobPO values reach the report even though ControlsFor does
    // not offer that control for a project report.
    c.jobPO = 3;
    c.jobPOPosition = 1;
    c.includeClientShown = true;
    c.includeClient = true;
    const auto report = setup->Report();
    ASSERT_EQ(setup->MakeReport(c), ReportSetup::Outcome::Made);
    EXPECT_EQ(report->Title(), QStringLiteral("Audit hours"));
    // An accepted title is also stored as the title of its type, so TypeTitle returns it from now
    // on.
    EXPECT_EQ(ReportSetup::TypeTitle(ReportType::Project), QStringLiteral("Audit hours"));
    // One character for each check box in order, 1 for ticked: true, false, true, true, false,
    // false, true, false gives 10110010.
    EXPECT_EQ(QuickReportSettings::FromReport(*report).Checks, QStringLiteral("10110010"));
    EXPECT_EQ(report->SubSortCol, QStringLiteral("Billing Category"));
    EXPECT_FALSE(report->SubtotalOnSubsort);
    EXPECT_TRUE(report->ShowTimeExpenseSubtotals);
    EXPECT_TRUE(report->PageBreaksAfterSubtotals);
    EXPECT_EQ(report->DescriptionsSetting, 0);
    EXPECT_EQ(report->JobPODisplaySetting, 3);
    EXPECT_EQ(report->POJobPositionSetting, 1);
    EXPECT_TRUE(report->DisplayClientInProjectNames);
    EXPECT_TRUE(report->Page.HeaderOnFirstPageOnly);
    // The header setting is recorded twice, in the page itself and as a layout update, and both
    // have to agree.
    EXPECT_EQ(report->LayoutUpdates.value(QStringLiteral("headerfirstonly")), QVariant(true));
}

// The name field keeps what is typed; a character a file name cannot hold
// ("/", ":", "\\") is told with the name as typed and as it will be saved
// before anything is written, and Cancel brings the typed name back to be
// edited. "–" and accented letters are kept in the file name as typed.
TEST_F(ReportSetupTest, AQuickReportNameThatLosesCharactersIsToldBeforeItIsSaved)
{
    // One setup serves all the cases: saving or cancelling a save does not use it up.
    auto setup = started(ReportType::MultiProject);
    const auto c = dated(QDate(2026, 11, 1), QDate(2026, 11, 30));
    const QDir folder(m_dir.filePath(QStringLiteral("QuickReports Settings")));
    struct Case {
        const char* typed;
        std::vector<bool> agree; // the answers to the name question, in order
        const char* retyped;     // typed after a Cancel
        const char* saved;       // the file written, "" for none
    };
    // Each forbidden character becomes one "-", so "Q1/Q2: fees" turns into "Q1-Q2- fees". The
    // last case cancels twice, for "a/b" and then for "c:d"; no further name is scripted after
    // that, so the save is cancelled and no file appears.
    const Case cases[] = {
        {"Fees – Été 2026", {}, "", "Fees – Été 2026.xml"},
        {"Q1/Q2: fees", {true}, "", "Q1-Q2- fees.xml"},
        {"a\\b", {false}, "Quarter", "Quarter.xml"},
        {"a/b", {false, false}, "c:d", ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.typed);
        // The folder listing is compared as a whole below, so a file from the case before must not
        // remain.
        for (const QString& old : folder.entryList(QDir::Files))
            QFile::remove(folder.filePath(old));
        ScriptedPrompter::Scope asked;
        // UTF-8 rather than Latin-1, because the dash and the accented letters take more than one
        // byte in the source text.
        const QString typed = QString::fromUtf8(k.typed);
        asked->AnswerText(typed);
        for (const bool answer : k.agree)
            asked->AnswerBool(answer);
        if (*k.retyped)
            asked->AnswerText(QString::fromUtf8(k.retyped));
        const auto outcome = setup->SaveSettings(c);
        // The first character of saved decides: an empty string means that no file is expected.
        EXPECT_EQ(outcome, *k.saved ? ReportSetup::SaveOutcome::Saved : ReportSetup::SaveOutcome::Cancelled);
        EXPECT_EQ(folder.entryList(QDir::Files), *k.saved ? QStringList{QString::fromUtf8(k.saved)} : QStringList{});

        std::vector<ScriptedPrompter::Asked> questions;
        std::vector<ScriptedPrompter::Asked> names;
        // Sorts the log into questions about the changed name and requests for a name, so that the
        // two can be counted separately.
        for (const auto& a : asked->Log()) {
            if (a.kind == QLatin1String("MessageConfirm"))
                questions.push_back(a);
            if (a.kind == QLatin1String("Ask"))
                names.push_back(a);
        }
        // As many questions as scripted answers, which also means none for a name that keeps all
        // its characters.
        ASSERT_EQ(questions.size(), k.agree.size());
        ASSERT_FALSE(names.empty());
        // The request bans no characters, so the field accepts them and the question afterwards
        // deals with them.
        EXPECT_TRUE(names.front().request.dontAllow.isEmpty());
        if (!k.agree.empty()) {
            const QString file = SavedNames::FileName(typed);
            EXPECT_TRUE(questions.front().message.contains(QLatin1Char('"') + typed + QLatin1Char('"')))
                << questions.front().message.toStdString();
            EXPECT_TRUE(questions.front().message.contains(QLatin1Char('"') + file + QLatin1Char('"')))
                << questions.front().message.toStdString();
        }
        // After a Cancel the name comes back as typed, to be edited.
        if (!k.agree.empty() && !k.agree.front()) {
            ASSERT_GE(names.size(), 2u);
            // The name comes back as first typed, with its slash or backslash, and not in the
            // changed form that was just declined.
            EXPECT_EQ(names[1].request.defaultText, typed);
        }
    }
}

TEST_F(ReportSetupTest, SavedSettingsReplayToTheSameReport)
{
    ScriptedPrompter::Scope asked;
    auto setup = started(ReportType::MultiProject);
    setup->SetHeaderFirstPageOnly(true);
    auto c = dated(QDate(2026, 11, 1), QDate(2026, 11, 30));
    // The ampersand, quotes and angle brackets have a meaning in XML and must survive being
    // written and read.
    c.title = QStringLiteral("Fees & \"costs\" <all>");
    c.checks = {true, true, false, true, false, false, false, true};
    c.subsortEnabled = true;
    c.subsortText = QStringLiteral("Timekeeper");
    c.subtotalEnabled = true;
    c.subtotalChecked = true;
    c.pageBreakEnabled = true;
    c.pageBreakChecked = true;
    c.jobPO = 2;
    c.outputEnabled = true;
    asked->AnswerText(QStringLiteral("Monthly"));
    EXPECT_EQ(setup->SaveSettings(c), ReportSetup::SaveOutcome::Saved);
    const QString file = m_dir.filePath(QStringLiteral("QuickReports Settings/Monthly.xml"));
    ASSERT_TRUE(QFile::exists(file));
    const auto saved = QuickReportSettings::Load(file);
    ASSERT_TRUE(saved);
    // What is loaded equals what the setup would write for the same choices, so no setting is lost
    // or altered in the file.
    EXPECT_EQ(*saved, setup->Settings(c));
    EXPECT_FALSE(saved->TimeExpenseSubtotal.has_value()); // disabled: not written

    // Settings hold no chosen projects; both runs ask for them, and these ids answer both.
    jobIDs = {3, 4};
    const auto made = setup->Report();
    ASSERT_EQ(setup->MakeReport(c), ReportSetup::Outcome::Made);
    QuickReportRun replay(services);
    ASSERT_TRUE(replay.Start(file));
    // QuickReportRun makes a definition of its own, which started() knows nothing about, so it is
    // listed for clean-up here.
    m_made.push_back(replay.RptID());
    const auto replayed = modReport::Find(replay.RptID());
    ASSERT_EQ(replay.MakeReport(c.fromText, c.toText, 0), QuickReportRun::Outcome::Made);
    // Both reports are turned back into settings and compared, which covers all that a saved file
    // can carry. The projects and the dates are then compared directly.
    EXPECT_EQ(QuickReportSettings::FromReport(*replayed), QuickReportSettings::FromReport(*made));
    EXPECT_EQ(replayed->JobIDs(), made->JobIDs());
    EXPECT_EQ(replayed->FirstDate, made->FirstDate);
    EXPECT_EQ(replayed->LastDate, made->LastDate);
}

TEST_F(ReportSetupTest, SavingAsksTheNameKeepsItInTheFolderAndAsksBeforeOverwriting)
{
    ScriptedPrompter::Scope asked;
    auto setup = started(ReportType::DateRange);
    const auto c = dated(QDate(2026, 11, 1), QDate(2026, 11, 30));
    const QString folder = m_dir.filePath(QStringLiteral("QuickReports Settings"));
    // Cancelled: nothing written, nothing said.
    EXPECT_EQ(setup->SaveSettings(c), ReportSetup::SaveOutcome::Cancelled);
    // No answer was scripted, so the name request counts as cancelled. It is the sole entry in the
    // log: a cancelled save shows no message.
    ASSERT_EQ(asked->Log().size(), 1u);
    EXPECT_EQ(asked->Log().front().request.prompt, QStringLiteral("Name for this QuickReport"));
    EXPECT_EQ(asked->Log().front().request.defaultText, QStringLiteral("Untitled QuickReport"));
    EXPECT_EQ(asked->Log().front().request.limit, 32);
    // Names that would leave the folder or hide the file never do: each is
    // offered as the name of a file inside it, and Cancel writes nothing.
    for (const char* name : {"../Outside", ".hidden", "a/b", "a\\b"}) {
        // The name is declined at the question and asked again, and with no second name scripted
        // the save ends there.
        asked->AnswerText(QString::fromLatin1(name));
        asked->AnswerBool(false);
        EXPECT_EQ(setup->SaveSettings(c), ReportSetup::SaveOutcome::Cancelled) << name;
    }
    // Hidden files are listed too, otherwise a file named ".hidden.xml" would go unnoticed.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 0);
    asked->AnswerText(QStringLiteral("../Outside"));
    asked->AnswerBool(true);
    EXPECT_EQ(setup->SaveSettings(c), ReportSetup::SaveOutcome::Saved);
    // The leading dot and the slash each become "-" while the second dot stays, so "../Outside" is
    // saved as "-.-Outside" and can no longer climb out of the folder.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("-.-Outside.xml")});
    EXPECT_FALSE(QFile::exists(m_dir.filePath(QStringLiteral("Outside.xml"))));
    QFile::remove(QDir(folder).filePath(QStringLiteral("-.-Outside.xml")));
    // An existing setting is overwritten only on Yes.
    QFile old(QDir(folder).filePath(QStringLiteral("Weekly.xml")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // Recognisable contents, so that the file can be seen to be untouched after No. They are not
    // valid settings either, so the Load further down succeeds only if Yes really replaced them.
    old.write("old");
    old.close();
    asked->AnswerText(QStringLiteral("Weekly"));
    asked->AnswerBool(false);
    // Kept is a separate outcome from Cancelled: a name was given, but the existing file was left
    // alone.
    EXPECT_EQ(setup->SaveSettings(c), ReportSetup::SaveOutcome::Kept);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old"));
    old.close();
    EXPECT_EQ(asked->Messages().last(), QStringLiteral("Overwrite?"));
    asked->AnswerText(QStringLiteral("Weekly"));
    asked->AnswerBool(true);
    EXPECT_EQ(setup->SaveSettings(c), ReportSetup::SaveOutcome::Saved);
    // Type 1 is the date range report the setup was started on.
    EXPECT_EQ(QuickReportSettings::Load(old.fileName())->Type, 1);
    // No folder: told, nothing asked.
    services.QuickReportsFolder = [] { return QString(); };
    // Never started, so it has no definition to clean up. The missing folder is noticed before a
    // name is asked, which is why the log grows by the one message.
    ReportSetup noFolder(services);
    const auto before = asked->Log().size();
    EXPECT_EQ(noFolder.SaveSettings(c), ReportSetup::SaveOutcome::Failed);
    ASSERT_EQ(asked->Log().size(), before + 1);
    EXPECT_EQ(asked->Messages().last(), QStringLiteral("There is a problem saving the QuickReports settings file."));
}

TEST_F(ReportSetupTest, TemplatesAreListedByTypeAndChosenPerType)
{
    const QString folder = m_dir.filePath(QStringLiteral("Report Templates"));
    QDir().mkpath(folder);
    // ASSERT_TRUE leaves just this lambda, not the test, and it needs the lambda to return void.
    const auto write = [&](const char* name, const QByteArray& root) {
        QFile file(QDir(folder).filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<?xml version=\"1.0\"?>\n" + root);
    };
    // The type attribute is read leniently. "2" and "2x" both count as 2, a project report, and
    // "none" counts as 0, a date report. A file with another filetype or one that is not
    // well-formed is passed over, and type 12 shows up in none of the lists checked below.
    write("Alpha.xml", R"(<Template filetype="QM 7.0 Report Template" reporttype="2" reporttitle="Alpha fees" )"
                       R"(headeronfirstpageonly="1"/>)");
    write("Beta.xml", R"(<Template filetype="QM 7.0 Report Template" reporttype="2x"/>)");
    write("Gamma.xml", R"(<Template filetype="QM 7.0 Report Template" reporttype="none"/>)");
    write("Other.xml", R"(<Settings filetype="Something else" reporttype="2"/>)");
    write("Broken.xml", "<Template filetype=");
    write("Far.xml", R"(<Template filetype="QM 7.0 Report Template" reporttype="12"/>)");
    // These three preferences are not among those the fixture restores.
    const std::array<int, 3> saved{Prefs::BytePrefs(Prefs::kProjectReportTemplate),
                                   Prefs::BytePrefs(Prefs::kDateReportTemplate),
                                   Prefs::BytePrefs(Prefs::kTimekeeperReportTemplate)};
    auto setup = started(ReportType::Project);
    // The lists are filled by this call and not refreshed by later ones, so the files have to be
    // written first.
    setup->ReadTemplates();
    const auto names = [&](ReportType type) {
        QStringList list;
        for (const QString& file : setup->TemplateFiles(type))
            list << ReportSetup::TemplateName(file);
        return list;
    };
    EXPECT_EQ(names(ReportType::Project), (QStringList{QStringLiteral("Alpha"), QStringLiteral("Beta")}));
    EXPECT_EQ(names(ReportType::Date), QStringList{QStringLiteral("Gamma")}); // a type that is no number
    EXPECT_TRUE(names(ReportType::Timekeeper).isEmpty());

    // A remembered entry beyond the list goes back to "Default".
    Prefs::BytePrefs(Prefs::kDateReportTemplate) = 3;
    // Entry 0 is "Default" and the files count from 1. The date list holds one file, so entry 3
    // does not exist; the preference itself is corrected to 0, not just the answer.
    EXPECT_EQ(setup->RememberedTemplate(ReportType::Date), 0);
    EXPECT_EQ(Prefs::BytePrefs(Prefs::kDateReportTemplate), 0);
    Prefs::BytePrefs(Prefs::kProjectReportTemplate) = 2;
    EXPECT_EQ(setup->RememberedTemplate(ReportType::Project), 2);

    // Entry 1 is the first file, Alpha. Choosing it sets the report's template file and the
    // remembered entry, and hands back what the dialog has to show.
    auto chosen = setup->ChooseTemplate(ReportType::Project, 1);
    EXPECT_TRUE(chosen.read);
    EXPECT_EQ(chosen.title, QStringLiteral("Alpha fees"));
    EXPECT_TRUE(chosen.headerFirstPageOnly);
    EXPECT_EQ(setup->Report()->TemplateFile, setup->TemplateFiles(ReportType::Project).first());
    EXPECT_EQ(Prefs::BytePrefs(Prefs::kProjectReportTemplate), 1);
    // Beta has no title attribute, so the title goes back to that of the type instead of staying
    // "Alpha fees".
    chosen = setup->ChooseTemplate(ReportType::Project, 2); // no title of its own
    EXPECT_EQ(chosen.title, ReportSetup::TypeTitle(ReportType::Project));
    QFile::remove(setup->TemplateFiles(ReportType::Project).first()); // gone: nothing changes but the entry
    EXPECT_FALSE(setup->ChooseTemplate(ReportType::Project, 1).read);
    // The report keeps Beta from the choice before. The deleted file still has its place in the
    // list, so Beta is still at index 1.
    EXPECT_EQ(setup->Report()->TemplateFile, setup->TemplateFiles(ReportType::Project).at(1));
    setup->ChooseTemplate(ReportType::Project, 0);
    EXPECT_TRUE(setup->Report()->TemplateFile.isEmpty());
    Prefs::BytePrefs(Prefs::kProjectReportTemplate) = saved[0];
    Prefs::BytePrefs(Prefs::kDateReportTemplate) = saved[1];
    Prefs::BytePrefs(Prefs::kTimekeeperReportTemplate) = saved[2];
}

TEST_F(ReportSetupTest, TheSubsetChooserFollowsTheSubSort)
{
    // With legal terms on, the sort is called "Matter". The table therefore expects "Matter" to
    // open the project chooser and "Project" to be an unknown sort.
    Prefs::BoolPrefs(Prefs::kLegalTerms) = true;
    // The fixture sets no lookup for clients, so this test brings its own.
    services.ReportClients = [] { return QList<int>{31}; };
    jobIDs = {41};
    categories = {51};
    timekeepers = {61};
    auto setup = started(ReportType::Timekeeper);
    const struct {
        const char* sort;
        QList<int> ids;
    } cases[] = {{"Client", {31}}, {"Matter", {41}}, {"Project", {}}, {"Billing Category", {51}},
                 {"Timekeeper", {61}}, {"Date", {}}};
    for (const auto& c : cases) {
        // Filled beforehand, so that a sort without a chooser, such as "Date", is seen to empty
        // the subset and not merely to leave it alone.
        setup->Report()->subSetIDs = {99};
        setup->ChooseSubset(QString::fromLatin1(c.sort));
        EXPECT_EQ(setup->Report()->subSetIDs, c.ids) << c.sort;
    }
    setup->SubsortChanged();
    EXPECT_TRUE(setup->Report()->subSetIDs.isEmpty());
    ScriptedPrompter::Scope asked;
    // After Cancel there is no report to put a subset into, so ChooseSubset tells the user instead
    // of opening the client chooser.
    setup->Cancel();
    setup->ChooseSubset(QStringLiteral("Client"));
    EXPECT_EQ(asked->Messages(), QStringList{QStringLiteral("There is a problem setting up the report data.")});
}

namespace {

// QM_TEST_FIXTURES has to be a string literal, since it is joined to the text after it at compile
// time. cleanPath then resolves the "..".
QString reportSetupGoldenPath(const QString& name)
{
    return QDir::cleanPath(QStringLiteral(QM_TEST_FIXTURES "/../reports/dialogs/golden/") + name);
}

// Runs xmllint with the arguments when it is installed; its output, or
// nothing when the tool is missing.
std::optional<QString> reportSetupXmllint(const QStringList& arguments)
{
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    if (xmllint.isEmpty())
        return std::nullopt;
    QProcess run;
    // --nonet keeps xmllint from fetching anything over the network.
    run.start(xmllint, QStringList{QStringLiteral("--nonet")} + arguments);
    // Waits for up to a minute. EXPECT is used here because the ASSERT macros work only in
    // functions returning void.
    EXPECT_TRUE(run.waitForFinished(60000));
    EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    QString out = QString::fromUtf8(run.readAllStandardOutput());
    // Takes off the one line break that ends the printed output; further ones would belong to the
    // value and stay.
    if (out.endsWith(u'\n'))
        out.chop(1);
    return out;
}

} // namespace

TEST_F(ReportSetupTest, TheSavedFileMatchesItsGoldenCopyIsWellFormedAndReadsBack)
{
    ScriptedPrompter::Scope asked;
    auto setup = started(ReportType::MultiProject);
    setup->SetHeaderFirstPageOnly(true);
    auto c = dated(QDate(2026, 11, 1), QDate(2026, 11, 30));
    c.title = QStringLiteral("Fees & \"costs\" <all>");
    c.checks = {true, true, false, false, false, false, false, false};
    c.subsortEnabled = true;
    c.subsortText = QStringLiteral("Billing Category");
    c.subtotalEnabled = true;
    c.subtotalChecked = true;
    c.pageBreakChecked = true; // written although its box is disabled
    c.jobPO = 2;
    c.jobPOPosition = 1;
    c.includeClient = true; // written although its box is hidden
    c.outputEnabled = true;
    c.output = 1;
    c.layout = QStringLiteral("Monthly fees");
    c.backgroundFirstPageOnly = true;
    // Exactly the limit of 32 that the name request sets, so the longest permitted name is shown
    // to be saved uncut.
    const QString name = QStringLiteral("Weekly fees for each client 2026"); // 32 characters
    ASSERT_EQ(name.size(), 32);
    asked->AnswerText(name);
    ASSERT_EQ(setup->SaveSettings(c), ReportSetup::SaveOutcome::Saved);
    const QString file = m_dir.filePath(QStringLiteral("QuickReports Settings/") + name + QStringLiteral(".xml"));
    // 32 characters of name and 4 for ".xml".
    EXPECT_EQ(QFileInfo(file).fileName().size(), 36);

    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    const QString golden = reportSetupGoldenPath(QStringLiteral("quickreport-multi-project.xml"));
    // With the variable set to 1 the golden copy is rewritten from the current output, so the
    // comparison below then passes by itself. The inner block matters: it closes the file, and so
    // flushes it, before it is opened again for reading.
    if (qEnvironmentVariableIntValue("QM_UPDATE_GOLDEN") == 1) {
        QFile out(golden);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
    QFile expected(golden);
    ASSERT_TRUE(expected.open(QIODevice::ReadOnly)) << qPrintable(golden);
    // Compared byte for byte, so a change in attribute order, spacing or escaping fails here even
    // if the file would still load the same.
    EXPECT_EQ(bytes, expected.readAll());

    // Read back by this program and by an independent parser.
    const auto read = QuickReportSettings::Load(file);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, setup->Settings(c));
    EXPECT_EQ(read->Title, c.title);
    EXPECT_EQ(read->Checks, QStringLiteral("11000000"));
    EXPECT_FALSE(read->TimeExpenseSubtotal.has_value());
    // With --noout nothing is printed for a well-formed file. The optional then holds an empty
    // string, which still counts as true; it is empty, and the block skipped, when xmllint is not
    // installed.
    if (reportSetupXmllint({QStringLiteral("--noout"), file})) {
        const struct {
            const char* attribute;
            QString value;
        } attributes[] = {{"Type", QStringLiteral("3")},
                          {"checks", QStringLiteral("11000000")},
                          {"Title", c.title},
                          {"SortBy", c.subsortText},
                          {"PageBreaks", QStringLiteral("1")},
                          {"HeaderOnFirstPageOnly", QStringLiteral("1")},
                          {"TimeExpenseSubtotal", QString()}};
        for (const auto& a : attributes) {
            const auto got = reportSetupXmllint(
                {QStringLiteral("--xpath"),
                 QStringLiteral("string(/Settings/@%1)").arg(QLatin1String(a.attribute)), file});
            ASSERT_TRUE(got);
            EXPECT_EQ(*got, a.value) << a.attribute;
        }
    }
}

TEST_F(ReportSetupTest, ATemplatesBackgroundIsTakenOnlyWhenItNamesASmallRegularFile)
{
    const QString folder = m_dir.filePath(QStringLiteral("Report Templates"));
    QDir().mkpath(folder);
    const QString picture = m_dir.filePath(QStringLiteral("paper.png"));
    {
        QFile file(picture);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Plain text will do: choosing a template checks what kind of file it names, not whether
        // it holds a picture.
        file.write("not really a picture");
    }
    // Each refused location fails in its own way. /dev/zero is a device that can be read without
    // end, a folder is no file, and "gone.png" does not exist. /proc/self/status passes for a
    // regular file but reports a size of 0, so the file type alone cannot decide.
    const struct {
        const char* name;
        QString location;
        bool taken;
    } cases[] = {
        {"Paper", picture, true},
        {"Zero", QStringLiteral("/dev/zero"), false},
        {"Folder", folder, false},
        {"Gone", m_dir.filePath(QStringLiteral("gone.png")), false},
        {"Proc", QStringLiteral("/proc/self/status"), false},
    };
    for (const auto& c : cases) {
        QFile file(QDir(folder).filePath(QString::fromLatin1(c.name) + QStringLiteral(".xml")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The location is stored as Base64 of its UTF-8 bytes. Type 3 places all five templates in
        // the multi-project list.
        file.write("<?xml version=\"1.0\"?>\n<Template filetype=\"QM 7.0 Report Template\" reporttype=\"3\" "
                   "backgroundonfirstpageonly=\"1\" backgroundfile=\"" +
                   c.location.toUtf8().toBase64() + "\"/>");
    }
    const int saved = Prefs::BytePrefs(Prefs::kMultiProjectReportTemplate);
    auto setup = started(ReportType::MultiProject);
    setup->ReadTemplates();
    const QStringList files = setup->TemplateFiles(ReportType::MultiProject);
    // A template with an unusable background is still listed; it is the background that is
    // dropped, not the template.
    ASSERT_EQ(files.size(), static_cast<qsizetype>(std::size(cases)));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Adds 1 because entry 0 is "Default". A file that is not found gives -1 + 1 = 0, which
        // the next check catches.
        const int entry = static_cast<int>(files.indexOf(QDir(folder).filePath(QString::fromLatin1(c.name) +
                                                                               QStringLiteral(".xml")))) + 1;
        ASSERT_GT(entry, 0);
        const auto choice = setup->ChooseTemplate(ReportType::MultiProject, entry);
        EXPECT_TRUE(choice.read);
        EXPECT_TRUE(choice.backgroundFirstPageOnly); // read whatever the background
        // A background that was taken comes back as an absolute path, a refused one as an empty
        // string.
        EXPECT_EQ(choice.backgroundFile, c.taken ? QFileInfo(picture).absoluteFilePath() : QString());
    }
    Prefs::BytePrefs(Prefs::kMultiProjectReportTemplate) = saved;
}

// QuickReport settings saved onto a full disk, over a setting and as a new
// one: the file is named with why it could not be written, the older
// setting stays whole and nothing half-written is left beside it.
TEST_F(ReportSetupTest, QuickReportSettingsOntoAFullDiskAreToldAndTheOldFileKept)
{
    const QString folder = m_dir.filePath(QStringLiteral("QuickReports Settings"));
    // Limits the space of the settings folder itself, so that running out of room affects what
    // SaveSettings writes there.
    SmallDisk disk(folder);
    // Such a disk cannot be set up everywhere, so the test is skipped with the reason instead of
    // failing.
    if (!disk.Ready())
        GTEST_SKIP() << disk.Why().toStdString();
    auto setup = started(ReportType::MultiProject);
    const auto c = dated(QDate(2026, 11, 1), QDate(2026, 11, 30));
    {
        // Saved while there is still room, to have an older setting that can be put at risk. The
        // scope ends here so that the later cases start with an empty log.
        ScriptedPrompter::Scope asked;
        asked->AnswerText(QStringLiteral("Monthly"));
        ASSERT_EQ(setup->SaveSettings(c), ReportSetup::SaveOutcome::Saved);
    }
    const QString monthly = QDir(folder).filePath(QStringLiteral("Monthly.xml"));
    const QByteArray before = TempFolders::ReadAll(monthly);
    ASSERT_TRUE(disk.Fill());
    // Monthly exists, so the overwrite question comes first and needs an answer; Weekly is new and
    // is not asked about. The closing sentence of the message differs too, since only the first
    // has earlier settings to keep.
    const struct {
        const char* name;
        bool overwrite;
        const char* kept;
    } cases[] = {
        {"Monthly", true, "Nothing was saved: the file keeps the settings it held before."},
        {"Weekly", false, "Nothing was saved."},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        ScriptedPrompter::Scope asked;
        asked->AnswerText(QString::fromLatin1(k.name));
        if (k.overwrite)
            asked->AnswerBool(true);
        EXPECT_EQ(setup->SaveSettings(c), ReportSetup::SaveOutcome::Failed);
        const QString file = QDir(folder).filePath(QString::fromLatin1(k.name) + QStringLiteral(".xml"));
        ASSERT_FALSE(asked->Messages().isEmpty());
        // The whole text is compared, including the path of the file and the disk-full reason, so
        // a general failure message would not pass.
        EXPECT_EQ(asked->Messages().last(),
                  (WriteFailure::Text(QStringLiteral("There is a problem creating the QuickReport settings "
                                                                "file."),
                                                 {{QStringLiteral("QuickReport settings file"), file}},
                                                 WriteFailure::DiskFull(), QString::fromLatin1(k.kept))));
        EXPECT_EQ(TempFolders::ReadAll(monthly), before);
        // Hidden files are included so that a leftover temporary file would be seen. Of the two
        // expected names, ".filler" comes from filling the disk and not from saving.
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden),
                  (QStringList{QStringLiteral(".filler"), QStringLiteral("Monthly.xml")}));
    }
}
