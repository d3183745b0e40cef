#include "import/SourceFileSearch.h"

#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>

namespace {

// What lstat says the path is, links not followed.
enum class Kind { Other, Regular, Folder };

Kind kindOf(const QString& path)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return Kind::Other;
    if (S_ISREG(info.st_mode))
        return Kind::Regular;
    if (S_ISDIR(info.st_mode))
        return Kind::Folder;
    return Kind::Other;
}

// The canonical path of the file when it lies inside the canonical folder,
// else empty.
QString canonicalInside(const QString& path, const QString& canonicalFolder)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return !canonical.isEmpty() && canonical.startsWith(canonicalFolder + QLatin1Char('/')) ? canonical : QString();
}

void walk(const QString& folder, const QString& root, QStringList& found, QStringList* tooDeep, int depth)
{
    // A folder tree deeper than any real one is a loop or an attack: it is
    // not searched, and told.
    if (depth > SourceFileSearch::kMaxDepth) {
        if (tooDeep)
            *tooDeep << folder;
        return;
    }
    const QStringList names = QDir(folder).entryList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& name : names) {
        const QString path = folder + QLatin1Char('/') + name;
        switch (kindOf(path)) {
        case Kind::Folder:
            walk(path, root, found, tooDeep, depth + 1);
            break;
        case Kind::Regular:
            if (name.startsWith(QStringLiteral("._")))
                break;
            if (!name.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive))
                break;
            // lstat said a regular file: only where it lies is left to check.
            if (const QString canonical = canonicalInside(path, root); !canonical.isEmpty())
                found << canonical;
            break;
        case Kind::Other:
            break;
        }
    }
}

} // namespace

namespace SourceFileSearch {

QStringList Find(const QString& folder, QStringList* tooDeep)
{
    QStringList found;
    // The chosen folder itself may be reached through a link.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return found;
    const QString root = QFileInfo(folder).canonicalFilePath();
    if (root.isEmpty())
        return found;
    walk(root, root, found, tooDeep, 0);
    return found;
}

bool IsInside(const QString& path, const QString& canonicalFolder)
{
    return kindOf(path) == Kind::Regular && !canonicalInside(path, canonicalFolder).isEmpty();
}

} // namespace SourceFileSearch
