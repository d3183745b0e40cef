#pragma once

#include <QStringList>

class QIODevice;

// The QuickBooks timer-import (IIF) export of time data. This version
// cannot write it: the call tells the user so and fails.
class QBExporter {
public:
    // -1 after telling the user that the export is not available; nothing
    // is written.
    int ExportToIIF(QIODevice& out);

    // The timekeepers of the exported entries that the QuickBooks list file
    // does not list; empty.
    [[nodiscard]] const QStringList& FoundNonListedEmployees() const { return m_nonListed; }

private:
    QStringList m_nonListed;
};
