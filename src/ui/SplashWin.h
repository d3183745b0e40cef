#pragma once

#include "ui/ModalTypeWindow.h"

class QLabel;
class QTimer;

// The start-up picture with the version, shown modally; it closes after
// three seconds, on a click or on Return or Enter.
class SplashWin : public ModalTypeWindow {
    Q_OBJECT

public:
    explicit SplashWin(QWidget* parent = nullptr);

    // Shows a new splash window and returns when it has closed.
    static void ShowModal();

    // Starts the closing timer (Timer1), once.
    void Setup();

    [[nodiscard]] QLabel* VersTxt() const { return m_versTxt; }
    [[nodiscard]] QTimer* Timer1() const { return m_timer; }

    // The time the splash stays up in milliseconds (3,000); tests shorten
    // it. 0 restores it.
    static void SetDurationForTesting(int milliseconds);

public slots:
    // Escape does not close the splash.
    void reject() override {}

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* m_versTxt;
    QTimer* m_timer;
};
