#include "preferences/TermList.h"

namespace TermList {

const std::array<Prefs::StringPref, kCount>& Terms()
{
    using namespace Prefs;
    // The invoice category name doubles as the invoice term, so the invoice
    // options page edits the same row.
    static constexpr std::array<StringPref, kCount> terms{
        kTimeTerm,         kExpenseTerm,        kEmployeeTerm,        kDateTerm,
        kClientTerm,       kCompanyTerm,        kContactTerm,         kAddressTerm,
        kClientCodeTerm,   kProjectTerm,        kJobNumberTerm,       kEstimateTerm,
        kPONumberTerm,     kDescriptionTerm,    kCategoryTerm,        kNotesTerm,
        kRateTerm,         kHoursTerm,          kUnitsTerm,           kInvoiceNumberTerm,
        kNetTerm,          kMarkupTerm,         kChargesTerm,         kReportDateRangeTerm,
        kTotalsTerm,       kSubtotalTerm,       kRetainerTerm,        kOtherTerm,
        kPaymentLabel,     kAdjustmentLabel,    kWriteoffsTerm,       kInvoiceCategoryName,
        kInvoiceBalanceTerm, kInvoiceNumberLabel, kInvoiceDateTerm,   kAppliedToRetainerTerm,
        kRetainerBalanceTerm, kAmountDueTerm,   kOverdueTerm,         kDaysTerm,
        kPreviousBalanceTerm, kInterestTerm,
    };
    return terms;
}

QStringList GetTermStringNums()
{
    QStringList nums;
    for (const Prefs::StringPref term : Terms())
        nums << QString::number(term.index);
    return nums;
}

Prefs::StringPref TermAt(int row)
{
    if (row < 0 || row >= kCount)
        return {-1};
    return Terms()[static_cast<std::size_t>(row)];
}

int RowOf(int index)
{
    for (int row = 0; row < kCount; ++row) {
        if (Terms()[static_cast<std::size_t>(row)].index == index)
            return row;
    }
    return -1;
}

} // namespace TermList
