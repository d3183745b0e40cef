/*
 * Ties one calendar button and two step buttons to whichever of two date fields has the focus.
 * Focus arrives through the GotFocus signal of a SelectAllEditField or, for other fields, through
 * the event filter, and both paths end in SetDateFld, which records the field and enables the
 * buttons. A click reads the recorded field through DateFieldMemory, works out a new date and
 * shows it there. Leaving the field rewrites a readable date and then clears the record. The
 * buttons must therefore refuse the focus: a click that took it would clear the record before its
 * handler ran.
 */
#include "ui/DateFieldAids.h"

#include "core/Globals.h"
#include "core/Trail.h"
#include "core/UtilitiesDates.h"
#include "ui/CalendarBtn.h"
#include "ui/CalendarWindow.h"
#include "ui/DateEntryRules.h"
#include "ui/DateFieldMemory.h"
#include "ui/DateFieldTeller.h"
#include "ui/SelectAllEditField.h"
#include "ui/TextControl.h"

#include <QAbstractButton>
#include <QCursor>
#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QFocusEvent>

DateFieldAids::DateFieldAids(const QString& owner, QWidget* from, QWidget* to, CalendarBtn* calendar,
                             QAbstractButton* plus, QAbstractButton* minus, std::function<QDate()> today,
                             QObject* parent)
    : QObject(parent), m_owner(owner.toUtf8()), m_from(from), m_to(to), m_calendar(calendar), m_plus(plus), m_minus(minus),
      m_today(std::move(today))
{
    // Each key is an event suffix and each value the owner followed by it, so "ReportSetupDlg"
    // gives "ReportSetupDlg.PlusBtn.Action". A suffix passed to label() has to be in this list to
    // be found.
    for (const char* event : {".DateFld.GotFocus", ".DateFld.LostFocus", ".CalBtn.MouseDown", ".PlusBtn.Action",
                              ".MinusBtn.Action", ".IncrementDate"})
        m_labels.insert(QByteArray(event), m_owner + event);
    for (QWidget* field : {from, to}) {
        // The filter goes on both kinds of field, because the loss of focus is handled there even
        // for fields that announce their focus by signal.
        field->installEventFilter(this);
        // The program's own field tells of the focus before it selects its
        // text; a one-line field is watched for it.
        if (auto* own = qobject_cast<SelectAllEditField*>(field))
            connect(own, &SelectAllEditField::GotFocus, this,
                    [this, field] { TrailHandler(label(".DateFld.GotFocus"), [&] { SetDateFld(field); }); });
    }
    for (QAbstractButton* button : {static_cast<QAbstractButton*>(calendar), plus, minus}) {
        button->setFocusPolicy(Qt::NoFocus);
        button->setEnabled(false);
    }
    connect(calendar, &QAbstractButton::clicked, this,
            [this] { TrailHandler(label(".CalBtn.MouseDown"), [&] { CalBtn_MouseDown(); }); });
    connect(plus, &QAbstractButton::clicked, this,
            [this] { TrailHandler(label(".PlusBtn.Action"), [&] { IncrementDate(1); }); });
    connect(minus, &QAbstractButton::clicked, this,
            [this] { TrailHandler(label(".MinusBtn.Action"), [&] { IncrementDate(-1); }); });
}

const char* DateFieldAids::label(const char* event) const
{
    // The labels are made once and live as long as the aids.
    const auto found = m_labels.constFind(QByteArray(event));
    // An event that is not in the table still gets a fixed label, so the trail never receives a
    // null pointer.
    return found == m_labels.constEnd() ? "DateFieldAids" : found->constData();
}

QPushButton* DateFieldAids::StepButton(const QString& caption, const QString& tip, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    QFont bold = button->font();
    bold.setBold(true);
    button->setFont(bold);
    button->setToolTip(tip);
    button->setFocusPolicy(Qt::NoFocus);
    // Inside a QDialog a push button is auto-default unless told otherwise, and Enter could then
    // press it.
    button->setAutoDefault(false);
    button->setMinimumSize(20, 22);
    button->setMaximumWidth(28);
    button->setEnabled(false);
    return button;
}

QHBoxLayout* DateFieldAids::Row(QWidget* fromLabel, QWidget* toLabel, QWidget* dateSelector, QWidget* afterTo) const
{
    // The row is made without a parent, so it belongs to the caller until it is set on a widget or
    // added to another layout.
    auto* row = new QHBoxLayout;
    row->addWidget(fromLabel);
    row->addWidget(m_from);
    row->addSpacing(8);
    row->addWidget(toLabel);
    row->addWidget(m_to);
    if (afterTo)
        row->addWidget(afterTo);
    row->addSpacing(8);
    row->addWidget(dateSelector);
    row->addWidget(m_calendar);
    row->addSpacing(8);
    row->addWidget(m_plus);
    row->addWidget(m_minus);
    row->addStretch();
    return row;
}

