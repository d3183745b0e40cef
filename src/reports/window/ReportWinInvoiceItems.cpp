// Payments and adjustments added to and taken off the invoice shown in a
// report window, the amount due on its page and the descriptions of its
// projects.

#include "reports/window/ReportWinController.h"
#include "reports/engine/FieldId.h"

#include "core/Globals.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/Trail.h"
#include "core/UtilitiesDates.h"
#include "data/CurrencyFormat.h"
#include "data/ProjectListing.h"
#include "data/QMDFiles.h"
#include "invoices/Invoice.h"
#include "lists/ListChooserDlg.h"
#include "lists/ListChoices.h"
#include "reports/engine/ReportData.h"
#include "reports/window/InvoiceItemInput.h"
#include "reports/window/ToolPaletteWin.h"
#include "reports/window/items/ReportPage.h"
#include "reports/window/items/TextRect.h"
#include "ui/DatePrompt.h"
#include "ui/MultiAsker.h"

#include <QWidget>

#include <utility>

namespace {

// Runs one of the window's own questions: its prompts flag set and its
// tool palette out of the way meanwhile.
template <class F>
auto invoiceItemsAsk(ReportWinController& window, F&& ask)
{
    // The flag stays raised until this function returns, so the palette is hidden and shown again
    // under it too, and the window's activation handlers, which test Ignore, stay quiet
    // throughout.
    const PromptFlag::Raised promptUp(window.Ignore);
    // The question runs its own event loop, in which the palette can be destroyed. The guarded
    // pointer turns null then, and the test after the question skips showing it.
    QPointer<ToolPaletteWin> palette = window.ToolWin();
    const bool paletteShown = palette && palette->isVisible();
    if (paletteShown)
        palette->hide();
    auto answer = ask();
    if (paletteShown && palette)
        palette->show();
    return answer;
}

void invoiceItemsAlert(ReportWinController& window, const QString& message)
{
    // The returned value has no meaning; invoiceItemsAsk stores an answer, so the lambda has to
    // give one.
    invoiceItemsAsk(window, [&] {
        Globals::MyAlert(message, true);
        return true;
    });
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
    // No value means the user backed out, while an empty string is a real answer that clears the
    // description.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.result();
}

// Turns the result of AddInvoiceItem into what the user sees: 1 refreshes the preview and the
// menu, 0 shows the problem text, and -1, the user's own cancel, passes silently.
void invoiceItemsHandleAdd(ReportWinController& window, const QString& code, const QString& problem)
{
    switch (window.AddInvoiceItem(code)) {
    case 1:
        window.RefreshPreview();
        window.ShowInvoiceMenu(true);
        break;
    case 0:
        invoiceItemsAlert(window, problem);
        break;
    default:
        break;
    }
}

// Removes one payment or adjustment: it picks the line, reads its ID, asks for confirmation and
// then has the invoice remove it. Each early return before the removal leaves the invoice
// unchanged.
void invoiceItemsHandleRemove(ReportWinController& window, bool payment, QWidget* parent)
{
    const auto invoice = std::dynamic_pointer_cast<Invoice>(window.Report());
    if (!invoice)
        return;
    // This refers to the invoice's own list, so the index chosen below is valid only until a line
    // is removed; nothing reads the list after that.
    const QList<InvoiceItem>& items = payment ? invoice->Payments : invoice->Adjustments;
    if (items.isEmpty())
        return;
    const QString noun = payment ? QStringLiteral("Payment") : QStringLiteral("Adjustment");
    // With a single line there is nothing to choose, and index 0 goes straight to the
    // confirmation.
    qsizetype chosen = 0;
    if (items.size() > 1) {
        QList<InvoiceLineValues> lines;
        for (const InvoiceItem& item : items)
            lines.append({invoiceItemsLineValue(item, QStringLiteral("date")),
                          invoiceItemsLineValue(item, QStringLiteral("EntryTotal"))});
        // The chooser's answer is an index into lines, which are built in the same order as items,
        // so it can be used on items directly.
        const std::optional<int> pick = invoiceItemsAsk(window, [&] {
            return window.InvoiceLineChooser ? window.InvoiceLineChooser(lines, noun)
                                             : ListChooserDlg::ReportDataInit(lines, noun);
        });
        // A cancelled chooser gives no value. The range test also covers a replaced chooser: with
        // three lines, 0 to 2 pass and 3 is dropped.
        if (!pick || *pick < 0 || *pick >= items.size())
            return;
        chosen = *pick;
    }
    // A missing ID becomes an empty text, and both that and a text that is no number convert to 0,
    // which the test below turns into the alert.
    const int id = invoiceItemsLineValue(items.at(chosen), QStringLiteral("ID")).value_or(QString()).toInt();
    if (id < 1) {
        invoiceItemsAlert(window, payment ? QStringLiteral("There was a problem removing this invoice payment.")
                                          : QStringLiteral("There was a problem removing this invoice adjustment."));
        return;
    }
    // The question names the line it takes off: its amount and its date.
    QString named = (payment ? QStringLiteral("the payment of ") : QStringLiteral("the adjustment of ")) +
                    invoiceItemsLineValue(items.at(chosen), QStringLiteral("EntryTotal")).value_or(QString());
    // A line without a date is named by its amount alone.
    const QString dated = invoiceItemsLineValue(items.at(chosen), QStringLiteral("date")).value_or(QString());
    if (!dated.isEmpty())
        named += QStringLiteral(" dated ") + dated;
    const bool proceed = invoiceItemsAsk(window, [&] {
        return Globals::MyConfirm(QStringLiteral("Remove ") + named + QStringLiteral("?"),
                                  QStringLiteral("Deleting ") + named +
                                      QStringLiteral(" is not undoable. Are you sure you want to proceed?"),
                                  false, parent);
    });
    if (!proceed)
        return;
    // When the invoice reports that the removal failed, the page, totals and menu stay as they
    // are, still matching the invoice.
    if (!(payment ? invoice->RemovePayment(id) : invoice->RemoveAdjustment(id)))
        return;
    // The grids are rebuilt from the groups left after the removal, then the totals and the amount
    // due are set, and the preview is refreshed last so that it is drawn from the finished page.
    window.RefreshDataGrids(invoice->GetInvoiceData());
    window.RefreshReportTotalFields();
    window.RefreshPreview();
    window.ShowInvoiceMenu(true);
}

} // namespace

