// The invoice shown in a report window: saving it, removing the lines an
// invoice that is never saved wrote into the invoice file, restoring a saved
// one's entries, the invoice items of its Report menu, and the payments,
// adjustments and project descriptions they add, take off or change.

#include "reports/window/ReportInvoiceCommands.h"

#include "app/App.h"
#include "app/FileTeller.h"
#include "core/Globals.h"
#include "core/HoursAndMoney.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/Prompter.h"
#include "core/Trail.h"
#include "core/UtilitiesDates.h"
#include "data/CurrencyFormat.h"
#include "data/DBOps.h"
#include "data/ProjectListing.h"
#include "data/QMDFiles.h"
#include "invoices/Invoice.h"
#include "invoices/InvoiceList.h"
#include "invoices/InvoiceStore.h"
#include "lists/ListChoices.h"
#include "lists/ListChooserDlg.h"
#include "reports/engine/FieldId.h"
#include "reports/engine/ReportData.h"
#include "reports/engine/ReportSubTotals.h"
#include "reports/window/InvoiceItemInput.h"
#include "reports/window/ReportPageBuild.h"
#include "reports/window/PromptFlag.h"
#include "reports/window/ReportInvoiceCommandsHost.h"
#include "reports/window/ReportWinController.h" // ReportWinView
#include "reports/window/items/TextRect.h"
#include "ui/DatePrompt.h"
#include "ui/HelpLink.h"
#include "ui/MultiAsker.h"

#include <QApplication>
#include <QWidget>
#include <utility>

namespace {

std::shared_ptr<Invoice> windowInvoice(const std::shared_ptr<ReportControl>& report)
{
    return std::dynamic_pointer_cast<Invoice>(report);
}

// Runs one of the window's own questions: its prompts flag set and its
// tool palette out of the way meanwhile.
template <class F>
auto invoiceItemsAsk(ReportInvoiceCommandsHost& window, F&& ask)
{
    const PromptFlag::Raised promptUp(window.Ignore());
    return ask();
}

void invoiceItemsAlert(ReportInvoiceCommandsHost& window, const QString& message)
{
    invoiceItemsAsk(window, [&] {
        Globals::MyAlert(message, true);
        return true;
    });
}

// An invoice file open read-only takes no change: told, as the Invoices
// window tells it, before any of the command's questions.
bool invoiceItemsRefused(ReportInvoiceCommandsHost& window)
{
    return invoiceItemsAsk(window, [] { return FileTeller::RefuseInvoiceChange(); });
}

// The value of the first row of the line's group, as text; none when the
// group or the row lacks it.
std::optional<QString> invoiceItemsLineValue(const InvoiceItem& item, const QString& key)
{
    const ReportRow* first = item.Data ? item.Data->FirstDataEntry() : nullptr;
    if (!first || !first->HasKey(key))
        return std::nullopt;
    return first->Value(key).toString();
}

std::optional<QString> invoiceItemsAskDescription(const QString& prompt, const QString& text)
{
    // A fresh prompt of its own, so that Cancel is told apart from a
    // confirmed empty text.
    MultiAsker dialog;
    dialog.SetLimit(0);
    dialog.Prepare(text, prompt, true);
    dialog.setWindowModality(Qt::ApplicationModal);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.result();
}

void invoiceItemsHandleAdd(ReportInvoiceCommands& commands, ReportInvoiceCommandsHost& window, const QString& code,
                           const QString& problem)
{
    switch (commands.AddInvoiceItem(code)) {
    case 1:
        window.RefreshPreview();
        commands.ShowInvoiceMenu(true);
        break;
    case 0:
        invoiceItemsAlert(window, problem);
        break;
    default:
        break;
    }
}

void invoiceItemsHandleRemove(ReportInvoiceCommands& commands, ReportInvoiceCommandsHost& window, bool payment,
                              QWidget* parent)
{
    const auto invoice = std::dynamic_pointer_cast<Invoice>(window.Report());
    if (!invoice || invoiceItemsRefused(window))
        return;
    const QList<InvoiceItem>& items = payment ? invoice->Payments : invoice->Adjustments;
    if (items.isEmpty())
        return;
    const QString noun = payment ? QStringLiteral("Payment") : QStringLiteral("Adjustment");
    qsizetype chosen = 0;
    if (items.size() > 1) {
        QList<InvoiceLineValues> lines;
        for (const InvoiceItem& item : items)
            lines.append({invoiceItemsLineValue(item, QStringLiteral("date")), item.Amount});
        const std::optional<int> pick = invoiceItemsAsk(window, [&] {
            const auto& chooser = commands.InvoiceLineChooser;
            return chooser ? chooser(lines, noun) : ListChooserDlg::ReportDataInit(lines, noun);
        });
        if (!pick || *pick < 0 || *pick >= items.size())
            return;
        chosen = *pick;
    }
    const int id = invoiceItemsLineValue(items.at(chosen), QStringLiteral("ID")).value_or(QString()).toInt();
    if (id < 1) {
        invoiceItemsAlert(window, payment ? QStringLiteral("There was a problem removing this invoice payment.")
                                          : QStringLiteral("There was a problem removing this invoice adjustment."));
        return;
    }
    // The question names the line it takes off: its amount and its date.
    QString named = (payment ? QStringLiteral("the payment of ") : QStringLiteral("the adjustment of ")) +
                    invoiceItemsLineValue(items.at(chosen), QStringLiteral("EntryTotal")).value_or(QString());
    const QString dated = invoiceItemsLineValue(items.at(chosen), QStringLiteral("date")).value_or(QString());
    if (!dated.isEmpty())
        named += QStringLiteral(" dated ") + dated;
    const bool proceed = invoiceItemsAsk(window, [&] {
        // It cannot be undone: No is the default answer.
        return Globals::ConfirmDelete(QStringLiteral("Remove ") + named + QStringLiteral("?"),
                                      QStringLiteral("Deleting ") + named +
                                          QStringLiteral(" is not undoable. Are you sure you want to proceed?"),
                                      false, parent);
    });
    if (!proceed)
        return;
    if (!(payment ? invoice->RemovePayment(id) : invoice->RemoveAdjustment(id)))
        return;
    window.RefreshDataGrids(invoice->GetInvoiceData());
    commands.RefreshReportTotalFields();
    window.RefreshPreview();
    commands.ShowInvoiceMenu(true);
}

} // namespace

