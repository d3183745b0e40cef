// The invoice items at the top of an invoice window's Report menu: which
// are offered (one function of the invoice's state), their rebuilding and
// the commands they run.

#include "reports/window/ReportWinInvoiceMenu.h"

#include "core/HoursAndMoney.h"
#include "core/Trail.h"
#include "data/ProjectListing.h"
#include "data/QMDFiles.h"
#include "invoices/Invoice.h"
#include "reports/window/ReportMenuBar.h"
#include "reports/window/ReportWinController.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

QList<InvoiceMenuModel::Entry> ReportWinController::InvoiceMenuEntries() const
{
    return Trail("ReportWin.InvoiceMenuEntries", [&]() -> QList<InvoiceMenuModel::Entry> {
        const auto invoice = std::dynamic_pointer_cast<Invoice>(Report());
        if (!invoice)
            return {};
        InvoiceMenuModel::State state;
        state.saved = isExistingInvoice || invoice->isExisting || m_invoiceSaved;
        state.hasPayments = !invoice->Payments.isEmpty();
        state.hasAdjustments = !invoice->Adjustments.isEmpty();
        state.descriptionsSetting = invoice->DescriptionsSetting;
        state.projectWord = Globals::ProjStr(1);
        if (state.descriptionsSetting > 0 && !state.saved) {
            // Ids that name no project (the added lines' own) give no item.
            QMDFiles* files = QMDFiles::Instance();
            for (int id : std::as_const(invoice->InvoiceJobIDs)) {
                const auto project = files ? std::dynamic_pointer_cast<ProjectListing>(
                                                 files->FindItemByID(ListKind::Projects, id))
                                           : nullptr;
                if (project)
                    state.projects.append({id, project->GetFullName()});
            }
        }
        return InvoiceMenuModel::Entries(state);
    });
}

void ReportWinController::ShowInvoiceMenu(bool show)
{
    Trail("ReportWin.ShowInvoiceMenu", [&] {
        if (!InvoiceMenuShower)
            return;
        InvoiceMenuShower(show ? InvoiceMenuEntries() : QList<InvoiceMenuModel::Entry>());
        emit StateChanged();
    });
}

void ReportWinController::RunInvoiceCommand(InvoiceMenuModel::Command command, int projectID)
{
    using InvoiceMenuModel::Command;
    // The window's invoice may have gone meanwhile: nothing then.
    if (!std::dynamic_pointer_cast<Invoice>(Report()))
        return;
    switch (command) {
    case Command::AddPayment:
        HandleAddInvoicePayment();
        break;
    case Command::AddAdjustment:
        HandleAddInvoiceAdjustment();
        break;
    case Command::RestoreInvoicedEntries:
        HandleRestoreInvoicedEntries();
        break;
    case Command::RemovePayment:
        HandleRemoveInvoicePayment();
        break;
    case Command::RemoveAdjustment:
        HandleRemoveInvoiceAdjustment();
        break;
    case Command::EditProjectDescriptions:
        EditInvoiceDescription(projectID);
        break;
    case Command::Separator:
        break;
    }
}

namespace ReportWinInvoiceMenu {

void Install(ReportMenuBar& bar, ReportWinController& controller)
{
    QPointer<ReportMenuBar> shownOn(&bar);
    controller.InvoiceMenuShower = [shownOn, &controller](const QList<InvoiceMenuModel::Entry>& entries) {
        if (!shownOn)
            return;
        QList<QAction*> items;
        QPointer<ReportWinController> target(&controller);
        const auto run = [target](InvoiceMenuModel::Command command, int projectID, const char* label) {
            TrailHandler(label, [&] {
                if (target)
                    target->RunInvoiceCommand(command, projectID);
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
