#pragma once

#include <QImage>
#include <QSize>

// A new image for a picture drawn whole at once (a page shown on the
// screen), its memory asked of the system in large pages where the system
// gives them: the first drawing then does not wait while the system hands
// the memory over a small page at a time. A plain image where it does not,
// or for a small picture. Its pixels are not set. When the image goes, its
// memory is kept for the next picture of its kind of pages (one picture's
// at most, of each kind), so that a window opened after another draws on
// memory the system has handed over already; any other goes back to the
// system.
namespace LargeImage {

// Small pages: for a picture drawn beside the window's own thread, whose
// first touches of large pages would hold up that thread's own requests
// for memory meanwhile.
enum class Pages { Large, Small };

[[nodiscard]] QImage Make(const QSize& size, QImage::Format format, Pages pages = Pages::Large);

} // namespace LargeImage
