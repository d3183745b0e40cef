/*
 * Works the report setup dialog through its controls and checks what it shows, which preferences
 * it stores and which report definition it leaves behind. The fixture feeds the dialog fixed
 * answers in place of a data file; a test adjusts them, calls open() and reads the definition
 * through modReport::Find with the dialog's RptID. Cancelling or destroying the dialog drops that
 * definition, while a successful OK leaves it, so a test must call keep() before such an OK.
 * Preferences and the last project chosen outlive a dialog, so the fixture resets them before a
 * test and restores the preferences it saved after it.
 */
#include "reports/dialogs/ReportSetupDlg.h"
#include "reports/dialogs/RecordingPresenter.h"

#include "app/AppWindows.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/UtilitiesDates.h"
#include "core/PrefsIndex.h"
#include "reports/engine/ReportControl.h"
#include "reports/engine/ReportPresenter.h"
#include "reports/engine/modReport.h"
#include "reports/window/MgrReportSetupSubtotalCC.h"
#include "support/ScriptedPrompter.h"
#include "ui/CalendarBtn.h"
#include "ui/DateSelector.h"
#include "ui/OKCancelCC.h"
#include "ui/SelectAllEditField.h"
#include "ui/ShowHelpBtn.h"
#include "support/ShownTexts.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Holds the services, the open dialog and the saved preferences for one test. Tests that change a
// preference not saved here put it back themselves.
class ReportSetupDlgTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The baseline for the leak check in TearDown, taken before a dialog exists.
        m_count = modReport::Count();
        // The positions in these arrays are the indexes TearDown restores from; a preference added
        // here needs its line there in the same place.
        m_bytes = {Prefs::BytePrefs(Prefs::kQuickReportDatesRule), Prefs::BytePrefs(Prefs::kLastReportType),
                   Prefs::BytePrefs(Prefs::kReportSubSortRow), Prefs::BytePrefs(Prefs::kReportOutput)};
        m_pos = {Prefs::ShortPrefs(Prefs::kReportSetupLeft), Prefs::ShortPrefs(Prefs::kReportSetupTop)};
        m_legal = Prefs::BoolPrefs(Prefs::kLegalTerms);
        for (int i = 0; i < 8; ++i)
            m_criteria[static_cast<std::size_t>(i)] = Prefs::BoolPrefs(Prefs::ReportCriterion(i));
        Prefs::BytePrefs(Prefs::kQuickReportDatesRule) = 2; // the current month
        // Starts on the screen output, so the layout controls are not locked by an export left
        // over from elsewhere.
        Prefs::BytePrefs(Prefs::kReportOutput) = 0;
        // The project is remembered outside the dialog. Without this reset, a test that chose
        // project 12 would change the starting project of the next.
        ReportSetup::KeepProject(0); // no project chosen in an earlier setup
        services.Today = [] { return QDate::currentDate(); };
        // Both date services give -1 here; the test of proposed dates replaces them with real
        // days.
        services.FirstProjectDate = [](int) { return -1; };
        services.LastProjectDate = [](int) { return -1; };
        // Pairs of shown name and project id. The pop-up's row 0 is id 11 and row 1 is id 12, the
        // numbers the tests look for in DefaultJob and JobIDs.
        services.Projects = [](bool) {
            return QList<std::pair<QString, int>>{{QStringLiteral("Acme:Audit"), 11}, {QStringLiteral("Acme:Tax"), 12}};
        };
        services.ReportJobIDs = [] { return QList<int>{11, 12}; };
        services.ChooseClient = [] { return 4; };
        services.JobIDsForClient = [](int) { return QList<int>{12}; };
        // Categories answer 1 and timekeepers 2, so a subset of {2} shows that the timekeepers
        // were asked.
        services.BillingCategories = [] { return QList<int>{1}; };
        services.Timekeepers = [] { return QList<int>{2}; };
        services.FMCheck = [](ReportType) { return true; };
        // The folder does not exist until a test creates it, so by default the layout pop-up finds
        // no templates.
        services.TemplateFolder = [this] { return m_dir.filePath(QStringLiteral("Report Templates")); };
        services.QuickReportsFolder = [this] { return m_dir.path(); };
        auto presenter = std::make_unique<RecordingPresenter>();
        // A plain pointer kept before ownership moves to ReportPresenter; not to be used once
        // TearDown has installed null.
        m_presenter = presenter.get();
        ReportPresenter::Install(std::move(presenter));
    }
    // The dialog is destroyed first, so that its own definition is gone before the count and
    // nothing it stores on closing can undo the restored preferences.
    void TearDown() override
    {
        if (m_dlg)
            delete m_dlg.data();
        ReportPresenter::Install(nullptr);
        // Some of these ids were already dropped by a Cancel or by deleting the dialog, so the
        // removal has to cope with an id that is no longer there.
        for (int id : m_presenter_ids)
            modReport::RemoveReportDictEntry(id);
        EXPECT_EQ(modReport::Count(), m_count);
        Prefs::BytePrefs(Prefs::kQuickReportDatesRule) = m_bytes[0];
        Prefs::BytePrefs(Prefs::kLastReportType) = m_bytes[1];
        Prefs::BytePrefs(Prefs::kReportSubSortRow) = m_bytes[2];
        Prefs::BytePrefs(Prefs::kReportOutput) = m_bytes[3];
        Prefs::ShortPrefs(Prefs::kReportSetupLeft) = m_pos[0];
        Prefs::ShortPrefs(Prefs::kReportSetupTop) = m_pos[1];
        Prefs::BoolPrefs(Prefs::kLegalTerms) = m_legal;
        for (int i = 0; i < 8; ++i)
            Prefs::BoolPrefs(Prefs::ReportCriterion(i)) = m_criteria[static_cast<std::size_t>(i)];
    }
    // Replaces the dialog still open, if there is one, so a test can call it in a loop. The
    // returned pointer dangles once the dialog has closed; whether it is still there must be asked
    // of m_dlg.
    ReportSetupDlg* open(ReportType type)
    {
        if (m_dlg)
            delete m_dlg.data();
        m_dlg = new ReportSetupDlg(services);
        // Destroys the dialog on closing, which clears m_dlg and gives the tests something to wait
        // for.
        m_dlg->setAttribute(Qt::WA_DeleteOnClose);
        m_dlg->init(type, 0);
        m_dlg->show();
        return m_dlg;
    }
    // Chooses a row of a pop-up as the keyboard does, one row at a time.
    static void choose(QComboBox* pop, int row)
    {
        // Going from row 0 to row 2 sends Down twice, or once if a row between cannot be chosen
        // and is skipped. Because it moves through the rows between, the dialog reacts to each
        // stop on the way, unlike with setCurrentIndex.
        while (pop->currentIndex() != row) {
            const int before = pop->currentIndex();
            QTest::keyClick(pop, before < row ? Qt::Key_Down : Qt::Key_Up);
            // A key that moves nothing ends the loop, which would otherwise run forever on a
            // disabled pop-up or a row out of reach. The caller has to check the row it got.
            if (pop->currentIndex() == before)
                return;
        }
    }
    // Types a text into a field over what it holds.
    static void type(SelectAllEditField* field, const QString& text)
    {
        // Uses key presses rather than SetText, so the dialog sees the edit as the user's own. An
        // empty text leaves the field cleared.
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, text);
    }
    // Sends the event straight to the field and leaves the real keyboard focus where it is, so it
    // works without an active window.
    static void focus(QWidget* field, bool in)
    {
        QFocusEvent event(in ? QEvent::FocusIn : QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(field, &event);
    }
    // The report the dialog made is cleaned up after the test.
    void keep(int id) { m_presenter_ids.push_back(id); }

    // To be changed before open(), which passes them to the dialog.
    ReportSetup::Services services;
    RecordingPresenter* m_presenter = nullptr;
    // Holds the saved quick reports and the template folder, and is deleted with the fixture.
    QTemporaryDir m_dir;
    QPointer<ReportSetupDlg> m_dlg;

private:
    int m_count = 0;
    std::array<int, 4> m_bytes{};
    std::array<int, 2> m_pos{};
    std::array<bool, 8> m_criteria{};
    bool m_legal = false;
    // Ids of definitions that may outlive their dialog; filled by keep() and emptied out of
    // modReport in TearDown.
    std::vector<int> m_presenter_ids;
};

} // namespace

