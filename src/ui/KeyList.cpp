/*
 * Turns typed keys into a choice of row: keyPressEvent gives the key's text to TypeKey, and unless
 * the owner used it up, the base list handles the key as well.
 */
#include "ui/KeyList.h"

#include "core/Trail.h"
#include "ui/Ticks.h"

#include <QKeyEvent>

KeyList::KeyList(QWidget* parent) : QTreeWidget(parent)
{
    setRootIsDecorated(false);
}

void KeyList::keyboardSearch(const QString& search)
{
    (void)search;
}

bool KeyList::TypeKey(const QString& key)
{
    if (m_keyDown && m_keyDown(key))
        return true;
    if (key.isEmpty() || key.at(0).unicode() < 32)
        return false;

    const double now = Ticks::Now();
    // After a key at tick 100, one at 130 still extends the prefix and one at 131 starts afresh.
    if (gLastTypeTicks + kTypeAheadTicks < now)
        gLastTypedEntry.clear();
    gLastTypeTicks = now;
    gLastTypedEntry += key;

    const int rows = topLevelItemCount();
    if (rows == 0)
        return false;
    const QString prefix = gLastTypedEntry.toUpper();
    int row = 0;
    // The rows must be in ascending order: with Adam, Baker and Clark, "b" stops at Baker.
    while (row < rows - 1 && prefix.compare(topLevelItem(row)->text(0).toUpper()) > 0)
        ++row;
    setCurrentItem(topLevelItem(row));
    scrollToItem(topLevelItem(row));
    return false;
}

void KeyList::keyPressEvent(QKeyEvent* event)
{
    const bool used = TrailHandler("KeyList.KeyDown", [&] { return TypeKey(event->text()); });
    if (used) {
        event->accept();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}
