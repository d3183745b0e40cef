#pragma once

#include <QString>

// The one place that maps the program's folders onto the disk. Nothing else
// builds these paths.
namespace Locations {

// The folder of the main data file, the logs, "Default Configuration" and
// the support files (backups, settings folders). Created on first use.
QString DataFolder();

// The folder of the preferences file and the spelling ignore list.
QString PreferencesFolder();

// Read-only art and help installed with the program.
QString ResourcesFolder();

// A file of the data folder, by its bare name.
QString DataFile(const QString& name);

// A file of the preferences folder, by its bare name.
QString PreferencesFile(const QString& name);

// Tests point the folders somewhere else; an empty text restores the default.
void SetDataFolderForTesting(const QString& path);
void SetPreferencesFolderForTesting(const QString& path);
void SetResourcesFolderForTesting(const QString& path);

} // namespace Locations
