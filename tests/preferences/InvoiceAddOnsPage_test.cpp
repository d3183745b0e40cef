// The invoice add-ons page: the due-date group is enabled with its box, the
// example reads as an invoice dated today would print the line, and the
// due days and the interest are stored only in range, in the locale they
// are shown in.
#include "PrefsPageTest.h"

#include "support/ScriptedPrompter.h"
#include "core/Prefs.h"
#include "core/PrefsNotifier.h"
#include "preferences/InvoiceAddOnsPage.h"
#include "core/UtilitiesDates.h"

#include <QCheckBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Clicks and types into a real page, then reads back the preferences and what the controls show.
// Settings are written before a page is built, because it takes its first display from them.
// Refusals are seen as new messages on the prompter that the base fixture supplies.
class InvoiceAddOnsPageTest : public PrefsPageTest {
protected:
    // Counted from today: dueIn(0) is today and dueIn(14) is two weeks on, so no date is spelled
    // out in the tests.
    static QString dueIn(int days) { return Utilities::ShortDateText(QDate::currentDate().addDays(days)); }
};

TEST_F(InvoiceAddOnsPageTest, TheDueDateGroupFollowsItsBoxAndTheExampleItsText)
{
    Prefs::BoolPrefs(Prefs::kInvoiceDueDateMessage) = false;
    Prefs::StringPrefs(Prefs::kDueDateMessage) = QStringLiteral("Net due on");
    Prefs::ShortPrefs(Prefs::kPaymentTermDays) = 30;
    // Attached after the direct writes and before the page is built, so a count of 0 speaks for
    // the page's construction.
    QSignalSpy stored(&Prefs::Notifier::Instance(), &Prefs::Notifier::Changed);
    InvoiceAddOnsPage page;
    EXPECT_EQ(stored.count(), 0);
    for (QWidget* control : page.DueDateControls())
        EXPECT_FALSE(control->isEnabled());
    EXPECT_TRUE(page.SampleLabel()->text().isEmpty());

    QTest::mouseClick(page.PaymentDueBox(), Qt::LeftButton);
    EXPECT_TRUE(Prefs::BoolPrefs(Prefs::kInvoiceDueDateMessage));
    for (QWidget* control : page.DueDateControls())
        EXPECT_TRUE(control->isEnabled());
    // The example stays disabled while the group is on, so it must not be one of
    // DueDateControls().
    EXPECT_FALSE(page.SampleLabel()->isEnabled());

    // Without a marker the date follows the lead-in after a space; <<Date>> is replaced where it
    // stands. A term of 0 days is valid and gives today.
    const struct {
        const char* leadIn;
        const char* days;
        int due;
        const char* shown; // %1 is the due date
    } cases[] = {
        {"Net due on", "30", 30, "Net due on %1"},
        {"Pay by <<Date>>, thank you", "14", 14, "Pay by %1, thank you"},
        {"Due", "0", 0, "Due %1"},
    };
    for (const auto& row : cases) {
        typeAndLeave(page.LeadInField(), QString::fromLatin1(row.leadIn));
        typeAndLeave(page.DueDaysField(), QString::fromLatin1(row.days));
        EXPECT_EQ(Prefs::StringPrefs(Prefs::kDueDateMessage), QString::fromLatin1(row.leadIn));
        EXPECT_EQ(Prefs::ShortPrefs(Prefs::kPaymentTermDays), row.due);
        EXPECT_EQ(page.SampleLabel()->text(), QString::fromLatin1(row.shown).arg(dueIn(row.due))) << row.leadIn;
    }

    QTest::mouseClick(page.PlaceButton(1), Qt::LeftButton);
    EXPECT_EQ(Prefs::BytePrefs(Prefs::kDueDateMessagePlace), 1);

    // The box was turned on by the first click, so this one turns it off and must empty the
    // example again.
    QTest::mouseClick(page.PaymentDueBox(), Qt::LeftButton);
    for (QWidget* control : page.DueDateControls())
        EXPECT_FALSE(control->isEnabled());
    EXPECT_TRUE(page.SampleLabel()->text().isEmpty());
}

TEST_F(InvoiceAddOnsPageTest, NumbersAreStoredInRangeAndInTheLocaleShown)
{
    // Set before the page is built, so that 1.5 is shown as "1,5".
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    Prefs::DoublePrefs(Prefs::kInterestRate) = 1.5;
    Prefs::ShortPrefs(Prefs::kInterestPeriodDays) = 30;
    Prefs::ShortPrefs(Prefs::kPaymentTermDays) = 30;
    Prefs::BoolPrefs(Prefs::kInvoiceDueDateMessage) = true;
    InvoiceAddOnsPage page;
    EXPECT_EQ(page.InterestRateField()->text(), QStringLiteral("1,5"));
    EXPECT_EQ(page.InterestDaysField()->text(), QStringLiteral("30"));

    // The rows share one page and build on each other: "150" leaves the 2.25 of the row before,
    // "33000" leaves 45, and "40000" leaves the 30 set above.
    const struct {
        QLineEdit* field;
        const char* typed;
        double stored;
        bool refused;
    } cases[] = {
        {page.InterestRateField(), "2,25", 2.25, false},
        {page.InterestRateField(), "150", 2.25, true},
        {page.InterestDaysField(), "45", 45, false},
        {page.InterestDaysField(), "33000", 45, true},
        {page.DueDaysField(), "40000", 30, true},
    };
    for (const auto& row : cases) {
        // Messages pile up over the rows, so a refusal shows as growth, not as a total.
        const qsizetype told = prompter->Messages().size();
        typeAndLeave(row.field, QString::fromLatin1(row.typed));
        const double stored = row.field == page.InterestRateField() ? Prefs::DoublePrefs(Prefs::kInterestRate)
                              : row.field == page.InterestDaysField()
                                  ? Prefs::ShortPrefs(Prefs::kInterestPeriodDays)
                                  : Prefs::ShortPrefs(Prefs::kPaymentTermDays);
        EXPECT_DOUBLE_EQ(stored, row.stored) << row.typed;
        EXPECT_EQ(prompter->Messages().size() > told, row.refused) << row.typed;
    }
    // The refused "150" is gone from the field, and the last stored rate is back in its place.
    EXPECT_EQ(page.InterestRateField()->text(), QStringLiteral("2,25"));
}

} // namespace
