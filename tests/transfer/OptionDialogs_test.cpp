// The transfer option dialogs and their panels: every control stores its
// choice the moment it changes, OK is offered only for choices that can
// run, and the panels that tell their window do so on the routes given.
#include "core/FileChooser.h"
#include "core/Prefs.h"
#include "support/ScriptedChooser.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolders.h"
#include "transfer/DataExport.h"
#include "transfer/DataExportOptionsDlg.h"
#include "transfer/LEDESExportPrefsCC.h"
#include "transfer/QBExportPrefsCC.h"
#include "transfer/TabDelimPrefsCC.h"
#include "ui/MenuMnemonics.h"
#include "ui/OKCancelCC.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class OptionDialogsTest : public ::testing::Test {
protected:
    OptionDialogsTest()
    {
        Prefs::ResetArrays();
    }
    ~OptionDialogsTest() override
    {
        Prefs::ResetArrays();
        DataExport::UseUTFPref() = 0;
    }

    TempFolders folders;
};

// A window that notes what it was told.
struct RecordingReceiver : Receiver {
    QStringList heard;
    void HandleNotification(Notification& n) override { heard << n.RouteTo + QLatin1Char('=') + n.result.toString(); }
};

} // namespace

TEST_F(OptionDialogsTest, TheLEDESPanelStoresTheIdAndTellsEveryNotificationListed)
{
    LEDESExportPrefsCC panel;
    RecordingReceiver first;
    RecordingReceiver second;
    auto one = std::make_shared<Notification>(&first, QStringLiteral("LEDESExport"));
    panel.AddNotifier(one);
    panel.AddNotifier(one); // the same record once
    panel.AddNotifier(std::make_shared<Notification>(&first, QStringLiteral("Other")));
    panel.AddNotifier(std::make_shared<Notification>(&second, QStringLiteral("LEDESExport")));
    EXPECT_EQ(panel.NotificationCount(), 3u);

    // Return adds nothing to the id but is told.
    panel.FirmIDEF()->setText(QStringLiteral("FIRM 7"));
    QTest::keyClick(panel.FirmIDEF(), Qt::Key_Enter);
    EXPECT_EQ(Prefs::StringPrefs(Prefs::kLedesFirmId), QStringLiteral("FIRM 7"));
    EXPECT_EQ(panel.FirmIDEF()->text(), QStringLiteral("FIRM 7"));
    EXPECT_EQ(first.heard, (QStringList{QStringLiteral("LEDESExport=FIRM 7"), QStringLiteral("Other=FIRM 7"),
                                        QStringLiteral("LEDESExport=KeyDown = True"),
                                        QStringLiteral("Other=KeyDown = True")}));
    EXPECT_EQ(second.heard.size(), 2);

    // Removing by receiver takes only its first record.
    panel.RemoveNotifier(&first);
    panel.RemoveNotifier(std::make_shared<Notification>(&second, QStringLiteral("LEDESExport"))); // not listed
    EXPECT_EQ(panel.NotificationCount(), 2u);
    first.heard.clear();
    panel.FirmIDEF()->setText(QString());
    EXPECT_EQ(first.heard, QStringList{QStringLiteral("Other=")});
    EXPECT_EQ(Prefs::StringPrefs(Prefs::kLedesFirmId), QString());
}

// The choice of the original classifications shows what is stored and
// stores every click, telling no one: it has nothing to confirm.
TEST_F(OptionDialogsTest, TheLEDESPanelKeepsTheChoiceOfTheOriginalClassifications)
{
    for (const bool stored : {false, true}) {
        SCOPED_TRACE(stored);
        Prefs::BoolPrefs(Prefs::kLedesOriginalClassifications) = stored;
        LEDESExportPrefsCC panel;
        RecordingReceiver told;
        panel.AddNotifier(std::make_shared<Notification>(&told, QStringLiteral("LEDESExport")));
        panel.show();
        QCheckBox* box = panel.OriginalClassificationsCB();
        EXPECT_EQ(box->isChecked(), stored);
        QTest::mouseClick(box, Qt::LeftButton);
        EXPECT_EQ(Prefs::BoolPrefs(Prefs::kLedesOriginalClassifications), !stored);
        QTest::mouseClick(box, Qt::LeftButton);
        EXPECT_EQ(Prefs::BoolPrefs(Prefs::kLedesOriginalClassifications), stored);
        EXPECT_TRUE(told.heard.isEmpty());
    }
}

