#pragma once

#include <QSize>
#include <QString>
#include <utility>
#include <vector>

class QBoxLayout;
class QDialog;
class QDialogButtonBox;
class QKeyEvent;
class QLabel;
class QPushButton;
class QWidget;

// Pieces every shared dialog builds the same way.
namespace DialogParts {

// The application's icon in a label of the given fixed size, drawn 14
// pixels smaller than the box's shorter side.
QLabel* MakeIcon(QWidget* parent, const QSize& box);

// The row of an alert: the icon at the top left, the prompt beside it
// starting promptTop pixels lower and taking the extra width, 20 pixels
// free at the right.
QBoxLayout* IconAndPromptRow(QWidget* icon, QWidget* prompt, int promptTop);

// Whether a field that takes digits only refuses the key: a printable
// character other than "0" to "9". Control keys (arrows, backspace, tab,
// return, shortcuts) and forward delete pass.
[[nodiscard]] bool RefusedByDigitsOnly(const QKeyEvent& event);

// A push button of the dialogs' standard width (wider when its caption
// needs it); the caller puts it into a layout.
QPushButton* MakeButton(QWidget* parent, const QString& caption);

// OK and Cancel for a dialog, OK the default button, connected to the
// dialog's accept and reject; the caller puts the box into its layout.
QDialogButtonBox* OkCancelButtons(QDialog* dialog);

// Makes the dialog a sheet of parent, modal to that window only; without a
// parent it blocks the whole application instead.
void AttachModalTo(QDialog* dialog, QWidget* parent);

// Opens the dialog without waiting for it, modal to the window it is
// opened over: opener's window, else the window the user works in now; the
// dialog becomes that window's child. With no window open it blocks the
// whole application instead.
void OpenModal(QDialog* dialog, QWidget* opener = nullptr);

// The smaller text of secondary lines (status, paths, version, log),
// optionally in black ink so it stays readable whatever the palette.
void UseSmallFont(QWidget* widget, bool blackInk = false);

// Gives a word-wrapped label the height its text needs at its minimum
// width, and at least floor: the window's layout then keeps the whole text
// in view at the window's smallest size.
void FitWrappedLabel(QLabel* label, int floor);

// Sizes the window to the smallest size its layout allows: the designed
// size, grown where the content or the font needs more.
void FitToLayout(QWidget* window);

// Marks a field's label as one that must be filled in: " *" after its text
// and the tooltip "Required"; a label no longer required loses both.
void MarkRequired(QLabel* label, bool required);

// The window an editor opened now is opened from, and belongs over: the
// active modal window, else the active window; null when there is none.
[[nodiscard]] QWidget* OpeningWindow();

// Where an editor with a kept place opens: at that place (brought onto the
// screens); never kept (0) and opened from a window, centred over that
// window; else at firstPlace, which then becomes the kept place.
void PlaceEditor(QWidget* editor, int& keptLeft, int& keptTop, int firstPlace);

// Gives the focus to the first of the fields (each with whether it is
// empty) that the window shows and that is empty; to the first shown one
// when none is.
void FocusFirstEmpty(const std::vector<std::pair<QWidget*, bool>>& fields);

} // namespace DialogParts
