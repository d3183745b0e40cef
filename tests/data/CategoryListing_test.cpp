/*
 * Checks how a CategoryListing travels between memory and the tables BillCatTable and
 * BillingRates. Most tests build a category by value, save it, and then read it back through the
 * row constructor or by plain SQL, so an error in writing is not hidden by the same error in
 * loading. Save has three results to watch: the category row, its LEDES type and its default rate
 * row. Further tests cover the text line for lists, cloning, and the look-up by name through
 * QMDFiles.
 */
#include "data/CategoryListing.h"

#include "data/CurrencyFormat.h"
#include "data/EntryType.h"
#include "data/QMDFiles.h"
#include "RecordsTestFile.h"

#include <gtest/gtest.h>
#include <utility>

namespace {

// Returns null when the query fails or finds no row, so callers assert on the result before using
// it. SELECT * hands the row constructor each column the table has.
std::unique_ptr<CategoryListing> loadCategory(OBDataBase* db, int id)
{
    auto rs = db->DBSelect(QStringLiteral("SELECT * FROM BillCatTable WHERE bc_ID = ?"), {id});
    if (!rs || rs->AtEnd())
        return nullptr;
    return std::make_unique<CategoryListing>(db, *rs);
}

// Counts the rate rows of a category that belong to no particular client or user (both ids 0) and
// are marked as default. Save keeps one such row per category, so the tests expect exactly 1.
int defaultRateRows(const RecordsTestFile& file, int categoryID)
{
    return file.Count(QStringLiteral("SELECT count(*) FROM BillingRates WHERE brt_categoryID = ? AND brt_clientID = 0 "
                                     "AND brt_userID = 0 AND brt_isDefault = 1"),
                      {categoryID});
}

} // namespace

TEST(CategoryListing, TypeKeepsItsStoredNumberThroughLoadAndSave)
{
    // Each listed type is written as its own number, and a number no type
    // names (a newer program's, a damaged row's) survives a load and a save.
    RecordsTestFile file;
    const std::pair<EntryType, int> cases[] = {{EntryType::Activity, 0}, {EntryType::Expense, 1},
                                               {EntryType::Invoice, 3},  {EntryType::Retainer, -4},
                                               {EntryType::Payment, 47}, {EntryTypeFromStored(7), 7}};
    for (const auto& [type, stored] : cases) {
        // The number goes into the name to keep the names distinct, because a second category with
        // the same name is refused by Save.
        CategoryListing category(file.db, QStringLiteral("Kind %1").arg(stored), 10, type);
        ASSERT_TRUE(category.Save()) << stored;
        const QString read = QStringLiteral("SELECT bc_Type FROM BillCatTable WHERE bc_ID = ?");
        EXPECT_EQ(file.Value(read, {category.GetID()}).toInt(), stored);
        auto loaded = loadCategory(file.db, category.GetID());
        ASSERT_TRUE(loaded) << stored;
        EXPECT_EQ(StoredNumber(loaded->Type), stored);
        // Changing another field makes the second save write a changed row, which has to carry the
        // loaded type along untouched, even 7.
        loaded->Rate = 11;
        ASSERT_TRUE(loaded->Save()) << stored;
        EXPECT_EQ(file.Value(read, {category.GetID()}).toInt(), stored);
        // Only 0, 1 and -4 have a display name. 3 and 47 are proper enumerators and still give an
        // empty text, so an empty name does not mean that the number is unknown.
        EXPECT_EQ(EntryTypeName(type).isEmpty(), stored != 0 && stored != 1 && stored != -4) << stored;
    }
}

