// The terminology page: the list of renameable terms, their defaults, and
// editing one term in the field below the list.
#include "PrefsPageTest.h"

#include "core/Prefs.h"
#include "core/PrefsNotifier.h"
#include "preferences/TermList.h"
#include "preferences/TerminologyPage.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class TerminologyPageTest : public PrefsPageTest {
protected:
    // The tests store terms of their own through the same shared preferences, so each one starts
    // by putting the listed terms back to their defaults. Without this a term left as "Matter" or
    // "Fees" would show up in the next test's list.
    void SetUp() override
    {
        for (const Prefs::StringPref term : TermList::Terms())
            Prefs::StringPrefs(term) = Prefs::GetDefaultString(term);
    }
};

TEST_F(TerminologyPageTest, TheListHoldsTheFortyTwoTermsInTheirOrderWithTheirDefaults)
{
    // The position in this string is the row in the list: number 10, in tenth place, is row 9, the
    // project term. The tests below pick rows by such numbers (1, 9 and 31), so a change of order
    // breaks them too.
    EXPECT_EQ(TermList::GetTermStringNums().join(QLatin1Char(',')),
              QStringLiteral("89,90,8,7,9,92,44,45,16,10,17,18,28,55,11,14,5,13,67,76,12,31,42,34,15,43,94,70,47,54,"
                             "27,68,75,24,25,93,73,51,52,53,78,79"));
    // One default for each row, in the same order as the numbers above. The array is sized by
    // kCount, so an extra entry does not compile, while a forgotten one leaves a null pointer that
    // reads as an empty string and fails the comparison.
    const char* defaults[TermList::kCount] = {
        "Time",    "Expense",    "Employee",  "Date",        "Client",           "Company",
        "Contact", "Address",    "Client code", "Project",   "Job number",       "Estimate",
        "PO #",    "Description", "Category", "Notes",       "Rate",             "Hours",
        "Units",   "Number",     "Net",       "Markup",      "Charges",          "Report date range",
        "Totals",  "Subtotal",   "Retainer",  "Other",       "Payment",          "Adjustment",
        "Writeoffs", "Invoice",  "Balance",   "Invoice #",   "Invoice date",     "Applied to retainer",
        "Retainer balance", "Amount due", "Overdue", "Days", "Previous balance", "Interest"};
    TerminologyPage page;
    // This must stop the test on a mismatch, because item(row) returns null past the end of the
    // list and the loop dereferences it.
    ASSERT_EQ(page.TermList()->count(), TermList::kCount);
    for (int row = 0; row < TermList::kCount; ++row) {
        EXPECT_EQ(Prefs::GetDefaultString(TermList::TermAt(row)), QString::fromUtf8(defaults[row])) << row;
        EXPECT_EQ(page.TermList()->item(row)->text(), QString::fromUtf8(defaults[row])) << row;
    }
    // One past the last row gives a term whose index is -1, the mark for no term.
    EXPECT_EQ(TermList::TermAt(TermList::kCount).index, -1);
    EXPECT_EQ(TermList::RowOf(Prefs::kInvoiceCategoryName.index), 31);
}

TEST_F(TerminologyPageTest, TypingStoresTheChosenTermAtEachKeyAndNothingWithoutAChoice)
{
    // The stored term differs from its default here, so the test can tell the field, which shows
    // "Job", from the label beside it, which shows "Project".
    Prefs::StringPrefs(Prefs::kProjectTerm) = QStringLiteral("Job");
    TerminologyPage page;
    // The page has to be on screen, since isVisible() is false for any widget in a hidden window
    // and the check for a hidden default would then prove nothing.
    page.show();
    EXPECT_FALSE(page.DefaultTerm()->isVisible());
    QTest::keyClicks(page.TermFld(), QStringLiteral("Case"));
    for (const Prefs::StringPref term : TermList::Terms())
        EXPECT_NE(Prefs::StringPrefs(term), QStringLiteral("Case"));

    page.TermList()->setCurrentRow(9);
    EXPECT_EQ(page.TermFld()->text(), QStringLiteral("Job"));
    EXPECT_TRUE(page.DefaultTerm()->isVisible());
    EXPECT_TRUE(page.DefaultCaption()->isVisible());
    EXPECT_EQ(page.DefaultTerm()->text(), QStringLiteral("Project"));

    page.TermFld()->selectAll();
    // The field starts and ends as "Job", so the final value alone could not show that typing
    // stores anything. Recording the preference after each key does: the first key replaces the
    // selected text with "J", then come "Jo" and "Job".
    QStringList stored;
    for (const QChar key : QStringLiteral("Job")) {
        QTest::keyClick(page.TermFld(), key.toLatin1());
        stored << Prefs::StringPrefs(Prefs::kProjectTerm);
    }
    EXPECT_EQ(stored, (QStringList{QStringLiteral("J"), QStringLiteral("Jo"), QStringLiteral("Job")}));
    EXPECT_EQ(page.TermList()->item(9)->text(), QStringLiteral("Job"));

    // Clearing stores an empty term; the default stays on show.
    page.TermList()->setCurrentRow(1);
    page.TermFld()->selectAll();
    QTest::keyClick(page.TermFld(), Qt::Key_Delete);
    // Qt compares a null string and an empty one as equal, so either form passes.
    EXPECT_EQ(Prefs::StringPrefs(Prefs::kExpenseTerm), QString());
    EXPECT_EQ(page.TermList()->item(1)->text(), QString());
    EXPECT_EQ(page.DefaultTerm()->text(), QStringLiteral("Expense"));
}

TEST_F(TerminologyPageTest, ATermStoredElsewhereIsFollowedAndTheInvoiceTermRebuildsTheList)
{
    TerminologyPage page;
    page.show();
    page.TermList()->setCurrentRow(9);
    // Legal mode, say, stores the project term.
    Prefs::Store(Prefs::kProjectTerm, QStringLiteral("Matter"));
    // Store() is called from outside the page, yet both the row and the field being edited must
    // take the new word without the row being chosen again.
    EXPECT_EQ(page.TermList()->item(9)->text(), QStringLiteral("Matter"));
    EXPECT_EQ(page.TermFld()->text(), QStringLiteral("Matter"));

    page.TermList()->setCurrentRow(31);
    page.TermFld()->setFocus();
    page.TermFld()->selectAll();
    QTest::keyClicks(page.TermFld(), QStringLiteral("Fees"));
    QTest::keyClick(page.TermFld(), Qt::Key_Return);
    // Return already makes a line edit emit editingFinished, so this is a second finish in a row.
    // By the end the list is rebuilt, no row is selected and the field is empty, and that empty
    // text must not have replaced "Fees".
    Q_EMIT page.TermFld()->editingFinished();
    EXPECT_EQ(Prefs::StringPrefs(Prefs::kInvoiceCategoryName), QStringLiteral("Fees"));
    EXPECT_EQ(page.TermList()->item(31)->text(), QStringLiteral("Fees"));
    EXPECT_TRUE(page.TermList()->selectedItems().isEmpty());
    EXPECT_TRUE(page.TermFld()->text().isEmpty());
}

} // namespace
