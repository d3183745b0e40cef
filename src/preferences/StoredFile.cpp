#include "preferences/StoredFile.h"

#include "app/StoredLocations.h"
#include "core/Prefs.h"
#include "ui/FilePathContainer.h"

#include <QFileInfo>
#include <QLabel>

namespace {

// A location on another volume reads "Volumes/<mount point>", a NUL and the
// path; one on a volume not mounted does not resolve, but its path is
// still what the user chose.
QString storedFilePathPart(const QString& saveInfo)
{
    const qsizetype end = saveInfo.indexOf(QChar(0));
    if (saveInfo.startsWith(QLatin1String("Volumes/")) && end >= 0)
        return saveInfo.mid(end + 1);
    return saveInfo;
}

} // namespace

StoredFile StoredFile::Of(Prefs::StringPref pref)
{
    const QString& stored = Prefs::StringPrefs(pref);
    StoredFile file;
    if (stored.isEmpty())
        return file;
    const QString resolved = StoredLocations::Resolve(stored);
    file.path = resolved.isEmpty() ? storedFilePathPart(stored) : resolved;
    file.available = !resolved.isEmpty() && QFileInfo::exists(resolved);
    return file;
}

QString StoredFile::DisplayText() const
{
    if (path.isEmpty() || available)
        return path;
    return path + QStringLiteral(" (not available now)");
}

void StoredFile::ShowIn(FilePathContainer& display) const
{
    display.SetFile(available ? path : QString());
    if (!available)
        display.pathtext()->setText(DisplayText());
}
