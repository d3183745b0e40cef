// Making an invoice: from the chosen projects, client, number and date to
// its data groups (the billed entries, then the retainer, previous-balance
// and interest lines) shown in its report window.

#include "invoices/Invoice.h"

#include "app/FileTeller.h"
#include "core/Globals.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/Trail.h"
#include "core/UtilitiesDates.h"
#include "core/UtilitiesNumbers.h"
#include "data/ClientListing.h"
#include "data/CurrencyFormat.h"
#include "data/DBOps.h"
#include "data/OBDataBase.h"
#include "data/QMDQuery.h"
#include "data/SmallCacheScope.h"
#include "data/Transaction.h"
#include "reports/engine/ReportData.h"
#include "reports/engine/ReportPresenter.h"
#include "reports/engine/ReportQueryFailure.h"
#include "reports/engine/ReportSubTotals.h"

namespace {


// Removes whatever the invoice file holds under the number: lines and
// subtotal rows left by an earlier attempt. True when both went.
bool invoiceMakingClearNumber(OBDataBase* db, int invoiceNumber)
{
    static const char* const label = "Invoice.MakeInvoice";
    Transaction change(db, label);
    if (!change.Ready())
        return false;
    if (!QMDQuery::execute(db, label, QStringLiteral("DELETE FROM InvoiceDataTable WHERE ind_InvoiceNum = ?"),
                           {invoiceNumber}))
        return change.Fail();
    if (!QMDQuery::execute(db, label, QStringLiteral("DELETE FROM InvoiceTotalsTable WHERE int_InvoiceNumber = ? "
                                                     "AND int_JobID < 0"),
                           {invoiceNumber}))
        return change.Fail();
    return change.Finish();
}

} // namespace

