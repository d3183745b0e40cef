#pragma once

#include "data/ListKind.h"

#include <QString>

// Imports lists from AccountEdge list files. This version cannot read such
// files: IsAvailable is false and Import imports nothing.
class MYOBListImporter {
public:
    explicit MYOBListImporter(QString file) : SrcFile(std::move(file)) {}

    // Whether this version can import AccountEdge list files.
    [[nodiscard]] static bool IsAvailable() { return false; }

    // Imports the list (clients, projects, categories, timekeepers); false.
    bool Import(ListKind kind);

    QString SrcFile;
    int ClientSkipCount = 0;
    int ClientMissCount = 0;
    int UserSaveFailure = 0;
};
