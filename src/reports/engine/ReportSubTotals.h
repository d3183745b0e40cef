#pragma once

#include "data/EntryType.h"
#include "reports/engine/FieldId.h"

#include <QString>
#include <memory>

// The summed amounts of a data group, a part of one, or a whole report, read
// and added by report field id: net, hours, the three taxes, write-offs,
// markup and total charges. Any other id holds nothing.
//
// Accumulators are shared: a holder keeps a std::shared_ptr, and handing one
// to a second holder does not copy it. Money sums are kept rounded to the
// cent (Utilities::QMRound) after every addition, so a long run of additions
// never drifts from the sum of the amounts shown; hours are summed as they
// come.
class ReportSubTotals {
public:
    // The field ids of the amounts.
    static constexpr FieldId kNetID = FieldId::Net;
    static constexpr FieldId kHoursID = FieldId::Hours;
    static constexpr FieldId kTax1ID = FieldId::Tax1;
    static constexpr FieldId kTax2ID = FieldId::Tax2;
    static constexpr FieldId kTax3ID = FieldId::Tax3;
    static constexpr FieldId kWriteoffID = FieldId::Writeoff;
    static constexpr FieldId kMarkupID = FieldId::Markup;
    static constexpr FieldId kTotalID = FieldId::Charges;

    // Adds the amount to the sum the id names; any other id changes nothing.
    void AddTotal(double amount, FieldId field);
    // The sum the id names; 0 for any other id.
    [[nodiscard]] double GetTotal(FieldId field) const;
    // Adds other's eight sums to these, as a + b adds them (the name and ID
    // stay): a run of groups summed into one accumulator is summed as they
    // are added in turn, without a new accumulator for each.
    void AddSums(const ReportSubTotals& other);

    // The label of the subtotal line.
    void SetName(const QString& name) { m_name = name; }
    [[nodiscard]] const QString& GetName() const { return m_name; }
    // The label with the names as stored, for a report's export; empty when
    // it reads as the page's label.
    void SetStoredName(const QString& name) { m_storedName = name; }
    [[nodiscard]] QString ExportName() const { return m_storedName.isEmpty() ? m_name : m_storedName; }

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
    QString m_name;
    QString m_storedName;
};

// The sums of a group's time entries and of its expense entries apart.
struct ReportKindSums {
    ReportSubTotals time;
    ReportSubTotals expenses;
    // Those of an entry of the type; none for another type.
    [[nodiscard]] ReportSubTotals* Of(EntryType type)
    {
        return type == EntryType::Activity ? &time : type == EntryType::Expense ? &expenses : nullptr;
    }
    [[nodiscard]] const ReportSubTotals* Of(EntryType type) const
    {
        return type == EntryType::Activity ? &time : type == EntryType::Expense ? &expenses : nullptr;
    }
};

// a + b: a new accumulator with the eight sums, no name and ID 0; neither
// operand changes. When b is null the result is a itself, not a copy, and
// a null a counts as an empty accumulator (the result is still new).
[[nodiscard]] std::shared_ptr<ReportSubTotals> operator+(const std::shared_ptr<ReportSubTotals>& a,
                                                         const std::shared_ptr<ReportSubTotals>& b);
