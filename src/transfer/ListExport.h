#pragma once

#include "data/ListKind.h"

#include <QString>
#include <QStringList>

class QMDFiles;
class TransferDialogs;

// The list files for the timekeepers' program (Export Lists): one file per
// chosen list, "<List> Export.txt", in the folder for list files, in the
// timekeepers' form of ListFileWriter. With the lock on, the file starts
// with the lock line; the text is UTF-8 without a byte-order mark, so the
// lock line is the file's very start. And the list manager's Export of one
// list, in the list export's form: every listing and every value, no lock
// line, UTF-8 behind its byte-order mark. Each file replaces the one before
// in one step, or not at all, and nothing is written without a data file.
class ListExport {
public:
    ListExport(TransferDialogs& dialogs, QMDFiles& files);

    // The list export options, then the export on OK.
    void HandleExportListsTask();

    // Writes the chosen lists (kListExportClients to kListExportMarkups);
    // ends with the summary of the files saved.
    void ExportLists();

    // The list manager's export of the list to a file the user names
    // (offered as "<list name> Export.txt", the name as ListKinds::Name
    // spells it); a cancelled save dialog does nothing.
    void ExportList(ListKind kind);

    // The list file's text for the list, as ExportLists writes it.
    [[nodiscard]] QString ListText(ListKind kind) const;
    // The list file's text for the list, as ExportList writes it.
    [[nodiscard]] QString ExportText(ListKind kind) const;

    // Whether the export may go on for the tables (ClientTable,
    // ProjectTable, BillCatTable, MarkupTable): empty lists need the user's
    // word; missing client codes (with kPromptForUserField) and missing
    // category codes (LEDES and AccountEdge formats) among the listings the
    // export writes refuse it, naming them.
    bool ExportCheck(const QStringList& tables);

    // The lock line that opens a list file the timekeepers may not change,
    // without its line end.
    [[nodiscard]] static QString LockLine();

    // A list line made safe for the file: any line end in a tab-separated
    // field written as a space.
    [[nodiscard]] static QString SafeLine(const QString& line);

private:
    TransferDialogs& m_dialogs;
    QMDFiles& m_files;
};
