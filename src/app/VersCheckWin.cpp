/*
 * Shows the progress and result of one update check in a dialog that frees itself after closing.
 * The constructor builds the three panels, connects the check and a separate window timer, and
 * only then starts both. From there either checkFinished() or timeout() moves the window off its
 * progress panel through showPanel(), or done() closes it. A pointer kept in instance() lets
 * Open() find the window again, so the constructor sets it and both done() and the destructor
 * clear it.
 */
#include "app/VersCheckWin.h"

#include "app/App.h"
#include "app/UpdateOffer.h"
#include "app/VersionCheckSettings.h"
#include "core/AppConstants.h"
#include "core/Globals.h"
#include "core/Prompter.h"
#include "core/Trail.h"
#include "ui/DialogParts.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// A QPointer turns null by itself when the window is destroyed, so Existing() cannot hand out a
// dangling pointer.
QPointer<VersCheckWin>& instance()
{
    static QPointer<VersCheckWin> window;
    return window;
}

// A panel of a text and one row of buttons.
QWidget* messagePanel(QLabel*& text, QDialogButtonBox::StandardButton button, QDialog& dialog,
                      const QString& buttonName)
{
    auto* panel = new QWidget;
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    text = new QLabel;
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    text->setMinimumWidth(320);
    layout->addWidget(text, 1);
    auto* buttons = new QDialogButtonBox(button);
    buttons->button(button)->setObjectName(buttonName);
    // Ok has the accept role and Cancel the reject role, so with both signals connected the panel
    // works for either button. Both end in done().
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    return panel;
}

} // namespace

VersCheckWin::VersCheckWin(const QString& serverSetting, const QString& appVersion, VersionCheck::Timing timing,
                           QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("verswin"));
    setWindowTitle(QStringLiteral("Version Check"));
    setWindowModality(Qt::ApplicationModal);
    // Registered here and not in Open(), so that a window made directly through the constructor is
    // found by Existing() too.
    instance() = this;

    m_panels = new QStackedWidget;
    auto* progress = new QWidget;
    auto* progressLayout = new QVBoxLayout(progress);
    progressLayout->setContentsMargins(0, 0, 0, 0);
    m_progressText = new QLabel(QStringLiteral("Checking for latest version"));
    progressLayout->addWidget(m_progressText);
    m_progressBar = new QProgressBar;
    // An empty range makes the bar a busy indicator, as the check has no measurable progress.
    m_progressBar->setRange(0, 0);
    m_progressBar->setTextVisible(false);
    m_progressBar->setMinimumWidth(201);
    progressLayout->addWidget(m_progressBar);
    progressLayout->addStretch(1);
    auto* cancel = new QDialogButtonBox(QDialogButtonBox::Cancel);
    cancel->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("CancelBtn"));
    connect(cancel, &QDialogButtonBox::rejected, this, &QDialog::reject);
    progressLayout->addWidget(cancel);
    // The panels must be added in the order of the Panel enumerators (Progress 0, Outcome 1,
    // TimeOut 2), because CurrentPanel() and showPanel() cast between the index and the
    // enumerator.
    m_panels->addWidget(progress);
    m_panels->addWidget(messagePanel(m_outcomeText, QDialogButtonBox::Ok, *this, QStringLiteral("OutcomeOK")));
    m_panels->addWidget(messagePanel(m_timeoutText, QDialogButtonBox::Ok, *this, QStringLiteral("TimeoutOK")));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_panels);

    m_waitCursor.emplace();

    m_check = new VersionCheck(serverSetting, appVersion, timing, this);
    connect(m_check, &VersionCheck::Finished, this, [this](const VersionCheck::Outcome& outcome) {
        TrailHandler("VersCheckWin.CheckFinished", [&] { checkFinished(outcome); });
    });
    m_timeoutTimer.setSingleShot(true);
    // This limit runs from the window's opening and spans all steps of the check. With the
    // standard timing, a probe answered after 500 ms sends the request at 1500 ms; its own limit
    // would end at 11500 ms, so the window's 10000 ms comes first.
    m_timeoutTimer.setInterval(timing.windowTimeoutMs);
    connect(&m_timeoutTimer, &QTimer::timeout, this, [this] { TrailHandler("VersCheckWin.Timer1", [&] { timeout(); }); });
    m_timeoutTimer.start();
    // Comes last: by now the labels exist and Finished is connected, whatever the outcome.
    m_check->Start();
}

VersCheckWin::~VersCheckWin()
{
    endWaitCursor();
    // After done() a new window may have registered before this one is deleted; its entry must
    // stay.
    if (instance() == this)
        instance() = nullptr;
}

// Returns at once, as show() does not wait for the window to close. An open window is only brought
// forward and its check goes on; no second one starts. The window deletes itself after closing, so
// the pointer should not be kept.
VersCheckWin* VersCheckWin::Open()
{
    return Trail("VersCheckWin.Open", [] {
        VersCheckWin* window = Existing();
        if (!window) {
            window = new VersCheckWin(VersionCheckSettings::UpdateServer(), App::GetVersionCheckVersion(),
                                      VersionCheck::WindowTiming());
        }
        window->show();
        window->raise();
        window->activateWindow();
        return window;
    });
}

