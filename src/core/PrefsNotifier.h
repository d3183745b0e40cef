#pragma once

#include "core/PrefsIndex.h"

#include <QObject>
#include <QString>

// Announces the changes made to the preferences through Prefs::Store, so
// that every control showing one setting follows it. Code that writes the
// arrays by hand announces nothing: the windows that show settings store
// through here.
namespace Prefs {

// The array a change touched.
enum class Array { Short, Double, Bool, String, Byte, ShowFld };

class Notifier : public QObject {
    Q_OBJECT
public:
    // The one notifier of the program.
    static Notifier& Instance();

Q_SIGNALS:
    // The entry index of the array now holds another value.
    void Changed(Prefs::Array array, int index);

private:
    Notifier() = default;
};

// Store the value and announce it when it differs from the stored one;
// true when it changed.
bool Store(BoolPref pref, bool value);
bool Store(BytePref pref, int value);
bool Store(ShortPref pref, int value);
bool Store(DoublePref pref, double value);
bool Store(StringPref pref, const QString& value);
bool Store(ShowFldPref pref, bool value);

} // namespace Prefs
