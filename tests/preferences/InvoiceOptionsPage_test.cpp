// The invoice options page: each control shows and stores its setting, the
// settings it shares with the invoice printing page follow there, the day
// fields refuse ages out of range and the swatches store a confirmed
// colour only.
#include "PrefsPageTest.h"

#include "support/ScriptedPrompter.h"
#include "core/Prefs.h"
#include "core/PrefsNotifier.h"
#include "core/UtilitiesNumbers.h"
#include "preferences/InvoiceOptionsPage.h"
#include "preferences/InvoicePrintingPage.h"
#include "ui/ColorChooserRect.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using InvoiceOptionsPageTest = PrefsPageTest;

// Opens the page over preset preferences and works its controls as a user would, then compares the
// stored values with what is shown. One test keeps the invoice printing page open beside it to see
// changes cross over. Refusals are read from the prompter, and the colour dialogue is replaced by
// a function given to the swatch.
TEST_F(InvoiceOptionsPageTest, OpeningShowsTheSettingsAndStoresNothing)
{
    Prefs::BytePrefs(Prefs::kDefaultAmountDueLocation) = 2;
    // The box is the inverse of its setting: false stored is shown as checked.
    Prefs::BoolPrefs(Prefs::kInvoiceClientNamesDefault) = false;
    // Fields and swatches are numbered from 0, so kOverdueDays2 is field 1 and kOverdueColor3 is
    // swatch 2.
    Prefs::ShortPrefs(Prefs::kOverdueDays2) = 45;
    Prefs::DoublePrefs(Prefs::kOverdueColor3) = Utilities::ColorToNum(QColor(255, 0, 0));
    Prefs::StringPrefs(Prefs::kInvoiceCategoryName) = QStringLiteral("Fees");
    // With legal terms on, the caption of the client names box must say Matter.
    Prefs::BoolPrefs(Prefs::kLegalTerms) = true;
    QSignalSpy stored(&Prefs::Notifier::Instance(), &Prefs::Notifier::Changed);

    InvoiceOptionsPage page;
    EXPECT_EQ(page.AmountDueMenu()->currentText(), QStringLiteral("Don't show"));
    EXPECT_TRUE(page.ExcludeClientNamesBox()->isChecked());
    EXPECT_EQ(page.ExcludeClientNamesBox()->text(), QStringLiteral("Don't display client in Matter names"));
    EXPECT_EQ(page.OverdueDaysField(1)->text(), QStringLiteral("45"));
    EXPECT_EQ(page.OverdueColorSwatch(2)->FillColor(), QColor(255, 0, 0));
    EXPECT_EQ(page.CategoryNameField()->text(), QStringLiteral("Fees"));
    EXPECT_EQ(stored.count(), 0);
    EXPECT_EQ(page.Title(), QStringLiteral("Invoice options"));
    EXPECT_EQ(page.Number(), 14);
}

TEST_F(InvoiceOptionsPageTest, SharedSettingsFollowOnTheInvoicePrintingPage)
{
    Prefs::BoolPrefs(Prefs::kInvoiceClientNamesDefault) = true;
    InvoiceOptionsPage options;
    // Both pages are open before anything changes, so the printing page has to follow the change
    // and cannot merely read it on opening.
    InvoicePrintingPage printing;

    options.AmountDueMenu()->setCurrentIndex(1);
    // The index set above moves the row without emitting activated; this signal stands for the
    // user's choice.
    Q_EMIT options.AmountDueMenu()->activated(1);
    EXPECT_EQ(Prefs::BytePrefs(Prefs::kDefaultAmountDueLocation), 1);
    EXPECT_EQ(printing.AmountDueMenu()->currentText(), QStringLiteral("Footer"));

    // The setting starts true, so this click checks the exclude box and stores false. The printing
    // page shows the same setting uninverted and is unchecked; the click there stores true and
    // unchecks the exclude box.
    QTest::mouseClick(options.ExcludeClientNamesBox(), Qt::LeftButton);
    EXPECT_FALSE(Prefs::BoolPrefs(Prefs::kInvoiceClientNamesDefault));
    EXPECT_FALSE(printing.IncludeClientNamesBox()->isChecked());
    QTest::mouseClick(printing.IncludeClientNamesBox(), Qt::LeftButton);
    EXPECT_FALSE(options.ExcludeClientNamesBox()->isChecked());

    QTest::mouseClick(options.JobNumberBox(), Qt::LeftButton);
    EXPECT_TRUE(Prefs::BoolPrefs(Prefs::kInvoiceNumberFromJobNumber));
}

