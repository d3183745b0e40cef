#include "data/EntryMoney.h"

#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/UtilitiesNumbers.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>

EntryMoney::TaxRule EntryMoney::TaxRule::Current()
{
    TaxRule rule;
    rule.base = Prefs::BytePrefs(Prefs::kTaxBase);
    rule.cumulative = Prefs::BoolPrefs(Prefs::kCumulativeTaxes);
    rule.percents = {Prefs::DoublePrefs(Prefs::kTax1Rate), Prefs::DoublePrefs(Prefs::kTax2Rate),
                     Prefs::DoublePrefs(Prefs::kTax3Rate)};
    return rule;
}

double EntryMoney::Net(double rate, double hours)
{
    // The minutes as a 32-bit integer, held within its range.
    const double minutes = hours * 60;
    int billedMinutes = 0;
    if (!std::isnan(minutes)) {
        const double rounded = std::round(minutes);
        if (rounded >= static_cast<double>(std::numeric_limits<int>::max()))
            billedMinutes = std::numeric_limits<int>::max();
        else if (rounded <= static_cast<double>(std::numeric_limits<int>::min()))
            billedMinutes = std::numeric_limits<int>::min();
        else
            billedMinutes = static_cast<int>(rounded);
    }
    return Utilities::QMRound(rate * billedMinutes / 60);
}

double EntryMoney::Markup(double net, double percent)
{
    using Utilities::QMRound;
    // The percent as it is stored, of the net charges as they are stored.
    return percent > 0 ? QMRound(QMRound(net) * QMRound(percent) / 100) : 0;
}

qint64 EntryMoney::Cents(double amount)
{
    if (!std::isfinite(amount))
        return 0;
    // Rounded to the cent as every amount is; the whole cents it then holds
    // are read off exactly.
    return std::llround(Utilities::QMRound(amount) * 100.0);
}

double EntryMoney::TaxBase(double net, double percent, int base)
{
    return base == 1 && percent > 0 ? net + net * percent / 100 : net;
}

std::array<double, 3> EntryMoney::Taxes(double amount, const std::array<bool, 3>& applies, const TaxRule& rule)
{
    // A tax that does not apply counts as 0 in the cumulative bases.
    const double tax1 = applies[0] ? amount * rule.percents[0] / 100 : 0;
    const double base2 = rule.cumulative ? amount + tax1 : amount;
    const double tax2 = applies[1] ? base2 * rule.percents[1] / 100 : 0;
    const double base3 = rule.cumulative ? amount + tax1 + tax2 : amount;
    const double tax3 = applies[2] ? base3 * rule.percents[2] / 100 : 0;
    return {tax1, tax2, tax3};
}

std::array<double, 3> EntryMoney::FiguredTaxes(double net, double percent, const std::array<bool, 3>& applies,
                                               const std::array<double, 3>& held, const TaxRule& rule)
{
    if (!rule.FiguresTaxes())
        return held;
    return Taxes(TaxBase(net, percent, rule.base), applies, rule);
}

double EntryMoney::Total(double net, double percent, const std::array<double, 3>& taxes, double writeoff)
{
    using Utilities::QMRound;
    return QMRound(QMRound(net) + Markup(net, percent) + QMRound(taxes[0]) + QMRound(taxes[1]) + QMRound(taxes[2])
                   - QMRound(writeoff));
}

namespace {

void centsFunction(sqlite3_context* context, int, sqlite3_value** values)
{
    sqlite3_result_int64(context, EntryMoney::Cents(sqlite3_value_double(values[0])));
}

void markupCentsFunction(sqlite3_context* context, int, sqlite3_value** values)
{
    sqlite3_result_int64(context, EntryMoney::Cents(EntryMoney::Markup(sqlite3_value_double(values[0]),
                                                                       sqlite3_value_double(values[1]))));
}

} // namespace

bool RegisterMoneyFunctions(sqlite3* connection)
{
    if (!connection)
        return false;
    constexpr int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    return sqlite3_create_function_v2(connection, "QMCENTS", 1, flags, nullptr, &centsFunction, nullptr, nullptr,
                                      nullptr) == SQLITE_OK &&
           sqlite3_create_function_v2(connection, "QMMARKUPCENTS", 2, flags, nullptr, &markupCentsFunction, nullptr,
                                      nullptr, nullptr) == SQLITE_OK;
}
