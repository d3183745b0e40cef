// A second copy for the data-file lock tests: it takes the data file's lock
// as the program does and holds it until its standard input closes (then it
// ends and lets go), or until the test kills it, as a crash or a power cut
// would end it.
//
//     data_file_lock_child <data file> take            takes the lock at once
//     data_file_lock_child <data file> pause-opened    stops with the data file
//                                                      opened, not yet locked
//     data_file_lock_child <data file> pause-locked    stops with the lock taken,
//                                                      its holder not yet named
//     data_file_lock_child <data file> pause-waiting   stops refused, before it
//                                                      waits for the holder to
//                                                      name itself
//
// A third argument "no-system-lock" makes the system's lock call fail as a
// file system without locks fails it (ENOLCK).
//
// It writes a line on its standard output at each point: "paused <step>"
// (then it waits for a line on its standard input before it goes on),
// "held" once it holds the lock, or "refused" followed by the line it would
// tell the user, and then ends with 3. A question it is asked is answered no. What it is told (a lock taken over)
// goes to its standard error, a line each, after "told: ".
#include "app/DataFileLock.h"
#include "support/ScriptedPrompter.h"

#include <QCoreApplication>

#include "platform/FileHold.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

const char* g_pauseAt = nullptr;

void pause(const char* step)
{
    if (!g_pauseAt || std::strcmp(step, g_pauseAt) != 0)
        return;
    std::printf("paused %s\n", step);
    std::fflush(stdout);
    int c = 0;
    while ((c = std::fgetc(stdin)) != EOF && c != '\n') {
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3 && !(argc == 4 && std::strcmp(argv[3], "no-system-lock") == 0)) {
        std::fputs("usage: data_file_lock_child <data file> take|pause-opened|pause-locked|pause-waiting "
                   "[no-system-lock]\n",
                   stderr);
        return 2;
    }
    if (argc == 4)
        FileHold::SetLockRefusal(ENOLCK);
    const QString dataFile = QString::fromLocal8Bit(argv[1]);
    const QByteArray mode = argv[2];
    if (mode == "pause-opened")
        g_pauseAt = "opened";
    else if (mode == "pause-locked")
        g_pauseAt = "locked";
    else if (mode == "pause-waiting")
        g_pauseAt = "waiting";
    else if (mode != "take")
        return 2;
    DataFileLock::SetStepPause(pause);

    ScriptedPrompter::Scope prompter;
    std::unique_ptr<DataFileLock> held;
    QString refusal;
    const DataFileLock::Outcome outcome = DataFileLock::Take(dataFile, held, &refusal);
    for (const QString& told : prompter->Messages())
        std::fprintf(stderr, "told: %s\n", told.toUtf8().constData());
    if (outcome != DataFileLock::Outcome::Held) {
        std::printf("refused\n%s\n", refusal.toUtf8().constData());
        return 3;
    }
    std::fputs("held\n", stdout);
    std::fflush(stdout);
    while (std::fgetc(stdin) != EOF) {
    }
    return 0;
}
