#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

// Asks the desktop to draw the user's attention to the application (the
// window's urgency hint on X11, a flashing task-bar entry elsewhere) when
// an update is offered while the application may be in the background.
// The desktop withdraws the request itself once the window is activated.
class AttentionNotice : public QObject {
    Q_OBJECT

public:
    // Asks for attention on `window`'s top-level window; a null window asks
    // for nothing.
    explicit AttentionNotice(QWidget* window, QObject* parent = nullptr);

    // The window the request was made on; null when none was.
    [[nodiscard]] QWidget* Window() const { return m_window.data(); }

    // The window an update offer asks attention for: the main window when
    // it is open, else the active window, else none.
    [[nodiscard]] static QWidget* OfferTarget();

private:
    QPointer<QWidget> m_window;
};
