#include "reports/engine/ReportSubTotals.h"

#include "core/UtilitiesNumbers.h"

namespace {

// The money sum the id names; null for hours and for ids that name nothing.
template <typename Totals>
auto MoneyField(Totals& totals, FieldId field) -> decltype(&totals.Net)
{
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
    if (!b)
        return a;
    const ReportSubTotals none;
    const ReportSubTotals& left = a ? *a : none;
    auto sum = std::make_shared<ReportSubTotals>();
    sum->hours = left.hours + b->hours;
    sum->Markup = AddMoney(left.Markup, b->Markup);
    sum->Net = AddMoney(left.Net, b->Net);
    sum->Tax1 = AddMoney(left.Tax1, b->Tax1);
    sum->Tax2 = AddMoney(left.Tax2, b->Tax2);
    sum->Tax3 = AddMoney(left.Tax3, b->Tax3);
    sum->Total = AddMoney(left.Total, b->Total);
    sum->Writeoff = AddMoney(left.Writeoff, b->Writeoff);
    return sum;
}
