#include "app/HelpWindow.h"

#include "core/AppConstants.h"

#include <QPointer>
#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

QPointer<HelpWindow>& shared()
{
    static QPointer<HelpWindow> window;
    return window;
}

} // namespace

HelpWindow* HelpWindow::Shared()
{
    if (!shared())
        shared() = new HelpWindow;
    return shared();
}

HelpWindow* HelpWindow::Existing() { return shared(); }

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window), m_browser(new QTextBrowser(this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(AppConstants::kApplicationName() + QStringLiteral(" Help"));
    // Links to other sites leave for the desktop; pages of the help folder
    // stay in this window.
    m_browser->setOpenExternalLinks(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
    m_browser->setMinimumSize(480, 360);
    resize(640, 560);
    // Escape closes the window, as it does a dialog.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
}

void HelpWindow::ShowPage(const QUrl& page)
{
    if (page.isEmpty()) {
        m_browser->setHtml(QStringLiteral("<html><body><h2>No help for this topic</h2>"
                                          "<p>There is no help page for this topic yet.</p></body></html>"));
    } else {
        m_browser->setSource(page);
    }
    show();
    raise();
    activateWindow();
}
