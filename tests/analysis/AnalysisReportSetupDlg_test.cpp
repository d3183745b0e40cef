// The setup dialog driven without showing it modally: the stored kind and
// filters, the expense box that follows "Charges", the proposed dates, the
// OK rule, and OK and Cancel.
#include "analysis/AnalysisReportSetupDlg.h"

#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/UtilitiesDates.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolders.h"
#include "ui/OKCancelCC.h"
#include "ui/DateFieldAids.h"
#include "ui/SelectAllEditField.h"
#include "data/OBDataBase.h"

#include <QApplication>
#include <QCheckBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

// The day the dialog takes for today, fixed so that the expected dates do not change with the day
// the tests run: "this month" is 1 to 31 March 2024.
const QDate kToday(2024, 3, 14);

// The preferences are shared by the whole process, so they are reset before and after each test. A
// test writes the ones it needs before make(), because init() reads them.
class AnalysisReportSetupDlgTest : public ::testing::Test {
protected:
    AnalysisReportSetupDlgTest() { Prefs::ResetArrays(); }
    ~AnalysisReportSetupDlgTest() override
    {
        // Null once the dialog has deleted itself, as after Cancel; deleting null does nothing.
        delete dlg;
        Prefs::ResetArrays();
    }

    // Opens the dialog with services that point back into the fixture, so the dialog must not
    // outlive it. A second call needs the earlier dialog deleted first, or its pointer is lost.
    AnalysisReportSetupDlg* make()
    {
        AnalysisReportSetupDlg::Services s;
        s.dates.Today = [] { return kToday; };
        // Reads firstEntry when called, not when the service is set, so a test may change it up to
        // make(). 0 stands for a file without entries.
        s.dates.FirstProjectDate = [this](int) { return firstEntry; };
        s.runner.Database = [this] { return &unopened; };
        dlg = new AnalysisReportSetupDlg(s);
        dlg->init();
        return dlg;
    }
    static QString text(const QDate& date) { return Utilities::ShortDateText(date); }

    TempFolders folders;
    ScriptedPrompter::Scope prompter;
    QPointer<AnalysisReportSetupDlg> dlg;
    int firstEntry = 0;
    // A database the dates are checked against before any query runs.
    OBDataBase unopened{QString()};
};

} // namespace

TEST_F(AnalysisReportSetupDlgTest, AStoredKindOutsideTheFiveOpensOnTime)
{
    Prefs::BytePrefs(Prefs::kAnalysisKind) = 7;
    make();
    EXPECT_TRUE(dlg->AnalyzeRB(0)->isChecked());
    // The fallback is also written back: 7 becomes 0 in the preference, not just on the screen.
    EXPECT_EQ(Prefs::BytePrefs(Prefs::kAnalysisKind), 0);
    // An index without a widget gives null.
    EXPECT_FALSE(dlg->AnalyzeRB(5));
    EXPECT_FALSE(dlg->st(4));
}

TEST_F(AnalysisReportSetupDlgTest, TheExpenseBoxShowsItsChoiceOnlyUnderCharges)
{
    Prefs::BytePrefs(Prefs::kAnalysisKind) = 1;
    Prefs::BoolPrefs(Prefs::kAnalysisExpenses) = true;
    Prefs::BoolPrefs(Prefs::kAnalysisInvoiced) = true;
    make();
    EXPECT_TRUE(dlg->IncludeExpenseCB()->isEnabled());
    EXPECT_TRUE(dlg->IncludeExpenseCB()->isChecked());
    EXPECT_TRUE(dlg->InvoiceEntriesCB()->isChecked());
    EXPECT_FALSE(dlg->RetainerCB()->isChecked());

    // click() sends the signals of a user's click; setChecked() would not send clicked().
    dlg->AnalyzeRB(0)->click();
    EXPECT_FALSE(dlg->IncludeExpenseCB()->isEnabled());
    EXPECT_FALSE(dlg->IncludeExpenseCB()->isChecked());
    // Leaving "Charges" keeps the stored choice for coming back.
    EXPECT_TRUE(Prefs::BoolPrefs(Prefs::kAnalysisExpenses));
    dlg->AnalyzeRB(1)->click();
    EXPECT_TRUE(dlg->IncludeExpenseCB()->isChecked());

    // Every choice is stored at once, and Cancel undoes none.
    dlg->IncludeExpenseCB()->click();
    // Nothing stored this choice before, so the box starts off and one click turns it on.
    dlg->RetainerCB()->click();
    dlg->AnalyzeRB(4)->click();
    dlg->btns()->CancelBtn()->click();
    // The dialog goes by a deferred delete, and no event loop runs here to carry it out. Without
    // this line the pointer would still be set at the last check.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(Prefs::BoolPrefs(Prefs::kAnalysisExpenses));
    EXPECT_TRUE(Prefs::BoolPrefs(Prefs::kAnalysisRetainers));
    EXPECT_EQ(Prefs::BytePrefs(Prefs::kAnalysisKind), 4);
    EXPECT_FALSE(dlg) << "Cancel ends the dialog";
}

