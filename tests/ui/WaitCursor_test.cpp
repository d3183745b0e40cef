#include "ui/WaitCursor.h"

#include <QApplication>
#include <QCursor>
#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>

namespace {

// The shape the application shows over its windows; nothing when no guard
// holds one.
std::optional<Qt::CursorShape> shown()
{
    const QCursor* cursor = QApplication::overrideCursor();
    return cursor ? std::optional<Qt::CursorShape>(cursor->shape()) : std::nullopt;
}

} // namespace

TEST(WaitCursor, EachGuardShowsItsShapeAndGivesBackTheOneBefore)
{
    ASSERT_FALSE(shown());
    {
        const WaitCursor busy;
        EXPECT_EQ(shown(), Qt::WaitCursor);
        {
            const WaitCursor typing(Qt::ArrowCursor);
            EXPECT_EQ(shown(), Qt::ArrowCursor);
        }
        EXPECT_EQ(shown(), Qt::WaitCursor);
        // Held in an optional, a guard starts and ends where a window says.
        std::optional<WaitCursor> run;
        run.emplace();
        run.reset();
        EXPECT_EQ(shown(), Qt::WaitCursor);
    }
    EXPECT_FALSE(shown());
    // A scope left by an exception gives the cursor back too.
    try {
        const WaitCursor busy;
        throw std::runtime_error("stop");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(shown());
}
