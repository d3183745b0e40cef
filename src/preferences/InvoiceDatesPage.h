#pragma once

#include "preferences/PrefsPage.h"

#include <QList>

class DayPop;
class QLabel;
class QRadioButton;

// Page 15, "Invoice dates": the billing period a new invoice proposes and
// the first day of the week of the week periods. The weekday is offered
// only while a week period (or a project's or the last invoice's dates) is
// chosen.
class InvoiceDatesPage : public PrefsPage {
    Q_OBJECT
public:
    explicit InvoiceDatesPage(QWidget* parent = nullptr);

    // The button that stands for the stored period 0 to 5.
    [[nodiscard]] QRadioButton* PeriodButton(int period) const;
    [[nodiscard]] DayPop* WeekStartMenu() const { return m_weekStart; }
    [[nodiscard]] QLabel* WeekStartLabel() const { return m_weekStartLabel; }

    // Whether the weekday applies to the period: not for the two month periods.
    [[nodiscard]] static bool WeekStartApplies(int period) { return period > 1; }

private:
    void SetInvoiceControls();

    // In the order they stand on the page.
    QList<QRadioButton*> m_buttons;
    DayPop* m_weekStart;
    QLabel* m_weekStartLabel;
};
