/*
 * Adds amounts into running sums, one at a time by field id or a whole accumulator at once.
 * Reading and adding by id share one lookup from id to member, while hours take their own branch
 * past the rounding. Merging two accumulators copies the left one's sums and then adds the right
 * one's through the same in-place addition.
 */
#include "reports/engine/ReportSubTotals.h"

#include "core/UtilitiesNumbers.h"

namespace {

// The money sum the id names; null for hours and for ids that name nothing.
template <typename Totals>
auto MoneyField(Totals& totals, FieldId field) -> decltype(&totals.Net)
{
    // The return type follows the constness of totals, so one switch serves both the adding and
    // the const reading method.
    switch (field) {
    case ReportSubTotals::kNetID:
        return &totals.Net;
    case ReportSubTotals::kTax1ID:
        return &totals.Tax1;
    case ReportSubTotals::kTax2ID:
        return &totals.Tax2;
    case ReportSubTotals::kTax3ID:
        return &totals.Tax3;
    case ReportSubTotals::kWriteoffID:
        return &totals.Writeoff;
    case ReportSubTotals::kMarkupID:
        return &totals.Markup;
    case ReportSubTotals::kTotalID:
        return &totals.Total;
    default:
        return nullptr;
    }
}

// Rounding drops the binary residue: 0.1 + 0.2 is stored as 0.3, not 0.30000000000000004.
double AddMoney(double a, double b) { return Utilities::QMRound(a + b); }

} // namespace

void ReportSubTotals::AddTotal(double amount, FieldId field)
{
    if (field == kHoursID) {
        hours += amount;
        return;
    }
    if (double* sum = MoneyField(*this, field))
        *sum = AddMoney(*sum, amount);
}

double ReportSubTotals::GetTotal(FieldId field) const
{
    if (field == kHoursID)
        return hours;
    const double* sum = MoneyField(*this, field);
    return sum ? *sum : 0.0;
}

std::shared_ptr<ReportSubTotals> operator+(const std::shared_ptr<ReportSubTotals>& a,
                                           const std::shared_ptr<ReportSubTotals>& b)
{
    // Two null operands therefore give null, and b can be dereferenced below.
    if (!b)
        return a;
    auto sum = std::make_shared<ReportSubTotals>();
    if (a) {
        sum->hours = a->hours;
        sum->Markup = a->Markup;
        sum->Net = a->Net;
        sum->Tax1 = a->Tax1;
        sum->Tax2 = a->Tax2;
        sum->Tax3 = a->Tax3;
        sum->Total = a->Total;
        sum->Writeoff = a->Writeoff;
    }
    sum->AddSums(*b);
    return sum;
}

void ReportSubTotals::AddSums(const ReportSubTotals& other)
{
    hours += other.hours;
    Markup = AddMoney(Markup, other.Markup);
    Net = AddMoney(Net, other.Net);
    Tax1 = AddMoney(Tax1, other.Tax1);
    Tax2 = AddMoney(Tax2, other.Tax2);
    Tax3 = AddMoney(Tax3, other.Tax3);
    Total = AddMoney(Total, other.Total);
    Writeoff = AddMoney(Writeoff, other.Writeoff);
}
