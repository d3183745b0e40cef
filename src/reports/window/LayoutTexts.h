#pragma once

#include <QString>
#include <optional>

// The rules behind the texts typed in the layout editor: field, title and
// custom field texts, and the height a new custom field takes.
namespace LayoutTexts {

// The longest text a field or the title takes.
inline constexpr int kMaxTextLength = 255;

// A typed answer as the new text: trimmed at both ends; nothing when it is
// empty or equals the current text (trimmed) ignoring letter case.
[[nodiscard]] std::optional<QString> NewText(const QString& current, const QString& answer);

// The lines of a text: its parts between line ends (CR, LF or CR LF).
[[nodiscard]] int LineCount(const QString& text);

// A new custom field's height: 1.4 times the larger of the text size times
// its lines and the text size, in whole points (rounded).
[[nodiscard]] int CustomFieldHeight(int textSize, const QString& text);

} // namespace LayoutTexts
