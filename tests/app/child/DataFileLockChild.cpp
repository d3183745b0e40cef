// A second copy for the data-file lock tests: it holds the lock of a data
// file until its standard input closes (then it ends and lets go), or until
// the test kills it, as a crash or a power cut would end it.
//
//     data_file_lock_child <data file> take     locks as the program does
//     data_file_lock_child <data file> making   stops where a copy is still
//                                               making its lock file: the file
//                                               made and locked, nothing in it
//
// It writes "held" on its standard output once it holds the lock.
#include "app/DataFileLock.h"

#include <QCoreApplication>
#include <QFile>
#include <QLockFile>

#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fputs("usage: data_file_lock_child <data file> take|making\n", stderr);
        return 2;
    }
    const QString dataFile = QString::fromLocal8Bit(argv[1]);
    const QByteArray mode = argv[2];
    std::unique_ptr<QLockFile> held;
    int making = -1;
    if (mode == "take") {
        if (DataFileLock::Take(dataFile, held) != DataFileLock::Outcome::Held) {
            std::fputs("the lock is not free\n", stderr);
            return 3;
        }
    } else if (mode == "making") {
        const QByteArray lockFile = QFile::encodeName(DataFileLock::LockFileOf(dataFile));
        making = ::open(lockFile.constData(), O_RDWR | O_CREAT | O_EXCL, 0644);
        if (making < 0 || ::flock(making, LOCK_EX | LOCK_NB) != 0) {
            std::fputs("the lock file cannot be made\n", stderr);
            return 3;
        }
    } else {
        return 2;
    }
    std::fputs("held\n", stdout);
    std::fflush(stdout);
    while (std::fgetc(stdin) != EOF) {
    }
    if (making >= 0) {
        ::close(making);
        QFile::remove(DataFileLock::LockFileOf(dataFile));
    }
    return 0;
}
