/*
 * Reads and writes the update check's settings directly in the preferences store, keeping no copy
 * here.
 */
#include "app/VersionCheckSettings.h"

#include "core/FileBackup.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/Trail.h"

namespace VersionCheckSettings {

int Choice() { return Prefs::BytePrefs(Prefs::kVersionCheckChoice); }

void SetChoice(int value) { Prefs::BytePrefs(Prefs::kVersionCheckChoice) = value; }

double LastCheck()
{
    return Trail("App.LastVersionCheckTime", [] { return Prefs::DoublePrefs(Prefs::kLastVersionCheck); });
}

// Uses the seconds count that VersionCheckSchedule::DueAtTick() compares with, so a daily check
// falls due 86400 after this value.
void RecordCheck()
{
    Trail("App.UpdateLastVersionCheck",
          [] { Prefs::DoublePrefs(Prefs::kLastVersionCheck) = FileBackup::SecondsSince1904(); });
}

QString UpdateServer() { return Prefs::StringPrefs(Prefs::kUpdateServer).trimmed(); }

} // namespace VersionCheckSettings
