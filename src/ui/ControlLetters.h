#pragma once

#include <QList>
#include <QString>

class QWidget;

// The Alt letters of the controls of a window, as the menus have theirs:
// every button, check box, radio button, checkable group and caption of a
// field shown in a window carries a letter ("&" before it) of its own
// among the controls shown with it and the titles of the window's menu
// bar. A caption keeps its words; only the marker is added. A caption
// ending in ":" that captions a field beside it (the next cell of its
// layout) takes the field as its buddy, so its letter reaches the field.
namespace ControlLetters {

// The controls of the window that can carry a letter, as shown now (those
// of hidden pages and of other windows left out), in the window's order.
[[nodiscard]] QList<QWidget*> Lettered(QWidget* window);

// The caption of such a control, with its marker.
[[nodiscard]] QString Caption(const QWidget* control);

// Every caption the control can take, in a fixed order (a caption that
// reads "From:" for a range and "Date:" for one day, a button named for the
// choice made, or left without words while there is nothing to choose): the
// letters are given over all of them, each in its place in the window's
// order, in every opening alike; no other control takes the letter of a
// caption not shown now, so a change of caption moves no other letter.
void SetCaptions(QWidget* control, const QStringList& captions);

// Gives every control of the window that can carry a letter one of its
// own: the controls of every page and part of the window, shown now or
// not, in the window's order, so that a control keeps its letter whichever
// page or part is shown and in every opening of its window. Controls on two
// pages of one stack (a tab widget's pages) may share a letter: they are
// never shown together. A letter already there stays, unless an earlier
// control or a menu title has it; a letter once given is never taken from
// its control for another.
void Assign(QWidget* window);

// Keeps the letters of every window of the application from now on: each
// window is lettered when it shows, and again when a part of it (a page, a
// panel) is shown.
void KeepAll();

} // namespace ControlLetters
