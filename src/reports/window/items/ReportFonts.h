#pragma once

#include <QFont>
#include <QString>

// Report fonts by the names layouts store. Names this system lacks ("Lucida
// Grande", "Helvetica", "Geneva", "System" and the empty name) map to one
// installed family here, and only here, so the page and every printed or
// previewed copy use the same face.
//
// Sizes are points; a point is one page pixel, so fonts carry a pixel size
// and measure the same on any device at 72 dpi.
namespace ReportFonts {

// The family a stored font name is drawn with.
[[nodiscard]] QString Family(const QString& name);

// The full font name of a family in a weight: "DejaVu Sans" or "DejaVu Sans
// Bold".
[[nodiscard]] QString FullName(const QString& name, bool bold);

// The font for a stored name and size (a size below 1 gives 12), unhinted
// so widths do not depend on the device.
[[nodiscard]] QFont Font(const QString& name, int size, bool bold = false, bool italic = false,
                         bool underline = false);

// The line height and ascent of Font(name, size, bold), worked out once a
// thread: each question to the font database takes its lock, which the
// grids of a page laid out side by side would otherwise wait for in turn.
struct LineMetrics {
    double height = 0;
    double ascent = 0;
};
[[nodiscard]] LineMetrics LineMetricsOf(const QString& name, int size, bool bold = false);

// QFontMetricsF(font).height(), and the same metrics' horizontalAdvance of
// text, kept a thread for fonts of a pixel size (every font Font makes):
// each such question takes the font database's lock, on which the grids of
// a report laid out side by side would queue item by item. The values are
// the metrics' own. A font sized in points is measured each time: its size
// in pixels depends on the device it was made for. Widths are kept for the
// texts measured lately (a report's labels, headings and amounts repeat).
[[nodiscard]] double LineHeightOf(const QFont& font);
[[nodiscard]] double AdvanceOf(const QFont& font, const QString& text);

// A font's size, in pixels when it has a pixel size, else in points.
[[nodiscard]] double SizeOf(const QFont& font);

// Gives font the size of sized, in the unit sized carries.
void TakeSize(QFont& font, const QFont& sized);

} // namespace ReportFonts
