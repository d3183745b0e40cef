// What every page of the preferences window shares: each number field
// keeps to the keys its number can hold as they are typed, each control
// shows its fallback for a stored value out of its range without storing
// it, and a tax without a name goes by its default name.
#include "PrefsPageTest.h"

#include "core/Prefs.h"
#include "core/PrefsNotifier.h"
#include "preferences/ClientsProjectsPage.h"
#include "preferences/InvoiceAddOnsPage.h"
#include "preferences/InvoiceDatesPage.h"
#include "preferences/InvoiceOptionsPage.h"
#include "preferences/InvoicePrintingPage.h"
#include "preferences/ReportDatesPage.h"
#include "preferences/ReportLayoutPage.h"
#include "preferences/TaxesPage.h"
#include "preferences/TimeEntryPage.h"
#include "ui/DayPop.h"

#include "ui/NumberFieldHint.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <memory>

namespace {

// Real pages are built over settings written beforehand, then read through their controls, their
// accessors or the Prefs arrays. One test types keys into the number fields under two locales, one
// opens pages over values out of range, and one follows the tax names from filling the page to
// leaving it. The fixture's settings serve the typing test above all; the fallback test resets
// them for each of its rows.
class PrefsPagesSharedTest : public PrefsPageTest {
protected:
    // The base constructor has already reset the arrays, so what is stored here is still in place
    // when a test builds its pages.
    PrefsPagesSharedTest()
    {
        // Every row usable: the taxes have rates, the due date is on and
        // job numbers are automatic.
        Prefs::DoublePrefs(Prefs::kTax1Rate) = 5;
        // The third tax row depends on the second rate, as the second row does on the first, so
        // both rates must be above zero.
        Prefs::DoublePrefs(Prefs::kTax2Rate) = 5;
        Prefs::BoolPrefs(Prefs::kInvoiceDueDateMessage) = true;
        Prefs::BytePrefs(Prefs::kJobNumbering) = 1;
    }
};

TEST_F(PrefsPagesSharedTest, EveryNumberFieldTellsAKeyItsNumberCannotHoldAsItIsTyped)
{
    // The decimal point is "." in the first pass and "," in the second. The pages are made inside
    // the loop, after the default locale is set, so each pass gets pages created under its own
    // locale.
    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::German, QLocale::Germany)}) {
        QLocale::setDefault(locale);
        const QString point = locale.decimalPoint();
        TaxesPage taxes;
        ReportLayoutPage layout;
        TimeEntryPage timeEntry;
        InvoiceOptionsPage options;
        InvoiceAddOnsPage addOns;
        ClientsProjectsPage clients;
        // The decimals flag decides both whether the decimal point is taken and which tip the
        // field must show.
        const struct {
            const char* name;
            QLineEdit* field;
            bool decimals;
        } fields[] = {
            {"tax 1 rate", control<QLineEdit>(taxes, "nef0"), true},
            {"tax 2 rate", control<QLineEdit>(taxes, "nef1"), true},
            {"tax 3 rate", control<QLineEdit>(taxes, "nef2"), true},
            {"label spacing", layout.LabelSpacingFld(), false},
            {"rounding increment", control<QLineEdit>(timeEntry, "nef4"), false},
            {"first overdue age", options.OverdueDaysField(0), false},
            {"second overdue age", options.OverdueDaysField(1), false},
            {"third overdue age", options.OverdueDaysField(2), false},
            {"payment due days", addOns.DueDaysField(), false},
            {"interest rate", addOns.InterestRateField(), true},
            {"interest days", addOns.InterestDaysField(), false},
            {"first job number", control<QLineEdit>(clients, "JobNumFld"), false},
        };
        for (const auto& row : fields) {
            SCOPED_TRACE(row.name);
            // A disabled field takes no key events, and the checks below would then fail without
            // showing the cause.
            ASSERT_TRUE(row.field->isEnabled());
            type(row.field, QStringLiteral("1"));
            // The keys are typed one after another into the same text, so their order sets what
            // expected grows into.
            const struct {
                QString key;
                bool taken;
            } keys[] = {{QStringLiteral("x"), false},
                        {QStringLiteral("-"), false},
                        {QStringLiteral(" "), false},
                        {point, row.decimals},
                        {QStringLiteral("2"), true}};
            // A key the number cannot hold is told (the alert and a tip by
            // the field saying what it takes) and kept: taken away, it would
            // leave another number ("1.2" becoming 12). The text is read
            // whole when the field is left.
            QString expected = QStringLiteral("1");
            // In the C locale the text grows from "1" through "1x", "1x-" and "1x- " to "1x- ."
            // and "1x- .2". The last 2 must not beep although the text has long ceased to be a
            // number: each key is judged by itself.
            for (const auto& key : keys) {
                const int beeps = prompter->Beeps();
                // Clears the tip of the key before. A good key leaves an older tip standing, so
                // without this the 2 would seem to have raised one.
                NumberFieldHint::Show(row.field, QString());
                QTest::keyClicks(row.field, key.key);
                expected += key.key;
                EXPECT_EQ(row.field->text(), expected) << key.key.toStdString();
                EXPECT_EQ(prompter->Beeps() - beeps, key.taken ? 0 : 1) << key.key.toStdString();
                EXPECT_EQ(NumberFieldHint::Shown(row.field),
                          key.taken ? QString() : NumberFieldHint::Takes(row.decimals, false))
                    << key.key.toStdString();
            }
            // Control keys pass: the field can still be emptied and left.
            QTest::keyClick(row.field, Qt::Key_Backspace);
            // Only the last key, the 2, is gone; the keys that beeped are still in the text.
            EXPECT_EQ(row.field->text(), expected.chopped(1));
        }
        // No field was left, so no message is due: a wrong key brings just the beep and the tip.
        EXPECT_TRUE(prompter->Messages().isEmpty());
    }
}

