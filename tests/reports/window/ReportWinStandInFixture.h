#pragma once

// The fixture of the report window's logic without a window: a report run
// opens its window's controller on a recording stand-in, with the report
// window tests' data file, prompts, file choices and print dialogs.
#include "reports/window/RecordingReportWinView.h"
#include "reports/window/ReportWinTestFixture.h"

namespace {

class ReportWinStandInTest : public ReportWinTest {
protected:
    // The report of the type run for the screen: its window's logic and the
    // stand-in it runs on.
    RecordingReportWindows::Shown& OpenStandIn(ReportType type)
    {
        RecordingReportWindows::Shown* shown = standIns->Find(Run(type)->RWin());
        EXPECT_NE(shown, nullptr);
        return *shown;
    }

    // Turns the layout editing on or off, as the window's own command does:
    // nothing when it is so already.
    static void Edit(ReportWinController& controller, bool edit)
    {
        if (controller.EditMode() != edit)
            controller.SetEditMode(edit);
    }

    InstalledStandIns standIns;
};

} // namespace
