#pragma once

#include "transfer/ExportOutcome.h"

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

class QDate;
class QIODevice;
class QLocale;

// Writes the time and expense entries not exported yet as tab-delimited
// text: one line per entry with the columns of Order::RunOrder, a heading
// line first when kExportHeadingLine is set, the platform's LF line ends
// (CR LF with kExportLineEnds 1), every field followed by one tab. A tab or
// line end inside a value is written as a space, so no value shifts the
// fields or adds a row, and a value holding a double quote is quoted with
// its quotes doubled, so a spreadsheet reads it back as stored. Numbers are
// rounded half up from their decimal value and written with two decimals and
// no grouping; numbers and dates both take the forms kExportValueForms names,
// so a file never mixes one locale's numbers with another's dates.
class TabbedTextExporter {
public:
    // The forms of the file's numbers and dates, by their place in the
    // options panel's pop-up. Plain: "1234.50" and "2026-10-12", the same on
    // every computer (the date form the merge import reads whatever the
    // locale). Users: the locale's decimal separator ("1234,50" in German)
    // and its short date with a four-digit year ("12.10.2026"), as a
    // spreadsheet under that locale reads them.
    enum class ValueForms { Plain = 0, Users = 1 };
    // The stored choice; the plain forms for a value outside the choices.
    [[nodiscard]] static ValueForms FormsInUse();
    // A number as the file writes it: rounded half up to two decimals, no
    // grouping, "-" before a negative one, ASCII digits.
    [[nodiscard]] static QString NumberText(double value, ValueForms forms, const QLocale& locale = QLocale());
    // A date as the file writes it.
    [[nodiscard]] static QString DateText(const QDate& date, ValueForms forms, const QLocale& locale = QLocale());

    // The text encodings the options panel offers, by their place in its
    // pop-up: "System" (this system's own, UTF-8), "Unicode" (UTF-8 behind a
    // byte-order mark) and "Windows Latin 1" (code page 1252).
    enum Encoding { kSystem = 0, kUnicode = 1, kWindowsLatin1 = 2 };

    explicit TabbedTextExporter(int encoding = kSystem);

    // Writes the entries to the device and marks each written entry
    // exported. The marks are plain statements on the data file: a caller
    // that holds a transaction decides whether they stay. Written with the
    // number of entries written and marked, or Failed after telling the
    // user (no data file, the query failed, a text the encoding cannot
    // hold, the device refused the bytes, or the marks could not be made),
    // with nothing marked.
    ExportOutcome DBToTabOutput(QIODevice& out);

    // The 22 source columns, in column-number order.
    [[nodiscard]] static QStringList GetFieldNamesArray();
    // The heading line of the current RunOrder, line end included.
    [[nodiscard]] static QString MakeHeader();

    // The ids of the entries written by the last run, in their order.
    [[nodiscard]] const QList<qint64>& WrittenIDs() const { return m_written; }

private:
    int m_encoding;
    QList<qint64> m_written;
};