// A firm id is one word of a LEDES header: its field is one line, in the
// export options and on the preferences page alike.
TEST_F(OptionDialogsTest, TheFirmIdIsAOneLineField)
{
    LEDESExportPrefsCC panel;
    auto* field = panel.findChild<QWidget*>(QStringLiteral("FirmIDEF"));
    ASSERT_NE(field, nullptr);
    EXPECT_NE(qobject_cast<QLineEdit*>(field), nullptr);
    EXPECT_EQ(panel.findChild<QPlainTextEdit*>(), nullptr);
    panel.show();
    EXPECT_LE(field->height(), field->fontMetrics().height() * 2) << "one line high";
}

TEST_F(OptionDialogsTest, AnExportTypeOutsideTheListOpensTabDelimitedAndStaysSoOnCancel)
{
    for (int stored : {4, 7, -1}) {
        Prefs::ShortPrefs(Prefs::kTimeExportFormat) = stored;
        DataExportOptionsDlg options;
        EXPECT_EQ(options.SaveAsPM()->currentIndex(), 0) << stored;
        EXPECT_NE(options.TDPrefs(), nullptr);
        EXPECT_EQ(options.Panel(), options.TDPrefs());
        options.reject();
        EXPECT_FALSE(options.Result());
        EXPECT_EQ(Prefs::ShortPrefs(Prefs::kTimeExportFormat), 0) << stored;
    }
}

TEST_F(OptionDialogsTest, LEDESNeedsAFirmIdAndReturnConfirmsOnceThereIsOne)
{
    Prefs::ShortPrefs(Prefs::kTimeExportFormat) = 1;
    DataExportOptionsDlg options;
    QPushButton* ok = options.OKButton();
    ASSERT_NE(options.LEDESPrefs(), nullptr);
    QLineEdit* field = options.LEDESPrefs()->FirmIDEF();
    EXPECT_FALSE(ok->isEnabled());
    QTest::keyClick(field, Qt::Key_Return); // OK disabled: nothing happens
    EXPECT_FALSE(options.Result());
    QTest::keyClicks(field, QStringLiteral("F"));
    EXPECT_TRUE(ok->isEnabled());
    QTest::keyClick(field, Qt::Key_Backspace);
    EXPECT_FALSE(ok->isEnabled());
    // Another type needs no id; the type is stored as it is chosen.
    options.SaveAsPM()->setCurrentIndex(0);
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_EQ(Prefs::ShortPrefs(Prefs::kTimeExportFormat), 0);
    options.SaveAsPM()->setCurrentIndex(1);
    EXPECT_EQ(options.Panel(), options.LEDESPrefs());
    QTest::keyClicks(options.LEDESPrefs()->FirmIDEF(), QStringLiteral("FIRM 7"));
    QTest::keyClick(options.LEDESPrefs()->FirmIDEF(), Qt::Key_Return);
    EXPECT_TRUE(options.Result());
    EXPECT_EQ(options.result(), QDialog::Accepted);
    EXPECT_EQ(Prefs::StringPrefs(Prefs::kLedesFirmId), QStringLiteral("FIRM 7"));

    // Cancel undoes nothing: the next dialog opens on the id and type kept.
    DataExportOptionsDlg again;
    EXPECT_EQ(again.SaveAsPM()->currentIndex(), 1);
    EXPECT_EQ(again.LEDESPrefs()->FirmIDEF()->text(), QStringLiteral("FIRM 7"));
    EXPECT_TRUE(again.OKButton()->isEnabled());
    again.LEDESPrefs()->FirmIDEF()->setText(QStringLiteral("TYPED"));
    again.SaveAsPM()->setCurrentIndex(3);
    again.reject();
    EXPECT_EQ(Prefs::StringPrefs(Prefs::kLedesFirmId), QStringLiteral("TYPED"));
    EXPECT_EQ(Prefs::ShortPrefs(Prefs::kTimeExportFormat), 3);
}

