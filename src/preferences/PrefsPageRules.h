#pragma once

#include <QString>
#include <array>
#include <optional>

// The rules of the clients, billing, taxes and time entry pages of the
// preferences window, apart from any control: which controls may be used
// for the settings as stored, what a switch or an arrow click stores, and
// what the user is told when a change is refused.
namespace PrefsPageRules {

// Whether the time export's format (a stored kTimeExportFormat code) needs
// client codes: LEDES and AccountEdge do, so choosing either switches them on.
[[nodiscard]] bool NeedsClientCodes(int exportFormat);

// The alert that refuses clearing "Require client codes" while the time
// export writes a format that needs them; empty when the box may take the
// state checked.
[[nodiscard]] QString ClientCodeRefusal(int exportFormat, bool checked);

// What the taxes page lets the user set for the rates stored: the second
// tax and the base of the taxes need a first rate above 0; the third tax
// and "cumulative" need a second rate above 0, whatever the first.
struct TaxRows {
    bool tax2 = false;
    bool taxBase = false;
    bool tax3 = false;
    bool cumulative = false;
};
[[nodiscard]] TaxRows TaxEnabling(double rate1, double rate2);

// What the hourly billing page lets the user set: nothing but the switch
// while hourly billing is off; the markup menu only when it lists
// something; a tax box only for a tax whose rate is not 0.
struct HourlyControls {
    bool rateChoices = false; // the rate buttons, the rate name, "Apply to retainer", the labels
    bool markup = false;
    std::array<bool, 3> taxes{};
};
[[nodiscard]] HourlyControls HourlyEnabling(bool on, int markupRows, const std::array<double, 3>& rates);

// The rate mode stored when hourly billing is switched: 0 when switched
// off; when switched on, the chosen button's mode (1 by client, 2 by
// project), or nothing to keep the stored mode when no button is chosen.
[[nodiscard]] std::optional<int> RateModeOnSwitch(bool on, int chosenMode);

// The name a tax goes by while its stored name is empty: "Tax 1" to
// "Tax 3" (tax is 0 to 2). A name of blanks is a name.
[[nodiscard]] QString TaxNameShown(int tax, const QString& stored);

// The value an up (step 1) or down (step -1) arrow stores: one step on,
// kept within minimum..maximum; nothing at the end it points to (the
// arrow beeps).
[[nodiscard]] std::optional<int> Stepped(int stored, int step, int minimum, int maximum);

} // namespace PrefsPageRules
