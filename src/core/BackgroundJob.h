#pragma once

#include <QObject>
#include <QString>
#include <atomic>
#include <functional>
#include <thread>
#include <utility>

// Work behind a window on a thread of its own: started once, told to stop
// through a flag its work checks as it goes (a row, a page), joined in its
// destructor. Done is sent on the thread that owns the job (the GUI
// thread), queued, once the work has returned, unless Wait or Stop came
// first; the work itself tells the user nothing. Every job still running is
// stopped and joined by StopAll, which every way out of the program calls
// before the application object goes, and which the application object's
// destructor calls too, whatever application object it is.
class BackgroundJob : public QObject {
    Q_OBJECT

public:
    // The work is handed the stop flag; it returns early once the flag is
    // set. name: the thread's name, as a debugger lists it.
    using Work = std::function<void(const std::atomic<bool>& stop)>;
    BackgroundJob(QString name, Work work, QObject* parent = nullptr);
    // Stops the work and waits for it.
    ~BackgroundJob() override;
    BackgroundJob(const BackgroundJob&) = delete;
    BackgroundJob& operator=(const BackgroundJob&) = delete;

    // Called by Stop once the flag is set, for work that sleeps until it is
    // woken; set before Start.
    void WakeOnStop(std::function<void()> wake) { m_wake = std::move(wake); }
    // Starts the work; a second call does nothing.
    void Start();
    // Sets the stop flag and does not wait; Done is not sent.
    void Stop();
    // Waits for the work to return; Done is not sent. Whatever the work
    // wrote is the caller's to read once this returns.
    void Wait();
    // Stop, then Wait.
    void Cancel();

    [[nodiscard]] bool Started() const { return m_started; }
    [[nodiscard]] bool Stopped() const { return m_stop.load(); }
    // The work has returned (its results are read only after Wait).
    [[nodiscard]] bool Ended() const { return m_ended.load(); }

    // Stops every job whose thread is still running and waits for each; on
    // the thread that owns the jobs, on every way out of the program.
    static void StopAll();
    // The jobs started and not yet waited for.
    [[nodiscard]] static int Running();

signals:
    void Done();

protected:
    void customEvent(QEvent* event) override;

private:
    void ended();

    QString m_name;
    Work m_work;
    std::function<void()> m_wake;
    std::atomic<bool> m_stop = false;
    std::atomic<bool> m_ended = false;
    bool m_started = false;
    bool m_told = false;
    std::thread m_thread;
};
