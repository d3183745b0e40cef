// A saved invoice reopened from the invoice file: its layout from its
// InvoiceTable row, then its data groups from its saved lines, project rows
// and subtotal rows. No entry is gathered again: lines, subtotals and header
// texts come back as they were saved.

#include "invoices/Invoice.h"

#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/Trail.h"
#include "core/UtilitiesDates.h"
#include "core/UtilitiesNumbers.h"
#include "data/QMDQuery.h"
#include "data/RecordSet.h"
#include "invoices/InvoiceStoredText.h"
#include "reports/engine/ReportData.h"
#include "reports/engine/ReportSubTotals.h"

#include <algorithm>
#include <limits>

namespace {

// Added lines carry job ids from -1 down; anything at or below this is no
// added line.
constexpr int kLowestItemJobID = -5000;

[[nodiscard]] bool reopenIsItemJob(int jobID)
{
    return jobID < 0 && jobID > kLowestItemJobID;
}

// The group's header values from the current row of its InvoiceProjectTable
// query (nothing when the query gave no row); the company only where the
// saved format has it.
void reopenFillHeader(ReportData& group, const RecordSet& project, bool withCompany)
{
    if (project.AtEnd())
        return;
    const auto text = [&](const char* column) { return project.Text(project.ColumnIndex(QString::fromLatin1(column))); };
    group.client = text("inp_Client");
    group.project = text("inp_Project");
    group.ProjectDescription = text("inp_Description");
    group.custom = text("inp_Custom");
    group.jobNum = text("inp_JobNum");
    group.PONum = text("inp_PONum");
    group.estimate = project.Double(project.ColumnIndex(QStringLiteral("inp_Estimate")));
    if (withCompany)
        group.company = text("inp_Company");
    group.Contact = text("inp_Contact");
    group.Address = text("inp_Address");
}

// The amount of an added line's group: the number its first line's stored
// total holds (0 when it holds none), read from the lines before the group
// is made of them.
[[nodiscard]] double reopenItemAmount(const RecordSet& lines)
{
    if (lines.AtEnd())
        return 0.0;
    return lines.Double(lines.ColumnIndex(QString::fromLatin1(InvoiceStoredText::kTotalAmountColumn)));
}

// The invoice date field shows the saved invoice date in the current
// locale's form, as a newly made invoice does; the field's saved text is
// kept when the row has no date.
void reopenShowInvoiceDate(ReportLayout& layout, const RecordSet& saved)
{
    const qint64 day = saved.Int(saved.ColumnIndex(QStringLiteral("in_Date")));
    if (day < 1 || day > std::numeric_limits<qint32>::max())
        return;
    for (FieldSpec& field : layout.fields) {
        if (field.id.Is(FieldId::InvoiceDate))
            field.fieldText = Utilities::FullYearDateText(Utilities::DateFromInteger(static_cast<qint32>(day)));
    }
}

} // namespace

bool Invoice::ShowExistingInvoice(int invoiceNumber)
{
    return Trail("Invoice.ShowExistingInvoice", [&] {
        OBDataBase* db = GetInvoiceDB();
        if (!db)
            return false;
        isExisting = true;
        RType = ReportType::Client;
        static const char* const label = "Invoice.ShowExistingInvoice";
        const auto saved = QMDQuery::selectRows(
            db, label, QStringLiteral("SELECT * FROM InvoiceTable WHERE in_Number = ? ORDER BY in_ID LIMIT 1"),
            {invoiceNumber});
        if (!saved || saved->AtEnd())
            return false;
        BuildInvoiceTemplateFromSavedRecord(*saved);
        reopenShowInvoiceDate(Layout(), *saved);

        // Lines added from now on take job ids below every saved one.
        const auto lowest = QMDQuery::selectRows(
            db, label, QStringLiteral("SELECT MIN(ind_JobID) FROM InvoiceDataTable WHERE ind_InvoiceNum = ?"),
            {invoiceNumber});
        if (!lowest)
            return false;
        m_lastAddedItemID = std::min(-1, lowest->AtEnd() ? 0 : static_cast<int>(lowest->Int(0)));

        const int version = static_cast<int>(saved->Int(saved->ColumnIndex(QStringLiteral("in_Version"))));
        return version < 2 ? ShowPre20ExistingInvoice(invoiceNumber, db)
                           : Show20ExistingInvoice(invoiceNumber, db);
    });
}