TEST(CategoryListing, EveryColumnRoundTripsIncludingLEDESType)
{
    RecordsTestFile file;
    // Both kinds of quote appear in the texts; they would end a literal early if values were
    // pasted into the SQL instead of being bound.
    CategoryListing category(file.db, QStringLiteral("O'Brien \"Research\""), 125.5, EntryType::Expense,
                             true, QStringLiteral("Alias 'quoted'"));
    category.Exclude = true;
    category.ExternalRef = QStringLiteral("L'110");
    category.LEDESType = QStringLiteral("F'ee");
    category.MarkupName = QStringLiteral("Ten");
    category.MarkupPct = 10;
    category.RetainerDefault = true;
    category.Taxable1 = true;
    // Differs from its two neighbours, so a mix-up with either of their columns shows in the
    // checks below.
    category.Taxable2 = false;
    category.Taxable3 = true;
    ASSERT_TRUE(category.Save());
    ASSERT_GE(category.GetID(), 1);

    auto loaded = loadCategory(file.db, category.GetID());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Name(), category.Name());
    EXPECT_EQ(loaded->ReportAlias, category.ReportAlias);
    EXPECT_DOUBLE_EQ(loaded->Rate, 125.5);
    EXPECT_EQ(loaded->Type, EntryType::Expense);
    EXPECT_TRUE(loaded->NoRate);
    EXPECT_TRUE(loaded->Exclude);
    EXPECT_EQ(loaded->ExternalRef, category.ExternalRef);
    EXPECT_EQ(loaded->LEDESType, category.LEDESType);
    EXPECT_EQ(loaded->MarkupName, category.MarkupName);
    EXPECT_EQ(loaded->MarkupPct, 10);
    EXPECT_TRUE(loaded->RetainerDefault);
    EXPECT_TRUE(loaded->Taxable1);
    EXPECT_FALSE(loaded->Taxable2);
    EXPECT_TRUE(loaded->Taxable3);
    // SQLite keeps the type of each stored value, so this tells a flag written as a number from
    // one written as text.
    EXPECT_EQ(file.Value(QStringLiteral("SELECT typeof(bc_Exclude) FROM BillCatTable")).toString(),
              QStringLiteral("integer"));

    // Loaded and saved again without touching it: the LEDES type stays.
    loaded->Rate = 130;
    ASSERT_TRUE(loaded->Save());
    EXPECT_EQ(file.Value(QStringLiteral("SELECT bc_LEDESType FROM BillCatTable WHERE bc_ID = ?"), {category.GetID()})
                  .toString(),
              QStringLiteral("F'ee"));
    EXPECT_EQ(file.Count(QStringLiteral("SELECT count(*) FROM BillCatTable")), 1);
}

TEST(CategoryListing, LoadingTakesTheStoredNoRateFlag)
{
    // A stored flag reads back as stored; without one, only a retainer has
    // no rate.
    struct Case {
        int type;
        QVariant storedNoRate;
        bool expected;
    };
    // QVariant() stands for a row without a stored flag. Then the type decides: -4 loads as having
    // no rate, 0 as having one. A stored flag wins over the type, so -4 with a stored 0 loads as
    // false.
    const Case cases[] = {
        {-4, 0, false}, {-4, 1, true}, {0, 1, true},  {0, 0, false},         {3, 1, true},
        {3, 0, false},  {1, 1, true},  {1, 0, false}, {-4, QVariant(), true}, {0, QVariant(), false},
    };
    RecordsTestFile file;
    int n = 0;
    for (const Case& c : cases) {
        ++n;
        // Written by SQL because the test needs flag and type in combinations of its own choosing,
        // including a missing flag.
        file.Exec(QStringLiteral("INSERT INTO BillCatTable (bc_ID, bc_Name, bc_Alias, bc_Rate, bc_Type, bc_NoRate) "
                                 "VALUES (?, ?, '', 1, ?, ?)"),
                  {n, QStringLiteral("C%1").arg(n), c.type, c.storedNoRate});
        auto loaded = loadCategory(file.db, n);
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->NoRate, c.expected) << "type " << c.type << " stored " << c.storedNoRate.toString().toStdString();
        // An empty alias stays empty when loaded.
        EXPECT_TRUE(loaded->ReportAlias.isEmpty());
    }
}

TEST(CategoryListing, MissingAndNullColumnsLoadAsDefaults)
{
    RecordsTestFile file;
    file.Exec(QStringLiteral("INSERT INTO BillCatTable (bc_ID, bc_Name, bc_Alias, bc_Rate, bc_Type, bc_Exclude, "
                             "bc_ExtrnRef, bc_MarkupName, bc_MarkupPct) VALUES (4, 'Old', 'Old', 2, 0, NULL, 'X', 'M', 5)"));
    // The row holds 'X', 'M' and 5, but this query leaves their columns out. The row constructor
    // has to accept a result without them and keep its defaults; bc_Exclude is the other case,
    // selected but NULL.
    auto rs = file.db->DBSelect(QStringLiteral("SELECT bc_ID, bc_Name, bc_Rate, bc_Type, bc_Exclude FROM BillCatTable"));
    ASSERT_TRUE(rs);
    CategoryListing loaded(file.db, *rs);
    EXPECT_EQ(loaded.GetID(), 4);
    EXPECT_EQ(loaded.Name(), QStringLiteral("Old"));
    EXPECT_FALSE(loaded.Exclude);
    EXPECT_TRUE(loaded.ExternalRef.isEmpty());
    EXPECT_TRUE(loaded.MarkupName.isEmpty());
    EXPECT_EQ(loaded.MarkupPct, 0);
}

