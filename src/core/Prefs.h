#pragma once

#include <QString>

// Every setting of the program, in six fixed-size arrays addressed by index.
// An index outside an array's bounds raises OutOfBoundsException.
namespace Prefs {

constexpr int kShortPrefsMax = 200;
constexpr int kDoublePrefsMax = 100;
constexpr int kBoolPrefsMax = 200;
constexpr int kStringPrefsMax = 125;
constexpr int kBytePrefsMax = 100;
constexpr int kShowFldPrefsMax = 50;

int& ShortPrefs(int index);
double& DoublePrefs(int index);
bool& BoolPrefs(int index);
QString& StringPrefs(int index);
int& BytePrefs(int index);
bool& ShowFldPrefs(int index);

// Gives every array its bounds with every entry 0, false or empty.
void ResetArrays();

// Reads the preferences file at start-up (a first run takes over the
// companion program's preferences or sets the defaults, then writes the
// file); false when start-up cannot go on.
bool ReadPrefs();

// Writes the preferences file (and "Default Configuration").
bool WritePrefs();

} // namespace Prefs
