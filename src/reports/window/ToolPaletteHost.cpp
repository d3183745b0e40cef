// The report window's tool palette: shown, closed and brought back with
// layout editing and the window's activation.
#include "reports/window/ToolPaletteHost.h"

#include "reports/window/ReportWinController.h" // ReportWinView
#include "reports/window/ToolPaletteOwner.h"

#include "core/Prefs.h"
#include "core/Trail.h"
#include "reports/window/ToolPaletteWin.h"

#include <QWidget>
#include <utility>

ToolPaletteHost::ToolPaletteHost(ToolPaletteOwner& window, ReportWinView& view) : m_window(window), m_view(view) {}

ToolPaletteWin* ToolPaletteHost::ToolWin() const
{
    return m_toolWin.data();
}

void ToolPaletteHost::ShowToolPalette(bool show)
{
    Trail("ToolboxItemWindow.ShowToolPalette", [&] {
        if (show) {
            if (!m_toolWin)
                m_toolWin = m_window.NewPalette(m_view.DialogParent());
            m_toolWin->show();
            m_toolWin->raise();
        } else if (m_toolWin) {
            // close() runs the palette's closeEvent at once, and that calls back into the owner,
            // so the call goes through a local pointer. Clearing m_toolWin afterwards makes
            // ToolWin() null straight away, before the closed window is deleted.
            const QPointer<ToolPaletteWin> palette = m_toolWin;
            palette->close();
            m_toolWin = nullptr;
        }
        m_window.StateChanged();
    });
}

void ToolPaletteHost::PaletteForPrompt(bool promptUp)
{
    if (promptUp) {
        m_paletteHiddenForPrompt = m_toolWin && m_toolWin->isVisible();
        if (m_paletteHiddenForPrompt)
            m_toolWin->hide();
        return;
    }
    // The flag is cleared as it is read, so a second call with false shows nothing. A palette
    // destroyed while hidden stays gone, since the QPointer is then null.
    if (std::exchange(m_paletteHiddenForPrompt, false) && m_toolWin)
        m_toolWin->show();
}

void ToolPaletteHost::KillToolWin()
{
    m_toolWin = nullptr;
    m_window.StateChanged();
}

void ToolPaletteHost::HandleShowToolPaletteSelection()
{
    ShowToolPalette(!m_toolWin);
}

void ToolPaletteHost::WindowActivated()
{
    if (m_window.EditMode() && !m_window.PromptUp() && Prefs::BoolPrefs(Prefs::kToolPaletteWanted))
        ShowToolPalette(true);
}

void ToolPaletteHost::WindowDeactivated(QWidget* nowActive)
{
    // No window active yet (the activation is on its way) or one of ours:
    // the palette and the selection stay.
    if (m_window.PromptUp() || !nowActive || OwnsWindow(nowActive))
        return;
    m_window.MakeUnnudgeable();
    if (!m_toolWin)
        return;
    ShowToolPalette(false);
    // This has to follow the close: the palette's closeEvent clears the preference, and
    // WindowActivated brings the palette back only while it is set.
    Prefs::BoolPrefs(Prefs::kToolPaletteWanted) = true;
}

bool ToolPaletteHost::OwnsWindow(const QWidget* window) const
{
    const QWidget* owner = m_view.DialogParent();
    // The walk starts at the window itself and climbs its parents, so a dialog opened over the
    // palette counts as well.
    for (const QWidget* w = window; w; w = w->parentWidget()) {
        if (w == m_toolWin.data() || (owner && w == owner))
            return true;
    }
    return false;
}

void ToolPaletteHost::CloseToolPaletteForClose()
{
    if (!m_toolWin)
        return;
    // Read before closing, because the close itself may set the preference to false.
    const bool wanted = Prefs::BoolPrefs(Prefs::kToolPaletteWanted);
    ShowToolPalette(false);
    Prefs::BoolPrefs(Prefs::kToolPaletteWanted) = wanted;
}
