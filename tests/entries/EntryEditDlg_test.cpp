// The entry editor as a window over a real data file, driven headless: its
// controls set and its handlers called, and once through its modal Edit.
#include "EntryEditTestFile.h"

#include "core/UtilitiesDates.h"
#include "entries/EntryEditDlg.h"
#include "ui/NoteEditField.h"
#include "ui/NumsOnlyEditField.h"
#include "ui/OKCancelCC.h"
#include "ui/SelfAdjustingCheckBox.h"
#include "ui/UiTestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cmath>

namespace {

class EntryEditDlgTest : public EntryEditTestFile {
protected:
    int activity = Store({.category = research, .hours = 1.5, .rate = 50, .charges = 75, .total = 75});
};

} // namespace

TEST_F(EntryEditDlgTest, OpensOnTheEntryAndEnablesOKWithTheFirstChange)
{
    Prefs::DoublePrefs(Prefs::kTax1Rate) = 5;
    Prefs::DoublePrefs(Prefs::kTax3Rate) = 8;
    Prefs::StringPrefs(Prefs::kTax1Name) = QStringLiteral("Federal sales tax");
    Prefs::StringPrefs(Prefs::kTax3Name) = QStringLiteral("City tax");
    EntryEditDlg dialog(*Load(activity));
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Edit Entry"));
    EXPECT_EQ(dialog.ProjectPop()->currentText(), QStringLiteral("Acme:Audit"));
    EXPECT_EQ(dialog.EmployeePop()->currentData().toInt(), pat);
    EXPECT_EQ(dialog.CategoryPop()->currentData().toInt(), research);
    EXPECT_EQ(dialog.MarkupMenu()->currentText(), QStringLiteral("No markup"));
    EXPECT_EQ(dialog.HoursLabel()->text(), QStringLiteral("Hours:"));
    EXPECT_EQ(dialog.HrsFld()->Text(), QStringLiteral("1.50"));
    EXPECT_EQ(dialog.DateFld()->textCursor().selectedText(), QStringLiteral("3/16/27"));
    EXPECT_TRUE(dialog.ApplyToRetainerChk()->isEnabled());
    EXPECT_EQ(dialog.TaxCB(0)->text(), QStringLiteral("Federal sales tax"));
    EXPECT_FALSE(dialog.TaxCB(1)->isVisible());
    EXPECT_TRUE(dialog.TaxCB(2)->isVisible());
    EXPECT_FALSE(dialog.btns()->OKBtn()->isEnabled());
    EXPECT_EQ(UiTest::Pictures(dialog, QStringLiteral("EntryEditDlg")), QStringList());

    // A retainer category: its caption fits, and the retainer box goes off.
    dialog.ApplyToRetainerChk()->setChecked(true);
    EntryEditDlg::SelectID(dialog.CategoryPop(), retainer);
    EXPECT_EQ(dialog.HoursLabel()->text(), QStringLiteral("Retainer:"));
    EXPECT_FALSE(dialog.ApplyToRetainerChk()->isEnabled());
    EXPECT_FALSE(dialog.ApplyToRetainerChk()->isChecked());
    EXPECT_TRUE(dialog.btns()->OKBtn()->isEnabled());
    EXPECT_EQ(UiTest::Pictures(dialog, QStringLiteral("EntryEditDlg-retainer")), QStringList());
}

TEST_F(EntryEditDlgTest, DateStepsCalendarAndHoursRewrite)
{
    Prefs::BytePrefs(Prefs::kBillingIncrement) = 15;
    EntryEditDlg dialog(*Load(activity));
    dialog.NextBtn_Action();
    EXPECT_EQ(dialog.DateFld()->Text(), QStringLiteral("3/17/27"));
    EXPECT_TRUE(dialog.btns()->OKBtn()->isEnabled());
    dialog.DateFld()->SetText(QStringLiteral("3/1/2028"));
    dialog.PrevBtn_Action();
    EXPECT_EQ(dialog.DateFld()->Text(), QStringLiteral("2/29/28"));
    dialog.DateFld()->SetText(QStringLiteral("no date"));
    dialog.NextBtn_Action();
    EXPECT_EQ(dialog.DateFld()->Text(), QStringLiteral("no date"));

    QDate offered;
    dialog.SetCalendarPicker([&](const QDate& start) {
        offered = start;
        return QDate(2027, 4, 1);
    });
    dialog.calBtn_Action();
    EXPECT_FALSE(offered.isValid());
    EXPECT_EQ(dialog.DateFld()->Text(), QStringLiteral("4/1/27"));
    dialog.SetCalendarPicker([](const QDate&) { return QDate(); });
    dialog.calBtn_Action();
    EXPECT_EQ(dialog.DateFld()->Text(), QStringLiteral("4/1/27"));

    dialog.HrsFld()->SetText(QStringLiteral("1.333"));
    dialog.HrsFld_LostFocus();
    EXPECT_EQ(dialog.HrsFld()->Text(), QStringLiteral("1.25"));
    // The rewrite follows the category chosen now: an amount stays as typed.
    EntryEditDlg::SelectID(dialog.CategoryPop(), fees);
    dialog.HrsFld()->SetText(QStringLiteral("12.345"));
    dialog.HrsFld_LostFocus();
    EXPECT_EQ(dialog.HrsFld()->Text(), QStringLiteral("12.345"));
    EXPECT_EQ(dialog.HoursLabel()->text(), QStringLiteral("Charges:"));
}

