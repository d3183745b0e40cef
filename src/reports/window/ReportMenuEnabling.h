#pragma once

#include "core/ReportType.h"

#include <QHash>
#include <QString>
#include <optional>

class ReportControl;

// Which items of a report window's menu bar are enabled, checked and
// visible, as one function of the window's state. The window gathers the
// state, computes the result and hands it to its menu bar
// (ReportMenuBar::Apply) on every change of state and before a menu shows.
namespace ReportMenuEnabling {

// What the rules read of the window, its report and the layout preferences.
struct State {
    // The window.
    bool editMode = false;          // the layout is being edited on the page
    bool dirty = false;             // the layout changed since it was saved or reverted
    int undoCount = 0;              // layout-undo snapshots held
    int redoCount = 0;              // undone layout steps that may be done again
    bool isExistingInvoice = false; // a saved invoice reopened from the invoice file
    int currentPage = 1;            // preview page shown, from 1
    int pageCount = 1;              // pages of the rendered preview
    bool toolPaletteShown = false;

    // The report, when the registry still holds it.
    bool reportFound = true;
    bool isInvoice = false;
    bool invoiceDirty = false;      // the invoice has changes not saved to the invoice file
    ReportType reportType = ReportType::Date;
    bool showLabels = true;         // the layout shows its field labels
    bool hasHeaderArt = false;

    // The layout preferences.
    bool showGuidelines = false;
    bool snapToGrid = false;
    bool showGrid = false;
};

// The report's part of the state: found or not, invoice or not, type,
// labels and header art (a logo file set). The invoice's unsaved mark is the
// invoice window's to give.
void ReadReport(State& state, const ReportControl* report);

// The layout preferences' part of the state.
void ReadPrefs(State& state);

// One item's states; an unset state is left as it was last set.
struct ItemState {
    std::optional<bool> enabled;
    std::optional<bool> checked;
    std::optional<bool> visible;
};

struct Result {
    QHash<QString, ItemState> items;

    // The item's states; all unset for a name the result does not hold.
    [[nodiscard]] ItemState Item(const QString& name) const { return items.value(name); }
};

// Every menu, submenu and item but the separators gets its enabled state;
// checks and visibility only where the rules decide them.
[[nodiscard]] Result Compute(const State& state);

} // namespace ReportMenuEnabling
