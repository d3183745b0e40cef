// The exporting page: the format pop-up and the one options panel it shows,
// the client codes LEDES and AccountEdge need, and the viewer of saved
// exports, which must be a program that can be started.
#include "PrefsPageTest.h"

#include "app/StoredLocations.h"
#include "core/FileChooser.h"
#include "core/Prefs.h"
#include "core/PrefsNotifier.h"
#include "platform/SecretStore.h"
#include "preferences/ExportDataPage.h"
#include "preferences/ExportViewer.h"
#include "support/ScriptedChooser.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolders.h"
#include "transfer/LEDESExportPrefsCC.h"
#include "transfer/MYOBExportPrefsCC.h"
#include "transfer/QBExportPrefsCC.h"
#include "transfer/TabDelimPrefsCC.h"
#include "ui/FilePathContainer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Exercises the exporting page with real files in a temporary folder, a scripted file chooser and
// a secret store kept in files. The fixture swaps these in when it is constructed and undoes the
// process-wide settings when it is destroyed. Its two files, one executable and one not, are the
// accepted and the refused answer when a viewer is chosen. The tests act by emitting the pop-up's
// signal, clicking buttons or dropping a path, then compare the page with the stored preferences.
// The rule for what counts as a viewer is also tested directly, without a page.
class ExportDataPageTest : public PrefsPageTest {
protected:
    ExportDataPageTest()
    {
        SecretStore::Use(SecretStore::Kind::File);
        SecretStore::SetFileFolder(folders.Root() + QStringLiteral("/secrets"));
        auto owned = std::make_unique<ScriptedChooser>();
        // The pointer is taken before ownership moves to Utilities, because the tests script the
        // answers through it afterwards.
        chooser = owned.get();
        Utilities::SetFileChooser(std::move(owned));
        viewer = MakeFile(QStringLiteral("Viewer"), true);
        plain = MakeFile(QStringLiteral("notes.txt"), false);
    }
    // This body runs before the members are destroyed, so the secret store stops pointing into the
    // temporary folder while the folders object still exists.
    ~ExportDataPageTest() override
    {
        Utilities::SetFileChooser(nullptr);
        SecretStore::SetFileFolder({});
        SecretStore::Use(SecretStore::Kind::Automatic);
    }
    QString MakeFile(const QString& name, bool executable) const
    {
        const QString path = folders.Root() + QLatin1Char('/') + name;
        EXPECT_TRUE(TempFolders::WriteAll(path, "#!/bin/sh\n"));
        QFile::Permissions rights = QFile::ReadOwner | QFile::WriteOwner;
        if (executable)
            rights |= QFile::ExeOwner;
        // setPermissions replaces the whole set of rights, so a file made without the executable
        // flag ends with owner read and write only.
        QFile::setPermissions(path, rights);
        return path;
    }
    // Counts the panels of all four kinds. findChildren searches the whole object tree, hidden
    // widgets included, so an old panel that was only hidden would still be counted.
    static int PanelsOn(const ExportDataPage& page)
    {
        return static_cast<int>(page.findChildren<TabDelimPrefsCC*>().size() + page.findChildren<LEDESExportPrefsCC*>().size()
                                + page.findChildren<QBExportPrefsCC*>().size()
                                + page.findChildren<MYOBExportPrefsCC*>().size());
    }

    TempFolders folders;
    ScriptedChooser* chooser = nullptr;
    QString viewer;
    QString plain;
};

} // namespace

