// The invoice items at the top of an invoice window's Report menu: the
// actions made from the entries the window's invoice commands offer, each
// running its command.

#include "reports/window/ReportWinInvoiceMenu.h"

#include "core/Trail.h"
#include "reports/window/ReportMenuBar.h"
#include "reports/window/ReportWinController.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

namespace ReportWinInvoiceMenu {

void Install(ReportMenuBar& bar, ReportWinController& controller)
{
    QPointer<ReportMenuBar> shownOn(&bar);
    controller.InvoiceCommands().InvoiceMenuShower = [shownOn,
                                                      &controller](const QList<InvoiceMenuModel::Entry>& entries) {
        if (!shownOn)
            return;
        QList<QAction*> items;
        QPointer<ReportWinController> target(&controller);
        const auto run = [target](InvoiceMenuModel::Command command, int projectID, const char* label) {
            TrailHandler(label, [&] {
                if (target)
                    target->InvoiceCommands().RunInvoiceCommand(command, projectID);
            });
        };
        for (const InvoiceMenuModel::Entry& entry : entries) {
            auto* item = new QAction;
            if (entry.command == InvoiceMenuModel::Command::Separator) {
                // A separator with a text is drawn as a titled section.
                item->setSeparator(true);
            } else if (entry.command == InvoiceMenuModel::Command::EditProjectDescriptions) {
                auto* submenu = new QMenu;
                // The submenu goes with its item.
                QObject::connect(item, &QObject::destroyed, submenu, &QObject::deleteLater);
                for (const InvoiceMenuModel::Project& project : entry.projects) {
                    QAction* sub = submenu->addAction(project.caption);
                    QObject::connect(sub, &QAction::triggered, sub, [run, id = project.id] {
                        run(InvoiceMenuModel::Command::EditProjectDescriptions, id, "InvoiceMenuItem.Action");
                    });
                }
                item->setMenu(submenu);
            } else {
                QObject::connect(item, &QAction::triggered, item, [run, command = entry.command] {
                    run(command, 0, "InvoiceMenuItem.Action");
                });
            }
            if (!item->isSeparator())
                item->setText(entry.caption);
            items.append(item);
        }
        shownOn->SetInvoiceItems(items);
    };
}

} // namespace ReportWinInvoiceMenu
