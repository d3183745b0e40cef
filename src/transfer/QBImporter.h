#pragma once

#include "data/ListKind.h"

#include <QString>

// Imports lists from a QuickBooks IIF list file. This version cannot read
// such files: IsAvailable is false and Import imports nothing.
class QBImporter {
public:
    explicit QBImporter(QString file) : SrcFile(std::move(file)) {}

    // Whether this version can import QuickBooks list files.
    [[nodiscard]] static bool IsAvailable() { return false; }

    // Imports the list (clients, projects, categories, timekeepers); false.
    bool Import(ListKind kind);

    QString SrcFile;
    int ClientSkipCount = 0;
    int ProjSkipCount = 0;
    int CatSkipCount = 0;
    int ClientMissCount = 0;
    int ProjMissCount = 0;
};
