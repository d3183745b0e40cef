/*
 * Pushes a cursor on Qt's application-wide override stack and pops it on destruction.
 */
#include "ui/WaitCursor.h"

#include <QApplication>
#include <QCursor>

WaitCursor::WaitCursor(Qt::CursorShape shape) { QApplication::setOverrideCursor(QCursor(shape)); }

WaitCursor::~WaitCursor() { QApplication::restoreOverrideCursor(); }
