#include "platform/TerminationSignals.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The socket pair: the handler writes to [0], the event loop reads [1].
int g_pair[2] = {-1, -1};

extern "C" void onTerminationSignal(int signalNumber)
{
    const unsigned char number = static_cast<unsigned char>(signalNumber);
    // Nothing more is safe in a handler; a full socket drops a repeat.
    [[maybe_unused]] const ssize_t written = ::write(g_pair[0], &number, 1);
}

constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};

} // namespace

TerminationSignals& TerminationSignals::Install()
{
    static QPointer<TerminationSignals> watcher;
    if (!watcher)
        watcher = new TerminationSignals(QCoreApplication::instance());
    return *watcher;
}

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent)
{
    if (g_pair[0] < 0) {
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_pair) != 0)
            return;
        ::fcntl(g_pair[0], F_SETFL, ::fcntl(g_pair[0], F_GETFL) | O_NONBLOCK);
        ::fcntl(g_pair[1], F_SETFL, ::fcntl(g_pair[1], F_GETFL) | O_NONBLOCK);
    }
    m_notifier = new QSocketNotifier(g_pair[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::readPending);

    struct sigaction action {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int number : kSignals)
        ::sigaction(number, &action, nullptr);
}

TerminationSignals::~TerminationSignals()
{
    for (const int number : kSignals)
        std::signal(number, SIG_DFL);
}

void TerminationSignals::readPending()
{
    unsigned char number = 0;
    while (::read(g_pair[1], &number, 1) == 1)
        emit Received(number);
}
