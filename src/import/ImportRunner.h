#pragma once

#include "import/MissingItems.h"

#include <QString>
#include <QStringList>

// Where an import run shows how far it got: a text and a bar of value out
// of maximum (both -1: a bar without a known end).
class ImportProgress {
public:
    virtual ~ImportProgress() = default;
    virtual void Show(const QString& text, int value, int maximum) = 0;
};

// What a finished run tells the user.
struct ImportReport {
    // The summary alert.
    QString text;
    // The import log's lines (empty: nothing to show).
    QStringList log;
    // The time data is exported right after the import.
    bool exportAfter = false;
    // The run shows the import log (an empty one says so).
    bool showLog = false;
};

// One import run as the import window drives it, a source file at a time,
// so that the window can stop it between files.
class ImportRunner {
public:
    virtual ~ImportRunner() = default;

    // Finds and prepares the source files of the folder and lets the
    // resolver deal with missing items. False: the run ends here with nothing
    // imported (the user cancelled, or a file cannot be interpreted; any
    // alert is already shown).
    virtual bool Prepare(const QString& folder, MissingItemsResolver& resolver, ImportProgress& progress) = 0;

    // The count of source files a prepared run is about to import.
    [[nodiscard]] virtual int FilesToImport() const { return 0; }

    // Imports the next source file whole or not at all; false once no file
    // is left. The files imported land at Finish (or when the runner is
    // destroyed), all in one commit.
    virtual bool ImportNextFile(ImportProgress& progress) = 0;

    // Ends the run: with cancelled set the files not read stay where they
    // are. Returns what to tell the user.
    virtual ImportReport Finish(bool cancelled) = 0;
};
