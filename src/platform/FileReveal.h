#pragma once

#include <QString>
#include <functional>

// Shows a file or folder in the desktop's file manager: the freedesktop
// FileManager1.ShowItems call over D-Bus selects the item in its folder;
// without it, the containing folder is opened.
class FileReveal {
public:
    using Revealer = std::function<bool(const QString& path)>;

    // True when the file manager was asked to show the item; false for an
    // empty path, a missing item or when neither way worked.
    static bool Reveal(const QString& path);

    // The folder opened when the file manager cannot select the item.
    [[nodiscard]] static QString FallbackFolder(const QString& path);

    // Replaces the desktop call (tests must never open a file manager); an
    // empty function restores it.
    static void SetRevealerForTesting(Revealer revealer);
};
