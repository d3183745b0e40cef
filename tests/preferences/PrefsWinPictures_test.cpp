// A picture of every page of the preferences window, as the program builds
// it, for looking the pages over: saved into the folder QM_PREFS_PICTURES
// names, when it is set.
#include "support/ScriptedPrompter.h"
#include "support/TempFolders.h"
#include "core/Prefs.h"
#include "preferences/PrefsPage.h"
#include "preferences/PrefsWin.h"

#include <QCoreApplication>
#include <QDir>
#include <QPixmap>
#include <gtest/gtest.h>

TEST(PrefsWinPictures, EveryPageOfTheWindowShowsAndIsPictured)
{
    TempFolders folders;
    ScriptedPrompter::Scope prompter;
    Prefs::ResetArrays();
    Prefs::InitPrefs();
    Prefs::InitChartColors();
    const QString folder = qEnvironmentVariable("QM_PREFS_PICTURES");
    if (!folder.isEmpty()) {
        ASSERT_TRUE(QDir().mkpath(folder));
    }

    PrefsWin::ShowPrefs();
    PrefsWin* window = PrefsWin::Existing();
    ASSERT_NE(window, nullptr);
    for (int number = 1; number <= 20; ++number) {
        window->ShowPage(number);
        ASSERT_EQ(window->CurrentPage(), number);
        const QPixmap picture = window->grab();
        ASSERT_FALSE(picture.isNull()) << number;
        EXPECT_EQ(picture.size(), window->size()) << number;
        if (!folder.isEmpty()) {
            const QString name = QStringLiteral("page-%1.png").arg(number, 2, 10, QLatin1Char('0'));
            EXPECT_TRUE(picture.save(QDir(folder).filePath(name))) << number;
        }
    }
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
