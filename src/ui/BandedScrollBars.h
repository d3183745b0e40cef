#pragma once

class QAbstractScrollArea;

// Scroll bars that paint themselves a band of rows at a time. The raster
// painter hands every fill taller than about a hundred rows to its pool of
// threads and waits for them; waking those threads for the few pixels of a
// tall scroll bar cost more than the painting, at every paint of a window
// as tall as a page. Painted in bands, the fills stay on the window's own
// thread, pixel for pixel the same.
namespace BandedScrollBars {
// The area's vertical scroll bar, the tall one, paints in bands.
void Apply(QAbstractScrollArea& area);
} // namespace BandedScrollBars
