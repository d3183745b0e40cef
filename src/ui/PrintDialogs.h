#pragma once

#include <QString>
#include <memory>

class QPrinter;
class QWidget;

// The page setup and print dialogs behind every printout. The Qt dialogs
// are the default; the application may install its own page setup (one
// that checks the printer first), and tests install dialogs that answer at
// once, so no test waits on a dialog.
class PrintDialogs {
public:
    virtual ~PrintDialogs() = default;

    // Runs the page setup on a page-setup text (the locale's paper when
    // empty or unreadable); the confirmed text, or empty when cancelled.
    virtual QString PageSetup(const QString& setupText, QWidget* parent) = 0;

    // Runs the print dialog for printer, modal to parent; false when cancelled.
    virtual bool Print(QPrinter& printer, QWidget* parent) = 0;

    // Installs the dialogs and returns the ones they replace; null restores
    // the Qt dialogs.
    static std::unique_ptr<PrintDialogs> Set(std::unique_ptr<PrintDialogs> dialogs);
    static PrintDialogs& Current();
};
