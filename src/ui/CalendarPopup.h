#pragma once

#include <QDate>

class QWidget;

// The pop-up calendar of the date panels: a small modal month view at the
// mouse position. Returns the clicked date, or a null date when the user
// closes it without a choice.
namespace CalendarPopup {

[[nodiscard]] QDate Pick(const QDate& start, QWidget* parent);

} // namespace CalendarPopup
