/*
 * Tests the list and pop-up controls by filling them, then choosing rows by call, key or mouse and
 * reading back the selection. The pop-ups are checked for which row they take when a name or size
 * is missing, and for how often they report a change. Typing is simulated key by key, and for the
 * type-ahead list the clock is replaced too, so pauses are set by hand. The helpers at the top
 * supply stored markups for the length of one test and gather a combo box's rows for comparison.
 */
#include "UiTestSupport.h"
#include "support/ScriptedPrompter.h"
#include "ui/AutoTypeComboBox.h"
#include "ui/KeyList.h"
#include "ui/MarkupPop.h"
#include "ui/NoSortListBox.h"
#include "ui/SizePopupMenu.h"
#include "ui/Ticks.h"
#include "ui/iCalCalendarPop.h"

#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Stored markups for the pop-ups of one test; none again afterwards.
class Markups {
public:
    // The lambda keeps its own copy of the markups, so the source stays valid however often a
    // pop-up asks. The destructor installs an empty source, and later tests start with none.
    explicit Markups(std::vector<MarkupChoice> markups)
    {
        MarkupPop::SetMarkupSource([markups] { return markups; });
    }
    ~Markups() { MarkupPop::SetMarkupSource({}); }
};

// Collects the row texts in order, so that one comparison checks number, order and wording.
QStringList rows(const QComboBox& box)
{
    QStringList texts;
    for (int i = 0; i < box.count(); ++i)
        texts << box.itemText(i);
    return texts;
}

} // namespace

TEST(MarkupPop, NoStoredMarkupsShowsOnlyNoMarkup)
{
    MarkupPop pop;
    pop.BuildList();
    // With nothing stored there is no separator either, just the one row.
    EXPECT_EQ(rows(pop), QStringList{QStringLiteral("No markup")});
    EXPECT_EQ(pop.currentIndex(), 0);
    EXPECT_TRUE(pop.Inited());
}

TEST(MarkupPop, ListsMarkupsAndKeepsFractionalPercentages)
{
    Markups stored({{3, QStringLiteral("Alpha"), 12.5}, {7, QStringLiteral("beta"), 10}});
    MarkupPop pop;
    // Starts as true so that the later false proves two things: Open was emitted, and Inited was
    // still false at that moment.
    bool initedAtOpen = true;
    QObject::connect(&pop, &MarkupPop::Open, [&] { initedAtOpen = pop.Inited(); });
    QSignalSpy changes(&pop, &MarkupPop::Change);
    pop.show();

    // The rows are No markup, a separator, Alpha and beta, so the first stored markup is at 2 and
    // not at 1. The test stops on a wrong count because the next lines rely on these positions.
    ASSERT_EQ(pop.count(), 4);
    EXPECT_EQ(pop.itemText(0), QStringLiteral("No markup"));
    EXPECT_EQ(pop.itemData(1, Qt::AccessibleDescriptionRole).toString(), QStringLiteral("separator"));
    EXPECT_EQ(pop.itemText(2), QStringLiteral("Alpha"));
    EXPECT_EQ(pop.itemData(3).toInt(), 7);
    EXPECT_FALSE(initedAtOpen);
    // Filling the list while it is shown does not count as a change by the user.
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(pop.GetPercentage(), 0);

    pop.setCurrentIndex(2);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_DOUBLE_EQ(pop.GetPercentage(), 12.5);
    EXPECT_EQ(pop.markupListName, QStringLiteral("Alpha"));

    pop.setCurrentIndex(0);
    EXPECT_EQ(pop.GetPercentage(), 0);
    EXPECT_EQ(pop.markupListName, QStringLiteral("No markup"));
    UiTest::Picture(pop, QStringLiteral("MarkupPop"));
}

