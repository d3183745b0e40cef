#include "data/DetailItem.h"

#include "core/UtilitiesDates.h"
#include "SmallListsTestFile.h"

#include <QDate>
#include <gtest/gtest.h>

TEST(DetailItem, ConstructorTakesTheMomentOrNow)
{
    const double before = DetailItem::CurrentSeconds();
    const DetailItem now(5, QStringLiteral("Call"), 0);
    const double after = DetailItem::CurrentSeconds();
    EXPECT_GE(now.SaveSecs, before);
    EXPECT_LE(now.SaveSecs, after);
    EXPECT_EQ(now.entryID, 5);
    EXPECT_EQ(now.DetailText, QStringLiteral("Call"));

    for (const double moment : {1.0, 3'700'000'000.5, -86400.0}) {
        const DetailItem given(-7, QStringLiteral("x"), moment);
        EXPECT_DOUBLE_EQ(given.SaveSecs, moment);
        EXPECT_EQ(given.entryID, -7);
    }
}

TEST(DetailItem, CurrentSecondsCountFrom1904LikeDayNumbers)
{
    const qint32 dayBefore = Utilities::DateInteger(QDate::currentDate());
    const auto day = static_cast<qint32>(DetailItem::CurrentSeconds() / 86400.0);
    const qint32 dayAfter = Utilities::DateInteger(QDate::currentDate());
    EXPECT_TRUE(day == dayBefore || day == dayAfter) << day << " " << dayBefore;
}

TEST(DetailItem, NewDetailItemReadsTheCurrentRow)
{
    SmallListsTestFile file;
    // Keyed by save moment; a daily-log entry's key is its negated id.
    file.Exec(QStringLiteral("INSERT INTO TaskTable (tsk_id, tsk_EntryID, tsk_SaveSecs, tsk_Task) VALUES "
                             "(1, 12, 3700000000, ?), (2, -4, 0, ?), (3, 12, 3700000001.25, NULL)"),
              {QStringLiteral("Call O'Brien\tabout 100%_:ü"), QStringLiteral("Daily log")});
    auto rs = file.db->DBSelect(QStringLiteral("SELECT * FROM TaskTable ORDER BY tsk_id"));
    ASSERT_TRUE(rs);

    const auto first = DetailItem::NewDetailItem(rs.get());
    ASSERT_TRUE(first);
    EXPECT_EQ(first->entryID, 12);
    EXPECT_DOUBLE_EQ(first->SaveSecs, 3'700'000'000.0);
    EXPECT_EQ(first->DetailText, QStringLiteral("Call O'Brien\tabout 100%_:ü"));
    // The cursor stays where it was.
    EXPECT_EQ(rs->Field(QStringLiteral("tsk_id")).toInt(), 1);

    rs->MoveNext();
    const auto dailyLog = DetailItem::NewDetailItem(rs.get());
    ASSERT_TRUE(dailyLog);
    EXPECT_EQ(dailyLog->entryID, -4);
    // A stored moment of 0 stays 0.
    EXPECT_EQ(dailyLog->SaveSecs, 0.0);

    rs->MoveNext();
    const auto noText = DetailItem::NewDetailItem(rs.get());
    ASSERT_TRUE(noText);
    EXPECT_TRUE(noText->DetailText.isEmpty());
    EXPECT_DOUBLE_EQ(noText->SaveSecs, 3'700'000'001.25);

    rs->MoveNext();
    EXPECT_FALSE(DetailItem::NewDetailItem(rs.get()));
    EXPECT_FALSE(DetailItem::NewDetailItem(nullptr));
}

TEST(DetailItem, NewDetailItemNeedsAllThreeColumns)
{
    SmallListsTestFile file;
    file.Exec(QStringLiteral("INSERT INTO TaskTable (tsk_id, tsk_EntryID, tsk_SaveSecs, tsk_Task) VALUES "
                             "(1, 12, 1, 'a'), (2, 13, 2, 'b')"));
    for (const char* columns : {"tsk_EntryID, tsk_Task", "tsk_SaveSecs, tsk_Task", "tsk_EntryID, tsk_SaveSecs"}) {
        auto rs = file.db->DBSelect(QStringLiteral("SELECT %1 FROM TaskTable").arg(QString::fromLatin1(columns)));
        ASSERT_TRUE(rs);
        for (; !rs->AtEnd(); rs->MoveNext())
            EXPECT_FALSE(DetailItem::NewDetailItem(rs.get())) << columns;
    }
}

TEST(DetailItem, TheSaveMomentIdentifiesTheRow)
{
    SmallListsTestFile file;
    const DetailItem detail(-9, QStringLiteral("Daily"), 3'700'000'123.0);
    file.Exec(QStringLiteral("INSERT INTO TaskTable (tsk_EntryID, tsk_SaveSecs, tsk_Task) VALUES (?, ?, ?)"),
              {detail.entryID, detail.SaveSecs, detail.DetailText});
    // A second detail of the same moment is refused by the table.
    EXPECT_FALSE(file.db->Execute(QStringLiteral("INSERT INTO TaskTable (tsk_EntryID, tsk_SaveSecs, tsk_Task) "
                                                 "VALUES (3, ?, 'other')"),
                                  {detail.SaveSecs}));
    auto rs = file.db->DBSelect(QStringLiteral("SELECT * FROM TaskTable WHERE tsk_SaveSecs = ?"), {detail.SaveSecs});
    ASSERT_TRUE(rs);
    ASSERT_EQ(rs->RecordCount(), 1);
    const auto read = DetailItem::NewDetailItem(rs.get());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->entryID, -9);
    EXPECT_EQ(read->DetailText, QStringLiteral("Daily"));
    EXPECT_DOUBLE_EQ(read->SaveSecs, detail.SaveSecs);
}