TEST_F(OptionDialogsTest, TheDialogOpensAtItsKeptPlaceAndKeepsWhereItClosed)
{
    {
        DataExportOptionsDlg options;
        options.show();
        EXPECT_EQ(Prefs::ShortPrefs(Prefs::kDataExportDlgLeft), 100);
        EXPECT_EQ(Prefs::ShortPrefs(Prefs::kDataExportDlgTop), 100);
        options.move(140, 160);
        options.reject();
        EXPECT_EQ(Prefs::ShortPrefs(Prefs::kDataExportDlgLeft), options.x());
        EXPECT_EQ(Prefs::ShortPrefs(Prefs::kDataExportDlgTop), options.y());
    }
    // One live dialog through its accessor until it is released.
    DataExportOptionsDlg& live = DataExportOptionsDlg::Instance();
    EXPECT_EQ(&live, &DataExportOptionsDlg::Instance());
    delete &live;
    EXPECT_FALSE(DataExportOptionsDlg::Instance().Result());
    delete &DataExportOptionsDlg::Instance();
}

TEST_F(OptionDialogsTest, TheTabDelimitedPanelStoresEachChoiceAtOnce)
{
    Prefs::BoolPrefs(Prefs::kExportHeadingLine) = true;
    Prefs::BytePrefs(Prefs::kExportLineEnds) = 5; // outside the choices: Mac
    Prefs::StringPrefs(Prefs::kCustomFieldTerm) = QStringLiteral("Matter");
    TabDelimPrefsCC panel;
    EXPECT_EQ(Prefs::BytePrefs(Prefs::kExportLineEnds), 0);
    EXPECT_TRUE(panel.PlatformRB(0)->isChecked());
    EXPECT_TRUE(panel.CustBtn()->isEnabled());
    EXPECT_EQ(panel.TextEncodePop()->currentText(), QStringLiteral("System"));

    panel.HeadingCheck()->click();
    EXPECT_FALSE(Prefs::BoolPrefs(Prefs::kExportHeadingLine));
    EXPECT_FALSE(panel.CustBtn()->isEnabled());
    panel.HeadingCheck()->click();
    EXPECT_TRUE(panel.CustBtn()->isEnabled());
    panel.PlatformRB(1)->click();
    EXPECT_EQ(Prefs::BytePrefs(Prefs::kExportLineEnds), 1);
    panel.TextEncodePop()->setCurrentIndex(2);
    EXPECT_EQ(DataExport::UseUTFPref(), 2);
    // Reopened, the panel shows what was stored.
    TabDelimPrefsCC reopened;
    EXPECT_EQ(reopened.TextEncodePop()->currentIndex(), 2);
    EXPECT_TRUE(reopened.PlatformRB(1)->isChecked());

    ScriptedPrompter::Scope scope;
    scope->AnswerText(QStringLiteral("Docket"));
    panel.CustBtn()->click(); // confirmed
    panel.CustBtn()->click(); // cancelled
    EXPECT_EQ(Prefs::StringPrefs(Prefs::kCustomFieldTerm), QStringLiteral("Docket"));
    ASSERT_EQ(scope->Log().size(), 2u);
    EXPECT_EQ(scope->Log().at(0).request.defaultText, QStringLiteral("Matter"));

    // LEDES sets its own columns: a warning instead of the order dialog.
    Prefs::ShortPrefs(Prefs::kTimeExportFormat) = 1;
    panel.ColumnOrderBtn()->click();
    ASSERT_EQ(scope->Messages().size(), 3);
    EXPECT_TRUE(scope->Messages().last().startsWith(QStringLiteral("The LEDES format has been selected")));
}