TEST_F(PrefsPagesSharedTest, AStoredValueOutOfRangeShowsItsFallbackOnEveryPageAndStaysStored)
{
    // The functions of a row belong together: showsFallback casts the widget to a page class
    // without a check, so it must be the class that the row's page function makes.
    const struct {
        const char* name;
        std::function<void()> store;
        std::function<bool(QWidget& page)> showsFallback;
        std::function<std::unique_ptr<QWidget>()> page;
        std::function<int()> stored;
        int value;
    } cases[] = {
        {"amount due, invoice options", [] { Prefs::BytePrefs(Prefs::kDefaultAmountDueLocation) = 5; },
         [](QWidget& page) {
             return static_cast<InvoiceOptionsPage&>(page).AmountDueMenu()->currentText() ==
                    QStringLiteral("Show in header");
         },
         [] { return std::make_unique<InvoiceOptionsPage>(); },
         [] { return static_cast<int>(Prefs::BytePrefs(Prefs::kDefaultAmountDueLocation)); }, 5},
        {"amount due, invoice printing", [] { Prefs::BytePrefs(Prefs::kDefaultAmountDueLocation) = 9; },
         [](QWidget& page) {
             // The same setting as in the row before, but this page words the choice "Header"
             // where the other says "Show in header".
             return static_cast<InvoicePrintingPage&>(page).AmountDueMenu()->currentText() == QStringLiteral("Header");
         },
         [] { return std::make_unique<InvoicePrintingPage>(); },
         [] { return static_cast<int>(Prefs::BytePrefs(Prefs::kDefaultAmountDueLocation)); }, 9},
        {"due date place", [] { Prefs::BytePrefs(Prefs::kDueDateMessagePlace) = 3; },
         [](QWidget& page) {
             // Both buttons are checked, since a value of 3 matches neither and could otherwise
             // leave the group with none selected.
             auto& addOns = static_cast<InvoiceAddOnsPage&>(page);
             return addOns.PlaceButton(0)->isChecked() && addOns.PlaceButton(0)->text() == QStringLiteral("Footer") &&
                    !addOns.PlaceButton(1)->isChecked();
         },
         [] { return std::make_unique<InvoiceAddOnsPage>(); },
         [] { return static_cast<int>(Prefs::BytePrefs(Prefs::kDueDateMessagePlace)); }, 3},
        {"invoice dates", [] { Prefs::BytePrefs(Prefs::kInvoiceDefaultPeriod) = 9; },
         [](QWidget& page) { return static_cast<InvoiceDatesPage&>(page).PeriodButton(4)->isChecked(); },
         [] { return std::make_unique<InvoiceDatesPage>(); },
         [] { return static_cast<int>(Prefs::BytePrefs(Prefs::kInvoiceDefaultPeriod)); }, 9},
        {"invoice weeks begin", [] { Prefs::BytePrefs(Prefs::kInvoiceWeekStart) = 9; },
         [](QWidget& page) { return static_cast<InvoiceDatesPage&>(page).WeekStartMenu()->currentIndex() == 0; },
         [] { return std::make_unique<InvoiceDatesPage>(); },
         [] { return static_cast<int>(Prefs::BytePrefs(Prefs::kInvoiceWeekStart)); }, 9},
        {"report dates", [] { Prefs::BytePrefs(Prefs::kQuickReportDatesRule) = 7; },
         [](QWidget& page) { return static_cast<ReportDatesPage&>(page).RuleButtons().front()->isChecked(); },
         [] { return std::make_unique<ReportDatesPage>(); },
         [] { return static_cast<int>(Prefs::BytePrefs(Prefs::kQuickReportDatesRule)); }, 7},
        {"report weeks begin", [] { Prefs::BytePrefs(Prefs::kQuickReportWeekStart) = 8; },
         [](QWidget& page) { return static_cast<ReportDatesPage&>(page).DaysPop()->currentIndex() == 0; },
         [] { return std::make_unique<ReportDatesPage>(); },
         [] { return static_cast<int>(Prefs::BytePrefs(Prefs::kQuickReportWeekStart)); }, 8},
        {"rounding increment", [] { Prefs::BytePrefs(Prefs::kBillingIncrement) = 45; },
         [](QWidget& page) { return page.findChild<QLineEdit*>(QStringLiteral("nef4"))->text() == QStringLiteral("1"); },
         [] { return std::make_unique<TimeEntryPage>(); },
         [] { return static_cast<int>(Prefs::BytePrefs(Prefs::kBillingIncrement)); }, 45},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // Removes the odd value of the row before and the fixture's own settings, so each page
        // meets one odd value among defaults.
        Prefs::ResetArrays();
        row.store();
        // The spy starts after the odd value is written and before the page exists, so a count of
        // 0 means that building the page announced no change.
        QSignalSpy stored(&Prefs::Notifier::Instance(), &Prefs::Notifier::Changed);
        const std::unique_ptr<QWidget> page = row.page();
        EXPECT_TRUE(row.showsFallback(*page));
        // Read again now that the page is up: a page that corrected the setting to match its
        // fallback would fail here even if it announced nothing.
        EXPECT_EQ(row.stored(), row.value);
        EXPECT_EQ(stored.count(), 0);
    }
}

