#pragma once

#include <QString>
#include <optional>

// What an item of a report page is. The three drawn kinds are stored in a
// layout's drawn-item rows by name; the others are the page's own items.
enum class SceneItemKind {
    // A bare page item.
    Plain,
    HorizontalLine,
    VerticalLine,
    // A rectangle, filled or not.
    Rectangle,
    Text,
    Label,
    GridColumn,
    Logo,
    TabStop
};

// The drawn kind a layout row names ("HLineItem", "VLineItem",
// "FillRectItem", letter case ignored); nothing for any other name.
[[nodiscard]] std::optional<SceneItemKind> DrawnKindNamed(const QString& name);
// The name a layout row stores a drawn kind by; the item's class name for
// the other kinds.
[[nodiscard]] QString SceneItemKindName(SceneItemKind kind);
// A horizontal or vertical line.
[[nodiscard]] constexpr bool IsLineKind(SceneItemKind kind)
{
    return kind == SceneItemKind::HorizontalLine || kind == SceneItemKind::VerticalLine;
}

// The dimension of an item that its line width fixes: the height of a
// horizontal line, the width of a vertical one; None leaves both free.
enum class FixedDimension { None, Width, Height };
