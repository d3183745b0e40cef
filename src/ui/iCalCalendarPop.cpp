/*
 * Re-emits every change of the current index as Change, without the index.
 */
#include "ui/iCalCalendarPop.h"

iCalCalendarPop::iCalCalendarPop(QWidget* parent) : QComboBox(parent)
{
    connect(this, &QComboBox::currentIndexChanged, this, &iCalCalendarPop::Change);
}
