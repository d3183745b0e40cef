#include "core/FileChooser.h"

#include "core/QtFileChooser.h"

namespace {

std::unique_ptr<FileChooser>& installed()
{
    static std::unique_ptr<FileChooser> chooser = std::make_unique<QtFileChooser>();
    return chooser;
}

} // namespace

namespace Utilities {

std::unique_ptr<FileChooser> SetFileChooser(std::unique_ptr<FileChooser> chooser)
{
    std::unique_ptr<FileChooser> previous = std::move(installed());
    installed() = chooser ? std::move(chooser) : std::make_unique<QtFileChooser>();
    return previous;
}

FileChooser& CurrentFileChooser() { return *installed(); }

} // namespace Utilities
