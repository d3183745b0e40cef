#pragma once

#include "data/ListKind.h"
#include "transfer/ListImporter.h"

#include <QList>
#include <QString>

class TransferDialogs;

// The list import (Tasks > Import Lists): the options, then each chosen
// list from text list files in a folder, one QuickBooks IIF list file or
// AccountEdge list files in a folder. In a folder a list's file is found by
// its name; a list whose file is not found, or whose import fails, is asked
// for. One alert ends the run.
class ListImport {
public:
    explicit ListImport(TransferDialogs& dialogs);

    // The whole task: the options dialog until the user cancels or a run
    // ends.
    void StartListImport();

    // The list manager's import of one text list file, chosen by the user:
    // the List Import window opens on it with the list's target (clients,
    // projects, categories, markups, timekeepers), and the list the window
    // imported into is shown again in an open list manager. A cancelled
    // chooser does nothing.
    void ImportListFile(ListKind kind);

    // Runs the import of the stored source; false when its location is not
    // available.
    bool AutoImportLists();

    // The sources: flags and outcome are indexed as the source's lists
    // (clients, projects, categories, markups, timekeepers from 1 for text,
    // each list's file found by the list's name; clients, projects,
    // categories, timekeepers from 0 for QuickBooks; "Customers", "Jobs",
    // "Activities", "Employees" from 1 for AccountEdge).
    QList<bool> ImportTextLists(const QString& folder, const QList<bool>& flags);
    QList<bool> ImportQBLists(const QList<bool>& flags);
    QList<bool> ImportMYOBLists(const QString& folder, const QList<bool>& flags);

    // The list file the user picks for the list; empty on Cancel.
    QString PromptForImportFile(const QString& name);

    // The first item of the folder, in name order, whose name (with or
    // without its extension) is the list name, or starts with the list
    // name and a space, letter case ignored; empty when none.
    [[nodiscard]] static QString FindImportFile(const QString& folder, const QString& name);

    // The largest text list file that is read.
    static constexpr qint64 kMaxListFileBytes = ListImporter::kMaxListFileBytes;

    // Imports one text list file into the list; false when there is no
    // file or it cannot be read (the user is then asked for it): only a
    // regular file of at most kMaxListFileBytes is read.
    bool HandleAutoTextListImport(const QString& file, ListKind kind);
    // Imports one AccountEdge list file, named as AccountEdge names its
    // lists: the importer's result.
    bool HandleMYOBListImport(const QString& file, const QString& name);

    // The duplicate summaries of the text list imports of this run.
    QString importResult;

    // The alert that ends a run: the import's own summary when it has one
    // (the QuickBooks list import's), else "Done importing lists." only
    // when a list was imported; then the counts of lists that failed and of
    // lists skipped because no file was chosen for them.
    [[nodiscard]] static QString DoneText(int imported, int failed, int skipped, const QString& summary = {});

private:
    // Counts what came of the chosen lists of the last run.
    void countOutcome(const QList<bool>& flags, const QList<bool>& outcome);

    TransferDialogs& m_dialogs;
    // Of the lists chosen in the last run: imported, failed, skipped (the
    // user gave no file for them).
    int m_imported = 0;
    int m_failed = 0;
    int m_skipped = 0;
    // The summary the last run's import gave of itself, told in the closing
    // alert; empty when it gave none.
    QString m_summary;
};
