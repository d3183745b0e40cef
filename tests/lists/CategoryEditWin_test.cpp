// The billing category editor window driven headless over a real data file.
#include "ListsTestFile.h"

#include "core/PinnedLocale.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "data/CategoryListing.h"
#include "data/DBOps.h"
#include "data/EntryType.h"
#include "lists/QMMCategoryInfoWin.h"
#include "support/ScriptedPrompter.h"
#include "ui/MarkupPop.h"
#include "ui/UiTestSupport.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// Sets up a window that shows everything: tax 1 has a rate and a name, so its box appears, and
// export format 1 brings up the required code field. Tests that are not about the code set the
// format back to 0, or OK would wait for one.
class CategoryEditWinTest : public ListsTestFile {
protected:
    CategoryEditWinTest()
    {
        AddCategory(QStringLiteral("Mileage"), EntryType::Expense);
        Prefs::DoublePrefs(Prefs::kTax1Rate) = 8;
        Prefs::StringPrefs(Prefs::kTax1Name) = QStringLiteral("GST");
        Prefs::ShortPrefs(Prefs::kTimeExportFormat) = 1;
    }
};

TEST_F(CategoryEditWinTest, ANewExpenseIsTypedInAndADuplicateNameKeepsTheWindowOpen)
{
    // Differs from the stored Mileage only in case, so the name is a duplicate from the start, yet
    // that is not reported until OK.
    QMMCategoryInfoWin win(nullptr, QStringLiteral("mileage"));
    win.show();
    EXPECT_EQ(win.windowTitle(), QStringLiteral("New Billing Category"));
    EXPECT_TRUE(win.TypeButton(0)->isChecked());
    EXPECT_TRUE(win.CodeField()->isVisible());
    EXPECT_TRUE(win.TaxBox(0)->isVisible());
    EXPECT_EQ(win.TaxBox(0)->text(), QStringLiteral("Apply GST"));
    EXPECT_FALSE(win.TaxBox(1)->isVisible());
    // The alias, the rate and the code are still empty at this point.
    EXPECT_FALSE(win.OKButton()->isEnabled());

    win.TypeButton(1)->click();
    EXPECT_TRUE(win.PerUnitBox()->isVisible());
    // Without a price per unit the expense needs no rate, so the empty rate field no longer holds
    // OK back.
    win.PerUnitBox()->setChecked(false);
    EXPECT_FALSE(win.RateField()->isEnabled());
    // Ctrl+T ticks the box of the first tax.
    QTest::keyClick(&win, Qt::Key_T, Qt::ControlModifier);
    EXPECT_TRUE(win.TaxBox(0)->isChecked());
    // Leaving the name field fills the alias.
    emit win.NameField()->editingFinished();
    EXPECT_EQ(win.AliasField()->text(), QStringLiteral("mileage"));
    win.CodeField()->setText(QStringLiteral("E109"));
    EXPECT_TRUE(win.OKButton()->isEnabled());
    const QStringList problems = UiTest::Pictures(win, QStringLiteral("QMMCategoryInfoWin"));
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(UiTest::LayoutProblems(win).isEmpty());

    {
        // The inner block limits the scripted prompter to the first accept, so its log holds the
        // answer to that attempt alone.
        ScriptedPrompter::Scope told;
        win.accept();
        EXPECT_EQ(told->Messages(), QStringList{QStringLiteral("You already have a billing category named \"mileage.\"")});
        // A refused OK leaves no result and the window stays open, so the same window can be
        // corrected and accepted below.
        EXPECT_EQ(win.Result(), nullptr);
        EXPECT_TRUE(win.isVisible());
    }
    // The type, tax and code entered before the refusal must still be in the result; the trailing
    // blank must not.
    win.NameField()->setText(QStringLiteral("Parking "));
    win.accept();
    ASSERT_NE(win.Result(), nullptr);
    EXPECT_EQ(win.Result()->Name(), QStringLiteral("Parking"));
    EXPECT_EQ(win.Result()->Type, EntryType::Expense);
    EXPECT_TRUE(win.Result()->NoRate);
    EXPECT_TRUE(win.Result()->Taxable1);
    EXPECT_EQ(win.Result()->ExternalRef, QStringLiteral("E109"));
}

