#pragma once

#include "reports/engine/ReportControl.h"
#include "reports/engine/FieldId.h"

#include <QStringList>

// The printable list of invoices with their balances: the invoices of the
// open invoice file dated FirstDate to LastDate (both included), one line
// each with its number, date, description and balance, ordered by date and
// number, and at the foot of the Balance column the total of the balances
// listed. Set FirstDate, LastDate and TemplateFile (empty: the default
// layout), then call PrintInvoiceReport.
class InvoiceReport : public ReportControl {
public:
    // The report type of the list.
    static constexpr ReportType kReportType = ReportType::ProjectTotals;
    // The field ids of its four columns.
    static constexpr FieldId kNumberField = FieldId::InvoiceListNumber;
    static constexpr FieldId kDateField = FieldId::Date;
    static constexpr FieldId kDescriptionField = FieldId::Description;
    static constexpr FieldId kBalanceField = FieldId::InvoiceBalance;
    // The alert of a list with nothing in it.
    static QString NothingToShowMessage() { return QStringLiteral("There were no invoices to show."); }
    // The footer text that tells what the total under Balance is.
    static QString TotalNote() { return QStringLiteral("Total of the balances listed"); }

    explicit InvoiceReport(int reportID);

    [[nodiscard]] bool IsInvoiceReport() const override { return true; }

    // Makes the list in a new report window and shows its preview
    // (preview), or prints it at once and closes the window, which takes
    // the report out of the registry of open reports. A list with nothing
    // in it tells the user, opens no window and leaves the registry.
    void PrintInvoiceReport(bool preview);

    using ReportControl::MakeReport;
    // Gives the report its layout on its first run (a report printed again
    // keeps the layout it has), gathers the list and hands it to a new
    // window.
    void MakeReport(bool preview);

    // Sets the allowed columns and fields and gives the report its layout:
    // the template's when TemplateFile is set and reads, else the default.
    void MakeInvoiceReportColumnAndFieldStrings();
    // The default layout: the four columns, text and page values, and the
    // footer note saying what the total is.
    void BuildDefaultInvoiceReportSpecs();
    // The select list of the query for the grid columns, in grid order: one
    // fixed expression per column of the four ids; any other id adds
    // nothing.
    [[nodiscard]] static QString BuildInvoiceReportSelectQuery(const QList<GridColumnSpec>& columns);
    // Runs the list query and appends its one data group, whose subtotal
    // (also the report's grand total) is the total of the balances listed.
    // False when there is nothing to show: no data or invoice file open,
    // no invoice in the range, or a query that failed (logged); the report
    // then leaves the registry and, unless autoreport is set, the user is
    // told.
    bool BuildInvoiceSetArray(ReportGroups& data);

    // The list's run: its groups (see BuildInvoiceSetArray); empty when
    // there is nothing to show.
    ReportGroups GenerateReport() override;
    // The layout when none has been given yet.
    QStringList SetupLayout() override;

    // The WHERE, ORDER BY and values of the list query for the range and the
    // hiding preferences: hidden invoices are left out when the Invoices
    // window hides checked invoices and the sheet does not include hidden
    // ones.
    struct Filter {
        QString sql;
        QVariantList values;
    };
    [[nodiscard]] static Filter ListFilter(int firstDate, int lastDate, bool hideChecked, bool includeHidden);
};
