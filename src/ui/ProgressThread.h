#pragma once

#include <QPointer>
#include <QString>

class ProgressWin;

// Keeps the one progress window up to date while a long task runs on the
// user-interface thread. ShowProgress stores the newest message and counts;
// Run shows them at once, creating the window when none is held. There is
// no second thread: the task calls Run itself between its steps, so the
// window always shows the last values stored.
class ProgressThread {
public:
    enum State { Running = 0, NotRunning = 4 };

    ProgressThread() = default;
    ~ProgressThread();
    ProgressThread(const ProgressThread&) = delete;
    ProgressThread& operator=(const ProgressThread&) = delete;

    // Stores the message and counts (a value or maximum below 0 makes the
    // bar indeterminate); an empty message takes the window down and keeps
    // the values stored before.
    void ShowProgress(const QString& message, int value, int maximum);
    // Shows the stored values in the window, created when none is held, and
    // brings it forward; nothing after an empty message until the next
    // message is stored.
    void Run();
    // Run has always finished by the time its caller goes on.
    [[nodiscard]] State GetState() const { return NotRunning; }

    // The window shown now, or null.
    [[nodiscard]] ProgressWin* Window() const;

private:
    QString m_msg;
    int m_complete = 0;
    int m_maxNum = 0;
    bool m_takenDown = false;
    QPointer<ProgressWin> m_progWin;
};
