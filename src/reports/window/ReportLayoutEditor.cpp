// The report window's layout editor: its parts, made in the order in which
// they rely on each other, and the dialogs installed for every window.
#include "reports/window/ReportLayoutEditor.h"

#include <utility>

namespace {

// The function object lives in a local static, so it is made on first use and can be installed
// even while other statics are still being set up. It starts empty; the reference returned lets
// the installer assign to it.
ReportLayoutEditor::FontDialog& installedFontDialog()
{
    static ReportLayoutEditor::FontDialog dialog;
    return dialog;
}

ReportLayoutEditor::OptionsDialog& installedLayoutOptionsDialog()
{
    static ReportLayoutEditor::OptionsDialog dialog;
    return dialog;
}

} // namespace

// Members are made in the order the class declares them, whatever the order of this list.
// LayoutOverlays takes three of the other parts by reference, so those must stay declared above
// it.
ReportLayoutEditor::ReportLayoutEditor(LayoutEditorHost& host, ReportWinController& window)
    : m_writeBack(std::make_unique<LayoutPageWriteBack>(host))
    , m_selection(std::make_unique<LayoutSelection>(host))
    , m_content(std::make_unique<LayoutContent>(host, *m_writeBack))
    , m_overlays(std::make_unique<LayoutOverlays>(host, *m_selection, *m_content, *m_writeBack))
    , m_frame(std::make_unique<LayoutPageFrame>(host, *m_selection, *m_overlays))
    , m_textFormat(std::make_unique<LayoutTextFormat>(host, *m_selection))
{
    // The lambda holds its own copy of the dialog, so a later install does not reach this window.
    // With none installed the hook is left unset.
    if (const FontDialog& dialog = installedFontDialog())
        m_textFormat->ReportFontDialog = [&window, dialog](QWidget* parent) { return dialog(window, parent); };
    if (const OptionsDialog& dialog = installedLayoutOptionsDialog())
        m_textFormat->LayoutOptionsDialog = [&window, dialog](QWidget* parent) { dialog(window, parent); };
}

ReportLayoutEditor::~ReportLayoutEditor() = default;

void ReportLayoutEditor::InstallFontDialog(FontDialog dialog)
{
    installedFontDialog() = std::move(dialog);
}

void ReportLayoutEditor::InstallLayoutOptionsDialog(OptionsDialog dialog)
{
    installedLayoutOptionsDialog() = std::move(dialog);
}
