#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// The import error file in the data folder, which grows by one line for
// every entry line that was not imported and is never emptied, and the
// run's own log of imported entries and errors.
//
// A line: the local date and time (yyyy-MM-dd HH:mm:ss), the file's path
// relative to the source folder, "Line: " and the 1-based line number, and
// the message, joined by tabs.
class ImportLog {
public:
    // keepLog: also keep the lines for the log shown after the run.
    ImportLog(QString sourceFolder, bool keepLog);

    // "Quillmark Manager Data Import Errors.txt" in the data folder.
    [[nodiscard]] static QString ErrorFilePath();

    // The text of the import log window, a line per element: the heading
    // with the date and time, the data folder (when set), the imported
    // entries and the errors under their headings, each tab shown as three
    // spaces. Empty when there is nothing to show.
    [[nodiscard]] static QStringList ShownLines(const QString& sourceFolder, const QStringList& imported,
                                                const QStringList& errors, const QDateTime& now);

    [[nodiscard]] QString MakeLine(const QString& file, int lineIndex, const QString& message) const;

    // Lines of one file go into the error file together once the file is
    // done; false when the file could not be written.
    bool AppendErrors(const QStringList& lines);
    void KeepError(const QString& line);
    void KeepImported(const QString& line);

    [[nodiscard]] bool KeepsLog() const { return m_keepLog; }
    [[nodiscard]] const QStringList& Errors() const { return m_errors; }
    [[nodiscard]] const QStringList& Imported() const { return m_imported; }
    [[nodiscard]] bool WriteFailed() const { return m_writeFailed; }

private:
    QString m_prefix;
    bool m_keepLog;
    bool m_writeFailed = false;
    QStringList m_errors;
    QStringList m_imported;
};
