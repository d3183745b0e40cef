#include "app/QuickFiles.h"

#include "core/SupportFolders.h"
#include "core/Trail.h"
#include "core/UtilitiesFiles.h"
#include "platform/Trash.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString QuickFiles::Folder(Kind kind)
{
    return Trail("QuickFiles.Folder", [&] {
        switch (kind) {
        case Kind::Invoice:
            return Globals::GetQuickInvoicesFolder();
        case Kind::Report:
            return Globals::GetQuickReportsFolder();
        case Kind::Template:
            break;
        }
        return Globals::GetReportTemplateFolder();
    });
}

QString QuickFiles::Action(Kind kind)
{
    switch (kind) {
    case Kind::Invoice:
        return QStringLiteral("Delete Quick Invoice");
    case Kind::Report:
        return QStringLiteral("Delete Quick Report");
    case Kind::Template:
        break;
    }
    return QStringLiteral("Template");
}

QString QuickFiles::DeleteTitle(Kind kind)
{
    return kind == Kind::Template ? QStringLiteral("Delete Template") : Action(kind);
}

QString QuickFiles::InsideFolder(const QString& folder, const QString& fileName)
{
    if (folder.isEmpty() || fileName.isEmpty() || fileName == QLatin1String(".") || fileName == QLatin1String("..") ||
        fileName.contains(QLatin1Char('/')) || fileName.contains(QChar(0)))
        return {};
    const QString root = QDir::cleanPath(QDir(folder).absolutePath());
    const QString path = QDir::cleanPath(QDir(root).filePath(fileName));
    // Whatever the name holds, the item must be a direct child of the folder.
    if (QFileInfo(path).absolutePath() != root || QFileInfo(path).fileName() != fileName)
        return {};
    return path;
}

QString QuickFiles::FileFor(Kind kind, const QString& folder, const QString& name)
{
    if (name.isEmpty())
        return {};
    return InsideFolder(folder, kind == Kind::Template ? name : name + QStringLiteral(".xml"));
}

QStringList QuickFiles::ListedNames(const QString& folder)
{
    return Trail("QuickFiles.ListedNames", [&] {
        QStringList names;
        if (folder.isEmpty())
            return names;
        const QDir dir(folder);
        const QStringList items =
            dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
        for (const QString& item : items) {
            const QString name = Utilities::NameWithoutExtension(dir.filePath(item));
            if (!name.isEmpty())
                names.append(name);
        }
        return names;
    });
}

QStringList QuickFiles::MenuFiles(const QString& folder)
{
    return Utilities::FilesInsideFolder(folder, QStringLiteral("*.xml"), QDir::Name | QDir::IgnoreCase);
}

QStringList QuickFiles::TemplateNames(const QStringList& templateFiles)
{
    QStringList names;
    for (const QString& file : templateFiles) {
        const QString name = QFileInfo(file).fileName();
        if (!name.isEmpty())
            names.append(name);
    }
    return names;
}

QString QuickFiles::ShownName(Kind kind, const QString& name)
{
    if (kind == Kind::Template && name.size() > 4 && name.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive))
        return name.chopped(4);
    return name;
}

QuickFiles::Deletion QuickFiles::Delete(Kind kind, const QString& folder, const QString& name)
{
    return Trail("QuickFiles.Delete", [&] {
        if (folder.isEmpty() || !QFileInfo(folder).isDir())
            return Deletion::FolderMissing;
        const QString file = FileFor(kind, folder, name);
        if (file.isEmpty())
            return Deletion::Refused;
        const QFileInfo info(file);
        if (!info.exists() && !info.isSymLink())
            return Deletion::FileMissing;
        if (kind == Kind::Template)
            Trash::MoveToTrash(file);
        else
            QFile::remove(file);
        const QFileInfo after(file);
        return after.exists() || after.isSymLink() ? Deletion::NotDeleted : Deletion::Deleted;
    });
}

QString QuickFiles::DeletionMessage(Deletion result, const QString& name)
{
    switch (result) {
    case Deletion::Deleted:
        return {};
    case Deletion::Refused:
        return QStringLiteral("\"%1\" does not name a file of its folder, so nothing was deleted.").arg(name);
    case Deletion::FolderMissing:
        return QStringLiteral("The folder of \"%1\" could not be found, so nothing was deleted.").arg(name);
    case Deletion::FileMissing:
        return QStringLiteral("The file of \"%1\" could not be found.").arg(name);
    case Deletion::NotDeleted:
        break;
    }
    return QStringLiteral("The file of \"%1\" could not be deleted.").arg(name);
}
