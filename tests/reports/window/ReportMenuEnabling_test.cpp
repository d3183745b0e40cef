/*
 * Checks which Report menu items are enabled, checked and visible for a given window state, and
 * how that state is filled from a report and the preferences. The table tests build a State with
 * the small helpers, pair it with lists of item names and hand each row to expectMenuCase, which
 * computes the result once and compares it list by list. An item named in no list of a row is not
 * tested there, so a row covers just what it is about. The last test also writes to the shared
 * preferences, which outlive it.
 */
#include "core/Prefs.h"
#include "invoices/Invoice.h"
#include "reports/engine/ReportControl.h"
#include "reports/window/ReportMenuEnabling.h"
#include "reports/window/ReportMenuItems.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using MenuState = ReportMenuEnabling::State;

using MenuItemNames = std::vector<const char*>;

// The layout commands of the Report menu, all off in the preview.
const MenuItemNames kMenuLayoutItems = {
    "ReportShowToolPalette", "ReportFontSize",       "ReportLayoutOptions",  "ReportReportOptions",
    "ReportBackground",      "ReportShowGuidelines", "ReportShowGrid",       "ReportSnapToGrid",
    "ReportHideLabels",      "ReportAddHeaderField", "ReportAddFooterField", "PrintDateMenu",
    "PageCountMenu",         "AddFooterFieldCustomFooterField", "ReportAddHeaderArt", "ReportDeleteHeaderArt",
    "ReportHeaderArtLayerScale",
};

// Edit mode and the presence of the report stay at State's own defaults, which the callers count
// on to mean a preview of a report that was found. The type is Project because that one can be
// exported, so an export that is off in a case must come from something else the case has set.
MenuState menuPreviewState(int page = 1, int pages = 1)
{
    MenuState s;
    s.currentPage = page;
    s.pageCount = pages;
    s.reportType = ReportType::Project;
    return s;
}

// Page 2 of 3 is chosen because both page commands would be on there in the preview; when they are
// off, edit mode alone is the cause. The change runs last and can therefore override anything set
// here.
MenuState menuEditingState(const std::function<void(MenuState&)>& change = {})
{
    MenuState s = menuPreviewState(2, 3);
    s.editMode = true;
    // Calling an empty std::function throws, so the default argument has to be tested first.
    if (change)
        change(s);
    return s;
}

// Rows fill this by position, so the member order is part of every table and a new list belongs at
// the end with a default. A check mark or visibility can be true, false or not set at all, which
// is why each of them has three lists.
struct MenuEnablingCase {
    const char* what;
    MenuState state;
    MenuItemNames on;
    MenuItemNames off;
    MenuItemNames checked = {};
    MenuItemNames unchecked = {};
    MenuItemNames shown = {};
    MenuItemNames hidden = {};
    MenuItemNames checkLeft = {};   // no check mark set: keeps the last one
    MenuItemNames visibleLeft = {}; // no visibility set: keeps the last one
};

// A missing value fails both the on and the off list, because the comparison is with an optional
// that holds a value. EXPECT is used throughout so that one run reports every wrong item of a row.
void expectMenuCase(const MenuEnablingCase& c)
{
    // All rows fail at the same source lines, so the trace is what tells which row it was.
    SCOPED_TRACE(c.what);
    const ReportMenuEnabling::Result r = ReportMenuEnabling::Compute(c.state);
    for (const char* name : c.on)
        EXPECT_EQ(r.Item(QString::fromUtf8(name)).enabled, std::optional<bool>(true)) << name;
    for (const char* name : c.off)
        EXPECT_EQ(r.Item(QString::fromUtf8(name)).enabled, std::optional<bool>(false)) << name;
    for (const char* name : c.checked)
        EXPECT_EQ(r.Item(QString::fromUtf8(name)).checked, std::optional<bool>(true)) << name;
    for (const char* name : c.unchecked)
        EXPECT_EQ(r.Item(QString::fromUtf8(name)).checked, std::optional<bool>(false)) << name;
    for (const char* name : c.shown)
        EXPECT_EQ(r.Item(QString::fromUtf8(name)).visible, std::optional<bool>(true)) << name;
    for (const char* name : c.hidden)
        EXPECT_EQ(r.Item(QString::fromUtf8(name)).visible, std::optional<bool>(false)) << name;
    // Not set differs from false here: false would clear the mark, while an empty optional leaves
    // the menu item as it was.
    for (const char* name : c.checkLeft)
        EXPECT_FALSE(r.Item(QString::fromUtf8(name)).checked.has_value()) << name;
    for (const char* name : c.visibleLeft)
        EXPECT_FALSE(r.Item(QString::fromUtf8(name)).visible.has_value()) << name;
}

