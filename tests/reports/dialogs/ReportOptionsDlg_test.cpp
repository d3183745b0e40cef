/*
 * Drives the Report Options dialog through its widgets on a real report window, then looks at the
 * report's layout, the page and the undo history. List 0 holds the unused entries and list 1 the
 * used ones, and two radio buttons switch both lists between columns and header fields. Edits stay
 * in the dialog until OK writes them, while the chosen mode goes to a preference at the switch.
 * The controller tests put their own function in ReportOptionsDialog, whose result tells the
 * controller whether anything was written.
 */
#include "reports/dialogs/ReportOptionsDlg.h"

#include "reports/window/ReportWinTestFixture.h"
#include "support/ScriptedPrompter.h"
#include "ui/OKCancelCC.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Reads the field ids stored under Qt::UserRole, in row order, so that tests can compare both the
// content and the order of a list without depending on its texts.
QList<int> optionsDlgIds(const QListWidget* list)
{
    QList<int> ids;
    for (int row = 0; row < list->count(); ++row)
        ids.append(list->item(row)->data(Qt::UserRole).toInt());
    return ids;
}

class ReportOptionsDlgTest : public ReportWinTest {
protected:
    // The mode preference is static and decides how a dialog opens. It is saved and set to 0, the
    // columns mode, before a test runs, and the destructor puts it back because switching modes
    // overwrites it.
    ReportOptionsDlgTest()
    {
        m_mode = Prefs::BytePrefs(Prefs::kReportOptionsMode);
        Prefs::BytePrefs(Prefs::kReportOptionsMode) = 0;
    }
    ~ReportOptionsDlgTest() override { Prefs::BytePrefs(Prefs::kReportOptionsMode) = m_mode; }

    // Moves the row of a list to the other list as the user does: the
    // list focused, the row chosen, the move button clicked.
    static void moveRow(ReportOptionsDlg& dlg, int list, int row)
    {
        // Focus comes first because it decides which list the move button acts on, and leaving a
        // list drops its selection.
        dlg.lb_GotFocus(list);
        dlg.lb(list)->setCurrentRow(row);
        // A failed ASSERT ends only this helper; the calling test goes on.
        ASSERT_TRUE(dlg.actBtn(1)->isEnabled());
        dlg.actBtn(1)->click();
    }

    ScriptedPrompter::Scope prompter;

private:
    int m_mode = 0;
};

TEST_F(ReportOptionsDlgTest, OKWritesBothModesAndCancelWritesNothing)
{
    AddEntries(6);
    ReportWin* window = Open(ReportType::DateRange);
    ASSERT_NE(window, nullptr);
    const std::shared_ptr<ReportControl> report = window->Controller().Report();
    // A copy, not a reference, since it must still hold the old layout after the dialog has
    // written to the report.
    const ReportLayout before = report->Layout();
    // The reordering below swaps rows 0 and 1, so at least two columns are needed.
    ASSERT_GE(before.columns.size(), 2);

    {
        ReportOptionsDlg dlg(*report);
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Report Options"));
        EXPECT_TRUE(dlg.rb(0)->isChecked());
        EXPECT_EQ(dlg.st(1)->text(), QStringLiteral("Column order"));
        EXPECT_FALSE(dlg.btns()->OKBtn()->isEnabled());
        EXPECT_FALSE(dlg.actBtn(1)->isEnabled());
        const QList<int> used = optionsDlgIds(dlg.lb(1));
        moveRow(dlg, 1, 0);
        // Row 0 has left the used list and the others keep their order, which is what mid(1) of
        // the earlier ids gives.
        EXPECT_EQ(optionsDlgIds(dlg.lb(1)), used.mid(1));
        EXPECT_EQ(dlg.actBtn(1)->text(), QStringLiteral("Clear"));
        EXPECT_TRUE(dlg.btns()->OKBtn()->isEnabled());
        // A mode switch, then Cancel: nothing reaches the report.
        dlg.rb(1)->click();
        EXPECT_EQ(dlg.st(0)->text(), QStringLiteral("Unused fields"));
        EXPECT_EQ(dlg.st(1)->text(), QStringLiteral("Visible fields"));
        dlg.btns()->CancelBtn()->click();
        EXPECT_FALSE(dlg.Written());
    }
    EXPECT_EQ(report->Layout(), before);
    // The mode is remembered even though the dialog was cancelled, and this is why the next dialog
    // opens on the header fields.
    EXPECT_EQ(Prefs::BytePrefs(Prefs::kReportOptionsMode), 1);

    // Opening again in the header-field mode: a field shown or hidden, then
    // the columns reordered, and OK writes both.
    ReportOptionsDlg dlg(*report);
    EXPECT_TRUE(dlg.rb(1)->isChecked());
    // Works with whatever the layout offers: it hides the first visible field if there is one and
    // otherwise shows the first unused one. The flag also says what to expect after OK, a missing
    // field or a present one.
    const bool hide = dlg.lb(1)->count() > 0;
    const int field = optionsDlgIds(dlg.lb(hide ? 1 : 0)).value(0);
    ASSERT_GT(dlg.lb(hide ? 1 : 0)->count(), 0);
    moveRow(dlg, hide ? 1 : 0, 0);
    dlg.rb(0)->click();
    EXPECT_EQ(dlg.st(1)->text(), QStringLiteral("Column order"));
    const QList<int> used = optionsDlgIds(dlg.lb(1));
    // Moves row 1 in front of row 0, as dragging would: a, b, c becomes b, a, c. The ids were read
    // just before, so used[1] is expected first in the written layout.
    dlg.lb(1)->model()->moveRow(QModelIndex(), 1, QModelIndex(), 0);
    dlg.btns()->OKBtn()->click();
    ASSERT_TRUE(dlg.Written());

    const ReportLayout& after = report->Layout();
    EXPECT_EQ(after.Field(FieldIdOf(field)) == nullptr, hide);
    ASSERT_EQ(after.columns.size(), before.columns.size());
    EXPECT_TRUE(after.columns[0].id.Is(used[1]));
    EXPECT_TRUE(after.columns[1].id.Is(used[0]));
}

