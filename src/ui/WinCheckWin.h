#pragma once

#include <QDialog>

// Window base that brings a window lying outside the screens back onto a
// visible screen after it opens and after every move. Dialog-based, so the
// shared dialogs and plain windows share it; a modal window closes on
// Escape, a plain one only when it says so.
class WinCheckWin : public QDialog {
    Q_OBJECT

public:
    explicit WinCheckWin(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    // Index of the screen the window w (this one when null) lies on.
    [[nodiscard]] int GetMyScreen(const QWidget* w = nullptr) const;

protected:
    // Moves the window back onto the screens when it lies outside them.
    void WinCheck();
    // The window was minimised.
    virtual void Minimize() {}
    // A plain window that Escape closes as its close box does.
    void SetEscapeCloses(bool closes) { m_escapeCloses = closes; }

    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool m_checking = false;
    bool m_escapeCloses = false;
};
