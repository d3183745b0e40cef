#pragma once

#include <QUrl>
#include <QWidget>

class QTextBrowser;
class QToolButton;

// The program's own help window: shows help pages when the desktop has no
// web browser set. One shared window; closing it (also with Escape or
// Ctrl+W) discards it, and it opens again where it was and at the size it
// had. Opened over a modal dialog it belongs to the dialog, so it can be
// used while the dialog is up, and goes with it. By keyboard: Tab and Shift+Tab go from link to link, Return follows
// the link, Alt+Left and Alt+Right go back and forward.
class HelpWindow : public QWidget {
    Q_OBJECT

public:
    // The shared window, made on first use (not shown).
    static HelpWindow* Shared();
    // The shared window when one is open, else null.
    static HelpWindow* Existing();

    // Shows the page (at its fragment), or the plain no-help text for an
    // empty URL, and brings the window to the front.
    void ShowPage(const QUrl& page);

    [[nodiscard]] QTextBrowser* Browser() const { return m_browser; }
    [[nodiscard]] QToolButton* BackButton() const { return m_back; }
    [[nodiscard]] QToolButton* ForwardButton() const { return m_forward; }
    [[nodiscard]] QToolButton* ContentsButton() const { return m_contents; }

private:
    explicit HelpWindow(QWidget* parent = nullptr);

    QTextBrowser* m_browser;
    QToolButton* m_back;
    QToolButton* m_forward;
    QToolButton* m_contents;
};
