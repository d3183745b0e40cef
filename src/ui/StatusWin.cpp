/*
 * Keeps one small status window, reached through Shared and filled by ShowText. It deletes itself
 * on closing, which clears the guarded pointer, so the next call to Shared builds a new one.
 */
#include "ui/StatusWin.h"

#include "ui/DialogParts.h"

#include <QLabel>
#include <QVBoxLayout>

QPointer<StatusWin> StatusWin::s_shared;

StatusWin::StatusWin(QWidget* parent) : WinCheckWin(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(tr("Status"));
    setAutoFillBackground(true);
    QPalette shade = palette();
    shade.setColor(QPalette::Window, Qt::white);
    setPalette(shade);
    m_st = new QLabel(this);
    m_st->setWordWrap(true);
    m_st->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_st->setMinimumSize(144, 48);
    DialogParts::UseSmallFont(m_st, true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(7, 6, 7, 6);
    layout->addWidget(m_st);
    DialogParts::FitToLayout(this);
    setAttribute(Qt::WA_DeleteOnClose);
}

StatusWin* StatusWin::Shared()
{
    if (!s_shared)
        s_shared = new StatusWin();
    return s_shared;
}

bool StatusWin::IsOpen()
{
    return s_shared && s_shared->isVisible();
}

void StatusWin::CloseShared()
{
    if (StatusWin* window = s_shared) {
        // Cleared first because deletion on close waits for the event loop: a call to Shared
        // before then gets a new window, not the closing one.
        s_shared = nullptr;
        window->close();
    }
}

void StatusWin::ShowText(const QString& labelText)
{
    // The label shows its text as it is, so the escape for a literal
    // ampersand is undone here.
    QString shown = labelText;
    shown.replace(QStringLiteral("&&"), QStringLiteral("&"));
    m_st->setText(shown);
    show();
    raise();
    // Paints at once, so the text appears even if the caller stays busy.
    m_st->repaint();
}
