#pragma once

#include <QString>

// The update check's settings as the preferences keep them.
namespace VersionCheckSettings {

// The update preference (kVersionCheckChoice): 0 on application launch,
// 1 daily, 2 never (see VersionCheckSchedule).
[[nodiscard]] int Choice();
void SetChoice(int value);

// When the last update check was made (kLastVersionCheck); RecordCheck
// records the present time, which the preferences file gets when next
// written.
[[nodiscard]] double LastCheck();
void RecordCheck();

// The update server setting (kUpdateServer), trimmed; empty: no check is made.
[[nodiscard]] QString UpdateServer();

} // namespace VersionCheckSettings
