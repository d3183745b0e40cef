#pragma once

#include <QString>
#include <QStringList>
#include <memory>

// The open and save dialogs behind every file choice. The application
// installs the Qt dialogs (QtFileChooser) at start-up; tests install a
// chooser that answers from a script, so no test waits on a dialog.
class FileChooser {
public:
    virtual ~FileChooser() = default;

    // An existing file chosen by the user, or empty when cancelled. An empty
    // list of name filters lets every file be chosen.
    virtual QString OpenFile(const QStringList& nameFilters, const QString& prompt) = 0;

    // The file to write chosen by the user (the dialog asks before replacing
    // an existing one), or empty when cancelled.
    virtual QString SaveFile(const QStringList& nameFilters, const QString& prompt, const QString& suggestedName,
                             const QString& title) = 0;

    // An existing folder chosen by the user, or empty when cancelled (and
    // from a chooser that offers no folders).
    virtual QString ChooseFolder(const QString& prompt)
    {
        Q_UNUSED(prompt);
        return {};
    }
};

namespace Utilities {

// Installs the chooser and returns the one it replaces; null restores the
// stand-in, which shows nothing and answers every choice as cancelled.
std::unique_ptr<FileChooser> SetFileChooser(std::unique_ptr<FileChooser> chooser);
FileChooser& CurrentFileChooser();

} // namespace Utilities
