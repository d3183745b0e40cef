#pragma once

#include "reports/window/LayoutContent.h"
#include "reports/window/LayoutOverlays.h"
#include "reports/window/LayoutPageFrame.h"
#include "reports/window/LayoutPageWriteBack.h"
#include "reports/window/LayoutSelection.h"
#include "reports/window/LayoutTextFormat.h"

#include <functional>
#include <memory>
#include <optional>

class LayoutEditorHost;
class QWidget;
class ReportWinController;

// The report window's layout editor: the parts that edit the page's
// layout, made together for one window. What they do to the page is
// recorded as a change of the layout through the window.
class ReportLayoutEditor {
public:
    // The parts edit the host's page; the window's dialogs are given the
    // window.
    ReportLayoutEditor(LayoutEditorHost& host, ReportWinController& window);
    ~ReportLayoutEditor();
    ReportLayoutEditor(const ReportLayoutEditor&) = delete;
    ReportLayoutEditor& operator=(const ReportLayoutEditor&) = delete;

    // The selection, its nudging and deletion, dropped tools, menus.
    [[nodiscard]] LayoutSelection& Selection() const { return *m_selection; }
    // The items' overlays, mover lines and field labels.
    [[nodiscard]] LayoutOverlays& Overlays() const { return *m_overlays; }
    // The texts, custom and special fields, header art and totals.
    [[nodiscard]] LayoutContent& Content() const { return *m_content; }
    // The sections, boundaries, guides, grid, tab stops and wrapping.
    [[nodiscard]] LayoutPageFrame& Frame() const { return *m_frame; }
    // The report fonts and the layout options.
    [[nodiscard]] LayoutTextFormat& TextFormat() const { return *m_textFormat; }
    // The edited items written into the layout.
    [[nodiscard]] LayoutPageWriteBack& WriteBack() const { return *m_writeBack; }

    // The report font and layout options dialogs, installed by the dialogs
    // library for the windows made after; each window's text format part is
    // given them.
    using FontDialog = std::function<std::optional<ReportFontAnswer>(ReportWinController& window, QWidget* parent)>;
    using OptionsDialog = std::function<void(ReportWinController& window, QWidget* parent)>;
    static void InstallFontDialog(FontDialog dialog);
    static void InstallLayoutOptionsDialog(OptionsDialog dialog);

private:
    std::unique_ptr<LayoutPageWriteBack> m_writeBack;
    std::unique_ptr<LayoutSelection> m_selection;
    std::unique_ptr<LayoutContent> m_content;
    std::unique_ptr<LayoutOverlays> m_overlays;
    std::unique_ptr<LayoutPageFrame> m_frame;
    std::unique_ptr<LayoutTextFormat> m_textFormat;
};
