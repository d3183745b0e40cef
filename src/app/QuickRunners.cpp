#include "app/QuickRunners.h"

#include "app/FileDeleteDlg.h"
#include "app/QuickFiles.h"
#include "core/Globals.h"
#include "core/Trail.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Built at the first call, so a setter may run before this file's other statics exist. The
// reference lets callers both replace and call the runner.
QuickRunners::Runner& reportRunner()
{
    static QuickRunners::Runner runner;
    return runner;
}

QuickRunners::Runner& invoiceRunner()
{
    static QuickRunners::Runner runner;
    return runner;
}

// The stand-in while no window that makes them is installed.
void standIn(const QString& settingsFile, const QString& kind)
{
    if (!QFileInfo(settingsFile).isFile()) {
        Globals::MyAlert(QStringLiteral("There is a problem reading the settings for this ") + kind);
        return;
    }
    Globals::MyAlert(kind + QStringLiteral("s cannot be made in this version."), true);
}

QuickRunners::MenuItems& quickReportItems()
{
    static QuickRunners::MenuItems items;
    return items;
}

} // namespace

namespace QuickRunners {

void SetQuickReportRunner(Runner runner) { reportRunner() = std::move(runner); }
void SetQuickInvoiceRunner(Runner runner) { invoiceRunner() = std::move(runner); }

void RunQuickReport(const QString& settingsFile)
{
    Trail("QuickRunners.RunQuickReport", [&] {
        if (reportRunner())
            reportRunner()(settingsFile);
        else
            standIn(settingsFile, QStringLiteral("QuickReport"));
    });
}

void RunQuickInvoice(const QString& settingsFile)
{
    Trail("QuickRunners.RunQuickInvoice", [&] {
        if (invoiceRunner())
            invoiceRunner()(settingsFile);
        else
            standIn(settingsFile, QStringLiteral("QuickInvoice"));
    });
}

void SetQuickReportItems(MenuItems items) { quickReportItems() = std::move(items); }

const MenuItems& QuickReportItems() { return quickReportItems(); }

void RunQuickReportFile(const QString& settingsFile)
{
    Trail("App.RunQuickReportFile", [&] {
        const QString folder = QuickFiles::Folder(QuickFiles::Kind::Report);
        const QString fileName = QFileInfo(settingsFile).fileName();
        // The path rebuilt from the bare file name must equal the cleaned full path: for folder
        // "/s/Q", the file "/s/Q/../a.xml" cleans to "/s/a.xml" but rebuilds as "/s/Q/a.xml", so
        // it is refused. An empty path needs its own test, since both sides could then be empty
        // and compare equal.
        if (folder.isEmpty() || !QFileInfo(folder).isDir() || settingsFile.isEmpty() ||
            QuickFiles::InsideFolder(folder, fileName) != QDir::cleanPath(QFileInfo(settingsFile).absoluteFilePath())) {
            Globals::MyAlert(QStringLiteral("There is a problem opening the settings for this QuickReport."), true);
            return;
        }
        RunQuickReport(settingsFile);
    });
}

void DeleteQuickReportOrInvoice(const QString& kind)
{
    Trail("App.DeleteQuickReportOrInvoice", [&] {
        QuickFiles::Kind which;
        // The two accepted texts are of different forms and are compared exactly, case included.
        if (kind == QLatin1String("Invoice"))
            which = QuickFiles::Kind::Invoice;
        else if (kind == QLatin1String("QuickReports Settings"))
            which = QuickFiles::Kind::Report;
        else
            return;
        const QString folder = QuickFiles::Folder(which);
        if (folder.isEmpty() || !QFileInfo(folder).isDir())
            return;
        FileDeleteDlg::ShowNew(which, folder, QuickFiles::ListedNames(folder));
    });
}

} // namespace QuickRunners