TEST_F(ExportDataPageTest, AStoredFormatNoRowStandsForShowsTabDelimitedAndStaysStored)
{
    Prefs::ShortPrefs(Prefs::kTimeExportFormat) = 7;
    QSignalSpy announced(&Prefs::Notifier::Instance(), &Prefs::Notifier::Changed);
    ExportDataPage page;
    page.Fill();
    EXPECT_EQ(page.SaveAsPM()->currentIndex(), 0);
    EXPECT_EQ(page.Panel(), page.TDPrefs());
    EXPECT_EQ(Prefs::ShortPrefs(Prefs::kTimeExportFormat), 7);
    EXPECT_EQ(announced.count(), 0);

    // Picking the row shown stores it, and keeps the panel.
    TabDelimPrefsCC* shown = page.TDPrefs();
    // Row 0 is already current, so setting the index would signal nothing. QComboBox emits
    // activated for a user's pick even when the row stays the same, and that is what has to turn
    // the stored 7 into 0.
    emit page.SaveAsPM()->activated(0);
    EXPECT_EQ(Prefs::ShortPrefs(Prefs::kTimeExportFormat), 0);
    EXPECT_EQ(page.TDPrefs(), shown);
}

TEST_F(ExportDataPageTest, EachFormatShowsItsOwnPanelAloneAndLedesAndAccountEdgeNeedClientCodes)
{
    Prefs::StringPrefs(Prefs::kLedesFirmId) = QStringLiteral("FIRM-42");
    ExportDataPage page;
    const struct {
        int row;
        // The expected flag depends on the order of the rows: row 2 leaves it off, row 1 turns it
        // on, and the later picks of 2 and 0 do not turn it off again. It is cleared by hand
        // before row 3, so the true expected there can only come from that pick.
        bool clientCodes;
    } picks[] = {{2, false}, {1, true}, {2, true}, {3, true}, {0, true}};
    for (const auto& pick : picks) {
        if (pick.row == 3)
            Prefs::BoolPrefs(Prefs::kRequireClientCodes) = false;
        emit page.SaveAsPM()->activated(pick.row);
        EXPECT_EQ(Prefs::ShortPrefs(Prefs::kTimeExportFormat), pick.row);
        EXPECT_EQ(page.SaveAsPM()->currentIndex(), pick.row);
        EXPECT_EQ(Prefs::BoolPrefs(Prefs::kRequireClientCodes), pick.clientCodes) << pick.row;
        EXPECT_EQ(PanelsOn(page), 1) << pick.row;
    }
    EXPECT_EQ(page.Panel(), page.TDPrefs());

    emit page.SaveAsPM()->activated(1);
    ASSERT_EQ(page.Panel(), page.LEDESPrefs());
    EXPECT_EQ(page.LEDESPrefs()->FirmIDEF()->text(), QStringLiteral("FIRM-42"));
    // Filling again builds nothing new; a format stored elsewhere shows.
    LEDESExportPrefsCC* shown = page.LEDESPrefs();
    page.Fill();
    EXPECT_EQ(page.Panel(), shown);
    // Stored through Prefs::Store, the format reaches the open page without a call to Fill, and
    // both the panel and the pop-up change.
    Prefs::Store(Prefs::kTimeExportFormat, 3);
    EXPECT_EQ(page.Panel(), page.MYOBPrefs());
    EXPECT_EQ(page.MYOBPrefs()->NotificationCount(), 1U);
    EXPECT_EQ(page.SaveAsPM()->currentIndex(), 3);
}

