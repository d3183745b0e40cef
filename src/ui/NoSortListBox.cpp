#include "ui/NoSortListBox.h"

#include "ui/AppMenuBar.h"
#include "core/Trail.h"

#include <QAction>
#include <QHeaderView>

NoSortListBox::NoSortListBox(QWidget* parent) : QTreeWidget(parent)
{
    setSortingEnabled(false);
    setRootIsDecorated(false);
    // No column is the sort column, and a header press never makes one.
    header()->setSortIndicator(-1, Qt::AscendingOrder);
    header()->setSortIndicatorShown(false);
    header()->setSectionsClickable(false);
}

void NoSortListBox::EnableMenuItems(AppMenuBar& bar)
{
    if (QAction* item = bar.Item(QStringLiteral("EditSelectAll")))
        item->setEnabled(true);
}

bool NoSortListBox::MenuHandler(const QString& itemName)
{
    if (itemName != QLatin1String("EditSelectAll"))
        return false;
    TrailHandler("NoSortListBox.EditSelectAll", [&] { emit SelectAll(); });
    return true;
}