void DateFieldAids::SetDateFld(QWidget* field)
{
    const bool on = field != nullptr;
    // The buttons belong to the dialog and may be destroyed before this object, so each guarded
    // pointer is tested before use.
    for (QAbstractButton* button : {static_cast<QAbstractButton*>(m_calendar.data()), m_plus.data(), m_minus.data()}) {
        if (button)
            button->setEnabled(on);
    }
    m_dateFld = field;
}

std::optional<QString> DateFieldAids::Stepped(const QString& text, int days, const QDate& today)
{
    // Works on text alone, so a short year is read as if typed; IncrementDate goes through
    // DateFieldMemory and keeps the century. With today at 1 March 2023, empty text and -1 day
    // give 28 February 2023.
    if (text.isEmpty())
        return Utilities::ShortDateText(today.addDays(days));
    QDate date;
    if (!Utilities::validDate(text, date, 0))
        return std::nullopt;
    return Utilities::ShortDateText(date.addDays(days));
}

void DateFieldAids::IncrementDate(int days)
{
    Trail(label(".IncrementDate"), [&] {
        if (!m_dateFld)
            return;
        QDate date;
        // Emptiness is tested first because Read also succeeds on a blank field, giving a null
        // date. The isValid test then leaves a field of only spaces untouched. A field on 31
        // December 2024 stepped by 1 shows 1 January 2025.
        if (TextControl::Text(m_dateFld).isEmpty())
            DateFieldMemory::Show(m_dateFld, m_today().addDays(days));
        else if (DateFieldMemory::Read(m_dateFld, date) && date.isValid())
            DateFieldMemory::Show(m_dateFld, date.addDays(days));
    });
}

void DateFieldAids::CalBtn_MouseDown()
{
    // The field is held locally because the focus may leave it while the calendar is open, which
    // clears m_dateFld. The guarded pointer turns null if the field itself is destroyed meanwhile.
    const QPointer<QWidget> field = m_dateFld;
    if (!field)
        return;
    QDate start;
    // Read returns true with a null date for a blank field, so success alone does not give the
    // calendar a date to open on.
    if (!DateFieldMemory::Read(field, start) || !start.isValid())
        start = m_today();
    const QPoint at = QCursor::pos();
    const QDate chosen = m_picker ? m_picker(start, at) : CalendarWindow::Shared()->Init(start, at.x(), at.y());
    // An invalid answer means that no date was chosen, and the field keeps its text.
    if (chosen.isValid() && field)
        DateFieldMemory::Show(field, chosen);
}

void DateFieldAids::LostFocus(QWidget* field, bool tell)
{
    const QString text = TextControl::Text(field);
    // A date the field was given and still shows is kept as it is: reading
    // its short text back could move it to another century.
    if (!text.isEmpty() && !DateFieldMemory::Kept(field)) {
        QDate date;
        // Showing the date also makes it the kept one, so leaving the field again without a change
        // skips this whole branch.
        if (Utilities::validDate(text, date, 0)) {
            DateFieldMemory::Show(field, date);
        } else if (tell) {
            // The typing stays for a correction, and the user is told while
            // the window still shows it.
            DateFieldTeller::TellLater(field);
        }
    }
    // The aids are switched off only if they still belong to this field; if the other field has
    // already been recorded, they stay with it.
    if (m_dateFld == field)
        SetDateFld(nullptr);
}

bool DateFieldAids::eventFilter(QObject* watched, QEvent* event)
{
    // A SelectAllEditField is left out here because its signal already records it; otherwise each
    // arrival would be handled twice.
    if (event->type() == QEvent::FocusIn && (watched == m_from || watched == m_to) &&
        !qobject_cast<SelectAllEditField*>(watched)) {
        auto* field = static_cast<QWidget*>(watched);
        TrailHandler(label(".DateFld.GotFocus"), [&] { SetDateFld(field); });
    }
    if (event->type() == QEvent::FocusOut && (watched == m_from || watched == m_to)) {
        auto* field = static_cast<QWidget*>(watched);
        // Only the user's move to another control tells a bad date, so the
        // date is told once or never.
        const bool moved = DateFieldTeller::MovedOn(static_cast<QFocusEvent*>(event));
        TrailHandler(label(".DateFld.LostFocus"), [&] { LostFocus(field, moved); });
    }
    // The event is passed on rather than consumed, so the field still does its own focus handling.
    return QObject::eventFilter(watched, event);
}
