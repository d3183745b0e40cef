#pragma once

#include <QString>
#include <memory>

// The summed amounts of a data group, a part of one, or a whole report, read
// and added by report field id: 12 net, 13 hours, 20 to 22 the three taxes,
// 27 write-offs, 31 markup, 42 total charges. Any other id holds nothing.
//
// Accumulators are shared: a holder keeps a std::shared_ptr, and handing one
// to a second holder does not copy it. Money sums are kept rounded to the
// cent (Utilities::QMRound) after every addition, so a long run of additions
// never drifts from the sum of the amounts shown; hours are summed as they
// come.
class ReportSubTotals {
public:
    // Report field ids of the amounts.
    enum FieldID : int {
        kNetID = 12,
        kHoursID = 13,
        kTax1ID = 20,
        kTax2ID = 21,
        kTax3ID = 22,
        kWriteoffID = 27,
        kMarkupID = 31,
        kTotalID = 42,
    };

    // Adds the amount to the sum the id names; any other id changes nothing.
    void AddTotal(double amount, int fieldID);
    // The sum the id names; 0 for any other id.
    [[nodiscard]] double GetTotal(int fieldID) const;

    // The label of the subtotal line.
    void SetName(const QString& name) { Name = name; }
    [[nodiscard]] QString GetName() const { return Name; }

    double hours = 0;
    // Carried for the invoice file's totals; nothing sets it.
    int ID = 0;
    double Markup = 0;
    double Net = 0;
    double Tax1 = 0;
    double Tax2 = 0;
    double Tax3 = 0;
    double Total = 0;
    double Writeoff = 0;

private:
    QString Name;
};

// a + b: a new accumulator with the eight sums, no name and ID 0; neither
// operand changes. When b is null the result is a itself, not a copy, and
// a null a counts as an empty accumulator (the result is still new).
[[nodiscard]] std::shared_ptr<ReportSubTotals> operator+(const std::shared_ptr<ReportSubTotals>& a,
                                                         const std::shared_ptr<ReportSubTotals>& b);
