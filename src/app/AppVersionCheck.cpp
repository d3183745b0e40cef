/*
 * Looks for a newer version unattended: a repeating timer asks the schedule whether a check is
 * due, and a started check reports back later through its Finished signal, which leads to an offer
 * only for a newer version. The timer and the current check are remembered in m_versionChecker and
 * m_netConnectionCheck, and starting another check first aborts the one before it.
 */
#include "app/App.h"

#include "app/UpdateOffer.h"
#include "app/VersCheckWin.h"
#include "app/VersionCheck.h"
#include "app/VersionCheckSchedule.h"
#include "app/VersionCheckSettings.h"
#include "app/VersionRequest.h"
#include "core/FileBackup.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/Trail.h"

#include <QTimer>

void App::AddVersionCheckOpeners(AppWindows& windows)
{
    windows.showVersionCheck = [] { VersCheckWin::Open(); };
    windows.startAutoVersionCheck = [] {
        if (App* app = App::Current())
            app->StartAutoVersionCheck();
    };
}

void App::StartDailyVersionCheck()
{
    Trail("App.StartDailyVersionCheck", [&] {
        // A repeated call keeps the running timer; without this test each call would add another
        // one ticking beside it.
        if (m_versionChecker)
            return;
        auto* timer = new QTimer(this);
        timer->setInterval(VersionCheckSchedule::kFirstTickMs);
        connect(timer, &QTimer::timeout, this,
                [this] { TrailHandler("DailyVersionCheckTimer.Action", [&] { DailyVersionCheckTick(); }); });
        timer->start();
        m_versionChecker = timer;
    });
}

void App::DailyVersionCheckTick()
{
    Trail("DailyVersionCheckTimer.Tick", [&] {
        // The timer starts with the first-tick interval and changes to the regular one here.
        // Setting the interval of a running timer also restarts its wait.
        if (m_versionChecker)
            m_versionChecker->setInterval(VersionCheckSchedule::kTickMs);
        // Only a request sent records a check, so an unreachable server
        // leaves the check due for the next tick.
        if (VersionCheckSchedule::DueAtTick(VersionCheckSettings::Choice(), FileBackup::SecondsSince1904(),
                                            VersionCheckSettings::LastCheck()))
            DoAutoVersionCheck();
    });
}

// True means that a check was started, not that the server answered. An address that cannot be
// parsed gives false before an earlier check is touched.
bool App::StartAutoVersionCheck()
{
    return Trail("App.StartAutoVersionCheck", [&] {
        const QString setting = VersionCheckSettings::UpdateServer();
        if (VersionRequest::ParseServer(setting).problem != VersionRequest::AddressProblem::None)
            return false;
        if (VersionCheck* earlier = m_netConnectionCheck.data()) {
            earlier->Abort();
            // Deletion waits for the event loop, so the object is not destroyed while one of its
            // own signals may still be being handled.
            earlier->deleteLater();
        }
        auto* check = new VersionCheck(setting, GetVersionCheckVersion(), VersionCheck::UnattendedTiming(), this);
        m_netConnectionCheck = check;
        connect(check, &VersionCheck::Finished, this, [check](const VersionCheck::Outcome& outcome) {
            TrailHandler("App.NetConnectionCheck", [&] {
                // Unattended checks tell nothing but a newer version.
                if (outcome.result == VersionCheck::Result::Newer)
                    UpdateOffer::Present(check->Server().base, outcome.version, outcome.notes,
                                         GetVersionCheckVersion());
            });
        });
        // Started only after the connection is made, so that even an immediate outcome is
        // received.
        check->Start();
        return true;
    });
}

QTimer* App::VersionChecker() const { return m_versionChecker.data(); }

VersionCheck* App::NetConnectionCheck() const { return m_netConnectionCheck.data(); }
