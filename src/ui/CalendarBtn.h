#pragma once

#include <QToolButton>

// A bevel button showing the calendar picture; its owner opens the pop-up
// calendar from its clicked signal. Size and help tag come from the owner.
class CalendarBtn : public QToolButton {
    Q_OBJECT

public:
    explicit CalendarBtn(QWidget* parent = nullptr);
};
