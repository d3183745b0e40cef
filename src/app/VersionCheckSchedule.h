#pragma once

// When an unattended update check is due. The user's choice (the update
// preference) is 0 "On application launch", 1 "Daily" or 2 "Never"; any
// other value asks for nothing. Times are seconds in one fixed count (the
// preferences' count since 1 January 1904). A check also needs an update
// server, which the starter of the check looks at.
namespace VersionCheckSchedule {

constexpr int kAtLaunch = 0;
constexpr int kDaily = 1;
constexpr int kNever = 2;

// The hourly timer: its first tick after 15 seconds, then every hour.
constexpr int kFirstTickMs = 15'000;
constexpr int kTickMs = 3'600'000;
// A daily check is due once this many seconds have passed since the last.
constexpr double kDaySeconds = 86'400.0;

// Whether a check starts when the application starts.
[[nodiscard]] constexpr bool DueAtLaunch(int choice) { return choice == kAtLaunch; }

// Whether a tick of the hourly timer at `now` starts a check, the last one
// having been made at `lastCheck` (0: never). A clock set back before the
// last check waits until it passes that time plus a day.
[[nodiscard]] constexpr bool DueAtTick(int choice, double now, double lastCheck)
{
    return choice == kDaily && now >= lastCheck + kDaySeconds;
}

} // namespace VersionCheckSchedule
