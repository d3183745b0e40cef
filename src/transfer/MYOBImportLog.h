#pragma once

#include <QDateTime>
#include <QString>
#include <functional>

// The import log AccountEdge writes into the company file's folder, read
// back after an import to tell the user its gist.
class MYOBImportLog {
public:
    // The log's name in the company file's folder.
    [[nodiscard]] static QString FileName();
    // A log older than this many seconds is from an earlier import.
    static constexpr qint64 kFreshSeconds = 30;

    // The gist of a log's text: each line counting records skipped or
    // imported (its first word a number above 0), and an explanation for
    // each blank-slip-id warning, every one followed by two line ends.
    // Empty when nothing counts.
    [[nodiscard]] static QString Summarize(const QString& logText);

    // Reads the log in the folder when it was written at most 30 seconds
    // before now, and tells the user: its gist, with the offer to open the
    // log, or that the import is complete. Nothing at all when the folder
    // is empty or gone.
    static void ReadImportLogFile(const QString& folder, const QDateTime& now = QDateTime::currentDateTime());

    // What opens the log with its program; tests install their own, null
    // puts back the desktop's.
    using Opener = std::function<bool(const QString& file)>;
    static void SetOpener(Opener opener);
};