ReportInvoiceCommands::ReportInvoiceCommands(ReportInvoiceCommandsHost& window, ReportWinView& view)
    : m_window(window), m_view(view)
{
}

bool ReportInvoiceCommands::SaveInvoice()
{
    return Trail("ReportWin.SaveInvoice", [&] {
        const std::shared_ptr<Invoice> invoice = windowInvoice(m_window.Report());
        if (!invoice)
            return false;
        if (m_invoiceSaved || m_window.IsExistingInvoice() || invoice->isExisting)
            return true;
        // The invoice tells what kept a save from landing; nothing was
        // written then, and the invoice stays unsaved.
        if (!InvoiceStore(*invoice).SaveInvoice())
            return false;
        m_invoiceSaved = true;
        // The invoice file holds the invoice with its layout (a reopened
        // invoice prints as it was saved): nothing is left unsaved.
        m_window.LayoutSaved();
        m_view.SetTitle(m_window.WindowTitleShown());
        ShowInvoiceMenu(true);
        if (Prefs::BoolPrefs(Prefs::kPrepareInvoiceExportData) && !invoice->ExportData.isEmpty()) {
            const bool exportNow = m_window.Ignore().RaisedWhile([&] {
                return Globals::MyConfirm(QStringLiteral("Export?"),
                                          QStringLiteral("Would you like to export your invoice data?"), false,
                                          m_view.DialogParent());
            });
            // Yes keeps the Invoices window away whether a file was written
            // or the file dialog was cancelled.
            if (exportNow) {
                (void)invoice->ExportReport(QString(), invoice->ExportData);
                m_closeInvoiceWin = true;
            }
        }
        m_window.StateChanged();
        return true;
    });
}

