/*
 * Attaches the dialog to its parent window before running it modally.
 */
#include "ui/SheetWin.h"

#include "ui/DialogParts.h"

SheetWin::SheetWin(QWidget* parent) : QDialog(parent) {}

int SheetWin::ShowModalWithin(QWidget* parent)
{
    DialogParts::AttachModalTo(this, parent);
    return exec();
}
