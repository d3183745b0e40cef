// The lines added to an invoice one at a time (payments, adjustments, the
// previous balance, interest and the retainer lines): each is written into
// the invoice file at once, read back as a data group of its own and moves
// the invoice's totals and balance by its amount, kept as a number.

#include "invoices/Invoice.h"
#include "app/FileTeller.h"
#include "reports/engine/FieldId.h"

#include "core/Globals.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/Trail.h"
#include "core/UtilitiesDates.h"
#include "core/UtilitiesNumbers.h"
#include "data/EntryType.h"
#include "data/OBDataBase.h"
#include "data/QMDQuery.h"
#include "data/RecordSet.h"
#include "invoices/InvoiceStore.h"
#include "invoices/InvoiceStoredText.h"
#include "reports/engine/ReportData.h"
#include "reports/engine/ReportPresenter.h"
#include "reports/engine/ReportSubTotals.h"

#include <QLocale>
#include <algorithm>

namespace {

struct InvoiceItemKind {
    QString label;
    EntryType typeCode = InvoiceTypeCode::kBalanceLine;
};

InvoiceItemKind invoiceItemKind(const QString& code)
{
    if (code == InvoiceLineCode::kPayment)
        return {Prefs::StringOrDefault(Prefs::kPaymentLabel), EntryType::Payment};
    if (code == InvoiceLineCode::kAdjustment)
        return {Prefs::StringOrDefault(Prefs::kAdjustmentLabel), EntryType::Adjustment};
    if (code == InvoiceLineCode::kPreviousBalance)
        return {Prefs::StringOrDefault(Prefs::kPreviousBalanceTerm), InvoiceTypeCode::kBalanceLine};
    if (code == InvoiceLineCode::kInterest)
        return {Prefs::StringOrDefault(Prefs::kInterestTerm), InvoiceTypeCode::kBalanceLine};
    return {};
}

bool invoiceItemsLayoutHasColumn(const ReportLayout& layout, FieldId field)
{
    return std::any_of(layout.columns.cbegin(), layout.columns.cend(),
                       [&](const GridColumnSpec& column) { return column.id.Is(field); });
}

// The saved line under its own row id, labelled as the invoice's saved lines
// are read back everywhere.
const QString kInvoiceItemsReadBack = QStringLiteral(
    "SELECT ind_JobID AS JobID, ind_ID AS EntryID, ind_GridNum, ind_Date AS Date, ind_Category AS Category, "
    "ind_Note AS Note, ind_Hours AS Hours, ind_Rate AS Rate, ind_Net AS Net, ind_Markup AS Markup, "
    "ind_Tax1 AS Tax1, ind_Tax2 AS Tax2, ind_Tax3 AS TAx3, ind_Writeoff AS Writeoff, ind_Total AS EntryTotal, "
    "ind_ATR AS ATR, ind_TypeCode AS type FROM InvoiceDataTable WHERE ind_ID = ?");

} // namespace

