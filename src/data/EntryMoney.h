#pragma once

#include <QtGlobal>
#include <array>

struct sqlite3;

// How the money of one entry is figured, one rule for every place that
// stores it (the entry itself, as the entry editor and the merge import use
// it, and the recomputation of the taxes of many entries at once): the
// markup and each tax come from the net charges and the tax settings, each
// part is rounded to the cent when it is stored, and the total is the sum of
// the rounded parts, so a stored row always adds across.
class EntryMoney {
public:
    // The tax settings a figuring follows.
    struct TaxRule {
        // What taxes are charged on: 0 the net charges, 1 the net charges
        // plus the markup; any other value figures no taxes.
        int base = 0;
        // Tax 2 is taken on the base plus Tax 1, Tax 3 on the base plus
        // Tax 1 and Tax 2.
        bool cumulative = false;
        // The rates of Tax 1, 2 and 3 in percent (10 is 10 %).
        std::array<double, 3> percents{};

        // The settings of the preferences now.
        [[nodiscard]] static TaxRule Current();
        [[nodiscard]] bool FiguresTaxes() const { return base == 0 || base == 1; }
    };

    // The net charges of the hours at the rate: the hours billed in whole
    // minutes (to the nearest), to the cent.
    [[nodiscard]] static double Net(double rate, double hours);

    // The markup the entry bills: net times the percent, to the cent; none
    // for a percent of 0 or less (a markup is never a discount).
    [[nodiscard]] static double Markup(double net, double percent);

    // An amount in whole cents, rounded as QMRound rounds it (half a cent
    // away from zero); 0 for an amount that is no number.
    [[nodiscard]] static qint64 Cents(double amount);

    // The amount the taxes are taken on under the base: the net charges, or
    // the net charges with their markup.
    [[nodiscard]] static double TaxBase(double net, double percent, int base);

    // The three taxes of the amount, each applied or 0, before rounding;
    // each is stored rounded to the cent.
    [[nodiscard]] static std::array<double, 3> Taxes(double amount, const std::array<bool, 3>& applies,
                                                     const TaxRule& rule);

    // The taxes an entry of that net charges and markup percent carries
    // under the rule, whether its net charges come from a rate or were
    // entered as an amount: figured as Taxes does, or, under a rule that
    // figures none, the held ones as they are.
    [[nodiscard]] static std::array<double, 3> FiguredTaxes(double net, double percent,
                                                            const std::array<bool, 3>& applies,
                                                            const std::array<double, 3>& held, const TaxRule& rule);

    // The entry's total: net charges, markup and the three taxes less the
    // write-off, each rounded to the cent first.
    [[nodiscard]] static double Total(double net, double percent, const std::array<double, 3>& taxes,
                                      double writeoff);
};

// Registers the money rule inside SQL on the connection, so a query sums
// amounts in cents exactly as the program figures each entry:
// QMCENTS(amount) is EntryMoney::Cents, QMMARKUPCENTS(net, percent) the
// cents of EntryMoney::Markup. Like the collation, the functions live on
// each connection and never in the schema. False when SQLite refused them.
bool RegisterMoneyFunctions(sqlite3* connection);