// Legal terms are switched on before opening, so the captions checked here say Matter.
TEST_F(ReportSetupDlgTest, TheWindowHoldsItsControlsInTwoPagesAndOpensOnTheFirst)
{
    Prefs::BoolPrefs(Prefs::kLegalTerms) = true;
    // A stored position of 0, 0 is replaced on opening: both preferences read 100 afterwards.
    Prefs::ShortPrefs(Prefs::kReportSetupLeft) = 0;
    Prefs::ShortPrefs(Prefs::kReportSetupTop) = 0;
    auto* dlg = open(ReportType::DateRange);
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Report Setup"));
    EXPECT_EQ(dlg->height(), 400);
    EXPECT_EQ(Prefs::ShortPrefs(Prefs::kReportSetupLeft), 100);
    EXPECT_EQ(Prefs::ShortPrefs(Prefs::kReportSetupTop), 100);
    ASSERT_EQ(dlg->tp()->count(), 2);
    EXPECT_EQ(dlg->tp()->tabText(0), QStringLiteral("What to include"));
    EXPECT_EQ(dlg->tp()->tabText(1), QStringLiteral("How to show it"));
    EXPECT_EQ(dlg->tp()->currentIndex(), 0);
    // Index 6 has no label, so code that walks the labels by index must expect null.
    EXPECT_EQ(dlg->st(6), nullptr);
    EXPECT_EQ(dlg->st(0)->text(), QStringLiteral("Report type:"));
    EXPECT_EQ(dlg->ReportTypePop()->count(), 11);
    EXPECT_EQ(dlg->ReportTypePop()->itemText(2), QStringLiteral("Matter Report"));
    EXPECT_EQ(dlg->cb(7)->toolTip(), QStringLiteral("Click to include entries applied to a matter's billing retainer"));
    EXPECT_EQ(dlg->ProjChooserLbl()->text(), QStringLiteral("Matter:"));
    EXPECT_EQ(dlg->IncludeClientNamesCB()->text(), QStringLiteral("Include Client in Matter names"));
    EXPECT_EQ(dlg->JobPOPositionPop()->itemText(1), QStringLiteral("Before Matter name"));
    // Never offered: the date search, the posted dates, the archived box,
    // the descriptions.
    for (QWidget* hidden : std::initializer_list<QWidget*>{dlg->DateReportTypePop(), dlg->PostedDatesBtn(),
                                                           dlg->ArchivedProjectChk(), dlg->DescriptionPop()})
        EXPECT_TRUE(hidden->isHidden());
    // Having the same parent shows that the subtotal controls stand on the same page as the title.
    EXPECT_EQ(dlg->MgrSubtotalControls()->parentWidget(), dlg->TitleFld()->parentWidget());
    EXPECT_EQ(dlg->HelpBtn1()->focusPolicy(), Qt::TabFocus);
    EXPECT_EQ(dlg->TemplatePop()->itemText(0), QStringLiteral("Default"));
    EXPECT_FALSE(dlg->BackgroundOnFirstPageOnlyCB()->isEnabled());
    // Ctrl+arrow switches pages.
    EXPECT_TRUE(dlg->CheckKeyDown(Qt::Key_Right, Qt::ControlModifier, QString()));
    EXPECT_EQ(dlg->tp()->currentIndex(), 1);
    EXPECT_TRUE(dlg->CheckKeyDown(Qt::Key_Left, Qt::ControlModifier, QString()));
    EXPECT_EQ(dlg->tp()->currentIndex(), 0);
}

