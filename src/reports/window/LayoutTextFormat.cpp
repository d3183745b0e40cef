// The layout editor's report fonts: the font command and the layout options
// command.
#include "reports/window/LayoutTextFormat.h"

#include "core/Trail.h"
#include "reports/engine/ReportControl.h"
#include "reports/window/LayoutEditorHost.h"
#include "reports/window/PromptFlag.h"
#include "reports/window/LayoutSelection.h"

LayoutTextFormat::LayoutTextFormat(LayoutEditorHost& window, LayoutSelection& selection)
    : m_window(window)
    , m_selection(selection)
{
}

// The selection ends and the view scrolls to zero even when no dialog follows, because the report
// and the dialog hook are checked only afterwards.
void LayoutTextFormat::SetReportFontSize()
{
    Trail("ReportWin.SetReportFontSize", [&] {
        m_selection.MakeUnnudgeable();
        m_window.ScrollToZero();
        if (!m_window.Report() || !ReportFontDialog)
            return;
        // The palette steps aside while the prompts flag is up.
        const std::optional<ReportFontAnswer> answer = m_window.Ignore().RaisedWhile([&] {
            return ReportFontDialog(m_window.DialogParent());
        });
        // Cancel leaves the optional empty, so nothing is applied. An answer is applied only after
        // RaisedWhile has returned, not while the dialog is still up.
        if (answer)
            ApplyFontAnswer(*answer);
    });
}

bool LayoutTextFormat::ApplyFontAnswer(const ReportFontAnswer& answer)
{
    return Trail("ReportWin.SetReportFontSize", [&] {
        // Holding the shared pointer keeps the report alive through the rebuild below, whatever
        // the window does with its own.
        const std::shared_ptr<ReportControl> report = m_window.Report();
        // Compared with what the dialog opened with, so that values already
        // applied in the dialog still count, and so does "Make default".
        if (!report || (answer.Values == answer.Opened && !answer.ForceUpdate))
            return false;
        // A forced answer gets here even with unchanged values: the fields lose their own fonts
        // and the page is still rebuilt and recorded.
        if (answer.ForceUpdate)
            ClearFldArrFontInfo();
        answer.Values.WriteTo(*report);
        if (answer.MakeDefault) {
            const ReportFontValues& v = answer.Values;
            // Filled by position, so this order must follow the members of DefaultFonts: the
            // column font and size land in TextFont and FontSize, and Spacing in
            // ColumnTextLeading. Two swapped fonts would still compile.
            m_defaultFontDict = DefaultFonts{v.ColumnFont, v.ColumnSize, v.FieldFont, v.FieldSize,
                                             v.TitleFont,  v.TitleSize,  v.Spacing};
        }
        m_window.RefreshReport();
        m_window.RecordLayoutChange();
        return true;
    });
}

void LayoutTextFormat::HandleColumnFontOptions(const QString& font, int spacing, int size, bool noRedraw)
{
    Trail("ReportWin.HandleColumnFontOptions", [&] {
        const std::shared_ptr<ReportControl> report = m_window.Report();
        if (!report)
            return;
        report->Page.ColumnTextLeading = spacing;
        report->Page.TextFont = font;
        report->Page.FontSize = size;
        // With noRedraw a caller can go on to HandleFieldAndTitleFontOptions, which rebuilds the
        // page itself, and so get one rebuild instead of two.
        if (!noRedraw)
            m_window.RefreshReport();
    });
}

void LayoutTextFormat::HandleFieldAndTitleFontOptions(const QString& titleFont, int titleSize, const QString& fieldFont,
                                                      int fieldSize, bool force)
{
    Trail("ReportWin.HandleFieldAndTitleFontOptions", [&] {
        const std::shared_ptr<ReportControl> report = m_window.Report();
        if (!report)
            return;
        report->Page.TitleFont = titleFont;
        report->Page.TitleSize = titleSize;
        report->Page.FieldFont = fieldFont;
        report->Page.FieldSize = fieldSize;
        // Cleared before the rebuild, or the page would be laid out with the fields' old fonts.
        if (force)
            ClearFldArrFontInfo();
        m_window.RefreshReport();
    });
}

void LayoutTextFormat::ClearFldArrFontInfo()
{
    Trail("ReportWin.ClearFldArrFontInfo", [&] {
        const std::shared_ptr<ReportControl> report = m_window.Report();
        if (!report)
            return;
        // Taken by reference, so the rows in the report's own layout change. The page is not
        // rebuilt here; both callers in this class do that afterwards.
        for (FieldSpec& field : report->Layout().fields) {
            field.font.clear();
            field.size = LayoutNumber();
        }
    });
}

void LayoutTextFormat::HandleLayoutOptionsSelection()
{
    Trail("ReportWin._ReportLayoutOptions.Action", [&] {
        m_selection.MakeUnnudgeable();
        m_window.ScrollToZero();
        if (!m_window.Report() || !LayoutOptionsDialog)
            return;
        // Named so that it lives to the end of the block: an unnamed temporary would lower the
        // flag before the dialog opened.
        const PromptFlag::Raised promptUp(m_window.Ignore());
        LayoutOptionsDialog(m_window.DialogParent());
    });
}
