#include "core/Prefs.h"

#include "core/RuntimeException.h"

#include <array>

namespace {

template <typename T, int Max>
struct PrefArray {
    std::array<T, Max + 1> values{};

    T& at(int index, const char* name)
    {
        if (index < 0 || index > Max)
            throw OutOfBoundsException(QStringLiteral("%1(%2) is out of bounds").arg(QLatin1String(name)).arg(index));
        return values[static_cast<size_t>(index)];
    }
};

PrefArray<int, Prefs::kShortPrefsMax> gShort;
PrefArray<double, Prefs::kDoublePrefsMax> gDouble;
PrefArray<bool, Prefs::kBoolPrefsMax> gBool;
PrefArray<QString, Prefs::kStringPrefsMax> gString;
PrefArray<int, Prefs::kBytePrefsMax> gByte;
PrefArray<bool, Prefs::kShowFldPrefsMax> gShowFld;

int gPrefsVersion = 0;

} // namespace

namespace Prefs {

int& ShortPrefs(int index) { return gShort.at(index, "ShortPrefs"); }
double& DoublePrefs(int index) { return gDouble.at(index, "DoublePrefs"); }
bool& BoolPrefs(int index) { return gBool.at(index, "BoolPrefs"); }
QString& StringPrefs(int index) { return gString.at(index, "StringPrefs"); }
int& BytePrefs(int index) { return gByte.at(index, "BytePrefs"); }
bool& ShowFldPrefs(int index) { return gShowFld.at(index, "ShowFldPrefs"); }

void ResetArrays()
{
    gShort.values.fill(0);
    gDouble.values.fill(0.0);
    gBool.values.fill(false);
    gString.values.fill(QString());
    gByte.values.fill(0);
    gShowFld.values.fill(false);
}

int PrefsVersion() { return gPrefsVersion; }
void SetPrefsVersion(int version) { gPrefsVersion = version; }

} // namespace Prefs
