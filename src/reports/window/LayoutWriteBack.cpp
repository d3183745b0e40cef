/*
 * Carries edited page items back into the report's layout rows and title values. The Record
 * functions copy values unconditionally; the Update functions wrap them, write only when the
 * item's flags say a change is pending, and clear flags after the write. FlushPending runs the
 * title and a list of items through the Update functions. Text items use the flags NeedsUpdate and
 * Dirty together, drawn items go by Dirty alone and the title by NeedsUpdate alone, so a flag
 * changed in one place affects what the others write.
 */
#include "reports/window/LayoutWriteBack.h"

#include "reports/engine/ReportControl.h"
#include "reports/window/DrawItemTemplates.h"
#include "reports/window/items/DrawRect.h"
#include "reports/window/items/LabelText.h"
#include "reports/window/items/TextRect.h"

#include <QScopedValueRollback>

#include <algorithm>
#include <utility>

namespace LayoutWriteBack {

namespace {

// The reference points into the list: use it before another row is added or removed, since growing
// the list can move its rows.
template <typename Spec>
Spec& writeBackRow(QList<Spec>& rows, int id)
{
    for (Spec& row : rows) {
        if (row.id.Is(id))
            return row;
    }
    Spec& row = rows.emplace_back();
    row.id = id;
    return row;
}

LayoutNumber writeBackFlag(bool on)
{
    return on ? 1 : 0;
}

// With the footer starting at 700, a footer item at 730 is stored as 30, while an item at 730 in
// another section stays 730.
int writeBackTop(const DrawRect& item, int footerTop)
{
    return item.GetSection() == LayoutSection::Footer ? item.Top() - footerTop : item.Top();
}

// A label's text without the colon it shows after it.
QString writeBackLabelText(const LabelText& label)
{
    // Every colon at the end goes, so "Total::" is stored as "Total"; colons inside the text stay.
    QString text = label.GetText();
    while (text.endsWith(QLatin1Char(':')))
        text.chop(1);
    return text;
}

// The sections whose text items have field rows.
bool writeBackHasFieldRow(const TextRect& item)
{
    const LayoutSection section = item.GetSection();
    return section == LayoutSection::Header || section == LayoutSection::Body || section == LayoutSection::Footer;
}

} // namespace

FieldSpec& FieldRow(ReportLayout& layout, FieldId id)
{
    return writeBackRow(layout.fields, Id(id));
}

DrawItemSpec& DrawItemRow(ReportLayout& layout, int id)
{
    return writeBackRow(layout.drawItems, id);
}

void RecordField(FieldSpec& row, const TextRect& item, int footerTop)
{
    // The lower limit is applied before the right edge is worked out, so edge and width agree: a
    // right-aligned item at 100 and 50 wide stores 150, and one of width 0 stores 101 with width
    // 1.
    const int width = std::max(1, item.Width());
    row.left = item.GetAlignment() == TextRect::kRight ? item.Left() + width : item.Left();
    row.top = writeBackTop(item, footerTop);
    row.width = width;
    row.height = std::max(1, item.Height());
    row.font = item.GetTextFont();
    row.size = item.GetTextSize();
    row.bold = writeBackFlag(item.GetBold());
    row.italic = writeBackFlag(item.Italic);
    row.underline = writeBackFlag(item.UnderLine);
    row.SetSection(item.GetSection());
    // "Whole" (a label standing for the value) is a way of showing the label
    // the item cannot tell apart: it stays while the label shows.
    if (!item.GetShowLabel())
        row.SetLabelShow(LabelShow::Hidden);
    else if (row.showLabel.Number() == 0)
        row.SetLabelShow(LabelShow::BeforeValue);
    row.fieldText = item.GetText();
    row.vAlign = item.VAlign();
    row.textColor = DrawItemTemplates::ColorNumber(item.GetTextColor());
    row.fillColor = DrawItemTemplates::ColorNumber(item.FillColor);
    row.filled = writeBackFlag(item.Filled);
    row.textAlign = item.GetAlignment();
    row.lineWidth = item.LineWidth;
    row.lineColor = DrawItemTemplates::ColorNumber(item.LineColor);
    row.horzTextOffset = item.LeftOffset;
    row.vertTextOffset = item.TopOffset;
    row.lineSpacing = item.LineSpacing;
    row.labelAlign = item.LabelAlign;
    // For an item without a label the row keeps the label text and plainLabel it already had.
    const LabelText* label = item.GetFieldLabel();
    if (!label)
        return;
    // When the item is itself a label, the row's plainLabel is left as it was.
    if (!qobject_cast<const LabelText*>(&item))
        row.plainLabel = writeBackFlag(!label->GetBold());
    row.label = writeBackLabelText(*label);
}

void RecordDrawItem(DrawItemSpec& row, const DrawRect& item, int footerTop)
{
    DrawItemTemplates::RecordDrawItem(row, item, footerTop);
}

void RecordTitle(ReportControl& report, TextRect& title)
{
    // Comes before the fitting and the copying, so the stored place and size are those of the
    // left-aligned title.
    title.SetAlign(TextRect::kLeft);
    // The page's title may be resized by the user, which keeps sizing
    // from fitting it: let it be fitted this once.
    if (report.Page.TitleWidth == 0 || report.Page.TitleHeight == 0) {
        // The old CanResize comes back at the end of this block, before the values are copied.
        const QScopedValueRollback<bool> fitting(title.CanResize, false);
        title.SetWidthAndHeight();
    }
    report.Page.TitleWidth = std::max(1, title.Width());
    report.Page.TitleHeight = std::max(1, title.Height());
    report.Page.TitleLeft = title.Left();
    report.Page.TitleTop = title.Top();
    report.Page.TitleSize = title.GetTextSize();
    report.Page.TitleFont = title.GetTextFont();
    report.Title(title.GetText());
    report.Page.TitleBold = title.Bold;
    report.Page.TitleItalic = title.Italic;
    report.Page.TitleUnderline = title.UnderLine;
    report.Page.TitleTextColor = title.GetTextColor();
    report.Page.TitleLineSpacing = title.LineSpacing;
}

bool UpdateFldArray(ReportControl* report, TextRect& item, int footerTop)
{
    // A label is kept in its field's row under the field's id: written as
    // itself it would put its own place over the field's.
    if (auto* label = qobject_cast<LabelText*>(&item)) {
        // A label with no field, or one that is repositionable, is refused here with its flags
        // untouched.
        TextRect* field = label->myField();
        if (!field || label->Repositionable || !report)
            return false;
        // Both flags are forced on because the call below refuses a field that lacks either, and
        // the field itself may not have changed.
        field->NeedsUpdate = true;
        field->Dirty = true;
        if (!UpdateFldArray(report, *field, footerTop))
            return false;
        // Cleared only after the field's row was written, so a failed write leaves the label
        // pending.
        label->NeedsUpdate = false;
        label->Dirty = false;
        return true;
    }
    // Either flag alone is not enough here; FlushPending sets both before calling for an item that
    // has just one.
    if (!item.NeedsUpdate || !item.Dirty || !report)
        return false;
    RecordField(FieldRow(report->Layout(), FieldIdOf(item.ID)), item, footerTop);
    item.NeedsUpdate = false;
    item.Dirty = false;
    return true;
}

bool UpdateDrawItemArray(ReportControl* report, DrawRect& item, int footerTop)
{
    if (!item.Dirty || !report)
        return false;
    // An item with no row yet gets one added at the end, under its ID.
    RecordDrawItem(DrawItemRow(report->Layout(), item.ID), item, footerTop);
    item.Dirty = false;
    return true;
}

bool UpdateTitle(ReportControl* report, TextRect* title)
{
    if (!title || !title->NeedsUpdate || !report)
        return false;
    RecordTitle(*report, *title);
    title->NeedsUpdate = false;
    return true;
}

int FlushPending(ReportControl& report, const QList<DrawRect*>& items, TextRect* title, int footerTop)
{
    int written = 0;
    // The title's Dirty outlives its writes: NeedsUpdate alone says it is
    // pending.
    written += UpdateTitle(&report, title) ? 1 : 0;
    for (DrawRect* item : items) {
        // The title was dealt with above; as an ordinary text item it could be written to a field
        // row as well.
        if (!item || item == title)
            continue;
        auto* text = qobject_cast<TextRect*>(item);
        if (!text) {
            written += UpdateDrawItemArray(&report, *item, footerTop) ? 1 : 0;
            continue;
        }
        if (!text->NeedsUpdate && !text->Dirty)
            continue;
        // A label's changes are its field's row.
        if (auto* label = qobject_cast<LabelText*>(text)) {
            // Cleared before the field is looked up, so a label without a field does not stay
            // pending for the next flush.
            label->NeedsUpdate = false;
            label->Dirty = false;
            // From here on the field stands in for its label, so UpdateFldArray's test for
            // repositionable labels is not reached through this label.
            text = label->myField();
            if (!text)
                continue;
        }
        // Without this test FieldRow would append a row for an item that has no field, such as one
        // with ID 0. The flags of a skipped item stay set.
        if (!writeBackHasFieldRow(*text) || text->ID == 0)
            continue;
        text->NeedsUpdate = true;
        text->Dirty = true;
        written += UpdateFldArray(&report, *text, footerTop) ? 1 : 0;
    }
    return written;
}

} // namespace LayoutWriteBack
