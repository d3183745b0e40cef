#pragma once

class QIODevice;

// The LEDES 1998B export of time data. This version cannot write it: the
// call tells the user so and fails.
class LEDESExporter {
public:
    // -1 after telling the user that the export is not available; nothing
    // is written.
    int DBToLEDESOutput(QIODevice& out);
};
