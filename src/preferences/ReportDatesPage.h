#pragma once

#include "preferences/PrefsPage.h"

#include <QList>

class DayPop;
class QLabel;
class QRadioButton;

// Page 10, "Report dates": the dates the report setup dialogs propose, and
// for the current week the weekday it starts on.
class ReportDatesPage : public PrefsPage {
    Q_OBJECT
public:
    explicit ReportDatesPage(QWidget* parent = nullptr);

    // The rule buttons, rule 0 to 3.
    [[nodiscard]] const QList<QRadioButton*>& RuleButtons() const { return m_rules; }
    [[nodiscard]] DayPop* DaysPop() const { return m_days; }
    [[nodiscard]] QLabel* StartingWith() const { return m_startingWith; }

    // The rule whose weekday counts: the current week.
    static constexpr int kWeekRule = 3;

private:
    void setWeekControls();

    QList<QRadioButton*> m_rules;
    QLabel* m_startingWith;
    DayPop* m_days;
};