void ReportInvoiceCommands::CleanupAfterUnsavedInvoice()
{
    Trail("ReportWin.CleanupAfterUnsavedInvoice", [&] {
        const std::shared_ptr<Invoice> invoice = windowInvoice(m_window.Report());
        if (!invoice || m_window.IsExistingInvoice() || m_invoiceSaved || invoice->IsSaved())
            return;
        // Rows left behind would keep the number from ever being used again.
        if (!invoice->RemoveUnsavedRows())
            Globals::MyAlert(QStringLiteral("The lines of invoice %1 could not be removed from the invoice file. "
                                            "The SQL error log holds the details.")
                                 .arg(invoice->InvoiceNum),
                             true);
    });
}

std::optional<bool> ReportInvoiceCommands::InvoiceCloseAnswer()
{
    return Trail("ReportWin.InvoiceCloseAnswer", [&]() -> std::optional<bool> {
        const std::shared_ptr<Invoice> invoice = windowInvoice(m_window.Report());
        if (!invoice || !invoice->Dirty() || m_invoiceSaved || m_window.IsExistingInvoice())
            return std::nullopt;
        const int answer = m_window.Ignore().RaisedWhile([&] {
            return Globals::SaveConfirm(
                QStringLiteral("Do you want to save this invoice?"),
                QStringLiteral("Saving this invoice will deactivate all entries that are included in this invoice."),
                m_view.DialogParent(), HelpLink::TopicID(QStringLiteral("Managing invoices")));
        });
        if (answer == Prompter::kCancel)
            return true;
        if (answer == Prompter::kDiscard) {
            CleanupAfterUnsavedInvoice();
            return false;
        }
        // Only a save that landed lets the window close; the invoice keeps
        // its unsaved mark otherwise.
        return !SaveInvoice();
    });
}

void ReportInvoiceCommands::RefreshReportTotalFields()
{
    Trail("ReportWin.RefreshReportTotalFields", [&] {
        const std::shared_ptr<ReportControl> report = m_window.Report();
        if (report && report->ReportTotals)
            m_window.RefreshTotalFields(*report->ReportTotals);
        if (report && report->IsInvoice())
            SetAmountDue(CurrencyFormat::FormatCurr(report->GetInvoiceBalance(), true));
    });
}

void ReportInvoiceCommands::HandleRestoreInvoicedEntries()
{
    Trail("ReportWin.HandleRestoreInvoicedEntries", [&] {
        const std::shared_ptr<ReportControl> report = m_window.Report();
        if (!report) {
            QApplication::beep();
            return;
        }
        const auto invoice = std::dynamic_pointer_cast<Invoice>(report);
        if (!invoice || !(m_window.IsExistingInvoice() || m_invoiceSaved) || invoiceItemsRefused(m_window))
            return;
        const bool restored = m_window.Ignore().RaisedWhile([&] {
            if (!DBOps::DataDB() || !DBOps::InvoiceDB()) {
                Globals::MyAlert(QStringLiteral("There is a problem accessing a database file."), true);
                return false;
            }
            // An invoice that cannot go is refused before the question.
            if (const QString refusal = InvoiceList::RemovalRefusal(invoice->InvoiceNum); !refusal.isEmpty()) {
                Globals::MyAlert(refusal, true);
                return false;
            }
            // The question names every invoice whose balance comes back.
            QString givenBack = InvoiceList::BalanceGivenBackText(invoice->InvoiceNum);
            if (!givenBack.isEmpty())
                givenBack.prepend(u' ');
            // Return and Escape both answer No: only a click on Yes deletes the
            // invoice.
            const bool proceed = Globals::RealConfirm(
                QStringLiteral("Restoring invoice entries will return all entries in invoice ") +
                    QString::number(invoice->InvoiceNum) +
                    QStringLiteral(" to active status and delete this invoice. Any adjustments or payments added to "
                                   "this invoice will be lost.") +
                    givenBack + QStringLiteral("\n\n Are you sure you want to proceed?"),
                false);
            // The invoice tells what kept a restore from landing; nothing was
            // changed then, and the window stays as it was.
            return proceed && invoice->RestoreInvoicedEntries();
        });
        if (!restored)
            return;
        // The invoice is no longer in the files: the window has nothing left
        // to save or clean up as it closes.
        m_invoiceSaved = true;
        m_view.CloseWindow();
    });
}

