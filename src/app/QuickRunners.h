#pragma once

#include <QList>
#include <QString>
#include <functional>

class QAction;

// What replays a saved QuickReport or QuickInvoice setting: the report setup
// and invoice windows install their runners at start-up. A runner receives
// the settings file, which need not exist; it reads the settings and goes on
// to make the report or invoice, and tells the user when it cannot read them.
namespace QuickRunners {

using Runner = std::function<void(const QString& settingsFile)>;

// Installs a runner; an empty function restores the stand-in.
void SetQuickReportRunner(Runner runner);
void SetQuickInvoiceRunner(Runner runner);

// Hands the settings file to the installed runner. Without one, a missing
// file gets the alert that its settings cannot be read, and an existing one
// the alert that such reports or invoices cannot be made yet.
void RunQuickReport(const QString& settingsFile);
void RunQuickInvoice(const QString& settingsFile);

// Replays a QuickReport settings file of the QuickReports folder; a
// missing folder, or a file that is not directly inside it, gets the alert
// that its settings cannot be opened.
void RunQuickReportFile(const QString& settingsFile);

// Offers the saved settings for deletion: kind "Invoice" or "QuickReports
// Settings"; any other text does nothing, and so does a missing folder.
void DeleteQuickReportOrInvoice(const QString& kind);

// What makes the Quick Reports submenu's items from its folder (the report
// layer installs its menu items here); without one the submenu lists the
// names as plain texts. An empty function removes it.
using MenuItems = std::function<QList<QAction*>(const QString& folder)>;
void SetQuickReportItems(MenuItems items);
[[nodiscard]] const MenuItems& QuickReportItems();

} // namespace QuickRunners
