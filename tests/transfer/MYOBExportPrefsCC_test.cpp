// The AccountEdge export panel: the automatic import, the company file it
// restores, takes and clears, and the password field, which keeps its text
// in the secret store on every focus loss and tells the "MYOBPW" hosts.
#include "app/StoredLocations.h"
#include "core/FileChooser.h"
#include "core/Prefs.h"
#include "platform/SecretStore.h"
#include "support/ScriptedChooser.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolders.h"
#include "transfer/MYOBExportPrefsCC.h"
#include "transfer/MYOBPWContainer.h"
#include "transfer/MYOBPassword.h"
#include "ui/FilePathContainer.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Notes each notification as "route=result" in order of arrival, with the route spelled as the
// host registered it.
class PanelHost final : public Receiver {
public:
    QStringList told;
    void HandleNotification(Notification& n) override { told << n.RouteTo + QLatin1Char('=') + n.result.toString(); }
};

class MYOBPanelTest : public ::testing::Test {
protected:
    // Preferences, secret store and file chooser are shared by the whole process. The constructor
    // points them at the temporary folder and a scripted chooser, so the user's own keyring is not
    // touched.
    MYOBPanelTest()
    {
        Prefs::ResetArrays();
        SecretStore::Use(SecretStore::Kind::File);
        SecretStore::SetFileFolder(folders.Root() + QStringLiteral("/secrets"));
        auto owned = std::make_unique<ScriptedChooser>();
        // The plain pointer is taken before ownership moves away. It may be used only while this
        // chooser is installed, which lasts until the destructor.
        chooser = owned.get();
        Utilities::SetFileChooser(std::move(owned));
        company = folders.Root() + QStringLiteral("/Firm.myo");
        // The file has to exist, as the panel forgets a stored company file it cannot find. EXPECT
        // is used because ASSERT macros do not work in a constructor.
        EXPECT_TRUE(TempFolders::WriteAll(company, "company"));
    }
    // The destructor's body runs before the members go, so the secret store is turned away from
    // the temporary folder while "folders" still exists.
    ~MYOBPanelTest() override
    {
        Utilities::SetFileChooser(nullptr);
        SecretStore::SetFileFolder({});
        SecretStore::Use(SecretStore::Kind::Automatic);
        Prefs::ResetArrays();
    }
    // The setting as it is stored, so that a test can show it was not written again; GetFileAlias
    // gives the path it stands for.
    static QString Stored() { return Prefs::StringPrefs(Prefs::kAccountEdgeFile); }
    // Sends the event directly, since the panel is not shown and its field has no real focus to
    // lose. sendEvent returns after delivery, so a test can check the effects at once.
    static void LeaveField(MYOBExportPrefsCC& panel)
    {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(panel.PWCC()->pwEF(), &out);
    }
    // Takes the label's state as the measure and expects the other four widgets to agree, so one
    // result stands for the whole group.
    static bool Enabled(MYOBExportPrefsCC& panel)
    {
        const bool on = panel.st()->isEnabled();
        for (QWidget* w : std::initializer_list<QWidget*>{panel.ACFilePath(), panel.NoneBtn(), panel.BrowseBtn(),
                                                          panel.PWCC()})
            EXPECT_EQ(w->isEnabled(), on) << w->objectName().toStdString();
        return on;
    }

    TempFolders folders;
    ScriptedPrompter::Scope prompter;
    ScriptedChooser* chooser = nullptr;
    QString company;
};

} // namespace

TEST_F(MYOBPanelTest, WithAutoImportOffEverythingElseIsDisabledAndTheFileKept)
{
    // Set before the panel is built, because the panel takes over its settings when it is made.
    StoredLocations::SetFileAlias(company, Prefs::kAccountEdgeFile);
    const QString stored = Stored();
    Prefs::BoolPrefs(Prefs::kAccountEdgeAutoImport) = false;
    MYOBExportPrefsCC panel;

    EXPECT_FALSE(panel.Checkbox1()->isChecked());
    EXPECT_FALSE(Enabled(panel));
    EXPECT_TRUE(panel.ACFilePath()->file().isEmpty());
    emit panel.ACFilePath()->HandleFileDrop(company + QStringLiteral("x")); // ignored
    // Switching the import off hides the file but does not forget it, which is why it returns
    // below without being chosen again.
    EXPECT_EQ(Stored(), stored);

    panel.Checkbox1()->setChecked(true);
    EXPECT_TRUE(Prefs::BoolPrefs(Prefs::kAccountEdgeAutoImport));
    EXPECT_TRUE(Enabled(panel));
    EXPECT_EQ(panel.ACFilePath()->file(), company);

    panel.Checkbox1()->setChecked(false);
    EXPECT_FALSE(Prefs::BoolPrefs(Prefs::kAccountEdgeAutoImport));
    EXPECT_TRUE(panel.ACFilePath()->file().isEmpty());
    EXPECT_EQ(Stored(), stored);
}