TEST_F(PrefsPagesSharedTest, ATaxWithoutANameIsShownAndKeptUnderItsDefaultName)
{
    Prefs::StringPrefs(Prefs::kTax1Name) = QString();
    Prefs::StringPrefs(Prefs::kTax2Name) = QStringLiteral("GST");
    Prefs::StringPrefs(Prefs::kTax3Name) = QString();
    TaxesPage page;
    // Fill does more than show the default names: it also writes them into the empty settings, as
    // the checks of kTax1Name and kTax3Name below require. "GST" is left alone.
    page.Fill();
    EXPECT_EQ(control<QLineEdit>(page, "ef6")->text(), QStringLiteral("Tax 1"));
    EXPECT_EQ(control<QLineEdit>(page, "ef7")->text(), QStringLiteral("GST"));
    EXPECT_EQ(control<QLineEdit>(page, "ef8")->text(), QStringLiteral("Tax 3"));
    EXPECT_EQ(Prefs::StringPrefs(Prefs::kTax1Name), QStringLiteral("Tax 1"));
    EXPECT_EQ(Prefs::StringPrefs(Prefs::kTax3Name), QStringLiteral("Tax 3"));

    // Emptied while the window is open, the name stays empty until the
    // preferences are written, which keep the default name; blanks are a
    // name.
    type(control<QLineEdit>(page, "ef7"), QString());
    type(control<QLineEdit>(page, "ef8"), QStringLiteral(" "));
    // The field stores while it is being edited, so the setting really is empty at this point.
    EXPECT_TRUE(Prefs::StringPrefs(Prefs::kTax2Name).isEmpty());
    // Leaving puts "Tax 2" into both the setting and the field. The third name, a single blank, is
    // not empty and so must survive.
    page.Leaving();
    EXPECT_EQ(Prefs::StringPrefs(Prefs::kTax2Name), QStringLiteral("Tax 2"));
    EXPECT_EQ(control<QLineEdit>(page, "ef7")->text(), QStringLiteral("Tax 2"));
    EXPECT_EQ(Prefs::StringPrefs(Prefs::kTax3Name), QStringLiteral(" "));
}

} // namespace