// Goes through the life of a setup for each type: opening, the state of the controls, OK, and the
// definition that is left.
TEST_F(ReportSetupDlgTest, EachTypeSetsUpItsControlsAndRunsItsReport)
{
    ScriptedPrompter::Scope asked; // viewing finds no data file
    const QDate today = QDate::currentDate();
    for (const ReportType type : ReportSetup::kTypes) {
        SCOPED_TRACE(StoredNumber(type));
        auto* dlg = open(type);
        EXPECT_EQ(dlg->reportType(), type);
        // Opening alone stores the type as the last one used; no OK is needed.
        EXPECT_EQ(Prefs::BytePrefs(Prefs::kLastReportType), StoredNumber(type));
        // Held in a variable because it is read again after OK, when the dialog and its RptID are
        // gone.
        const auto report = modReport::Find(dlg->RptID());
        ASSERT_TRUE(report);
        EXPECT_EQ(report->RType, type);
        EXPECT_EQ(dlg->TitleFld()->text(), ReportSetup::TypeTitle(type));
        const bool date = type == ReportType::Date;
        EXPECT_EQ(dlg->st(2)->text(), date ? QStringLiteral("Date:") : QStringLiteral("From:"));
        EXPECT_EQ(dlg->ToDateFld()->isHidden(), date);
        EXPECT_EQ(dlg->DateSel()->isHidden(), date);
        // Under date rule 2 the start is the first of the current month, so on the 17th a range
        // begins on the 1st. A date report starts on today instead.
        EXPECT_EQ(dlg->FromDateFld()->Text(),
                  Utilities::ShortDateText(date ? today : QDate(today.year(), today.month(), 1)));
        const bool single = type == ReportType::Project || type == ReportType::Summary;
        EXPECT_EQ(dlg->ProjListPop()->isEnabled(), single);
        // The list is filled with the two projects for the single-project types and left empty for
        // the others, not merely disabled.
        EXPECT_EQ(dlg->ProjListPop()->count(), single ? 2 : 0);
        if (single) {
            EXPECT_EQ(dlg->DefaultJob(), 11);
        }
        // ControlsFor is the table of what a type offers; the checks below hold the real controls
        // against it. Client names are hidden where not offered, while the output and job pop-ups
        // are disabled but stay in view.
        const auto controls = ReportSetup::ControlsFor(type, true);
        EXPECT_EQ(dlg->OutputPopup()->isEnabled(), controls.output);
        EXPECT_EQ(dlg->JobPOPop()->isEnabled(), controls.jobPO);
        EXPECT_EQ(dlg->IncludeClientNamesCB()->isHidden(), !controls.includeClient);
        EXPECT_EQ(dlg->SubsortPop()->isEnabled(), !ReportSetup::SubsortRows(type).isEmpty());
        EXPECT_EQ(dlg->SubsortPop()->count(), ReportSetup::SubsortRows(type).size());
        EXPECT_TRUE(dlg->btns()->OKBtn()->isEnabled());
        // Must come before OK, since the dialog cannot be asked for its id once it is gone.
        keep(dlg->RptID());
        dlg->btns()->OKBtn()->click();
        // The dialog outlives the click and is destroyed later from the event loop; otherwise its
        // handler would go on running in a deleted object.
        EXPECT_FALSE(m_dlg.isNull()); // not closed inside the handler
        EXPECT_TRUE(QTest::qWaitFor([&] { return m_dlg.isNull(); }, 2000));
        EXPECT_EQ(report->FirstDate,
                  Utilities::DateInteger(type == ReportType::Date ? today : QDate(today.year(), today.month(), 1)));
        // A category or timekeeper report carries no project ids; the other types carry at least
        // one.
        EXPECT_EQ(report->JobIDs().isEmpty(), type == ReportType::Category || type == ReportType::Timekeeper);
    }
}

// Cancel and the window's close are separate ways out, and both must drop the definition that
// opening created.
TEST_F(ReportSetupDlgTest, CancelAndClosingLeaveNoDefinitionAndKeepThePosition)
{
    auto* dlg = open(ReportType::MultiProject);
    const int id = dlg->RptID();
    EXPECT_TRUE(modReport::Find(id));
    dlg->move(140, 150);
    dlg->btns()->CancelBtn()->click();
    // Gone as soon as the click returns, although the dialog itself takes a moment longer.
    EXPECT_FALSE(modReport::Find(id));
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_dlg.isNull(); }, 2000));
    // Leaving by Cancel still stores where the window stood, here the 140 it was moved to.
    EXPECT_EQ(Prefs::ShortPrefs(Prefs::kReportSetupLeft), 140);
    auto* other = open(ReportType::DateRange);
    const int otherID = other->RptID();
    other->close();
    EXPECT_FALSE(modReport::Find(otherID));
}

TEST_F(ReportSetupDlgTest, DateAidsActOnTheFocusedFieldAndOnlyDatesAreTyped)
{
    auto* dlg = open(ReportType::DateRange);
    // The window opens with the keyboard in the start date: the aids act on it.
    EXPECT_EQ(dlg->DateFld(), dlg->FromDateFld());
    EXPECT_TRUE(dlg->PlusBtn()->isEnabled());
    EXPECT_TRUE(dlg->CalBtn()->isEnabled());
    // Focus-out goes before focus-in, the order in which Qt sends them when the keyboard moves
    // between fields.
    focus(dlg->FromDateFld(), false);
    focus(dlg->ToDateFld(), true);
    EXPECT_EQ(dlg->DateFld(), dlg->ToDateFld());
    EXPECT_TRUE(dlg->MinusBtn()->isEnabled());
    dlg->ToDateFld()->SetText(QString());
    EXPECT_FALSE(dlg->btns()->OKBtn()->isEnabled());
    // The field is empty, so the step counts from today: minus one day gives yesterday, which also
    // enables OK again.
    dlg->MinusBtn()->click();
    EXPECT_EQ(dlg->ToDateFld()->Text(), Utilities::ShortDateText(QDate::currentDate().addDays(-1)));
    EXPECT_TRUE(dlg->btns()->OKBtn()->isEnabled());
    // Ctrl with the equals key works as the plus button does: yesterday plus one is today.
    EXPECT_TRUE(dlg->CheckKeyDown(Qt::Key_Equal, Qt::ControlModifier, QStringLiteral("=")));
    EXPECT_EQ(dlg->ToDateFld()->Text(), Utilities::ShortDateText(QDate::currentDate()));
    // Takes the place of the calendar window. It gets the field's date as its start, so today
    // becomes today plus three.
    dlg->SetCalendarPicker([](const QDate& start, const QPoint&) { return start.addDays(3); });
    dlg->CalBtn()->click();
    EXPECT_EQ(dlg->ToDateFld()->Text(), Utilities::ShortDateText(QDate::currentDate().addDays(3)));
    // Digits and the date separator go in; letters are refused; control
    // keys keep their meaning.
    QTest::keyClicks(dlg->ToDateFld(), QStringLiteral("x"));
    EXPECT_EQ(dlg->ToDateFld()->Text(), Utilities::ShortDateText(QDate::currentDate().addDays(3)));
    // False lets the key go on to the field, true swallows it. Digits and Tab pass, a letter does
    // not.
    EXPECT_FALSE(dlg->CheckKeyDown(Qt::Key_1, {}, QStringLiteral("1")));
    EXPECT_FALSE(dlg->CheckKeyDown(Qt::Key_Tab, {}, QStringLiteral("\t")));
    EXPECT_TRUE(dlg->CheckKeyDown(Qt::Key_A, {}, QStringLiteral("a")));
    // With no date field in focus the aids have nothing to act on and are disabled.
    focus(dlg->ToDateFld(), false);
    EXPECT_EQ(dlg->DateFld(), nullptr);
    EXPECT_FALSE(dlg->PlusBtn()->isEnabled());
    // A date report needs no To date.
    auto* single = open(ReportType::Date);
    single->FromDateFld()->SetText(QStringLiteral("1/2/2026"));
    // The To field is hidden for a date report, so leaving it empty must not block OK, while an
    // empty From still does.
    single->ToDateFld()->SetText(QString());
    EXPECT_TRUE(single->btns()->OKBtn()->isEnabled());
    single->FromDateFld()->SetText(QString());
    EXPECT_FALSE(single->btns()->OKBtn()->isEnabled());
}

