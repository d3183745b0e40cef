// A data group of a reopened invoice, rebuilt from what the invoice file
// saved for it: its lines and its subtotal rows.

#include "reports/engine/ReportData.h"

#include "core/Trail.h"
#include "data/ClientListing.h"
#include "data/ListKind.h"
#include "data/ProjectListing.h"
#include "data/QMDFiles.h"
#include "data/RecordSet.h"
#include "reports/engine/ReportSubTotals.h"

namespace {

// The accumulator's amounts and name from a saved subtotal row of
// InvoiceTotalsTable; each replaces what the accumulator held.
void FillFromSavedRow(const RecordSet& row, ReportSubTotals& totals)
{
    const auto amount = [&](const char* column) { return row.Double(row.ColumnIndex(QString::fromLatin1(column))); };
    totals.hours = amount("int_HoursTotal");
    totals.Net = amount("int_NetTotal");
    totals.Markup = amount("int_MarkupTotal");
    totals.Tax1 = amount("int_Tax1Total");
    totals.Tax2 = amount("int_Tax2Total");
    totals.Tax3 = amount("int_Tax3Total");
    totals.Writeoff = amount("int_WriteoffsTotal");
    totals.Total = amount("int_ProjectTotal");
    totals.SetName(row.Text(row.ColumnIndex(QStringLiteral("int_Label"))));
}

std::shared_ptr<ReportSubTotals> NewFromSavedRow(const RecordSet& row)
{
    auto totals = std::make_shared<ReportSubTotals>();
    FillFromSavedRow(row, *totals);
    return totals;
}

// The project and client details of the job from the current lists (an
// archived project too); nothing changes when the job names no project.
void savedInvoiceTakeProjectDetails(ReportData& group, int jobID)
{
    QMDFiles* files = QMDFiles::Instance();
    if (!files)
        return;
    bool archived = false;
    auto project = std::dynamic_pointer_cast<ProjectListing>(files->FindItemByID(ListKind::Projects, jobID));
    if (!project) {
        archived = true;
        project = std::dynamic_pointer_cast<ProjectListing>(files->FindItemByID(ListKind::ArchivedProjects, jobID));
    }
    if (!project)
        return;
    group.project = project->Name();
    group.jobNum = project->JobNum();
    group.PONum = project->PONum;
    group.custom = project->customData;
    group.estimate = project->Estimate();
    group.ProjectDescription = project->Description;
    group.client = files->ClientNameFromJobID(jobID, archived);
    if (group.client.isEmpty())
        return;
    if (auto client = std::dynamic_pointer_cast<ClientListing>(files->FindItemByName(ListKind::Clients, group.client))) {
        group.ClientCode = client->Code;
        group.Contact = client->Contact;
        group.company = client->Company;
        group.Address = client->FormatAddress(false);
    }
}

} // namespace

void ReportData::MakeExistingInvoiceData(ReportControl*, RecordSet& lines,
                                         const std::shared_ptr<const ReportLayout>& layout, RecordSet* totals,
                                         RecordSet* earlierLines)
{
    Trail("ReportData.MakeExistingInvoiceData", [&] {
        // The saved lines hold the texts the invoice showed.
        AlreadyFormatted = true;
        InitializeValues(lines, layout, ReportType::Client, QString(), false);
        if (earlierLines && !earlierLines->AtEnd() && project.isEmpty()) {
            const int jobColumn = earlierLines->ColumnIndex(QStringLiteral("JobID"));
            if (jobColumn >= 0)
                savedInvoiceTakeProjectDetails(*this, static_cast<int>(earlierLines->Int(jobColumn)));
        }
        if (!totals || totals->AtEnd())
            return;
        // Every saved subtotal row comes back: the group gets an accumulator
        // for the first one even when it is not a project's group.
        if (!m_subtotals)
            m_subtotals = std::make_shared<ReportSubTotals>();
        FillFromSavedRow(*totals, *m_subtotals);
        totals->MoveNext();
        if (totals->AtEnd())
            return;
        SecondarySubtotals = NewFromSavedRow(*totals);
        totals->MoveNext();
        if (totals->AtEnd())
            return;
        TertiarySubtotals = NewFromSavedRow(*totals);
    });
}
