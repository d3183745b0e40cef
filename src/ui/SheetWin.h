#pragma once

#include <QDialog>

// Window base for windows shown as sheets of a parent window: modal to that
// window only.
class SheetWin : public QDialog {
    Q_OBJECT

public:
    explicit SheetWin(QWidget* parent = nullptr);

    // Shows the window modal to parent (to the application when parent is
    // null) and returns when it has closed, with the dialog's result.
    int ShowModalWithin(QWidget* parent);
};
