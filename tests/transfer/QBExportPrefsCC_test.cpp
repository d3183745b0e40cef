// The QuickBooks export panel: the list file it restores, takes, refuses
// and clears, what it stores and what its host hears.
#include "app/StoredLocations.h"
#include "core/FileChooser.h"
#include "core/Prefs.h"
#include "support/ScriptedChooser.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolders.h"
#include "transfer/QBExportPrefsCC.h"
#include "ui/FilePathContainer.h"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// A host that notes every result it is handed.
class QBPanelHost final : public Receiver {
public:
    QList<QVariant> results;
    void HandleNotification(Notification& n) override
    {
        EXPECT_EQ(n.RouteTo, QStringLiteral("QBExport"));
        results << n.result;
    }
};

class QBPanelTest : public ::testing::Test {
protected:
    QBPanelTest()
    {
        Prefs::ResetArrays();
        auto owned = std::make_unique<ScriptedChooser>();
        chooser = owned.get();
        Utilities::SetFileChooser(std::move(owned));
        timerList = file(QStringLiteral("timer.iif"), "!timerhdr\tVER\r\nTIMERHDR\t8\r\n");
        otherList = file(QStringLiteral("other.iif"), "!HDR\tPROD\r\n");
        shortFile = file(QStringLiteral("short.iif"), "!TIMER");
    }
    ~QBPanelTest() override
    {
        Utilities::SetFileChooser(nullptr);
        Prefs::ResetArrays();
    }

    QString file(const QString& name, const QByteArray& bytes) const
    {
        const QString path = folders.Root() + QLatin1Char('/') + name;
        EXPECT_TRUE(TempFolders::WriteAll(path, bytes));
        return path;
    }
    static QString Stored() { return StoredLocations::GetFileAlias(Prefs::kQuickBooksTimerList); }

    TempFolders folders;
    ScriptedPrompter::Scope prompter;
    ScriptedChooser* chooser = nullptr;
    QString timerList;
    QString otherList;
    QString shortFile;
};

} // namespace

TEST_F(QBPanelTest, TheStoredFileIsRestoredOnlyWhenItIsATimerList)
{
    const QString gone = folders.Root() + QStringLiteral("/gone.iif");
    struct Case {
        QString stored;
        QString file;
        QString shown;
        QStringList messages;
    } cases[] = {
        {timerList, timerList, timerList, {}},
        // A refused file still shows, so the user sees which one it was.
        {otherList, QString(), otherList, {QStringLiteral("Please select a \"Timer List\" file.")}},
        {shortFile, QString(), shortFile, {QStringLiteral("Please select a \"Timer List\" file.")}},
        {gone, QString(), QString(), {}},
        {folders.Root(), QString(), QString(), {}},
        {QString(), QString(), QString(), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        StoredLocations::SetFileAlias(c.stored, Prefs::kQuickBooksTimerList);
        ScriptedPrompter::Scope scope;

        QBExportPrefsCC panel;

        EXPECT_EQ(panel.File(), c.file);
        EXPECT_EQ(panel.fPath()->file(), c.shown);
        EXPECT_EQ(scope->Messages(), c.messages);
        // The stored reference stays, even of a missing file.
        EXPECT_EQ(Stored(), QDir::cleanPath(c.stored));
    }
}

TEST_F(QBPanelTest, EveryFileSetIsStoredAndToldAndARefusedOneChangesNothing)
{
    QBExportPrefsCC panel;
    EXPECT_EQ(panel.StaticText1()->text(), QStringLiteral("QuickBooks timer list file:"));
    QBPanelHost host;
    auto note = std::make_shared<Notification>(&host, QStringLiteral("QBExport"));
    panel.AddNotifier(note);

    chooser->answers = {timerList};
    panel.BrowseBtn()->click();
    EXPECT_EQ(chooser->prompts.value(0), QStringLiteral("Locate QuickBooks IIF list file."));
    EXPECT_EQ(panel.File(), timerList);
    EXPECT_EQ(panel.fPath()->file(), timerList);
    EXPECT_EQ(Stored(), timerList);
    ASSERT_EQ(host.results.size(), 1);
    EXPECT_EQ(host.results.at(0).toString(), timerList);

    // Cancelled, refused or ignored: the choice, the store and the host
    // stay as they were.
    panel.BrowseBtn()->click();
    chooser->answers = {otherList};
    panel.BrowseBtn()->click();
    emit panel.fPath()->HandleFileDrop(file(QStringLiteral("timer.txt"), "!TIMERHDR\r\n"));
    EXPECT_EQ(prompter->Messages(), QStringList{QStringLiteral("Please select a \"Timer List\" file.")});
    EXPECT_EQ(panel.File(), timerList);
    EXPECT_EQ(Stored(), timerList);
    EXPECT_EQ(host.results.size(), 1);

    const QString dropped = file(QStringLiteral("DROPPED.IIF"), "!TIMERHDR\r\n");
    emit panel.fPath()->HandleFileDrop(dropped);
    EXPECT_EQ(panel.File(), dropped);
    EXPECT_EQ(Stored(), dropped);
    ASSERT_EQ(host.results.size(), 2);
    EXPECT_EQ(host.results.at(1).toString(), dropped);

    // None clears and tells, also when there is nothing left to clear.
    panel.NoneBtn()->click();
    panel.NoneBtn()->click();
    EXPECT_TRUE(panel.File().isEmpty());
    EXPECT_TRUE(panel.fPath()->file().isEmpty());
    EXPECT_TRUE(Prefs::StringPrefs(Prefs::kQuickBooksTimerList).isEmpty());
    ASSERT_EQ(host.results.size(), 4);
    EXPECT_FALSE(host.results.at(2).isValid());
    EXPECT_FALSE(note->result.isValid());

    // A host that stopped listening hears nothing more.
    panel.RemoveNotifier(&host);
    chooser->answers = {timerList};
    panel.BrowseBtn()->click();
    EXPECT_EQ(host.results.size(), 4);
    EXPECT_EQ(panel.File(), timerList);
}
