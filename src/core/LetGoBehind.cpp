#include "core/LetGoBehind.h"

#include "core/BackgroundJob.h"
#include "platform/FreedMemory.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <utility>

namespace {

// What was handed over, let go of one thing after another by a job that
// runs while there is any.
struct Going {
    std::mutex gate;
    // Sent as more is handed over, and as the hold is lifted.
    std::condition_variable more;
    std::deque<std::shared_ptr<const void>> spent;
    bool held = false;
    // The job is at work (until it finds nothing more).
    bool running = false;
    // Sent as the job has found nothing more.
    std::condition_variable gone;
    QPointer<BackgroundJob> job;
};

// Never destroyed: a job may still be at work on it as the program ends
// without an application object's going having stopped it.
Going& going()
{
    static auto* const one = new Going;
    return *one;
}

void letThingsGo(const std::atomic<bool>& stop)
{
    Going& state = going();
    std::unique_lock<std::mutex> lock(state.gate);
    for (;;) {
        // On the way out of the program everything still handed over goes
        // too, held or not.
        state.more.wait(lock, [&] { return stop.load() || !state.held; });
        if (state.spent.empty()) {
            state.running = false;
            state.gone.notify_all();
            return;
        }
        std::shared_ptr<const void> next = std::move(state.spent.front());
        state.spent.pop_front();
        lock.unlock();
        next.reset();
        FreedMemory::GiveBack();
        lock.lock();
    }
}

} // namespace

namespace LetGoBehind {

bool Possible()
{
    const QCoreApplication* const application = QCoreApplication::instance();
    return application && !QCoreApplication::closingDown() && QThread::currentThread() == application->thread();
}

bool Hand(std::shared_ptr<const void> spent)
{
    if (!spent || !Possible())
        return false;
    Going& state = going();
    BackgroundJob* before = nullptr;
    bool starts = false;
    {
        const std::lock_guard<std::mutex> lock(state.gate);
        state.spent.push_back(std::move(spent));
        if (!state.running) {
            // The job before, if any, has found nothing more: one is started
            // that takes this.
            before = state.job.data();
            state.job = nullptr;
            state.running = true;
            starts = true;
        }
    }
    // Outside the gate: a job that goes wakes its work through it.
    delete before;
    if (starts) {
        // Parented to the application, which stops it and lets it go as the
        // program ends; it goes itself once it has ended.
        auto* job = new BackgroundJob(QStringLiteral("Let go behind"), letThingsGo, QCoreApplication::instance());
        job->KeepThread();
        job->WakeOnStop([] {
            Going& woken = going();
            // Past the wait's check of the flag, or not yet at it.
            std::unique_lock<std::mutex> held(woken.gate);
            held.unlock();
            woken.more.notify_all();
        });
        QObject::connect(job, &BackgroundJob::Done, job, &QObject::deleteLater);
        {
            const std::lock_guard<std::mutex> lock(state.gate);
            state.job = job;
        }
        try {
            job->Start();
        } catch (...) {
            // No thread to run it: what was handed over goes here.
            std::deque<std::shared_ptr<const void>> left;
            {
                const std::lock_guard<std::mutex> lock(state.gate);
                left = std::exchange(state.spent, {});
                state.running = false;
            }
            left.clear();
            return false;
        }
    }
    state.more.notify_all();
    return true;
}

void Wait()
{
    Going& state = going();
    std::unique_lock<std::mutex> lock(state.gate);
    state.gone.wait(lock, [&] { return !state.running; });
    // The job's end is taken here, not when the event loop next turns: the
    // jobs counted as running are others'.
    if (state.job && Possible())
        state.job->Wait();
}

void HoldForTests(bool hold)
{
    Going& state = going();
    {
        const std::lock_guard<std::mutex> lock(state.gate);
        state.held = hold;
    }
    state.more.notify_all();
}

} // namespace LetGoBehind
