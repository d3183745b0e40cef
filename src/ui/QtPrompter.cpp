#include "ui/QtPrompter.h"

#include "core/UtilitiesNumbers.h"

#include "ui/AlertNoWarnAgainDlg.h"
#include "ui/Asker.h"
#include "ui/AskerSheet.h"
#include "ui/ConfirmDlg.h"
#include "ui/HelpLink.h"
#include "ui/MultiAsker.h"
#include "ui/SelectAllEditField.h"
#include "ui/StatusWin.h"

#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace {
const char* const kYesButton = "qm_yes";

// Makes an alert the active window with the focus on its button as it
// shows. Left to the desktop, the window that raised it (a field that
// refused its text, often while losing the focus) may keep the keyboard for
// a while or for good, and Return would not close the alert. As it hides,
// the keyboard goes back to the window that had it, so the key typed right
// after the alert reaches that window and is not lost between the two.
class AlertFocus final : public QObject {
public:
    AlertFocus(QWidget& alert, QAbstractButton* button) : QObject(&alert), m_alert(alert), m_button(button)
    {
        alert.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &m_alert && event->type() == QEvent::Show) {
            QWidget* before = QApplication::activeWindow();
            m_before = before != &m_alert ? before : nullptr;
            m_alert.raise();
            m_alert.activateWindow();
            QApplication::setActiveWindow(&m_alert);
            if (m_button)
                m_button->setFocus(Qt::ActiveWindowFocusReason);
        } else if (watched == &m_alert && event->type() == QEvent::Hide && m_before && m_before->isVisible()
                   && QApplication::activeWindow() != m_before) {
            m_before->activateWindow();
            QApplication::setActiveWindow(m_before);
        }
        return false;
    }

private:
    QWidget& m_alert;
    QPointer<QAbstractButton> m_button;
    QPointer<QWidget> m_before;
};

} // namespace

void QtPrompter::Beep()
{
    QApplication::beep();
}

void QtPrompter::Alert(const QString& message)
{
    QMessageBox box;
    box.setText(message);
    box.setStandardButtons(QMessageBox::Ok);
    box.setDefaultButton(QMessageBox::Ok);
    new AlertFocus(box, box.button(QMessageBox::Ok));
    box.exec();
}

void QtPrompter::HelpAlert(const QString& message, const QString& helpID, const QString& helpAnchor)
{
    ConfirmDlg dialog;
    new AlertFocus(dialog, dialog.OKButton());
    dialog.AlertInit(message, helpID, helpAnchor);
}

bool QtPrompter::NoWarnAgainAlert(const QString& message, int prefIndex, const QString& caption)
{
    AlertNoWarnAgainDlg dialog;
    new AlertFocus(dialog, dialog.OKButton());
    return dialog.init(message, prefIndex, caption);
}

int QtPrompter::Confirm(const QString& message, const QString& helpID, bool timeOut)
{
    ConfirmDlg dialog;
    return dialog.init(message, false, helpID, timeOut);
}

std::unique_ptr<QMessageBox> QtPrompter::MakeMessageConfirmBox(const QString& message, const QString& explanation,
                                                               QWidget* parent, bool defaultNo)
{
    auto box = std::make_unique<QMessageBox>(parent);
    box->setWindowTitle(message);
    box->setText(message);
    box->setInformativeText(explanation);
    QPushButton* yes = box->addButton(QObject::tr("Yes"), QMessageBox::AcceptRole);
    yes->setObjectName(QLatin1String(kYesButton));
    QPushButton* no = box->addButton(QObject::tr("No"), QMessageBox::RejectRole);
    box->setDefaultButton(defaultNo ? no : yes);
    box->setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    return box;
}

std::unique_ptr<QMessageBox> QtPrompter::MakeRealConfirmBox(const QString& message)
{
    auto box = std::make_unique<QMessageBox>();
    box->setWindowTitle(QObject::tr("Confirm"));
    box->setText(message);
    QPushButton* no = box->addButton(QObject::tr("No"), QMessageBox::AcceptRole);
    QPushButton* yes = box->addButton(QObject::tr("Yes"), QMessageBox::ActionRole);
    yes->setObjectName(QLatin1String(kYesButton));
    box->setDefaultButton(no);
    // Escape answers No, as Return does; Yes takes a click.
    box->setEscapeButton(no);
    // The question may quote a name, shown as typed.
    box->setTextFormat(Qt::PlainText);
    box->setWindowModality(Qt::ApplicationModal);
    return box;
}