TEST(CategoryListing, ValueConstructorsAndClone)
{
    // False is passed for the no-rate flag, yet the retainer type turns it on. The alias was not
    // given and falls back to the name.
    CategoryListing retainer(nullptr, QStringLiteral("Retainer"), 0, EntryType::Retainer, false);
    EXPECT_TRUE(retainer.NoRate);
    EXPECT_EQ(retainer.ReportAlias, QStringLiteral("Retainer"));

    // A text in fourth place picks the constructor that takes an alias, which leaves the type at
    // Activity.
    CategoryListing activity(nullptr, QStringLiteral("Research"), 90, QStringLiteral("R&D"));
    EXPECT_EQ(activity.Type, EntryType::Activity);
    EXPECT_FALSE(activity.NoRate);
    EXPECT_EQ(activity.ReportAlias, QStringLiteral("R&D"));

    activity.Taxable1 = activity.Taxable2 = activity.Taxable3 = true;
    activity.MarkupName = QStringLiteral("Ten");
    activity.MarkupPct = 10;
    activity.ExternalRef = QStringLiteral("A101");
    activity.LEDESType = QStringLiteral("Fee");
    activity.Exclude = activity.RetainerDefault = true;
    activity.SetID(12);
    // Clone carries over name, rate and alias, and leaves the other properties set above at their
    // defaults. The id goes back to 0 from 12, so the copy counts as a new category.
    // ClientListing::Clone differs: it keeps the id and all fields.
    const auto copy = activity.Clone();
    EXPECT_EQ(copy->GetID(), 0);
    EXPECT_EQ(copy->Name(), QStringLiteral("Research"));
    EXPECT_DOUBLE_EQ(copy->Rate, 90);
    EXPECT_EQ(copy->ReportAlias, QStringLiteral("R&D"));
    EXPECT_FALSE(copy->Taxable1 || copy->Taxable2 || copy->Taxable3 || copy->Exclude || copy->RetainerDefault);
    EXPECT_TRUE(copy->MarkupName.isEmpty() && copy->ExternalRef.isEmpty() && copy->LEDESType.isEmpty());
    EXPECT_EQ(copy->MarkupPct, 0);
}

TEST(CategoryListing, ListTextLines)
{
    RecordsTestFile file;
    struct Case {
        const char* name;
        int type;
        bool noRate;
        bool obscure;
        QString expected;
    };
    // Formatted by the same function the category line is compared with, so the expected text
    // follows the currency settings in force.
    const QString rate = CurrencyFormat::FormatCurr(1234.5, false);
    // The columns are name, alias, rate, type and a marker. The rate reads -- when the category
    // has no rate or when the preference hides it, and NR appears only for type 1 without a rate.
    // Types -4 and 3 are both listed as Expense. A category without a name gives an empty line
    // with no tabs at all.
    const Case cases[] = {
        {"Research", 0, false, false, QStringLiteral("Research\tResearch\t") + rate + QStringLiteral("\tActivity\t")},
        {"Copies", 1, true, false, QStringLiteral("Copies\tCopies\t--\tExpense\tNR")},
        {"Mileage", 1, false, false, QStringLiteral("Mileage\tMileage\t") + rate + QStringLiteral("\tExpense\t")},
        {"Mileage", 1, false, true, QStringLiteral("Mileage\tMileage\t--\tExpense\t")},
        {"Retainer", -4, true, false, QStringLiteral("Retainer\tRetainer\t--\tExpense\t")},
        {"Invoice", 3, true, true, QStringLiteral("Invoice\tInvoice\t--\tExpense\t")},
        {"", 0, false, false, QString()},
    };
    for (const Case& c : cases) {
        // Set on each turn, so that one case does not pass its setting on to the next; the last
        // case leaves it off.
        Prefs::BoolPrefs(23) = c.obscure;
        CategoryListing category(file.db, QString::fromUtf8(c.name), 1234.5, EntryTypeFromStored(c.type), c.noRate);
        if (category.Name().isEmpty())
            category.ReportAlias.clear();
        EXPECT_EQ(category.FlattenData(), c.expected) << c.name << " obscure " << c.obscure;
    }
    CategoryListing any(file.db, QStringLiteral("X"), 1);
    EXPECT_EQ(any.DataFields(), QStringLiteral("Name\tRate\tType"));
    // For a category this is the rate, while a ClientListing answers the same call with its code.
    EXPECT_EQ(any.GetCodeOrRate().toDouble(), 1.0);
}

