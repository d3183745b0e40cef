#include "core/FileChooser.h"

namespace {

// Until the application installs its dialogs, every choice is cancelled:
// nothing may block on a window that cannot be shown.
class NoFileChooser final : public FileChooser {
public:
    QString OpenFile(const QStringList&, const QString&) override { return {}; }
    QString SaveFile(const QStringList&, const QString&, const QString&, const QString&) override { return {}; }
};

std::unique_ptr<FileChooser>& installedChooser()
{
    static std::unique_ptr<FileChooser> chooser = std::make_unique<NoFileChooser>();
    return chooser;
}

} // namespace

namespace Utilities {

std::unique_ptr<FileChooser> SetFileChooser(std::unique_ptr<FileChooser> chooser)
{
    std::unique_ptr<FileChooser> previous = std::move(installedChooser());
    installedChooser() = chooser ? std::move(chooser) : std::make_unique<NoFileChooser>();
    return previous;
}

FileChooser& CurrentFileChooser() { return *installedChooser(); }

} // namespace Utilities
