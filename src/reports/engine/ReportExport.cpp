#include "reports/engine/ReportExport.h"
#include "reports/engine/FieldId.h"

#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/Trail.h"
#include "data/CurrencyFormat.h"
#include "reports/engine/ReportConstants.h"
#include "reports/engine/ReportData.h"
#include "reports/engine/ReportQueryFailure.h"
#include "reports/engine/ReportRowCursor.h"
#include "reports/engine/ReportRowSource.h"
#include "reports/engine/ReportGrid.h"
#include "reports/engine/ReportSubTotals.h"

#include <QRegularExpression>
#include <cmath>
#include <optional>

namespace {

constexpr int kExportTypeDatabase = 1;

// The optional amount columns in export order, with the preference that
// asks for each when no shown grid decides.
struct ExportAmountColumn {
    FieldId field;
    Prefs::BoolPref pref;
    const char* mergeLabel;
};
constexpr ExportAmountColumn kExportAmountColumns[] = {
    {FieldId::Net, Prefs::kReportExportNet, "Net"},
    {FieldId::Tax1, Prefs::kReportExportTax1, "Tax 1"},
    {FieldId::Tax2, Prefs::kReportExportTax2, "Tax 2"},
    {FieldId::Tax3, Prefs::kReportExportTax3, "Tax 3"},
    {FieldId::Markup, Prefs::kReportExportMarkup, "Markup"},
    {FieldId::Writeoff, Prefs::kReportExportWriteoff, "Writeoff"},
    {FieldId::Charges, Prefs::kReportExportCharges, "Charges"},
};

const ExportAmountColumn* exportAmountColumn(FieldId field)
{
    for (const ExportAmountColumn& column : kExportAmountColumns) {
        if (column.field == field)
            return &column;
    }
    return nullptr;
}

QString exportLabelPref(FieldId field) { return ReportExport::ExportValue(ReportConstants::FieldLabel(field)); }

// The value a sub-sort's group holds for the field when its rows lack the
// cell (the group's heading names it on the page); nothing for any other
// field or group.
std::optional<QString> subSortValue(const ReportData& group, FieldId field)
{
    using ReportConstants::SameName;
    // The timekeeper report's groups are its timekeepers: each group's
    // heading names the timekeeper its rows leave out.
    if (field == FieldId::Timekeeper && group.RptCtl && Traits(group.RptCtl->RType).groupBy == ReportGroupBy::Timekeeper)
        return group.UserName;
    const QString& column = group.SubSortColumn;
    if (column.isEmpty())
        return std::nullopt;
    if (field == FieldId::Timekeeper && SameName(column, "de_Timekeeper"))
        return group.UserName;
    if (field == FieldId::Category && SameName(column, "de_Category"))
        return group.category;
    if (field == FieldId::Date && SameName(column, "de_EntryDate"))
        return group.dateStr;
    if (field == FieldId::Client && SameName(column, "de_Client"))
        return group.client;
    if (field == FieldId::Project && SameName(column, "de_JobID"))
        return group.project;
    return std::nullopt;
}

// The label of a subtotal line: the name the page's line shows for a
// sub-sort's group, a retainer group or a sub-sorted value's closing line,
// with the names as stored; the subtotal word alone for a plain group, whose
// line stands under its own project header.
QString subtotalLabel(const ReportData& group, const ReportSubTotals& totals)
{
    const QString name = totals.ExportName();
    if (!name.isEmpty())
        return name + QLatin1Char(':');
    // A timekeeper's group has no header of its own: its line names the
    // timekeeper, as stored, as the page's line does.
    if (group.RptCtl && Traits(group.RptCtl->RType).groupBy == ReportGroupBy::Timekeeper && !group.UserName.isEmpty())
        return group.UserName + QLatin1Char(' ') + Prefs::StringPrefs(Prefs::kSubtotalTerm) + QLatin1Char(':');
    return Prefs::StringPrefs(Prefs::kSubtotalTerm) + QLatin1Char(':');
}

} // namespace

ReportExport::ReportExport(const ReportControl& report, QList<FieldId> columns)
    : m_report(report), m_columns(std::move(columns)), m_merge(MergeForm(report)), m_summary(report.Summarize),
      m_exportType(Prefs::BytePrefs(Prefs::kReportExportFormat)), m_marksApplied(report.RType != ReportType::ProjectTotals && report.LeavesAppliedOut())
{
}

