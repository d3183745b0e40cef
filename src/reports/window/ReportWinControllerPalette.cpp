// The report window's tool palette: shown, closed and brought back with
// layout editing and the window's activation.
#include "reports/window/ReportWinController.h"

#include "core/Prefs.h"
#include "core/Trail.h"
#include "reports/window/ToolPaletteWin.h"
#include "reports/window/items/Overlay.h"
#include "reports/window/items/SelectionRect.h"
#include "reports/window/items/ToolboxItemWindow.h"

#include <QWidget>
#include <utility>

// The result is null when no palette is open and again once the palette object is destroyed, so
// callers test it before each use.
ToolPaletteWin* ReportWinController::ToolWin() const
{
    return m_toolWin.data();
}

void ReportWinController::ShowToolPalette(bool show)
{
    Trail("ToolboxItemWindow.ShowToolPalette", [&] {
        if (show) {
            if (!m_toolWin) {
                m_toolWin = new ToolPaletteWin(this, m_view.DialogParent());
                connect(m_editor.get(), &ToolboxItemWindow::ShowCoordinates, m_toolWin.data(),
                        &ToolPaletteWin::ShowProperties);
            }
            m_toolWin->show();
            m_toolWin->raise();
        } else if (m_toolWin) {
            // The copy keeps the palette reachable through the whole close, even if KillToolWin
            // clears m_toolWin meanwhile.
            const QPointer<ToolPaletteWin> palette = m_toolWin;
            palette->close();
            m_toolWin = nullptr;
        }
        emit StateChanged();
    });
}

void ReportWinController::paletteForPrompt(bool promptUp)
{
    if (promptUp) {
        // A palette that was already hidden or absent leaves the flag false, so the end of the
        // prompt does not bring up one the user was not seeing.
        m_paletteHiddenForPrompt = m_toolWin && m_toolWin->isVisible();
        if (m_paletteHiddenForPrompt)
            m_toolWin->hide();
        return;
    }
    // The exchange clears the flag as it reads it, so a second call with false shows nothing.
    if (std::exchange(m_paletteHiddenForPrompt, false) && m_toolWin)
        m_toolWin->show();
}

void ReportWinController::KillToolWin()
{
    m_toolWin = nullptr;
    emit StateChanged();
}

void ReportWinController::HandleShowToolPaletteSelection()
{
    ShowToolPalette(!m_toolWin);
}

void ReportWinController::WindowActivated()
{
    // While one of the window's own prompts has Ignore raised, activation leaves the palette
    // alone.
    if (EditMode && !Ignore && Prefs::BoolPrefs(Prefs::kToolPaletteWanted))
        ShowToolPalette(true);
}

void ReportWinController::WindowDeactivated(QWidget* nowActive)
{
    // No window active yet (the activation is on its way) or one of ours:
    // the palette and the selection stay.
    if (Ignore || !nowActive || OwnsWindow(nowActive))
        return;
    MakeUnnudgeable();
    if (!m_toolWin)
        return;
    ShowToolPalette(false);
    // Set after the palette is closed, this mark makes WindowActivated open a new one when the
    // user returns in edit mode.
    Prefs::BoolPrefs(Prefs::kToolPaletteWanted) = true;
}

bool ReportWinController::OwnsWindow(const QWidget* window) const
{
    const QWidget* owner = m_view.DialogParent();
    // The walk up the parents counts a dialog opened from the palette or from the report window as
    // the window's own.
    for (const QWidget* w = window; w; w = w->parentWidget()) {
        if (w == m_toolWin.data() || (owner && w == owner))
            return true;
    }
    return false;
}

void ReportWinController::CloseToolPaletteForClose()
{
    if (!m_toolWin)
        return;
    // The preference is put back after the close, so closing the report window leaves the user's
    // choice as it was, whatever the palette's close does to it.
    const bool wanted = Prefs::BoolPrefs(Prefs::kToolPaletteWanted);
    ShowToolPalette(false);
    Prefs::BoolPrefs(Prefs::kToolPaletteWanted) = wanted;
}