TEST_F(CategoryEditWinTest, AnUntouchedRateComesBackAsStoredAndATypedOneTakesTwoDecimals)
{
    // Hides the code field, which lets OK be enabled for a category without a code.
    Prefs::ShortPrefs(Prefs::kTimeExportFormat) = 0;
    CategoryListing research(db, QStringLiteral("Research"), 187.5);
    ASSERT_TRUE(research.Save());
    QMMCategoryInfoWin win(&research, {});
    win.show();
    EXPECT_EQ(win.windowTitle(), QStringLiteral("Edit Billing Category"));
    EXPECT_FALSE(win.CodeField()->isVisible());
    EXPECT_EQ(win.RateField()->text(), QStringLiteral("187.50"));
    EXPECT_TRUE(win.OKButton()->isEnabled());
    // The window opens at 100, 100. Moving it by 30 and 40 must store 130 and 140 when it is
    // accepted, which the preference checks below read.
    EXPECT_EQ(win.frameGeometry().topLeft(), QPoint(100, 100));
    win.move(win.pos() + QPoint(30, 40));
    win.accept();
    EXPECT_EQ(Prefs::ShortPrefs(Prefs::kCategoryEditorLeft), 130);
    EXPECT_EQ(Prefs::ShortPrefs(Prefs::kCategoryEditorTop), 140);
    ASSERT_NE(win.Result(), nullptr);
    EXPECT_DOUBLE_EQ(win.Result()->Rate, 187.5);
    EXPECT_EQ(win.Result()->GetID(), research.GetID());

    QMMCategoryInfoWin typed(&research, {});
    typed.show();
    typed.RateField()->setText(QStringLiteral("12.5"));
    // Leaving the field rewrites the text with two decimals: "12.5" becomes "12.50".
    emit typed.RateField()->editingFinished();
    EXPECT_EQ(typed.RateField()->text(), QStringLiteral("12.50"));
    // The third type disables the rate field, but the typed rate is remembered: going back to the
    // first type shows 12.50 again and not the stored 187.50.
    typed.TypeButton(2)->click();
    EXPECT_FALSE(typed.RetainerBox()->isEnabled());
    EXPECT_FALSE(typed.RateField()->isEnabled());
    typed.TypeButton(0)->click();
    EXPECT_EQ(typed.RateField()->text(), QStringLiteral("12.50"));
    typed.accept();
    ASSERT_NE(typed.Result(), nullptr);
    EXPECT_DOUBLE_EQ(typed.Result()->Rate, 12.5);

    // An expense without a rate shows its stored rate once it takes one.
    CategoryListing parking(db, QStringLiteral("Parking"), 4.25, EntryType::Expense, true);
    QMMCategoryInfoWin expense(&parking, {});
    expense.show();
    EXPECT_FALSE(expense.PerUnitBox()->isChecked());
    EXPECT_EQ(expense.RateField()->text(), QString());
    expense.PerUnitBox()->click();
    EXPECT_EQ(expense.RateField()->text(), QStringLiteral("4.25"));
}

TEST_F(CategoryEditWinTest, ARateThatIsNoAmountStaysAsTypedAndIsRefusedAtOK)
{
    PinnedLocale locale("en_US");
    Prefs::ShortPrefs(Prefs::kTimeExportFormat) = 0;
    CategoryListing research(db, QStringLiteral("Research"), 80);
    ASSERT_TRUE(research.Save());
    QMMCategoryInfoWin win(&research, {});
    win.show();
    win.RateField()->setText(QStringLiteral("abc25x0.5"));
    emit win.RateField()->editingFinished();
    // Text that cannot be read as an amount is not reformatted, so the user still sees what has to
    // be corrected, and the message at OK quotes it.
    EXPECT_EQ(win.RateField()->text(), QStringLiteral("abc25x0.5"));
    {
        ScriptedPrompter::Scope told;
        win.accept();
        // Asserted because first() on an empty list is not allowed.
        ASSERT_EQ(told->Messages().size(), 1);
        EXPECT_TRUE(told->Messages().first().startsWith(QStringLiteral("\u201C" "abc25x0.5\u201D is not an amount.")));
        EXPECT_EQ(win.Result(), nullptr);
        EXPECT_TRUE(win.isVisible());
    }
}