// Asks for amount, note and date, then adds the line to the invoice and the page. Returns 1 when
// the line was added, 0 when there is no invoice or the invoice could not add it, and -1 when the
// user backed out. The answers come before the invoice is touched, so a cancel leaves nothing to
// undo.
int ReportWinController::AddInvoiceItem(const QString& code)
{
    return Trail("ReportWin.AddInvoiceItem", [&]() -> int {
        const auto invoice = std::dynamic_pointer_cast<Invoice>(Report());
        if (!invoice)
            return 0;
        // Any code other than the payment one gets the adjustment label.
        const bool payment = code == InvoiceLineCode::kPayment;
        const QString label = Prefs::StringOrDefault(payment ? Prefs::kPaymentLabel : Prefs::kAdjustmentLabel);
        QWidget* parent = m_view.DialogParent();

        // The amount, asked again (with the text typed) until it reads as one.
        std::optional<double> typed;
        QString text;
        while (!typed) {
            // The field keeps whatever is typed: a text that is no amount
            // is refused whole, never cut down to its digits.
            text = invoiceItemsAsk(*this, [&] {
                return Globals::Ask(label + QStringLiteral(" amount:"), text, false, QString(), 0, parent);
            });
            // The prompt answers Cancel with an empty text.
            if (text.trimmed().isEmpty())
                return -1;
            const InvoiceItemInput::Reading reading = InvoiceItemInput::ReadAmount(text, label);
            if (!reading.amount)
                invoiceItemsAlert(*this, reading.refusal);
            // A refused text leaves typed empty, so the loop asks again after the alert; an
            // accepted amount ends it.
            typed = reading.amount;
        }
        // The sign is settled from the code before the balance test, because the test and the
        // stored line both need the amount as it will count on the invoice.
        const double amount = InvoiceItemInput::SignedAmount(code, *typed);
        if (InvoiceItemInput::GivesNegativeBalance(invoice->Balance(), amount)) {
            const bool proceed = invoiceItemsAsk(*this, [&] {
                return Globals::MyConfirm(
                    QStringLiteral("Proceed"),
                    QStringLiteral("This entry will give you a negative balance. Are you sure you want to proceed?"),
                    true, parent);
            });
            if (!proceed)
                return -1;
        }
        // A cancelled note is an empty one.
        const QString note = invoiceItemsAsk(*this, [&] { return Globals::AskNote(QStringLiteral("Note:"), {}, parent); });
        const QString today = Utilities::ShortDateText(QDate::currentDate());
        // Without a parent window the position stays at -1, -1, and the date prompt gets no place
        // derived from a window.
        QPoint at(-1, -1);
        if (parent) {
            const QRect frame = parent->frameGeometry();
            // The prompt is placed at the middle of the window's width, 10 pixels below its top: a
            // frame at left 100, top 50 and 800 wide gives 500, 60.
            at = QPoint(frame.left() + frame.width() / 2, frame.top() + 10);
        }
        const QDate date = invoiceItemsAsk(*this, [&] {
            return InvoiceDateAsker ? InvoiceDateAsker(today, at) : DatePrompt::GetDate(today, at.x(), at.y(), nullptr);
        });
        // An invalid date counts as a cancel of the whole entry, even though the amount and note
        // were already given.
        if (!date.isValid())
            return -1;

        // The invoice receives the amount twice, as the signed number and as the formatted text
        // made from that same number, so the two cannot disagree.
        const std::shared_ptr<ReportData> group =
            invoice->AddItem(code, amount, CurrencyFormat::FormatCurr(amount, false), date, note);
        if (!group)
            return 0;
        // The new group is appended to a local copy of the list and reaches the invoice through
        // SetReportData. That has to happen before the grids are rebuilt, since they are read back
        // from the invoice.
        ReportGroups groups = invoice->GetInvoiceData();
        groups.append(group);
        invoice->SetReportData(groups);
        // The page's grids are built again from the invoice's own groups;
        // nothing is gathered again.
        RefreshDataGrids(invoice->GetInvoiceData());
        // This also sets the amount due, from the balance the invoice gives once the line is in
        // it.
        RefreshReportTotalFields();
        return 1;
    });
}

