// The data viewer's setup dialog, driven headless over a real data file with
// the application's choosers scripted.
#include "entries/DViewSetup.h"

#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/UtilitiesDates.h"
#include "lists/ListsTestFile.h"
#include "ui/OKCancelCC.h"
#include "ui/StartEndDateCC.h"
#include "ui/DateTestLocale.h"
#include "ui/UiTestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTimer>

namespace {

// Handed to the dialog in place of the clock's date, so the expected dates do not depend on the
// day of the run.
const QDate kToday(2024, 5, 31);

// Gives the texts in popup order, so a comparison covers the order of the items as well as their
// wording.
QStringList items(const QComboBox* popup)
{
    QStringList texts;
    for (int i = 0; i < popup->count(); ++i)
        texts << popup->itemText(i);
    return texts;
}

class DViewSetupTest : public ListsTestFile {
protected:
    DViewSetupTest()
    {
        // The later day goes in first, so a start date taken from the first row and not from the
        // earliest day would show up as 40010.
        AddEntry({.day = 40010});
        AddEntry({.day = 39990});
        // The scripted chooser answers 3 before 1, which lets the tests see that a subset is
        // passed on in the order chosen.
        dialogs->chooseMany = [](const QString&) { return QList<int>{3, 1}; };
    }

    // The date fields read and write their dates in this form.
    UsDateLocale locale;
};

} // namespace

TEST_F(DViewSetupTest, OpensOnAllEntriesByClientFromTheEarliestEntryToToday)
{
    DViewSetup dialog(nullptr, kToday);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Data View Setup"));
    EXPECT_EQ(dialog.IncludePop()->currentText(), QStringLiteral("All entries"));
    EXPECT_EQ(dialog.GroupPop()->currentText(), QStringLiteral("Client"));
    EXPECT_EQ(items(dialog.SubSortPop()), (QStringList{QStringLiteral("Date"), QStringLiteral("Project"), QStringLiteral("Category"), QStringLiteral("Employee"), QStringLiteral("Charges")}));
    EXPECT_EQ(dialog.SubSortPop()->currentIndex(), 0);
    EXPECT_TRUE(dialog.SubsetSelectBtn()->isEnabled());
    EXPECT_TRUE(dialog.btns()->OKBtn()->isEnabled());
    // No dates are remembered yet, so the start is the smaller of the two entry days, 39990.
    EXPECT_EQ(dialog.Dates()->StartDate(), Utilities::DateFromInteger(39990));
    EXPECT_EQ(dialog.Dates()->EndDate(), kToday);

    // A layout gets its final sizes when the window is shown, so the dialog must be visible before
    // its layout is examined. An empty list means nothing was reported.
    dialog.show();
    EXPECT_EQ(UiTest::Pictures(dialog, QStringLiteral("DViewSetup")), QStringList());
    EXPECT_EQ(UiTest::LayoutProblems(dialog), QStringList());
}

TEST_F(DViewSetupTest, RememberedDatesWinAndAnEmptyFileStartsToday)
{
    // Both days lie outside what the entries and today would give, so the result can only come
    // from the preferences.
    Prefs::ShortPrefs(Prefs::kDataViewFirstDay) = 39000;
    Prefs::ShortPrefs(Prefs::kDataViewLastDay) = 39500;
    EXPECT_EQ(DViewSetupChoices::InitialDates(kToday),
              std::make_pair(Utilities::DateFromInteger(39000), Utilities::DateFromInteger(39500)));

    // A 0 stands for no remembered day. With the entries deleted too there is no earliest one to
    // start from, and both ends fall back to today.
    Prefs::ShortPrefs(Prefs::kDataViewFirstDay) = 0;
    Prefs::ShortPrefs(Prefs::kDataViewLastDay) = 0;
    Exec(QStringLiteral("DELETE FROM DataEntryTable"));
    EXPECT_EQ(DViewSetupChoices::InitialDates(kToday), std::make_pair(kToday, kToday));
}

