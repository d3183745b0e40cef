#pragma once

#include <QUrl>
#include <functional>

// Opening help pages: in the desktop's web browser when one is set, else in
// the program's own help window.
namespace HelpViewer {

// Whether the desktop names a web browser: the BROWSER variable is set, or
// the desktop's default application for HTML pages is known
// (`xdg-mime query default text/html` names one). Without either, opening a
// page would reach no browser, or a program that cannot show it.
[[nodiscard]] bool DesktopBrowserSet();

// Tests decide the answer of DesktopBrowserSet; an empty function restores it.
void SetBrowserCheckForTesting(std::function<bool()> check);

// Opens the page (an empty URL: the no-help text) in the browser when one is
// set and takes it, else in the help window.
void Open(const QUrl& page);

} // namespace HelpViewer