void ReportWinController::HandleAddInvoicePayment()
{
    Trail("ReportWin.HandleAddInvoicePayment", [&] {
        // The problem text is shown just for a result of 0; a cancelled prompt ends without a
        // message.
        invoiceItemsHandleAdd(*this, InvoiceLineCode::kPayment, QStringLiteral("There is a problem adding this payment."));
    });
}

void ReportWinController::HandleAddInvoiceAdjustment()
{
    Trail("ReportWin.HandleAddInvoiceAdjustment", [&] {
        invoiceItemsHandleAdd(*this, InvoiceLineCode::kAdjustment,
                              QStringLiteral("There is a problem adding this adjustment."));
    });
}

void ReportWinController::HandleRemoveInvoicePayment()
{
    Trail("ReportWin.HandleRemoveInvoicePayment",
          [&] { invoiceItemsHandleRemove(*this, true, m_view.DialogParent()); });
}

void ReportWinController::HandleRemoveInvoiceAdjustment()
{
    Trail("ReportWin.HandleRemoveInvoiceAdjustment",
          [&] { invoiceItemsHandleRemove(*this, false, m_view.DialogParent()); });
}

// Changes the description of the project itself, not just its text on this invoice: the project is
// saved first, and the invoice's groups follow when that succeeded.
void ReportWinController::EditInvoiceDescription(int projectID)
{
    Trail("ReportWin.EditInvoiceDescription", [&] {
        const auto invoice = std::dynamic_pointer_cast<Invoice>(Report());
        QMDFiles* files = QMDFiles::Instance();
        if (!invoice || !files)
            return;
        const auto project =
            std::dynamic_pointer_cast<ProjectListing>(files->FindItemByID(ListKind::Projects, projectID));
        // An ID that finds no item, or an item that is not a project, ends here without a message.
        if (!project)
            return;
        const QString prompt = QStringLiteral("New description for ") + project->GetFullName();
        const std::optional<QString> answer = invoiceItemsAsk(*this, [&] {
            return DescriptionAsker ? DescriptionAsker(prompt, project->Description)
                                    : invoiceItemsAskDescription(prompt, project->Description);
        });
        // An unchanged text is treated like a cancel, which spares a save and a report refresh.
        if (!answer || *answer == project->Description)
            return;
        // Save works on the project object, so the new text has to be set before it is called. The
        // old text is kept to put back if the save fails, so that memory does not show a
        // description that was not stored.
        const QString before = project->Description;
        project->Description = *answer;
        if (!project->Save()) {
            project->Description = before;
            invoiceItemsAlert(*this, QStringLiteral("The description could not be saved. The SQL error log holds "
                                                    "the details."));
            return;
        }
        // The invoice's groups of the project show the new description.
        for (const std::shared_ptr<ReportData>& group : invoice->GetInvoiceData()) {
            // Each group carries its own copy of the description, and a project can have several
            // groups, so the loop does not stop at the first match.
            if (group && group->JobID == projectID)
                group->ProjectDescription = *answer;
        }
        RefreshReport();
    });
}

// Puts the text into the first amount due field found, looking through the header before the
// footer. If both hold one, the footer's keeps its text; if neither does, nothing happens.
void ReportWinController::SetAmountDue(const QString& text)
{
    Trail("ReportWin.SetAmountDue", [&] {
        const QList<TextRect*> fields = Page().HeaderFields() + Page().FooterFields();
        for (TextRect* field : fields) {
            if (field && field->ID == Id(FieldId::AmountDue)) {
                field->SetText(text, true);
                field->update();
                return;
            }
        }
    });
}