TEST_F(AnalysisReportSetupDlgTest, TheDatesFollowTheDefaultDateRange)
{
    // The rule is the stored default range: 0 starts at the first entry, 1 repeats the last range,
    // 2 is the current month. Where a date is missing, today takes its place.
    struct Case {
        const char* what;
        int rule;
        int firstEntry;
        double storedFrom;
        QDate from;
        QDate to;
    };
    const qint32 stored = Utilities::DateInteger(QDate(2024, 1, 5));
    const Case cases[] = {
        {"first entry of the file", 0, Utilities::DateInteger(QDate(2023, 6, 1)), 0, QDate(2023, 6, 1), kToday},
        {"no entries", 0, 0, 0, kToday, kToday},
        {"the last range, only its From stored", 1, 0, double(stored), QDate(2024, 1, 5), kToday},
        {"this month", 2, 0, 0, QDate(2024, 3, 1), QDate(2024, 3, 31)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Prefs::BytePrefs(Prefs::kQuickReportDatesRule) = c.rule;
        Prefs::DoublePrefs(Prefs::kQuickReportLastFirstDate) = c.storedFrom;
        firstEntry = c.firstEntry;
        // Each case needs a new dialog, since the dates are proposed when it opens.
        delete dlg;
        make();
        EXPECT_EQ(dlg->fromDateFld()->Text(), text(c.from));
        EXPECT_EQ(dlg->ToDateFld()->Text(), text(c.to));
        EXPECT_TRUE(dlg->btns()->OKBtn()->isEnabled());
    }
}

TEST_F(AnalysisReportSetupDlgTest, OkNeedsBothDatesAndTheStepsWorkOnTheFocusedField)
{
    make();
    // Only an empty field disables OK. Text that is no date leaves it enabled and is judged when
    // OK is pressed.
    dlg->ToDateFld()->SetText(QString());
    EXPECT_FALSE(dlg->btns()->OKBtn()->isEnabled());
    dlg->ToDateFld()->SetText(QStringLiteral("not a date"));
    EXPECT_TRUE(dlg->btns()->OKBtn()->isEnabled());

    // Names the field the steps work on, in place of a real focus change.
    dlg->DateAids().SetDateFld(dlg->fromDateFld());
    dlg->fromDateFld()->SetText(text(QDate(2024, 2, 29)));
    dlg->DateAids().IncrementDate(1);
    EXPECT_EQ(dlg->fromDateFld()->Text(), text(QDate(2024, 3, 1)));
    // An empty field steps from today: 14 March less one day is 13 March.
    dlg->fromDateFld()->SetText(QString());
    dlg->DateAids().IncrementDate(-1);
    EXPECT_EQ(dlg->fromDateFld()->Text(), text(kToday.addDays(-1)));
}

TEST_F(AnalysisReportSetupDlgTest, OkWithAnUnreadableDateTellsAndKeepsTheDialogOnIt)
{
    make();
    dlg->show();
    dlg->fromDateFld()->SetText(QStringLiteral("soon"));
    dlg->btns_HandleOKPress();
    EXPECT_EQ(prompter->Messages(),
              QStringList{QStringLiteral("Please enter a valid date in the \"From\" date field.")});
    EXPECT_EQ(dlg->LastOutcome(), AnalysisRunner::Outcome::BadDate);
    // Gives a close or deferred delete its chance to happen, so that the checks below prove the
    // dialog stayed rather than that it had not gone yet.
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(dlg);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(dlg->fromDateFld()->Text(), QStringLiteral("soon"));
}