TEST_F(ReportSetupDlgTest, TheSubSortDrivesTheSubtotalControlsAndIsRemembered)
{
    // The preference stores a row position, not a name, so the same 1 means another sub-sort in
    // another type.
    Prefs::BytePrefs(Prefs::kReportSubSortRow) = 1; // "Show Time entries first" in a summary
    auto* dlg = open(ReportType::Summary);
    EXPECT_EQ(dlg->SubsortPop()->currentText(), QStringLiteral("Show Time entries first"));
    // Sorting by entry kind leaves nothing for the ordinary subtotal or the subset, but the time
    // and expense subtotal applies.
    EXPECT_FALSE(dlg->SubTotalCB()->isEnabled());
    EXPECT_TRUE(dlg->TimeExpenseSubtotalCB()->isEnabled());
    EXPECT_FALSE(dlg->MgrSubtotalControls()->SubsetSelectBtn()->isEnabled());
    dlg->ReportTypePop()->setCurrentIndex(ReportSetup::RowOfType(ReportType::Project)); // the same position: "Date"
    EXPECT_EQ(dlg->SubsortPop()->currentText(), QStringLiteral("Date"));
    // Row 2 sorts by timekeeper, as the caption of the subset button shows below; the position is
    // stored at once.
    dlg->SubsortPop()->setCurrentIndex(2);
    EXPECT_EQ(Prefs::BytePrefs(Prefs::kReportSubSortRow), 2);
    EXPECT_TRUE(dlg->SubTotalCB()->isEnabled());
    EXPECT_TRUE(dlg->MgrSubtotalControls()->SubsetSelectBtn()->isEnabled());
    EXPECT_EQ(dlg->MgrSubtotalControls()->SubsetSelectBtn()->text(), QStringLiteral("Choose Timekeepers"));
    // The subset button asks the sub-sort's items; another sub-sort drops them.
    dlg->MgrSubtotalControls()->SubsetSelectBtn()->click();
    const auto report = modReport::Find(dlg->RptID());
    EXPECT_EQ(report->subSetIDs, QList<int>{2});
    // Project and Client share this sub-sort, so the chosen subset stays valid over the change of
    // type.
    dlg->ReportTypePop()->setCurrentIndex(ReportSetup::RowOfType(ReportType::Client)); // the same sub-sort stays
    EXPECT_EQ(report->subSetIDs, QList<int>{2});
    // The ids belong to timekeepers and would mean something else under another sub-sort, so they
    // are dropped.
    dlg->SubsortPop()->setCurrentIndex(0);
    EXPECT_TRUE(report->subSetIDs.isEmpty());
    dlg->ReportTypePop()->setCurrentIndex(ReportSetup::RowOfType(ReportType::Project));
    // A separator cannot be a sub-sort. The stored 3 is read at the next change of type, falls
    // back to row 0, and the preference is corrected with it.
    Prefs::BytePrefs(Prefs::kReportSubSortRow) = 3; // the separator
    dlg->ReportTypePop()->setCurrentIndex(ReportSetup::RowOfType(ReportType::MultiProject));
    EXPECT_EQ(dlg->SubsortPop()->currentIndex(), 0);
    EXPECT_EQ(Prefs::BytePrefs(Prefs::kReportSubSortRow), 0);
    // Category has no sub-sort rows, which disables the pop-up and the page break that depends on
    // it.
    dlg->ReportTypePop()->setCurrentIndex(ReportSetup::RowOfType(ReportType::Category));
    EXPECT_FALSE(dlg->SubsortPop()->isEnabled());
    EXPECT_EQ(dlg->SubsortPop()->count(), 0);
    EXPECT_FALSE(dlg->MgrSubtotalControls()->PageBreakChk()->isEnabled());
}

// Even boxes start on and odd ones off, so a box tied to its neighbour's preference would show.
TEST_F(ReportSetupDlgTest, CriteriaBoxesKeepTheirPreferencesAcrossTypes)
{
    for (int i = 0; i < 8; ++i)
        Prefs::BoolPrefs(Prefs::ReportCriterion(i)) = i % 2 == 0;
    auto* dlg = open(ReportType::DateRange);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(dlg->cb(i)->isChecked(), i % 2 == 0) << i;
    // Box 1 starts off, so the click turns it on, and the preference follows without an OK.
    dlg->cb(1)->click();
    EXPECT_TRUE(Prefs::BoolPrefs(Prefs::ReportCriterion(1)));
    dlg->ReportTypePop()->setCurrentIndex(ReportSetup::RowOfType(ReportType::MultiSummary));
    EXPECT_TRUE(dlg->cb(1)->isChecked());
    EXPECT_EQ(dlg->TitleFld()->text(), ReportSetup::TypeTitle(ReportType::MultiSummary));
}

