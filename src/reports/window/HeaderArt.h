#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <functional>
#include <optional>

// The arithmetic and the reading behind a layout's header art: the picture
// read from the file a layout names (a read-only input of bounded size), its
// size at a scale, and the scale question asked until it is answered with
// more than five percent or cancelled.
namespace HeaderArt {

// The most pixels a decoded picture may take, in megabytes of image data.
inline constexpr int kAllocationLimitMB = 128;
// The smallest scale accepted, in percent.
inline constexpr int kSmallestScale = 6;

// Why a picture could not be read.
enum class ReadProblem { None, Unreadable, NotAPicture };

// The picture in the file; a null image when it cannot be had, with the
// reason in problem: the file cannot be read (missing, not a regular file,
// too large), or its bytes are no picture this program decodes within the
// allocation limit. The file is only read.
[[nodiscard]] QImage ReadPicture(const QString& path, ReadProblem* problem = nullptr);

// The message for a picture that could not be read from the file.
[[nodiscard]] QString ProblemMessage(const QString& path, ReadProblem problem);

// The art's size at the scale (percent; below 1 reads as 100), each side in
// whole points, the fraction dropped.
[[nodiscard]] QSize ScaledSize(const QSize& picture, int scale);

// Asks for the scale, first showing the stored one (0 shows 100). An answer
// of five or less (an empty field answers 0) is refused through refuse and
// asked again, showing the refused value (100 for 0); a cancelled question gives
// nothing, so the stored scale stays.
[[nodiscard]] std::optional<int> ChooseScale(int stored, const std::function<std::optional<int>(int shown)>& ask,
                                             const std::function<void(int refused)>& refuse);

} // namespace HeaderArt
