// The category exclusion list over a real data file: stored whole or not at
// all, and OK once anything changed.
#include "ListsTestFile.h"

#include "app/ExcludedCategories.h"
#include "data/EntryType.h"
#include "lists/CategoryExclusionWin.h"
#include "support/ScriptedPrompter.h"
#include "ui/UiTestSupport.h"

#include <QPushButton>
#include <QStandardItemModel>

namespace {

// Stores three categories, which gives the list rows to tick and untick. The stored exclusions are
// set by each test itself, before the dialog opens and reads them.
class CategoryExclusionTest : public ListsTestFile {
protected:
    CategoryExclusionTest()
    {
        AddCategory(QStringLiteral("Mileage"), EntryType::Expense);
        AddCategory(QStringLiteral("Research"), EntryType::Activity);
        AddCategory(QStringLiteral("Travel"), EntryType::Activity);
    }

    // The row of the category name.
    QStandardItem* Row(CategoryExclusionWin& dialog, const QString& name)
    {
        const auto found = dialog.Categories()->findItems(name);
        return found.isEmpty() ? nullptr : found.first();
    }
};

TEST_F(CategoryExclusionTest, TheLastExclusionCanBeRemoved)
{
    ASSERT_TRUE(ExcludedCategories::Store({QStringLiteral("Research")}));
    CategoryExclusionWin dialog;
    dialog.show();
    ASSERT_TRUE(dialog.Ready());
    EXPECT_EQ(dialog.Ticked(), QStringList{QStringLiteral("Research")});
    // The ticks still equal the stored list, so there is nothing to save.
    EXPECT_FALSE(dialog.OKButton()->isEnabled());
    // This leaves nothing ticked; an empty list is a change like any other and must enable OK.
    Row(dialog, QStringLiteral("Research"))->setCheckState(Qt::Unchecked);
    EXPECT_TRUE(dialog.OKButton()->isEnabled());
    const QStringList problems = UiTest::Pictures(dialog, QStringLiteral("CategoryExclusionWin-empty"));
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
    dialog.accept();
    EXPECT_TRUE(dialog.Stored());
    EXPECT_EQ(ExcludedCategories::Read(false), QStringList());
}

TEST_F(CategoryExclusionTest, AListRefusedMidwayIsToldAndTheStoredOneStays)
{
    ASSERT_TRUE(ExcludedCategories::Store({QStringLiteral("Mileage")}));
    // The trigger refuses the row for Travel alone, so the other names can be written and saving
    // fails partway. Its text "refused" is what the message has to quote.
    Exec(QStringLiteral("CREATE TRIGGER refuseTravel BEFORE INSERT ON ExcludedCategoriesTable "
                        "WHEN NEW.exc_CategoryName = 'Travel' BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    CategoryExclusionWin dialog;
    dialog.show();
    // Mileage is already ticked from the stored list, so the list to be saved has three names.
    Row(dialog, QStringLiteral("Research"))->setCheckState(Qt::Checked);
    Row(dialog, QStringLiteral("Travel"))->setCheckState(Qt::Checked);
    ScriptedPrompter::Scope told;
    dialog.accept();
    EXPECT_FALSE(dialog.Stored());
    ASSERT_EQ(told->Messages().size(), 1);
    const QString message = told->Messages().front();
    EXPECT_TRUE(message.startsWith(QStringLiteral("There was a problem saving your changes. The data file \"") +
                                   DBOps::gDataFile() + QStringLiteral("\" could not be written: refused.")))
        << message.toStdString();
    EXPECT_TRUE(message.endsWith(QStringLiteral(" The list of excluded categories was not changed.")))
        << message.toStdString();
    // Neither the removal of the old list nor a row such as Research may remain from the failed
    // attempt.
    EXPECT_EQ(ExcludedCategories::Read(false), QStringList{QStringLiteral("Mileage")});
}

} // namespace
