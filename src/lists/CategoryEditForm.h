#pragma once

#include "data/EntryType.h"

#include <QString>
#include <array>
#include <memory>
#include <optional>

class CategoryListing;

// The texts and choices of the billing category editor, as shown and as
// changed by the user.
struct CategoryEditFields {
    QString name;
    QString alias;
    // The external (LEDES activity) code.
    QString code;
    // The rate as its field shows it; empty while the rate field is off.
    QString rate;
    EntryType type = EntryType::Activity;
    // An expense with a rate per unit; only looked at for expenses.
    bool perUnit = true;
    // The tax boxes; a box of a tax without a rate is never taken.
    std::array<bool, 3> taxes{};
    bool retainerDefault = false;
    // The chosen markup ("" for none) and its percentage.
    QString markupName;
    double markupPct = 0;
};

// The billing category editor's decisions, apart from its window: the
// field texts of the edited category, what is shown and enabled, the
// category OK builds and the checks that keep the editor open. It stores
// nothing.
class CategoryEditForm {
public:
    // A stored category to edit, or a new one named name (listing null) of
    // the type newType (an expense starts with an amount, not a rate per
    // unit).
    CategoryEditForm(const CategoryListing* listing, const QString& name, EntryType newType = EntryType::Activity);
    ~CategoryEditForm();

    [[nodiscard]] bool Editing() const { return m_stored != nullptr; }
    // The edited category's id; -1 for a new one.
    [[nodiscard]] int CategoryID() const;
    [[nodiscard]] QString Title() const;

    // Whether the external code is edited here: while time is exported as
    // LEDES.
    [[nodiscard]] static bool ShowsCode();
    // Whether the tax n (0 to 2) has a rate above 0, so that its box shows.
    [[nodiscard]] static bool TaxShown(int n);
    // "Apply " and the tax's name.
    [[nodiscard]] static QString TaxCaption(int n);

    // The fields the editor opens with. The rate is in the plain amount
    // form with two decimals, so an untouched field gives back what is
    // stored.
    [[nodiscard]] CategoryEditFields Load() const;
    // The stored rate in the rate field's form, also while the field opens
    // empty (an expense without a rate); "0.00" for a new category.
    [[nodiscard]] QString StoredRate() const;

    // The rate field is on for an activity and for an expense with a rate
    // per unit.
    [[nodiscard]] static bool RateEnabled(const CategoryEditFields& fields);
    // Whether OK may be pressed: a name and an alias (blanks do not count),
    // a rate while the rate field is on, a code while it is shown.
    [[nodiscard]] static bool OKEnabled(const CategoryEditFields& fields);

    // The category OK hands back: a copy of the edited one (the hidden
    // flag, the LEDES type, the code while hidden and the flags of taxes
    // without a rate kept; the standard category keeps its id 0) or a new
    // one, with the fields' values.
    [[nodiscard]] std::shared_ptr<CategoryListing> MakeResult(const CategoryEditFields& fields) const;

    // The alert that keeps the editor open for this result, or "": an open
    // data file, a name,
    // a code while the code is shown, and a name no other category has
    // (letter case ignored) once it differs from the stored one.
    [[nodiscard]] QString CloseProblem(const CategoryListing& result) const;

    // Whether time entries use the edited category, so that a changed rate
    // is worth a question; false for a new category and when the count
    // cannot be made (logged).
    [[nodiscard]] bool EntriesUseCategory() const;
    [[nodiscard]] static QString RateChangeQuestion();

    // An amount as the rate field shows it: two decimals, never grouped.
    [[nodiscard]] static QString FormatAmount(double amount);
    // An amount typed in the user's number format (Globals::ReadTypedAmount);
    // nothing for a text that is no amount.
    [[nodiscard]] static std::optional<double> ReadAmount(const QString& text);
    // The message that refuses the fields' rate while the rate field is on
    // and its text is no amount; "" otherwise.
    [[nodiscard]] static QString RateProblem(const CategoryEditFields& fields);

private:
    std::unique_ptr<CategoryListing> m_stored;
    QString m_name;
    EntryType m_newType = EntryType::Activity;
};