TEST_F(EntryEditDlgTest, OKWithoutAResultSaysWhyAndKeepsTheEdits)
{
    EntryEditDlg dialog(*Load(activity));
    dialog.open();
    dialog.NoteFld()->SetText(QStringLiteral("Kept while the project is missing"));
    dialog.ProjectPop()->setCurrentIndex(-1);
    dialog.accept();
    EXPECT_EQ(prompter->Messages(), QStringList{QStringLiteral("Please choose a project.")});
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.Result(), nullptr);
    EXPECT_EQ(dialog.NoteFld()->Text(), QStringLiteral("Kept while the project is missing"));

    EntryEditDlg::SelectID(dialog.ProjectPop(), 2);
    dialog.accept();
    EXPECT_FALSE(dialog.isVisible());
    ASSERT_NE(dialog.Result(), nullptr);
    EXPECT_EQ(dialog.Result()->GetSerial(), activity);
    EXPECT_EQ(dialog.Result()->JobID, 2);
    EXPECT_EQ(dialog.Result()->Client, beta);
    EXPECT_EQ(dialog.Result()->Note, QStringLiteral("Kept while the project is missing"));
}

TEST_F(EntryEditDlgTest, EditReturnsTheEntryAfterOKAndNothingAfterCancel)
{
    const auto drive = [](const std::function<void(EntryEditDlg&)>& steps) {
        QTimer::singleShot(0, [steps] {
            auto* dialog = qobject_cast<EntryEditDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            steps(*dialog);
        });
    };
    drive([](EntryEditDlg& dialog) {
        dialog.NoteFld()->SetText(QStringLiteral("Changed"));
        dialog.btns()->OKBtn()->click();
    });
    const std::unique_ptr<DataEntry> edited = EntryEditDlg::Edit(*Load(activity));
    ASSERT_NE(edited, nullptr);
    EXPECT_EQ(edited->Note, QStringLiteral("Changed"));
    // The editor stores nothing; its caller saves.
    EXPECT_EQ(Column(activity, "de_Note").toString(), QStringLiteral("Drafted the memo"));
    ASSERT_TRUE(edited->Save());
    EXPECT_EQ(Column(activity, "de_Note").toString(), QStringLiteral("Changed"));
    EXPECT_DOUBLE_EQ(Column(activity, "de_Charges").toDouble(), 75);
    // The place it closed at is where the next one opens.
    EXPECT_EQ(Prefs::ShortPrefs(Prefs::kEntryEditorLeft), 100);
    EXPECT_EQ(Prefs::ShortPrefs(Prefs::kEntryEditorTop), 100);

    drive([](EntryEditDlg& dialog) {
        dialog.NoteFld()->SetText(QStringLiteral("Dropped"));
        dialog.btns()->CancelBtn()->click();
    });
    EXPECT_EQ(EntryEditDlg::Edit(*Load(activity)), nullptr);
    EXPECT_EQ(Column(activity, "de_Note").toString(), QStringLiteral("Changed"));
}

// An entry of 80 years ago shows a two-digit year; OK on it untouched, or
// after a step of a day, keeps its century.
TEST_F(EntryEditDlgTest, AnOldEntryKeepsItsCenturyWhenItsShortDateIsNotTyped)
{
    const QDate old = QDate::currentDate().addYears(-80);
    Exec(QStringLiteral("UPDATE DataEntryTable SET de_EntryDate = ? WHERE de_ID = ?"),
         {Utilities::DateInteger(old), activity});
    const struct {
        const char* name;
        int steps;
    } cases[] = {{"untouched", 0}, {"a day later", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTimer::singleShot(0, [&c] {
            auto* dialog = qobject_cast<EntryEditDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->DateFld()->Text(), Utilities::ShortDateText(QDate::currentDate().addYears(-80)));
            for (int i = 0; i < c.steps; ++i)
                dialog->NextBtn_Action();
            QTest::keyClicks(dialog->NoteFld(), QStringLiteral(" more"));
            QTest::mouseClick(dialog->btns()->OKBtn(), Qt::LeftButton);
        });
        const std::unique_ptr<DataEntry> edited = EntryEditDlg::Edit(*Load(activity));
        ASSERT_NE(edited, nullptr);
        const QDate shown = Utilities::DateFromInteger(static_cast<qint32>(std::floor(edited->DateSecs / 86400.0)));
        EXPECT_EQ(shown, old.addDays(c.steps));
    }
}
