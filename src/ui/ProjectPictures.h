#pragma once

#include <QPixmap>

// The small pictures of the date controls, read from the resources folder
// on first use and kept; where a picture is missing a plain drawn stand-in
// takes its place, so a control never shows nothing.
namespace ProjectPictures {

// "CalendarPic.png": the icon of the calendar buttons.
[[nodiscard]] QPixmap CalendarPic();

// "quickdateicon.png": the icon of the quick date-range selector.
[[nodiscard]] QPixmap quickdateicon();

} // namespace ProjectPictures
