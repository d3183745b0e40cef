#pragma once

#include <QDate>
#include <QString>
#include <QVector>

class QPainter;
class QPrinter;

// What the log window writes and prints, apart from the window.
namespace LogOutput {

// The text as saved: every run of three spaces, read left to right without
// overlap, becomes one tab (the log writes a tab as three spaces).
[[nodiscard]] QString SavedText(const QString& logText);

// The name offered for a saved log: "<title> (<short date>).txt". A "/" of
// the date (or title) would name a folder, so it becomes "-".
[[nodiscard]] QString SuggestedName(const QString& title, const QDate& date);

// Writes the saved form of logText to path, replacing any file there only
// once the whole text is written; false when it cannot.
[[nodiscard]] bool WriteFile(const QString& path, const QString& logText);
// As WriteFile: empty when the file was written, else what the user is told
// (the file, why it could not be written, that nothing was saved).
[[nodiscard]] QString SaveFailure(const QString& path, const QString& logText);

// Where one printed line goes: its page (from 1) and its baseline.
struct Placement {
    int page;
    int baseline;
    bool operator==(const Placement&) const = default;
};

// Places lines of the given wrapped heights on pages printableHeight high:
// each line advances by its height plus ascent, and a line that does not fit
// what is left of a page starts the next one; every page starts at top.
[[nodiscard]] QVector<Placement> PlaceLines(const QVector<int>& heights, int ascent, int printableHeight, int top);

// Prints logText on printer, line by line and page by page, each page with
// its number at the bottom right; false when the printer cannot be used.
bool Print(QPrinter& printer, const QString& logText);

} // namespace LogOutput
