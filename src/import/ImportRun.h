#pragma once

#include "import/MissingItems.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class OBDataBase;

// What one import run did, for the window to show. The texts are complete
// sentences ready for an alert; an empty text means there is nothing to say.
struct ImportSummary {
    enum class Outcome {
        Completed,       // every file was offered; the summary holds the counts
        NoFolder,        // the source folder is missing or not a folder
        NoDataFile,      // no main data file is open
        ResolverCancelled, // the user left the missing items with Cancel; nothing was read
        Uninterpretable, // a marked file without a column-title line stopped the run before reading
        Halted,          // the progress callback asked to stop; files after the current one stay
    };
    Outcome outcome = Outcome::Completed;

    int entriesAdded = 0;
    int alreadyImported = 0;     // duplicates of an import id already stored
    int missingEmployee = 0;
    int missingData = 0;         // client, project or billing category missing
    int dateErrors = 0;
    int amountsNotKept = 0;      // expense amounts their billing category would lose
    int failedSaves = 0;         // entries whose insert failed (rolled back alone)
    int linesNotImported = 0;    // other lines that keep their file in place
    int taxWords = 0;            // entries imported as not taxable because a tax field held a word

    int filesFound = 0;
    int filesRead = 0;
    // The files whose entries were merged (the run's change committed), each
    // with the count of entries it added, in the order read.
    struct FileAdded {
        QString path;
        int added = 0;
    };
    QList<FileAdded> addedByFile;
    QStringList filesMoved;      // moved to the Trash (successful moves only)
    QStringList filesKept;       // kept in place because not every line was dealt with
    // Files of which nothing could be saved in the data file (a full disk, an
    // I/O failure), with the data file's reason; they are among filesKept.
    struct UnsavedFile {
        QString path;
        QString why;
    };
    QList<UnsavedFile> unsavedFiles;
    QStringList trashFailures;   // moves to the Trash that failed
    QStringList unreadableFiles; // could not be opened or read: left in place
    QStringList missingDataFiles; // column-title line without "ID": skipped
    QStringList notReports;      // text files in neither form: left byte for byte
    QStringList mergedBefore;    // merged whole by an earlier run that meant to move them to the Trash
                                 // (the same name and content): not read again
    QStringList foldersTooDeep;  // folders deeper than the search goes: not searched
    QString stoppedFile;         // the file that stopped the run (Uninterpretable)

    QString summaryText;         // "Importing data complete. Added ..." with its further sentences
    QString trashText;           // "n sources files were moved from ..." or empty
    QString missingDataText;     // the report of files set aside, or empty
    QString alertText;           // for NoFolder / Uninterpretable / Halted: the alert to show (after a
                                 // halt: with what was merged before it and the files moved to the Trash)
    QString errorFilePath;       // where the error lines went (in the data folder)
    QString sourceFolder;        // the folder the run read (its path, for the log)

    QStringList importedLog;     // one line per imported entry (only when the log preference is on)
    QStringList errorLog;        // one line per entry not imported (only when the log preference is on)
    bool showLog = false;        // the "Show log after import" preference at the run
    bool exportAfter = false;    // the "Export data immediately after import" preference at the run
};

// Converts a file in the older labelled report form into the marked form.
// Given the file's path (the converter reads it); answers what it found.
// Rewriting the file on disk is the converter's business (QSaveFile); the
// run pre-checks the file it wrote, reading it a line at a time.
struct LabelledConversion {
    enum class Result { Converted, NotAReport, MissingData, Failed };
    Result result = Result::NotAReport;
};
using LabelledConverter = std::function<LabelledConversion(const QString& path)>;

// One merge of every timekeeper data file found in a source folder into the
// open main data file. No window: the import window (or a test) gives the
// folder, the resolver of missing items and a progress callback, runs it and
// shows the summary.
class ImportRun {
public:
    // done/total count the lines read against the lines to read; total is 0
    // while unknown. Answering false stops the run once the current file is
    // read; the files read until then are committed.
    using Progress = std::function<bool(int done, int total, const QString& message)>;

    explicit ImportRun(QString sourceFolder);
    ~ImportRun();
    ImportRun(const ImportRun&) = delete;
    ImportRun& operator=(const ImportRun&) = delete;

    // Without a resolver, missing items are left missing and their entries
    // are not imported.
    void SetResolver(MissingItemsResolver* resolver);
    // The alert shown, with a beep, before the resolver is asked.
    [[nodiscard]] static QString MissingListingsText();
    void SetProgress(Progress progress);
    // Without a converter, files in the labelled form are left as they are
    // and named in the summary.
    void SetLabelledConverter(LabelledConverter converter);
    // Prefix of every progress text ("Auto-Importing Quillmark data — ").
    void SetProgressPrefix(const QString& prefix);
    // The data file to import into; by default the application's open one.
    void SetDataBase(OBDataBase* db);

    // Runs the whole import once and answers what happened.
    [[nodiscard]] ImportSummary Run();

    // The same run in steps, for a window that lets the user stop it
    // between files. Begin searches the folder and lets the resolver deal
    // with missing items; false when the run ended there (Finish then tells
    // why). ReadNextFile merges one source file, as a savepoint of the run's
    // one transaction (a file that fails is undone alone); false once no
    // file is left or the run was stopped. Finish ends the run: it commits
    // the files read, and only then moves them to the Trash; with stop set,
    // the files not read stay where they are. A run destroyed before Finish
    // commits the files read, too, so no transaction stays open.
    bool Begin();
    // The source files Begin found to read (0 before Begin).
    [[nodiscard]] int FilesToRead() const;
    bool ReadNextFile();
    [[nodiscard]] ImportSummary Finish(bool stop);

    // Called with the name of each step the landing of a run's change
    // passes ("committed": the change is in the data file, no file moved;
    // "moved": the files are in the Trash), for tests that end the process
    // there. Empty in the program.
    static std::function<void(const char* step)>& StepHook();

private:
    struct State;
    std::unique_ptr<State> m_d;
};
