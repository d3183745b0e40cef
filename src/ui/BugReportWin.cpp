/*
 * Shows a failure to the user and collects steps, computer model and e-mail address for a bug
 * report. One window is open at a time: Present creates it, or refreshes it if it is already
 * visible. The buttons copy the fields into the BugReport object, which does the sending or the
 * writing to file. Closing runs through finish, which gives up the shared pointer before the
 * dialog closes and deletes itself.
 */
#include "ui/BugReportWin.h"

#include "core/BugReport.h"
#include "core/Globals.h"
#include "core/Prefs.h"
#include "core/Prompter.h"
#include "ui/DialogParts.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kReportFieldWidth = 332;
constexpr int kExplanationHeight = 161;

// Holds the current window. The QPointer turns null when the window is deleted, and finish clears
// it earlier than that.
QPointer<BugReportWin>& openWindow()
{
    static QPointer<BugReportWin> window;
    return window;
}

} // namespace

// The flags ask for a title bar without the usual close button. The report is a child of the
// window and goes with it, and quitting is a replaceable action that ends the application by
// default.
BugReportWin::BugReportWin(QWidget* parent)
    : ModalTypeWindow(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_report(new BugReport(QString(), this))
    , m_quitAction([] { QCoreApplication::quit(); })
{
    setObjectName(QStringLiteral("BugReportWin"));
    setWindowTitle(QStringLiteral("Bug Report"));
    // The window deletes itself once closed, so a pointer to it must not be kept past that point.
    setAttribute(Qt::WA_DeleteOnClose);
    buildControls();
    DialogParts::FitToLayout(this);
    // The report decides when a sent window may close, and asks for it by this signal.
    connect(m_report, &BugReport::CloseRequested, this, &BugReportWin::finish);
}

BugReportWin::~BugReportWin() = default;

void BugReportWin::buildControls()
{
    m_explanation = new QLabel(BugReport::ExplanationText(), this);
    m_explanation->setObjectName(QStringLiteral("StaticText1"));
    m_explanation->setWordWrap(true);
    m_explanation->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_explanation->setMinimumWidth(kReportFieldWidth);
    DialogParts::UseSmallFont(m_explanation);
    DialogParts::FitWrappedLabel(m_explanation, kExplanationHeight);

    m_steps = new QPlainTextEdit(this);
    m_steps->setObjectName(QStringLiteral("stepsFld"));
    m_steps->setMinimumSize(kReportFieldWidth, 113);
    m_steps->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves to the next field instead of typing a tab into the steps.
    m_steps->setTabChangesFocus(true);
    m_steps->installEventFilter(this);

    auto* modelLabel = new QLabel(QStringLiteral("Computer model:"), this);
    modelLabel->setObjectName(QStringLiteral("StaticText2"));

    m_model = new QLineEdit(this);
    m_model->setObjectName(QStringLiteral("ModelInfoFld"));
    m_model->setMinimumWidth(kReportFieldWidth);

    auto* emailLabel = new QLabel(QStringLiteral("Your e-mail address:"), this);
    emailLabel->setObjectName(QStringLiteral("StaticText3"));

    m_email = new QLineEdit(this);
    m_email->setObjectName(QStringLiteral("emailFld"));
    m_email->setMinimumWidth(kReportFieldWidth);

    m_quit = new QPushButton(QStringLiteral("Quit"), this);
    m_quit->setObjectName(QStringLiteral("QuitBtn"));
    // Without this, a dialog button that has focus would take over Return from Send.
    m_quit->setAutoDefault(false);

    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("pb1"));
    m_cancel->setAutoDefault(false);

    m_send = new QPushButton(QStringLiteral("Send"), this);
    m_send->setObjectName(QStringLiteral("pb0"));
    m_send->setDefault(true);
    // Disabled until onEmailChanged sees an address that can be sent to.
    m_send->setEnabled(false);

    // Quit at the left end, away from Cancel and Send at the right end.
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    buttons->addWidget(m_quit);
    buttons->addStretch(1);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_send);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 14, 20, 20);
    layout->setSpacing(12);
    layout->addWidget(m_explanation);
    layout->addWidget(m_steps, 1);
    layout->addWidget(modelLabel);
    layout->addWidget(m_model);
    layout->addWidget(emailLabel);
    layout->addWidget(m_email);
    layout->addSpacing(11);
    layout->addLayout(buttons);

    // Tab goes from the steps to the address and only then to the model, unlike the order on
    // screen.
    setTabOrder(m_steps, m_email);
    setTabOrder(m_email, m_model);
    setTabOrder(m_model, m_send);
    setTabOrder(m_send, m_cancel);
    setTabOrder(m_cancel, m_quit);

    // textChanged, not textEdited: the address put in by Prepare counts too.
    connect(m_email, &QLineEdit::textChanged, this, &BugReportWin::onEmailChanged);
    connect(m_send, &QPushButton::clicked, this, &BugReportWin::onSend);
    connect(m_cancel, &QPushButton::clicked, this, &BugReportWin::onCancel);
    connect(m_quit, &QPushButton::clicked, this, &BugReportWin::onQuit);
}