TEST_F(ReportSetupDlgTest, SaveSettingsWritesTheDialogsChoicesForAReplay)
{
    ScriptedPrompter::Scope asked;
    auto* dlg = open(ReportType::Client);
    dlg->TitleFld()->setText(QStringLiteral("Clients"));
    dlg->JobPOPop()->setCurrentIndex(1);
    // Queued before the click, because saving asks for the name while its handler runs. The name
    // given becomes the file name, with .xml added.
    asked->AnswerText(QStringLiteral("Client hours"));
    dlg->SaveBtn()->click();
    const auto saved = QuickReportSettings::Load(m_dir.filePath(QStringLiteral("Client hours.xml")));
    ASSERT_TRUE(saved);
    // The type is saved as a number; 6 stands for the client report opened above.
    EXPECT_EQ(saved->Type, 6);
    EXPECT_EQ(saved->Title, QStringLiteral("Clients"));
    EXPECT_EQ(saved->ShowJobPO, 1);
    EXPECT_EQ(saved->Layout, QStringLiteral("Default"));
    EXPECT_TRUE(saved->CanExport);
    // The sub-sort is saved by its shown text, unlike the preference, which holds a position.
    EXPECT_EQ(saved->SortBy, dlg->SubsortPop()->currentText());
    EXPECT_TRUE(dlg->isVisible()); // saving makes no report
    EXPECT_TRUE(modReport::Find(dlg->RptID()));
}

// The installed function blocks until the dialog ends, so the checks on the open dialog have to
// run from a timer.
TEST_F(ReportSetupDlgTest, ViewReportsRunsTheDialogUntilItEnds)
{
    AppWindows windows;
    ReportSetupDlg::Install(windows);
    ASSERT_TRUE(bool(windows.reportSetup));
    QPointer<ReportSetupDlg> seen;
    bool found = false;
    // Fires inside the dialog's own event loop, about 50 ms after it is started. The dialog is
    // looked up among the top-level windows because the caller gets no pointer to it.
    QTimer::singleShot(50, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dlg = qobject_cast<ReportSetupDlg*>(w); dlg && dlg->isVisible())
                seen = dlg;
        if (seen) {
            found = true;
            EXPECT_TRUE(seen->isModal());
            EXPECT_EQ(seen->reportType(), ReportType::MultiSummary);
            // Ends the dialog, which lets the blocked call below return.
            seen->reject(); // Escape

        }
    });
    windows.reportSetup(StoredNumber(ReportType::MultiSummary), 0); // returns once the dialog has ended
    EXPECT_TRUE(found);
    // The dialog is already destroyed when the call returns.
    EXPECT_TRUE(seen.isNull());
}

