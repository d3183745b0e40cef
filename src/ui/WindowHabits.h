#pragma once

// The habits every window of the application shares from the moment they
// are installed, once for the whole application:
// - controls carry Alt letters of their own (ControlLetters);
// - Escape pressed on an open drop-down (a pop-up list, a menu) closes the
//   drop-down alone: no window's Escape (Cancel, close) sees that key;
// - Tab reaches a radio group on its checked button, and every Tab stop
//   shows its focus (TabStops);
// - a field of many lines tabbed into has its caret at its end, nothing
//   selected;
// - the help key (F1) opens the help of the window it is pressed in: the
//   window's own "?" button is pressed, or its help topic is opened
//   (HelpLink::ShowWindowHelp).
namespace WindowHabits {

void Install();

} // namespace WindowHabits