bool Invoice::Show20ExistingInvoice(int invoiceNumber, OBDataBase* database)
{
    return Trail("Invoice.Show20ExistingInvoice", [&] {
        static const char* const label = "Invoice.Show20ExistingInvoice";
        struct Rebuilt {
            bool item;
            std::shared_ptr<ReportData> group;
            double amount = 0; // an added line's
        };
        std::vector<Rebuilt> rebuilt;
        bool anyDescription = false;

        for (const int jobID : JobIDsForInvoice(invoiceNumber)) {
            const bool item = reopenIsItemJob(jobID);
            QList<int> grids;
            // Whether the job has lines or project rows anywhere, not only
            // subtotal rows.
            bool jobShown = false;
            for (const char* table : {"InvoiceProjectTable", "InvoiceDataTable", "InvoiceTotalsTable"}) {
                const QList<int> tableGrids =
                    GridNumsForJobID(jobID, invoiceNumber, database, QString::fromLatin1(table));
                if (qstrcmp(table, "InvoiceTotalsTable") != 0 && !tableGrids.isEmpty())
                    jobShown = true;
                for (const int grid : tableGrids) {
                    if (!grids.contains(grid))
                        grids.append(grid);
                }
            }
            std::sort(grids.begin(), grids.end());
            std::vector<InvoiceRecordSet> sets = RecordSetForSavedInvoice(invoiceNumber, jobID, grids);
            // A grid whose lines could not be read would be an invoice with
            // lines missing: nothing is shown instead.
            if (sets.size() != static_cast<size_t>(grids.size()))
                return false;

            bool firstGridOfJob = true;
            for (InvoiceRecordSet& set : sets) {
                RecordSet& lines = *set.rs;
                auto group = std::make_shared<ReportData>(this);
                // Read before the group is made of the lines.
                const double amount = reopenItemAmount(lines);
                if (item) {
                    if (lines.AtEnd())
                        continue;
                    group->MakeExistingInvoiceData(this, lines, SharedLayout(), nullptr);
                    group->SuppressBodyField = true;
                    group->InvoiceAddition = true;
                } else {
                    const auto project = QMDQuery::selectRows(
                        database, label,
                        QStringLiteral("SELECT * FROM InvoiceProjectTable WHERE inp_InvoiceNum = ? AND inp_JobID = ? "
                                       "AND inp_GridNum = ? ORDER BY inp_ID LIMIT 1"),
                        {invoiceNumber, jobID, set.GridNum});
                    const auto totals = QMDQuery::selectRows(
                        database, label,
                        QStringLiteral("SELECT * FROM InvoiceTotalsTable WHERE int_InvoiceNumber = ? AND "
                                       "int_JobID = ? AND int_GridNum = ? ORDER BY int_BlockNum, int_ID"),
                        {invoiceNumber, jobID, set.GridNum});
                    if (!project || !totals)
                        return false;
                    const bool hasProject = !project->AtEnd();
                    // A grid of subtotal rows alone is its job's own subtotal
                    // line (the matter's, below its timekeepers or dates);
                    // subtotal rows of a job with nothing else rebuild
                    // nothing.
                    if (!hasProject && lines.AtEnd() && (!jobShown || totals->AtEnd()))
                        continue;
                    if (jobID >= 1) {
                        reopenFillHeader(*group, *project, true);
                        group->DescriptLabel = m_options.DescriptionLabelStr;
                    }
                    const bool noLines = lines.AtEnd();
                    const bool noTotals = totals->AtEnd();
                    const QString typeStr =
                        noTotals ? QString() : totals->Text(totals->ColumnIndex(QStringLiteral("int_TypeStr")));
                    group->MakeExistingInvoiceData(this, lines, SharedLayout(), totals.get());
                    if (hasProject) {
                        group->MainBodyFldStr = project->Text(project->ColumnIndex(QStringLiteral("inp_MainBodyFld")));
                        group->LabelForBodyFld = project->Text(project->ColumnIndex(QStringLiteral("inp_BodyFldLbl")));
                    } else {
                        // Saved without its project row: it showed no
                        // project heading either.
                        group->SuppressBodyField = true;
                    }
                    group->TypeStr = typeStr;
                    if (noLines) {
                        if (noTotals)
                            group->BodyFldOnly = true;
                        else
                            group->isExpenseType = false;
                    }
                    // A job over several grids shows its description above
                    // its first grid only.
                    if (!firstGridOfJob) {
                        group->DescriptLabel.clear();
                        group->ProjectDescription.clear();
                    }
                    firstGridOfJob = false;
                    if (!group->ProjectDescription.isEmpty())
                        anyDescription = true;
                }
                group->JobID = jobID;
                group->gridNum = set.GridNum;
                rebuilt.push_back({item, std::move(group), amount});
            }
        }

        // Project groups in grid order, then the added lines in grid order,
        // then the lines closing the balance a later invoice carried forward
        // (below grid 0, each one below the one before it).
        std::stable_sort(rebuilt.begin(), rebuilt.end(), [](const Rebuilt& a, const Rebuilt& b) {
            if (a.item != b.item)
                return !a.item;
            const bool aClosing = a.item && a.group->gridNum < 0;
            const bool bClosing = b.item && b.group->gridNum < 0;
            if (aClosing != bClosing)
                return bClosing;
            return aClosing ? a.group->gridNum > b.group->gridNum : a.group->gridNum < b.group->gridNum;
        });
        ReportGroups groups;
        QList<int> jobIDs;
        double moved = 0;
        m_carriedAway = 0;
        for (const Rebuilt& r : rebuilt) {
            if (r.group->PaymentCount > 0 || r.group->AdjustmentCount > 0) {
                RetainPaymentsAndAdjustments(r.group->gridNum, r.group, r.amount);
                moved += r.amount;
            } else if (r.item && r.group->gridNum < 0) {
                m_carriedAway += r.amount;
                moved += r.amount;
            }
            groups.append(r.group);
            if (!jobIDs.contains(r.group->JobID))
                jobIDs.append(r.group->JobID);
        }

        // The row keeps the charges before payments; the total the invoice
        // printed is after them.
        if (InvoiceVersion() >= InvoiceRowVersion::kChargesBeforePayments && ReportTotals)
            ReportTotals->Total = Utilities::QMRound(ReportTotals->Total + moved);

        if (!m_options.DescriptionLabelStr.isEmpty())
            DescriptionsSetting = 1;
        else
            DescriptionsSetting = anyDescription ? 2 : 0;
        InvoiceJobIDs = jobIDs;
        isMulti = true;
        const bool any = !groups.isEmpty();
        SetReportData(std::move(groups));
        return any;
    });
}

