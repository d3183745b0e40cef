#pragma once

class QIODevice;

// The AccountEdge activity-slip export of time data. This version cannot
// write it: the call tells the user so and fails.
class MYOBDataExporter {
public:
    // -3 after telling the user that the export is not available; nothing
    // is written.
    int ExportData(QIODevice& out);
};
