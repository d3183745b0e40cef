// Reports set up in the setup dialog on a real data file and made on OK:
// viewed in a report window, or exported into the text file chosen.

#include "reports/dialogs/ReportSetupDlg.h"

#include "core/FileChooser.h"
#include "core/PrefsIndex.h"
#include "core/UtilitiesDates.h"
#include "reports/engine/ReportControl.h"
#include "reports/engine/ReportExportFile.h"
#include "reports/engine/ReportPresenter.h"
#include "reports/engine/SubtotalsTestFile.h"
#include "reports/engine/modReport.h"
#include "support/ScriptedChooser.h"
#include "support/ScriptedPrompter.h"
#include "ui/OKCancelCC.h"
#include "ui/SelectAllEditField.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Stands in for the report windows: records the reports viewed and writes
// an exported report through the export file writer, as the program does.
class ReportSetupOutputPresenter : public ReportPresenter {
public:
    // The recorded id has two uses: tests count the windows opened, and the fixture's destructor
    // removes the definition behind it afterwards.
    int NewReportWin(int id) override
    {
        viewed.push_back(id);
        return 0;
    }
    void BuildReport(int, const ReportGroups&, bool, bool) override {}
    // Keeps what the export returns, which the tests compare with the path the chooser gave.
    void ExportReport(ReportControl& report) override { written << report.ExportReport(QString(), QString()); }
    std::vector<int> viewed;
    QStringList written;
};

// Gives the tests a data file with two entries and replaces the program's report windows, file
// chooser and launcher for the life of one test. What the constructor installs the destructor
// takes out again, so a new replacement needs a line in both.
class ReportSetupDlgOutputTest : public SubtotalsTestFile {
protected:
    ReportSetupDlgOutputTest()
    {
        // The two entries differ in project, category, type and day, and hours are set on the
        // first one alone. A report over both projects therefore still totals 2.00 hours.
        Add({.project = Alpha, .category = Research, .type = 0, .day = kDay, .hours = 2, .net = 300.0});
        Add({.project = Beta, .category = Travel, .type = 1, .day = kDay + 1, .net = 40.0});
        // Time and expense entries, marked or not.
        for (int criterion = 0; criterion < 4; ++criterion)
            Prefs::BoolPrefs(Prefs::ReportCriterion(criterion)) = true;
        // The plain pointer is taken before the move, because the unique_ptr is empty once Install
        // has it. The chooser below is handled the same way.
        auto presenter = std::make_unique<ReportSetupOutputPresenter>();
        m_presenter = presenter.get();
        ReportPresenter::Install(std::move(presenter));
        auto chooser = std::make_unique<ScriptedChooser>();
        m_chooser = chooser.get();
        m_previousChooser = Utilities::SetFileChooser(std::move(chooser));
        // Reports success without opening anything, so an export ends in the test and starts no
        // other program.
        m_previousLauncher = ReportExportFile::SetLauncher([](const QString&, const QString&) { return true; });
        // Taken before a dialog has added a definition; the destructor expects to come back to
        // this number.
        m_count = modReport::Count();
        // The defaults come first, since this assignment would overwrite the replacements made
        // below it.
        m_services = ReportSetup::Services::Defaults();
        m_services.ReportJobIDs = [] { return QList<int>{Alpha, Beta}; };
        m_services.ChooseClient = [this] { return acme; };
        m_services.BillingCategories = [] { return QList<int>{Research, Travel}; };
        m_services.Timekeepers = [] { return QList<int>{1}; };
        m_services.FMCheck = [](ReportType) { return true; };
        m_services.QuickReportsFolder = [this] { return folders.DataFile(QStringLiteral("QuickReports")); };
    }
    // The order matters. The dialog goes first, while the services and the presenter it may use
    // still stand. The viewed ids are copied before Install(nullptr), after which m_presenter may
    // point to a destroyed object. The definitions are removed before they are counted.
    ~ReportSetupDlgOutputTest() override
    {
        // Does nothing if the dialog has already closed: the QPointer is null then, and deleting
        // null is allowed.
        delete m_dlg.data();
        const std::vector<int> viewed = m_presenter->viewed;
        ReportPresenter::Install(nullptr);
        for (int id : viewed)
            modReport::RemoveReportDictEntry(id);
        EXPECT_EQ(modReport::Count(), m_count);
        Utilities::SetFileChooser(std::move(m_previousChooser));
        ReportExportFile::SetLauncher(std::move(m_previousLauncher));
    }
    // Opens the dialog on the type, with dates around both entries, and
    // presses OK with the output chosen; true once the dialog has closed.
    bool makeThroughTheDialog(ReportType type, int output)
    {
        // Overwrites m_dlg without deleting what it held, so a caller with a dialog still open
        // must delete that one first.
        m_dlg = new ReportSetupDlg(m_services);
        // Closing then destroys the dialog and clears the QPointer, which is how the wait below
        // learns that it has closed.
        m_dlg->setAttribute(Qt::WA_DeleteOnClose);
        m_dlg->init(type, 0);
        m_dlg->show();
        // A date report shows the day of the first entry.
        const bool date = type == ReportType::Date;
        // The range runs from kDay - 1 to kDay + 5 and so takes in the entries on kDay and kDay +
        // 1. A date report gets kDay itself and finds the first entry.
        m_dlg->FromDateFld()->SetText(Utilities::ShortDateText(Utilities::DateFromInteger(date ? kDay : kDay - 1)));
        if (!date)
            m_dlg->ToDateFld()->SetText(Utilities::ShortDateText(Utilities::DateFromInteger(kDay + 5)));
        // Types without an output choice have the pop-up disabled; for them the output argument
        // has no effect.
        if (m_dlg->OutputPopup()->isEnabled())
            m_dlg->OutputPopup()->setCurrentIndex(output);
        m_dlg->btns()->OKBtn()->click();
        // The dialog is still there when the click returns, so events are run for up to five
        // seconds until it is gone. A dialog kept open by a message gives false.
        return QTest::qWaitFor([&] { return m_dlg.isNull(); }, 5000);
    }

