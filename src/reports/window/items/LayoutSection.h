#pragma once

#include <QString>

// The part of the page a field or drawn item belongs to, stored as its
// first letter.
enum class LayoutSection { Header, Body, Footer, ColumnHeading, Subtotal, Other };

// The section of a stored letter ("H", "B", "F", "C", "S"); Other for any
// other text.
[[nodiscard]] LayoutSection SectionOf(const QString& letter);
// The section a layout row's text names by its first letter, in either case
// ("header" and "h" are the header); Other for any other text.
[[nodiscard]] LayoutSection SectionOfFirstLetter(const QString& text);
// The stored letter of a section; empty for Other.
[[nodiscard]] QString SectionLetter(LayoutSection section);
