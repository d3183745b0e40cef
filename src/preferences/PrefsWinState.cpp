#include "preferences/PrefsWinState.h"

namespace PrefsWinState {

QPoint OpeningPlace(int left, int top, const QPoint& mainWindow)
{
    if (left == 0)
        left = mainWindow.x() + 10;
    if (top == 0)
        top = mainWindow.y() + 10;
    return {left, top};
}

const std::array<int, 20>& FillOrder()
{
    // Exporting lists; Terminology, Taxes, Report dates, Time Entry &
    // Display, Invoice options, Invoice dates, Clients & Projects, Exporting
    // data, Analysis chart colors; the two background files (Report
    // printing, Invoice printing); the due-date line (Invoice add-ons); then
    // the rest in list order.
    static constexpr std::array<int, 20> order{1, 9, 6, 10, 8, 14, 15, 4, 3, 13, 12, 17, 16, 2, 5, 7, 11, 18, 19, 20};
    return order;
}

bool LeavesWindow(NewFront front)
{
    switch (front) {
    case NewFront::Nothing:
    case NewFront::OtherWindow: return true;
    case NewFront::ThisWindow:
    case NewFront::OwnDialog:
    case NewFront::ModalDialog: return false;
    }
    return false;
}

} // namespace PrefsWinState
