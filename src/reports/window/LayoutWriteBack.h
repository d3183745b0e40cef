#pragma once

#include "reports/engine/ReportLayout.h"

#include <QList>

class DrawRect;
class ReportControl;
class TextRect;

// Writes edited page items back into the report's layout: a text item into
// its field row, a line or rectangle into its drawn-item row, the title item
// into the report's title values. Places and sizes are page points (scene
// coordinates, whatever the view's scroll or zoom); a footer item's top is
// kept below the footer's top; a width or height is at least one point.
namespace LayoutWriteBack {

// The first row of the id, from the top; a new last row with the id when
// none has it.
FieldSpec& FieldRow(ReportLayout& layout, FieldId id);
DrawItemSpec& DrawItemRow(ReportLayout& layout, int id);

// Writes every value of a text item into its row, the id aside: left (a
// right-aligned item's right edge), top, width, height, font, size, bold,
// italic, underline, section, label shown, text, vertical alignment, text,
// fill and line colours, filled, alignment, line width, text offsets, line
// spacing, label alignment; with a label, its text (without the colon it
// shows) and whether it is plain. A row that shows its label in a way of its
// own keeps that way while the label stays shown.
void RecordField(FieldSpec& row, const TextRect& item, int footerTop);

// Writes a line's or rectangle's row (see DrawItemTemplates::RecordDrawItem).
void RecordDrawItem(DrawItemSpec& row, const DrawRect& item, int footerTop);

// Lines the title up left, fits it to its text while the report has no
// title size, then copies its place, size, font, size, text, style, colour
// and line spacing into the report.
void RecordTitle(ReportControl& report, TextRect& title);

// Writes a text item changed since its last write (NeedsUpdate and Dirty
// both set) into its row, made when it has none, and clears both flags. A
// label (unless repositionable) marks its field changed and writes the
// field's row. False, flags kept, when there is nothing to write or no
// report.
bool UpdateFldArray(ReportControl* report, TextRect& item, int footerTop);
// Writes a dirty line or rectangle into its row and clears Dirty.
bool UpdateDrawItemArray(ReportControl* report, DrawRect& item, int footerTop);
// Writes the title item when it needs it (NeedsUpdate) and clears that flag;
// Dirty stays.
bool UpdateTitle(ReportControl* report, TextRect* title);

// Writes every item with a change not yet in the layout (a text item with
// NeedsUpdate or Dirty, a drawn item with Dirty, the title with NeedsUpdate)
// and answers how many were written. Labels follow their fields.
int FlushPending(ReportControl& report, const QList<DrawRect*>& items, TextRect* title, int footerTop);

} // namespace LayoutWriteBack