TEST_F(OptionDialogsTest, QuickBooksNeedsATimerListFileAndHearsEachOneThePanelSets)
{
    auto owned = std::make_unique<ScriptedChooser>();
    ScriptedChooser* chooser = owned.get();
    Utilities::SetFileChooser(std::move(owned));
    const QString list = folders.Root() + QStringLiteral("/timer list.iif");
    ASSERT_TRUE(TempFolders::WriteAll(list, "!TIMERHDR\tVER\tREL\r\n"));
    Prefs::ShortPrefs(Prefs::kTimeExportFormat) = 2;
    {
        DataExportOptionsDlg options;
        ASSERT_NE(options.QBPrefs(), nullptr);
        EXPECT_EQ(options.Panel(), options.QBPrefs());
        EXPECT_FALSE(options.OKButton()->isEnabled());
        chooser->answers = {list};
        options.QBPrefs()->BrowseBtn()->click();
        EXPECT_TRUE(options.OKButton()->isEnabled());
        options.QBPrefs()->NoneBtn()->click();
        EXPECT_FALSE(options.OKButton()->isEnabled());
        chooser->answers = {list};
        options.QBPrefs()->BrowseBtn()->click();
        options.reject();
    }
    // The file the panel stored opens the next dialog with OK offered; a
    // switch away and back makes a fresh panel that the dialog hears.
    DataExportOptionsDlg again;
    EXPECT_TRUE(again.OKButton()->isEnabled());
    again.SaveAsPM()->setCurrentIndex(1);
    EXPECT_EQ(again.Panel(), again.LEDESPrefs());
    EXPECT_TRUE(again.QBPrefs() == nullptr || again.QBPrefs()->isHidden()); // closed
    again.SaveAsPM()->setCurrentIndex(2);
    EXPECT_TRUE(again.OKButton()->isEnabled());
    again.QBPrefs()->NoneBtn()->click();
    EXPECT_FALSE(again.OKButton()->isEnabled());
    Utilities::SetFileChooser(nullptr);
}

TEST_F(OptionDialogsTest, TheNumbersAndDatesChoiceIsReachedWithAltNAndStoredAtOnce)
{
    struct KeepLocale {
        QLocale previous;
        ~KeepLocale() { QLocale::setDefault(previous); }
    } keep;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    Prefs::ShortPrefs(Prefs::kTimeExportFormat) = 0;
    {
        DataExportOptionsDlg options;
        options.show();
        options.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&options));
        ASSERT_NE(options.TDPrefs(), nullptr);
        QComboBox* forms = options.TDPrefs()->FormsPop();
        // Each choice shows what it writes here.
        ASSERT_EQ(forms->count(), 2);
        EXPECT_EQ(forms->itemText(0), QStringLiteral("Plain (1234.50, 2026-12-31)"));
        EXPECT_EQ(forms->itemText(1), QStringLiteral("This computer's (1234,50, 31.12.2026)"));
        EXPECT_EQ(forms->currentIndex(), 0);
        EXPECT_EQ(options.TDPrefs()->FormsCaption()->buddy(), forms);
        // No other control of the dialog claims the letter.
        int claimed = 0;
        for (const QLabel* label : options.findChildren<QLabel*>())
            claimed += MenuMnemonics::Letter(label->text()) == QLatin1Char('n');
        for (const QAbstractButton* button : options.findChildren<QAbstractButton*>())
            claimed += MenuMnemonics::Letter(button->text()) == QLatin1Char('n');
        EXPECT_EQ(claimed, 1);

        QTest::keyClick(&options, Qt::Key_N, Qt::AltModifier);
        EXPECT_TRUE(forms->hasFocus());
        QTest::keyClick(forms, Qt::Key_Down);
        EXPECT_EQ(Prefs::BytePrefs(Prefs::kExportValueForms), 1);
        options.reject(); // a choice made stays made
    }
    DataExportOptionsDlg again;
    EXPECT_EQ(again.TDPrefs()->FormsPop()->currentIndex(), 1);
    again.TDPrefs()->FormsPop()->setCurrentIndex(0);
    EXPECT_EQ(Prefs::BytePrefs(Prefs::kExportValueForms), 0);
}