bool ReportExport::PaidFromRetainer(const ReportRow& row) const
{
    // The page's rule (ReportControl::LeavesAppliedOut), row by row: such a
    // row is marked, and the subtotal and total lines under it, summed as
    // the page sums them, count its hours and leave its money out. The
    // totals report's lines are projects, never marked.
    return m_marksApplied && row.Text(QStringLiteral("ATR")) == QLatin1String("1");
}

bool ReportExport::MergeForm(const ReportControl& report)
{
    return Prefs::BoolPrefs(Prefs::kReportMergeExport) && !report.IsInvoice();
}

bool ReportExport::IsExportableType(ReportType reportType) { return Traits(reportType).exportable; }

QString ReportExport::ExportValue(const QString& text)
{
    QString value = text;
    for (QChar& c : value) {
        if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char(' ');
    }
    return value;
}

QList<FieldId> ReportExport::LayoutColumns(const ReportControl& report)
{
    QList<FieldId> columns;
    for (const GridColumnSpec& column : std::as_const(report.Layout().columns))
        columns << column.Field();
    return columns;
}

QList<FieldId> ReportExport::BuildExportColumnGrid(const ReportControl& report, const QList<FieldId>* shownGrid,
                                                   const QList<FieldId>* reportColumns)
{
    return Trail("ReportControl.BuildExportColumnGrid", [&] {
        const bool merge = MergeForm(report);
        const bool database = Prefs::BytePrefs(Prefs::kReportExportFormat) == kExportTypeDatabase;
        const bool summary = report.Summarize;
        const auto taken = [&](FieldId field, Prefs::BoolPref pref) {
            if (shownGrid)
                return shownGrid->contains(field);
            return merge || database || Prefs::BoolPrefs(pref) || (reportColumns && reportColumns->contains(field));
        };
        QList<FieldId> columns;
        // A report grouped by timekeeper mixes every client's projects in
        // one block of rows, as its page does: each row names its client and
        // project, as each row of the page does.
        const bool byTimekeeper = Traits(report.RType).groupBy == ReportGroupBy::Timekeeper;
        if ((shownGrid && shownGrid->contains(FieldId::Client)) || byTimekeeper)
            columns << FieldId::Client << FieldId::Project;
        if (!summary)
            columns << FieldId::Date;
        columns << FieldId::Category;
        if (!summary)
            columns << FieldId::Notes;
        columns << FieldId::Timekeeper;
        if (taken(FieldId::Rate, Prefs::kReportExportRate))
            columns << FieldId::Rate;
        columns << FieldId::Hours;
        for (const ExportAmountColumn& amount : kExportAmountColumns) {
            if (taken(amount.field, amount.pref))
                columns << amount.field;
        }
        return columns;
    });
}

QString ReportExport::Line(const QStringList& fields) const
{
    return fields.join(QLatin1Char('\t')) + kLineEnd;
}

QString ReportExport::ColumnLabel(FieldId field) const
{
    switch (field) {
    case FieldId::Date:
        return m_merge ? QStringLiteral("Date") : exportLabelPref(field);
    case FieldId::Category:
        // The totals report's category column holds its projects, headed by
        // the word for them.
        if (m_report.RType == ReportType::ProjectTotals)
            return m_merge ? Prefs::GetDefaultString(Prefs::kProjectTerm) : exportLabelPref(FieldId::Project);
        return m_merge ? QStringLiteral("Category") : exportLabelPref(field);
    case FieldId::Notes:
        return m_merge ? QStringLiteral("Notes") : exportLabelPref(field);
    case FieldId::Timekeeper:
        return QStringLiteral("Timekeeper");
    case FieldId::Rate:
        return m_merge ? QStringLiteral("Billing rate") : exportLabelPref(field);
    case FieldId::Hours:
        return m_merge ? Prefs::GetDefaultString(Id(field)) : exportLabelPref(field);
    default:
        break;
    }
    if (const ExportAmountColumn* amount = exportAmountColumn(field); amount && m_merge)
        return QString::fromLatin1(amount->mergeLabel);
    return m_merge ? Prefs::GetDefaultString(Id(field)) : exportLabelPref(field);
}

