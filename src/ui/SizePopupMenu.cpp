/*
 * Fills a combo box from a comma-separated list and selects rows, by number in init and by whole
 * text in SetSize.
 */
#include "ui/SizePopupMenu.h"

#include "core/Trail.h"

SizePopupMenu::SizePopupMenu(QWidget* parent) : QComboBox(parent) {}

void SizePopupMenu::init(int size, const QString& sizes)
{
    Trail("SizePopupMenu.init", [&] {
        DefaultSize = size;
        clear();
        const QString list = sizes.isEmpty() ? QString::fromLatin1(kDefaultSizes) : sizes;
        int chosen = -1;
        for (const QString& item : list.split(QLatin1Char(','))) {
            addItem(item);
            bool ok = false;
            const double value = item.trimmed().toDouble(&ok);
            // Compared as numbers, so " 12" or "12.0" matches 12; a later match overwrites an
            // earlier one.
            if (ok && value == size)
                chosen = count() - 1;
        }
        setCurrentIndex(chosen >= 0 ? chosen : 0);
    });
}

void SizePopupMenu::SetSize(int size)
{
    Trail("SizePopupMenu.SetSize", [&] {
        // Compared as text: a row reading "12.0" is not found for 12.
        const int row = findText(QString::number(size), Qt::MatchFixedString);
        if (row >= 0)
            setCurrentIndex(row);
    });
}
