/*
 * Makes the actions of a quick-report menu and runs what the chosen one stands for. Install
 * registers MenuItems as the maker of the list, and each item's triggered signal leads to
 * Event_Action, which tells the delete item from a report item by whether the action's data was
 * set.
 */
#include "reports/output/QRptMenuItem.h"

#include "app/QuickFiles.h"
#include "app/QuickRunners.h"
#include "core/StringUtils.h"
#include "core/Trail.h"

#include <QFileInfo>

QRptMenuItem::QRptMenuItem(const QString& name, const QString& settingsFile, QObject* parent) : QAction(parent)
{
    // A file name may hold "&", which a menu would take as a mnemonic.
    setText(StringUtils::MenuText(name));
    // Even an empty path makes a valid QVariant, so an item made here is not taken for the delete
    // item.
    setData(settingsFile);
    connectAction();
}

QRptMenuItem::QRptMenuItem(QObject* parent) : QAction(parent)
{
    setText(QuickFiles::Action(QuickFiles::Kind::Report));
    connectAction();
}

QRptMenuItem* QRptMenuItem::NewDeleteItem(QObject* parent)
{
    return new QRptMenuItem(parent);
}

void QRptMenuItem::connectAction()
{
    // With the item as context object, the connection ends when the item is destroyed.
    connect(this, &QAction::triggered, this, [this] { TrailHandler("QRptMenuItem.Action", [&] { Event_Action(); }); });
}

bool QRptMenuItem::IsDeleteItem() const
{
    return !data().isValid();
}

QString QRptMenuItem::SettingsFile() const
{
    return data().toString();
}

bool QRptMenuItem::Event_Action()
{
    Trail("QRptMenuItem.Event_Action", [&] {
        if (IsDeleteItem())
            QuickRunners::DeleteQuickReportOrInvoice(QStringLiteral("QuickReports Settings"));
        else
            QuickRunners::RunQuickReportFile(SettingsFile());
    });
    return false;
}

void QRptMenuItem::Event_EnableMenu()
{
    setEnabled(true);
}

QList<QAction*> QRptMenuItem::MenuItems(const QString& folder)
{
    return Trail("QRptMenuItem.MenuItems", [&] {
        QList<QAction*> items;
        // The name loses its last four characters, so "Sales.xml" is shown as "Sales".
        for (const QString& file : QuickFiles::MenuFiles(folder))
            items.append(new QRptMenuItem(QFileInfo(file).fileName().chopped(4), file));
        if (!items.isEmpty()) {
            auto* separator = new QAction();
            separator->setSeparator(true);
            items.append(separator);
            items.append(NewDeleteItem());
        }
        return items;
    });
}

void QRptMenuItem::Install()
{
    QuickRunners::SetQuickReportItems(&QRptMenuItem::MenuItems);
}
