#pragma once

#include <QPointer>

class QWidget;
class ReportWinView;
class ToolPaletteOwner;
class ToolPaletteWin;

// The report window's layout tools palette: made, shown and closed with
// layout editing and the window's activation, and hidden while one of the
// window's own prompts is up.
class ToolPaletteHost {
public:
    // The palette serves the owner's window; its dialogs' parent is the
    // view's.
    ToolPaletteHost(ToolPaletteOwner& window, ReportWinView& view);

    // The window's open layout tools palette; null when none.
    [[nodiscard]] ToolPaletteWin* ToolWin() const;
    // True: shows the palette, building one when none is open; false:
    // closes it (its close rule for the preference runs).
    void ShowToolPalette(bool show);
    // The palette closed: the window forgets it.
    void KillToolWin();
    // Report > Show Tool Palette: opens the palette when none is open,
    // closes it when one is.
    void HandleShowToolPaletteSelection();
    // The window became active: in layout editing, with the palette wanted
    // and no prompt of the window's own up, the palette is shown.
    void WindowActivated();
    // The window lost the activation to nowActive: the palette closes (and
    // stays wanted) unless the new active window is the palette, one of its
    // dialogs or one of the window's own prompts.
    void WindowDeactivated(QWidget* nowActive);
    // Whether the window belongs to this report window or its palette.
    [[nodiscard]] bool OwnsWindow(const QWidget* window) const;
    // Before the window closes: the palette closes and the preference keeps
    // the value it had.
    void CloseToolPaletteForClose();
    // Hides the palette while a prompt of the window is up, and shows it
    // again after.
    void PaletteForPrompt(bool promptUp);

private:
    ToolPaletteOwner& m_window;
    ReportWinView& m_view;
    QPointer<ToolPaletteWin> m_toolWin;
    // The palette was hidden for one of the window's prompts.
    bool m_paletteHiddenForPrompt = false;
};
