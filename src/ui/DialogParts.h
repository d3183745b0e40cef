#pragma once

#include <QRect>
#include <QString>

class QDialog;
class QLabel;
class QPushButton;
class QWidget;

// Pieces every shared dialog places the same way.
namespace DialogParts {

// The application's icon in a label at the given place.
QLabel* MakeIcon(QWidget* parent, const QRect& place);

// A push button of the dialogs' standard size with its right edge at right.
QPushButton* MakeButton(QWidget* parent, const QString& caption, int right, int top);

// Makes the dialog a sheet of parent, modal to that window only; without a
// parent it blocks the whole application instead.
void AttachModalTo(QDialog* dialog, QWidget* parent);

// The smaller text of secondary lines (status, paths, version, log),
// optionally in black ink so it stays readable whatever the palette.
void UseSmallFont(QWidget* widget, bool blackInk = false);

} // namespace DialogParts