TEST(CategoryListing, NamesAreFoundExactlyByName)
{
    RecordsTestFile file;
    // Created before the categories are saved, so the look-ups below must find rows that were
    // added afterwards.
    QMDFiles files;
    // The names come in pairs that a LIKE pattern would confuse: as a pattern, A_B also matches
    // AXB, and 50% also matches 50 percent.
    const QStringList names{QStringLiteral("A_B"), QStringLiteral("AXB"), QStringLiteral("50%"),
                            QStringLiteral("50 percent"), QStringLiteral("O'Brien"), QStringLiteral("Überstunden"),
                            QStringLiteral("Überstunden-2")};
    QMap<QString, int> ids;
    for (const QString& name : names) {
        CategoryListing category(file.db, name, 10);
        ASSERT_TRUE(category.Save()) << name.toStdString();
        ids[name] = category.GetID();
    }
    struct Case {
        QString query;
        QString found; // empty: nothing
    };
    // Upper and lower case do not matter (a_b finds A_B), but wildcards have no effect. As
    // patterns, 50%percent would match 50 percent and Überstunden-_ would match Überstunden-2;
    // both must find nothing. A beginning such as 5% or an empty query finds nothing either.
    const Case cases[] = {
        {QStringLiteral("A_B"), QStringLiteral("A_B")},
        {QStringLiteral("a_b"), QStringLiteral("A_B")},
        {QStringLiteral("AXB"), QStringLiteral("AXB")},
        {QStringLiteral("AYB"), {}},
        {QStringLiteral("50%"), QStringLiteral("50%")},
        {QStringLiteral("50%percent"), {}},
        {QStringLiteral("5%"), {}},
        {QStringLiteral("%"), {}},
        {QStringLiteral("O'Brien"), QStringLiteral("O'Brien")},
        {QStringLiteral("o'brien"), QStringLiteral("O'Brien")},
        {QStringLiteral("Überstunden"), QStringLiteral("Überstunden")},
        {QStringLiteral("Überstunden-_"), {}},
        {QString(), {}},
    };
    for (const Case& c : cases) {
        const auto item = files.FindItemByName(ListKind::Categories, c.query);
        if (c.found.isEmpty()) {
            EXPECT_FALSE(item) << c.query.toStdString();
        } else {
            ASSERT_TRUE(item) << c.query.toStdString();
            // The id is compared as well as the name, which shows that the right row was picked.
            EXPECT_EQ(item->GetID(), ids[c.found]) << c.query.toStdString();
            EXPECT_EQ(item->Name(), c.found);
        }
    }
}

TEST(CategoryListing, FixedIdsAreWrittenInPlaceWithTheirRateRow)
{
    RecordsTestFile file;
    for (const int fixed : {CategoryListing::kStandardRateID, CategoryListing::kInvoiceCategoryID}) {
        CategoryListing category(file.db, QStringLiteral("Fixed %1").arg(fixed), 0);
        // Setting the id explicitly makes Save write the row under that very id. The category
        // named Fresh below skips this call and is given an id by the engine.
        category.SetID(fixed);
        category.LEDESType = QStringLiteral("L");
        ASSERT_TRUE(category.Save());
        EXPECT_EQ(category.GetID(), fixed);
        EXPECT_EQ(file.Count(QStringLiteral("SELECT count(*) FROM BillCatTable WHERE bc_ID = ?"), {fixed}), 1);
        EXPECT_EQ(defaultRateRows(file, fixed), 1);

        // Saved again, loaded or not: the same row, updated.
        category.Rate = 75;
        ASSERT_TRUE(category.Save());
        auto loaded = loadCategory(file.db, fixed);
        ASSERT_TRUE(loaded);
        loaded->Taxable2 = true;
        // The loaded object took its rate of 75 from the table and has to write the same 75 to the
        // rate row, which is checked below.
        ASSERT_TRUE(loaded->Save());
        EXPECT_EQ(loaded->GetID(), fixed);
        EXPECT_EQ(file.Count(QStringLiteral("SELECT count(*) FROM BillCatTable WHERE bc_ID = ?"), {fixed}), 1);
        // Count returns the first value of the query as a number, here the flag itself and not a
        // number of rows.
        EXPECT_EQ(file.Count(QStringLiteral("SELECT bc_Taxable2 FROM BillCatTable WHERE bc_ID = ?"), {fixed}), 1);
        EXPECT_EQ(defaultRateRows(file, fixed), 1);
        EXPECT_DOUBLE_EQ(
            file.Value(QStringLiteral("SELECT brt_rate FROM BillingRates WHERE brt_categoryID = ?"), {fixed}).toDouble(), 75);
    }
    // Only the two fixed categories and their two rate rows exist: no orphans.
    EXPECT_EQ(file.Count(QStringLiteral("SELECT count(*) FROM BillCatTable")), 2);
    EXPECT_EQ(file.Count(QStringLiteral("SELECT count(*) FROM BillingRates WHERE brt_categoryID NOT IN "
                                        "(SELECT bc_ID FROM BillCatTable)")),
              0);

    // A fresh category (id 0 only by default) takes an engine id; -1 marks new.
    CategoryListing fresh(file.db, QStringLiteral("Fresh"), 5);
    ASSERT_TRUE(fresh.Save());
    EXPECT_GE(fresh.GetID(), 1);
    CategoryListing marked(file.db, QStringLiteral("Marked"), 5);
    marked.SetID(-1);
    ASSERT_TRUE(marked.Save());
    EXPECT_GE(marked.GetID(), 1);
    EXPECT_NE(marked.GetID(), fresh.GetID());
}

