#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// Small program-wide rules on hours, money texts, typed times, the word for
// a project and the version. Each reads the current preferences at every
// call and keeps nothing.
namespace Globals {

// The hours rounded to the billing increment (kBillingIncrement minutes, at
// least 1): a fraction of an increment above one half counts as a whole one,
// any fraction does with always-round-up (kAlwaysRoundUp). Worked in single
// precision like the stored hours (60 / 7 is 8.571428), so the result can be
// a hair off a whole number of minutes; hours to be stored go through
// BilledHours.
[[nodiscard]] double RoundHours(double hours);

// Typed hours as an entry keeps them: rounded to the billing increment and
// held as the whole minutes that increment bills, so the hours stored are
// the hours charged (charges are figured on whole minutes), shown and sent.
// "1:20" with a one-minute increment is 80 minutes, 4/3 hours, never 1.33
// hours (79.8 minutes, while 80 are charged).
[[nodiscard]] double BilledHours(double hours);

// The hours of a number of seconds, rounded to the billing increment as above.
[[nodiscard]] float RoundSeconds(int seconds);

// An amount read back from its currency text: every currency symbol
// (kCurrencySymbol) removed, the rest read with the user's locale group and
// decimal separators ("$1,234.50" is 1234.5); 0 when no number is left.
[[nodiscard]] double StripDollars(const QString& text);

// An amount the user typed in a money field, read whole in the user's
// locale (TypedNumber::Amount): "$1,234.50" is 1234.5 in English,
// "1.234,50 €" in German, a blank text 0; nothing for any other text
// ("abc25x0.5", "12x5.5", "1.2.3", "-", "1,23.4").
[[nodiscard]] std::optional<double> ReadTypedAmount(const QString& text);

// The message that refuses a typed amount ReadTypedAmount cannot read, with
// an example in the user's own number form; what names the field ("rate").
[[nodiscard]] QString TypedAmountRefusal(const QString& text, const QString& what);

// Whole seconds of a typed time: hours, the time separator, minutes
// ("1:30" is 5400, "2" is 7200); anything after a second separator is
// ignored, an unreadable part counts as 0.
[[nodiscard]] int TimeEntryToSecs(const QString& text);

// The user's word for a project: "Project" for form 1, "project" otherwise;
// "Matter" and "matter" with the legal terms (kLegalTerms).
[[nodiscard]] QString ProjStr(int form);

// Deletes from list, for each value of remove in turn, the first element
// equal to it (compared without regard to case); values not in list are
// passed over.
void TrimArray(QStringList& list, const QStringList& remove);

// "major.minor", with ".bugFix" only when the bug-fix version is above 0.
[[nodiscard]] QString VersionString();
[[nodiscard]] QString VersionString(int major, int minor, int bugFix);

// The application's name, sent with update requests.
[[nodiscard]] QString GetUpdateAppName();

// The administrator's name (kAdministratorName), sent with update requests.
[[nodiscard]] QString GetUserName();

} // namespace Globals