std::shared_ptr<ReportData> Invoice::AddItem(const QString& code, double amount, const QString& amountText,
                                             const QDate& date, const QString& note)
{
    return Trail("Invoice.AddItem", [&]() -> std::shared_ptr<ReportData> {
        static const char* const label = "Invoice.AddItem";
        OBDataBase* db = GetInvoiceDB();
        if (!db || FileTeller::RefuseInvoiceChange())
            return nullptr;
        int gridNum = 0;
        for (const auto& group : std::as_const(m_invoiceData)) {
            if (group)
                gridNum = std::max(gridNum, group->gridNum);
        }
        ++gridNum;
        // The id is taken only once the line is in the file and read back.
        const int itemID = m_lastAddedItemID - 1;
        const InvoiceItemKind kind = invoiceItemKind(code);
        const double value = Utilities::QMRound(amount);
        const bool notCounted = code == InvoiceLineCode::kRetainer;
        const QString hours = code == InvoiceLineCode::kPayment ? QStringLiteral("P") : QStringLiteral("--");
        // Without a column of their own, the date (in the form the invoice's
        // entries show their dates) and the note go into the line's label.
        QString category = kind.label;
        if (!invoiceItemsLayoutHasColumn(Layout(), FieldId::Date) && date.isValid())
            category += QStringLiteral(" - ") + Utilities::FullYearDateText(date);
        if (!invoiceItemsLayoutHasColumn(Layout(), FieldId::Notes))
            category += QStringLiteral(" - ") + note;

        // The file keeps the amount as a number in its own form; a line shown
        // without an amount keeps none.
        const QString stored = amountText.isEmpty() ? QString() : InvoiceStoredText::Amount(value);
        if (!QMDQuery::execute(db, label,
                               QStringLiteral("INSERT INTO InvoiceDataTable(ind_Total, ind_Date, ind_Category, "
                                              "ind_Note, ind_Hours, ind_EntryID, ind_GridNum, ind_JobID, "
                                              "ind_InvoiceNum, ind_TypeCode) VALUES (?,?,?,?,?,?,?,?,?,?)"),
                               {stored, InvoiceStoredText::Date(date), category, note,
                                hours, itemID, gridNum, itemID, InvoiceNum, StoredNumber(kind.typeCode)}))
            return nullptr;
        const qint64 rowID = db->LastInsertRowID();
        const auto lines = InvoiceStoredText::ShownLines(
            QMDQuery::selectRows(db, label, kInvoiceItemsReadBack, {rowID}), db, InvoiceNum);
        if (!lines || lines->AtEnd()) {
            // A line the invoice cannot show must not stay in the file.
            QMDQuery::execute(db, label, QStringLiteral("DELETE FROM InvoiceDataTable WHERE ind_ID = ?"), {rowID});
            return nullptr;
        }
        // A balance-forward invoice's lines also carry the earlier invoice's
        // project details.
        const std::unique_ptr<RecordSet> earlier = IsBalanceForwardInvoice ? balanceForwardLines() : nullptr;

        auto group = std::make_shared<ReportData>(this);
        group->MakeExistingInvoiceData(this, *lines, SharedLayout(), nullptr, earlier.get());
        group->SuppressBodyField = true;
        group->JobID = itemID;
        group->InvoiceAddition = true;
        group->gridNum = gridNum;
        if (ReportRow* first = group->FirstDataEntry())
            first->Set(QStringLiteral("Type"), StoredNumber(kind.typeCode));
        m_lastAddedItemID = itemID;
        if (kind.typeCode == EntryType::Payment || kind.typeCode == EntryType::Adjustment)
            RetainPaymentsAndAdjustments(gridNum, group, value);
        UpdateTotals(*group, value, notCounted);
        return group;
    });
}

std::unique_ptr<RecordSet> Invoice::balanceForwardLines() const
{
    std::optional<InvoiceRecordSet> earlier = RecordSetForBalanceForwardInvoice();
    return earlier ? std::move(earlier->rs) : nullptr;
}

void Invoice::RetainPaymentsAndAdjustments(int gridNum, const std::shared_ptr<ReportData>& data, double amount)
{
    Trail("Invoice.RetainPaymentsAndAdjustments", [&] {
        if (!data)
            return;
        const ReportRow* first = data->FirstDataEntry();
        if (!first || !first->HasKey(QStringLiteral("Type")))
            return;
        // Only the first row tells what the line is.
        const EntryType type = EntryTypeFromStored(first->Value(QStringLiteral("Type")).toInt());
        if (type == EntryType::Payment)
            Payments.append(InvoiceItem(gridNum, data, amount));
        else if (type == EntryType::Adjustment)
            Adjustments.append(InvoiceItem(gridNum, data, amount));
    });
}

bool Invoice::addedLineWindowGone() const
{
    ReportPresenter* presenter = ReportPresenter::Current();
    return m_rWin != 0 && presenter && !presenter->WindowExists(m_rWin);
}

void Invoice::UpdateTotals(ReportData& group, double amount, bool notCounted)
{
    Trail("Invoice.UpdateTotals", [&] {
        // A window that has gone takes nothing, but the line is in the file:
        // its subtotals, the totals and the stored balance follow it.
        auto subtotal = std::make_shared<ReportSubTotals>();
        subtotal->AddTotal(amount, ReportSubTotals::kTotalID);
        group.Subtotals(subtotal);
        // A failure is in the SQL error log; the line itself is in the file.
        if (OBDataBase* db = GetInvoiceDB())
            InvoiceStore::SaveSubtotals(InvoiceNum, group, *db);
        if (!notCounted)
            moveTotalsByAddedLine(amount);
    });
}

void Invoice::moveTotalsByAddedLine(double amount)
{
    if (!ReportTotals)
        ReportTotals = std::make_shared<ReportSubTotals>();
    ReportTotals->AddTotal(amount, ReportSubTotals::kTotalID);
    Balance(Utilities::QMRound(Balance() + amount));
    if (ReportPresenter* presenter = ReportPresenter::Current(); presenter && m_rWin != 0 && !addedLineWindowGone())
        presenter->RefreshTotalFields(m_rWin);
    if (BalanceChangedHook)
        BalanceChangedHook(InvoiceNum, Balance());
    if (!UpdateBalanceField(Balance()))
        Globals::MyAlert(QStringLiteral("The balance of invoice %1 could not be stored in the invoice file. The SQL "
                                        "error log holds the details.")
                             .arg(InvoiceNum),
                         true);
}
