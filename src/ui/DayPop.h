#pragma once

#include <QComboBox>

// A pop-up menu of the seven weekday names of the user's locale, Sunday
// first: row 0 is Sunday, row 6 Saturday.
class DayPop : public QComboBox {
    Q_OBJECT

public:
    explicit DayPop(QWidget* parent = nullptr);

    // Selects the weekday: 0 = Sunday ... 6 = Saturday.
    void init(int day);

    // Refills the seven rows from the locale (done when made).
    void Fill();
};
