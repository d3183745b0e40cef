#pragma once

#include <QList>
#include <QString>

// The invoice items at the top of an invoice window's Report menu, as one
// function of the invoice's state, apart from the menu that shows them.
namespace InvoiceMenuModel {

enum class Command {
    Separator,
    AddPayment,
    AddAdjustment,
    RestoreInvoicedEntries,
    RemovePayment,
    RemoveAdjustment,
    // The submenu of the projects whose descriptions can be edited.
    EditProjectDescriptions,
};

// One project of the descriptions submenu: its id and "Client:Project".
struct Project {
    int id = 0;
    QString caption;
    bool operator==(const Project&) const = default;
};

struct Entry {
    Command command = Command::Separator;
    QString caption;
    // The submenu's projects (EditProjectDescriptions only).
    QList<Project> projects;
    bool operator==(const Entry&) const = default;
};

// What the items depend on.
struct State {
    // The invoice is saved: reopened from the invoice file or saved from
    // its window.
    bool saved = false;
    bool hasPayments = false;
    bool hasAdjustments = false;
    // Above 0 when the invoice shows its projects' descriptions.
    int descriptionsSetting = 0;
    // The invoice's projects that were found, in invoice order.
    QList<Project> projects;
    // The user's word for a project, capitalised ("Project", "Matter").
    QString projectWord = QStringLiteral("Project");
};

// The items from the top: "Add Payment", "Add Adjustment", "Restore
// Invoiced Entries" (saved only), a separator; then "Remove Payment" (with
// payments), "Remove Adjustment" (with adjustments), "Edit Project
// Descriptions" (an unsaved invoice showing descriptions, even with no
// project found) and a second separator when any of those three is there.
[[nodiscard]] QList<Entry> Entries(const State& state);

} // namespace InvoiceMenuModel
