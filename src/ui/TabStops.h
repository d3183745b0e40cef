#pragma once

class QWidget;

// Two habits of Tab that every window shares from the moment they are
// installed, once for the whole application:
// - Tab (and Shift+Tab) reaches a group of radio buttons on its checked
//   button, whichever it is, and passes the others of the group by (the
//   arrow keys move within the group);
// - every control Tab stops at shows that it has the focus: where the style
//   draws the same control alike with and without it (an item view, whose
//   frame does not change and which may have no current row to mark; a
//   dialog's default button, drawn framed either way), a ring in the
//   highlight colour is drawn on the control's edge while it has the focus.
namespace TabStops {

void Install();

// Whether the control gets the ring when it has the focus.
[[nodiscard]] bool NeedsRing(const QWidget* control);

// Gives the checked button of every exclusive radio group in the window
// the Tab stop of its group, and takes it from the others.
void SetRadioStops(QWidget* window);

} // namespace TabStops
