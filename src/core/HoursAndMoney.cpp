#include "core/HoursAndMoney.h"

#include "core/AppConstants.h"
#include "core/Prefs.h"
#include "core/Trail.h"
#include "core/TypedNumber.h"
#include "core/UtilitiesNumbers.h"

#include <QLocale>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Billing units per hour, in single precision as the stored hours are
// (10 for 6 minutes, 8.571428 for 7). An increment of 0 or less counts as
// one minute.
float unitsPerHour()
{
    const int increment = std::max(1, Prefs::BytePrefs(Prefs::kBillingIncrement));
    return static_cast<float>(60.0 / increment);
}

// The whole number of units a count of units rounds to: up above one half,
// up at any fraction with always-round-up; exactly one half stays down.
double roundedUnits(float units)
{
    double whole = std::floor(static_cast<double>(units));
    const auto fraction = static_cast<float>(static_cast<double>(units) - whole);
    if (fraction > 0.5f || (Prefs::BoolPrefs(Prefs::kAlwaysRoundUp) && fraction > 0.0f))
        whole += 1.0;
    return whole;
}

} // namespace

namespace Globals {

double RoundHours(double hours)
{
    return Trail("Globals.RoundHours", [&] {
        const float perHour = unitsPerHour();
        const auto units = static_cast<float>(hours * static_cast<double>(perHour));
        return roundedUnits(units) / static_cast<double>(perHour);
    });
}

double BilledHours(double hours)
{
    return Trail("Globals.BilledHours", [&] {
        // An increment is a whole number of minutes, so the rounded hours are
        // whole minutes but for the single precision they are worked in.
        const double minutes = std::round(RoundHours(hours) * 60.0);
        return minutes / 60.0;
    });
}

float RoundSeconds(int seconds)
{
    return Trail("Globals.RoundSeconds", [&] {
        const float perHour = unitsPerHour();
        const auto units = static_cast<float>(static_cast<double>(seconds) * perHour / 3600.0);
        return static_cast<float>(roundedUnits(units) / static_cast<double>(perHour));
    });
}

double StripDollars(const QString& text)
{
    return Trail("Globals.StripDollars", [&] {
        QString amount = text;
        const QString currency = Prefs::StringPrefs(Prefs::kCurrencySymbol);
        if (!currency.isEmpty())
            amount.remove(currency, Qt::CaseInsensitive);
        // Amounts are shown grouped in the user's locale, so they are read
        // back with that locale's separators, never stopping at a comma.
        return Utilities::LocaleVal(amount);
    });
}

std::optional<double> ReadTypedAmount(const QString& text)
{
    return Trail("Globals.ReadTypedAmount", [&] { return TypedNumber::Amount(text); });
}

QString TypedAmountRefusal(const QString& text, const QString& what)
{
    return QStringLiteral("\u201C%1\u201D is not an amount. Please type the %2 as a number, such as %3.")
        .arg(text.trimmed(), what, TypedNumber::ExampleAmount());
}

int TimeEntryToSecs(const QString& text)
{
    return Trail("Globals.TimeEntryToSecs", [&] {
        const QString separator = Utilities::gTimeSym();
        QString hoursText = text;
        QString minutesText;
        if (!separator.isEmpty()) {
            const qsizetype first = text.indexOf(separator);
            if (first >= 0) {
                hoursText = text.left(first);
                const qsizetype start = first + separator.size();
                const qsizetype second = text.indexOf(separator, start);
                minutesText = second >= 0 ? text.mid(start, second - start) : text.mid(start);
            }
        }
        const auto hours = static_cast<float>(Utilities::LocaleVal(hoursText));
        const auto minutes = static_cast<float>(Utilities::LocaleVal(minutesText));
        const float totalMinutes = hours * 60.0f + minutes;
        const double seconds = static_cast<double>(totalMinutes * 60.0f);
        // A time too large for whole seconds is held at the limit rather than
        // wrapping round to some unrelated number.
        if (std::isnan(seconds))
            return 0;
        if (seconds >= static_cast<double>(INT_MAX))
            return INT_MAX;
        if (seconds <= static_cast<double>(INT_MIN))
            return INT_MIN;
        return static_cast<int>(seconds);
    });
}

QString ProjStr(int form)
{
    return Trail("Globals", [&] {
        const bool legal = Prefs::BoolPrefs(Prefs::kLegalTerms);
        if (form == 1)
            return legal ? QStringLiteral("Matter") : QStringLiteral("Project");
        return legal ? QStringLiteral("matter") : QStringLiteral("project");
    });
}

void TrimArray(QStringList& list, const QStringList& remove)
{
    Trail("Globals.TrimArray", [&] {
        for (const QString& value : remove) {
            const auto found = std::find_if(list.begin(), list.end(), [&](const QString& element) {
                return element.compare(value, Qt::CaseInsensitive) == 0;
            });
            if (found != list.end())
                list.erase(found);
        }
    });
}

QString VersionString()
{
    return Trail("Globals.VersionString",
                 [&] { return VersionString(QM_VERSION_MAJOR, QM_VERSION_MINOR, QM_VERSION_PATCH); });
}

QString VersionString(int major, int minor, int bugFix)
{
    return Trail("Globals.VersionString", [&] {
        QString version = QStringLiteral("%1.%2").arg(major).arg(minor);
        if (bugFix > 0)
            version += QStringLiteral(".%1").arg(bugFix);
        return version;
    });
}

QString GetUpdateAppName()
{
    return Trail("Globals.GetUpdateAppName", [&] { return AppConstants::kApplicationName(); });
}

QString GetUserName()
{
    return Trail("Globals.GetUserName", [&] { return Prefs::StringPrefs(Prefs::kAdministratorName); });
}

} // namespace Globals