TEST(MarkupPop, SetListAndInitMatchWithoutCase)
{
    Markups stored({{3, QStringLiteral("Alpha"), 12.5}, {7, QStringLiteral("beta"), 10}});
    MarkupPop pop;
    pop.BuildList();

    pop.SetList(QStringLiteral("BETA"));
    EXPECT_EQ(pop.currentIndex(), 3);
    EXPECT_DOUBLE_EQ(pop.GetPercentage(), 10);
    // The name is kept as it was given, not as the row spells it.
    EXPECT_EQ(pop.markupListName, QStringLiteral("BETA"));

    // An unknown name is remembered although the row stays at 3, so name and row can differ. An
    // empty name, tried next, is ignored and changes neither.
    pop.SetList(QStringLiteral("Gone"));
    EXPECT_EQ(pop.currentIndex(), 3);
    EXPECT_EQ(pop.markupListName, QStringLiteral("Gone"));

    pop.SetList(QString());
    EXPECT_EQ(pop.markupListName, QStringLiteral("Gone"));

    pop.init(QStringLiteral("alpha"));
    EXPECT_EQ(pop.currentIndex(), 2);
    pop.init(QStringLiteral("nothing"));
    EXPECT_EQ(pop.currentIndex(), 2);
}

TEST(SizePopupMenu, FillsAndChoosesTheSize)
{
    const QString reportSizes = QStringLiteral("9,10,11,12,13,14,15,16,18,20");
    struct Case {
        const char* name;
        int size;
        QString sizes;
        int rowCount;
        const char* chosen;
        const char* last;
    };
    // Size 15 is not in the default list, so the choice falls to 7, yet DefaultSize still holds
    // 15. The title list adds 7 sizes to the 10 of the report list, which makes 17 rows.
    const Case cases[] = {
        {"default list", 12, QString(), 14, "12", "72"},
        {"no such size", 15, QString(), 14, "7", "72"},
        {"report list", 13, reportSizes, 10, "13", "20"},
        {"title list", 30, reportSizes + QStringLiteral(",24,26,28,30,32,34,36"), 17, "30", "36"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SizePopupMenu sizes;
        sizes.init(c.size, c.sizes);
        EXPECT_EQ(sizes.count(), c.rowCount);
        EXPECT_EQ(sizes.currentText(), QString::fromLatin1(c.chosen));
        EXPECT_EQ(sizes.itemText(sizes.count() - 1), QString::fromLatin1(c.last));
        EXPECT_EQ(sizes.DefaultSize, c.size);
    }

    SizePopupMenu sizes;
    sizes.init(12, QString());
    // Unlike init, SetSize leaves the choice alone when the size is missing: 17 keeps 12.
    sizes.SetSize(17);
    EXPECT_EQ(sizes.currentText(), QStringLiteral("12"));
    sizes.SetSize(24);
    EXPECT_EQ(sizes.currentText(), QStringLiteral("24"));
}

TEST(AutoTypeComboBox, CompletesToTheFirstMatchingRow)
{
    AutoTypeComboBox box;
    box.addItems({QStringLiteral("PT"), QStringLiteral("AS"), QStringLiteral("OC"), QStringLiteral("LA"),
                  QStringLiteral("OT")});
    // A combo box selects its first row when rows are added to an empty one, so PT would already
    // stand there before the key is pressed.
    box.setEditText(QString());
    QTest::keyClick(&box, Qt::Key_P);
    EXPECT_EQ(box.currentText(), QStringLiteral("PT"));

    box.setEditText(QStringLiteral("O"));
    // The typed t is joined to the O in the field, and "Ot" matches OT without regard to case,
    // passing over OC.
    EXPECT_TRUE(box.Complete(QStringLiteral("t")));
    EXPECT_EQ(box.currentText(), QStringLiteral("OT"));

    box.setEditText(QString());
    QTest::keyClick(&box, Qt::Key_Z);
    // With no matching row the typed letter stays as it is.
    EXPECT_EQ(box.currentText(), QStringLiteral("z"));

    EXPECT_EQ(box.IndexOf(QStringLiteral("oc")), 2);
    EXPECT_EQ(box.IndexOf(QStringLiteral("XX")), -1);
}

TEST(KeyList, TypeAheadWithHalfSecondPause)
{
    // Time stands still unless ticks.now is moved, so the pauses are exact and the test does not
    // wait.
    FakeTicks ticks;
    KeyList list;
    for (const char* text : {"Apple", "Banana", "Bread", "Cherry", "Rose"})
        list.addTopLevelItem(new QTreeWidgetItem(QStringList{QString::fromLatin1(text)}));
    auto chosen = [&] { return list.currentItem() ? list.currentItem()->text(0) : QString(); };

    QTest::keyClick(&list, Qt::Key_B);
    EXPECT_EQ(chosen(), QStringLiteral("Banana"));
    // 10 ticks are within the pause, so r joins b and "br" moves on from Banana to Bread.
    ticks.now += 10;
    QTest::keyClick(&list, Qt::Key_R);
    EXPECT_EQ(chosen(), QStringLiteral("Bread"));
    EXPECT_EQ(list.gLastTypedEntry, QStringLiteral("br"));

    // Keys below code 32 leave the prefix alone.
    QTest::keyClick(&list, Qt::Key_Up);
    QTest::keyClick(&list, Qt::Key_Backspace);
    EXPECT_EQ(list.gLastTypedEntry, QStringLiteral("br"));

    // 31 ticks exceed the limit of 30, so r starts a new prefix and finds Rose instead of
    // extending "br".
    ticks.now += 31;
    QTest::keyClick(&list, Qt::Key_R);
    EXPECT_EQ(list.gLastTypedEntry, QStringLiteral("r"));
    EXPECT_EQ(chosen(), QStringLiteral("Rose"));

    ticks.now += 31;
    QTest::keyClick(&list, Qt::Key_Z);
    // No row starts with z, and the selection stays where it was.
    EXPECT_EQ(chosen(), QStringLiteral("Rose"));

    // Exactly 30 ticks is no pause yet.
    ticks.now += 40;
    QTest::keyClick(&list, Qt::Key_C);
    ticks.now += 30;
    QTest::keyClick(&list, Qt::Key_H);
    EXPECT_EQ(list.gLastTypedEntry, QStringLiteral("ch"));
    EXPECT_EQ(chosen(), QStringLiteral("Cherry"));

    // The owner sees the key first and may keep it.
    list.SetKeyDownHandler([](const QString& key) { return key == QStringLiteral("a"); });
    ticks.now += 40;
    QTest::keyClick(&list, Qt::Key_A);
    // The handler returned true for this key. Without it, 40 ticks would have started the new
    // prefix "a".
    EXPECT_EQ(list.gLastTypedEntry, QStringLiteral("ch"));

    KeyList empty;
    QTest::keyClick(&empty, Qt::Key_A);
    EXPECT_EQ(empty.currentItem(), nullptr);
}

TEST(NoSortListBox, HeaderClicksNeverReorder)
{
    NoSortListBox list;
    list.setHeaderLabels({QStringLiteral("Name")});
    // The order b, c, a is neither rising nor falling, and sorting either way would replace b in
    // the first row. Two clicks cover both directions.
    for (const char* text : {"b", "c", "a"})
        list.addTopLevelItem(new QTreeWidgetItem(QStringList{QString::fromLatin1(text)}));
    list.resize(200, 120);
    list.show();
    QHeaderView* header = list.header();
    for (int i = 0; i < 2; ++i)
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(10, header->height() / 2));
    EXPECT_EQ(list.topLevelItem(0)->text(0), QStringLiteral("b"));
    EXPECT_EQ(list.topLevelItem(2)->text(0), QStringLiteral("a"));
    EXPECT_EQ(header->sortIndicatorSection(), -1);

    QSignalSpy selectAll(&list, &NoSortListBox::SelectAll);
    EXPECT_TRUE(list.MenuHandler(QStringLiteral("EditSelectAll")));
    // False tells the caller that the command was not handled here; the signal count shows that it
    // had no effect either.
    EXPECT_FALSE(list.MenuHandler(QStringLiteral("EditCopy")));
    EXPECT_EQ(selectAll.count(), 1);
    UiTest::Picture(list, QStringLiteral("NoSortListBox"));
}

TEST(iCalCalendarPop, KeepsTheOwnersRowsAndPassesChangesOn)
{
    iCalCalendarPop pop;
    QSignalSpy changes(&pop, &iCalCalendarPop::Change);
    pop.init(QStringLiteral("Work"));
    EXPECT_EQ(pop.count(), 0);
    pop.addItems({QStringLiteral("Home"), QStringLiteral("Work")});
    pop.setCurrentIndex(1);
    // Adding rows to an empty combo box selects the first, which is one change, and choosing Work
    // is the other.
    EXPECT_EQ(changes.count(), 2);
}