    // Owned by ReportPresenter after Install; valid until the destructor installs null.
    ReportSetupOutputPresenter* m_presenter = nullptr;
    ScriptedChooser* m_chooser = nullptr;
    ReportSetup::Services m_services;
    QPointer<ReportSetupDlg> m_dlg;

private:
    std::unique_ptr<FileChooser> m_previousChooser;
    ReportExportFile::Launcher m_previousLauncher;
    int m_count = 0;
};

} // namespace

TEST_F(ReportSetupDlgOutputTest, EachTypeWithAnOutputChoiceExportsItsEntriesIntoTheChosenTextFile)
{
    ScriptedPrompter::Scope asked;
    // The single-project types take the first project (Acme's audit), the
    // client types the client chosen (Acme); the others cover both.
    const struct {
        ReportType type;
        // Whether the text must contain "Review", which is expected where both projects are
        // covered and must be missing elsewhere.
        bool bothProjects;
        const char* row; // a row of the audit's time entry
    } cases[] = {
        {ReportType::Project, false, "1/15/2008\tResearch\tentry\tPat Lee\t2.00"},
        {ReportType::MultiProject, true, "1/15/2008\tResearch\tentry\tPat Lee\t2.00"},
        {ReportType::Summary, false, "\tResearch\tPat Lee\t2.00"},
        {ReportType::MultiSummary, true, "\tResearch\tPat Lee\t2.00"},
        {ReportType::Client, false, "1/15/2008\tResearch\tentry\tPat Lee\t2.00"},
        {ReportType::ClientSummary, false, "\tResearch\tPat Lee\t2.00"},
        {ReportType::ProjectTotals, true, "\tAcme:Audit\tPat Lee\t2.00"},
        // The timekeeper's rows over both projects, each naming its client
        // and project.
        {ReportType::Timekeeper, true, "Acme\tAudit\t1/15/2008\tResearch\tentry\tPat Lee\t2.00"},
    };
    // Collected from ControlsFor rather than written down, so a type that gains or loses its
    // output choice fails here and points to the table above. The comparison includes the order of
    // kTypes.
    QList<ReportType> offered;
    for (const ReportType type : ReportSetup::kTypes) {
        if (ReportSetup::ControlsFor(type, true).output)
            offered << type;
    }
    EXPECT_EQ(offered, (QList<ReportType>{ReportType::Project, ReportType::MultiProject, ReportType::Summary,
                                          ReportType::MultiSummary, ReportType::Client, ReportType::ClientSummary,
                                          ReportType::ProjectTotals, ReportType::Timekeeper}));
    for (const auto& c : cases) {
        SCOPED_TRACE(StoredNumber(c.type));
        // The type's number is part of the name, so no case can pass by reading the file of an
        // earlier one.
        const QString file = folders.DataFile(QStringLiteral("export-%1.txt").arg(StoredNumber(c.type)));
        // Queued before OK is pressed, because the export asks for its file while the dialog runs.
        m_chooser->answers.push_back(file);
        ASSERT_TRUE(makeThroughTheDialog(c.type, 1));
        ASSERT_FALSE(m_presenter->written.isEmpty());
        // The list grows over the cases, so the last element belongs to the current one.
        EXPECT_EQ(m_presenter->written.last(), file);
        QFile text(file);
        ASSERT_TRUE(text.open(QIODevice::ReadOnly));
        const QString content = QString::fromUtf8(text.readAll());
        // Two tabs put the title in the third column of the first line.
        EXPECT_TRUE(content.startsWith(QLatin1String("\t\t") + ReportSetup::TypeTitle(c.type) + u'\n'))
            << qPrintable(content);
        EXPECT_TRUE(content.contains(QLatin1String(c.row))) << qPrintable(content);
        // Comparing the two truth values checks both ways: the second project must appear when
        // covered and stay out when not.
        EXPECT_EQ(content.contains(QLatin1String("Review")), c.bothProjects) << qPrintable(content);
        EXPECT_TRUE(content.contains(QLatin1String("Totals:\t2.00"))) << qPrintable(content);
    }
    // One export for each row of the table, and no window opened along the way.
    EXPECT_EQ(m_presenter->written.size(), std::size(cases));
    EXPECT_TRUE(m_presenter->viewed.empty());
}