TEST_F(ReportOptionsDlgTest, AnEmptiedColumnListKeepsTheDialogInColumns)
{
    AddEntries(6);
    ReportWin* window = Open(ReportType::DateRange);
    ASSERT_NE(window, nullptr);
    const std::shared_ptr<ReportControl> report = window->Controller().Report();
    const ReportLayout before = report->Layout();

    ReportOptionsDlg dlg(*report);
    dlg.lb_GotFocus(1);
    // Button 0 empties the whole used list, whereas button 1 moves one row.
    dlg.actBtn(0)->click();
    EXPECT_EQ(dlg.lb(1)->count(), 0);
    // The switch is refused, so the dialog must also set the radio button back to columns, which
    // the click had already changed.
    dlg.rb(1)->click();
    EXPECT_TRUE(dlg.rb(0)->isChecked());
    EXPECT_EQ(dlg.st(1)->text(), QStringLiteral("Column order"));
    dlg.btns()->OKBtn()->click();
    EXPECT_FALSE(dlg.Written());
    const QStringList messages = prompter->Messages();
    // Two messages are expected: one for the refused mode switch and one for the refused OK.
    EXPECT_EQ(messages.count(QStringLiteral("You can't delete all the columns in this layout template.")), 2)
        << messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(report->Layout(), before);
}

TEST_F(ReportOptionsDlgTest, ReportOptionsRebuildsThePageAndUndoTakesItBack)
{
    AddEntries(6);
    ReportWin* window = Open(ReportType::DateRange);
    ASSERT_NE(window, nullptr);
    ReportWinController& controller = window->Controller();
    const std::shared_ptr<ReportControl> report = controller.Report();
    const ReportLayout before = report->Layout();
    // Counted before the dialog runs, since a removed column must take exactly one label off the
    // page and Undo must bring the count back.
    const int labels = controller.Page().GetLabelCount();

    bool shown = false;
    controller.ReportOptionsDialog = [&](ReportControl& given, QWidget*) {
        shown = true;
        ReportOptionsDlg dlg(given);
        moveRow(dlg, 1, 0);
        dlg.btns()->OKBtn()->click();
        // Passes on whether OK wrote the layout. In the Cancel case below this is false, and the
        // controller must then leave the page and history as they are.
        return dlg.Written();
    };
    controller.HandleReportOptionsSelection();
    ASSERT_TRUE(shown);
    EXPECT_EQ(report->Layout().columns.size(), before.columns.size() - 1);
    EXPECT_EQ(controller.Page().GetLabelCount(), labels - 1) << "the page shows one column label less";
    EXPECT_TRUE(controller.Dirty());

    controller.Undo();
    EXPECT_EQ(report->Layout(), before);
    EXPECT_EQ(controller.Page().GetLabelCount(), labels);
    // Undo returns to the state before the only change, so the window counts as clean again.
    EXPECT_FALSE(controller.Dirty());

    // Cancel leaves the page and the history alone.
    controller.ReportOptionsDialog = [](ReportControl& given, QWidget*) {
        // moveRow is static, so this function can call it without capturing anything.
        ReportOptionsDlg dlg(given);
        moveRow(dlg, 1, 0);
        dlg.btns()->CancelBtn()->click();
        return dlg.Written();
    };
    controller.HandleReportOptionsSelection();
    EXPECT_EQ(report->Layout(), before);
    EXPECT_FALSE(controller.Dirty());
}

TEST_F(ReportOptionsDlgTest, AColumnAddedIsGatheredWithItsValues)
{
    AddEntries(6);
    ReportWin* window = Open(ReportType::DateRange);
    ASSERT_NE(window, nullptr);
    ReportWinController& controller = window->Controller();
    const std::shared_ptr<ReportControl> report = controller.Report();
    controller.ReportOptionsDialog = [&](ReportControl& given, QWidget*) {
        ReportOptionsDlg dlg(given);
        const QList<QListWidgetItem*> net = dlg.lb(0)->findItems(QStringLiteral("Net"), Qt::MatchExactly);
        EXPECT_EQ(net.size(), 1);
        // Stops before first() is called on an empty list; the failed check above already reports
        // the missing entry.
        if (net.isEmpty())
            return false;
        moveRow(dlg, 0, dlg.lb(0)->row(net.first()));
        dlg.btns()->OKBtn()->click();
        return dlg.Written();
    };
    controller.HandleReportOptionsSelection();
    ASSERT_FALSE(report->ShownGroups().isEmpty());
    const auto& group = report->ShownGroups().first();
    ASSERT_FALSE(group->DataArr().isEmpty());
    // A heading alone would not be enough: the rows must have been gathered again for the added
    // column, so the test looks for text in every row of the first group.
    for (const auto& row : group->DataArr())
        EXPECT_FALSE(row.Text(QStringLiteral("Net")).isEmpty()) << "the new column's cells are filled";
    EXPECT_TRUE(controller.Dirty());
}

} // namespace
