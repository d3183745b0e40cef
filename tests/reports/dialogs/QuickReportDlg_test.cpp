/*
 * Drives the quick report dialog through its own fields and buttons. Tests save a settings file in
 * a temporary folder, open the dialog on it and compare the proposed dates with the current day.
 * Project lists and entry dates come from replaced services, so no data file is needed. The dialog
 * files a report definition while it is open and deletes itself later from the event loop, which
 * is why tests wait for a guarded pointer to become null. The fixture restores the preferences and
 * checks that no definition is left filed.
 */
#include "reports/dialogs/QuickReportDlg.h"

#include "app/QuickRunners.h"
#include "core/Prefs.h"
#include "core/UtilitiesDates.h"
#include "reports/engine/ReportControl.h"
#include "reports/engine/modReport.h"
#include "support/ScriptedPrompter.h"
#include "ui/CalendarBtn.h"
#include "ui/OKCancelCC.h"
#include "core/PrefsIndex.h"
#include "support/ShownTexts.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class QuickReportDlgTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_count = modReport::Count();
        m_rule = Prefs::BytePrefs(57);
        // A closing dialog writes its position to these two preferences, so they are put back
        // afterwards.
        m_pos = {Prefs::ShortPrefs(149), Prefs::ShortPrefs(150)};
        Prefs::BytePrefs(57) = 2; // the current month
        services = QuickReportRun::Services::Defaults();
        services.Projects = [](bool) {
            return QList<std::pair<QString, int>>{{QStringLiteral("Acme:Audit"), 11}, {QStringLiteral("Acme:Tax"), 12}};
        };
        // -1 stands for no entries. With the current month rule set above, the proposed dates do
        // not depend on these answers.
        services.FirstProjectDate = [](int) { return -1; };
        services.LastProjectDate = [](int) { return -1; };
    }
    void TearDown() override
    {
        // The dialog goes first, because its report stays filed while it is open and would upset
        // the count below. The pointer is already null if the dialog has deleted itself.
        if (m_dlg)
            delete m_dlg.data();
        EXPECT_EQ(modReport::Count(), m_count);
        Prefs::BytePrefs(57) = m_rule;
        Prefs::ShortPrefs(149) = m_pos[0];
        Prefs::ShortPrefs(150) = m_pos[1];
    }
    // Every call writes the same q.xml again with the wanted type. ShowNew reads that file, and
    // m_dlg follows the dialog so that TearDown can delete it if the test does not.
    QuickReportDlg* open(int type)
    {
        QuickReportSettings s;
        s.Type = type;
        const QString file = m_dir.filePath(QStringLiteral("q.xml"));
        EXPECT_TRUE(s.Save(file));
        m_dlg = QuickReportDlg::ShowNew(file, nullptr, services);
        return m_dlg;
    }
    static void focus(QWidget* field, bool in)
    {
        // The event is sent straight to the field, so the test does not depend on the window
        // system making the window active. sendEvent returns only after the field has handled it.
        QFocusEvent event(in ? QEvent::FocusIn : QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(field, &event);
    }

    QuickReportRun::Services services;
    QTemporaryDir m_dir;
    QPointer<QuickReportDlg> m_dlg;

private:
    int m_count = 0;
    int m_rule = 0;
    std::array<int, 2> m_pos{};
};

} // namespace

