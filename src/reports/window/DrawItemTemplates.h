#pragma once

#include "reports/engine/ReportLayout.h"
#include "reports/window/items/SceneItemKind.h"

#include <QColor>
#include <QString>
#include <optional>

class DrawRect;

// The five kinds of item dropped from the tool palette onto the header or
// footer, with the settings a new one takes: rectangles, filled rectangles,
// horizontal and vertical lines (rows of the drawn items, ids from 1001)
// and text items (rows of the fields, ids from 101 in the header and 201 in
// the footer).
namespace DrawItemTemplates {

inline constexpr int kNoColor = 0x000000;
inline constexpr int kGrey = 0xBBBBBB;
inline constexpr int kWhite = 0xFFFFFF;

// The settings of a line or rectangle kind.
struct Kind {
    const char* tool;       // the palette tool's name
    SceneItemKind kind;     // stored in the layout by its name
    int width;
    int height;
    bool filled;
    bool allowFill;
    int lineWidth;
    int fillColor;
    FixedDimension resizeConstraint; // the dimension tied to the line width
};

// The kind of a palette tool ("Rect", "FilledRect", "HLine", "VLine",
// letter case ignored); null for any other tool, the text item included.
[[nodiscard]] const Kind* KindOf(const QString& tool);

// Whether the tool makes a text item.
[[nodiscard]] bool IsTextItemTool(const QString& tool);

// The text a new text item shows.
[[nodiscard]] QString TextItemText();

// A new line or rectangle of the tool's kind at (left, top) in the section
// (the header or footer; a footer top relative to the footer's top);
// nothing for a tool that is no line or rectangle.
[[nodiscard]] std::optional<DrawItemSpec> NewDrawItem(const QString& tool, int id, int left, int top,
                                                      LayoutSection section);

// A new text item's field row at (left, top) in the section (a footer top
// relative to the footer's top), in the font and size given.
[[nodiscard]] FieldSpec NewTextItem(FieldId id, int left, int top, LayoutSection section, const QString& font,
                                    int size);

// The dimension tied to the line width for a kind: the height of a
// horizontal line, the width of a vertical one, None for any other.
[[nodiscard]] FixedDimension ResizeConstraintOf(SceneItemKind kind);

// A colour as the layout stores it: 0xRRGGBB.
[[nodiscard]] int ColorNumber(const QColor& color);

// Writes a line's or rectangle's row from the item on the page: left, top
// (a footer item's relative to the footer's top), width, height, section,
// fill colour, filled flag, line width, line colour and kind. The id stays.
void RecordDrawItem(DrawItemSpec& row, const DrawRect& item, int footerTop);

} // namespace DrawItemTemplates