// The first list is taken by value, so kMenuLayoutItems is copied and stays unchanged for the next
// row. With the four names of the plain preview row, its 17 names become 21.
MenuItemNames menuNamesPlus(MenuItemNames a, const MenuItemNames& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace

TEST(ReportMenuEnablingTest, PagesTurnOnlyInThePreviewWithinThePageCount)
{
    // The three-page rows cover both ends and the middle: page 1 has no previous page, page 3 no
    // next one, and page 2 has both until editing turns them off.
    const MenuEnablingCase cases[] = {
        {"one-page preview", menuPreviewState(1, 1), {}, {"ReportPreviousPage", "ReportNextPage"}},
        {"page 1 of 3", menuPreviewState(1, 3), {"ReportNextPage"}, {"ReportPreviousPage"}},
        {"page 2 of 3", menuPreviewState(2, 3), {"ReportPreviousPage", "ReportNextPage"}, {}},
        {"page 3 of 3", menuPreviewState(3, 3), {"ReportPreviousPage"}, {"ReportNextPage"}},
        {"editing on page 2 of 3", menuEditingState(), {}, {"ReportPreviousPage", "ReportNextPage"}},
    };
    for (const MenuEnablingCase& c : cases)
        expectMenuCase(c);
}

TEST(ReportMenuEnablingTest, ExportFromThePreviewIsOfferedOnlyForTheTypesTheExportWrites)
{
    // Project, summary and client reports, the project totals report and
    // the timekeeper report; never date, category or daily log reports.
    for (ReportType type :
         {ReportType::Date, ReportType::DateRange, ReportType::Category, ReportType::Project, ReportType::MultiProject,
          ReportType::Summary, ReportType::MultiSummary, ReportType::Client, ReportType::ClientSummary,
          ReportType::ProjectTotals, ReportType::Timekeeper, ReportType::DailyLog}) {
        // A fresh state for each type keeps the edit mode set at the end of one pass out of the
        // next.
        MenuState s = menuPreviewState();
        s.reportType = type;
        // Of the twelve types listed, these four are refused, which leaves eight that can be
        // exported.
        const bool exportable = type != ReportType::Date && type != ReportType::DateRange
                                && type != ReportType::Category && type != ReportType::DailyLog;
        // The state is captured by reference, so the second call sees the edit mode that was
        // switched on after the first.
        const auto exportState = [&] { return ReportMenuEnabling::Compute(s).Item(QStringLiteral("ReportExportReport")).enabled; };
        EXPECT_EQ(exportState(), std::optional<bool>(exportable)) << StoredNumber(type);
        s.editMode = true;
        EXPECT_EQ(exportState(), std::optional<bool>(false)) << StoredNumber(type);
    }
    // Still a Project report by type, so the refusal can only come from its being an invoice.
    MenuState invoice = menuPreviewState();
    invoice.isInvoice = true;
    EXPECT_EQ(ReportMenuEnabling::Compute(invoice).Item(QStringLiteral("ReportExportReport")).enabled, std::optional<bool>(false));
    MenuState gone = menuPreviewState();
    gone.reportFound = false;
    EXPECT_EQ(ReportMenuEnabling::Compute(gone).Item(QStringLiteral("ReportExportReport")).enabled, std::optional<bool>(false));
}

TEST(ReportMenuEnablingTest, PreviewAndEditingStates)
{
    // Page 1 of 2 leaves a next page to turn to, so the row can show that a saved invoice still
    // pages and prints.
    MenuState savedInvoice = menuPreviewState(1, 2);
    savedInvoice.isInvoice = true;
    savedInvoice.isExistingInvoice = true;
    // Edit mode is claimed for an invoice that already exists. The row expects the layout commands
    // to stay off and printing to stay on, as in the preview, while the page commands do go off.
    MenuState savedInvoiceEditing = savedInvoice;
    savedInvoiceEditing.editMode = true;
    // Not marked as existing, so its layout may be edited; the unsaved changes are what turn on
    // saving the invoice, even in the preview.
    MenuState newInvoice = menuPreviewState();
    newInvoice.isInvoice = true;
    newInvoice.invoiceDirty = true;

    // After the name and state the lists run on, off, checked, unchecked, shown, hidden,
    // checkLeft, visibleLeft, and empty braces hold the place of a skipped one. The save invoice
    // item and its separator are shown or hidden only while editing; in the preview their
    // visibility is left alone.
    const MenuEnablingCase cases[] = {
        {"plain report in the preview", menuPreviewState(),
         {"ReportEditLayout", "FilePrint", "FileClose", "FileSaveAsPDF", "FilePageSetup", "EditClear",
          "EditCut", "EditCopy", "EditPaste", "FileQuit", "EditQuillmarkPreferences", "HelpAbout",
          "HelpCheckforlatestversion", "pdsub4", "pcsub5", "BackgroundPlain"},
         menuNamesPlus(kMenuLayoutItems, {"FileSaveTemplate", "FileSaveTemplateAs", "FileSaveInvoice", "EditUndo"}),
         {},
         {"ReportEditLayout"},
         {},
         {},
         {"ReportShowGuidelines", "ReportShowGrid", "ReportSnapToGrid", "ReportHideLabels"},
         {"FileSaveInvoice", "InvoiceSep"}},
        {"saved invoice", savedInvoice, {"FilePrint", "ReportNextPage"},
         menuNamesPlus(kMenuLayoutItems, {"ReportEditLayout", "FileSaveInvoice", "FileSaveTemplate",
                                          "FileSaveTemplateAs", "ReportExportReport", "EditUndo"})},
        {"saved invoice said to be edited", savedInvoiceEditing, {"FilePrint"},
         menuNamesPlus(kMenuLayoutItems, {"ReportEditLayout", "FileSaveInvoice", "FileSaveTemplate",
                                          "ReportExportReport", "ReportPreviousPage", "ReportNextPage"}),
         {}, {}, {}, {}, {"ReportHideLabels"}, {"FileSaveInvoice", "InvoiceSep"}},
        {"new invoice with changes in the preview", newInvoice, {"FileSaveInvoice", "ReportEditLayout"},
         {"ReportExportReport"}},
        {"new invoice with changes being edited",
         menuEditingState([](MenuState& s) {
             s.isInvoice = true;
             s.invoiceDirty = true;
         }),
         {"FileSaveInvoice", "FileSaveTemplateAs", "ReportEditLayout"}, {"FilePrint", "ReportExportReport"},
         {"ReportEditLayout"}, {}, {"FileSaveInvoice", "InvoiceSep"}},
        {"saved (clean) invoice being edited", menuEditingState([](MenuState& s) { s.isInvoice = true; }), {},
         {"FileSaveInvoice"}, {}, {}, {"FileSaveInvoice", "InvoiceSep"}},
        {"plain report being edited", menuEditingState(),
         {"ReportHideLabels", "ReportAddHeaderField", "ReportAddFooterField", "PrintDateMenu", "PageCountMenu",
          "AddFooterFieldCustomFooterField", "ReportShowGuidelines", "ReportShowGrid", "ReportSnapToGrid",
          "ReportReportOptions", "ReportFontSize", "ReportLayoutOptions", "ReportShowToolPalette",
          "ReportBackground", "FileSaveTemplateAs"},
         {"FilePrint", "ReportExportReport", "FileSaveInvoice", "FileSaveTemplate", "EditUndo"},
         {},
         {},
         {},
         {"FileSaveInvoice", "InvoiceSep"}},
        {"changed layout with a snapshot", menuEditingState([](MenuState& s) {
             // The two fields drive different items: dirty allows saving the template, and the
             // undo count allows undo.
             s.dirty = true;
             s.undoCount = 1;
         }),
         {"FileSaveTemplate", "EditUndo"}, {}},
        {"changed layout in the preview", [] {
             // The same changes outside edit mode: undo stays on, but saving the template does
             // not.
             MenuState s = menuPreviewState();
             s.dirty = true;
             s.undoCount = 1;
             return s;
         }(),
         {"EditUndo"}, {"FileSaveTemplate"}},
        {"editing without header art", menuEditingState(), {"ReportAddHeaderArt"},
         {"ReportDeleteHeaderArt", "ReportHeaderArtLayerScale"}},
        {"editing with header art", menuEditingState([](MenuState& s) { s.hasHeaderArt = true; }),
         {"ReportDeleteHeaderArt", "ReportHeaderArtLayerScale"}, {"ReportAddHeaderArt"}},
        {"header art in the preview", [] {
             MenuState s = menuPreviewState();
             s.hasHeaderArt = true;
             return s;
         }(),
         {}, {"ReportAddHeaderArt", "ReportDeleteHeaderArt", "ReportHeaderArtLayerScale"}},
        {"labels hidden and the preferences on", menuEditingState([](MenuState& s) {
             // The item hides labels, so its check mark is the inverse of showLabels: false here
             // gives a checked item.
             s.showLabels = false;
             s.showGuidelines = true;
             s.snapToGrid = true;
             s.showGrid = true;
             s.toolPaletteShown = true;
         }),
         {}, {},
         {"ReportHideLabels", "ReportShowGuidelines", "ReportSnapToGrid", "ReportShowGrid",
          "ReportShowToolPalette", "ReportEditLayout"}},
        {"labels shown and the preferences off", menuEditingState(), {}, {}, {},
         {"ReportHideLabels", "ReportShowGuidelines", "ReportSnapToGrid", "ReportShowGrid",
          "ReportShowToolPalette"}},
        {"report gone while editing", menuEditingState([](MenuState& s) {
             // Header art and hidden labels are set on purpose. With a report they would turn on
             // the delete command and check the labels item, so the expected results show that the
             // missing report wins.
             s.reportFound = false;
             s.hasHeaderArt = true;
             s.showLabels = false;
         }),
         {"ReportShowGuidelines"},
         {"FileSaveInvoice", "ReportAddHeaderArt", "ReportDeleteHeaderArt", "ReportHeaderArtLayerScale"}, {}, {},
         {}, {}, {"ReportHideLabels"}, {"FileSaveInvoice", "InvoiceSep"}},
        {"report gone in the preview", [] {
             MenuState s = menuPreviewState();
             s.reportFound = false;
             return s;
         }(),
         {"FilePrint"}, {"FileSaveInvoice", "ReportExportReport"}},
    };
    for (const MenuEnablingCase& c : cases)
        expectMenuCase(c);
}

TEST(ReportMenuEnablingTest, EveryItemButTheSeparatorsGetsAnEnabledState)
{
    const ReportMenuEnabling::Result r = ReportMenuEnabling::Compute(menuPreviewState());
    for (const ReportMenuItems::Spec& spec : ReportMenuItems::All()) {
        const bool separator = spec.kind == ReportMenuItems::Kind::Separator;
        // Comparing for equality tests both directions: a command without an enabled state fails,
        // and so does a separator that has one.
        EXPECT_EQ(r.Item(QString::fromUtf8(spec.name)).enabled.has_value(), !separator) << spec.name;
    }
}

TEST(ReportMenuEnablingTest, ReadsTheReportAndThePreferences)
{
    MenuState s;
    // State starts out with the report found, so reading a null report has to write false itself.
    ReportMenuEnabling::ReadReport(s, nullptr);
    EXPECT_FALSE(s.reportFound);

    ReportControl report(1);
    report.RType = ReportType::Category;
    report.Page.ShowLabels = false;
    report.Page.LogoFile = QStringLiteral("/tmp/logo.png");
    ReportMenuEnabling::ReadReport(s, &report);
    EXPECT_TRUE(s.reportFound);
    EXPECT_FALSE(s.isInvoice);
    EXPECT_EQ(s.reportType, ReportType::Category);
    EXPECT_FALSE(s.showLabels);
    EXPECT_TRUE(s.hasHeaderArt);

    // The same state is read into again, so values from the first report must be overwritten.
    // Header art in particular has to go back to false, since this invoice has no logo file.
    Invoice invoice(2);
    invoice.Page.ShowLabels = true;
    ReportMenuEnabling::ReadReport(s, &invoice);
    EXPECT_TRUE(s.isInvoice);
    EXPECT_TRUE(s.showLabels);
    EXPECT_FALSE(s.hasHeaderArt);

    // The values differ from one another so that a preference read into the wrong field has a
    // chance to show.
    Prefs::BoolPrefs(Prefs::kShowGuidelines) = true;
    Prefs::BoolPrefs(Prefs::kSnapToGrid) = false;
    Prefs::BoolPrefs(Prefs::kShowGrid) = true;
    ReportMenuEnabling::ReadPrefs(s);
    EXPECT_TRUE(s.showGuidelines);
    EXPECT_FALSE(s.snapToGrid);
    EXPECT_TRUE(s.showGrid);
    // Preferences are shared by the whole process, so the two switched on are put back to false;
    // snap to grid is false already.
    Prefs::BoolPrefs(Prefs::kShowGuidelines) = false;
    Prefs::BoolPrefs(Prefs::kShowGrid) = false;
}