TEST_F(QuickReportDlgTest, EachTypeShowsTheFieldsItReads)
{
    const QDate today = QDate::currentDate();
    for (int type : {0, 1, 2}) {
        SCOPED_TRACE(type);
        auto* dlg = open(type);
        ASSERT_TRUE(dlg);
        EXPECT_TRUE(dlg->isVisible());
        // isVisibleTo(dlg) asks whether the widget itself is hidden within the dialog, whatever
        // the state of the window.
        EXPECT_EQ(dlg->ProjListPop()->isVisibleTo(dlg), type == 2);
        EXPECT_EQ(dlg->st(2)->isVisibleTo(dlg), type == 2);
        EXPECT_EQ(dlg->ToDateFld()->isVisibleTo(dlg), type != 0);
        // The dates are proposed, so OK is ready at once (for a date report
        // too, whose To field stays empty).
        EXPECT_TRUE(dlg->btns()->OKBtn()->isEnabled());
        if (type == 0) {
            EXPECT_EQ(dlg->FromDateFld()->Text(), Utilities::ShortDateText(today));
            EXPECT_TRUE(dlg->ToDateFld()->Text().isEmpty());
        } else {
            // The fixture's rule is the current month, so From is its first day.
            EXPECT_EQ(dlg->FromDateFld()->Text(), Utilities::ShortDateText(QDate(today.year(), today.month(), 1)));
        }
        if (type == 2) {
            EXPECT_EQ(dlg->ProjListPop()->count(), 2);
            // The first project is chosen from the start, so its id 11 is the default job. Moving
            // to index 1 gives 12.
            EXPECT_EQ(dlg->DefaultJob(), 11);
            dlg->ProjListPop()->setCurrentIndex(1);
            EXPECT_EQ(dlg->DefaultJob(), 12);
        }
        dlg->btns()->CancelBtn()->click();
        // The definition is gone as soon as Cancel returns, while the dialog itself is still alive
        // to be asked for its id. The wait below lets it delete itself before the next type is
        // opened.
        EXPECT_FALSE(modReport::Find(dlg->Run().RptID()));
        EXPECT_TRUE(QTest::qWaitFor([&] { return m_dlg.isNull(); }, 2000));
    }
}

TEST_F(QuickReportDlgTest, DateAidsActOnTheFocusedFieldOnly)
{
    auto* dlg = open(1);
    ASSERT_TRUE(dlg);
    EXPECT_FALSE(dlg->PlusBtn()->isEnabled());
    EXPECT_FALSE(dlg->CalBtn()->isEnabled());
    // A button that took the focus when clicked would take it from the date field, and the click
    // would have no field left to act on.
    EXPECT_EQ(dlg->MinusBtn()->focusPolicy(), Qt::NoFocus);
    focus(dlg->ToDateFld(), true);
    EXPECT_EQ(dlg->DateFld(), dlg->ToDateFld());
    EXPECT_TRUE(dlg->MinusBtn()->isEnabled());
    dlg->ToDateFld()->SetText(QString());
    EXPECT_FALSE(dlg->btns()->OKBtn()->isEnabled());
    dlg->MinusBtn()->click();
    // An empty field steps from today, so minus gives yesterday. The picker below is handed that
    // date and adds three days, which makes today plus two.
    EXPECT_EQ(dlg->ToDateFld()->Text(), Utilities::ShortDateText(QDate::currentDate().addDays(-1)));
    EXPECT_TRUE(dlg->btns()->OKBtn()->isEnabled());
    dlg->SetCalendarPicker([](const QDate& start, const QPoint&) { return start.addDays(3); });
    dlg->CalBtn()->click();
    EXPECT_EQ(dlg->ToDateFld()->Text(), Utilities::ShortDateText(QDate::currentDate().addDays(2)));
    // An invalid date from the picker means that nothing was chosen, and the field keeps its text.
    dlg->SetCalendarPicker([](const QDate&, const QPoint&) { return QDate(); });
    dlg->CalBtn()->click();
    EXPECT_EQ(dlg->ToDateFld()->Text(), Utilities::ShortDateText(QDate::currentDate().addDays(2)));
    focus(dlg->ToDateFld(), false);
    EXPECT_EQ(dlg->DateFld(), nullptr);
    EXPECT_FALSE(dlg->PlusBtn()->isEnabled());
}

TEST_F(QuickReportDlgTest, AnUnreadableDateIsToldWhenTheFieldIsLeftAndKept)
{
    ScriptedPrompter::Scope asked;
    auto* dlg = open(1);
    ASSERT_TRUE(dlg);
    focus(dlg->FromDateFld(), true);
    dlg->FromDateFld()->SetText(QStringLiteral("32/45"));
    focus(dlg->FromDateFld(), false);
    // Gives the event loop a moment to run anything put off when the field lost the focus.
    QTest::qWait(20);
    EXPECT_EQ(dlg->FromDateFld()->Text(), QStringLiteral("32/45"));
    ASSERT_EQ(asked->Messages().size(), 1);
    EXPECT_TRUE(asked->Messages().first().contains(QStringLiteral("is not a date")));
    // OK tells the start date cannot be read, and the dialog comes back.
    dlg->btns()->OKBtn()->click();
    // One message from leaving the field and one from OK. A refused OK keeps both the dialog and
    // its filed report.
    EXPECT_EQ(asked->Messages().size(), 2);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_TRUE(modReport::Find(dlg->Run().RptID()));
}

