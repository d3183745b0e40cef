/*
 * Builds the menu from top to bottom, so the order of the appends is the order on screen.
 */
#include "reports/window/InvoiceMenuModel.h"

namespace InvoiceMenuModel {

QList<Entry> Entries(const State& state)
{
    QList<Entry> entries{{Command::AddPayment, QStringLiteral("Add Payment"), {}},
                         {Command::AddAdjustment, QStringLiteral("Add Adjustment"), {}}};
    if (state.saved)
        entries.append({Command::RestoreInvoicedEntries, QStringLiteral("Restore Invoiced Entries"), {}});
    entries.append({Command::Separator, QStringLiteral("-"), {}});
    // Marks where the optional group starts. If nothing is appended after it, the closing
    // separator is left out and the menu does not end in two separators.
    const qsizetype lower = entries.size();
    if (state.hasPayments)
        entries.append({Command::RemovePayment, QStringLiteral("Remove Payment"), {}});
    if (state.hasAdjustments)
        entries.append({Command::RemoveAdjustment, QStringLiteral("Remove Adjustment"), {}});
    // A saved invoice gets no description entry, whatever the setting.
    if (state.descriptionsSetting > 0 && !state.saved)
        entries.append({Command::EditProjectDescriptions,
                        QStringLiteral("Edit %1 Descriptions").arg(state.projectWord), state.projects});
    if (entries.size() > lower)
        entries.append({Command::Separator, QStringLiteral("-"), {}});
    return entries;
}

} // namespace InvoiceMenuModel