TEST_F(ReportSetupDlgTest, TheLayoutPopUpOffersTheTypesTemplatesAndExportingDisablesIt)
{
    const QString folder = m_dir.filePath(QStringLiteral("Report Templates"));
    // Folder and template must exist before open(), which fills the pop-up from them.
    QDir().mkpath(folder);
    QFile file(QDir(folder).filePath(QStringLiteral("Monthly.xml")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Report type 3 assigns the template to the multi-project report. The pop-up shows the file
    // name, Monthly, while reporttitle goes into the title field.
    file.write(R"(<Template filetype="QM 7.0 Report Template" reporttype="3" reporttitle="Monthly fees"/>)");
    file.close();
    const int saved = Prefs::BytePrefs(Prefs::kMultiProjectReportTemplate);
    Prefs::BytePrefs(Prefs::kMultiProjectReportTemplate) = 0;
    QStringList offered;
    // Stands in for the window that deletes templates. It notes the files offered and removes the
    // first at once; the dialog takes the returned null as a deletion already finished.
    services.DeleteTemplates = [&](const QStringList& files) -> QObject* {
        offered = files;
        QFile::remove(files.first());
        return nullptr;
    };
    auto* dlg = open(ReportType::MultiProject);
    ASSERT_EQ(dlg->TemplatePop()->count(), 4); // Default, Monthly, a separator, Delete Template
    EXPECT_EQ(dlg->TemplatePop()->itemText(1), QStringLiteral("Monthly"));
    EXPECT_EQ(dlg->TemplatePop()->itemText(3), QStringLiteral("Delete Template"));
    // Choosing a layout changes the title and the definition together.
    dlg->TemplatePop()->setCurrentIndex(1);
    EXPECT_EQ(dlg->TitleFld()->text(), QStringLiteral("Monthly fees"));
    EXPECT_EQ(modReport::Find(dlg->RptID())->TemplateFile, file.fileName());
    dlg->ReportTypePop()->setCurrentIndex(ReportSetup::RowOfType(ReportType::DateRange)); // no templates of its own
    EXPECT_EQ(dlg->TemplatePop()->count(), 1);
    // The choice is stored per type, so row 1 comes back after the visit to a type without
    // templates.
    dlg->ReportTypePop()->setCurrentIndex(ReportSetup::RowOfType(ReportType::MultiProject)); // its own choice again
    EXPECT_EQ(dlg->TemplatePop()->currentIndex(), 1);
    // An exported text has no layout, so the layout pop-up and the header box are locked until the
    // output is the screen again.
    dlg->OutputPopup()->setCurrentIndex(1);
    EXPECT_FALSE(dlg->TemplatePop()->isEnabled());
    EXPECT_FALSE(dlg->HeaderOnFirstPgCB()->isEnabled());
    EXPECT_TRUE(dlg->TemplatePop()->toolTip().isEmpty());
    dlg->OutputPopup()->setCurrentIndex(0);
    EXPECT_TRUE(dlg->TemplatePop()->isEnabled());
    // Deleting: the type's templates are offered, and the pop-up is built
    // again on "Default" once the deletion is done.
    dlg->TemplatePop()->setCurrentIndex(3);
    EXPECT_EQ(offered, QStringList{file.fileName()});
    EXPECT_EQ(dlg->TemplatePop()->count(), 1);
    // The definition must not go on pointing to the deleted file, and the stored choice returns to
    // 0, the default layout.
    EXPECT_TRUE(modReport::Find(dlg->RptID())->TemplateFile.isEmpty());
    EXPECT_EQ(Prefs::BytePrefs(Prefs::kMultiProjectReportTemplate), 0);
    EXPECT_TRUE(dlg->isVisible());
    Prefs::BytePrefs(Prefs::kMultiProjectReportTemplate) = saved;
}

TEST_F(ReportSetupDlgTest, DisplayOptionsFollowTheProjectWordTheJobChoiceAndTheOutput)
{
    // The fixture does not save these two preferences, so they are restored at the end of the
    // test.
    const bool savedHeader = Prefs::BoolPrefs(Prefs::kReportHeaderFirstPageOnly);
    const int savedJobPO = Prefs::BytePrefs(Prefs::kReportJobPODisplay);
    Prefs::BoolPrefs(Prefs::kLegalTerms) = true;
    Prefs::BoolPrefs(Prefs::kReportHeaderFirstPageOnly) = true;
    // Any value but 0, which is "None", leaves the position pop-up enabled at the start, as the
    // loop expects.
    Prefs::BytePrefs(Prefs::kReportJobPODisplay) = 1;
    ScriptedPrompter::Scope asked;
    for (const ReportType type : ReportSetup::kTypes) {
        SCOPED_TRACE(StoredNumber(type));
        auto* dlg = open(type);
        keep(dlg->RptID());
        // The legal word stands in every text that names a project.
        EXPECT_EQ(dlg->JobPOPositionPop()->itemText(0), QStringLiteral("After Matter name"));
        EXPECT_EQ(dlg->JobPOPositionPop()->itemText(1), QStringLiteral("Before Matter name"));
        EXPECT_EQ(dlg->JobPOPositionPop()->toolTip(),
                  QStringLiteral("Choose the order of Job numbers in the matter listing"));
        EXPECT_EQ(dlg->IncludeClientNamesCB()->text(), QStringLiteral("Include Client in Matter names"));
        // The header box shows its preference and never writes it back.
        EXPECT_TRUE(dlg->HeaderOnFirstPgCB()->isChecked());
        // The click clears the box for this report alone. The preference has to stay on, also
        // because the next type in the loop expects its box checked again.
        if (dlg->HeaderOnFirstPgCB()->isEnabled()) {
            dlg->HeaderOnFirstPgCB()->click();
            EXPECT_FALSE(modReport::Find(dlg->RptID())->Page.HeaderOnFirstPageOnly);
            EXPECT_TRUE(Prefs::BoolPrefs(Prefs::kReportHeaderFirstPageOnly));
        }
        // "None" disables the position wherever the job choice is offered.
        if (dlg->JobPOPop()->isEnabled()) {
            EXPECT_TRUE(dlg->JobPOPositionPop()->isEnabled());
            // Row 0 shows no job number, so there is no position to choose; row 3 shows one and
            // brings the position back.
            dlg->JobPOPop()->setCurrentIndex(0);
            EXPECT_FALSE(dlg->JobPOPositionPop()->isEnabled());
            dlg->JobPOPop()->setCurrentIndex(3);
            EXPECT_TRUE(dlg->JobPOPositionPop()->isEnabled());
        }
        // Client names are offered for the client and project-total
        // reports viewed on the screen only.
        const bool clientType =
            type == ReportType::Client || type == ReportType::ClientSummary || type == ReportType::ProjectTotals;
        // Follows the type at first; the change to export below must hide the names, and the
        // return to the screen must restore them.
        EXPECT_EQ(!dlg->IncludeClientNamesCB()->isHidden(), clientType);
        if (dlg->OutputPopup()->isEnabled()) {
            dlg->OutputPopup()->setCurrentIndex(1);
            EXPECT_TRUE(dlg->IncludeClientNamesCB()->isHidden());
            EXPECT_FALSE(dlg->TemplatePop()->isEnabled() && type != ReportType::Date
                         && type != ReportType::DateRange);
            dlg->OutputPopup()->setCurrentIndex(0);
            EXPECT_EQ(!dlg->IncludeClientNamesCB()->isHidden(), clientType);
        }
        // Drops the definition of this round; the id passed to keep() then has nothing left to
        // remove.
        dlg->btns()->CancelBtn()->click();
    }
    Prefs::BoolPrefs(Prefs::kReportHeaderFirstPageOnly) = savedHeader;
    Prefs::BytePrefs(Prefs::kReportJobPODisplay) = savedJobPO;
}

TEST_F(ReportSetupDlgTest, AChangeOfProjectOrTypeProposesDatesOnlyWhereNoneWasGiven)
{
    // Under rule 0 the dates come from the two services below, which must be replaced before
    // open() because opening already proposes dates.
    Prefs::BytePrefs(Prefs::kQuickReportDatesRule) = 0; // the project's own entry dates
    services.FirstProjectDate = [](int id) {
        return Utilities::DateInteger(id == 12 ? QDate(2025, 3, 4) : QDate(2025, 1, 2));
    };
    services.LastProjectDate = [](int id) {
        // Id 0 stands for a whole-file question and gets no last day, so To falls back to today in
        // the multi-project step further down.
        return id == 0 ? 0 : Utilities::DateInteger(id == 12 ? QDate(2025, 7, 31) : QDate(2025, 6, 30));
    };
    const auto shown = [](const QDate& date) { return Utilities::ShortDateText(date); };
    auto* dlg = open(ReportType::Project);
    keep(dlg->RptID());
    EXPECT_EQ(dlg->DefaultJob(), 11);
    EXPECT_EQ(dlg->FromDateFld()->Text(), shown(QDate(2025, 1, 2)));
    EXPECT_EQ(dlg->ToDateFld()->Text(), shown(QDate(2025, 6, 30)));

    // Nothing given: another project proposes its own dates.
    dlg->TitleFld()->setText(QStringLiteral("Typed title"));
    // Neither date was typed, so both move from project 11's range, January 2 to June 30, to
    // project 12's, March 4 to July 31.
    choose(dlg->ProjListPop(), 1);
    EXPECT_EQ(dlg->DefaultJob(), 12);
    EXPECT_EQ(dlg->FromDateFld()->Text(), shown(QDate(2025, 3, 4)));
    EXPECT_EQ(dlg->ToDateFld()->Text(), shown(QDate(2025, 7, 31)));
    EXPECT_EQ(dlg->TitleFld()->text(), QStringLiteral("Typed title")); // a project keeps the title

    // A typed From stays through a project; the To it left is proposed.
    type(dlg->FromDateFld(), shown(QDate(2020, 1, 1)));
    choose(dlg->ProjListPop(), 0);
    EXPECT_EQ(dlg->FromDateFld()->Text(), shown(QDate(2020, 1, 1)));
    EXPECT_EQ(dlg->ToDateFld()->Text(), shown(QDate(2025, 6, 30)));

    // Another single-project type keeps the project chosen.
    choose(dlg->ProjListPop(), 1);
    // A change of type replaces the typed title with that of the new type, whereas a change of
    // project left it alone.
    choose(dlg->ReportTypePop(), ReportSetup::RowOfType(ReportType::Summary));
    EXPECT_EQ(dlg->DefaultJob(), 12);
    EXPECT_EQ(dlg->ProjListPop()->currentIndex(), 1);
    EXPECT_EQ(dlg->FromDateFld()->Text(), shown(QDate(2020, 1, 1)));
    EXPECT_EQ(dlg->ToDateFld()->Text(), shown(QDate(2025, 7, 31)));
    EXPECT_EQ(dlg->TitleFld()->text(), ReportSetup::TypeTitle(ReportType::Summary));

    // A multi-project type reads the whole file: To is today; the list is
    // emptied and the last project kept.
    dlg->ReportTypePop()->setCurrentIndex(ReportSetup::RowOfType(ReportType::MultiProject));
    EXPECT_EQ(dlg->ProjListPop()->count(), 0);
    EXPECT_FALSE(dlg->ProjListPop()->isEnabled());
    // The remembered project survives the emptied list, so a later single-project type can start
    // on it.
    EXPECT_EQ(dlg->DefaultJob(), 12);
    EXPECT_EQ(dlg->FromDateFld()->Text(), shown(QDate(2020, 1, 1)));
    EXPECT_EQ(dlg->ToDateFld()->Text(), shown(QDate::currentDate()));
    // An emptied field takes the proposal again.
    type(dlg->FromDateFld(), QString());
    dlg->ReportTypePop()->setCurrentIndex(ReportSetup::RowOfType(ReportType::Date));
    EXPECT_EQ(dlg->FromDateFld()->Text(), shown(QDate::currentDate()));
}

// Dates typed into the real fields stay when the type is changed through
// its real pop-up, for every pair of types.
TEST_F(ReportSetupDlgTest, TypedDatesStayThroughEveryChangeOfType)
{
    // Days in 2021 cannot be confused with a proposal, which would lie in the current month.
    const QString from = Utilities::ShortDateText(QDate(2021, 2, 3));
    const QString to = Utilities::ShortDateText(QDate(2021, 4, 5));
    for (const ReportType first : ReportSetup::kTypes) {
        auto* dlg = open(first);
        keep(dlg->RptID());
        type(dlg->FromDateFld(), from);
        // A date report hides To, so there is nothing to type, and the inner loop skips the To
        // check for this start.
        if (first != ReportType::Date)
            type(dlg->ToDateFld(), to);
        // The dialog is not reopened between the steps, so the typed dates have to last through
        // the whole row of types, including Date, where To is hidden.
        for (const ReportType next : ReportSetup::kTypes) {
            SCOPED_TRACE(QStringLiteral("%1 then %2").arg(StoredNumber(first)).arg(StoredNumber(next)).toStdString());
            choose(dlg->ReportTypePop(), ReportSetup::RowOfType(next));
            // The helper may stop short of the row, and the checks below would then speak of the
            // wrong type.
            ASSERT_EQ(dlg->reportType(), next);
            EXPECT_EQ(dlg->FromDateFld()->Text(), from);
            if (first != ReportType::Date) {
                EXPECT_EQ(dlg->ToDateFld()->Text(), to);
            }
        }
    }
}

// The project chosen in one setup is the one the next setup starts on,
// whether the first ended with OK or with Cancel.
TEST_F(ReportSetupDlgTest, TheChosenProjectStaysFromOneOpeningToTheNext)
{
    ScriptedPrompter::Scope asked; // viewing finds no data file
    auto* dlg = open(ReportType::Project);
    choose(dlg->ProjListPop(), 1);
    ASSERT_EQ(dlg->DefaultJob(), 12);
    // Cancel drops the report but not the project, which the next opening must start on.
    dlg->btns()->CancelBtn()->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_dlg.isNull(); }, 2000));

    dlg = open(ReportType::Summary);
    EXPECT_EQ(dlg->ProjListPop()->currentData().toInt(), 12);
    EXPECT_EQ(dlg->DefaultJob(), 12);
    // Now the other way round: a new choice confirmed with OK replaces the remembered 12 with 11.
    choose(dlg->ProjListPop(), 0);
    // Fetched before OK, as the dialog takes its id with it.
    const auto report = modReport::Find(dlg->RptID());
    keep(dlg->RptID());
    dlg->btns()->OKBtn()->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_dlg.isNull(); }, 2000));
    ASSERT_TRUE(report);
    EXPECT_EQ(report->JobIDs(), QList<int>{11});

    dlg = open(ReportType::Project);
    EXPECT_EQ(dlg->ProjListPop()->currentData().toInt(), 11);
    EXPECT_EQ(dlg->DefaultJob(), 11);
}

