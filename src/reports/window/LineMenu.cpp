/*
 * Fills a combo box with line widths and reports each change of row before remembering it.
 */
#include "reports/window/LineMenu.h"

#include "core/Trail.h"


LineMenu::LineMenu(QWidget* parent) : QComboBox(parent)
{
    for (const QString& number : QString::fromLatin1(kWidthList).split(QLatin1Char(',')))
        addItem(number + QStringLiteral(" pixel"), number.toDouble());
    setCurrentIndex(0);
    LastValue = 0;
    // Connected last, so filling the list raises no Change.
    connect(this, &QComboBox::currentIndexChanged, this, &LineMenu::rowChanged);
}

void LineMenu::rowChanged()
{
    // An owner selecting LastValue again re-enters this method, raising Change once more; the
    // outer call then stores the restored row.
    emit Change();
    LastValue = currentIndex();
}

void LineMenu::SetSize(int width)
{
    for (int row = 0; row < count(); ++row) {
        if (WidthAt(row) == width) {
            setCurrentIndex(row);
            return;
        }
    }
}

int LineMenu::WidthAt(int row) const
{
    if (row < 0 || row >= count())
        return 0;
    return int(itemData(row).toDouble());
}

void LineMenu::mousePressEvent(QMouseEvent* event)
{
    emit MouseDown();
    QComboBox::mousePressEvent(event);
}