TEST_F(ExportDataPageTest, TheViewerMustBeAProgramAndItsLaunchBoxWaitsForOne)
{
    Prefs::BoolPrefs(Prefs::kLaunchAfterExport) = true;
    ExportDataPage page;
    QCheckBox* launch = page.LaunchAppCB();
    // Checks the four visible results together. The box is unchecked and disabled while there is
    // no viewer, even if the stored launch setting is true.
    const auto shows = [&](const QString& path, const char* caption, bool enabled, bool checked) {
        EXPECT_EQ(page.LaunchAppPath()->file(), path);
        EXPECT_EQ(launch->text(), QString::fromUtf8(caption));
        EXPECT_EQ(launch->isEnabled(), enabled);
        EXPECT_EQ(launch->isChecked(), checked);
    };
    shows({}, "Launch application after saving", false, false);
    EXPECT_TRUE(Prefs::BoolPrefs(Prefs::kLaunchAfterExport));

    chooser->answers = {viewer};
    page.chooseBtn()->click();
    shows(viewer, "Launch Viewer after saving", true, true);
    EXPECT_EQ(StoredLocations::GetFileAlias(Prefs::kExportOpener), viewer);

    // Cancel, and a file that is no program, change nothing.
    chooser->answers = {QString(), plain};
    page.chooseBtn()->click();
    page.chooseBtn()->click();
    emit page.LaunchAppPath()->HandleFileDrop(folders.Root());
    shows(viewer, "Launch Viewer after saving", true, true);
    // Only the refusals speak: one for the text file from the chooser and one for the dropped
    // folder. The cancelled choice between them and the first viewer adds no message.
    ASSERT_EQ(prompter->Messages().size(), 2);
    EXPECT_EQ(prompter->Messages().first(), ExportViewer::RefusalMessage(plain));

    launch->click();
    EXPECT_FALSE(Prefs::BoolPrefs(Prefs::kLaunchAfterExport));
    // The second click turns the setting on again, so that the None button below starts from a
    // stored true.
    launch->click();

    // None keeps the launch setting for the next viewer.
    page.NoneBtn()->click();
    shows({}, "Launch application after saving", false, false);
    EXPECT_TRUE(Prefs::StringPrefs(Prefs::kExportOpener).isEmpty());
    EXPECT_TRUE(Prefs::BoolPrefs(Prefs::kLaunchAfterExport));
    // A dropped path takes the same route as a chosen one, and the kept setting checks the box
    // again.
    emit page.LaunchAppPath()->HandleFileDrop(viewer);
    shows(viewer, "Launch Viewer after saving", true, true);
}

TEST_F(ExportDataPageTest, AViewerThatCannotBeReachedNowIsShownAsSuchAndKept)
{
    // The stored text has two parts with a null character between them, and the page shows the
    // part after it. QChar(0) puts that character in explicitly.
    const QString unmounted = QStringLiteral("Volumes//no-such-volume") + QChar(0)
                              + QStringLiteral("/no-such-volume/bin/calc");
    Prefs::StringPrefs(Prefs::kExportOpener) = unmounted;
    Prefs::BoolPrefs(Prefs::kLaunchAfterExport) = true;
    ExportDataPage page;
    EXPECT_EQ(page.LaunchAppPath()->pathtext()->text(),
              QStringLiteral("/no-such-volume/bin/calc (not available now)"));
    EXPECT_FALSE(page.LaunchAppCB()->isEnabled());
    // The disabled launch box and the unavailable path are display only; writing either back would
    // lose the user's choice while the volume is away.
    EXPECT_EQ(Prefs::StringPrefs(Prefs::kExportOpener), unmounted);
    EXPECT_TRUE(Prefs::BoolPrefs(Prefs::kLaunchAfterExport));
}

TEST(ExportViewerTest, OnlyAnExistingExecutableRegularFileIsTaken)
{
    TempFolders folders;
    const QString tool = folders.Root() + QStringLiteral("/tool");
    const QString text = folders.Root() + QStringLiteral("/text");
    const QString link = folders.Root() + QStringLiteral("/link");
    ASSERT_TRUE(TempFolders::WriteAll(tool, "x"));
    ASSERT_TRUE(TempFolders::WriteAll(text, "x"));
    QFile::setPermissions(tool, QFile::ReadOwner | QFile::ExeOwner);
    // The link is accepted because file checks follow it to its target, which is a regular file
    // with the executable right.
    ASSERT_TRUE(QFile::link(tool, link));
    const struct {
        QString path;
        // The folder row matters because directories normally carry the executable right too, so
        // testing that right alone would accept one.
        bool taken;
    } cases[] = {
        {tool, true},
        {link, true},
        {text, false},
        {folders.Root(), false},
        {folders.Root() + QStringLiteral("/missing"), false},
        {QString(), false},
    };
    for (const auto& row : cases)
        EXPECT_EQ(ExportViewer::Acceptable(row.path), row.taken) << row.path.toStdString();
}
