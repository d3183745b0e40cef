#pragma once

#include <QPushButton>
#include <QTest>
#include <QWidget>

// A window with one button, shown beneath a window under test, and clicked
// through the window system as a user's click comes, so that a modal window
// over it can keep the click away.
class WindowBeneath {
public:
    WindowBeneath()
    {
        m_button = new QPushButton(QStringLiteral("Close Invoice File"), &m_window);
        m_button->resize(160, 30);
        m_window.resize(200, 60);
        QObject::connect(m_button, &QPushButton::clicked, [this] { ++m_clicks; });
        m_window.show();
    }
    [[nodiscard]] bool Exposed() { return QTest::qWaitForWindowExposed(&m_window); }
    void Click() { QTest::mouseClick(m_window.windowHandle(), Qt::LeftButton, {}, m_button->geometry().center()); }
    // The clicks its button took.
    [[nodiscard]] int Clicks() const { return m_clicks; }

private:
    QWidget m_window;
    QPushButton* m_button = nullptr;
    int m_clicks = 0;
};
