// An overlay has its item record itself only when the item moved since the
// overlay was selected: a click, or a deselection in place, writes nothing.
#include "core/Prefs.h"
#include "reports/window/items/DrawRect.h"
#include "reports/window/items/LayoutClicks.h"
#include "reports/window/items/Overlay.h"
#include "reports/window/items/ReportPage.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

TEST(OverlayRecording, AnItemIsRecordedOnlyWhenItMovedSinceItsSelection)
{
    Prefs::BoolPrefs(Prefs::kSnapToGrid) = false;
    qint64 now = 1'000'000;
    LayoutClicks::SetClock([&now] { return now; });
    ReportPage page;
    DrawRect* item = page.NewDrawItem(SceneItemKind::Rectangle, 100, 40, 60, 30, LayoutSection::Header);
    item->IsResizable(true);
    Overlay* overlay = Overlay::NewFor(item, true);
    QSignalSpy recorded(item, &DrawRect::UpdateSpec);

    // A click in place, and a deselection in place.
    overlay->PressAt(20, 12);
    overlay->ReleaseAt(20, 12);
    EXPECT_EQ(recorded.count(), 0);
    overlay->Selected(false);
    EXPECT_EQ(recorded.count(), 0);

    // A drag is recorded on release, once.
    now += 5000;
    overlay->PressAt(20, 12);
    overlay->DragTo(30, 15);
    overlay->ReleaseAt(30, 15);
    EXPECT_EQ(recorded.count(), 1);
    EXPECT_EQ(item->Left(), 110);
    // The next press finds it there: a deselection records nothing more.
    now += 5000;
    overlay->PressAt(20, 12);
    overlay->Selected(false);
    EXPECT_EQ(recorded.count(), 1);

    // A selection moved by other means is recorded when it ends.
    overlay->Selected(true);
    overlay->SetRect(overlay->Rect().translated(4, 0));
    overlay->Update();
    overlay->Selected(false);
    EXPECT_EQ(recorded.count(), 2);
    LayoutClicks::SetClock({});
}
