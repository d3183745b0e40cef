// A program the merge import's kill test runs: it merges the timekeeper
// files of a source folder into a data file, with "Skip duplicates" off and
// the files moved to the Trash, and ends itself with SIGKILL at the chosen
// step, as a crash or a kill would end it: "reading" with part of the
// second file read written, or a step of the landing (ImportRun::StepHook).
//
//     import_kill_child <data file> <source folder> <step>
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "data/CategoryCache.h"
#include "data/DBOps.h"
#include "import/ImportRun.h"

#include <QApplication>

#include <csignal>
#include <cstdio>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 4) {
        std::fputs("usage: import_kill_child <data file> <source folder> <step>\n", stderr);
        return 2;
    }
    const QString dataFile = QString::fromLocal8Bit(argv[1]);
    const QString source = QString::fromLocal8Bit(argv[2]);
    const QByteArray killAt = argv[3];

    Prefs::ResetArrays();
    Prefs::BoolPrefs(Prefs::kSkipDuplicates) = false;
    Prefs::BoolPrefs(Prefs::kMoveImportedToTrash) = true;
    if (!DBOps::OpenDataFile(dataFile)) {
        std::fputs("the data file does not open\n", stderr);
        return 3;
    }
    CategoryCache::Invalidate();
    ImportRun::StepHook() = [killAt](const char* step) {
        if (killAt == step)
            std::raise(SIGKILL);
    };
    int processing = 0;
    ImportRun run(source);
    run.SetProgress([&](int, int, const QString& message) {
        if (killAt == "reading" && message.contains(QLatin1String("Processing")) && ++processing == 5)
            std::raise(SIGKILL);
        return true;
    });
    const ImportSummary summary = run.Run();
    std::fprintf(stderr, "the step named was never reached: %d entries added\n", summary.entriesAdded);
    return 4;
}
