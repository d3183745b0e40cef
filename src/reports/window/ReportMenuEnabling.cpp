#include "reports/window/ReportMenuEnabling.h"

#include "core/Prefs.h"
#include "reports/engine/ReportControl.h"
#include "reports/engine/ReportExport.h"
#include "reports/window/ReportMenuItems.h"

namespace ReportMenuEnabling {

void ReadReport(State& state, const ReportControl* report)
{
    state.reportFound = report != nullptr;
    if (!report)
        return;
    state.isInvoice = report->IsInvoice();
    state.reportType = report->RType;
    state.showLabels = report->Page.ShowLabels;
    state.hasHeaderArt = !report->Page.LogoFile.isEmpty();
}

void ReadPrefs(State& state)
{
    state.showGuidelines = Prefs::BoolPrefs(Prefs::kShowGuidelines);
    state.snapToGrid = Prefs::BoolPrefs(Prefs::kSnapToGrid);
    state.showGrid = Prefs::BoolPrefs(Prefs::kShowGrid);
}

namespace {

// Only the report types the export can write are offered; invoices never
// are.
bool reportMenuCanExport(const State& state)
{
    return state.reportFound && !state.isInvoice && !state.isExistingInvoice
           && ReportExport::IsExportableType(state.reportType);
}

// The commands that change the layout on the page.
constexpr const char* kReportMenuLayoutItems[] = {
    "ReportShowToolPalette", "ReportFontSize",       "ReportLayoutOptions",    "ReportReportOptions",
    "ReportBackground",      "ReportShowGuidelines", "ReportShowGrid",         "ReportSnapToGrid",
    "ReportHideLabels",      "ReportAddHeaderField", "ReportAddFooterField",   "PrintDateMenu",
    "PageCountMenu",         "AddFooterFieldCustomFooterField", "ReportAddHeaderArt", "ReportDeleteHeaderArt",
    "ReportHeaderArtLayerScale",
};

} // namespace

Result Compute(const State& state)
{
    Result result;
    auto enable = [&](const char* name, bool on) { result.items[QString::fromLatin1(name)].enabled = on; };
    auto check = [&](const char* name, bool on) { result.items[QString::fromLatin1(name)].checked = on; };
    auto show = [&](const char* name, bool on) { result.items[QString::fromLatin1(name)].visible = on; };

    for (const ReportMenuItems::Spec& spec : ReportMenuItems::All()) {
        if (spec.kind != ReportMenuItems::Kind::Separator)
            enable(spec.name, spec.autoEnable);
    }

    // Undo takes back a layout change, in either mode; with none there is
    // nothing to take back, and a saved invoice's layout never changes.
    enable("EditUndo", state.undoCount > 0 && !state.isExistingInvoice);
    // Redo does again what Undo took back, until the next change.
    enable("EditRedo", state.redoCount > 0 && !state.isExistingInvoice);

    // Pages turn in the preview only.
    enable("ReportPreviousPage", !state.editMode && state.currentPage > 1);
    enable("ReportNextPage", !state.editMode && state.currentPage < state.pageCount);

    // The window's mode and the palette own these marks.
    check("ReportEditLayout", state.editMode);
    check("ReportShowToolPalette", state.toolPaletteShown);

    // A saved invoice is never edited, whatever the mode says.
    const bool preview = state.isExistingInvoice || !state.editMode;
    // Save Invoice needs an invoice: without a report there is nothing to save.
    const bool invoiceToSave = state.reportFound && state.isInvoice && state.invoiceDirty;
    if (preview) {
        enable("ReportEditLayout", !state.isExistingInvoice);
        enable("FilePrint", true);
        enable("FileSaveInvoice", invoiceToSave && !state.isExistingInvoice);
        enable("FileSaveTemplate", false);
        enable("FileSaveTemplateAs", false);
        enable("ReportExportReport", reportMenuCanExport(state));
        for (const char* name : kReportMenuLayoutItems)
            enable(name, false);
        return result;
    }

    if (state.reportFound) {
        show("FileSaveInvoice", state.isInvoice);
        show("InvoiceSep", state.isInvoice);
    }
    enable("FileSaveInvoice", invoiceToSave);
    enable("FilePrint", false);
    enable("ReportExportReport", false);
    enable("FileSaveTemplate", state.dirty);
    for (const char* name : {"ReportHideLabels", "ReportAddHeaderField", "ReportAddFooterField", "PrintDateMenu",
                             "PageCountMenu", "AddFooterFieldCustomFooterField", "ReportShowGuidelines"})
        enable(name, true);
    check("ReportSnapToGrid", state.snapToGrid);
    check("ReportShowGuidelines", state.showGuidelines);
    check("ReportShowGrid", state.showGrid);
    if (state.reportFound) {
        check("ReportHideLabels", !state.showLabels);
        enable("ReportAddHeaderArt", !state.hasHeaderArt);
        enable("ReportDeleteHeaderArt", state.hasHeaderArt);
        enable("ReportHeaderArtLayerScale", state.hasHeaderArt);
    }
    return result;
}

} // namespace ReportMenuEnabling
