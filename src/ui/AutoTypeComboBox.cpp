/*
 * Completes what is typed into an editable combo box to the first row that begins with it,
 * ignoring case. A printable key goes to Complete first, and only when no row fits does the base
 * class type it.
 */
#include "ui/AutoTypeComboBox.h"

#include "core/Trail.h"
#include "core/ErrorException.h"

#include <QKeyEvent>
#include <QLineEdit>

AutoTypeComboBox::AutoTypeComboBox(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    // Text that matches no row can be entered without becoming a new row.
    setInsertPolicy(QComboBox::NoInsert);
    // The box completes by its own rule.
    setCompleter(nullptr);
}

int AutoTypeComboBox::IndexOf(const QString& text) const
{
    return Trail("AutoTypeComboBox.IndexOf", [&] {
        for (int row = 0; row < count(); ++row) {
            if (QString::compare(itemText(row), text, Qt::CaseInsensitive) == 0)
                return row;
        }
        return -1;
    });
}

bool AutoTypeComboBox::Complete(const QString& typed)
{
    return Trail("AutoTypeComboBox.KeyDown", [&] {
        // With rows Apple and Apricot and "A" in the box, typing "p" looks for "Ap" and fills in
        // Apple, the earlier row.
        const QString wanted = currentText() + typed;
        for (int row = 0; row < count(); ++row) {
            if (itemText(row).startsWith(wanted, Qt::CaseInsensitive)) {
                setEditText(itemText(row));
                return true;
            }
        }
        return false;
    });
}

void AutoTypeComboBox::keyPressEvent(QKeyEvent* event)
{
    const QString text = event->text();
    // Only printable keys complete; editing and moving keys work as usual.
    const bool printable = !text.isEmpty() && text.at(0).unicode() >= 32 && text.at(0).unicode() != 127
                           && !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
    if (printable) {
        // Stays false if Complete throws, so after the error is handled the key is still typed
        // normally.
        bool completed = false;
        try {
            completed = Complete(text);
        } catch (const ErrorException& error) {
            Globals::HandleError(error);
        }
        if (completed) {
            event->accept();
            return;
        }
    }
    QComboBox::keyPressEvent(event);
}
