#pragma once

#include <QRect>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

// Pieces every shared dialog places the same way.
namespace DialogParts {

// The application's icon in a label at the given place.
QLabel* MakeIcon(QWidget* parent, const QRect& place);

// A push button of the dialogs' standard size with its right edge at right.
QPushButton* MakeButton(QWidget* parent, const QString& caption, int right, int top);

} // namespace DialogParts
