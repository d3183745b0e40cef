#pragma once

#include "reports/engine/FieldId.h"
#include "reports/engine/ReportControl.h"
#include "reports/engine/ReportRowCursor.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class ReportData;
class ReportRow;
class ReportSubTotals;

// The builders of a report's text export: tab-separated lines for a
// spreadsheet (the plain form, labelled with the user's terms) or for the
// merge import of timekeepers' files (the Merge form: fixed English labels,
// Type, ID and ATR fields and a line-type mark last on every line).
//
// One column list (field ids, in export order) decides the label line, the
// cells of every row and the place of every amount of a total line, so each
// label and each amount stands over its column. Rows are read by row key, so
// a group gathered with other columns (an invoice's own) still fills the
// right fields. Every value written has its tabs, carriage returns and line
// feeds turned into spaces: a value never adds a field or a line.
//
// The builders read the report and the preferences and change nothing.
class ReportExport {
public:
    // The line end of every export text.
    static constexpr char16_t kLineEnd = u'\n';
    // The fill after a header line's value (14 tabs) that puts its line-type
    // mark in the 16th field.
    static QString TabFill() { return QString(14, QLatin1Char('\t')); }

    // The builders of the report's export as its type, Summarize and the
    // preferences set it now, over the columns (BuildExportColumnGrid).
    ReportExport(const ReportControl& report, QList<FieldId> columns);

    // The Merge form applies: the Merge export preference is on and the
    // report is no invoice.
    [[nodiscard]] static bool MergeForm(const ReportControl& report);

    // The export's column list. Without a shown grid: date (not in a
    // summary report), category, notes (not in a summary report),
    // timekeeper, rate, hours and the amounts net, taxes 1 to 3, markup,
    // write-off and charges, the rate and the amounts where the Merge form
    // applies or their export preferences are on. With a shown grid (an
    // invoice's own columns): client and project when it shows the client,
    // the fixed columns, and the rate and amounts it shows. Without a shown
    // grid, the report's own columns (reportColumns, when given) also bring
    // the rate and the amounts among them, so a report's money goes out
    // with it.
    [[nodiscard]] static QList<FieldId> BuildExportColumnGrid(const ReportControl& report,
                                                              const QList<FieldId>* shownGrid,
                                                              const QList<FieldId>* reportColumns = nullptr);
    // The field ids of the report's own grid columns, in their order.
    [[nodiscard]] static QList<FieldId> LayoutColumns(const ReportControl& report);

    [[nodiscard]] const QList<FieldId>& Columns() const { return m_columns; }

    // The column-label line, ended by the line end.
    [[nodiscard]] QString ExportGetXLColumnLabels() const;
    // The group's rows, each ended by the line end; empty for a group
    // without rows.
    [[nodiscard]] QString ExportGetData(const ReportData& group) const;
    // One subtotal or total line: the label in the field before the first
    // amount, each amount under its column; empty when there are no totals.
    // hoursText, when not empty, stands in the hours column instead of the
    // hours (a retainer group's mark).
    [[nodiscard]] QString ExportGetTotals(const QString& label, const ReportSubTotals* totals,
                                          const QString& hoursText = {}) const;
    // The lines that name the group's client and project (the project,
    // multi-project, summary, multi-summary and client reports), each ended
    // by the line end; empty for other types.
    [[nodiscard]] QString ExportGetProjectHeader(const ReportData& group) const;
    // The address lines, joined by the line end (none after the last): an
    // empty line stays empty, any other becomes a tab, the line, the suffix
    // and "H" under the Merge export preference.
    [[nodiscard]] static QString ExportFormatAddress(const QString& address, const QString& suffix);

    // The whole text of the groups (null groups count as groups without
    // rows) with the grand total line from grandTotals; empty when there
    // are no groups. When rows paid from a retainer were marked, a last
    // line after the grand total states what the sums count of them.
    [[nodiscard]] QString Assemble(const ReportGroups& groups, const ReportSubTotals& grandTotals) const;

    // The value as one field: every tab, carriage return and line feed a
    // space.
    [[nodiscard]] static QString ExportValue(const QString& text);

    // The report types whose data groups can be exported (their traits row).
    [[nodiscard]] static bool IsExportableType(ReportType reportType);

private:
    // The row's entry is paid from a retainer: the row is marked and the
    // money sums leave it out (ReportControl::LeavesAppliedOut).
    [[nodiscard]] bool PaidFromRetainer(const ReportRow& row) const;
    [[nodiscard]] QString Line(const QStringList& fields) const;
    [[nodiscard]] QString ColumnLabel(FieldId field) const;
    [[nodiscard]] QString HeaderLine(const QString& label, const QString& value) const;

    const ReportControl& m_report;
    QList<FieldId> m_columns;
    bool m_merge = false;
    bool m_summary = false;
    int m_exportType = 0;
    bool m_marksApplied = false;
    // The rows marked as paid from a retainer in the text built last.
    mutable qsizetype m_rowsPaidFromRetainer = 0;
    // The streamed groups' rows are read through one connection.
    std::shared_ptr<ReportRowCursor::Connection> m_restConnection = std::make_shared<ReportRowCursor::Connection>();
};
