#include "ui/ModalTypeWindow.h"

#include <QKeyEvent>
#include <QPushButton>

ModalTypeWindow::ModalTypeWindow(QWidget* parent, Qt::WindowFlags flags) : WinCheckWin(parent, flags) {}

QPushButton* ModalTypeWindow::DefaultButton() const
{
    const auto buttons = findChildren<QPushButton*>();
    for (QPushButton* button : buttons) {
        if (button->isDefault() && button->isVisible())
            return button;
    }
    return nullptr;
}

void ModalTypeWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            QPushButton* button = DefaultButton();
            if (button && button->isEnabled())
                button->click();
            event->accept();
            return;
        }
        if (event->key() == Qt::Key_Escape) {
            reject();
            event->accept();
            return;
        }
    }
    WinCheckWin::keyPressEvent(event);
}
