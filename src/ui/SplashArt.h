#pragma once

#include <QLabel>
#include <QString>

class QPainter;
class QRect;
class QWidget;

// What the splash and about windows share: their fill, their version label
// and their title.
namespace SplashArt {

// The cream fill behind the picture.
[[nodiscard]] QColor Fill();

// The window title with "Quillmark Manager" replaced by the application's
// name.
[[nodiscard]] QString Title(const QString& layoutTitle);

// The version label in the window's top-right corner; the label is the
// window's only control and its layout is the window's.
QLabel* MakeVersionLabel(QWidget* window);

// Draws the picture's top-left part of the given size unscaled at the
// top-left corner; without a picture, the application's name in its place.
void Paint(QPainter& painter, const QRect& area, int pictureHeight);

} // namespace SplashArt
