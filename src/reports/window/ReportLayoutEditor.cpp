// The report window's layout editor: its parts, made in the order in which
// they rely on each other.
#include "reports/window/ReportLayoutEditor.h"

ReportLayoutEditor::ReportLayoutEditor(ReportWinController& window, ReportWinView& view)
    : m_writeBack(std::make_unique<LayoutPageWriteBack>(window))
    , m_selection(std::make_unique<LayoutSelection>(window, view))
    , m_content(std::make_unique<LayoutContent>(window, view, *m_writeBack))
    , m_overlays(std::make_unique<LayoutOverlays>(window, view, *m_selection, *m_content, *m_writeBack))
    , m_frame(std::make_unique<LayoutPageFrame>(window, *m_selection, *m_overlays))
    , m_textFormat(std::make_unique<LayoutTextFormat>(window, view, *m_selection))
{
}

ReportLayoutEditor::~ReportLayoutEditor() = default;
