/*
 * Builds menu items; the text constructor takes its defaults from the plain one.
 */
#include "ui/ConItem.h"

#include "ui/HCMenu.h"

#include <QGuiApplication>
#include <QPalette>

ConItem::ConItem() : Mark(QString(QChar(18))), FontColor(QGuiApplication::palette().color(QPalette::Text)) {}

ConItem::ConItem(const QString& text) : ConItem()
{
    Text = text;
}
