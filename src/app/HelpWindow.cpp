#include "app/HelpWindow.h"

#include "app/HelpTopics.h"
#include "core/AppConstants.h"
#include "core/Prefs.h"
#include "ui/WindowPlacement.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPointer>
#include <QShortcut>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QPointer<HelpWindow>& shared()
{
    static QPointer<HelpWindow> window;
    return window;
}

constexpr int kHelpWinMinWidth = 480;
constexpr int kHelpWinMinHeight = 360;

QToolButton* pageButton(const QString& caption, const QString& tip, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setText(caption);
    button->setToolTip(tip);
    // The keys do what the buttons do; Tab stays among the page's links.
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}

} // namespace

HelpWindow* HelpWindow::Shared()
{
    if (!shared())
        shared() = new HelpWindow;
    return shared();
}

HelpWindow* HelpWindow::Existing() { return shared(); }

HelpWindow::HelpWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), m_browser(new QTextBrowser(this)),
      m_back(pageButton(QStringLiteral("Back"), QStringLiteral("The page shown before (Alt+Left)"), this)),
      m_forward(pageButton(QStringLiteral("Forward"), QStringLiteral("The page shown after (Alt+Right)"), this)),
      m_contents(pageButton(QStringLiteral("All Topics"), QStringLiteral("The list of every help topic"), this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(AppConstants::kApplicationName() + QStringLiteral(" Help"));
    // Links to other sites leave for the desktop; pages of the help folder
    // stay in this window.
    m_browser->setOpenExternalLinks(true);
    m_browser->setObjectName(QStringLiteral("HelpPage"));
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(6, 4, 6, 0);
    buttons->addWidget(m_back);
    buttons->addWidget(m_forward);
    buttons->addWidget(m_contents);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(buttons);
    layout->addWidget(m_browser);
    setMinimumSize(kHelpWinMinWidth, kHelpWinMinHeight);
    m_back->setEnabled(false);
    m_forward->setEnabled(false);
    connect(m_back, &QToolButton::clicked, m_browser, &QTextBrowser::backward);
    connect(m_forward, &QToolButton::clicked, m_browser, &QTextBrowser::forward);
    connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QToolButton::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QToolButton::setEnabled);
    connect(m_contents, &QToolButton::clicked, this, [this] {
        const QString start = QDir(HelpTopics::Folder()).filePath(HelpTopics::StartPageName());
        if (!HelpTopics::Folder().isEmpty() && QFileInfo(start).isFile())
            m_browser->setSource(QUrl::fromLocalFile(start));
    });
    // The window opens where it was left, at the size it had; the first time
    // at a size that shows a page without scrolling sideways.
    int& width = Prefs::ShortPrefs(Prefs::kHelpWinWidth);
    int& height = Prefs::ShortPrefs(Prefs::kHelpWinHeight);
    if (width <= 0 || height <= 0) {
        width = 640;
        height = 560;
    }
    WindowPlacement::KeepWithSize(*this, Prefs::kHelpWinLeft, Prefs::kHelpWinTop, Prefs::kHelpWinWidth,
                                  Prefs::kHelpWinHeight, QSize(kHelpWinMinWidth, kHelpWinMinHeight));
    // Escape closes the window, as it does a dialog, and so does Ctrl+W.
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        auto* close = new QShortcut(keys, this);
        connect(close, &QShortcut::activated, this, &QWidget::close);
    }
    // Back and forward from anywhere in the window, not only the page.
    auto* back = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Left), this);
    connect(back, &QShortcut::activated, m_browser, &QTextBrowser::backward);
    auto* forward = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Right), this);
    connect(forward, &QShortcut::activated, m_browser, &QTextBrowser::forward);
    setFocusProxy(m_browser);
}

void HelpWindow::ShowPage(const QUrl& page)
{
    // Over a dialog that holds the program's input the window belongs to
    // that dialog, so it takes keys and clicks while the dialog is up (a
    // window of its own would be blocked) and goes with it; otherwise it
    // stands alone.
    QWidget* modal = QApplication::activeModalWidget();
    QWidget* owner = modal && modal != this && !isAncestorOf(modal) ? modal : nullptr;
    if (parentWidget() != owner)
        setParent(owner, windowFlags() | Qt::Window);
    // Shown first, at its own size: a page laid out at another width and
    // then reflowed would leave a section it was scrolled to above the top.
    show();
    if (page.isEmpty()) {
        m_browser->setHtml(QStringLiteral("<html><body><h2>No help for this topic</h2>"
                                          "<p>There is no help page for this topic yet.</p></body></html>"));
    } else {
        m_browser->setSource(page);
    }
    raise();
    activateWindow();
    m_browser->setFocus();
}
