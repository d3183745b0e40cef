#pragma once

#include <QList>
#include <QString>
#include <memory>

class PromptFlag;
class ReportControl;
class ReportData;
class ReportSubTotals;
class TextRect;

using ReportGroups = QList<std::shared_ptr<ReportData>>;

// What the invoice commands of a report window need of the window they
// serve, the other parts of the window they call on included. The window's
// controller answers it; tests put a fake in its place.
class ReportInvoiceCommandsHost {
public:
    virtual ~ReportInvoiceCommandsHost() = default;

    // The report filed under the window's id; null once it has gone.
    [[nodiscard]] virtual std::shared_ptr<ReportControl> Report() const = 0;
    // The window shows an invoice reopened from the invoice file.
    [[nodiscard]] virtual bool IsExistingInvoice() const = 0;
    // One of the window's own prompts is up while raised (the tool palette
    // steps aside meanwhile).
    [[nodiscard]] virtual PromptFlag& Ignore() = 0;
    // The window's title as it is to be shown now.
    [[nodiscard]] virtual QString WindowTitleShown() const = 0;
    // The page's header and footer fields.
    [[nodiscard]] virtual QList<TextRect*> HeaderAndFooterFields() const = 0;

    // Anything the menus show changed.
    virtual void StateChanged() = 0;
    // The layout as it stands was saved with the invoice: it counts as
    // unchanged from now on, and the window's unsaved mark goes.
    virtual void LayoutSaved() = 0;
    // Closes the page's data grids and builds them again from the groups.
    virtual void RefreshDataGrids(const ReportGroups& data) = 0;
    // Builds the page again from the report's data.
    virtual void RefreshReport() = 0;
    // The layout editor's part: the total fields show the totals.
    virtual void RefreshTotalFields(const ReportSubTotals& totals) = 0;
    // The output's part: the preview rendered again from the page.
    virtual bool RefreshPreview() = 0;
};