QString ReportExport::ExportGetXLColumnLabels() const
{
    return Trail("ReportControl.ExportGetXLColumnLabels", [&] {
        QStringList fields;
        if (m_summary)
            fields << QString();
        for (const FieldId field : m_columns)
            fields << ColumnLabel(field);
        if (m_merge)
            fields << QStringLiteral("Type") << QStringLiteral("ID") << QStringLiteral("ATR");
        if (m_summary)
            fields << QString();
        // The plain form's field after the columns marks the rows paid from
        // a retainer: it is headed when the report marks them (in a summary
        // the empty closing label stands over it).
        if (!m_merge && m_marksApplied) {
            if (m_summary)
                fields.last() = ReportConstants::RetainerRowCaption();
            else
                fields << ReportConstants::RetainerRowCaption();
        }
        if (m_merge)
            fields << QStringLiteral("L");
        return Line(fields);
    });
}

QString ReportExport::ExportGetData(const ReportData& group) const
{
    return Trail("ReportData.ExportGetData", [&] {
        QStringList keys;
        for (const FieldId field : m_columns)
            keys << ReportData::RowKeyForFieldID(field);
        const QString idSuffix =
            QString::number(std::llround(Prefs::DoublePrefs(Prefs::kReportMergeIDSuffix)));
        QString text;
        const auto write = [&](const ReportRow& row) {
            QStringList fields;
            if (m_summary)
                fields << QString();
            for (qsizetype k = 0; k < keys.size(); ++k) {
                // A line of the project totals names its project as stored
                // and every timekeeper of the project.
                const FieldId field = m_columns.at(k);
                const QString key = field == FieldId::Category && row.HasKey(ReportData::StoredCategoryKey())
                                        ? ReportData::StoredCategoryKey()
                                    : field == FieldId::Timekeeper && row.HasKey(ReportData::ProjectTimekeepersKey())
                                        ? ReportData::ProjectTimekeepersKey()
                                        : keys.at(k);
                const std::optional<QString> shared =
                    row.HasKey(key) ? std::nullopt : subSortValue(group, m_columns.at(k));
                fields << ExportValue(shared ? *shared : row.Text(key));
            }
            if (m_merge) {
                // The ID carries the row's own timekeeper: two timekeepers'
                // entries of one project never share an ID.
                const QString keeper = row.HasKey(QStringLiteral("Timekeeper")) ? row.Text(QStringLiteral("Timekeeper"))
                                                                               : group.UserName;
                fields << ExportValue(row.Text(QStringLiteral("Type")))
                       << ExportValue(row.Text(QStringLiteral("ExportID")) + keeper + idSuffix)
                       << (row.HasKey(QStringLiteral("ATR")) ? ExportValue(row.Text(QStringLiteral("ATR")))
                                                             : QStringLiteral("0"));
                if (PaidFromRetainer(row))
                    ++m_rowsPaidFromRetainer;
                if (m_summary)
                    fields << QString();
                fields << QStringLiteral("D");
            } else {
                // Every column is followed by a tab, the last one too; the
                // field after the last column marks a row paid from a
                // retainer (the Merge form has its ATR field).
                const bool paid = PaidFromRetainer(row);
                m_rowsPaidFromRetainer += paid ? 1 : 0;
                fields << (paid ? ExportValue(Prefs::StringPrefs(Prefs::kAppliedToRetainerTerm)) : QString());
            }
            text += Line(fields);
        };
        for (const ReportRow& row : group.DataArr())
            write(row);
        // A group that streams its rows writes the rest too, a chunk at a time.
        if (group.RestRows) {
            ReportRowCursor rest(group.RestRows, m_restConnection);
            constexpr qsizetype kChunk = 1000;
            ReportRows rows;
            for (qsizetype first = 0; first < group.RestRows->Count(); first += kChunk) {
                if (!rest.Read(first, kChunk, rows))
                    throw ReportQueryFailure(QStringLiteral("ReportData.ExportGetData"));
                if (rows.isEmpty())
                    break;
                for (const ReportRow& row : std::as_const(rows))
                    write(row);
            }
        }
        return text;
    });
}