// A bad date is told once, by OK; neither hiding the dialog for the run nor
// Cancel tells it again. Leaving the field for another one tells it.
TEST_F(ReportSetupDlgTest, ABadDateIsToldOnce)
{
    for (const bool cancel : {false, true}) {
        SCOPED_TRACE(cancel);
        // A new scope for each round, so the message count starts from zero.
        ScriptedPrompter::Scope asked;
        auto* dlg = open(ReportType::DateRange);
        dlg->activateWindow();
        // The click on a button moves the real keyboard focus only in an active window, and that
        // loss of focus is what could tell the bad date a second time.
        ASSERT_TRUE(QTest::qWaitForWindowActive(dlg));
        dlg->FromDateFld()->setFocus(Qt::TabFocusReason);
        dlg->FromDateFld()->SetText(QString());
        // Digits and slashes pass the key filter, but month 13 and day 45 make no date, so the
        // error is found when the text is read.
        QTest::keyClicks(dlg->FromDateFld(), QStringLiteral("13/45/2099"));
        QPushButton* button = cancel ? dlg->btns()->CancelBtn() : dlg->btns()->OKBtn();
        // A mouse click rather than click(), so the field loses the focus on the way to the button
        // as it does for a user.
        QTest::mouseClick(button, Qt::LeftButton);
        // Gives a message put off to the event loop time to arrive before the count.
        QTest::qWait(100);
        EXPECT_EQ(asked->Messages().size(), cancel ? 0 : 1) << asked->Messages().join(u'|').toStdString();
        if (!cancel) {
            ASSERT_FALSE(m_dlg.isNull());
            EXPECT_TRUE(asked->Messages().value(0).startsWith(QStringLiteral("Can't understand the start date")));
            // Leaving the field by Tab tells it there.
            focus(dlg->FromDateFld(), true);
            focus(dlg->FromDateFld(), false);
            QTest::qWait(50);
            EXPECT_EQ(asked->Messages().size(), 2);
            // The failed OK kept the dialog open, so it is destroyed here before the next round.
            delete m_dlg.data();
        } else {
            EXPECT_TRUE(QTest::qWaitFor([&] { return m_dlg.isNull(); }, 2000));
        }
    }
}