// Output 0 is the screen. The ids add up over the loop, so the expected count rises by one per
// type, which also catches a type that opens two windows.
TEST_F(ReportSetupDlgOutputTest, EveryTypeViewedOnTheScreenOpensAWindowAndWritesNoFile)
{
    ScriptedPrompter::Scope asked;
    std::size_t viewed = 0;
    for (const ReportType type : ReportSetup::kTypes) {
        SCOPED_TRACE(StoredNumber(type));
        ASSERT_TRUE(makeThroughTheDialog(type, 0));
        EXPECT_EQ(m_presenter->viewed.size(), ++viewed);
    }
    EXPECT_TRUE(m_presenter->written.isEmpty());
    // The chooser was not asked once, so viewing does not go through the export path.
    EXPECT_TRUE(m_chooser->prompts.isEmpty());
}

// The fixture has switched on the first four criteria itself, which would hide a wrong default.
// All eight are cleared here before the defaults are set.
TEST_F(ReportSetupDlgOutputTest, NewPreferencesFindTheEntriesOfAFirstReport)
{
    ScriptedPrompter::Scope asked;
    // A first run's preferences: every slot empty, then the defaults.
    for (int criterion = 0; criterion < 8; ++criterion)
        Prefs::BoolPrefs(Prefs::ReportCriterion(criterion)) = false;
    Prefs::InitBoolPrefs();
    m_dlg = new ReportSetupDlg(m_services);
    m_dlg->setAttribute(Qt::WA_DeleteOnClose);
    m_dlg->init(ReportType::MultiProject, 0);
    const bool expected[] = {true, true, true, true, false, false, false, false};
    for (int box = 0; box < 8; ++box)
        EXPECT_EQ(m_dlg->cb(box)->isChecked(), expected[box]) << box;
    // The first dialog only shows the boxes. It must go before the helper puts its own dialog into
    // m_dlg.
    delete m_dlg.data();
    ASSERT_TRUE(makeThroughTheDialog(ReportType::MultiProject, 0));
    EXPECT_EQ(m_presenter->viewed.size(), 1u);
    EXPECT_FALSE(asked->Messages().contains(QStringLiteral("There were no entries that met your criteria.")));
}

