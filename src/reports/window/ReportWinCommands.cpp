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

namespace {

// Commands whose dialogs and palette the layout editor brings later: their
// items stay disabled until then.
const QStringList& reportWinCommandsToCome()
{
    static const QStringList names{
        QStringLiteral("ReportFontSize"),        QStringLiteral("ReportLayoutOptions"),
        QStringLiteral("ReportReportOptions"),   QStringLiteral("ReportShowToolPalette"),
        QStringLiteral("ReportHeaderArtLayerScale"), QStringLiteral("FileSaveInvoice"),
    };
    return names;
}

} // namespace

void ReportWin::AddMenuHandlers()
{
    ReportWinController& c = *m_controller;
    const auto bind = [this](const char* name, const char* label, std::function<void()> command) {
        m_menus->Bind(QString::fromLatin1(name), [label, command = std::move(command)] {
            TrailHandler(label, [&] { command(); });
        });
    };
    bind("FileClose", "ReportWin.FileClose", [this] { close(); });
    m_menus->Bind(QStringLiteral("EditUndo"), [&c] { c.Undo(); });
    bind("EditClear", "ReportWin.EditClear", [&c] { c.DoDelete(); });
    bind("FilePageSetup", "ReportWin:FilePageSetup", [&c] { c.HandlePageSetup(); });
    bind("FilePrint", "ReportWin:FilePrint", [&c] { c.PrintReport(); });
    bind("FileSaveAsPDF", "ReportWin.FileSaveAsPDF", [&c] { c.SavePDF(); });
    bind("FileSaveTemplate", "ReportWin:FileSaveTemplate", [&c] {
        const std::shared_ptr<ReportControl> report = c.Report();
        if (report && !report->TemplateFile.isEmpty())
            c.SaveCurrentTemplate();
        else
            c.SaveToNewTemplate();
    });
    bind("FileSaveTemplateAs", "ReportWin:FileSaveTemplateAs", [&c] {
        c.SaveToNewTemplate();
        if (c.EditMode)
            c.RefreshReport();
    });
    bind("ReportNextPage", "ReportWin.ReportNextPage", [this] { NextPage(); });
    bind("ReportPreviousPage", "ReportWin.ReportPreviousPage", [this] { PreviousPage(); });
    bind("ReportEditLayout", "ReportWin.ReportEditLayout", [this, &c] { SetEditMode(!c.EditMode); });
    bind("ReportExportReport", "ReportWin:ReportExportReport", [&c] {
        const std::shared_ptr<ReportControl> report = c.Report();
        ReportPresenter* presenter = ReportPresenter::Current();
        if (report && presenter) {
            presenter->ExportReport(*report);
            return;
        }
        const bool ignore = std::exchange(c.Ignore, true);
        Globals::myAlert(QStringLiteral("There is a problem exporting this report. Please try creating it from scratch "
                                        "and exporting it from the Report Setup dialog."),
                         true, QString(), -1);
        c.Ignore = ignore;
    });
    bind("ReportSnapToGrid", "ReportWin.ReportSnapToGrid", [&c] {
        bool& snap = Prefs::BoolPrefs(Prefs::kSnapToGrid);
        snap = !snap;
        emit c.StateChanged();
    });
    bind("ReportShowGrid", "ReportWin.ReportShowGrid", [this, &c] {
        bool& grid = Prefs::BoolPrefs(Prefs::kShowGrid);
        grid = !grid;
        update();
        emit c.StateChanged();
    });
    bind("ReportShowGuidelines", "ReportWin:ReportShowGuidelines", [&c] {
        bool& guides = Prefs::BoolPrefs(Prefs::kShowGuidelines);
        guides = !guides;
        emit c.StateChanged();
    });
    bind("ReportHideLabels", "ReportWin:ReportHideLabels", [&c] { c.HandleHideLabelsSelection(); });
    bind("BackgroundPlain", "ReportWin.BackgroundPlain", [&c] { c.ClearBackground(); });
    bind("BackgroundSetPDF", "ReportWin.BackgroundSetPDF", [&c] { c.SetPDFBackground(); });
    bind("ReportAddHeaderField", "ReportWin:ReportAddHeaderField",
         [&c] { c.MakeCustomHeaderFooterField(QStringLiteral("H")); });
    bind("AddFooterFieldCustomFooterField", "ReportWin:AddCustomFooterField",
         [&c] { c.MakeCustomHeaderFooterField(QStringLiteral("F")); });
    bind("ReportAddHeaderArt", "ReportWin:ReportAddHeaderArt", [&c] { c.AddHeaderArt(); });
    bind("ReportDeleteHeaderArt", "ReportWin:ReportDeleteHeaderArt", [&c] { c.DeleteHeaderArt(); });
    for (int n = 0; n <= 5; ++n) {
        const auto choose = [this, &c, n](bool pageCount) {
            c.HandlePrintDatePageCountItem(pageCount, n);
            PrintDatePageCountMenus::ApplyChoice(*m_menus, c.LastFooterChoice());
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
    const std::shared_ptr<ReportControl> report = m_controller->Report();
    if (!report)
        return;
    PrintDatePageCountMenus::ApplySubmenu(*m_menus, PrintDatePageCountMenus::BuildPrintDateMenu(report.get()));
    PrintDatePageCountMenus::ApplySubmenu(*m_menus, PrintDatePageCountMenus::BuildPageCountMenu(report.get()));
}

void ReportWin::EnableMenuItems()
{
    TrailHandler("ReportWin:EnableMenuItems", [&] {
        const ReportWinController& c = *m_controller;
        ReportMenuEnabling::State state;
        state.editMode = c.EditMode;
        state.dirty = c.Dirty();
        state.undoCount = int(c.Editor().UndoOverlayDict().size());
        state.isExistingInvoice = c.isExistingInvoice;
        state.currentPage = std::max(1, m_navigator->CurrentPage());
        state.pageCount = std::max(1, m_navigator->PageCount());
        const std::shared_ptr<ReportControl> report = c.Report();
        ReportMenuEnabling::ReadReport(state, report.get());
        ReportMenuEnabling::ReadPrefs(state);
        ReportMenuEnabling::Result result = ReportMenuEnabling::Compute(state);
        for (const QString& name : reportWinCommandsToCome())
            result.items[name].enabled = false;
        m_menus->Apply(result);
    });
}