QString ReportExport::ExportGetTotals(const QString& label, const ReportSubTotals* totals,
                                     const QString& hoursText) const
{
    return Trail("ReportControl.ExportGetTotals", [&]() -> QString {
        if (!totals)
            return {};
        QStringList fields;
        if (m_summary)
            fields << QString();
        qsizetype firstAmount = -1;
        for (const FieldId field : m_columns) {
            QString value;
            if (field == FieldId::Hours)
                value = hoursText.isEmpty() ? CurrencyFormat::FormatHoursTotal(totals->GetTotal(field)) : hoursText;
            else if (exportAmountColumn(field))
                value = CurrencyFormat::FormatCurr(totals->GetTotal(field), CurrencyFormat::kTotal);
            else {
                fields << QString();
                continue;
            }
            if (firstAmount < 0)
                firstAmount = fields.size();
            fields << value;
        }
        const QString labelText = ExportValue(label);
        if (firstAmount > 0)
            fields[firstAmount - 1] = labelText;
        else if (firstAmount == 0)
            fields.prepend(labelText);
        else if (fields.isEmpty())
            fields << labelText;
        else
            fields[0] = labelText;
        if (m_merge) {
            fields << QString() << QString() << QString();
            if (m_summary)
                fields << QString();
            fields << QStringLiteral("I");
        } else {
            fields << QString();
        }
        return Line(fields);
    });
}

QString ReportExport::HeaderLine(const QString& label, const QString& value) const
{
    QString line = label + QLatin1Char('\t') + ExportValue(value);
    if (m_merge)
        line += TabFill() + QLatin1Char('H');
    return line + kLineEnd;
}

QString ReportExport::ExportGetProjectHeader(const ReportData& group) const
{
    return Trail("ReportData.ExportGetProjectHeader", [&]() -> QString {
        const ReportType type = m_report.RType;
        if (!GroupsByProject(type) || type == ReportType::ClientSummary || type == ReportType::ProjectTotals)
            return {};
        const auto plainLabel = [](Prefs::StringPref pref) {
            return ExportValue(Prefs::StringPrefs(pref)) + QLatin1Char(':');
        };
        const auto mergeLabel = [](Prefs::StringPref pref) { return Prefs::GetDefaultString(pref) + QLatin1Char(':'); };
        const auto label = [&](Prefs::StringPref pref) { return m_merge ? mergeLabel(pref) : plainLabel(pref); };
        QString text;
        if (m_merge)
            text += kLineEnd;
        text += HeaderLine(label(Prefs::kClientTerm), group.client);
        if (m_merge || (Prefs::BoolPrefs(Prefs::kRequireClientCodes) && Prefs::BoolPrefs(Prefs::kReportExportClientCode)))
            text += HeaderLine(label(Prefs::kClientCodeTerm), group.ClientCode);
        text += HeaderLine(label(Prefs::kProjectTerm), group.project);
        if (m_merge)
            text += HeaderLine(QStringLiteral("Job #:"), group.jobNum);
        else if (Prefs::BoolPrefs(Prefs::kReportExportJobNumber))
            text += HeaderLine(plainLabel(Prefs::kJobNumberTerm), group.jobNum);
        if (m_merge || Prefs::BoolPrefs(Prefs::kPromptForEstimate))
            text += HeaderLine(label(Prefs::kEstimateTerm), CurrencyFormat::FormatCurr(group.estimate, true));
        // The Merge form names the custom field as the merge import reads
        // it: its default label is empty.
        if (m_merge)
            text += HeaderLine(QStringLiteral("Custom field:"), group.custom);
        else if (Prefs::BoolPrefs(Prefs::kReportExportCustom))
            text += HeaderLine(plainLabel(Prefs::kCustomFieldTerm), group.custom);
        else
            text += kLineEnd;
        if (m_merge)
            text += HeaderLine(QStringLiteral("PO #:"), group.PONum);
        else if (Prefs::BoolPrefs(Prefs::kReportExportPONumber))
            text += HeaderLine(plainLabel(Prefs::kPONumberTerm), group.PONum);
        if (!m_merge) {
            if (Prefs::BoolPrefs(Prefs::kReportExportContact) && !group.Contact.isEmpty())
                text += ExportValue(group.Contact) + kLineEnd;
            if (Prefs::BoolPrefs(Prefs::kReportExportAddress) && !group.Address.isEmpty())
                text += ExportFormatAddress(group.Address, TabFill()) + kLineEnd;
        }
        if (!group.ProjectDescription.isEmpty() && (m_merge || Prefs::BoolPrefs(Prefs::kReportExportDescription))) {
            text += QString(2, kLineEnd);
            // The plain form's description label stands without a colon.
            text += HeaderLine(m_merge ? mergeLabel(Prefs::kDescriptionTerm)
                                       : ExportValue(Prefs::StringPrefs(Prefs::kDescriptionTerm)),
                               group.ProjectDescription);
        }
        return text + kLineEnd;
    });
}

