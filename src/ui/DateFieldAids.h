#pragma once

#include "ui/SelectAllEditField.h"

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

class CalendarBtn;
class QAbstractButton;
class QHBoxLayout;
class QPoint;
class QPushButton;
class QWidget;

// The aids beside a dialog's pair of date fields: the calendar button and
// the one-day steps act on the date field that has the focus and are
// enabled only while one has it; a date field that loses the focus shows a
// readable date in the short date form, and text it cannot read stays for a
// correction while the user is told. The report setup, QuickReport,
// QuickInvoice and invoice setup dialogs share it. The fields are the
// program's own (SelectAllEditField) or one-line fields (QLineEdit).
class DateFieldAids : public QObject {
    Q_OBJECT

public:
    // owner names the dialog in the error trail ("ReportSetupDlg"); today is
    // the dialog's clock. The widgets are the dialog's; none takes the focus
    // from a date field.
    DateFieldAids(const QString& owner, QWidget* from, QWidget* to, CalendarBtn* calendar, QAbstractButton* plus,
                  QAbstractButton* minus, std::function<QDate()> today, QObject* parent);

    // A one-day step button ("+" or "-"): bold, narrow, never taking the
    // focus, disabled until a date field has it.
    [[nodiscard]] static QPushButton* StepButton(const QString& caption, const QString& tip, QWidget* parent);

    // The row of the two dates and their aids, left to right: the labels
    // and fields, the quick date selector, the calendar and the steps;
    // afterTo (may be null) stands right after the second field.
    [[nodiscard]] QHBoxLayout* Row(QWidget* fromLabel, QWidget* toLabel, QWidget* dateSelector,
                                   QWidget* afterTo = nullptr) const;

    // The date field that has the focus; null when none has.
    [[nodiscard]] QWidget* Field() const { return m_dateFld; }
    // The same, where the fields are the program's own.
    [[nodiscard]] SelectAllEditField* DateFld() const { return qobject_cast<SelectAllEditField*>(m_dateFld.data()); }
    // Records the focused date field and enables the aids, or disables them
    // for none.
    void SetDateFld(QWidget* field);
    // Plus (1) or minus (-1) one day in the focused field; an empty field
    // steps from today.
    void IncrementDate(int days);
    // The text of a date field after stepping by days: an empty field steps
    // from today, so minus gives yesterday; nothing for text that is no date
    // (the field then stays as it is).
    [[nodiscard]] static std::optional<QString> Stepped(const QString& text, int days, const QDate& today);
    // The calendar at the pointer, from the focused field's date (or
    // today); the chosen date goes into that field.
    void CalBtn_MouseDown();
    // The calendar that asks for a date; tests put their own in place of
    // the pop-up calendar.
    using CalendarPicker = std::function<QDate(const QDate& start, const QPoint& globalPos)>;
    void SetCalendarPicker(CalendarPicker picker) { m_picker = std::move(picker); }
    // A date field lost the focus: a date is written in the short form; a
    // bad one stays and, with tell, the user is told once the focus has
    // moved on.
    void LostFocus(QWidget* field, bool tell = true);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The error trail's label of one of the aids' events.
    [[nodiscard]] const char* label(const char* event) const;

    QByteArray m_owner;
    QHash<QByteArray, QByteArray> m_labels;
    QPointer<QWidget> m_from;
    QPointer<QWidget> m_to;
    QPointer<CalendarBtn> m_calendar;
    QPointer<QAbstractButton> m_plus;
    QPointer<QAbstractButton> m_minus;
    std::function<QDate()> m_today;
    QPointer<QWidget> m_dateFld;
    CalendarPicker m_picker;
};