// The dialog's captions name projects with the word of the mode in use.
TEST_F(ReportSetupDlgTest, CaptionsSayTheProjectWordOfTheMode)
{
    const struct {
        const char* name;
        bool legal;
        const char* shown;
        const char* other;
    } cases[] = {{"plain", false, "Project", "Matter"}, {"legal", true, "Matter", "Project"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before open(), so that the captions are built with the word under test.
        Prefs::BoolPrefs(Prefs::kLegalTerms) = c.legal;
        ReportSetupDlg* dlg = open(ReportType::Project);
        const QStringList texts = ShownTexts(*dlg);
        // Naming picks the texts that contain the other mode's word; none may be left. The next
        // check asks for the right word, so a dialog without captions cannot pass.
        EXPECT_EQ(Naming(texts, QString::fromLatin1(c.other)), QStringList()) << texts.join(QStringLiteral(", ")).toStdString();
        EXPECT_TRUE(texts.contains(QString::fromLatin1(c.shown) + QLatin1Char(':'))) << texts.join(QStringLiteral(", ")).toStdString();
    }
}

// The project pop-up over a hundred matters of one long name told apart by
// the number at its end: each row is cut inside, keeping that number, no
// two read alike, each whole in its tip, and choosing one chooses its id.
TEST_F(ReportSetupDlgTest, TheProjectPopUpCutsLongNamesInsideAndTellsEachWholeInItsTip)
{
    QList<std::pair<QString, int>> rows;
    // The number is padded to three digits, 001 to 100, so the names have one length and differ at
    // the end alone. The ids run from 1001 to 1100.
    for (int m = 1; m <= 100; ++m)
        rows.append({QStringLiteral("Banque Populaire:Banque Populaire de l'\u00CEle-de-France et de la C\u00F4te-d'Azur %1")
                         .arg(m, 3, 10, QLatin1Char('0')),
                     1000 + m});
    // The list is captured by copy, so the service does not depend on this function's variable.
    services.Projects = [rows](bool) { return rows; };
    services.ReportJobIDs = [] { return QList<int>{1001}; };
    auto* dlg = open(ReportType::Project);
    QComboBox* pop = dlg->ProjListPop();
    ASSERT_EQ(pop->count(), rows.size());
    const QString sign(QChar(0x2026));
    QSet<QString> shown;
    for (int i = 0; i < pop->count(); ++i) {
        const QString text = pop->itemText(i);
        const QString tip = pop->itemData(i, Qt::ToolTipRole).toString();
        shown << text;
        // The full name stays available as the tip, and the cut text is judged against it below.
        EXPECT_EQ(tip, rows.at(i).first);
        EXPECT_EQ(pop->itemData(i).toInt(), rows.at(i).second);
        // One ellipsis splits the text in two: what stands before it must begin the full name, and
        // what follows must end it.
        EXPECT_EQ(text.count(sign), 1) << text.toStdString();
        EXPECT_TRUE(tip.startsWith(text.section(sign, 0, 0))) << text.toStdString();
        EXPECT_TRUE(tip.endsWith(text.section(sign, 1))) << text.toStdString();
        // The last three characters are the number, the one part that tells the names apart.
        EXPECT_TRUE(text.endsWith(tip.right(3))) << text.toStdString();
        // Measured in the pop-up's own font, against the larger of its present and minimum width.
        EXPECT_LE(pop->fontMetrics().horizontalAdvance(text), std::max(pop->width(), pop->minimumWidth()));
    }
    // A set drops duplicates, so equal sizes prove that no two rows read alike.
    EXPECT_EQ(shown.size(), pop->count());
    // Row 41 is the 42nd name, with id 1000 + 42 = 1042.
    pop->setCurrentIndex(41);
    EXPECT_EQ(dlg->DefaultJob(), 1042);
}

// On "How to show it", whatever the report and its sort and the Subtotal
// box: every button shown carries its caption. The subset button stands only
// where it has items to choose; with nothing to choose it is not shown as a
// button without words.
TEST_F(ReportSetupDlgTest, NoButtonIsShownWithoutACaption)
{
    for (const ReportType type : {ReportType::DateRange, ReportType::Project, ReportType::MultiProject,
                                  ReportType::Summary, ReportType::Client, ReportType::Timekeeper}) {
        auto* dlg = open(type);
        // Widgets on a page that is not in front count as invisible, so without this the loop over
        // the buttons would skip those meant here.
        dlg->tp()->setCurrentIndex(1);
        QApplication::processEvents();
        QComboBox* sort = dlg->SubsortPop();
        // Each row of the sort, from the first, as the arrow keys reach them.
        if (sort->count() > 0)
            choose(sort, 0);
        // Counts key presses, not rows. The arrow keys skip a separator, so the end can come
        // earlier, which the break below notices. A type without sorts does not enter the loop.
        for (int reached = 0; reached < sort->count(); ++reached) {
            if (reached > 0) {
                const int before = sort->currentIndex();
                QTest::keyClick(sort, Qt::Key_Down);
                if (sort->currentIndex() == before)
                    break;
            }
            // Off comes first, then on. Where the box is disabled nothing is clicked and both
            // rounds look at the same state.
            for (const bool subtotal : {false, true}) {
                if (dlg->SubTotalCB()->isEnabled() && dlg->SubTotalCB()->isChecked() != subtotal)
                    QTest::mouseClick(dlg->SubTotalCB(), Qt::LeftButton, {}, QPoint(4, dlg->SubTotalCB()->height() / 2));
                // Lets the dialog show or hide its buttons before they are inspected.
                QApplication::processEvents();
                // Searches the whole dialog, nested controls included, so buttons outside the page
                // are checked too.
                for (const QPushButton* button : dlg->findChildren<QPushButton*>()) {
                    if (button->isVisible())
                        EXPECT_FALSE(button->text().isEmpty())
                            << ReportSetup::TypeTitle(type).toStdString() << ", sort by " << sort->currentText().toStdString()
                            << (subtotal ? ", subtotals" : "") << ": a button shown without a caption";
                }
            }
        }
    }
}
