/*
 * Holds the fixed table of the report window's menu entries and answers questions about it by
 * name. A row gives the entry's name, its parent's name, caption, main shortcut, whether it is
 * enabled by default, and its kind. ReportMenuBar::Build walks the rows from top to bottom, so
 * their order is the order on screen, and a menu must stand above the rows that name it as parent:
 * ReportAddFooterField, then PrintDateMenu, then pdsub0. ReportMenuBar and ReportMenuEnabling
 * reach entries by these names as plain strings, so a row renamed here has to be renamed there
 * too.
 */
#include "reports/window/ReportMenuItems.h"

#include <array>

namespace ReportMenuItems {

namespace {

using K = Kind;

// Cmd becomes Ctrl on this platform. The tutorial item is left out: there is
// no tutorial to open, and the About item carries the program's full name.
constexpr std::array kReportMenuSpecs{
    Spec{"FileMenu", "", "&File", "", true, K::Menu},
    Spec{"FileQuit", "FileMenu", "Quit", "Ctrl+Q", true, K::Quit},
    Spec{"FileClose", "FileMenu", "Close", "Ctrl+W", true, K::Item},
    Spec{"UntitledMenu10", "FileMenu", "-", "", true, K::Separator},
    Spec{"FileSaveAsPDF", "FileMenu", "Save As PDF...", "", true, K::Item},
    Spec{"FileSaveTemplate", "FileMenu", "Save Template", "Ctrl+S", false, K::Item},
    Spec{"FileSaveTemplateAs", "FileMenu", "Save Template As...", "", true, K::Item},
    Spec{"InvoiceSep", "FileMenu", "-", "", true, K::Separator},
    Spec{"FileSaveInvoice", "FileMenu", "Save Invoice", "", true, K::Item},
    Spec{"UntitledMenu9", "FileMenu", "-", "", true, K::Separator},
    Spec{"FilePageSetup", "FileMenu", "Page Setup...", "", true, K::Item},
    Spec{"FilePrint", "FileMenu", "Print", "Ctrl+P", true, K::Item},

    Spec{"EditMenu", "", "&Edit", "", true, K::Menu},
    Spec{"EditUndo", "EditMenu", "Undo", "Ctrl+Z", true, K::Item},
    Spec{"EditRedo", "EditMenu", "Redo", "Ctrl+Shift+Z", true, K::Item},
    Spec{"UntitledMenu8", "EditMenu", "-", "", true, K::Separator},
    Spec{"EditCut", "EditMenu", "Cut", "Ctrl+X", true, K::Item},
    Spec{"EditCopy", "EditMenu", "Copy", "Ctrl+C", true, K::Item},
    Spec{"EditPaste", "EditMenu", "Paste", "Ctrl+V", true, K::Item},
    Spec{"EditClear", "EditMenu", "Clear", "", true, K::Item},
    Spec{"UntitledMenu7", "EditMenu", "-", "", true, K::Separator},
    Spec{"EditQuillmarkPreferences", "EditMenu", "Preferences", "", true, K::Preferences},

    Spec{"ReportMenu", "", "&Report", "", true, K::Menu},
    Spec{"ReportEditLayout", "ReportMenu", "Edit Layout", "Ctrl+L", true, K::Item},
    Spec{"UntitledSeparator", "ReportMenu", "-", "", true, K::Separator},
    Spec{"ReportExportReport", "ReportMenu", "Export Report", "Ctrl+E", true, K::Item},
    Spec{"UntitledMenu6", "ReportMenu", "-", "", true, K::Separator},
    Spec{"ReportPreviousPage", "ReportMenu", "Previous Page", "Ctrl+Left", true, K::Item},
    Spec{"ReportNextPage", "ReportMenu", "Next Page", "Ctrl+Right", true, K::Item},
    Spec{"PageSeparator", "ReportMenu", "-", "", true, K::Separator},
    Spec{"ReportShowToolPalette", "ReportMenu", "Show Tool Palette", "", true, K::Item},
    Spec{"ReportFontSize", "ReportMenu", "Font/Size...", "", true, K::Item},
    Spec{"ReportLayoutOptions", "ReportMenu", "Layout Options...", "", true, K::Item},
    Spec{"ReportReportOptions", "ReportMenu", "Report Options...", "Ctrl+R", true, K::Item},
    Spec{"ReportBackground", "ReportMenu", "Background", "", true, K::Submenu},
    Spec{"BackgroundPlain", "ReportBackground", "Plain", "", true, K::Item},
    Spec{"BackgroundSetPDF", "ReportBackground", "Set PDF...", "", true, K::Item},
    Spec{"UntitledMenu4", "ReportMenu", "-", "", true, K::Separator},
    Spec{"ReportShowGuidelines", "ReportMenu", "Show Guidelines", "", false, K::Item},
    Spec{"ReportShowGrid", "ReportMenu", "Show Grid", "", true, K::Item},
    Spec{"ReportSnapToGrid", "ReportMenu", "Snap To Grid", "", true, K::Item},
    Spec{"ReportHideLabels", "ReportMenu", "Hide Labels", "", true, K::Item},
    Spec{"UntitledMenu3", "ReportMenu", "-", "", true, K::Separator},
    Spec{"ReportAddHeaderField", "ReportMenu", "Add Header Field...", "", true, K::Item},
    Spec{"ReportAddFooterField", "ReportMenu", "Add Footer Field", "", true, K::Submenu},
    Spec{"PrintDateMenu", "ReportAddFooterField", "Print Date", "", true, K::Submenu},
    Spec{"pdsub0", "PrintDateMenu", "None", "", true, K::Item},
    Spec{"pdsub1", "PrintDateMenu", "printed on short date", "", true, K::Item},
    Spec{"pdsub2", "PrintDateMenu", "printed on abbrev date", "", true, K::Item},
    Spec{"pdsub3", "PrintDateMenu", "printed on long date", "", true, K::Item},
    Spec{"UntitledMenu2", "PrintDateMenu", "-", "", true, K::Separator},
    Spec{"pdsub4", "PrintDateMenu", "Prefix...", "", true, K::Item},
    Spec{"PageCountMenu", "ReportAddFooterField", "Page Count", "", true, K::Submenu},
    Spec{"pcsub0", "PageCountMenu", "None", "", true, K::Item},
    Spec{"pcsub1", "PageCountMenu", "num", "", true, K::Item},
    Spec{"pcsub2", "PageCountMenu", "Pg num", "", true, K::Item},
    Spec{"pcsub3", "PageCountMenu", "num/total", "", true, K::Item},
    Spec{"pcsub4", "PageCountMenu", "Pg num/total", "", true, K::Item},
    Spec{"UntitledMenu1", "PageCountMenu", "-", "", true, K::Separator},
    Spec{"pcsub5", "PageCountMenu", "Prefix...", "", true, K::Item},
    Spec{"AddFooterFieldCustomFooterField", "ReportAddFooterField", "Custom Footer Field...", "", true, K::Item},
    Spec{"UntitledMenu0", "ReportMenu", "-", "", true, K::Separator},
    Spec{"ReportAddHeaderArt", "ReportMenu", "Add Header Art...", "", false, K::Item},
    Spec{"ReportDeleteHeaderArt", "ReportMenu", "Delete Header Art", "", false, K::Item},
    Spec{"ReportHeaderArtLayerScale", "ReportMenu", "Set Header Art Scale...", "", false, K::Item},

    Spec{"HelpMenu", "", "&Help", "", true, K::Menu},
    Spec{"HelpAbout", "HelpMenu", "About Quillmark Manager", "", true, K::AppItem},
    Spec{"HelpCheckforlatestversion", "HelpMenu", "Check for latest version", "", true, K::AppItem},
    Spec{"HelpWindowHelp", "HelpMenu", "Quillmark Manager Help", "F1", true, K::Item},
};

// Each name here must match a row of kind Item in the table above, since ReportMenuBar::Bind
// refuses unknown names, separators and menu titles. Nothing ties the two lists together at
// compile time, so a renamed row needs its entry here changed by hand. Quit, Preferences, About,
// the version check, Cut, Copy and Paste are left out: ReportMenuBar::Build gives those their
// handlers itself.
constexpr std::array kReportMenuBoundNames{
    "AddFooterFieldCustomFooterField",
    "BackgroundPlain",
    "BackgroundSetPDF",
    "EditClear",
    "EditRedo",
    "EditUndo",
    "FileClose",
    "FilePageSetup",
    "FilePrint",
    "FileSaveAsPDF",
    "FileSaveInvoice",
    "FileSaveTemplate",
    "FileSaveTemplateAs",
    "pcsub0",
    "pcsub1",
    "pcsub2",
    "pcsub3",
    "pcsub4",
    "pcsub5",
    "pdsub0",
    "pdsub1",
    "pdsub2",
    "pdsub3",
    "pdsub4",
    "ReportAddHeaderArt",
    "ReportAddHeaderField",
    "ReportDeleteHeaderArt",
    "ReportEditLayout",
    "ReportExportReport",
    "ReportFontSize",
    "ReportHeaderArtLayerScale",
    "ReportHideLabels",
    "ReportLayoutOptions",
    "ReportNextPage",
    "ReportPreviousPage",
    "ReportReportOptions",
    "ReportShowGrid",
    "ReportShowGuidelines",
    "ReportShowToolPalette",
    "ReportSnapToGrid",
};

} // namespace

// The span looks straight into the constant table, which lasts as long as the program, so callers
// may keep it or pointers to its rows.
std::span<const Spec> All() { return kReportMenuSpecs; }

// Compares whole names, case included, row by row, and the first match wins; a second row of the
// same name would never be found. Returns null for an unknown or empty name, so callers test the
// result before they use it. The pointer refers to the constant table and is not the caller's to
// delete.
const Spec* Find(const QString& name)
{
    for (const Spec& spec : kReportMenuSpecs) {
        if (name == QLatin1String(spec.name))
            return &spec;
    }
    return nullptr;
}

// Builds a new list on each call, in the order of the constant, which is alphabetical without
// regard to case and not the order of the menus.
QStringList BoundNames()
{
    QStringList names;
    for (const char* name : kReportMenuBoundNames)
        names.append(QString::fromLatin1(name));
    return names;
}

// Gives the name under which the application knows an item, or an empty string when the item is
// the window's own or unknown. ReportMenuBar uses the answer twice: Build sends the chosen item to
// that name, and Apply keeps the item disabled while nobody answers to it. FileQuit gives
// FileQuit, EditQuillmarkPreferences gives EditPreferences, and FileClose gives an empty string.
QString ApplicationItem(const QString& name)
{
    const Spec* spec = Find(name);
    if (!spec)
        return {};
    // The kind alone decides, so a new row of kind AppItem is passed to the application under its
    // own name without any change here.
    switch (spec->kind) {
    case Kind::Quit:
    case Kind::AppItem: return name;
    // The application's preferences item has a name of its own.
    case Kind::Preferences: return QStringLiteral("EditPreferences");
    // Cut, Copy and Paste are of kind Item and end here too; ReportMenuBar::Build recognises them
    // by name after this answer comes back empty.
    default: return {};
    }
}

// Keys that work beside the table's shortcut, which has room for one only. ReportMenuBar::Build
// appends them after it, so Next Page answers to Ctrl+Right and to PgDown. They belong to the same
// action and are switched off with it: on page 1 of 3 in the preview PgDown turns the page and
// PgUp does nothing, and while the layout is edited neither does.
QStringList ExtraShortcuts(const QString& name)
{
    if (name == QLatin1String("ReportPreviousPage"))
        return {QStringLiteral("PgUp")};
    if (name == QLatin1String("ReportNextPage"))
        return {QStringLiteral("PgDown")};
    // Any other name, known or not, has no extra keys, and the caller's loop then adds nothing.
    return {};
}

} // namespace ReportMenuItems
