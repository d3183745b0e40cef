#pragma once

#include "ui/WinCheckWin.h"

#include <QPointer>
#include <QString>

class QPushButton;

// Window base of most dialogs: a minimise is not passed on, and Return or
// Enter never presses a default button that is disabled.
class ModalTypeWindow : public WinCheckWin {
    Q_OBJECT

public:
    explicit ModalTypeWindow(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

protected:
    void Minimize() final {}
    void keyPressEvent(QKeyEvent* event) override;

    // The button Return presses now, or null.
    [[nodiscard]] QPushButton* DefaultButton() const;

    // Runs a shared prompt window modally, then ends it: the shared instance
    // is forgotten so that the next prompt starts with a fresh window (and an
    // empty answer until OK is pressed). Returns the answer it left.
    template <class Window>
    QString RunSharedAndEnd(QPointer<Window>& shared)
    {
        exec();
        const QString answer = static_cast<const Window*>(this)->result();
        if (shared == this)
            shared = nullptr;
        deleteLater();
        return answer;
    }
};
