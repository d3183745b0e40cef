#pragma once

#include <QString>
#include <functional>

// The way from a help button to the help book: the application installs the
// opener (help id, anchor name, a third reference passed on unchanged).
namespace HelpLink {

using Opener = std::function<void(const QString& helpID, const QString& anchor, const QString& third)>;

// Installs the opener; an empty function leaves the buttons without effect.
void SetOpener(Opener opener);

// Opens the help book at the id and anchor ("" or "0": its start page).
void Show(const QString& helpID, const QString& anchor, const QString& third);

} // namespace HelpLink