QString ReportExport::ExportFormatAddress(const QString& address, const QString& suffix)
{
    return Trail("ReportData.ExportFormatAddress", [&] {
        static const QRegularExpression lineEnds(QStringLiteral("\r\n|\r|\n"));
        const bool mark = Prefs::BoolPrefs(Prefs::kReportMergeExport);
        QStringList lines = address.split(lineEnds);
        for (QString& line : lines) {
            if (!line.isEmpty())
                line = QLatin1Char('\t') + ExportValue(line) + suffix + (mark ? QStringLiteral("H") : QString());
        }
        return lines.join(kLineEnd);
    });
}

QString ReportExport::Assemble(const ReportGroups& groups, const ReportSubTotals& grandTotals) const
{
    return Trail("ReportControl.BuildExportData", [&]() -> QString {
        // The database-import form has no rows to give: it writes nothing.
        if (groups.isEmpty() || m_exportType == kExportTypeDatabase)
            return {};
        const bool full = m_exportType == 0;
        const bool totalsReport = m_report.RType == ReportType::ProjectTotals;
        const QString subtotalWord = Prefs::StringPrefs(Prefs::kSubtotalTerm);
        QString text;
        m_rowsPaidFromRetainer = 0;
        if (full)
            text += QStringLiteral("\t\t") + ExportValue(m_report.Title()) + kLineEnd + kLineEnd;
        // A new project's rows (a new timekeeper's in the timekeeper report,
        // whose groups are its timekeepers) are headed by the column labels.
        const bool byTimekeeper = Traits(m_report.RType).groupBy == ReportGroupBy::Timekeeper;
        int lastJobID = 0;
        std::optional<QString> lastKeeper;
        for (qsizetype i = 0; i < groups.size(); ++i) {
            const ReportData* group = groups.at(i).get();
            const bool rows = group && !group->DataArr().isEmpty();
            if (rows) {
                if (byTimekeeper ? lastKeeper != group->UserName : group->JobID != lastJobID) {
                    if (!totalsReport)
                        text += ExportGetProjectHeader(*group);
                    text += ExportGetXLColumnLabels();
                    lastJobID = group->JobID;
                    lastKeeper = group->UserName;
                }
                if (i == 0)
                    text += kLineEnd;
                text += ExportGetData(*group);
            }
            // A sub-sorted value's closing group has no rows of its own: its
            // line totals the value's groups above it, as on the page.
            const bool closing = group && !rows && group->SuppressBodyField && group->Subtotals();
            if (full && (rows || closing) && !group->BodyFldOnly && (m_report.isMulti || m_report.SubtotalOnSubsort) &&
                !totalsReport) {
                // A group of deposits or of expenses alone names its hours
                // cell by its mark, as the page's line does.
                const QString hoursText = ReportGrid::SubtotalHoursMark(*group);
                text += ExportGetTotals(subtotalLabel(*group, *group->Subtotals()), group->Subtotals().get(), hoursText);
                if (group->SecondarySubtotals) {
                    text += kLineEnd;
                    text += ExportGetTotals(group->client + QLatin1Char(' ') + subtotalWord + QLatin1Char(':'),
                                            group->SecondarySubtotals.get());
                }
            }
            if (i + 1 < groups.size())
                text += QString(2, kLineEnd);
        }
        if (full) {
            text += QString(2, kLineEnd);
            text += ExportGetTotals(Prefs::StringPrefs(Prefs::kTotalsTerm) + QLatin1Char(':'), &grandTotals);
            // The rule of the rows paid from a retainer, once, under the
            // lines it explains.
            if (m_rowsPaidFromRetainer > 0)
                text += kLineEnd + ReportConstants::RetainerRowCaption() + QStringLiteral(": ")
                        + ReportConstants::RetainerRowSums(true) + kLineEnd;
        }
        return text;
    });
}
