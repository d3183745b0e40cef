#include "app/QuickRunners.h"

#include "core/Globals.h"
#include "core/Trail.h"

#include <QFileInfo>

namespace {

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

} // namespace QuickRunners
