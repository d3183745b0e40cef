// The column order of the tab-delimited export: the saved order, the
// columns left out and the dialog that edits them.
#include "core/Prefs.h"
#include "transfer/ColumnOrderWin.h"
#include "transfer/Order.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QList<int> range(int from, int to)
{
    QList<int> columns;
    for (int c = from; c <= to; ++c)
        columns << c;
    return columns;
}

QString joined(const QList<int>& columns)
{
    QStringList numbers;
    for (int c : columns)
        numbers << QString::number(c);
    return numbers.join(QLatin1Char('\t'));
}

class OrderTest : public ::testing::Test {
protected:
    OrderTest() { Prefs::ResetArrays(); }
    ~OrderTest() override { Prefs::ResetArrays(); }
};

} // namespace

TEST_F(OrderTest, ShortOrDamagedSavedOrdersGiveEveryColumn)
{
    Prefs::ShowFldPrefs(Prefs::ExportColumnLeftOut(8)) = true;
    struct Case {
        QString saved;
        QList<int> order;
        QList<int> run;
    } cases[] = {
        {QString(), range(1, 22), range(1, 22)},
        {joined(range(1, 9)), range(1, 22), range(1, 22)},
        // Ten columns are enough; the others are then neither listed nor written.
        {joined(range(1, 10)), range(1, 10), QList<int>{1, 2, 3, 4, 5, 6, 7, 9, 10}},
        {QStringLiteral("6\t1\t2\t3\t4\t5\t7\t8\t9\t10\t99\t6\tx"), QList<int>{6, 1, 2, 3, 4, 5, 7, 8, 9, 10},
         QList<int>{6, 1, 2, 3, 4, 5, 7, 9, 10}},
    };
    for (const Case& c : cases) {
        Prefs::StringPrefs(Prefs::kExportColumnOrder) = c.saved;
        Order::LoadOrderArray();
        EXPECT_EQ(Order::OrderArr(), c.order) << c.saved.toStdString();
        EXPECT_EQ(Order::RunOrder(), c.run) << c.saved.toStdString();
    }
}

TEST_F(OrderTest, DialogSavesTheDraggedOrderAndTicksAndCancelKeepsThem)
{
    Prefs::BoolPrefs(Prefs::kLegalTerms) = true;
    Order::LoadOrderArray();
    ColumnOrderWin window;
    QListWidget* list = window.lb();
    ASSERT_EQ(list->count(), 22);
    EXPECT_EQ(list->item(1)->text(), QStringLiteral("Matter"));

    // Untick Notes and move Date to the top, then cancel.
    list->item(7)->setCheckState(Qt::Unchecked);
    list->insertItem(0, list->takeItem(5));
    window.findChild<QPushButton*>(QStringLiteral("pb1"))->click();
    EXPECT_TRUE(Prefs::StringPrefs(Prefs::kExportColumnOrder).isEmpty());
    EXPECT_EQ(Order::RunOrder(), range(1, 22));

    window.findChild<QPushButton*>(QStringLiteral("pb0"))->click();
    QList<int> expected{6, 1, 2, 3, 4, 5};
    expected << range(7, 22);
    EXPECT_EQ(Prefs::StringPrefs(Prefs::kExportColumnOrder), joined(expected));
    EXPECT_TRUE(Prefs::ShowFldPrefs(Prefs::ExportColumnLeftOut(8)));
    EXPECT_EQ(Order::OrderArr(), expected);
    expected.removeOne(8);
    EXPECT_EQ(Order::RunOrder(), expected);

    // Opened again, it lists the saved order with Notes unticked.
    ColumnOrderWin again;
    EXPECT_EQ(again.lb()->item(0)->text(), QStringLiteral("Date"));
    EXPECT_EQ(again.lb()->item(7)->checkState(), Qt::Unchecked);
}

TEST_F(OrderTest, CtrlUpAndDownMoveTheSelectedColumnAndSaveHandsTheOrderBack)
{
    Order::LoadOrderArray();
    ColumnOrderWin window;
    window.show();
    QListWidget* list = window.lb();
    list->setFocus();
    // Select the sixth column (Date) from the keyboard.
    QTest::keyClick(list, Qt::Key_Home);
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(list, Qt::Key_Down);
    ASSERT_EQ(list->currentRow(), 5);

    struct Step {
        Qt::Key key;
        int times;
        int rowAfter;
    } steps[] = {
        {Qt::Key_Up, 2, 3},   // Date above columns 4 and 5
        {Qt::Key_Up, 5, 0},   // to the top, and no further
        {Qt::Key_Down, 1, 1}, // back below column 1
    };
    for (const Step& step : steps) {
        for (int i = 0; i < step.times; ++i)
            QTest::keyClick(list, step.key, Qt::ControlModifier);
        EXPECT_EQ(list->currentRow(), step.rowAfter);
        EXPECT_TRUE(list->currentItem()->isSelected());
        EXPECT_EQ(list->currentItem()->text(), QStringLiteral("Date"));
    }
    // The last row goes no further down.
    QTest::keyClick(list, Qt::Key_End);
    QTest::keyClick(list, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(list->currentRow(), 21);

    window.findChild<QPushButton*>(QStringLiteral("pb0"))->click();
    QList<int> expected{1, 6, 2, 3, 4, 5};
    expected << range(7, 22);
    EXPECT_EQ(Order::OrderArr(), expected);
    EXPECT_EQ(Prefs::StringPrefs(Prefs::kExportColumnOrder), joined(expected));
}
