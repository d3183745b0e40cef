#include "ui/SelectAllEditField.h"

#include "core/Trail.h"

#include "ui/AppMenuBar.h"

#include <QAction>
#include <QKeyEvent>
#include <QTextCursor>
#include <QTimer>

SelectAllEditField::SelectAllEditField(QWidget* parent, bool multiLine) : UndoableEditfield(parent, multiLine) {}

void SelectAllEditField::SetFilter(const QString& chars)
{
    m_keyfilter = chars;
    SetText(Text());
}

void SelectAllEditField::SetDontAllow(const QString& chars)
{
    m_dontAllow = chars;
    SetText(Text());
}

void SelectAllEditField::SelectAll()
{
    selectAll();
}

bool SelectAllEditField::MenuHandler(const QString& itemName)
{
    if (itemName == QLatin1String("EditSelectAll")) {
        SelectAll();
        // The window's and the application's handlers see the command too.
        return false;
    }
    return UndoableEditfield::MenuHandler(itemName);
}

void SelectAllEditField::EnableMenuItems(AppMenuBar& bar)
{
    UndoableEditfield::EnableMenuItems(bar);
    if (QAction* selectAllItem = bar.Item(QStringLiteral("EditSelectAll")))
        selectAllItem->setEnabled(true);
}

void SelectAllEditField::focusInEvent(QFocusEvent* event)
{
    UndoableEditfield::focusInEvent(event);
    TrailHandler("SelectAllEditField.GotFocus", [&] { emit GotFocus(); });
    if (IsMultiLine()) {
        // A text of many lines is never selected whole on arrival: the key
        // the user presses next (Return, a letter) would replace all of it.
        // Tabbed into, it is ready to be added to at its end; a click keeps
        // its caret, and a return from a menu or another window keeps the
        // caret where it was.
        const Qt::FocusReason reason = event->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::OtherFocusReason
            || reason == Qt::ShortcutFocusReason) {
            QTextCursor caret = textCursor();
            caret.movePosition(QTextCursor::End);
            setTextCursor(caret);
        }
        return;
    }
    // A click places the caret after the focus arrives; select once the
    // event has settled so the whole text stays selected.
    SelectAll();
    QTimer::singleShot(0, this, [this] {
        if (hasFocus())
            SelectAll();
    });
}

bool SelectAllEditField::refuses(QChar c) const
{
    if (!m_keyfilter.isEmpty() && !m_keyfilter.contains(c))
        return true;
    return !m_dontAllow.isEmpty() && m_dontAllow.contains(c);
}

QString SelectAllEditField::FilterText(const QString& text) const
{
    return Trail("SelectAllEditField.CheckText", [&] {
        if (m_keyfilter.isEmpty() && m_dontAllow.isEmpty())
            return text;
        QString kept;
        kept.reserve(text.size());
        for (const QChar c : text) {
            // Line breaks of a many-line field are its shape, not typing.
            if (c == QLatin1Char('\n') || !refuses(c))
                kept.append(c);
        }
        return kept;
    });
}

bool SelectAllEditField::RefusesKey(const QKeyEvent* event) const
{
    if (UndoableEditfield::RefusesKey(event))
        return true;
    if (!TypesText(event))
        return false;
    for (const QChar c : event->text()) {
        if (refuses(c))
            return true;
    }
    return false;
}
