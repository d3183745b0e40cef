/*
 * Attaches the date dialog to a parent window before running or filling it, and keeps a shared
 * pointer apart from the base class's.
 */
#include "ui/dateDlgSheet.h"

#include "ui/DialogParts.h"

QPointer<dateDlgWin> dateDlgSheet::s_shared;

dateDlgSheet::dateDlgSheet(QWidget* parent) : dateDlgWin(parent) {}

dateDlgSheet* dateDlgSheet::Shared()
{
    if (!s_shared)
        s_shared = new dateDlgSheet();
    // Only this method stores a window here, so the cast holds.
    return static_cast<dateDlgSheet*>(s_shared.data());
}

void dateDlgSheet::Prepare(const QString& initialText, QWidget* parent)
{
    DialogParts::AttachModalTo(this, parent);
    dateDlgWin::Prepare(initialText);
}

QDate dateDlgSheet::Init(const QString& initialText, QWidget* parent)
{
    DialogParts::AttachModalTo(this, parent);
    return runAndEnd(initialText, s_shared, "dateDlgSheet.Init");
}