TEST_F(MYOBPanelTest, TheCompanyFileIsRestoredChosenDroppedAndCleared)
{
    Prefs::BoolPrefs(Prefs::kAccountEdgeAutoImport) = true;
    StoredLocations::SetFileAlias(company, Prefs::kAccountEdgeFile);
    {
        // The inner scope ends this panel before the setting is changed for the next one.
        MYOBExportPrefsCC panel;
        EXPECT_TRUE(Enabled(panel));
        EXPECT_EQ(panel.ACFilePath()->file(), company);
    }
    // A stored file that is gone is forgotten when the panel opens.
    StoredLocations::SetFileAlias(folders.Root() + QStringLiteral("/gone.myo"), Prefs::kAccountEdgeFile);
    MYOBExportPrefsCC panel;
    EXPECT_TRUE(Stored().isEmpty());
    EXPECT_TRUE(panel.ACFilePath()->file().isEmpty());

    auto host = std::make_shared<PanelHost>();
    panel.AddNotifier(std::make_shared<Notification>(host.get(), QStringLiteral("MYOBPW")));
    chooser->answers.push_back(QString()); // cancelled: nothing changes
    chooser->answers.push_back(company);
    panel.BrowseBtn()->click();
    EXPECT_TRUE(Stored().isEmpty());
    panel.BrowseBtn()->click();
    EXPECT_EQ(StoredLocations::GetFileAlias(Prefs::kAccountEdgeFile), company);
    EXPECT_EQ(panel.ACFilePath()->file(), company);

    // A folder dropped empties the choice, as "None" does.
    emit panel.ACFilePath()->HandleFileDrop(folders.Root());
    EXPECT_TRUE(Stored().isEmpty());
    emit panel.ACFilePath()->HandleFileDrop(company);
    EXPECT_EQ(panel.ACFilePath()->file(), company);
    panel.NoneBtn()->click();
    EXPECT_TRUE(Stored().isEmpty());
    EXPECT_TRUE(panel.ACFilePath()->file().isEmpty());
    // Choosing, dropping and clearing a file tells the hosts nothing; they hear of the password
    // alone.
    EXPECT_TRUE(host->told.isEmpty());
    EXPECT_TRUE(prompter->Messages().isEmpty());
}

TEST_F(MYOBPanelTest, LeavingThePasswordFieldKeepsItAndTellsTheHosts)
{
    // The password must be in the store before the panel is built, which is when the field is
    // filled.
    ASSERT_TRUE(MYOBPassword::Write(QStringLiteral("kept")));
    Prefs::BoolPrefs(Prefs::kAccountEdgeAutoImport) = true;
    MYOBExportPrefsCC panel;
    QLineEdit* field = panel.PWCC()->pwEF();
    EXPECT_EQ(field->text(), QStringLiteral("kept"));
    EXPECT_EQ(field->echoMode(), QLineEdit::Password);

    auto host = std::make_shared<PanelHost>();
    // The route is in lower case on purpose: the panel has to find "MYOBPW" whatever its case.
    auto password = std::make_shared<Notification>(host.get(), QStringLiteral("myobpw"));
    auto other = std::make_shared<Notification>(host.get(), QStringLiteral("Other"));
    // This host is told as well, but its result must stay as it is, since only the "MYOBPW" route
    // receives the password.
    other->result = QStringLiteral("earlier");
    panel.AddNotifier(password);
    panel.AddNotifier(other);

    // Typing alone keeps nothing.
    field->setText(QStringLiteral("new \"pw\" ü"));
    EXPECT_EQ(MYOBPassword::Read(), QStringLiteral("kept"));
    EXPECT_TRUE(host->told.isEmpty());

    LeaveField(panel);
    EXPECT_EQ(MYOBPassword::Read(), QStringLiteral("new \"pw\" ü"));
    EXPECT_EQ(host->told, (QStringList{QStringLiteral("myobpw=new \"pw\" ü"), QStringLiteral("Other=earlier")}));
    // The password never reaches the preferences.
    EXPECT_TRUE(Prefs::StringPrefs(Prefs::kAccountEdgePassword).isEmpty());

    // Unchanged, then empty: kept again each time.
    LeaveField(panel);
    // Two notifications for each focus loss make four after the second, although the text had not
    // changed.
    EXPECT_EQ(host->told.size(), 4);
    field->clear();
    LeaveField(panel);
    // Read gives an optional, so this asks for a stored empty password and not for a failed read.
    EXPECT_EQ(MYOBPassword::Read(), QString());
    EXPECT_EQ(password->result, QVariant(QString()));

    // Only a text sets a result.
    panel.SetResult(QVariant(42));
    EXPECT_EQ(password->result, QVariant(QString()));
    EXPECT_TRUE(prompter->Messages().isEmpty());
}

TEST_F(MYOBPanelTest, APasswordTheStoreRefusesIsTold)
{
    MYOBExportPrefsCC panel;
    // A folder is made where the store expects its file, so the file cannot be written and the
    // password is refused.
    ASSERT_TRUE(QDir().mkpath(SecretStore::FilePath()));
    panel.PWCC()->pwEF()->setText(QStringLiteral("pw"));

    LeaveField(panel);

    EXPECT_EQ(prompter->Messages(), QStringList{QStringLiteral("The AccountEdge password could not be kept in the "
                                                               "keyring or the password file.")});
}
