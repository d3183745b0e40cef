/*
 * Exercises a small note that closes itself after a delay and a list of colours whose rows can be
 * changed by a double click. The note is tested through its timer: one test shortens the delay and
 * runs the event loop until the owner has been told, another stops the timer to measure the note
 * in peace. The colour list is filled from the preferences, and a picker function given by the
 * test stands in for the colour dialog. A confirmed colour travels from the picker to the row, out
 * through SaveColor and into the preferences.
 */
#include "UiTestSupport.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/UtilitiesNumbers.h"
#include "ui/cColorList.h"
#include "ui/infoWin.h"

#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Records how often it was told and whether the note was already hidden by then. The QPointer
// turns null if the note is deleted first, and closedBeforeTold then stays false.
struct CountingReceiver : InfoWinCloseReceiver {
    QPointer<infoWin> popUp;
    int told = 0;
    bool closedBeforeTold = false;
    void InfoWinClosing() override
    {
        ++told;
        closedBeforeTold = popUp && !popUp->isVisible();
        popUp = nullptr;
    }
};

// Sets 0 again in the destructor, so the short delay ends with the test even when an assertion
// leaves it early.
struct ShortDelay {
    ShortDelay() { InfoCloseTimer::SetDelayForTesting(10); }
    ~ShortDelay() { InfoCloseTimer::SetDelayForTesting(0); }
};

} // namespace

TEST(infoWin, SitsBelowAndLeftOfThePointer)
{
    EXPECT_EQ(infoWin::PlaceFor(QPoint(500, 300)), QPoint(480, 320));
}

// The pop-up closes by itself and only then tells its owner; without an
// owner it still closes.
TEST(infoWin, ClosesItselfAndTellsItsOwner)
{
    ShortDelay delay;
    CountingReceiver receiver;
    // Nothing here deletes the note, since it deletes itself after closing, as the second half of
    // the test shows.
    receiver.popUp = new infoWin(QStringLiteral("$1,234.50"), &receiver);
    EXPECT_TRUE(receiver.popUp->isVisible());
    EXPECT_EQ(receiver.popUp->label()->text(), QStringLiteral("$1,234.50"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return receiver.told > 0; }, 3000));
    EXPECT_EQ(receiver.told, 1);
    EXPECT_TRUE(receiver.closedBeforeTold);

    QPointer<infoWin> alone = new infoWin(QStringLiteral("12.5 h"), nullptr);
    // Without an owner there is no call to count. A null QPointer proves that the note was
    // destroyed and not merely hidden.
    EXPECT_TRUE(QTest::qWaitFor([&] { return alone.isNull(); }, 3000));
}

// A text longer than the note is cut off: the note keeps its size.
TEST(infoWin, NeverGrowsToItsText)
{
    infoWin shortNote(QStringLiteral("12.5 h"), nullptr);
    // The note lives on the stack, so its timer must not run out and have it delete itself.
    shortNote.Closer()->stop();
    infoWin longNote(QStringLiteral("First line\nSecond line\nThird line\nFourth line"), nullptr);
    longNote.Closer()->stop();
    UiTest::ApplyLayouts(shortNote);
    UiTest::ApplyLayouts(longNote);
    EXPECT_EQ(longNote.size(), shortNote.size());
    // heightForWidth is the height the text would need at this width; a smaller label means that
    // lines are cut off.
    EXPECT_LT(longNote.label()->height(), longNote.label()->heightForWidth(longNote.label()->width()));
}

TEST(cColorList, RowsNamedAndPaintedByTheirColours)
{
    cColorList list;
    const QList<QColor> colors = ChartColors::Load();
    ASSERT_EQ(colors.size(), Prefs::kChartColorCount);
    list.init(colors);
    ASSERT_EQ(list.count(), 15);
    for (int i = 0; i < list.count(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(list.item(i)->text(), QStringLiteral("Color %1").arg(i + 1));
        EXPECT_EQ(list.item(i)->background().color(), colors[i]);
    }
    // A second init replaces the rows instead of adding to them: 15 become 2, then none.
    list.init({Qt::red, Qt::blue});
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(list.colArr(), (QList<QColor>{Qt::red, Qt::blue}));
    list.init({});
    EXPECT_EQ(list.count(), 0);
}

// A double click on a row asks for a colour starting at the row's own; a
// confirmed one repaints the row, leaves nothing selected and reaches the
// preferences; a cancelled one changes nothing; below the last row nothing
// is asked.
TEST(cColorList, DoubleClickPicksANewColour)
{
    // Kept because the test overwrites this preference, and put back in the last line.
    const double before = Prefs::DoublePrefs(Prefs::ChartColor(2));
    cColorList list;
    list.resize(200, 600);
    list.init(ChartColors::Load());
    list.show();
    QObject::connect(&list, &cColorList::SaveColor, &list, &ChartColors::Store);
    QSignalSpy saved(&list, &cColorList::SaveColor);
    QList<QColor> startedAt;
    QStringList prompts;
    bool confirm = false;
    // The colour is passed by reference and serves both ways: it arrives as the row's own and
    // leaves as the choice. The lambda reads confirm at each call, so changing the variable later
    // changes the answer.
    list.SetColorPicker([&](QColor& color, const QString& prompt, QWidget*) {
        startedAt << color;
        prompts << prompt;
        if (confirm)
            color = QColor(0x12, 0x34, 0x56);
        return confirm;
    });
    const QList<QColor> original = list.colArr();
    // visualItemRect counts in viewport coordinates, which is why the clicks are sent to the
    // viewport.
    const QPoint row2 = list.visualItemRect(list.item(2)).center();

    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, row2);
    ASSERT_EQ(startedAt.size(), 1);
    EXPECT_EQ(startedAt[0], original[2]);
    EXPECT_EQ(prompts[0], QStringLiteral("Select a color"));
    EXPECT_EQ(list.colArr(), original);
    EXPECT_EQ(saved.count(), 0);

    confirm = true;
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, row2);
    EXPECT_EQ(list.colArr()[2], QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(list.item(2)->background().color(), QColor(0x12, 0x34, 0x56));
    EXPECT_TRUE(list.selectedItems().isEmpty());
    ASSERT_EQ(saved.count(), 1);
    // The signal carries the row counted from 0, the same number that selects the preference.
    EXPECT_EQ(saved.at(0).at(0).toInt(), 2);
    EXPECT_EQ(Prefs::DoublePrefs(Prefs::ChartColor(2)), Utilities::ColorToNum(QColor(0x12, 0x34, 0x56)));

    list.init({Qt::red});
    // With a single row left, a point 5 pixels above the bottom lies on no row. The picker count
    // stays at the 2 of the earlier double clicks.
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, QPoint(10, list.viewport()->height() - 5));
    EXPECT_EQ(startedAt.size(), 2);
    Prefs::DoublePrefs(Prefs::ChartColor(2)) = before;
}