bool Invoice::ShowPre20ExistingInvoice(int invoiceNumber, OBDataBase* database)
{
    return Trail("Invoice.ShowPre20ExistingInvoice", [&] {
        static const char* const label = "Invoice.ShowPre20ExistingInvoice";
        m_options.AmountDueLocation = Prefs::BytePrefs(Prefs::kDefaultAmountDueLocation);
        ReportGroups groups;
        QList<int> jobIDs;
        for (const int jobID : JobIDsForInvoice(invoiceNumber)) {
            const QList<int> grids = GridNumsForJobID(jobID, invoiceNumber, database, QStringLiteral("InvoiceDataTable"));
            std::vector<InvoiceRecordSet> sets = RecordSetForSavedInvoice(invoiceNumber, jobID, grids);
            if (sets.size() != static_cast<size_t>(grids.size()))
                return false;
            // One group per job: the lines of its first grid.
            if (sets.empty())
                continue;
            auto group = std::make_shared<ReportData>(this);
            group->JobID = jobID;
            std::unique_ptr<RecordSet> totals;
            if (jobID >= 1) {
                const auto project = QMDQuery::selectRows(
                    database, label,
                    QStringLiteral("SELECT * FROM InvoiceProjectTable WHERE inp_InvoiceNum = ? AND inp_JobID = ? "
                                   "ORDER BY inp_ID LIMIT 1"),
                    {invoiceNumber, jobID});
                // Older files keep their subtotal rows by job.
                totals = QMDQuery::selectRows(database, label,
                                              QStringLiteral("SELECT * FROM InvoiceTotalsTable WHERE "
                                                             "int_InvoiceNumber = ? AND int_JobID = ? "
                                                             "ORDER BY int_GridNum, int_BlockNum, int_ID"),
                                              {invoiceNumber, jobID});
                if (!project || !totals)
                    return false;
                reopenFillHeader(*group, *project, false);
            }
            group->MakeExistingInvoiceData(this, *sets.front().rs, SharedLayout(), totals.get());
            group->JobID = jobID;
            if (jobID < 1)
                group->MainBodyFldStr.clear();
            groups.append(group);
            if (!jobIDs.contains(jobID))
                jobIDs.append(jobID);
        }
        InvoiceJobIDs = jobIDs;
        isMulti = true;
        const bool any = !groups.isEmpty();
        SetReportData(std::move(groups));
        return any;
    });
}
