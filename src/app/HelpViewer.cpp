/*
 * Hands a help page to the desktop's browser, and falls back to the program's help window when no
 * browser is known, the URL is empty or the hand-over fails.
 */
#include "app/HelpViewer.h"

#include "app/HelpWindow.h"
#include "core/Trail.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>

namespace {

std::function<bool()>& browserCheck()
{
    static std::function<bool()> check;
    return check;
}

// The desktop's default application for HTML pages, asked of xdg-mime.
bool defaultHtmlHandlerSet()
{
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty())
        return false;
    QProcess query;
    query.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("text/html")});
    // This blocks the caller for up to three seconds, then up to one more for the killed process
    // to end; a timeout or a failed start counts as no handler.
    if (!query.waitForFinished(3000)) {
        query.kill();
        query.waitForFinished(1000);
        return false;
    }
    return query.exitCode() == 0 && !query.readAllStandardOutput().trimmed().isEmpty();
}

} // namespace

namespace HelpViewer {

bool DesktopBrowserSet()
{
    return Trail("HelpViewer.DesktopBrowserSet", [&] {
        // A check set by a test comes first, so neither the environment nor xdg-mime is consulted
        // then.
        if (browserCheck())
            return browserCheck()();
        if (!qEnvironmentVariableIsEmpty("BROWSER"))
            return true;
        return defaultHtmlHandlerSet();
    });
}

void SetBrowserCheckForTesting(std::function<bool()> check) { browserCheck() = std::move(check); }

void Open(const QUrl& page)
{
    Trail("HelpViewer.Open", [&] {
        if (!page.isEmpty() && DesktopBrowserSet() && QDesktopServices::openUrl(page))
            return;
        HelpWindow::Shared()->ShowPage(page);
    });
}

} // namespace HelpViewer
