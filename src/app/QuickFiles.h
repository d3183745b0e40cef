#pragma once

#include <QString>
#include <QStringList>

// Saved QuickInvoice and QuickReport settings and report templates on disk.
//
// A saved setting named N is the file "N.xml" in its folder ("QuickInvoice
// Settings" or "QuickReports Settings" in the support folder); a template is
// the file of its own name in "Report Templates". A name only ever stands for
// a file directly inside its folder: a name that would resolve anywhere else
// is refused.
class QuickFiles {
public:
    enum class Kind { Invoice, Report, Template };

    // How deleting one listed name ended.
    enum class Deletion {
        Deleted,
        Refused,       // the name would resolve outside its folder
        FolderMissing, // no folder to delete from
        FileMissing,   // no file of that name
        NotDeleted,    // the file is still there after deleting
    };

    // The folder of the kind (settings folders are created when missing);
    // empty when it cannot be had.
    [[nodiscard]] static QString Folder(Kind kind);

    // The deletion list's action text: "Delete Quick Invoice", "Delete
    // Quick Report" or "Template"; and its window title ("Delete Template"
    // for templates, the action text for the others).
    [[nodiscard]] static QString Action(Kind kind);
    [[nodiscard]] static QString DeleteTitle(Kind kind);

    // The path of a file name directly inside the folder, whether or not it
    // exists; empty for an empty name, ".", "..", a name holding "/" or
    // anything else that would not resolve to an item of the folder itself.
    [[nodiscard]] static QString InsideFolder(const QString& folder, const QString& fileName);

    // The file a listed name stands for: "name.xml" for saved settings, the
    // name itself for a template; empty when it is refused.
    [[nodiscard]] static QString FileFor(Kind kind, const QString& folder, const QString& name);

    // The names offered for deletion from a settings folder: every item of
    // the folder (hidden ones and non-".xml" ones too), in name order, each
    // without its last "." and what follows; empty names are left out.
    [[nodiscard]] static QStringList ListedNames(const QString& folder);

    // The settings files a quick submenu lists: the folder's visible,
    // readable regular files whose names end in ".xml" (any case), in name
    // order, as paths; a link that leads out of the folder is not listed.
    [[nodiscard]] static QStringList MenuFiles(const QString& folder);

    // The names offered for deletion from template files: each file's name,
    // in order; empty names are left out.
    [[nodiscard]] static QStringList TemplateNames(const QStringList& templateFiles);

    // The name a deletion list shows for a listed name: a template's file
    // name without ".xml" (any case), any other name as it is.
    [[nodiscard]] static QString ShownName(Kind kind, const QString& name);

    // Deletes the file a listed name stands for in the folder; a template
    // is moved to the Trash.
    static Deletion Delete(Kind kind, const QString& folder, const QString& name);

    // What the user is told when a deletion did not happen; empty for Deleted.
    [[nodiscard]] static QString DeletionMessage(Deletion result, const QString& name);
};