BugReportWin* BugReportWin::Instance()
{
    if (openWindow().isNull())
        openWindow() = new BugReportWin();
    return openWindow().data();
}

void BugReportWin::Present(const QString& failureText)
{
    BugReportWin* window = Instance();
    // A visible window is already running its own exec, so a further failure only refreshes its
    // contents and does not start a second loop.
    if (window->isVisible()) {
        window->Prepare(failureText);
        return;
    }
    window->init(failureText);
}

bool BugReportWin::init(const QString& failureText)
{
    Prepare(failureText);
    exec();
    // The result is false however the window was closed.
    return false;
}

void BugReportWin::Prepare(const QString& failureText)
{
    m_report->SetFailureText(failureText);
    m_email->setText(Prefs::StringPrefs(Prefs::kBugReportEmail));
    // Beeps once per window, so failures that arrive while it is open update it silently.
    if (!m_hasBeeped) {
        Globals::CurrentPrompter().Beep();
        m_hasBeeped = true;
    }
}

// Must run before the report is sent or written, since the report sees only what is copied here.
void BugReportWin::takeInput()
{
    m_report->SetSteps(m_steps->toPlainText());
    m_report->SetModel(m_model->text());
    m_report->SetEmail(m_email->text());
}

void BugReportWin::finish()
{
    // The next failure gets a fresh window, not this closing one.
    if (openWindow() == this)
        openWindow().clear();
    // done() closes without a close event, so closing never counts as a
    // second Cancel.
    ModalTypeWindow::done(QDialog::Rejected);
}

// Doesn't close the window itself; that waits for the report's CloseRequested.
void BugReportWin::onSend()
{
    takeInput();
    m_report->SendBugReport();
}

// Cancelling still keeps the report, written to a file with whatever was filled in.
void BugReportWin::onCancel()
{
    takeInput();
    m_report->WriteBugFile();
    finish();
}

// Escape reaches a dialog as reject, so it writes the file just as the Cancel button does. finish
// calls the base done directly and therefore doesn't come back through here.
void BugReportWin::reject()
{
    onCancel();
}

void BugReportWin::onQuit()
{
    // Whatever ending the application raises ends here quietly.
    try {
        // An empty action is skipped, and the window then simply closes.
        if (m_quitAction)
            m_quitAction();
        finish();
    } catch (...) {
    }
}

void BugReportWin::onEmailChanged(const QString& text)
{
    m_send->setEnabled(BugReport::IsSendableEmail(text));
}

void BugReportWin::changeEvent(QEvent* event)
{
    ModalTypeWindow::changeEvent(event);
    // Another font needs another height for the same explanation.
    if (event->type() == QEvent::FontChange && m_explanation)
        DialogParts::FitWrappedLabel(m_explanation, kExplanationHeight);
}

bool BugReportWin::eventFilter(QObject* watched, QEvent* event)
{
    // Enter in the steps sends; Return stays a line break.
    if (watched == m_steps && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter) {
        // A click on a disabled button does nothing, so without a sendable address Enter is used
        // up and nothing is sent.
        m_send->click();
        return true;
    }
    return ModalTypeWindow::eventFilter(watched, event);
}
