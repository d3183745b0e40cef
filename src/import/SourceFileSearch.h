#pragma once

#include <QString>
#include <QStringList>

// The source files of an import: every regular file named "*.txt" (letter
// case ignored) in the folder and the folders below it, depth first, each
// folder's entries by name, a sub-folder's files at its place. Symbolic
// links are never followed nor taken, "._*" files are passed over, and only
// files whose canonical path lies inside the canonical folder are listed.
namespace SourceFileSearch {

// How many folders deep below the chosen one the search goes.
constexpr int kMaxDepth = 64;

// The canonical paths of the files; empty when the folder is none. The
// folders deeper than kMaxDepth are not searched; they go to tooDeep.
[[nodiscard]] QStringList Find(const QString& folder, QStringList* tooDeep = nullptr);

// Whether the path (canonicalised again now) is a regular file inside the
// canonical folder: checked again right before a file is touched.
[[nodiscard]] bool IsInside(const QString& path, const QString& canonicalFolder);

} // namespace SourceFileSearch