VersCheckWin* VersCheckWin::Existing() { return instance().data(); }

QString VersCheckWin::LatestVersionText(bool prerelease)
{
    return QStringLiteral("You are using the latest ") + (prerelease ? QStringLiteral("beta ") : QString()) +
           QStringLiteral("version of ") + AppConstants::kApplicationName() + QLatin1Char('.');
}

QString VersCheckWin::NoVersionInfoText()
{
    return QStringLiteral("There was a problem retrieving the latest ") + AppConstants::kApplicationName() +
           QStringLiteral(" version information. Please try again later.");
}

// The code is the number of a QNetworkReply::NetworkError: HostNotFoundError, 3, ends the text
// with "(3)".
QString VersCheckWin::ErrorText(int code)
{
    return QStringLiteral("There was an error accessing version information: (") + QString::number(code) +
           QLatin1Char(')');
}

QString VersCheckWin::TimeoutText()
{
    return QStringLiteral("Timeout error. Unable to make a connection. Please make sure you are connected to the "
                          "Internet and that your firewall software is not blocking ") +
           AppConstants::kApplicationName() + QStringLiteral(", then try again later.");
}

VersCheckWin::Panel VersCheckWin::CurrentPanel() const { return static_cast<Panel>(m_panels->currentIndex()); }

QString VersCheckWin::MessageText() const
{
    switch (CurrentPanel()) {
    case Panel::Progress:
        return m_progressText->text();
    case Panel::Outcome:
        return m_outcomeText->text();
    case Panel::TimeOut:
        break;
    }
    return m_timeoutText->text();
}

// Runs inside the check's Finished signal. `outcome` belongs to the emitting function and stays
// valid until this returns, even after done().
void VersCheckWin::checkFinished(const VersionCheck::Outcome& outcome)
{
    m_timeoutTimer.stop();
    using Result = VersionCheck::Result;
    switch (outcome.result) {
    case Result::Newer: {
        // The window goes away before the offer is shown; an offer that is
        // being asked already takes the place of this one.
        const QUrl server = m_check->Server().base;
        // done() deletes the window only later, from the event loop, so the rest of this case may
        // still run. Its Abort() finds the check already finished.
        done(QDialog::Accepted);
        UpdateOffer::Present(server, outcome.version, outcome.notes, App::GetVersionCheckVersion());
        return;
    }
    case Result::Current:
        // This build is a final release: "beta " never shows.
        showPanel(Panel::Outcome, LatestVersionText(false), false);
        return;
    case Result::NoVersionInfo:
        showPanel(Panel::Outcome, NoVersionInfoText(), true);
        return;
    case Result::NetworkError:
        showPanel(Panel::Outcome, ErrorText(outcome.errorCode), true);
        return;
    case Result::Refused:
        showPanel(Panel::Outcome, VersionRequest::ProblemText(outcome.problem), true);
        return;
    // Both mean that no answer came, so they share the text of the window's own time limit.
    case Result::Unreachable:
    case Result::TimedOut:
        break;
    }
    showPanel(Panel::TimeOut, TimeoutText(), true);
}

void VersCheckWin::timeout()
{
    // Only a check still in progress can time out; a result already shown stays.
    if (CurrentPanel() != Panel::Progress)
        return;
    // Aborted first, so that a late answer cannot replace the time-out message.
    m_check->Abort();
    showPanel(Panel::TimeOut, TimeoutText(), true);
}

// Meant for the two message panels only: any panel but Outcome gets its text written into the
// time-out label.
void VersCheckWin::showPanel(Panel panel, const QString& text, bool beep)
{
    endWaitCursor();
    (panel == Panel::Outcome ? m_outcomeText : m_timeoutText)->setText(text);
    fitTexts();
    m_panels->setCurrentIndex(static_cast<int>(panel));
    if (beep)
        Globals::CurrentPrompter().Beep();
}

// The null test covers a font change that arrives before the constructor has made the labels.
void VersCheckWin::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // Another font needs another height for the same message.
    if (event->type() == QEvent::FontChange && m_outcomeText)
        fitTexts();
}

void VersCheckWin::fitTexts()
{
    DialogParts::FitWrappedLabel(m_outcomeText, 0);
    DialogParts::FitWrappedLabel(m_timeoutText, 0);
}

// Resetting an empty optional does nothing, so showPanel(), done() and the destructor can each
// call this in any order.
void VersCheckWin::endWaitCursor()
{
    m_waitCursor.reset();
}

// Every way of closing meets here, since accept() and reject() both call done(). The flag makes a
// second call do nothing.
void VersCheckWin::done(int result)
{
    if (m_closing)
        return;
    m_closing = true;
    m_timeoutTimer.stop();
    m_check->Abort();
    endWaitCursor();
    // Cleared before the dialog closes, so that an Open() from here on makes a new window instead
    // of returning this dying one.
    if (instance() == this)
        instance() = nullptr;
    QDialog::done(result);
    // Not a plain delete: done() runs inside signals of the window's own buttons or of its check,
    // which still need their objects when it returns.
    deleteLater();
}
