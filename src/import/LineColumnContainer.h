#pragma once

#include <QStringList>

// The column of each value an entry line can carry, read from a column-title
// line: the 0-based position of the first field equal to the title (letter
// case ignored, nothing trimmed), -1 when no field is.
class LineColumnContainer {
public:
    // Reads the titles of the line's fields (mark included). False when no
    // field is "ID": such a map must not be used.
    bool AssignInputColumns(const QStringList& fields);

    int ATRCol = -1;
    int catCol = -1;
    int chargeCol = -1;
    int dateCol = -1;
    int hourCol = -1;
    int IDCol = -1;
    int MarkupCol = -1;
    int netCol = -1;
    int noteCol = -1;
    int rateCol = -1;
    int Tax2Col = -1;
    int Tax3Col = -1;
    // "Tax 1", else "Tax".
    int taxCol = -1;
    int timekeeperCol = -1;
    int TypeCol = -1;
    int WriteoffCol = -1;
};
