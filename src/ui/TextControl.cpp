/*
 * Gives the Qt text widgets one interface by trying each class in turn with qobject_cast. A null
 * control or one of another class is passed over: reading gives an empty string, and writing or
 * selecting does nothing.
 */
#include "ui/TextControl.h"

#include "ui/UndoableEditfield.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace TextControl {

QString Text(const QWidget* control)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(control))
        return line->text();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(control))
        return plain->toPlainText();
    if (const auto* rich = qobject_cast<const QTextEdit*>(control))
        return rich->toPlainText();
    return {};
}

void SetText(QWidget* control, const QString& text)
{
    // UndoableEditfield derives from QPlainTextEdit and so must be tried before it; otherwise its
    // own SetText, which also moves the caret to the end, would not run.
    if (auto* line = qobject_cast<QLineEdit*>(control))
        line->setText(text);
    else if (auto* field = qobject_cast<UndoableEditfield*>(control))
        field->SetText(text);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(control))
        plain->setPlainText(text);
    else if (auto* rich = qobject_cast<QTextEdit*>(control))
        rich->setPlainText(text);
}

void SelectAll(QWidget* control)
{
    if (auto* line = qobject_cast<QLineEdit*>(control))
        line->selectAll();
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(control))
        plain->selectAll();
    else if (auto* rich = qobject_cast<QTextEdit*>(control))
        rich->selectAll();
}

} // namespace TextControl
