#pragma once

#include <QDate>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>

class CalendarBtn;
class DateSelector;
class QKeyEvent;
class QLabel;


// A panel for entering a date range: "From:", a start-date field, "to:", an
// end-date field, the quick date-range selector and a calendar button for
// the field that has the focus. The fields take only digits and the date
// separator when typed; a pasted or dropped date in another form is written
// in theirs, any other pasted text is refused whole. A date is checked and
// written out in full when its field loses the focus. The panel never hands
// back a date its field no longer shows: an empty or unreadable field reads
// as no date, and UnreadableField names a field whose text is no date.
class StartEndDateCC : public QWidget {
    Q_OBJECT

public:
    // The date fields' smallest width at the designed font.
    static constexpr int kFieldWidth = 84;

    explicit StartEndDateCC(QWidget* parent = nullptr);

    // Shows and keeps both dates, then selects the whole start text.
    void initDates(const QDate& start, const QDate& end);

    // The date the start (end) field shows, read afresh from its text; a null
    // date when the field is empty or holds no valid date.
    [[nodiscard]] QDate StartDate();
    [[nodiscard]] QDate EndDate();

    // True when both fields hold some text (valid dates or not).
    [[nodiscard]] bool FullFields() const;

    // The first field (0 start, 1 end) that holds text that is no date;
    // -1 when each field is empty or holds a date.
    [[nodiscard]] int UnreadableField() const;

    // The controls: st(0) "From:", st(1) "to:", dFld(0) start, dFld(1) end.
    [[nodiscard]] QLabel* st(int index) const { return m_st.at(index); }
    [[nodiscard]] QLineEdit* dFld(int index) const { return m_dFld.at(index); }
    [[nodiscard]] CalendarBtn* CalBtn() const { return m_calBtn; }
    [[nodiscard]] DateSelector* DateSel() const { return m_dateSel; }

    // The date field the calendar button works on; null when none.
    [[nodiscard]] QLineEdit* ActiveFld() const { return m_activeFld; }

    // How the calendar asks for a date: the start date (null: today) in, the
    // chosen date out, a null date when cancelled. Tests answer directly.
    using CalendarPicker = std::function<QDate(const QDate& start)>;
    void SetCalendarPicker(CalendarPicker picker) { m_picker = std::move(picker); }

    // The calendar button was pressed: asks the calendar for a date for the
    // active field and writes the answer into it.
    void CalBtn_Action();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    [[nodiscard]] int indexOf(const QObject* field) const;
    void dFld_GotFocus(int index);
    [[nodiscard]] bool dFld_KeyDown(const QKeyEvent* key) const;
    void dFld_LostFocus(int index);
    // Reads the field's text; a valid date is written out in full and kept,
    // anything else leaves the side without a date. True when valid.
    bool SetDate(int index, const QString& text);
    void storeDate(int index, const QDate& date);

    std::array<QLabel*, 2> m_st{};
    std::array<QLineEdit*, 2> m_dFld{};
    CalendarBtn* m_calBtn = nullptr;
    DateSelector* m_dateSel = nullptr;

    QPointer<QLineEdit> m_activeFld;
    QDate m_startDate;
    QDate m_endDate;
    bool m_showingCalendar = false;
    CalendarPicker m_picker;
};