QList<InvoiceMenuModel::Entry> ReportInvoiceCommands::InvoiceMenuEntries() const
{
    return Trail("ReportWin.InvoiceMenuEntries", [&]() -> QList<InvoiceMenuModel::Entry> {
        const auto invoice = std::dynamic_pointer_cast<Invoice>(m_window.Report());
        if (!invoice)
            return {};
        InvoiceMenuModel::State state;
        state.saved = m_window.IsExistingInvoice() || invoice->isExisting || m_invoiceSaved;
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

void ReportInvoiceCommands::ShowInvoiceMenu(bool show)
{
    Trail("ReportWin.ShowInvoiceMenu", [&] {
        if (!InvoiceMenuShower)
            return;
        InvoiceMenuShower(show ? InvoiceMenuEntries() : QList<InvoiceMenuModel::Entry>());
        m_window.StateChanged();
    });
}

void ReportInvoiceCommands::RunInvoiceCommand(InvoiceMenuModel::Command command, int projectID)
{
    using InvoiceMenuModel::Command;
    // The window's invoice may have gone meanwhile: nothing then.
    if (!std::dynamic_pointer_cast<Invoice>(m_window.Report()))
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

int ReportInvoiceCommands::AddInvoiceItem(const QString& code)
{
    return Trail("ReportWin.AddInvoiceItem", [&]() -> int {
        const auto invoice = std::dynamic_pointer_cast<Invoice>(m_window.Report());
        if (!invoice)
            return 0;
        // Refused before anything is asked; told already.
        if (invoiceItemsRefused(m_window))
            return -1;
        const bool payment = code == InvoiceLineCode::kPayment;
        const QString label = Prefs::StringOrDefault(payment ? Prefs::kPaymentLabel : Prefs::kAdjustmentLabel);
        QWidget* parent = m_view.DialogParent();

        // The amount, asked again (with the text typed) until it reads as
        // one and, when it would leave the balance below zero, until the
        // user means it: No goes back to the amount as it was typed.
        std::optional<double> typed;
        double amount = 0;
        QString text;
        while (!typed) {
            // The field keeps whatever is typed: a text that is no amount
            // is refused whole, never cut down to its digits.
            text = invoiceItemsAsk(m_window, [&] {
                return Globals::Ask(label + QStringLiteral(" amount:"), text, false, QString(), 0, parent);
            });
            // The prompt answers Cancel with an empty text.
            if (text.trimmed().isEmpty())
                return -1;
            const InvoiceItemInput::Reading reading = InvoiceItemInput::ReadAmount(text, label);
            if (!reading.amount) {
                invoiceItemsAlert(m_window, reading.refusal);
                continue;
            }
            amount = InvoiceItemInput::SignedAmount(code, *reading.amount);
            if (InvoiceItemInput::GivesNegativeBalance(invoice->Balance(), amount)) {
                // No is the answer Return gives: a balance below zero is
                // made on purpose only.
                const QString question = QStringLiteral("This %1 of %2 leaves a balance of %3.")
                                             .arg(label.toLower(), CurrencyFormat::FormatCurr(*reading.amount, true),
                                                  CurrencyFormat::FormatCurr(invoice->Balance() + amount, true));
                const bool proceed = invoiceItemsAsk(m_window, [&] {
                    return Globals::ConfirmDelete(
                        question,
                        QStringLiteral("Are you sure you want a negative balance? No goes back to the amount."),
                        true, parent);
                });
                if (!proceed)
                    continue;
            }
            typed = reading.amount;
        }
        // A cancelled note is an empty one.
        const QString note =
            invoiceItemsAsk(m_window, [&] { return Globals::AskNote(QStringLiteral("Note:"), {}, parent); });
        const QString today = Utilities::ShortDateText(QDate::currentDate());
        QPoint at(-1, -1);
        if (parent) {
            const QRect frame = parent->frameGeometry();
            at = QPoint(frame.left() + frame.width() / 2, frame.top() + 10);
        }
        const QDate date = invoiceItemsAsk(m_window, [&] {
            return InvoiceDateAsker ? InvoiceDateAsker(today, at) : DatePrompt::GetDate(today, at.x(), at.y(), nullptr);
        });
        if (!date.isValid())
            return -1;

        const std::shared_ptr<ReportData> group =
            invoice->AddItem(code, amount, CurrencyFormat::FormatCurr(amount, false), date, note);
        if (!group)
            return 0;
        ReportGroups groups = invoice->GetInvoiceData();
        groups.append(group);
        invoice->SetReportData(groups);
        // The page's grids are built again from the invoice's own groups;
        // nothing is gathered again.
        m_window.RefreshDataGrids(invoice->GetInvoiceData());
        RefreshReportTotalFields();
        return 1;
    });
}

void ReportInvoiceCommands::HandleAddInvoicePayment()
{
    Trail("ReportWin.HandleAddInvoicePayment", [&] {
        invoiceItemsHandleAdd(*this, m_window, InvoiceLineCode::kPayment,
                              QStringLiteral("There is a problem adding this payment."));
    });
}

void ReportInvoiceCommands::HandleAddInvoiceAdjustment()
{
    Trail("ReportWin.HandleAddInvoiceAdjustment", [&] {
        invoiceItemsHandleAdd(*this, m_window, InvoiceLineCode::kAdjustment,
                              QStringLiteral("There is a problem adding this adjustment."));
    });
}

void ReportInvoiceCommands::HandleRemoveInvoicePayment()
{
    Trail("ReportWin.HandleRemoveInvoicePayment",
          [&] { invoiceItemsHandleRemove(*this, m_window, true, m_view.DialogParent()); });
}

void ReportInvoiceCommands::HandleRemoveInvoiceAdjustment()
{
    Trail("ReportWin.HandleRemoveInvoiceAdjustment",
          [&] { invoiceItemsHandleRemove(*this, m_window, false, m_view.DialogParent()); });
}

void ReportInvoiceCommands::EditInvoiceDescription(int projectID)
{
    Trail("ReportWin.EditInvoiceDescription", [&] {
        const auto invoice = std::dynamic_pointer_cast<Invoice>(m_window.Report());
        QMDFiles* files = QMDFiles::Instance();
        if (!invoice || !files)
            return;
        const auto project =
            std::dynamic_pointer_cast<ProjectListing>(files->FindItemByID(ListKind::Projects, projectID));
        if (!project)
            return;
        const QString prompt = QStringLiteral("New description for ") + project->GetFullName();
        const std::optional<QString> answer = invoiceItemsAsk(m_window, [&] {
            return DescriptionAsker ? DescriptionAsker(prompt, project->Description)
                                    : invoiceItemsAskDescription(prompt, project->Description);
        });
        if (!answer || *answer == project->Description)
            return;
        const QString before = project->Description;
        project->Description = *answer;
        DBOps::ClearDataWriteFault();
        if (!project->Save()) {
            project->Description = before;
            invoiceItemsAlert(m_window, DBOps::DataWriteFailureText(
                                            QStringLiteral("The description could not be saved."),
                                            QStringLiteral("The description was not changed. The SQL error log holds "
                                                           "the details.")));
            return;
        }
        // The invoice's groups of the project show the new description.
        for (const std::shared_ptr<ReportData>& group : invoice->GetInvoiceData()) {
            if (group && group->JobID == projectID)
                group->ProjectDescription = *answer;
        }
        m_window.RefreshReport();
    });
}

void ReportInvoiceCommands::SetAmountDue(const QString& text)
{
    Trail("ReportWin.SetAmountDue", [&] {
        const QList<TextRect*> fields = m_window.HeaderAndFooterFields();
        for (TextRect* field : fields) {
            if (field && FieldIdOf(field->ID) == FieldId::AmountDue) {
                field->SetText(text, true);
                field->update();
                return;
            }
        }
    });
}
