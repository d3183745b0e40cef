// The transfer option dialogs offer OK only for choices that can run, and
// store what they show.
#include "app/App.h"
#include "app/StoredLocations.h"
#include "core/Prefs.h"
#include "support/TempFolders.h"
#include "transfer/DataExport.h"
#include "transfer/DataExportOptionsDlg.h"
#include "transfer/LEDESExportPrefsCC.h"
#include "transfer/ListExportOptionsDlg.h"
#include "transfer/ListImportOptionsDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class OptionDialogsTest : public ::testing::Test {
protected:
    OptionDialogsTest()
    {
        Prefs::ResetArrays();
        folder = folders.Root() + QStringLiteral("/lists");
        EXPECT_TRUE(QDir().mkpath(folder));
        file = folder + QStringLiteral("/lists.iif");
        EXPECT_TRUE(TempFolders::WriteAll(file, "!HDR\n"));
    }
    ~OptionDialogsTest() override
    {
        Prefs::ResetArrays();
        DataExport::UseUTFPref() = 0;
    }

    TempFolders folders;
    QString folder;
    QString file;
};

QCheckBox* box(QWidget& dialog, const QString& caption)
{
    for (QCheckBox* check : dialog.findChildren<QCheckBox*>()) {
        if (check->text() == caption)
            return check;
    }
    return nullptr;
}

} // namespace

TEST_F(OptionDialogsTest, ListImportOffersOKForAChosenListAtALocationThatFitsTheSource)
{
    ListImportOptionsDlg dialog;
    EXPECT_FALSE(dialog.OKEnabled());
    box(dialog, QStringLiteral("Clients"))->setChecked(true);
    struct Case {
        int source;
        QString location;
        bool ok;
    } cases[] = {
        {0, folder, true}, {0, file, false}, {1, file, true}, {1, folder, false},
        {2, folder, true}, {0, QString(), false}, {0, folder + QStringLiteral("/gone"), false},
    };
    for (const Case& c : cases) {
        dialog.SetSource(c.source);
        dialog.SetLocation(c.location);
        EXPECT_EQ(dialog.OKEnabled(), c.ok) << c.source << " " << c.location.toStdString();
    }
    box(dialog, QStringLiteral("Clients"))->setChecked(false);
    EXPECT_FALSE(dialog.OKEnabled());

    dialog.SetSource(2);
    dialog.SetLocation(folder);
    box(dialog, QStringLiteral("Projects"))->setChecked(true);
    box(dialog, QStringLiteral("Overwrite duplicates"))->setChecked(false);
    dialog.Store();
    EXPECT_EQ(Prefs::BytePrefs(Prefs::kListImportSourceKind), 2);
    EXPECT_EQ(StoredLocations::GetFileAlias(Prefs::kListImportSource), folder);
    EXPECT_TRUE(Prefs::BoolPrefs(Prefs::kListImportProjects));
    EXPECT_FALSE(Prefs::BoolPrefs(Prefs::kListImportClients));
    EXPECT_TRUE(Prefs::BoolPrefs(Prefs::kListImportKeepDuplicates));
}

TEST_F(OptionDialogsTest, ListExportNeedsAFolderAndExportOptionsStoreTypeAndEncoding)
{
    ListExportOptionsDlg lists;
    EXPECT_FALSE(lists.OKEnabled());
    lists.SetFolder(folder);
    EXPECT_TRUE(lists.OKEnabled());
    box(lists, QStringLiteral("Markups"))->setChecked(true);
    lists.Store();
    EXPECT_TRUE(Prefs::BoolPrefs(Prefs::kListExportMarkups));
    EXPECT_EQ(StoredLocations::GetFileAlias(Prefs::kExportFolder), folder);

    DataExportOptionsDlg options;
    options.TypePopup()->setCurrentIndex(2);
    options.EncodingPopup()->setCurrentIndex(1);
    options.Store();
    EXPECT_EQ(Prefs::ShortPrefs(Prefs::kTimeExportFormat), 2);
    EXPECT_EQ(DataExport::UseUTFPref(), 1);
}

TEST_F(OptionDialogsTest, TheLEDESPanelStoresTheFirmIdAsTypedAndOKNeedsOne)
{
    Prefs::StringPrefs(Prefs::kLedesFirmId) = QStringLiteral("OLD");
    {
        DataExportOptionsDlg options;
        options.TypePopup()->setCurrentIndex(1);
        EXPECT_EQ(options.LEDESPrefs()->FirmIDEF()->toPlainText(), QStringLiteral("OLD"));
        EXPECT_TRUE(options.OKButton()->isEnabled());
        options.LEDESPrefs()->FirmIDEF()->setPlainText(QString());
        EXPECT_FALSE(options.OKButton()->isEnabled());
        // Return never enters a line: it presses OK once there is an id.
        options.LEDESPrefs()->FirmIDEF()->setPlainText(QStringLiteral("FIRM 7"));
        EXPECT_EQ(Prefs::StringPrefs(Prefs::kLedesFirmId), QStringLiteral("FIRM 7"));
        QTest::keyClick(options.LEDESPrefs()->FirmIDEF(), Qt::Key_Return);
        EXPECT_EQ(options.result(), QDialog::Accepted);
        EXPECT_EQ(options.LEDESPrefs()->FirmIDEF()->toPlainText(), QStringLiteral("FIRM 7"));
    }
    // Cancel leaves the id the dialog found.
    DataExportOptionsDlg options;
    options.TypePopup()->setCurrentIndex(1);
    options.LEDESPrefs()->FirmIDEF()->setPlainText(QStringLiteral("TYPED"));
    options.reject();
    EXPECT_EQ(Prefs::StringPrefs(Prefs::kLedesFirmId), QStringLiteral("FIRM 7"));
    // The other types need no id.
    DataExportOptionsDlg tab;
    tab.LEDESPrefs()->FirmIDEF()->setPlainText(QString());
    tab.TypePopup()->setCurrentIndex(0);
    EXPECT_TRUE(tab.OKButton()->isEnabled());
}
