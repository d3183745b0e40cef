/*
 * Finds the program's folders and files and passes an empty path along when one cannot be had. The
 * settings and template folders start from GetSupportFolder, so asking for them can raise its
 * alert. The splash picture goes from ResourcesFolder through AppArtFile to AppSplashArt, with no
 * alert on the way. Folder tests are made anew on each call, so a folder that vanishes while the
 * program runs is noticed at the next request.
 */
#include "core/SupportFolders.h"

#include "core/AppConstants.h"
#include "core/AppFileTypes.h"
#include "core/FileChooser.h"
#include "core/Globals.h"
#include "core/Locations.h"
#include "core/SystemChecks.h"
#include "core/Trail.h"
#include "platform/FileReveal.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

namespace {

// A child folder of the support folder, created when missing; empty when it
// is not there afterwards. The support folder has already alerted when it
// failed.
QString settingsFolder(const QString& name)
{
    const QString support = Globals::GetSupportFolder();
    if (support.isEmpty())
        return {};
    const QString child = QDir(support).filePath(name);
    if (!QFileInfo::exists(child))
        QDir().mkpath(child);
    // Decides the result whatever mkpath answered. A plain file with this name also ends here: it
    // exists, so nothing is created, and it is no folder, so the result is empty.
    return QFileInfo(child).isDir() ? child : QString();
}

} // namespace

namespace Globals {

QString SupportFolderMissingText()
{
    return AppConstants::kApplicationName() + QStringLiteral(" cannot access the ") +
           QStringLiteral("Application Support") + QStringLiteral(" folder and cannot continue.");
}

QString GetSupportFolder()
{
    return Trail("Globals.GetSupportFolder", [&] {
        const QString folder = Locations::DataFolder();
        // A plain file at that path counts as a missing folder.
        if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
            MyAlert(SupportFolderMissingText(), true);
            // Spelled out as QString because the return type of the lambda is deduced and must
            // match the other return.
            return QString();
        }
        return folder;
    });
}

QString GetQuickInvoicesFolder()
{
    return Trail("Globals.GetQuickInvoicesFolder", [&] { return settingsFolder(QStringLiteral("QuickInvoice Settings")); });
}

QString GetQuickReportsFolder()
{
    return Trail("Globals.GetQuickReportsFolder", [&] { return settingsFolder(QStringLiteral("QuickReports Settings")); });
}

QString GetReportTemplateFolder()
{
    return Trail("Globals.GetReportTemplateFolder", [&] {
        // Goes through GetSupportFolder, not Locations directly, so the user is alerted here too
        // when the folder is missing.
        const QString support = GetSupportFolder();
        return support.isEmpty() ? QString() : QDir(support).filePath(QStringLiteral("Report Templates"));
    });
}

QString ResourcesFolder()
{
    return Trail("Globals.ResourcesFolder", [&] {
        const QString folder = Locations::ResourcesFolder();
        return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QString();
    });
}

QString AppArtFile()
{
    return Trail("Globals.AppArtFile", [&] {
        const QString folder = ResourcesFolder();
        return folder.isEmpty() ? QString() : QDir(folder).filePath(QStringLiteral("QMMSplash.png"));
    });
}

QImage AppSplashArt()
{
    return Trail("Globals.AppSplashArt", [&] {
        const QString file = AppArtFile();
        // The path from AppArtFile is untested, so the file is looked for here; a folder of that
        // name is turned down as well.
        if (file.isEmpty() || !QFileInfo(file).isFile())
            return QImage();
        QImageReader reader(file);
        // A failed read gives a null image, the same answer as a missing file, so callers need
        // just one test.
        return reader.read();
    });
}

QString GetFileCreator(const QString& item)
{
    return Trail("Globals.GetFileCreator", [&] {
        (void)item;
        return QString();
    });
}

// A relative path is completed from the current directory, and the item need not exist.
QString CleanShellPath(const QString& item)
{
    return Trail("ClassExtensions.CleanShellPath", [&] {
        // Paths here carry no shell escapes, so nothing is taken out: a
        // backslash in a file name is part of the name.
        return item.isEmpty() ? QString() : QFileInfo(item).absoluteFilePath();
    });
}

void RevealFolderItem(const QString& item)
{
    Trail("Globals.RevealFolderItem", [&] {
        if (item.isEmpty() || !QFileInfo::exists(item))
            return;
        // Windows are brought forward only once Reveal reports success.
        if (FileReveal::Reveal(item))
            BringAllWindowsToFront(QStringLiteral("MACS"));
    });
}

QString SaveFileWithNameAndExtension(const QString& filter, const QString& suggestedName, const QString& prompt,
                                     const QString& title)
{
    return Trail("Globals.SaveFileWithNameAndExtension", [&] {
        // The prompt goes before the suggested name here, the reverse of this function's own
        // parameters. Both are QString, so swapping them would still compile.
        return Utilities::CurrentFileChooser().SaveFile(AppFileTypes::NameFilters(filter), prompt, suggestedName, title);
    });
}

} // namespace Globals
