#pragma once

#include <QString>
#include <functional>

// The page setup as code without windows of its own asks for it (the report
// engine, when no usable page is stored): the application installs the
// runner for as long as it lives. Without one (a run without the
// application, such as a headless one) there is nobody to ask.
namespace PageSetupRequest {

// Runs the page setup on a page-setup text (the stored one when empty); the
// confirmed text, or empty when the user cancelled or no printer can be used.
using Runner = std::function<QString(const QString& setupText)>;

// Installs the runner; an empty function removes it.
void Install(Runner runner);
[[nodiscard]] bool Installed();

// Asks the installed runner; empty when there is none.
QString Run(const QString& setupText);

} // namespace PageSetupRequest
