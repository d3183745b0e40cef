/*
 * Decides whether leaving a date field calls for an alert about unreadable text, and delays that
 * alert until the focus change is over. For a watched field, FocusOut runs through MovedOn and
 * Unreadable to TellLater, which carries the text and a guarded field pointer to the delayed call.
 * DateFieldAids calls MovedOn and TellLater itself, so a field handled by both would have two
 * alerts queued. TellKey stands apart and answers single keystrokes at once.
 */
#include "ui/DateFieldTeller.h"

#include "core/Globals.h"
#include "core/Prompter.h"
#include "core/Trail.h"
#include "core/UtilitiesDates.h"
#include "ui/DateEntryRules.h"
#include "ui/DateFieldMemory.h"
#include "ui/NumberFieldHint.h"
#include "ui/OKCancelCC.h"
#include "ui/TextControl.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

DateFieldTeller::DateFieldTeller(QWidget* field) : QObject(field)
{
    setObjectName(QStringLiteral("DateFieldTeller"));
    field->installEventFilter(this);
}

void DateFieldTeller::Watch(QWidget* field)
{
    // A second call for the same field adds nothing; two filters would queue the alert twice.
    if (field && !field->findChild<DateFieldTeller*>(QStringLiteral("DateFieldTeller"), Qt::FindDirectChildrenOnly))
        new DateFieldTeller(field);
}

bool DateFieldTeller::MovedOn(const QFocusEvent* event)
{
    const Qt::FocusReason reason = event->reason();
    // Tab and Backtab leave the field whatever comes next, OK and Cancel too.
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
        return true;
    // Other reasons, such as a change of active window or an opening popup, are not a move by the
    // user within the window.
    if (reason != Qt::MouseFocusReason && reason != Qt::ShortcutFocusReason)
        return false;
    // A click or a shortcut that goes to OK or Cancel presses it: OK judges
    // the dates itself and Cancel gives them up.
    const QWidget* now = QApplication::focusWidget();
    // The application's focus widget is already the new one when FocusOut is delivered. If there
    // is none, no OK or Cancel was reached and the move counts.
    if (!now)
        return true;
    // Only the direct parent is examined, so a button is recognised when it sits immediately in
    // the OK/Cancel control or the button box.
    const QWidget* holder = now->parentWidget();
    if (qobject_cast<const OKCancelCC*>(holder))
        return false;
    if (const auto* row = qobject_cast<const QDialogButtonBox*>(holder)) {
        auto* button = qobject_cast<QAbstractButton*>(const_cast<QWidget*>(now));
        const QDialogButtonBox::ButtonRole role = button ? row->buttonRole(button) : QDialogButtonBox::InvalidRole;
        // Buttons of other roles, such as Help or Apply, count as an ordinary move.
        if (role == QDialogButtonBox::AcceptRole || role == QDialogButtonBox::RejectRole)
            return false;
    }
    return true;
}

bool DateFieldTeller::Unreadable(const QWidget* field)
{
    const QString text = TextControl::Text(field);
    if (text.trimmed().isEmpty() || DateFieldMemory::Kept(field))
        return false;
    QDate date;
    return !Utilities::validDate(text, date, 0);
}

void DateFieldTeller::TellLater(QWidget* field)
{
    const QString text = TextControl::Text(field);
    const QPointer<QWidget> kept(field);
    // A zero timer runs once control is back in the event loop, after the focus has settled. With
    // the field as its context, the call is dropped if the field is destroyed.
    QTimer::singleShot(0, field, [text, kept] {
        // The text may have been changed or the window closed since the call was queued, and the
        // alert would then be out of date.
        if (!kept || TextControl::Text(kept) != text || !kept->isVisible())
            return;
        Globals::MyAlert(DateEntryRules::NotADateMessage(text), true);
        // The text is corrected where it was typed.
        if (kept && kept->isVisible()) {
            kept->setFocus(Qt::OtherFocusReason);
            TextControl::SelectAll(kept);
        }
    });
}

void DateFieldTeller::TellKey(QWidget* field, const QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return;
    const auto* key = static_cast<const QKeyEvent*>(event);
    const QString text = key->text();
    // Keys that type nothing are passed over: codes below 32 such as Backspace, Tab and Enter, 127
    // for Delete, and shortcuts such as Ctrl+A. A space is 32 and goes on to the check.
    if (text.isEmpty() || text.at(0).unicode() < 32 || text.at(0).unicode() == 127
        || (key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)))
        return;
    if (DateEntryRules::TypesDateCharacter(text))
        return;
    Globals::CurrentPrompter().Beep();
    NumberFieldHint::Show(field, DateEntryRules::Takes());
}

bool DateFieldTeller::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        auto* field = static_cast<QWidget*>(watched);
        TrailHandler("DateFieldTeller.LostFocus", [&] {
            if (MovedOn(static_cast<QFocusEvent*>(event)) && Unreadable(field))
                TellLater(field);
        });
    }
    return QObject::eventFilter(watched, event);
}
