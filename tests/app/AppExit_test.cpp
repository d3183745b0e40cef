#include "support/LoopEnd.h"
#include "app/App.h"
#include "core/Globals.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "support/TempFolders.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTimer>
#include <gtest/gtest.h>

#include <csignal>

namespace {

QString prefsText(const TempFolders& folders)
{
    QFile file(folders.PreferencesFile(Prefs::kPrefsFileName()));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Runs the event loop until it ends, or fails after a while.
int runUntilEnded(bool& timedOut)
{
    return RunUntilEnded(timedOut, 10000);
}

} // namespace

// A user's kill or the session's end must not lose the settings changed
// since the start: the signal ends the run in order, and the preferences
// are written on the way out.
TEST(AppExit, EveryWayOutWritesThePreferences)
{
    TempFolders folders;
    App::WritePrefsOnEveryExit();
    const int signalsToSend[] = {SIGTERM, SIGHUP, SIGINT};
    for (const int number : signalsToSend) {
        const QString marker = QStringLiteral("changed before signal %1").arg(number);
        Prefs::StringPrefs(Prefs::kTax1Name) = marker;
        QTimer::singleShot(0, [number] { std::raise(number); });
        bool timedOut = false;
        EXPECT_EQ(runUntilEnded(timedOut), 0) << number;
        EXPECT_FALSE(timedOut) << number;
        EXPECT_TRUE(prefsText(folders).contains(marker)) << number;
        Globals::ApplicationQuitting() = false;
    }

    // The event loop ending by itself writes them too.
    Prefs::StringPrefs(Prefs::kTax1Name) = QStringLiteral("changed before the loop ended");
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    bool timedOut = false;
    EXPECT_EQ(runUntilEnded(timedOut), 0);
    EXPECT_TRUE(prefsText(folders).contains(QStringLiteral("changed before the loop ended")));
}

// A run that ends while a report window still draws its preview's later
// pages behind the first ones ends in order, whichever way it ends: the
// drawing is stopped and waited for before the application object goes.
// So it is with an invoice window drawing beside it as main returns, and on
// a plain application object of a program of its own on these libraries.
TEST(AppExit, EveryWayOutStopsAPreviewStillBeingDrawn)
{
    TempFolders folders;
    for (const char* how : {"quit", "signal", "return", "return-invoice", "return-plain"}) {
        QProcess child;
        child.start(QStringLiteral(QM_QUIT_RENDER_CHILD),
                    {folders.DataFile(QStringLiteral("Drawn %1.qm7m").arg(QLatin1String(how))), QLatin1String(how)});
        ASSERT_TRUE(child.waitForFinished(180000)) << how;
        const QByteArray told = child.readAllStandardOutput();
        const QByteArray failure = child.readAllStandardError();
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << how << "\n" << failure.toStdString();
        EXPECT_EQ(child.exitCode(), 0) << how << "\n" << failure.toStdString();
        // Nothing drew on after Qt had gone (a sanitizer's report, Qt's own
        // warning of fonts asked for without an application).
        EXPECT_FALSE(failure.contains("Sanitizer")) << how << "\n" << failure.toStdString();
        EXPECT_FALSE(failure.contains("QGuiApplication")) << how << "\n" << failure.toStdString();
        // The run did end while the rest of the preview was being drawn.
        EXPECT_TRUE(told.contains("rendering")) << how << "\n" << told.toStdString();
        if (QByteArray(how).startsWith("return-")) {
            EXPECT_TRUE(told.contains("invoice rendering")) << how << "\n" << told.toStdString();
        }
    }
}