int Invoice::MakeInvoice(const QList<int>& jobIDs, const std::shared_ptr<ClientListing>& client, int invoiceDate,
                         int invoiceNumber, bool summarize, const QString& description, bool layoutChanged)
{
    return Trail("Invoice.MakeInvoice", [&]() -> int {
        OBDataBase* db = GetInvoiceDB();
        if (!db) {
            Globals::MyAlert(QStringLiteral("There is a problem accessing the invoice database."), false);
            return -1;
        }
        if (FileTeller::RefuseInvoiceChange())
            return -1;
        Summarize = summarize;
        SetJobID(jobIDs);
        InvoiceTotals.emplace();
        isMulti = true;
        SetProjLabelText(Prefs::StringOrDefault(Prefs::kProjectTerm));
        if (!client) {
            Globals::MyAlert(QStringLiteral("Couldn't make this invoice because of a missing client ID."), true);
            return 0;
        }
        m_invoiceClient = client->Name();
        ClientID = client->GetID();
        m_description = description;
        InvoiceDateNum = invoiceDate;
        InvoiceNum = invoiceNumber;
        RType = summarize ? ReportType::ClientSummary : ReportType::Client;

        // Lines that could not be removed would be billed with this invoice.
        if (!invoiceMakingClearNumber(db, invoiceNumber)) {
            Globals::MyAlert(QStringLiteral("Couldn't make this invoice: the lines left under its number could not "
                                            "be removed from the invoice file. The SQL error log holds the details."),
                             true);
            return -1;
        }

        m_isPreview = true;
        ReportTotals = std::make_shared<ReportSubTotals>();
        ReportGroups data;
        try {
            // The entries are read once: the data file's cache keeps no
            // more of them than SQLite's default while they are gathered.
            const SmallCacheScope reads(DBOps::DataDB());
            data = GenerateReport();
        } catch (const ReportQueryFailure&) {
            // The invoice would bill entries it could not read or list.
            ReportTotals = std::make_shared<ReportSubTotals>();
            m_invoiceData.clear();
            bail(true);
            Globals::MyAlert(QStringLiteral("The report could not be made: its data could not be read from the data "
                                            "file. The SQL error log holds the details."),
                             true);
            return -1;
        }
        // One list of groups: the gathered ones and every line added below.
        m_invoiceData = data;
        if (m_invoiceData.isEmpty() && !IsBalanceForwardInvoice)
            return -1;

        const auto append = [&](const std::shared_ptr<ReportData>& group) {
            if (group)
                m_invoiceData.append(group);
        };
        // A client without a retainer gets no lines about one.
        if (IncludeRetainerActivity && m_retainerHeld) {
            const double activity = Utilities::QMRound(m_retainerActivityTotal);
            append(AddItem(InvoiceLineCode::kRetainer, activity, CurrencyFormat::FormatCurr(activity, false), QDate(),
                           Prefs::StringOrDefault(Prefs::kAppliedToRetainerTerm)));
            const double left = Utilities::QMRound(m_retainerBalance - m_retainerActivityTotal);
            append(AddItem(InvoiceLineCode::kRetainer, left, CurrencyFormat::FormatCurr(left, false), QDate(),
                           Prefs::StringOrDefault(Prefs::kRetainerBalanceTerm)));
        }
        AddRetainerAndTaxLines();
        const QDate date = Utilities::DateFromInteger(InvoiceDateNum);
        // The export text holds the billed entries and the retainer lines,
        // not the balance and interest lines.
        if (!isExisting && Prefs::BoolPrefs(Prefs::kPrepareInvoiceExportData))
            SaveInvoiceExportData();
        if (IsBalanceForwardInvoice) {
            const auto group = AddItem(InvoiceLineCode::kPreviousBalance, BalanceForward,
                                       CurrencyFormat::FormatCurr(BalanceForward, false), date,
                                       Prefs::StringPrefs(Prefs::kBalanceForwardNote));
            if (group && !jobIDs.isEmpty()) {
                group->JobID = jobIDs.first();
                auto totals = std::make_shared<ReportSubTotals>();
                totals->AddTotal(BalanceForward, ReportSubTotals::kTotalID);
                totals->AddTotal(BalanceForward, ReportSubTotals::kNetID);
                group->Subtotals(totals);
            }
            append(group);
        }
        if (InterestCharges != 0)
            append(AddItem(InvoiceLineCode::kInterest, InterestCharges,
                           CurrencyFormat::FormatCurr(InterestCharges, false), date,
                           Prefs::StringPrefs(Prefs::kInterestNote)));
        AddInvoiceFields();
        if (m_invoiceData.isEmpty()) {
            Globals::MyAlert(QStringLiteral("Can't create an invoice with the parameters specified."), true);
            return -1;
        }

        std::shared_ptr<ReportData> header = m_invoiceData.last();
        for (const auto& group : std::as_const(m_invoiceData)) {
            if (group && group->inited) {
                header = group;
                break;
            }
        }
        // Added lines alone (a balance carried with no new entries) still
        // head the invoice with its client.
        if (header && header->client.isEmpty())
            header->client = m_invoiceClient;
        LoadFieldValues(header.get());
        InvoiceJobIDs.clear();
        for (const auto& group : std::as_const(m_invoiceData)) {
            if (group && !InvoiceJobIDs.contains(group->JobID))
                InvoiceJobIDs.append(group->JobID);
        }

        isMulti = true;
        ReportPresenter* presenter = ReportPresenter::Current();
        if (!presenter)
            return 0;
        m_rWin = presenter->NewReportWin(ReportID);
        presenter->BuildReport(m_rWin, m_invoiceData, true, true);
        if (BalanceForward != 0 || InterestCharges != 0)
            presenter->RefreshTotalFields(m_rWin);
        m_inited = true;
        if (m_rWin <= 0 || !presenter->IsWindowVisible(m_rWin))
            return 0;
        if (layoutChanged)
            presenter->MarkLayoutChanged(m_rWin);
        m_isDirty = true;
        return m_rWin;
    });
}
