// The report window's menu commands and the enabling of its menu items.
#include "reports/window/ReportWin.h"

#include "core/Globals.h"
#include "core/Prefs.h"
#include "core/Trail.h"
#include "reports/engine/ReportControl.h"
#include "reports/engine/ReportPresenter.h"
#include "reports/output/PreviewNavigator.h"
#include "reports/window/PrintDatePageCountMenus.h"
#include "reports/window/ReportMenuBar.h"
#include "reports/window/ReportMenuEnabling.h"
#include "reports/window/ReportMenuItems.h"
#include "reports/window/items/SelectionRect.h"
#include "reports/window/items/ToolboxItemWindow.h"

#include <QAction>

// Ties the window's menu items, looked up by name, to commands, and keeps the two footer submenus
// and the items' states in step with the report. A chosen item runs its handler, which passes the
// work to the controller or one of its parts, or to the window itself for closing, paging and edit
// mode. The handlers read the report and the edit mode when they run, not when they are bound, so
// binding needs no report yet. m_menus and m_controller must exist before binding, and m_navigator
// as well before the item states are worked out.
void ReportWin::AddMenuHandlers()
{
    // The handlers capture the controller object itself through this reference, so they stay valid
    // after this method returns, but only as long as m_controller holds the same controller.
    ReportWinController& c = *m_controller;
    // The item name is copied into a QString at once, but the label is kept as a bare pointer
    // until the command runs, so it must be a string literal or something that lives as long.
    const auto bind = [this](const char* name, const char* label, std::function<void()> command) {
        m_menus->Bind(QString::fromLatin1(name), [label, command = std::move(command)] {
            TrailHandler(label, [&] { command(); });
        });
    };
    // QWidget::close sends a close event first, so the closeEvent override can still keep the
    // window open.
    bind("FileClose", "ReportWin.FileClose", [this] { close(); });
    // Undo and Redo skip the helper because the controller's methods already run under their own
    // Trail labels.
    m_menus->Bind(QStringLiteral("EditUndo"), [&c] { c.Undo(); });
    m_menus->Bind(QStringLiteral("EditRedo"), [&c] { c.Redo(); });
    bind("EditClear", "ReportWin.EditClear", [&c] { c.LayoutEditor().Selection().DoDelete(); });
    bind("FilePageSetup", "ReportWin:FilePageSetup", [&c] { c.Output().HandlePageSetup(); });
    bind("FilePrint", "ReportWin:FilePrint", [&c] { c.Output().PrintReport(); });
    bind("FileSaveAsPDF", "ReportWin.FileSaveAsPDF", [&c] { c.Output().SavePDF(); });
    bind("FileSaveInvoice", "ReportWin:FileSaveInvoice", [&c] {
        c.InvoiceCommands().SaveInvoice();
        emit c.StateChanged();
    });
    bind("FileSaveTemplate", "ReportWin:FileSaveTemplate", [&c] {
        c.LayoutEditor().Selection().MakeUnnudgeable();
        // A layout with no template file yet goes to the name prompt. So does one whose file is
        // gone from disk, since SaveCurrentTemplate falls back to SaveToNewTemplate.
        const std::shared_ptr<ReportControl> report = c.Report();
        if (report && !report->TemplateFile.isEmpty())
            c.SaveCurrentTemplate();
        else
            c.SaveToNewTemplate();
    });
    bind("FileSaveTemplateAs", "ReportWin:FileSaveTemplateAs", [&c] {
        c.LayoutEditor().Selection().MakeUnnudgeable();
        c.SaveToNewTemplate();
    });
    bind("ReportNextPage", "ReportWin.ReportNextPage", [this] { NextPage(); });
    bind("ReportPreviousPage", "ReportWin.ReportPreviousPage", [this] { PreviousPage(); });
    bind("ReportEditLayout", "ReportWin.ReportEditLayout", [this, &c] {
        c.LayoutEditor().Selection().MakeUnnudgeable();
        // Asks for the opposite of the present mode. The controller can refuse: an existing
        // invoice is never edited, and cancelling the save question keeps editing on.
        SetEditMode(!c.EditMode());
    });
    bind("ReportReportOptions", "ReportWin.ReportReportOptions", [&c] { c.HandleReportOptionsSelection(); });
    bind("ReportFontSize", "ReportWin:ReportFontSize", [&c] { c.LayoutEditor().TextFormat().SetReportFontSize(); });
    bind("ReportLayoutOptions", "ReportWin._ReportLayoutOptions.Action",
         [&c] { c.LayoutEditor().TextFormat().HandleLayoutOptionsSelection(); });
    bind("ReportExportReport", "ReportWin:ReportExportReport", [&c] { c.Output().ExportReport(); });
    bind("ReportSnapToGrid", "ReportWin.ReportSnapToGrid", [&c] {
        // BoolPrefs gives a reference to the stored preference, so the assignment below changes
        // the setting itself.
        bool& snap = Prefs::BoolPrefs(Prefs::kSnapToGrid);
        snap = !snap;
        emit c.StateChanged();
    });
    bind("ReportShowGrid", "ReportWin.ReportShowGrid", [&c] {
        c.LayoutEditor().Selection().MakeUnnudgeable();
        c.LayoutEditor().Frame().HandleShowGridSelection();
        emit c.StateChanged();
    });
    bind("ReportShowToolPalette", "ReportWin:ReportShowToolPalette", [&c] {
        c.LayoutEditor().Selection().MakeUnnudgeable();
        c.Palette().HandleShowToolPaletteSelection();
    });
    bind("ReportShowGuidelines", "ReportWin:ReportShowGuidelines", [&c] {
        c.LayoutEditor().Selection().MakeUnnudgeable();
        c.LayoutEditor().Frame().HandleShowGuidelinesSelection();
        emit c.StateChanged();
    });
    bind("ReportHideLabels", "ReportWin:ReportHideLabels",
         [&c] { c.LayoutEditor().Overlays().HandleHideLabelsSelection(); });
    bind("BackgroundPlain", "ReportWin.BackgroundPlain", [&c] { c.Output().ClearBackground(); });
    bind("BackgroundSetPDF", "ReportWin.BackgroundSetPDF", [&c] { c.Output().SetPDFBackground(); });
    bind("ReportAddHeaderField", "ReportWin:ReportAddHeaderField",
         [&c] { c.LayoutEditor().Content().MakeCustomHeaderFooterField(LayoutSection::Header); });
    bind("AddFooterFieldCustomFooterField", "ReportWin:AddCustomFooterField",
         [&c] { c.LayoutEditor().Content().MakeCustomHeaderFooterField(LayoutSection::Footer); });
    bind("ReportAddHeaderArt", "ReportWin:ReportAddHeaderArt", [&c] { c.LayoutEditor().Content().AddHeaderArt(); });
    bind("ReportDeleteHeaderArt", "ReportWin:ReportDeleteHeaderArt",
         [&c] { c.LayoutEditor().Content().DeleteHeaderArt(); });
    bind("ReportHeaderArtLayerScale", "ReportWin:ReportHeaderArtLayerScale", [&c] {
        c.LayoutEditor().Selection().MakeUnnudgeable();
        c.LayoutEditor().Content().HandleArtScale(true);
    });
    // Page count has six items, pcsub0 to pcsub5, and print date five, pdsub0 to pdsub4. For n =
    // 3, pcsub3 calls choose(true) and pdsub3 calls choose(false).
    for (int n = 0; n <= 5; ++n) {
        // n is captured by value, so each item keeps its own number after the loop has moved on.
        const auto choose = [this, &c, n](bool pageCount) {
            PrintDatePageCountMenus::ApplyChoice(*m_menus,
                                                 c.LayoutEditor().Content().HandlePrintDatePageCountItem(pageCount, n));
            // The submenus are rebuilt from the report after the choice has been handled, and the
            // item states are applied last, to the menus as rebuilt.
            buildFooterMenus();
            EnableMenuItems();
        };
        m_menus->Bind(QStringLiteral("pcsub%1").arg(n), [choose] {
            TrailHandler("ReportWin.PageCountItem", [&] { choose(true); });
        });
        if (n <= 4)
            m_menus->Bind(QStringLiteral("pdsub%1").arg(n), [choose] {
                TrailHandler("ReportWin.PrintDateItem", [&] { choose(false); });
            });
    }
}

void ReportWin::buildFooterMenus()
{
    // Holding the shared pointer keeps the report alive while both builders use the raw one. With
    // no report the submenus stay as they are.
    const std::shared_ptr<ReportControl> report = m_controller->Report();
    if (!report)
        return;
    PrintDatePageCountMenus::ApplySubmenu(*m_menus, PrintDatePageCountMenus::BuildPrintDateMenu(report.get()));
    PrintDatePageCountMenus::ApplySubmenu(*m_menus, PrintDatePageCountMenus::BuildPageCountMenu(report.get()));
}

void ReportWin::EnableMenuItems()
{
    TrailHandler("ReportWin:EnableMenuItems", [&] {
        // The states are worked out afresh on each call. MenuStates raises both numbers to at
        // least 1, so a navigator reporting page 0 of 0 counts as page 1 of 1.
        m_menus->Apply(m_controller->MenuStates(m_navigator->CurrentPage(), m_navigator->PageCount()));
    });
}
