#include "core/PrefsNotifier.h"

#include "core/Prefs.h"

namespace Prefs {

namespace {

template <typename T>
bool storeAt(T& slot, const T& value, Array array, int index)
{
    if (slot == value)
        return false;
    slot = value;
    Q_EMIT Notifier::Instance().Changed(array, index);
    return true;
}

} // namespace

Notifier& Notifier::Instance()
{
    static Notifier notifier;
    return notifier;
}

bool Store(BoolPref pref, bool value) { return storeAt(BoolPrefs(pref), value, Array::Bool, pref.index); }
bool Store(BytePref pref, int value) { return storeAt(BytePrefs(pref), value, Array::Byte, pref.index); }
bool Store(ShortPref pref, int value) { return storeAt(ShortPrefs(pref), value, Array::Short, pref.index); }
bool Store(DoublePref pref, double value) { return storeAt(DoublePrefs(pref), value, Array::Double, pref.index); }
bool Store(StringPref pref, const QString& value)
{
    return storeAt(StringPrefs(pref), value, Array::String, pref.index);
}
bool Store(ShowFldPref pref, bool value) { return storeAt(ShowFldPrefs(pref), value, Array::ShowFld, pref.index); }

} // namespace Prefs
