#pragma once

#include <QDate>
#include <QWidget>
#include <array>
#include <functional>

class CalendarBtn;
class QLabel;
class SelectAllEditField;
class StartEndDateCC;

// The panel of the LEDES invoice's header data: invoice number, description,
// invoice date, the billing period and the number of the first line item.
// Values go in and come out as text; the owner turns them into the
// invoice's data. The two number fields take digits only (anything else
// sounds the alert); Return and Enter go on to the window's default button.
class LEDESInvoiceInfoContainer : public QWidget {
    Q_OBJECT

public:
    // The text fields' indexes.
    enum Field { kInvoiceNumber = 0, kDescription = 1, kInvoiceDate = 2, kFirstNumber = 3 };

    explicit LEDESInvoiceInfoContainer(QWidget* parent = nullptr);

    // The controls: st(0) "Invoice number:", st(1) "Invoice description:",
    // st(2) "Invoice date:", st(3) "For billings:", st(5) "First item
    // number:" (there is no st(4), which gives null); ef(Field).
    [[nodiscard]] QLabel* st(int index) const;
    [[nodiscard]] SelectAllEditField* ef(int index) const { return m_ef.at(static_cast<size_t>(index)); }
    [[nodiscard]] StartEndDateCC* FromToDates() const { return m_dates; }
    [[nodiscard]] CalendarBtn* CBtn() const { return m_calBtn; }

    // The fields' texts, without surrounding blanks.
    [[nodiscard]] QString InvoiceNumber() const;
    [[nodiscard]] QString InvoiceDescription() const;
    [[nodiscard]] QString InvoiceDate() const;
    [[nodiscard]] QString FirstSequenceNumber() const;
    // The billing period's field texts; a date shown and left untouched
    // comes with its year in full, so it reads back as that very date.
    [[nodiscard]] QString StartDateText() const;
    [[nodiscard]] QString EndDateText() const;

    // Replace a field's text; nothing is interpreted.
    void SetInvoiceNumber(const QString& text);
    void SetInvoiceDate(const QString& text);
    void SetFirstSequenceNum(const QString& text);
    void SetStartDate(const QString& text);
    void SetEndDate(const QString& text);
    // Show a date in the short form and keep it while the field is untouched.
    void SetInvoiceDate(const QDate& date);
    void SetStartDate(const QDate& date);
    void SetEndDate(const QDate& date);

    // Whether all four fields hold some text and both period fields some
    // text besides blanks; whether the texts read as dates is not asked.
    [[nodiscard]] bool FieldsFull() const;
    // What OK still waits for, as the user is told beside it ("OK needs an
    // invoice description."); empty when FieldsFull.
    [[nodiscard]] QString Needs() const;

    // How the calendar button asks for a date: today in, the chosen date
    // out, a null date when the calendar was closed. Tests answer directly.
    using CalendarPicker = std::function<QDate(const QDate& start)>;
    void SetCalendarPicker(CalendarPicker picker) { m_picker = std::move(picker); }
    // The calendar button was pressed: a date chosen replaces the invoice
    // date's text.
    void CBtn_Action();

signals:
    // The text of one of the panel's fields (the period's included) changed.
    void FieldTextChange();

private:
    std::array<QLabel*, 6> m_st{};
    std::array<SelectAllEditField*, 4> m_ef{};
    StartEndDateCC* m_dates = nullptr;
    CalendarBtn* m_calBtn = nullptr;
    CalendarPicker m_picker;
};
