#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

// Where the program's own files live, and small things done with file
// locations. A folder or file is its path; the empty text stands for none.
namespace Globals {

// The support folder (the data folder), created when missing; empty after
// the alert "<application> cannot access the Application Support folder and
// cannot continue." (with a beep) when it cannot be had.
QString GetSupportFolder();
// That alert's text.
QString SupportFolderMissingText();

// "QuickInvoice Settings" and "QuickReports Settings" in the support folder,
// created when missing; empty when they cannot be had (no alert of their own).
QString GetQuickInvoicesFolder();
QString GetQuickReportsFolder();

// "Report Templates" in the support folder, neither tested nor created;
// empty when there is no support folder.
QString GetReportTemplateFolder();

// The read-only resources folder, or empty when it does not exist.
QString ResourcesFolder();

// "QMMSplash.png" in the resources folder (existence not tested), or empty
// when there is no resources folder.
QString AppArtFile();

// The splash picture; a null image when it is missing or unreadable.
QImage AppSplashArt();

// The creator code of a file. Files here carry none: always empty.
QString GetFileCreator(const QString& item);

// The item's plain absolute path, for display and log lines; empty for none.
QString CleanShellPath(const QString& item);

// Shows the file or folder in the file manager; nothing for a missing item.
void RevealFolderItem(const QString& item);

// The save dialog with a filter text, a suggested name, a prompt and a
// window title; the chosen file, or empty when cancelled.
QString SaveFileWithNameAndExtension(const QString& filter, const QString& suggestedName, const QString& prompt,
                                     const QString& title);

} // namespace Globals
