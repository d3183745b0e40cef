// The billing category editor's decisions over a real data file: what it
// opens with, when OK is enabled, the category it builds and the checks
// that keep it open.
#include "ListsTestFile.h"

#include "core/PinnedLocale.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "data/CategoryListing.h"
#include "data/EntryType.h"
#include "lists/CategoryEditForm.h"

namespace {

// Gives the tests two stored categories: Research, an activity with the fractional rate 187.5, and
// Mileage, an expense whose name serves for the duplicate checks.
class CategoryEditFormTest : public ListsTestFile {
protected:
    CategoryEditFormTest()
    {
        research = AddCategory(QStringLiteral("Research"), EntryType::Activity, 187.5);
        AddCategory(QStringLiteral("Mileage"), EntryType::Expense);
    }

    // Builds a category from its stored row, so a test sees what was written and not what an
    // object in memory still holds. Gives null when the query fails or no row has the id; the
    // caller owns the result.
    std::unique_ptr<CategoryListing> Load(int id) const
    {
        auto rs = db->DBSelect(QStringLiteral("SELECT * FROM BillCatTable WHERE bc_ID = ?"), {id});
        if (!rs || rs->AtEnd())
            return nullptr;
        return std::make_unique<CategoryListing>(db, *rs);
    }

    // Id of the stored Research category, used to load it and to check that editing keeps the id.
    int research = 0;
};

TEST_F(CategoryEditFormTest, NewCategoriesByTypeTakeTheirRateAndTaxes)
{
    // Tax 2 is the one tax given a rate, while every case ticks all three boxes; this is what
    // separates the flags checked at the end of the loop.
    Prefs::DoublePrefs(Prefs::kTax2Rate) = 8;
    // An expense has a rate only when it is per unit, and a retainer has none even with perUnit
    // set. An activity is rated although perUnit is off.
    struct Case {
        EntryType type;
        bool perUnit;
        const char* rate;
        double storedRate;
        bool noRate;
    } cases[] = {
        {EntryType::Activity, false, "12.5", 12.5, false},
        {EntryType::Expense, true, "0.58", 0.58, false},
        {EntryType::Expense, false, "", 0, true},
        {EntryType::Retainer, true, "", 0, true},
    };
    for (const Case& c : cases) {
        // The blanks around the name are there to be trimmed: the result must be called "Travel".
        CategoryEditForm form(nullptr, QStringLiteral("  Travel "));
        CategoryEditFields fields = form.Load();
        fields.alias = QStringLiteral(" ");
        fields.type = c.type;
        fields.perUnit = c.perUnit;
        fields.rate = QString::fromLatin1(c.rate);
        fields.taxes = {true, true, true};
        EXPECT_FALSE(CategoryEditForm::OKEnabled(fields)) << "a blank alias holds OK back";
        // An empty alias is filled in by MakeResult with the trimmed name, so ReportAlias becomes
        // "Travel" too.
        fields.alias.clear();
        const auto result = form.MakeResult(fields);
        // -1 is the id of a category that has not been stored yet.
        EXPECT_EQ(result->GetID(), -1);
        EXPECT_EQ(result->Name(), QStringLiteral("Travel"));
        EXPECT_EQ(result->ReportAlias, QStringLiteral("Travel"));
        EXPECT_EQ(result->Type, c.type);
        EXPECT_DOUBLE_EQ(result->Rate, c.storedRate) << StoredNumber(c.type);
        EXPECT_EQ(result->NoRate, c.noRate) << StoredNumber(c.type);
        // Only the tax with a rate is taken from its box.
        EXPECT_FALSE(result->Taxable1);
        EXPECT_TRUE(result->Taxable2);
        EXPECT_FALSE(result->Taxable3);
        // An empty string means there is nothing to object to and the editor may close.
        EXPECT_EQ(form.CloseProblem(*result), QString());
    }
}

TEST_F(CategoryEditFormTest, ANewExpenseStartsAsAnExpenseWithAnAmount)
{
    CategoryEditForm activity(nullptr, QStringLiteral("Research"));
    EXPECT_EQ(activity.Load().type, EntryType::Activity);

    // The third argument presets the type. Such an expense begins with perUnit off, which disables
    // the rate field and makes the result a category without a rate, with no further input.
    CategoryEditForm expense(nullptr, QStringLiteral("Parking"), EntryType::Expense);
    const CategoryEditFields fields = expense.Load();
    EXPECT_EQ(fields.type, EntryType::Expense);
    EXPECT_FALSE(fields.perUnit);
    EXPECT_FALSE(CategoryEditForm::RateEnabled(fields));
    const auto result = expense.MakeResult(fields);
    EXPECT_EQ(result->Type, EntryType::Expense);
    EXPECT_TRUE(result->NoRate) << "its entries keep their amounts";
}

TEST_F(CategoryEditFormTest, OKNeedsANameARateWhileRatedAndACodeUnderLedes)
{
    CategoryEditForm form(nullptr, {});
    // Filled by hand and not by Load, so that each step below changes one condition and the answer
    // of OKEnabled can be put down to it.
    CategoryEditFields fields;
    fields.name = QStringLiteral("   ");
    fields.alias = QStringLiteral("A");
    fields.rate = QStringLiteral("10.00");
    EXPECT_FALSE(CategoryEditForm::OKEnabled(fields));
    fields.name = QStringLiteral("A");
    EXPECT_TRUE(CategoryEditForm::OKEnabled(fields));
    // The default type needs a rate, so clearing it turns OK off; the same empty rate is accepted
    // once the type is an expense that is not per unit.
    fields.rate.clear();
    EXPECT_FALSE(CategoryEditForm::OKEnabled(fields));
    fields.type = EntryType::Expense;
    fields.perUnit = false;
    EXPECT_TRUE(CategoryEditForm::OKEnabled(fields));

    // With this format the code becomes a required field: the very fields that passed a moment ago
    // are now refused until a code is filled in.
    Prefs::ShortPrefs(Prefs::kTimeExportFormat) = 1;
    EXPECT_TRUE(CategoryEditForm::ShowsCode());
    EXPECT_FALSE(CategoryEditForm::OKEnabled(fields));
    fields.code = QStringLiteral(" E101 ");
    EXPECT_TRUE(CategoryEditForm::OKEnabled(fields));
    // The code keeps its blanks as typed.
    EXPECT_EQ(form.MakeResult(fields)->ExternalRef, QStringLiteral(" E101 "));
    fields.code = QStringLiteral("  ");
    // CloseProblem judges the finished category, so a code made only of blanks is caught here even
    // though MakeResult passes it on untrimmed.
    EXPECT_EQ(form.CloseProblem(*form.MakeResult(fields)),
              QStringLiteral("You must enter an activity code for LEDES exports."));
}

TEST_F(CategoryEditFormTest, ARateIsReadWholeOrRefused)
{
    // Fixes the point as decimal sign and the comma as group separator; both the refusal of "12,5"
    // and the "1,234.50" in the message depend on it.
    PinnedLocale locale("en_US");
    Prefs::StringPrefs(Prefs::kCurrencySymbol) = QStringLiteral("$");
    CategoryEditForm form(nullptr, {});
    CategoryEditFields fields;
    fields.name = QStringLiteral("Research");
    fields.alias = QStringLiteral("R");
    // Each text holds digits that a lenient reader would accept: dropping the comma from "12,5"
    // would give 125, and picking digits out of "abc25x0.5" would give a rate nobody typed.
    for (const char* text : {"abc25x0.5", "12x5.5", "12,5"}) {
        fields.rate = QString::fromLatin1(text);
        EXPECT_EQ(CategoryEditForm::RateProblem(fields),
                  QStringLiteral("\u201C%1\u201D is not an amount. Please type the billing rate as a number, such as "
                                 "1,234.50.")
                      .arg(fields.rate));
    }
    // The currency symbol set above is allowed in front of the number, so this reads as 0.25.
    fields.rate = QStringLiteral("$0.25");
    EXPECT_EQ(CategoryEditForm::RateProblem(fields), QString());
    EXPECT_DOUBLE_EQ(form.MakeResult(fields)->Rate, 0.25);
    // A category without a rate has no rate to refuse.
    fields.type = EntryType::Expense;
    fields.perUnit = false;
    fields.rate = QStringLiteral("abc");
    EXPECT_EQ(CategoryEditForm::RateProblem(fields), QString());
}

TEST_F(CategoryEditFormTest, EditingKeepsWhatTheEditorDoesNotShow)
{
    // Sets columns the editor has no field for, or does not show at present, directly in the row.
    // MakeResult has to carry them over from the stored category.
    Exec(QStringLiteral("UPDATE BillCatTable SET bc_Exclude = 1, bc_LEDESType = 'F', bc_ExtrnRef = 'A102', "
                        "bc_Taxable1 = 1, bc_Taxable3 = 1, bc_MarkupName = 'Rush', bc_MarkupPct = 10 "
                        "WHERE bc_ID = ?"),
         {research});
    // Tax 3 now has a rate and tax 1 does not, though both flags are stored as set. Unticking all
    // boxes must therefore clear the third flag and leave the first.
    Prefs::DoublePrefs(Prefs::kTax3Rate) = 5;
    const auto stored = Load(research);
    ASSERT_NE(stored, nullptr);
    // The form is given a plain pointer; stored keeps ownership and, being declared first,
    // outlives the form.
    CategoryEditForm form(stored.get(), {});
    EXPECT_TRUE(form.Editing());
    CategoryEditFields fields = form.Load();
    // Two decimals whatever the money preference.
    Prefs::BoolPrefs(Prefs::kShowCents) = false;
    EXPECT_EQ(form.Load().rate, QStringLiteral("187.50"));
    fields.name = QStringLiteral("Research ");
    fields.taxes = {false, false, false};
    const auto result = form.MakeResult(fields);
    EXPECT_EQ(result->GetID(), research);
    EXPECT_DOUBLE_EQ(result->Rate, 187.5);
    EXPECT_TRUE(result->Exclude);
    EXPECT_EQ(result->LEDESType, QStringLiteral("F"));
    EXPECT_EQ(result->ExternalRef, QStringLiteral("A102"));
    EXPECT_TRUE(result->Taxable1) << "tax 1 has no rate: its flag stays";
    EXPECT_FALSE(result->Taxable3);
    EXPECT_EQ(form.CloseProblem(*result), QString());
    // Saving and reading back shows that the carried-over values reach the table and are not just
    // held in the result.
    ASSERT_TRUE(result->Save());
    const auto saved = Load(research);
    EXPECT_TRUE(saved->Exclude);
    EXPECT_EQ(saved->LEDESType, QStringLiteral("F"));
}

TEST_F(CategoryEditFormTest, NamesOfOtherCategoriesAreRefusedWithoutRegardToCase)
{
    const auto stored = Load(research);
    CategoryEditForm editing(stored.get(), {});
    CategoryEditFields fields = editing.Load();
    fields.name = QStringLiteral("MILEAGE");
    EXPECT_EQ(editing.CloseProblem(*editing.MakeResult(fields)),
              QStringLiteral("You already have a billing category named \"MILEAGE.\""));
    // A category does not collide with itself, so changing only the case of its own name is
    // allowed.
    fields.name = QStringLiteral("RESEARCH");
    EXPECT_EQ(editing.CloseProblem(*editing.MakeResult(fields)), QString()) << "its own name";

    // A form for a new category has no stored one of its own to leave out, so "research" collides
    // with Research here.
    CategoryEditForm fresh(nullptr, QStringLiteral("research"));
    fields = fresh.Load();
    fields.alias = fields.name;
    EXPECT_EQ(fresh.CloseProblem(*fresh.MakeResult(fields)),
              QStringLiteral("You already have a billing category named \"research.\""));
}

TEST_F(CategoryEditFormTest, TheStandardCategoryIsUpdatedInPlace)
{
    CategoryListing standard(db, QStringLiteral("Standard"), 100);
    // The fixed id is set before saving so that the row is stored under it and can be loaded by it
    // below.
    standard.SetID(CategoryListing::kStandardRateID);
    ASSERT_TRUE(standard.Save());
    const int before = Count(QStringLiteral("SELECT count(*) FROM BillCatTable"));
    const auto stored = Load(CategoryListing::kStandardRateID);
    ASSERT_NE(stored, nullptr);
    CategoryEditForm form(stored.get(), {});
    CategoryEditFields fields = form.Load();
    fields.rate = QStringLiteral("120");
    const auto result = form.MakeResult(fields);
    EXPECT_EQ(result->GetID(), CategoryListing::kStandardRateID);
    EXPECT_EQ(form.CloseProblem(*result), QString());
    ASSERT_TRUE(result->Save());
    // An unchanged row count together with the new rate of 120 shows that Save rewrote the
    // existing row and did not add a second one.
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM BillCatTable")), before);
    EXPECT_DOUBLE_EQ(Load(CategoryListing::kStandardRateID)->Rate, 120);
}

} // namespace
