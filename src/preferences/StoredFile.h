#pragma once

#include "core/PrefsIndex.h"

#include <QString>

class FilePathContainer;

// What a file setting holds at this moment, for showing it. A stored file
// that cannot be reached now (its volume is not mounted, it was moved) is
// still shown, marked as such, and the setting keeps it: only the user's
// own choice replaces it.
struct StoredFile {
    // The stored path, also when it does not resolve now; empty for none.
    QString path;
    // The path resolves now and names an existing item.
    bool available = false;

    [[nodiscard]] static StoredFile Of(Prefs::StringPref pref);

    // The text a path display shows: the path, or the path followed by
    // " (not available now)"; empty for none.
    [[nodiscard]] QString DisplayText() const;

    // Puts the file in the display; one that cannot be reached now is
    // shown by its text only, the display holding no file.
    void ShowIn(FilePathContainer& display) const;
};
