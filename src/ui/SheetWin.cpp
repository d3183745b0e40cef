#include "ui/SheetWin.h"

SheetWin::SheetWin(QWidget* parent) : QDialog(parent) {}

int SheetWin::ShowModalWithin(QWidget* parent)
{
    if (parent) {
        setParent(parent, windowFlags() | Qt::Dialog);
        setWindowModality(Qt::WindowModal);
    } else {
        setWindowModality(Qt::ApplicationModal);
    }
    return exec();
}
