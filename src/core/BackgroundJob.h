#pragma once

#include <QObject>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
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
    // The work runs on one of the threads kept for jobs of its name, which
    // has perhaps run others before: what a thread keeps of its own (the
    // fonts it found, the formats it made) is then made once, not once a
    // job. No job waits for another: a thread more is kept while all are
    // busy. Set before Start.
    void KeepThread() { m_kept = true; }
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

    // Stops every job whose thread is still running and waits for each,
    // then lets the kept threads go; on the thread that owns the jobs, on
    // every way out of the program.
    static void StopAll();
    // The threads kept for jobs now.
    [[nodiscard]] static int KeptThreads();
    // The jobs started and not yet waited for, the kept threads aside.
    [[nodiscard]] static int Running();

signals:
    void Done();

protected:
    void customEvent(QEvent* event) override;

private:
    friend struct JobThreads;
    // The work, on whichever thread runs it; the ended event posted last.
    void runWork(QEvent* ended);
    void ended();

    QString m_name;
    Work m_work;
    std::function<void()> m_wake;
    std::atomic<bool> m_stop = false;
    std::atomic<bool> m_ended = false;
    bool m_started = false;
    bool m_told = false;
    std::thread m_thread;
    // A job on a kept thread: whether it is still to be waited for, and
    // its work's end as that thread tells it.
    bool m_kept = false;
    bool m_onKept = false;
    std::mutex m_endLock;
    std::condition_variable m_endWake;
    bool m_workReturned = false;
    QEvent* m_endedEvent = nullptr;
    // This job is a kept thread, which runs the jobs that ask for one.
    bool m_keepsThread = false;
};
