#pragma once

#include "ui/WinCheckWin.h"

class QLabel;

// The about window: the application picture and the version. Each choice of
// Help > About opens a further one.
class AboutWin : public WinCheckWin {
    Q_OBJECT

public:
    explicit AboutWin(QWidget* parent = nullptr);

    // Opens a new about window, not modal; it ends when closed.
    static AboutWin* ShowNew();

    [[nodiscard]] QLabel* VersTxt() const { return m_versTxt; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_versTxt;
};
