// What an invoice tells of its retainer and its taxes: the rows charged to
// the retainer are marked, and a line says what the mark means; what the
// rows draw from the retainer and what it still holds; and the taxes its
// charges hold, each by its name.

#include "invoices/Invoice.h"

#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/Trail.h"
#include "core/UtilitiesNumbers.h"
#include "data/CurrencyFormat.h"
#include "data/DBOps.h"
#include "data/EntryType.h"
#include "data/OBDataBase.h"
#include "data/QMDQuery.h"
#include "reports/engine/ReportConstants.h"
#include "reports/engine/ReportCriteria.h"
#include "reports/engine/ReportData.h"
#include "reports/engine/ReportQueryFailure.h"
#include "reports/engine/ReportSubTotals.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::array kInvoiceTaxNames{Prefs::kTax1Name, Prefs::kTax2Name, Prefs::kTax3Name};
constexpr std::array kInvoiceTaxFields{ReportSubTotals::kTax1ID, ReportSubTotals::kTax2ID, ReportSubTotals::kTax3ID};

OBDataBase& invoiceDataFile(const QString& place)
{
    OBDataBase* db = DBOps::DataDB();
    if (!db)
        throw ReportQueryFailure(place);
    return *db;
}

// The sum of each chosen entry's total, rounded to the cent as its row
// shows it; rows (when given) counts the entries.
double invoiceShownTotals(const ReportCriteria& where, const QString& place, int* rows = nullptr)
{
    OBDataBase& db = invoiceDataFile(place);
    const ReportStatement statement = where.Statement(QStringLiteral("SELECT de_EntryTotal FROM DataEntryTable"));
    double sum = 0;
    int count = 0;
    if (!QMDQuery::forEachRow(&db, place, statement.sql, statement.values, [&](const QueryRow& row) {
            sum = Utilities::QMRound(sum + Utilities::QMRound(row.Double(0)));
            ++count;
            return true;
        }))
        throw ReportQueryFailure(place);
    if (rows)
        *rows = count;
    return sum;
}

// The text a row's mark goes before: its category, else its note, else its
// date; empty when it shows none of them.
QString invoiceMarkedKey(const ReportRow& row)
{
    for (const char* key : {"Category", "Note", "Date"}) {
        if (row.HasKey(QLatin1String(key)))
            return QLatin1String(key);
    }
    return {};
}

} // namespace

QString Invoice::RetainerRowMark() { return ReportConstants::RetainerRowMark(); }

QStringList Invoice::RetainerRowRule() { return ReportConstants::RetainerRowRule(false); }

QString Invoice::TaxLineNote(const QString& taxName) { return taxName + QStringLiteral(" included"); }

void Invoice::FigureRetainerActivity()
{
    Trail("Invoice.FigureRetainerActivity", [&] {
        // What this invoice draws: the charges of the rows it lists that are
        // paid from the retainer, as the rows show them (taxes and markups
        // included). Rows its options leave off the page draw nothing here:
        // they stay unbilled, and a later invoice that lists them draws them.
        ReportCriteria applied = BuildQueryWhereClause(false);
        applied.AddGroupIn(ReportColumn::JobID, JobIDs());
        applied.Add(ReportColumn::ApplyToRetainer, ReportOperator::Equal, 1);
        applied.Add(ReportColumn::Type, ReportOperator::NotEqual, EntryType::Retainer);
        int chargedRows = 0;
        m_retainerActivityTotal =
            invoiceShownTotals(applied, QStringLiteral("Invoice.FigureRetainerActivity"), &chargedRows);

        // What the retainer held before this invoice: every deposit of the
        // projects made by the invoice's last day, whether or not an earlier
        // invoice listed it, less what saved invoices drew from it (the rows
        // charged to the retainer that they billed).
        ReportCriteria deposits;
        deposits.AddGroupIn(ReportColumn::JobID, JobIDs());
        deposits.Add(ReportColumn::Type, ReportOperator::Equal, EntryType::Retainer);
        deposits.Add(ReportColumn::EntryDate, ReportOperator::AtMost, LastDate);
        ReportCriteria drawn;
        drawn.AddGroupIn(ReportColumn::JobID, JobIDs());
        drawn.Add(ReportColumn::ApplyToRetainer, ReportOperator::Equal, 1);
        drawn.Add(ReportColumn::Type, ReportOperator::NotEqual, EntryType::Retainer);
        drawn.Add(ReportColumn::InvoiceNumber, ReportOperator::AtLeast, 1);
        drawn.Add(ReportColumn::InvoiceNumber, ReportOperator::NotEqual, InvoiceNum);
        int depositRows = 0;
        const double deposited =
            invoiceShownTotals(deposits, QStringLiteral("Invoice.FigureRetainerActivity"), &depositRows);
        m_retainerBalance = Utilities::QMRound(
            deposited - invoiceShownTotals(drawn, QStringLiteral("Invoice.FigureRetainerActivity")));
        m_retainerHeld = depositRows > 0 || chargedRows > 0;
    });
}

