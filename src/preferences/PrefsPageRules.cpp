#include "preferences/PrefsPageRules.h"

#include "transfer/DataExport.h"

#include <algorithm>

namespace PrefsPageRules {

bool NeedsClientCodes(int exportFormat)
{
    return exportFormat == DataExport::kLEDES || exportFormat == DataExport::kAccountEdge;
}

QString ClientCodeRefusal(int exportFormat, bool checked)
{
    if (checked || !NeedsClientCodes(exportFormat))
        return {};
    // The AccountEdge export is the MYOB import format; its readers say so.
    return exportFormat == DataExport::kLEDES ? QStringLiteral("Exporting to LEDES requires client codes.")
                                              : QStringLiteral("Exporting to MYOB requires client codes.");
}

TaxRows TaxEnabling(double rate1, double rate2)
{
    TaxRows rows;
    rows.tax2 = rows.taxBase = rate1 > 0;
    rows.tax3 = rows.cumulative = rate2 > 0;
    return rows;
}

HourlyControls HourlyEnabling(bool on, int markupRows, const std::array<double, 3>& rates)
{
    HourlyControls controls;
    controls.rateChoices = on;
    controls.markup = on && markupRows > 0;
    for (size_t n = 0; n < rates.size(); ++n)
        controls.taxes[n] = on && rates[n] != 0;
    return controls;
}

std::optional<int> RateModeOnSwitch(bool on, int chosenMode)
{
    if (!on)
        return 0;
    if (chosenMode == 1 || chosenMode == 2)
        return chosenMode;
    return std::nullopt;
}

QString TaxNameShown(int tax, const QString& stored)
{
    return stored.isEmpty() ? QStringLiteral("Tax %1").arg(tax + 1) : stored;
}

std::optional<int> Stepped(int stored, int step, int minimum, int maximum)
{
    if (step > 0 ? stored >= maximum : stored <= minimum)
        return std::nullopt;
    // A value from outside the range (a file edited by hand) steps back into it.
    return std::clamp(stored + step, minimum, maximum);
}

} // namespace PrefsPageRules
