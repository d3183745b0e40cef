#pragma once

#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QString>

class ProgressWin;

// Keeps the one progress window up to date while a long task runs. The
// newest message and counts are stored (from any thread) as one unit; each
// run shows them in the window on the user-interface thread, where the
// window lives. Create it on the user-interface thread.
class ProgressThread : public QObject {
    Q_OBJECT

public:
    enum State { Running = 0, NotRunning = 4 };

    explicit ProgressThread(QObject* parent = nullptr);
    ~ProgressThread() override;

    // Stores the message and counts; an empty message takes the window down.
    void ShowProgress(const QString& message, int value, int maximum);
    // Schedules one run of the body; stores made before it runs show only
    // the last.
    void Run();
    [[nodiscard]] State GetState() const;

    // The window shown now, or null.
    [[nodiscard]] ProgressWin* Window() const;

private:
    void body();
    void closeWindow();

    mutable QMutex m_mutex;
    QString m_msg;
    int m_complete = 0;
    int m_maxNum = 0;
    bool m_pending = false;
    QPointer<ProgressWin> m_win;
};
