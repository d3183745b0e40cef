#include "ui/DayPop.h"

#include "core/Trail.h"

#include <QLocale>

DayPop::DayPop(QWidget* parent) : QComboBox(parent)
{
    TrailHandler("DayPop.Open", [&] { Fill(); });
}

void DayPop::Fill()
{
    const QLocale locale = QLocale();
    clear();
    // Qt numbers the days Monday 1 ... Sunday 7; the rows start on Sunday.
    for (int row = 0; row < 7; ++row)
        addItem(locale.dayName(row == 0 ? 7 : row, QLocale::LongFormat));
}

void DayPop::init(int day)
{
    Trail("DayPop.init", [&] { setCurrentIndex(day); });
}