TEST_F(ReportSetupDlgOutputTest, AReportWithoutEntriesReturnsToTheSetupWithItsChoices)
{
    ScriptedPrompter::Scope asked;
    m_dlg = new ReportSetupDlg(m_services);
    m_dlg->setAttribute(Qt::WA_DeleteOnClose);
    m_dlg->init(ReportType::MultiProject, 0);
    m_dlg->show();
    // A year before the entries.
    m_dlg->FromDateFld()->SetText(Utilities::ShortDateText(Utilities::DateFromInteger(kDay - 400)));
    m_dlg->ToDateFld()->SetText(Utilities::ShortDateText(Utilities::DateFromInteger(kDay - 300)));
    // Typed into the field, so the title differs from the proposed one and a reset to the default
    // would be noticed.
    QTest::keyClicks(m_dlg->TitleFld(), QStringLiteral(" of old"));
    const QString title = m_dlg->TitleFld()->text();
    m_dlg->btns()->OKBtn()->click();
    EXPECT_EQ(asked->Messages(), QStringList{QStringLiteral("There were no entries that met your criteria.")});
    QTest::qWait(300); // a closing dialog would be gone by now
    ASSERT_FALSE(m_dlg.isNull());
    EXPECT_TRUE(m_dlg->isVisible());
    EXPECT_EQ(m_dlg->TitleFld()->text(), title);
    EXPECT_EQ(m_dlg->ReportTypePop()->currentIndex(), 3);
    // The definition must survive the failed run, because the second OK makes its report from the
    // same dialog.
    const auto report = modReport::Find(m_dlg->RptID());
    ASSERT_TRUE(report);
    EXPECT_EQ(report->RType, ReportType::MultiProject);
    EXPECT_TRUE(m_presenter->viewed.empty());

    // The same dialog, with the entries' dates, makes the report.
    m_dlg->FromDateFld()->SetText(Utilities::ShortDateText(Utilities::DateFromInteger(kDay - 1)));
    m_dlg->ToDateFld()->SetText(Utilities::ShortDateText(Utilities::DateFromInteger(kDay + 5)));
    m_dlg->btns()->OKBtn()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_dlg.isNull(); }, 5000));
    ASSERT_EQ(m_presenter->viewed.size(), 1u);
    // The edited title reaches the report that is viewed, not just the field.
    EXPECT_EQ(modReport::Find(m_presenter->viewed.front())->Title(), title);
}

TEST_F(ReportSetupDlgOutputTest, AnExportChosenBeforeNeverLocksTheLayoutOfTypesWithoutOutputChoice)
{
    // The fixture does not restore this preference, so the test does it at its end.
    const int saved = Prefs::BytePrefs(Prefs::kReportOutput);
    // The last report went to disk.
    Prefs::BytePrefs(Prefs::kReportOutput) = 1;
    // Starts on types without an output choice, passes through two that have one, and returns to
    // Category. The lock set by an export must come and go with the type.
    for (const ReportType type : {ReportType::Date, ReportType::DateRange, ReportType::Category, ReportType::Timekeeper,
                                  ReportType::MultiProject, ReportType::Category}) {
        SCOPED_TRACE(StoredNumber(type));
        // The first round opens the dialog, and the later ones change the type in that same
        // dialog, so state left by the previous type would show.
        if (!m_dlg) {
            m_dlg = new ReportSetupDlg(m_services);
            m_dlg->setAttribute(Qt::WA_DeleteOnClose);
            m_dlg->init(type, 0);
            m_dlg->show();
        } else {
            m_dlg->ReportTypePop()->setCurrentIndex(ReportSetup::RowOfType(type));
        }
        const bool offered = m_dlg->OutputPopup()->isEnabled();
        EXPECT_EQ(offered, ReportSetup::ControlsFor(type, true).output);
        // With the stored choice on export, the layout is locked exactly where the output can be
        // chosen. Elsewhere the stored 1 must have no effect.
        EXPECT_EQ(m_dlg->TemplatePop()->isEnabled(), !offered);
        EXPECT_EQ(m_dlg->HeaderOnFirstPgCB()->isEnabled(), !offered);
    }
    delete m_dlg.data();
    Prefs::BytePrefs(Prefs::kReportOutput) = saved;
}