TEST_F(InvoiceOptionsPageTest, OverdueAgesAreStoredInRangeOnly)
{
    Prefs::ShortPrefs(Prefs::kOverdueDays1) = 30;
    InvoiceOptionsPage page;
    // The rows run on one page. 0 is a valid age, and it is what "40000" and the empty text must
    // leave stored.
    const struct {
        const char* typed;
        int stored;
        bool refused;
    } cases[] = {{"60", 60, false}, {"0", 0, false}, {"40000", 0, true}, {"", 0, true}};
    for (const auto& row : cases) {
        const qsizetype told = prompter->Messages().size();
        typeAndLeave(page.OverdueDaysField(0), QString::fromLatin1(row.typed));
        EXPECT_EQ(Prefs::ShortPrefs(Prefs::kOverdueDays1), row.stored) << row.typed;
        // After a refusal the field shows the stored number again, not the text that was typed.
        EXPECT_EQ(page.OverdueDaysField(0)->text(), QString::number(row.stored)) << row.typed;
        EXPECT_EQ(prompter->Messages().size() > told, row.refused) << row.typed;
    }
    // A minus sign or a letter beeps as it is typed and is kept: the text
    // is no age, told on leaving, and the stored age stays.
    const qsizetype told = prompter->Messages().size();
    // The refusals above have sounded already, so the beeps are compared as a difference.
    const int beeps = prompter->Beeps();
    typeAndLeave(page.OverdueDaysField(0), QStringLiteral("-5x"));
    EXPECT_EQ(page.OverdueDaysField(0)->text(), QStringLiteral("0"));
    EXPECT_EQ(Prefs::ShortPrefs(Prefs::kOverdueDays1), 0);
    EXPECT_EQ(prompter->Beeps() - beeps, 3); // two keys and the message
    EXPECT_EQ(prompter->Messages().size(), told + 1);
}

TEST_F(InvoiceOptionsPageTest, ASwatchStoresAConfirmedColourOnly)
{
    const QColor before(0, 0, 255);
    Prefs::DoublePrefs(Prefs::kOverdueColor2) = Utilities::ColorToNum(before);
    InvoiceOptionsPage page;
    ColorChooserRect* swatch = page.OverdueColorSwatch(1);

    // A picker that returns false is a cancelled choice; no dialogue opens.
    swatch->SetColorPicker([](QColor&, const QString&, QWidget*) { return false; });
    QTest::mouseClick(swatch, Qt::LeftButton);
    EXPECT_EQ(Prefs::DoublePrefs(Prefs::kOverdueColor2), Utilities::ColorToNum(before));
    EXPECT_EQ(swatch->FillColor(), before);

    const QColor chosen(0, 128, 0);
    // The picker hands its colour back through the reference, and returning true confirms it.
    swatch->SetColorPicker([chosen](QColor& color, const QString&, QWidget*) {
        color = chosen;
        return true;
    });
    QTest::mouseClick(swatch, Qt::LeftButton);
    EXPECT_EQ(Prefs::DoublePrefs(Prefs::kOverdueColor2), Utilities::ColorToNum(chosen));
    EXPECT_EQ(swatch->FillColor(), chosen);
    // The other rows keep theirs.
    EXPECT_EQ(Prefs::DoublePrefs(Prefs::kOverdueColor1), 0.0);
}

TEST_F(InvoiceOptionsPageTest, TheCategoryNameIsStoredAsTypedAndLeavingWithoutADataFileTellsNothing)
{
    Prefs::StringPrefs(Prefs::kInvoiceCategoryName) = QStringLiteral("Invoice");
    InvoiceOptionsPage page;
    // The trailing space is deliberate: the name must not be trimmed when it is stored.
    typeAndLeave(page.CategoryNameField(), QStringLiteral("Fees "));
    EXPECT_EQ(Prefs::StringPrefs(Prefs::kInvoiceCategoryName), QStringLiteral("Fees "));
    // The name now differs from the "Invoice" the page opened with, so silence here does not come
    // from an unchanged name.
    page.Leaving();
    EXPECT_TRUE(prompter->Messages().isEmpty());
}

} // namespace