bool QtPrompter::AnsweredYes(const QMessageBox& box)
{
    const QAbstractButton* clicked = box.clickedButton();
    return clicked && clicked->objectName() == QLatin1String(kYesButton);
}

bool QtPrompter::MessageConfirm(const QString& message, const QString& explanation, QObject* parent)
{
    auto box = MakeMessageConfirmBox(message, explanation, qobject_cast<QWidget*>(parent));
    box->exec();
    return AnsweredYes(*box);
}

bool QtPrompter::DeleteConfirm(const QString& message, const QString& explanation, QObject* parent)
{
    auto box = MakeMessageConfirmBox(message, explanation, qobject_cast<QWidget*>(parent), true);
    box->exec();
    return AnsweredYes(*box);
}

bool QtPrompter::RealConfirm(const QString& message)
{
    auto box = MakeRealConfirmBox(message);
    box->exec();
    return AnsweredYes(*box);
}

int QtPrompter::SaveConfirm(const QString& message, const QString& explanation, QObject* parentObject,
                            const QString& helpID)
{
    QWidget* parent = qobject_cast<QWidget*>(parentObject);
    QMessageBox box(parent);
    box.setWindowTitle(message);
    box.setText(message);
    box.setInformativeText(explanation);
    QMessageBox::StandardButtons buttons = QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel;
    if (!helpID.isEmpty())
        buttons |= QMessageBox::Help;
    box.setStandardButtons(buttons);
    // The style's own caption ("Discard", "Close without Saving") would not
    // say what is given up.
    box.button(QMessageBox::Discard)->setText(QStringLiteral("Don't Save"));
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    box.setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    // The help button opens the help and asks again: the question is
    // answered only by Save, Don't Save or Cancel.
    int answer = box.exec();
    while (answer == QMessageBox::Help) {
        HelpLink::Show(helpID, QString(), QString());
        answer = box.exec();
    }
    switch (answer) {
    case QMessageBox::Save:
        return kSave;
    case QMessageBox::Discard:
        return kDiscard;
    default:
        return kCancel;
    }
}

QString QtPrompter::Ask(const PromptRequest& request)
{
    QWidget* parent = qobject_cast<QWidget*>(request.parent);
    // A number is asked in the program's number field, sheet or not: it
    // keeps what is typed, and the asker reads the answer whole.
    if (request.numTest && (request.form == PromptRequest::Form::Sheet || request.form == PromptRequest::Form::Modal)) {
        const QString decimal = Utilities::GetDecimalSym();
        return AskerSheet::Shared()->numberInit(request.defaultText, request.prompt,
                                                !decimal.isEmpty() && request.filter.contains(decimal),
                                                request.form == PromptRequest::Form::Sheet ? parent : nullptr);
    }
    switch (request.form) {
    case PromptRequest::Form::Sheet: {
        AskerSheet* sheet = AskerSheet::Shared();
        sheet->SetDontAllow(request.dontAllow);
        sheet->SetFilter(request.filter);
        sheet->SetLimit(request.limit);
        return sheet->init(request.defaultText, request.prompt, parent, request.allowEmpty, false);
    }
    case PromptRequest::Form::Note:
        return Asker::Shared()->noteInit(request.prompt, request.defaultText, parent);
    case PromptRequest::Form::MultiLine: {
        MultiAsker* dialog = MultiAsker::Shared();
        dialog->SetDontAllow(request.dontAllow);
        dialog->SetLimit(request.limit);
        if (!request.filter.isEmpty())
            dialog->SetFilter(request.filter);
        return dialog->init(request.defaultText, request.prompt, request.allowEmpty);
    }
    case PromptRequest::Form::Modal:
        break;
    }
    Asker* dialog = Asker::Shared();
    dialog->ef()->SetDontAllow(request.dontAllow);
    dialog->ef()->SetFilter(request.filter);
    dialog->ef()->SetLimit(request.limit);
    return dialog->init(request.defaultText, request.prompt, request.title, false, request.allowEmpty);
}

void QtPrompter::ShowStatus(const QString& text)
{
    StatusWin::Shared()->ShowText(text);
}

void QtPrompter::CloseStatus()
{
    StatusWin::CloseShared();
}
