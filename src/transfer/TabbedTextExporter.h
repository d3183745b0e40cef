#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QIODevice;

// Writes the time and expense entries not exported yet as tab-delimited
// text: one line per entry with the columns of Order::RunOrder, a heading
// line first when kExportHeadingLine is set, the platform's LF line ends
// (CR LF with kExportLineEnds 1), every field followed by one tab. A tab or line end
// inside a value is written as a space, so no value shifts the fields.
class TabbedTextExporter {
public:
    // Writes the entries to the device and marks each written entry
    // exported. The marks are plain statements on the data file: a caller
    // that holds a transaction decides whether they stay. Returns the
    // number of entries written and marked, or -3 after telling the user
    // (no data file, the query failed, or the marks could not be made).
    int DBToTabOutput(QIODevice& out);

    // The 22 source columns, in column-number order.
    [[nodiscard]] static QStringList GetFieldNamesArray();
    // The heading line of the current RunOrder, line end included.
    [[nodiscard]] static QString MakeHeader();

    // The ids of the entries written by the last run, in their order.
    [[nodiscard]] const QList<qint64>& WrittenIDs() const { return m_written; }

private:
    QList<qint64> m_written;
};
