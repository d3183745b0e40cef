/*
 * Takes one analysis through a fixed chain of steps: data file, dates, stored kind, chooser,
 * query, item count, chart. ShowReport owns the chain and leaves it at the first step that cannot
 * go on, so each later step relies on the earlier ones. Everything it asks of the outside goes
 * through the function members of Services. An unset database function counts as no database, and
 * an unset chooser as an empty choice.
 */
#include "analysis/AnalysisRunner.h"

#include "analysis/ChartWin.h"
#include "app/App.h"
#include "core/AppConstants.h"
#include "core/Globals.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/Trail.h"
#include "core/UtilitiesDates.h"
#include "data/DBOps.h"
#include "lists/ProjectChooserWin.h"

// The lambdas look up the application and the data file when they are called, not when the
// Services are built. Without an application the two choosers that go through it give an empty
// list, which ends the analysis as NothingChosen.
AnalysisRunner::Services AnalysisRunner::Services::Defaults()
{
    Services s;
    s.Database = [] { return DBOps::DataDB(); };
    s.ChooseProjects = [] { return App::Current() ? App::Current()->GetReportJobIDs() : QList<int>{}; };
    s.ChooseClients = [] {
        return ProjectChooserWin::ClientInit(QStringLiteral("Choose clients to include in this report"), true);
    };
    s.ChooseTimekeepers = [] { return App::Current() ? App::Current()->GetReportTimekeepers() : QList<int>{}; };
    s.HelpID = [](const QString& topic) { return App::Current() ? App::Current()->GetHelpID(topic) : QString(); };
    s.ShowChart = [](std::shared_ptr<const AnalysisTable> table, int chartType) {
        ChartWin::Shared()->init(std::move(table), chartType);
    };
    return s;
}

AnalysisRunner::AnalysisRunner(Services services)
    : m_services(std::move(services))
{
}

QString AnalysisRunner::CutQuestion()
{
    return QStringLiteral("Your choices will produce a chart with more than the maximum 16 displayable values. "
                          "Would you like ")
           + AppConstants::kApplicationName() + QStringLiteral(" to use the 16 highest values?");
}

QString AnalysisRunner::QueryFailedMessage()
{
    return QStringLiteral("The entries to analyze could not be read from the data file. The SQL error log says why.");
}

QString AnalysisRunner::NotEnoughDataMessage() { return QStringLiteral("There was not enough data to analyze."); }

// Time and charges have no chooser of their own: with projects they fall to the default branch and
// are analysed over chosen projects.
QList<int> AnalysisRunner::chosenIDs(int kind) const
{
    const auto ask = [](const std::function<QList<int>()>& chooser) { return chooser ? chooser() : QList<int>{}; };
    switch (kind) {
    case AnalysisKind::kClients:
        return ask(m_services.ChooseClients);
    case AnalysisKind::kTimekeepers:
        return ask(m_services.ChooseTimekeepers);
    default:
        return ask(m_services.ChooseProjects);
    }
}

AnalysisRunner::Outcome AnalysisRunner::ShowReport(const QString& fromText, const QString& toText)
{
    // A return inside the lambda leaves only the lambda, and its value becomes ShowReport's
    // result. The lambda's return type is deduced, so each return has to be an Outcome.
    return Trail("AnalysisReportSetupDlg.ShowReport", [&] {
        const auto database = [this] { return m_services.Database ? m_services.Database() : nullptr; };
        if (!database()) {
            Globals::MyAlert(QStringLiteral("There is a problem accessing the database."), true);
            return Outcome::NoDatabase;
        }
        QDate from;
        QDate to;
        // Both texts are parsed before either date is stored, so a bad "To" date leaves the last
        // range as it was.
        if (!Utilities::validDate(fromText, from, 0)) {
            Globals::MyAlert(QStringLiteral("Please enter a valid date in the \"From\" date field."), true);
            return Outcome::BadDate;
        }
        if (!Utilities::validDate(toText, to, 0)) {
            Globals::MyAlert(QStringLiteral("Please enter a valid date in the \"To\" date field."), true);
            return Outcome::BadDate;
        }
        // The range is the last one used from here on, whatever follows.
        Prefs::DoublePrefs(Prefs::kQuickReportLastFirstDate) = Utilities::DateInteger(from);
        Prefs::DoublePrefs(Prefs::kQuickReportLastLastDate) = Utilities::DateInteger(to);

        const AnalysisChoices choices =
            AnalysisChoices::FromPrefs(Utilities::DateInteger(from), Utilities::DateInteger(to));
        // This has to come before the chooser: chosenIDs would treat an unknown kind as projects
        // and ask the user for nothing.
        if (choices.kind < 0 || choices.kind >= AnalysisKind::kCount)
            return Outcome::NoAnalysis;
        const QList<int> ids = chosenIDs(choices.kind);
        if (ids.isEmpty())
            return Outcome::NothingChosen;
        // The chooser may have outlived the data file.
        OBDataBase* db = database();
        if (!db) {
            Globals::MyAlert(QStringLiteral("Can't access database."), true);
            return Outcome::NoDatabase;
        }
        const auto table = AnalysisQueries::Aggregate(db, choices, ids);
        if (!table) {
            Globals::MyAlert(QueryFailedMessage(), true);
            return Outcome::QueryFailed;
        }
        // The total is the base of the shares, so a sum of exactly 0 ends here even when there are
        // items: 5 and -5 cancel out. A negative total goes on to the chart.
        if (table->total == 0 || table->items.isEmpty()) {
            Globals::MyAlert(NotEnoughDataMessage(), true);
            return Outcome::NotEnoughData;
        }
        // The query's result is const, so the cut works on a copy, which is then handed to the
        // chart.
        auto shown = std::make_shared<AnalysisTable>(*table);
        // 16 items pass without a question, 17 raise it. After a "no" the table keeps all its
        // items in their order, and ChartedItems then takes the first 16, not the highest.
        if (shown->items.size() > AnalysisTexts::kMaxChartItems) {
            const QString help = m_services.HelpID ? m_services.HelpID(QStringLiteral("How to create an Analysis Chart"))
                                                   : QString();
            if (Globals::MyConfirm(CutQuestion(), true, help, false))
                CutTo16Highest(*shown);
        }
        if (m_services.ShowChart)
            m_services.ShowChart(std::move(shown), Prefs::BytePrefs(Prefs::kAnalysisChartType));
        return Outcome::Shown;
    });
}