TEST(CategoryListing, SaveKeepsTheDefaultRateRow)
{
    RecordsTestFile file;
    CategoryListing category(file.db, QStringLiteral("Drafting"), 80);
    ASSERT_TRUE(category.Save());
    const int id = category.GetID();
    ASSERT_EQ(defaultRateRows(file, id), 1);
    // Count is used to fetch the id of the rate row. Finding the same id after the next save shows
    // that the row was updated in place.
    const int rateRow = file.Count(QStringLiteral("SELECT brt_id FROM BillingRates WHERE brt_categoryID = ?"), {id});

    category.Rate = 95;
    ASSERT_TRUE(category.Save());
    EXPECT_EQ(file.Count(QStringLiteral("SELECT count(*) FROM BillingRates")), 1);
    EXPECT_EQ(file.Count(QStringLiteral("SELECT brt_id FROM BillingRates WHERE brt_categoryID = ?"), {id}), rateRow);
    EXPECT_DOUBLE_EQ(file.Value(QStringLiteral("SELECT brt_rate FROM BillingRates")).toDouble(), 95);

    // Without a default row, the save inserts one.
    file.Exec(QStringLiteral("DELETE FROM BillingRates"));
    // The category already has an id, so this save updates its row. It must still look for the
    // rate row and add it when none is there.
    ASSERT_TRUE(category.Save());
    EXPECT_EQ(defaultRateRows(file, id), 1);
}

TEST(CategoryListing, DuplicateNameIsNotSaved)
{
    RecordsTestFile file;
    CategoryListing first(file.db, QStringLiteral("Research"), 80);
    ASSERT_TRUE(first.Save());
    CategoryListing second(file.db, QStringLiteral("Research"), 90);
    // An id that is neither the default 0 nor one the engine would give out, so finding it
    // unchanged shows that a failed save leaves the id alone.
    second.SetID(-3);
    EXPECT_FALSE(second.Save());
    EXPECT_EQ(second.GetID(), -3);
    EXPECT_TRUE(file.db->Error());
    EXPECT_EQ(file.Count(QStringLiteral("SELECT count(*) FROM BillCatTable")), 1);
    // The one rate row belongs to the first category; the refused one must not leave a rate
    // behind.
    EXPECT_EQ(file.Count(QStringLiteral("SELECT count(*) FROM BillingRates")), 1);
    const QStringList lines = file.SQLErrorLines();
    // One failure gives one line in the log, and its ending names the insert as the step that
    // failed.
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines.front().endsWith(QStringLiteral("IN: DBObj.AddListing")));
}

TEST(CategoryListing, FailedLEDESUpdateReportsFailureAndWritesNoRate)
{
    RecordsTestFile file;
    // Older layouts had no LEDES column: the row is written, the save is not
    // reported as done, and no rate row follows.
    file.Exec(QStringLiteral("ALTER TABLE BillCatTable DROP COLUMN bc_LEDESType"));
    CategoryListing category(file.db, QStringLiteral("Research"), 80);
    // The LEDES type is written by a separate step after the row itself, which is why the row
    // exists although the column is gone. The failure stops Save before the rate step and does not
    // take the row back.
    EXPECT_FALSE(category.Save());
    EXPECT_EQ(file.Count(QStringLiteral("SELECT count(*) FROM BillCatTable")), 1);
    EXPECT_EQ(file.Count(QStringLiteral("SELECT count(*) FROM BillingRates")), 0);
}