TEST_F(DViewSetupTest, SubSortsLeaveOutWhatTheGroupingMakesPointless)
{
    // A grouping's own field is left out of its sub-sorts, and ByProject leaves out Client as
    // well. The lists therefore differ in length and position: position 1 is Project under
    // ByClient but Category under ByProject, so a position means something only together with its
    // grouping.
    const struct {
        int group;
        QStringList subSorts;
    } cases[] = {
        {DataViewSettings::ByClient, {QStringLiteral("Date"), QStringLiteral("Project"), QStringLiteral("Category"), QStringLiteral("Employee"), QStringLiteral("Charges")}},
        {DataViewSettings::ByProject, {QStringLiteral("Date"), QStringLiteral("Category"), QStringLiteral("Employee"), QStringLiteral("Charges")}},
        {DataViewSettings::ByCategory, {QStringLiteral("Date"), QStringLiteral("Project"), QStringLiteral("Employee"), QStringLiteral("Charges"), QStringLiteral("Client")}},
        {DataViewSettings::ByTimekeeper, {QStringLiteral("Date"), QStringLiteral("Project"), QStringLiteral("Category"), QStringLiteral("Charges"), QStringLiteral("Client")}},
        {DataViewSettings::ByDate, {QStringLiteral("Project"), QStringLiteral("Category"), QStringLiteral("Employee"), QStringLiteral("Charges"), QStringLiteral("Client")}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DViewSetupChoices::SubSortItems(c.group), c.subSorts) << c.group;
}

TEST_F(DViewSetupTest, RememberedPositionsOutsideTheirListsFallBackToTheFirst)
{
    // Whether a sub-sort position is valid depends on the grouping. Position 4 is Charges in the
    // five items of ByClient, but lies one past the end of the four items of ByProject and falls
    // back to Date. Group 5 is one past the five groupings.
    const struct {
        int group, subSort;
        int openGroup;
        QString openSubSort;
    } cases[] = {
        {5, 0, DataViewSettings::ByClient, QStringLiteral("Date")},
        {-1, 0, DataViewSettings::ByClient, QStringLiteral("Date")},
        {DataViewSettings::ByProject, 4, DataViewSettings::ByProject, QStringLiteral("Date")},
        {DataViewSettings::ByClient, 4, DataViewSettings::ByClient, QStringLiteral("Charges")},
    };
    for (const auto& c : cases) {
        Prefs::BytePrefs(Prefs::kDataViewGroup) = c.group;
        Prefs::BytePrefs(Prefs::kDataViewSubSort) = c.subSort;
        const DViewSetupChoices choices;
        EXPECT_EQ(choices.Group(), c.openGroup) << c.group << " " << c.subSort;
        // With value(), a position outside the list gives an empty text, so a wrong one fails the
        // comparison and does not stop the run.
        EXPECT_EQ(choices.SubSorts().value(choices.SubSort()), c.openSubSort) << c.group << " " << c.subSort;
        // Constructing the choices also writes the corrected positions back, so the preferences no
        // longer hold a position outside its list.
        EXPECT_EQ(Prefs::BytePrefs(Prefs::kDataViewGroup), c.openGroup);
        EXPECT_EQ(Prefs::BytePrefs(Prefs::kDataViewSubSort), choices.SubSort());
    }
}

TEST_F(DViewSetupTest, TheSubsetFollowsTheGroupingsPositionWhateverItsTerm)
{
    // With the term renamed, code that picked the chooser by the popup's text would no longer find
    // "Project"; the call log at the end shows that the project chooser still opens.
    Prefs::StringPrefs(Prefs::kProjectTerm) = QStringLiteral("Matter");
    DViewSetup dialog(nullptr, kToday);

    dialog.SubsetSelectBtn()->click();
    EXPECT_EQ(dialog.Choices().Subset(), (QList<int>{3, 1}));

    // Another grouping drops the subset and rebuilds the sub-sorts.
    dialog.GroupPop()->setCurrentIndex(DataViewSettings::ByProject);
    EXPECT_EQ(dialog.GroupPop()->currentText(), QStringLiteral("Matter"));
    EXPECT_TRUE(dialog.Choices().Subset().isEmpty());
    EXPECT_EQ(items(dialog.SubSortPop()), (QStringList{QStringLiteral("Date"), QStringLiteral("Category"), QStringLiteral("Employee"), QStringLiteral("Charges")}));
    EXPECT_EQ(Prefs::BytePrefs(Prefs::kDataViewGroup), DataViewSettings::ByProject);
    dialog.SubsetSelectBtn()->click();

    dialog.GroupPop()->setCurrentIndex(DataViewSettings::ByCategory);
    dialog.SubsetSelectBtn()->click();
    dialog.GroupPop()->setCurrentIndex(DataViewSettings::ByTimekeeper);
    // A cancelled chooser leaves no subset.
    dialog.SubsetSelectBtn()->click();
    // Without a scripted answer the chooser counts as cancelled. The {3, 1} chosen just before
    // under the same grouping must go too, or the user would report on a subset they believed
    // dropped.
    dialogs->chooseMany = nullptr;
    dialog.SubsetSelectBtn()->click();
    EXPECT_TRUE(dialog.Choices().Subset().isEmpty());

    // Grouping by date offers no list to choose from, so the button is disabled.
    dialog.GroupPop()->setCurrentIndex(DataViewSettings::ByDate);
    EXPECT_FALSE(dialog.SubsetSelectBtn()->isEnabled());
    // One call for each click, in order. Employees stands twice: once for the answered chooser and
    // once for the cancelled one.
    EXPECT_EQ(dialogs->calls, (QStringList{
                                  QStringLiteral("Clients 1: Choose clients to include in report"),
                                  QStringLiteral("Projects 1 0 -1: Choose projects to include in report"),
                                  QStringLiteral("Categories: Choose billing categories to include in report"),
                                  QStringLiteral("Employees: Choose timekeepers to include in report"),
                                  QStringLiteral("Employees: Choose timekeepers to include in report"),
                              }));
}

TEST_F(DViewSetupTest, OkHandsOnTheChoicesAsTheyStandAndRemembersTheDates)
{
    DViewSetup dialog(nullptr, kToday);
    // The grouping has to be set before the sub-sort and the subset, because changing it rebuilds
    // the one and drops the other.
    dialog.IncludePop()->setCurrentIndex(DataViewSettings::NotExported);
    dialog.GroupPop()->setCurrentIndex(DataViewSettings::ByCategory);
    // Under ByCategory the items are Date, Project, Employee, Charges and Client, so position 3 is
    // Charges. Under ByClient the same position would be Employee.
    dialog.SubSortPop()->setCurrentIndex(3);
    dialog.SubsetSelectBtn()->click();
    // A start after the end passes unchanged.
    const QDate first(2024, 3, 31);
    const QDate last(2024, 2, 29);
    dialog.Dates()->initDates(first, last);

    dialog.btns_HandleOKPress();
    ASSERT_TRUE(dialog.Result());
    DataViewSettings expected;
    expected.include = DataViewSettings::NotExported;
    expected.group = DataViewSettings::ByCategory;
    expected.sort = DataViewSettings::SubSort::Charges;
    expected.first = first;
    expected.last = last;
    expected.subset = {3, 1};
    EXPECT_EQ(*dialog.Result(), expected);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(Prefs::ShortPrefs(Prefs::kDataViewFirstDay), Utilities::DateInteger(first));
    EXPECT_EQ(Prefs::ShortPrefs(Prefs::kDataViewLastDay), Utilities::DateInteger(last));
    EXPECT_EQ(Prefs::BytePrefs(Prefs::kDataViewInclude), DataViewSettings::NotExported);
    // What is remembered is the position in the popup, which is read again together with the
    // remembered grouping.
    EXPECT_EQ(Prefs::BytePrefs(Prefs::kDataViewSubSort), 3);
}

TEST_F(DViewSetupTest, SubSortsAreKnownByTheirItemWhateverTheTermsSay)
{
    using SubSort = DataViewSettings::SubSort;
    // Terms renamed, one of them to another item's default word.
    Prefs::StringPrefs(Prefs::kProjectTerm) = QStringLiteral("Matter");
    Prefs::StringPrefs(Prefs::kEmployeeTerm) = QStringLiteral("Staff");
    // The text "Date" now stands at position 3 for charges, while the real date item reads "Day".
    // A lookup by text would sort by the wrong field.
    Prefs::StringPrefs(Prefs::kChargesTerm) = QStringLiteral("Date");
    Prefs::StringPrefs(Prefs::kDateTerm) = QStringLiteral("Day");
    DViewSetup dialog(nullptr, kToday);
    dialog.GroupPop()->setCurrentIndex(DataViewSettings::ByCategory);
    EXPECT_EQ(items(dialog.SubSortPop()), (QStringList{QStringLiteral("Day"), QStringLiteral("Matter"), QStringLiteral("Staff"), QStringLiteral("Date"), QStringLiteral("Client")}));
    // These follow the sub-sort order of ByCategory, the grouping chosen above, and must change
    // along with it.
    const SubSort kinds[] = {SubSort::Date, SubSort::Project, SubSort::Timekeeper, SubSort::Charges, SubSort::Client};
    for (int position = 0; position < 5; ++position) {
        dialog.SubSortPop()->setCurrentIndex(position);
        // Each item carries its kind as data beside its text, and the accepted settings must name
        // that same kind. The empty arguments will do because only the sort is looked at.
        EXPECT_EQ(dialog.SubSortPop()->currentData().toInt(), static_cast<int>(kinds[position])) << position;
        EXPECT_EQ(dialog.Choices().Accept({}, {}).sort, kinds[position]) << position;
    }
}

// The date range reaches the viewer in the locale of many servers too, and
// a date that cannot be read is told, never dropped from the range.
TEST_F(DViewSetupTest, TheRangeHoldsUnderThePlainLocaleAndAnUnreadableDateIsTold)
{
    for (const char* name : {"C", "en_US"}) {
        SCOPED_TRACE(name);
        // The default locale reaches only QLocale objects made later, so it is set, and the
        // symbols of the previous one forgotten, before a dialog is built.
        QLocale::setDefault(QLocale(QString::fromLatin1(name)));
        Utilities::ForgetLocaleSymbols();
        DViewSetup dialog(nullptr, kToday);
        // The fifth of January is a telling date: with day and month exchanged it would come back
        // as the first of May.
        dialog.Dates()->initDates(QDate(2024, 1, 5), QDate(2024, 2, 29));
        dialog.btns_HandleOKPress();
        ASSERT_TRUE(dialog.Result());
        EXPECT_EQ(dialog.Result()->first, QDate(2024, 1, 5));
        EXPECT_EQ(dialog.Result()->last, QDate(2024, 2, 29));

        DViewSetup typed(nullptr, kToday);
        // The text has the form of a date, but February has no day 30, so it must be refused and
        // not moved to a neighbouring day.
        typed.Dates()->dFld(1)->setText(QStringLiteral("2/30/2024"));
        // The prompter gathers messages over both locales, so the count is taken first and exactly
        // one more is expected.
        const int asked = static_cast<int>(prompter->Messages().size());
        typed.btns_HandleOKPress();
        EXPECT_FALSE(typed.Result());
        ASSERT_EQ(prompter->Messages().size(), asked + 1);
        // The message quotes the text as typed and adds a sample in the current locale's form. In
        // a sample of 31 January the 31 cannot be a month, so it shows which part comes first.
        EXPECT_EQ(prompter->Messages().last(),
                  QStringLiteral("\u201C" "2/30/2024\u201D is not a date. Please type a date such as %1.")
                      .arg(Utilities::ShortDateText(QDate(2024, 1, 31))));
    }
}

TEST_F(DViewSetupTest, CancelKeepsTheListChoicesButNotTheDates)
{
    {
        // The inner block destroys this dialog before the next one opens, so what the second shows
        // comes from the preferences alone.
        DViewSetup dialog(nullptr, kToday);
        dialog.GroupPop()->setCurrentIndex(DataViewSettings::ByTimekeeper);
        dialog.Dates()->initDates(QDate(2020, 1, 1), QDate(2020, 1, 31));
        dialog.btns()->CancelBtn()->click();
        EXPECT_FALSE(dialog.Result());
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
    // A grouping is stored as soon as the popup changes, but the days are stored only by OK, so
    // this one still reads 0 after the cancel.
    EXPECT_EQ(Prefs::ShortPrefs(Prefs::kDataViewFirstDay), 0);
    const DViewSetup reopened(nullptr, kToday);
    EXPECT_EQ(reopened.GroupPop()->currentText(), QStringLiteral("Employee"));
    EXPECT_EQ(reopened.Dates()->EndDate(), kToday);
}

TEST_F(DViewSetupTest, InitShowsAFreshModalDialogAndAnswersItsOk)
{
    // The call to init does not return until its dialog closes, so the click has to be queued
    // beforehand. The zero timer fires once the dialog's event loop runs, and the search picks the
    // visible setup window.
    QTimer::singleShot(0, [] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* setup = qobject_cast<DViewSetup*>(window); setup && setup->isVisible())
                setup->btns()->OKBtn()->click();
        }
    });
    const std::optional<DataViewSettings> settings = DViewSetup::init();
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->group, DataViewSettings::ByClient);
    // No date is given to init, so the end of the range follows the clock and is left unchecked.
    EXPECT_EQ(settings->first, Utilities::DateFromInteger(39990));
}
