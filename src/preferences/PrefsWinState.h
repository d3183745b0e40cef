#pragma once

#include <QPoint>
#include <array>

// The preferences window's decisions that need no window: where it opens,
// the order in which its pages are filled, and which change of the front
// window counts as leaving it.
namespace PrefsWinState {

// The place the window opens at from its kept left and top: a coordinate
// never kept (0) becomes the main window's own plus 10; each coordinate is
// judged on its own. Nothing is kept until the window closes.
[[nodiscard]] QPoint OpeningPlace(int left, int top, const QPoint& mainWindow);

// The page numbers in the order the window fills them each time it is
// brought forward: the list-export page first, then the pages whose filling
// depends on others having been filled (terms before taxes, invoice options
// before invoice dates ...), then the pages that fill nothing of their own.
[[nodiscard]] const std::array<int, 20>& FillOrder();

// What took the front when the window lost it.
enum class NewFront {
    Nothing,     // no window of the program: the user went to another program
    ThisWindow,  // the window itself again
    OwnDialog,   // a dialog belonging to the window (a file or colour chooser)
    ModalDialog, // a modal dialog, such as an alert the window's controls raised
    OtherWindow, // another window of the program
};

// Whether that counts as leaving the window, which then writes the
// preferences. A dialog the window opened keeps the user inside it.
[[nodiscard]] bool LeavesWindow(NewFront front);

} // namespace PrefsWinState
