// The preferences lock: which passwords it takes, what it stores when the
// window closes, and how often leaving the field may warn.
#include "preferences/PrefsLock.h"

#include <gtest/gtest.h>

// Acceptable judges the lock switch, the typed text and the stored password together, and ToStore
// then gives the password to keep. Both are static and need no window; only LeaveCheckDue keeps
// state, and it is handed the time.
TEST(PrefsLockTest, TheLockTakesEightCharactersAndAnEmptyFieldKeepsTheStoredPassword)
{
    // Eight accented letters pass, while sevenAstral is refused although its size() is 14, so
    // characters are counted, not UTF-16 units.
    const QString eightAccents = QString(8, QChar(0x00E9));
    // Seven characters that take two UTF-16 units each.
    const QString sevenAstral = QString::fromUcs4(std::u32string(7, U'\U0001F600').c_str(), 7);
    const struct {
        bool lockOn;
        QString typed;
        QString stored;
        bool acceptable;
        QString toStore;
    } cases[] = {
        {false, {}, {}, true, {}},
        {false, QStringLiteral("short"), QStringLiteral("kept password"), true, {}},
        {true, QStringLiteral("1234567"), {}, false, {}},
        {true, QStringLiteral("12345678"), {}, true, QStringLiteral("12345678")},
        {true, {}, QStringLiteral("12345678"), true, QStringLiteral("12345678")},
        {true, {}, QStringLiteral("1234567"), false, {}},
        {true, {}, {}, false, {}},
        {true, QStringLiteral("short"), QStringLiteral("a long stored one"), false, {}},
        {true, QStringLiteral("new password"), QStringLiteral("old password"), true, QStringLiteral("new password")},
        {true, eightAccents, {}, true, eightAccents},
        {true, sevenAstral, {}, false, {}},
    };
    for (const auto& row : cases) {
        const std::string name = row.typed.toStdString() + " / " + row.stored.toStdString();
        EXPECT_EQ(PrefsLock::Acceptable(row.lockOn, row.typed, row.stored), row.acceptable) << name;
        // For a refused row toStore is only a filler and is not compared.
        if (row.acceptable) {
            EXPECT_EQ(PrefsLock::ToStore(row.lockOn, row.typed, row.stored), row.toStore) << name;
        }
    }
}

TEST(PrefsLockTest, LeavingTheFieldChecksAtMostOnceInThreeSeconds)
{
    PrefsLock lock;
    // At 8000 exactly 3000 have passed since 5000, so a check is due; the refused leaves at 6000
    // and 7999 did not restart the wait. 10999 is 2999 after 8000, one too early.
    const struct {
        qint64 now;
        bool due;
    } leaves[] = {{5000, true}, {6000, false}, {7999, false}, {8000, true}, {10999, false}, {20000, true}};
    for (const auto& leave : leaves)
        EXPECT_EQ(lock.LeaveCheckDue(leave.now), leave.due) << leave.now;
}
