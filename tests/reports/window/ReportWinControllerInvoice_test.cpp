#include "ReportWinTestFixture.h"

namespace {

class ReportWinInvoiceTest : public ReportWinTest {};

} // namespace

TEST_F(ReportWinInvoiceTest, TheEngineFindsMarksAndLosesTheWindowByItsHandle)
{
    Add({.hours = 1, .net = 100});
    ReportWin* window = Open(3);
    ASSERT_NE(window, nullptr);
    ReportPresenter* presenter = ReportPresenter::Current();
    ASSERT_NE(presenter, nullptr);
    const int handle = window->Controller().Report()->RWin();
    EXPECT_TRUE(presenter->WindowExists(handle));
    EXPECT_FALSE(presenter->WindowExists(handle + 100));
    EXPECT_TRUE(presenter->IsWindowVisible(handle));

    // An unchanged layout still counts as changed once marked, until saved.
    ASSERT_FALSE(window->Controller().Dirty());
    presenter->MarkLayoutChanged(handle);
    EXPECT_TRUE(window->Controller().Dirty());
    EXPECT_TRUE(window->isWindowModified());
    window->Controller().MakeClean();
    EXPECT_FALSE(window->Controller().Dirty());

    window->hide();
    EXPECT_FALSE(presenter->IsWindowVisible(handle));
    window->close();
    QApplication::processEvents();
    EXPECT_FALSE(presenter->WindowExists(handle));
    EXPECT_FALSE(presenter->IsWindowVisible(handle));
}
