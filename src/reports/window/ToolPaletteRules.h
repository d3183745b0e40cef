#pragma once

#include <QRect>
#include <QSize>
#include <QString>
#include <optional>

class DrawRect;

// The decisions of the tool palette's inspector, apart from its window:
// which controls an item allows, the key filter of the numeric fields, the
// Tab cycle, the text size range and what a typed position or size does to
// an item's bounds. Positions and sizes are page points.
namespace ToolPaletteRules {

// A horizontal or vertical line ("HLineItem", "VLineItem").
[[nodiscard]] bool IsLine(const DrawRect& item);

// The colour swatch, its label and the Line/Fill buttons while an item is
// shown: a text item that may be filled and is not transparent; any other
// item that is a line or may be filled.
[[nodiscard]] bool ColourControlsAvailable(const DrawRect& item);
// The same after the "Transparent" box changed: the box is clear and the
// item is a line or may be filled.
[[nodiscard]] bool ColourControlsAvailableAfterToggle(const DrawRect& item, bool transparent);
// The "Transparent" box: disabled for no item, for a text item enabled when
// it may be filled, for any other item enabled (hidden with the text
// attributes).
[[nodiscard]] bool TransparentBoxEnabled(const DrawRect* item);
// The no-fill marker over the swatch: only in "Fill" mode with an item
// shown, for a line or an item that is not filled.
[[nodiscard]] bool NoFillMarkerShown(const DrawRect* item, bool fillMode);

// A text size the inspector applies: 4 to 60.
[[nodiscard]] bool AssureTextSize(int size);

// A field's text as a whole number: its leading digits; 0 for none.
[[nodiscard]] int WholeNumber(const QString& text);

// Whether a field of the item can change: left and top always; the width
// of a resizable item that is no vertical line, the height of a resizable
// item that is no horizontal line (a line's thickness is its line width).
[[nodiscard]] bool FieldChangeable(const DrawRect& item, int field);

// The least and most a field takes for the item: a place leaves room on
// the page for the item's size, a size runs at most to the page's edge and
// is at least the item's minimum; a text size is 4 to 60, a spacing or an
// offset 0 or more. With no page size known the page does not bound them.
struct FieldRange {
    int least = 0;
    int most = 0;
};
[[nodiscard]] FieldRange RangeOf(const DrawRect& item, int field, QSize page = {});

// The field's caption as a message names it ("Left", "Text size").
[[nodiscard]] QString FieldName(int field);

// What a committed text sets: the whole number it is, read whole in the
// user's locale (an emptied field is 0), or the message that refuses it:
// a text that is no whole number, or a number outside the field's range,
// is told, never cut or held to the range. shown is the value the field
// showed, which the item keeps.
struct TypedValue {
    std::optional<int> value;
    QString refusal;
};
[[nodiscard]] TypedValue ReadTyped(const DrawRect& item, int field, const QString& text, int shown,
                                   QSize page = {});

// What a key pressed in one of the numeric fields does.
enum class KeyAction {
    NextField,  // Tab: the next field of the cycle takes the focus
    Pass,       // editing keys: the field handles it
    Commit,     // Return or Enter: the field commits, the palette takes the focus
    Swallow,    // a read-only field: consumed silently
    Digit,      // a digit: typed into the field, the item marked changed
    Tell        // any other character: kept, told by the beep and a tip by
                // the field; the commit reads the text whole or refuses it
};
// key: the Qt key code; text: the key's text; inCycle: the field is one
// that can be typed into now.
[[nodiscard]] KeyAction FilterKey(int key, const QString& text, bool readOnly, bool inCycle);

// The position in the cycle after position, back to the first after the
// last; -1 when the cycle is empty or position is outside it.
[[nodiscard]] int NextInCycle(int position, int count);

// The item's bounds after n is typed into field 0 (left), 1 (top), 2
// (width) or 3 (height). The width typed for a vertical line and the height
// typed for a horizontal line are dropped; a width or height is at least
// the item's minimum (1 point; a line's thickness its line width). With a
// known page size (width and height above 0) the whole item stays on the
// page: a typed place leaves room for the item's size, a typed size ends at
// the page's edge. Below zero counts as zero.
[[nodiscard]] QRect TypedBounds(const DrawRect& item, int field, int n, QSize page = {});


} // namespace ToolPaletteRules
