#pragma once

#include <QString>
#include <functional>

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

} // namespace QuickRunners
