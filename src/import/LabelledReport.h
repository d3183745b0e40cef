#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QIODevice;

// Timekeepers' reports in the older labelled layout: a report laid out for
// reading, whose lines carry no line-type mark. A recognised report is
// rewritten in the marked form (each header line, column-title line and
// entry line with a tab and "H", "L" or "D" appended; every other line left
// out). Anything else is never written.
namespace LabelledReport {

// What was made of one text.
struct Conversion {
    enum class Form {
        Report,        // at least one header line and a column-title line carrying "ID"
        NoHeader,      // no header line
        NoTitles,      // no column-title line
        TitlesWithoutID, // a column-title line without an "ID" title
    };
    Form form = Form::NoHeader;
    // The text in the marked form, every line ended by "\n" (only for a report).
    QString markedText;
    // The recognised lines, each one line of the import to come.
    int recognisedLines = 0;
    // The fields of each header line and of each entry line, in file order,
    // for the checks against the lists.
    QList<QStringList> headerLines;
    QList<QStringList> entryLines;

    [[nodiscard]] bool isReport() const { return form == Form::Report; }
};

// Reads a text whose line ends are "\n" (CR and CR LF are taken too). Every
// line is tested the same way, the first two included.
[[nodiscard]] Conversion Convert(const QString& text);

// What a text read from the device would become: its form and the count of
// its recognised lines (no marked text and no fields are kept). The text is
// read a line at a time, as the merge import reads it, so it never holds
// more than a chunk of the device and one line.
struct Recognition {
    Conversion conversion;
    bool readFailed = false;
    // A line longer than the import reads (SourceLineReader::kMaxLineBytes)
    // was passed over.
    bool lineTooLong = false;
};
[[nodiscard]] Recognition Recognise(QIODevice& device);

// What happened to one file.
struct FileOutcome {
    enum class Result {
        Rewritten,   // a report, now in the marked form
        LeftAsItWas, // not a report: not written
        Unreadable,  // could not be read: not written
        WriteFailed, // a report that could not be written: the file is unchanged
    };
    Result result = Result::Unreadable;
    Conversion conversion;
};

// Converts the file at path, in bounded memory: it is read a line at a time,
// each line as UTF-8 (Windows Latin 1 when it is not valid UTF-8), byte-order
// marks dropped; once the whole file is known to be a report, it is read
// again and its marked form written as it goes through QSaveFile, in UTF-8
// without a byte-order mark. Any other file keeps every byte. A report with
// a line too long to read whole, or one that changed between the readings,
// is unreadable and keeps every byte too. The outcome's conversion holds
// the form and the count of recognised lines only.
[[nodiscard]] FileOutcome ConvertFile(const QString& path);

// The sentence naming the files that were left as they were (empty when
// there are none), for the end-of-run summary.
[[nodiscard]] QString LeftFilesSentence(const QStringList& paths);

} // namespace LabelledReport
