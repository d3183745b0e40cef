// The update check page: when to check, the server to ask, and Check Now.
#include "PrefsPageTest.h"

#include "core/Prefs.h"
#include "core/PrefsNotifier.h"
#include "preferences/UpdateCheckPage.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using UpdateCheckPageTest = PrefsPageTest;

TEST_F(UpdateCheckPageTest, TheChoiceShowsItsRowStoresAChosenOneAndShowingStoresNothing)
{
    // Values 0 to 2 are their own row. Values outside that range, such as 3 and -1, show row 0 but
    // stay in the preference as they were.
    const struct {
        int stored;
        int row;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 0}, {-1, 0}};
    for (const auto& row : cases) {
        Prefs::BytePrefs(Prefs::kVersionCheckChoice) = row.stored;
        // The spy is made after the preference is set and before the page is built, so it counts
        // only what building the page announces.
        QSignalSpy announced(&Prefs::Notifier::Instance(), &Prefs::Notifier::Changed);
        UpdateCheckPage page;
        EXPECT_EQ(page.VersionCheckChoicePM()->currentIndex(), row.row) << row.stored;
        EXPECT_EQ(announced.count(), 0) << row.stored;
        EXPECT_EQ(Prefs::BytePrefs(Prefs::kVersionCheckChoice), row.stored);
    }
    UpdateCheckPage page;
    UpdateCheckPage twin;
    page.VersionCheckChoicePM()->setCurrentIndex(2);
    // Setting the index from code does not emit activated(), which Qt keeps for a choice by the
    // user, so the test emits it itself. The twin page then has to follow through the preferences.
    Q_EMIT page.VersionCheckChoicePM()->activated(2);
    EXPECT_EQ(Prefs::BytePrefs(Prefs::kVersionCheckChoice), 2);
    EXPECT_EQ(twin.VersionCheckChoicePM()->currentText(), QStringLiteral("Never"));

    QTest::keyClicks(page.UpdateServerFld(), QStringLiteral("updates.example.com"));
    EXPECT_EQ(Prefs::StringPrefs(Prefs::kUpdateServer), QStringLiteral("updates.example.com"));
    EXPECT_EQ(twin.UpdateServerFld()->text(), QStringLiteral("updates.example.com"));
}

TEST_F(UpdateCheckPageTest, CheckNowAsksOnlyWithANetworkAddress)
{
    for (const bool network : {false, true}) {
        UpdateCheckPage page;
        int started = 0;
        page.SetNetworkTest([network] { return network; });
        page.SetCheckStarter([&started] { ++started; });
        page.UpdateCheckNowBtn()->click();
        EXPECT_EQ(started, network ? 1 : 0) << network;
        // No wait cursor may be left behind, whether the check was started or not.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

} // namespace
