#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

class QTimer;
class QWidget;
class QWindow;

// Work a window holds back until it is first on the screen, so what it shows
// first is painted first: the work runs once the window's first exposure
// (and with it its first paint) is through, or after kLongestWaitMs for a
// window the system does not show (minimised, on no screen). Kept by the
// window it watches.
class FirstExposure : public QObject {
    Q_OBJECT

public:
    static constexpr int kLongestWaitMs = 200;

    // Holds resume until window is first on the screen: true when held;
    // false (nothing held, resume not called) for a window hidden, or on the
    // screen already or waited for already. Work whose context has gone by
    // then is not run.
    static bool Hold(QWidget* window, QObject* context, std::function<void()> resume);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit FirstExposure(QWidget* window);
    void resumeIfShown();
    void resume();

    struct Held {
        QPointer<QObject> context;
        std::function<void()> work;
    };
    QPointer<QWindow> m_handle;
    QTimer* m_longest = nullptr;
    QList<Held> m_held;
    bool m_through = false;
};
