/*
 * Asks a yes/no question or shows an alert, blocking in exec until the window is answered. The
 * Prepare methods fill the window through setup, and init, realinit and AlertInit add the modal
 * wait. The buttons and the time-out finish in answer, Escape and closing in reject; both stop the
 * timer, and init then returns m_result. PrepareAlert and makeNoDefault change the buttons and
 * nothing here changes them back, so use a new window for another form.
 */
#include "ui/ConfirmDlg.h"

#include "core/Globals.h"
#include "core/Prompter.h"
#include "core/Trail.h"
#include "ui/DialogParts.h"
#include "ui/HelpConfirmCont.h"
#include "ui/ShowHelpBtn.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int kConfirmTextWidth = 364;
constexpr int kConfirmTextHeight = 78;
constexpr int kDefaultTimeoutMs = 5000;
// Shared by all these dialogs and read when a timer starts, so a change does not touch one already
// running.
int g_timeoutMs = kDefaultTimeoutMs;
} // namespace

void ConfirmDlg::SetTimeoutForTesting(int milliseconds)
{
    g_timeoutMs = milliseconds > 0 ? milliseconds : kDefaultTimeoutMs;
}

ConfirmDlg::ConfirmDlg(QWidget* parent) : ModalTypeWindow(parent)
{
    QLabel* icon = DialogParts::MakeIcon(this, QSize(84, 78));
    m_prompt = new QLabel(this);
    m_prompt->setWordWrap(true);
    m_prompt->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_prompt->setMinimumSize(kConfirmTextWidth, kConfirmTextHeight);
    // The bar keeps Yes and No at its right end and help at its left end
    // across the whole width of the dialog.
    m_btns = new HelpConfirmCont(this);

    QBoxLayout* top = DialogParts::IconAndPromptRow(icon, m_prompt, 14);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 15);
    layout->setSpacing(14);
    layout->addLayout(top, 1);
    layout->addWidget(m_btns);
    m_ok = m_btns->OKBtn();
    m_cancel = m_btns->CancelBtn();
    m_help = m_btns->Help();
    m_ok->setText(tr("Yes"));
    m_cancel->setText(tr("No"));
    m_help->hide();
    m_timeout = new QTimer(this);
    m_timeout->setSingleShot(true);
    connect(m_timeout, &QTimer::timeout, this, [this] { answer(0); });
    connect(m_btns, &HelpConfirmCont::HandleOKPress, this,
            [this] { TrailHandler("ConfirmDlg.btns.HandleOKPress", [&] { answer(0); }); });
    connect(m_btns, &HelpConfirmCont::HandleCancelPress, this,
            [this] { TrailHandler("ConfirmDlg.btns.HandleCancelPress", [&] { answer(1); }); });
    connect(m_help, &QToolButton::clicked, this, [this] { emit helpRequested(m_helpID, m_helpAnchor); });
}

// The timer is stopped first so that it cannot answer again after a button has. The result is
// stored before done ends the wait in exec.
void ConfirmDlg::answer(int result)
{
    m_timeout->stop();
    m_result = result;
    done(result == 0 ? QDialog::Accepted : QDialog::Rejected);
}

// An alert has no visible "No" but a visible OK, so its result stays 0. The test must come before
// QDialog::reject, which hides the window: both buttons would then count as invisible and an alert
// would get 1 too.
void ConfirmDlg::reject()
{
    // Escape and closing the window answer as "No" does.
    if (m_cancel->isVisible() || !m_ok->isVisible())
        m_result = 1;
    m_timeout->stop();
    QDialog::reject();
}

// m_prompt is null until the constructor makes the label, so an earlier font change goes to the
// base class alone.
void ConfirmDlg::changeEvent(QEvent* event)
{
    ModalTypeWindow::changeEvent(event);
    // Another font needs another height for the same message.
    if (event->type() == QEvent::FontChange && m_prompt)
        DialogParts::FitWrappedLabel(m_prompt, kConfirmTextHeight);
}

void ConfirmDlg::setup(const QString& helpID, const QString& anchorName, const QString& message)
{
    Trail("ConfirmDlg.Setup", [&] {
        m_help->setVisible(!helpID.isEmpty() || !anchorName.isEmpty());
        m_help->HelpID = helpID;
        m_help->AnchorName = anchorName;
        // Kept here besides the button's own copies, because helpRequested sends these.
        m_helpID = helpID;
        m_helpAnchor = anchorName;
        m_prompt->setText(message);
        // A long message grows the window; it never shrinks below its size.
        DialogParts::FitWrappedLabel(m_prompt, kConfirmTextHeight);
        DialogParts::FitToLayout(this);
    });
}

// The time-out starts counting here, before the window is shown.
void ConfirmDlg::PrepareConfirm(const QString& message, const QString& helpID, bool timeOut)
{
    setup(helpID, QString(), message);
    if (timeOut)
        m_timeout->start(g_timeoutMs);
}

int ConfirmDlg::init(const QString& message, bool beep, const QString& helpID, bool timeOut)
{
    return Trail("ConfirmDlg.init", [&] {
        PrepareConfirm(message, helpID, timeOut);
        if (beep)
            Globals::CurrentPrompter().Beep();
        setWindowModality(Qt::ApplicationModal);
        exec();
        // The value of exec would not do: it is QDialog::Accepted, 1, for Yes, where callers
        // expect 0.
        return m_result;
    });
}

void ConfirmDlg::makeNoDefault()
{
    m_ok->setDefault(false);
    m_cancel->setDefault(true);
}

void ConfirmDlg::PrepareRealConfirm(const QString& message)
{
    makeNoDefault();
    PrepareConfirm(message, QString(), false);
}

// Passes no time-out, since one that fired would answer Yes without anyone choosing it.
int ConfirmDlg::realinit(const QString& message)
{
    return Trail("ConfirmDlg.realinit", [&] {
        makeNoDefault();
        return init(message, false, QString(), false);
    });
}

// Hiding "No" also changes the keys: D and N no longer answer, and Escape leaves the result as it
// was.
void ConfirmDlg::PrepareAlert(const QString& message, const QString& helpID, const QString& helpAnchor)
{
    m_ok->setText(tr("OK"));
    m_cancel->hide();
    // The one button sits in the middle of the dialog.
    m_btns->CentreOK();
    setup(helpID, helpAnchor, message);
}

void ConfirmDlg::AlertInit(const QString& message, const QString& helpID, const QString& helpAnchor)
{
    Trail("ConfirmDlg.AlertInit", [&] {
        PrepareAlert(message, helpID, helpAnchor);
        setWindowModality(Qt::ApplicationModal);
        exec();
    });
}

void ConfirmDlg::keyPressEvent(QKeyEvent* event)
{
    TrailHandler("ConfirmDlg.KeyDown", [&] {
        const int key = event->key();
        // "D" (Don't) and "N" (No) answer No, where there is a No to give.
        if ((key == Qt::Key_D || key == Qt::Key_N) && !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
            && m_cancel->isVisible()) {
            // Ctrl and Meta combinations do not get here, but Shift and Alt do. Clicking the
            // button takes the same path as the mouse, so the answer is recorded in one place.
            m_cancel->click();
            event->accept();
            return;
        }
        ModalTypeWindow::keyPressEvent(event);
    });
}