TEST_F(QuickReportDlgTest, OKRunsTheReportAndClosesLaterStoringThePosition)
{
    ScriptedPrompter::Scope asked; // no data file: the run tells so
    // Zeroed so that the checks at the end can see that closing wrote a position.
    Prefs::ShortPrefs(149) = 0;
    Prefs::ShortPrefs(150) = 0;
    auto* dlg = open(1);
    ASSERT_TRUE(dlg);
    // The shared pointer keeps the report alive after the dialog has gone, so its first date can
    // still be read.
    std::shared_ptr<ReportControl> report = modReport::Find(dlg->Run().RptID());
    ASSERT_TRUE(report);
    dlg->btns()->OKBtn()->click();
    EXPECT_FALSE(m_dlg.isNull()); // not closed inside the handler
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_dlg.isNull(); }, 2000));
    const QDate today = QDate::currentDate();
    EXPECT_EQ(report->FirstDate, Utilities::DateInteger(QDate(today.year(), today.month(), 1)));
    EXPECT_NE(Prefs::ShortPrefs(149), 0);
    EXPECT_NE(Prefs::ShortPrefs(150), 0);
}

TEST_F(QuickReportDlgTest, AMissingSettingOpensNoDialog)
{
    ScriptedPrompter::Scope asked;
    EXPECT_EQ(QuickReportDlg::ShowNew(m_dir.filePath(QStringLiteral("none.xml")), nullptr, services), nullptr);
    EXPECT_EQ(asked->Messages(), QStringList{QStringLiteral("There is a problem reading the settings for this QuickReport")});
}

TEST_F(QuickReportDlgTest, TheQuickReportsMenuReplaysThroughTheDialogOnceInstalled)
{
    QuickReportSettings s;
    s.Type = 1;
    const QString file = m_dir.filePath(QStringLiteral("menu.xml"));
    ASSERT_TRUE(s.Save(file));
    QuickReportDlg::Install();
    QuickRunners::RunQuickReport(file);
    // The runner is shared by the whole program, so it is emptied again before later tests run.
    QuickRunners::SetQuickReportRunner({});
    // RunQuickReport hands back no dialog, so it is looked up among the top-level windows. Putting
    // it in m_dlg lets TearDown delete it.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dlg = qobject_cast<QuickReportDlg*>(w); dlg && dlg->isVisible())
            m_dlg = dlg;
    ASSERT_TRUE(m_dlg);
    EXPECT_TRUE(modReport::Find(m_dlg->Run().RptID()));
}

// The dialog's captions name projects with the word of the mode in use.
TEST_F(QuickReportDlgTest, CaptionsSayTheProjectWordOfTheMode)
{
    const bool legalBefore = Prefs::BoolPrefs(Prefs::kLegalTerms);
    const struct {
        const char* name;
        bool legal;
        const char* shown;
        const char* other;
    } cases[] = {{"plain", false, "Project", "Matter"}, {"legal", true, "Matter", "Project"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the dialog is opened, because the captions are read from a dialog newly built
        // for each mode. Type 2 is used since it shows the project list and its caption.
        Prefs::BoolPrefs(Prefs::kLegalTerms) = c.legal;
        QuickReportDlg* dlg = open(2);
        ASSERT_NE(dlg, nullptr);
        const QStringList texts = ShownTexts(*dlg);
        EXPECT_EQ(Naming(texts, QString::fromLatin1(c.other)), QStringList()) << texts.join(QStringLiteral(", ")).toStdString();
        EXPECT_TRUE(texts.contains(QString::fromLatin1(c.shown) + QLatin1Char(':'))) << texts.join(QStringLiteral(", ")).toStdString();
        // Each dialog is deleted before the next one opens, as open() overwrites m_dlg and the
        // earlier dialog would be left with its report still filed.
        delete m_dlg.data();
    }
    Prefs::BoolPrefs(Prefs::kLegalTerms) = legalBefore;
}
