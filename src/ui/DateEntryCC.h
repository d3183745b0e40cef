#pragma once

#include <QDate>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

class CalendarBtn;
class NoCREditField;
class OKCancelCC;
class QKeyEvent;
class QLabel;
class QToolButton;

// The panel for typing one date: a prompt, the date field, the calendar
// button, "-" and "+" (one day back and on), "Today" and OK/Cancel. Its host
// window embeds it, calls Init and closes itself when the panel raises
// CloseMe. OK on a text that is no date tells the user and leaves the panel
// open, so the date handed back is always the one the field shows.
class DateEntryCC : public QWidget {
    Q_OBJECT

public:
    explicit DateEntryCC(QWidget* parent = nullptr);

    // Fills the panel with the first text, runs its host window modally and
    // returns the date CloseMe carried (null after Cancel).
    QDate Init(const QString& initialText);
    // Everything Init does before the host runs.
    void Prepare(const QString& initialText);

    // The latest result: the date accepted by OK or picked in the calendar;
    // null after Cancel.
    [[nodiscard]] const QDate& Result() const { return m_result; }

    // Steps the field's date by days (an empty field from today); the alert
    // sound and no change when the field holds no date.
    void ChangeDate(int days);
    void IncreaseDate() { ChangeDate(1); }
    void DecreaseDate() { ChangeDate(-1); }
    // OK is enabled exactly when the field holds some text.
    void EnableOKBtn();
    // Puts today's date into the field, all of it selected.
    void HandleTodayBtnPush();
    // The panel's Ctrl shortcuts; true when the key was used.
    bool CheckKeyDown(const QKeyEvent* key);

    // How the calendar button asks for a date: the field's date (null:
    // today) in, the picked date out, null when none was picked. Tests
    // answer directly.
    using CalendarPicker = std::function<QDate(const QDate& start)>;
    void SetCalendarPicker(CalendarPicker picker) { m_picker = std::move(picker); }
    void calBB_Action();

    [[nodiscard]] QLabel* ST() const { return m_st; }
    [[nodiscard]] NoCREditField* ef() const { return m_ef; }
    [[nodiscard]] CalendarBtn* calBB() const { return m_calBB; }
    // inc(0) is "-", inc(1) is "+".
    [[nodiscard]] QToolButton* inc(int index) const { return m_inc.at(static_cast<size_t>(index)); }
    [[nodiscard]] QToolButton* TodayBtn() const { return m_today; }
    [[nodiscard]] OKCancelCC* btns() const { return m_btns; }

signals:
    // OK with a valid date (that date) or Cancel (a null date).
    void CloseMe(const QDate& date);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void btns_HandleOKPress();
    void btns_HandleCancelPress();
    void TodayBtn_Action();
    bool ef_KeyDown(QKeyEvent* key);
    void showInField(const QDate& date);
    // The date the field stands for: the one it was given while untouched,
    // else its text read; nothing for no date.
    [[nodiscard]] std::optional<QDate> fieldDate() const;

    QLabel* m_st;
    NoCREditField* m_ef;
    CalendarBtn* m_calBB;
    std::array<QToolButton*, 2> m_inc{};
    QToolButton* m_today;
    OKCancelCC* m_btns;

    QDate m_result;
    bool m_altOnTodayPress = false;
    CalendarPicker m_picker;
};
