#pragma once

#include <QUrl>
#include <QWidget>

class QTextBrowser;

// The program's own help window: shows help pages when the desktop has no
// web browser set. One shared window; closing it (also with Escape)
// discards it.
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

private:
    explicit HelpWindow(QWidget* parent = nullptr);

    QTextBrowser* m_browser;
};
