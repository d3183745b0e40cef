#pragma once

#include "preferences/PrefsPage.h"

class QLineEdit;

// Page 8, "Time Entry & Display": the minutes time entries are rounded to
// (typed, or stepped by the arrows), whether times show as decimal hours or
// as hours and minutes, and whether dates are entered through a dialog or a
// calendar.
class TimeEntryPage : public PrefsPage {
    Q_OBJECT
public:
    explicit TimeEntryPage(QWidget* parent = nullptr);

    // The rounding increment is stored when its field is left.
    void Leaving() override;

private:
    void step(int by, const char* label);

    QLineEdit* m_increment = nullptr;
};