bool Invoice::AppliedRowsLeftOut() const
{
    return Trail("Invoice.AppliedRowsLeftOut", [&] {
        // The sums leave the rows paid from a retainer out while the report
        // shows retainers and the data file holds any.
        if (!IncludeRetainers)
            return false;
        const QString place = QStringLiteral("Invoice.AppliedRowsLeftOut");
        OBDataBase& db = invoiceDataFile(place);
        const auto records = QMDQuery::selectRows(
            &db, place, QStringLiteral("SELECT SUM(de_Charges) FROM DataEntryTable WHERE de_Type = ?"),
            {StoredNumber(EntryType::Retainer)});
        if (!records)
            throw ReportQueryFailure(place);
        return !records->AtEnd() && records->Double(0) > 0;
    });
}

void Invoice::MarkRowsChargedToRetainer(const ReportGroups& groups)
{
    Trail("Invoice.MarkRowsChargedToRetainer", [&] {
        m_retainerRowsMarked = false;
        if (!AppliedRowsLeftOut())
            return;
        for (const auto& group : groups) {
            if (!group)
                continue;
            for (ReportRow& row : group->DataArr()) {
                if (row.Text(QStringLiteral("ATR")) != QLatin1String("1"))
                    continue;
                const QString key = invoiceMarkedKey(row);
                if (key.isEmpty())
                    continue;
                // The mark leads the text: a column too narrow for a long
                // category or note cuts the text's end, never the mark.
                row.Set(key, RetainerRowMark() + row.Text(key));
                m_retainerRowsMarked = true;
            }
        }
    });
}

void Invoice::FindTaxesCarried(const ReportGroups& groups)
{
    Trail("Invoice.FindTaxesCarried", [&] {
        m_taxesCarried.clear();
        // Groups that saw every entry of the invoice's projects as they read
        // them tell it; any other asks the data file.
        if (!groups.isEmpty()
            && std::all_of(groups.cbegin(), groups.cend(),
                           [](const std::shared_ptr<ReportData>& group) { return group && group->TaxesCarried; })) {
            for (int i = 0; i < 3; ++i) {
                if (std::any_of(groups.cbegin(), groups.cend(),
                                [i](const std::shared_ptr<ReportData>& group) { return group->TaxesCarried->at(i); }))
                    m_taxesCarried.append(i);
            }
            return;
        }
        const QString place = QStringLiteral("Invoice.FindTaxesCarried");
        OBDataBase& db = invoiceDataFile(place);
        ReportCriteria where = BuildQueryWhereClause(false);
        where.AddGroupIn(ReportColumn::JobID, JobIDs());
        const ReportStatement statement =
            where.Statement(QStringLiteral("SELECT de_Tax1, de_Tax2, de_Tax3 FROM DataEntryTable"));
        std::array<bool, 3> carried{};
        if (!QMDQuery::forEachRow(&db, place, statement.sql, statement.values, [&](const QueryRow& row) {
                for (int i = 0; i < 3; ++i)
                    carried.at(i) = carried.at(i) || Utilities::QMRound(row.Double(i)) != 0;
                return true;
            }))
            throw ReportQueryFailure(place);
        for (int i = 0; i < 3; ++i) {
            if (carried.at(i))
                m_taxesCarried.append(i);
        }
    });
}

void Invoice::AddRetainerAndTaxLines()
{
    Trail("Invoice.AddRetainerAndTaxLines", [&] {
        const auto append = [&](const std::shared_ptr<ReportData>& group) {
            if (group)
                m_invoiceData.append(group);
        };
        if (m_retainerRowsMarked) {
            for (const QString& rule : RetainerRowRule())
                append(AddItem(InvoiceLineCode::kRetainer, 0, QString(), QDate(), rule));
        }
        // The taxes of what the invoice bills; they are in its charges
        // already, so their lines are shown and never counted.
        for (const int tax : std::as_const(m_taxesCarried)) {
            const double amount =
                ReportTotals ? Utilities::QMRound(ReportTotals->GetTotal(kInvoiceTaxFields.at(tax))) : 0.0;
            append(AddItem(InvoiceLineCode::kRetainer, amount, CurrencyFormat::FormatCurr(amount, false), QDate(),
                           TaxLineNote(Prefs::StringOrDefault(kInvoiceTaxNames.at(tax)))));
        }
    });
}