TEST_F(CategoryEditWinTest, AChangedRateOfAUsedCategoryIsAskedAboutOnce)
{
    Prefs::ShortPrefs(Prefs::kTimeExportFormat) = 0;
    CategoryListing research(db, QStringLiteral("Research"), 80);
    ASSERT_TRUE(research.Save());
    // One entry that refers to the category is enough to make it a used one, and this is what
    // brings up the question.
    Entry entry;
    entry.category = research.GetID();
    AddEntry(entry);
    QMMCategoryInfoWin win(&research, {});
    win.show();
    ScriptedPrompter::Scope told;
    // The scripted answer is No, so the typed 95 has to give way to the stored rate, shown as
    // 80.00.
    told->AnswerBool(false);
    win.RateField()->setText(QStringLiteral("95"));
    // QLineEdit sends textEdited only for typing, not for setText, so the test sends it to stand
    // for a user's edit.
    emit win.RateField()->textEdited(QStringLiteral("95"));
    emit win.RateField()->editingFinished();
    EXPECT_EQ(told->Messages(), QStringList{CategoryEditForm::RateChangeQuestion()});
    EXPECT_EQ(win.RateField()->text(), QStringLiteral("80.00"));
    win.RateField()->setText(QStringLiteral("90"));
    emit win.RateField()->editingFinished();
    // The log still holds just the one question, and the new rate of 90 stands.
    EXPECT_EQ(told->Messages().size(), 1);
    EXPECT_EQ(win.RateField()->text(), QStringLiteral("90.00"));
}

TEST_F(CategoryEditWinTest, TheMarkupComesFromTheStoredMarkupsNotFromTheCategory)
{
    Prefs::ShortPrefs(Prefs::kTimeExportFormat) = 0;
    // The source is set through a static function and so outlives the window; it is emptied again
    // at the end of the test to keep this list out of later tests.
    MarkupPop::SetMarkupSource([] { return std::vector<MarkupChoice>{{1, QStringLiteral("Rush"), 15}}; });
    // The category always holds 10 percent. For "Rush" the result takes 15 from the markup list,
    // and for "Gone", which is not in that list, both name and percentage are dropped.
    struct Case {
        const char* stored;
        const char* name;
        int pct;
    } cases[] = {{"Rush", "Rush", 15}, {"Gone", "", 0}};
    for (const Case& c : cases) {
        CategoryListing research(db, QStringLiteral("Research"), 80);
        research.MarkupName = QString::fromLatin1(c.stored);
        research.MarkupPct = 10;
        research.SetID(7);
        QMMCategoryInfoWin win(&research, {});
        win.show();
        win.accept();
        ASSERT_NE(win.Result(), nullptr) << c.stored;
        EXPECT_EQ(win.Result()->MarkupName, QString::fromLatin1(c.name)) << c.stored;
        EXPECT_EQ(win.Result()->MarkupPct, c.pct) << c.stored;
    }
    MarkupPop::SetMarkupSource({});
}

TEST_F(CategoryEditWinTest, NoDataFileAtOKIsTold)
{
    QMMCategoryInfoWin win(nullptr, QStringLiteral("Travel"));
    win.show();
    win.AliasField()->setText(QStringLiteral("Travel"));
    win.CodeField()->setText(QStringLiteral("E1"));
    win.RateField()->setText(QStringLiteral("10"));
    // Makes sure the fields are complete, so that the missing data file is what stops the window
    // from closing.
    ASSERT_TRUE(win.OKButton()->isEnabled());
    // Taken away only after the window is filled in, because the check under test happens at OK.
    DBOps::SetDataDB(nullptr);
    ScriptedPrompter::Scope told;
    win.accept();
    EXPECT_EQ(told->Messages(),
              QStringList{QStringLiteral("There is no open data file to keep the billing category in.")});
    EXPECT_EQ(win.Result(), nullptr);
}

} // namespace
