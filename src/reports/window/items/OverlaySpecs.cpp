/*
 * Copies an overlay's frame and later puts it back.
 */
#include "reports/window/items/OverlaySpecs.h"

#include "reports/window/items/Overlay.h"

OverlaySpecs::OverlaySpecs(const Overlay& overlay)
    : Child(Overlay::Hash(&overlay)),
      Height(overlay.Height()),
      Left(overlay.Left()),
      Top(overlay.Top()),
      Width(overlay.Width())
{
}

void OverlaySpecs::Restore(Overlay& overlay) const
{
    // SetRect changes the frame alone; Update must follow to move the item.
    overlay.SetRect(QRect(Left, Top, Width, Height));
    overlay.Update();
}
