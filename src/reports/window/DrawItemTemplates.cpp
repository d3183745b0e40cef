/*
 * Turns a palette tool's name into the stored row of a new item, and turns an item on the page
 * back into its row. Lines and rectangles go through a fixed table of kinds: NewDrawItem looks the
 * tool up there and copies the opening settings. Text items bypass the table and become field rows
 * through NewTextItem. RecordDrawItem later overwrites a line's or rectangle's row from the live
 * item. No state is kept between calls.
 */
#include "reports/window/DrawItemTemplates.h"

#include "reports/window/items/DrawRect.h"

#include <algorithm>

namespace DrawItemTemplates {

namespace {

// A rectangle keeps the item's opening values: grey fill (shown only when
// filled), a one-point black outline. The others take their kind's.
constexpr Kind kDrawItemKinds[] = {
    {"Rect", SceneItemKind::Rectangle, 60, 60, false, false, 1, kGrey, FixedDimension::None},
    {"FilledRect", SceneItemKind::Rectangle, 60, 60, true, true, 0, kGrey, FixedDimension::None},
    {"HLine", SceneItemKind::HorizontalLine, 100, 2, true, false, 2, kNoColor, FixedDimension::Height},
    {"VLine", SceneItemKind::VerticalLine, 2, 100, true, false, 2, kNoColor, FixedDimension::Width},
};

} // namespace

// The pointer leads into the constant table, so it stays valid for the whole run and the caller
// must not free it.
const Kind* KindOf(const QString& tool)
{
    for (const Kind& kind : kDrawItemKinds) {
        if (tool.compare(QLatin1String(kind.tool), Qt::CaseInsensitive) == 0)
            return &kind;
    }
    return nullptr;
}

bool IsTextItemTool(const QString& tool)
{
    return tool.compare(QLatin1String("TextItem"), Qt::CaseInsensitive) == 0;
}

QString TextItemText()
{
    return QStringLiteral("Lorem ipsum sit amet, consectetuer");
}

// The top is stored as given, so a caller holding a page position must subtract the footer's top
// first, as RecordDrawItem does.
std::optional<DrawItemSpec> NewDrawItem(const QString& tool, int id, int left, int top, LayoutSection section)
{
    const Kind* kind = KindOf(tool);
    if (!kind)
        return std::nullopt;
    DrawItemSpec item;
    item.id = id;
    item.left = left;
    item.top = top;
    item.width = kind->width;
    item.height = kind->height;
    item.section = SectionLetter(section);
    item.fillColor = kind->fillColor;
    item.filled = kind->filled ? 1 : 0;
    item.lineWidth = kind->lineWidth;
    // The table has no line colour, so each new item starts with black.
    item.lineColor = kNoColor;
    // Rect and FilledRect store the same type name; after creation only the fill flag and line
    // width tell them apart.
    item.typeName = SceneItemKindName(kind->kind);
    return item;
}

FieldSpec NewTextItem(FieldId id, int left, int top, LayoutSection section, const QString& font, int size)
{
    FieldSpec field;
    field.id = id;
    field.fieldText = TextItemText();
    field.SetSection(section);
    field.left = left;
    field.top = top;
    field.width = 60;
    field.height = 60;
    field.font = font;
    field.size = size;
    field.fillColor = kWhite;
    field.filled = 0;
    field.lineWidth = 0;
    field.horzTextOffset = 4;
    field.vertTextOffset = 4;
    field.SetLabelShow(LabelShow::Hidden);
    return field;
}

// Answers from the kind alone, without reading the table; a change to a row's resizeConstraint has
// to be made here too.
FixedDimension ResizeConstraintOf(SceneItemKind kind)
{
    if (kind == SceneItemKind::HorizontalLine)
        return FixedDimension::Height;
    if (kind == SceneItemKind::VerticalLine)
        return FixedDimension::Width;
    return FixedDimension::None;
}

int ColorNumber(const QColor& color)
{
    // rgb() carries an opaque alpha in its top byte; the mask drops it, so pure red 0xFFFF0000
    // becomes 0xFF0000 and the number never turns negative.
    return static_cast<int>(color.rgb() & 0xFFFFFF);
}

void RecordDrawItem(DrawItemSpec& row, const DrawRect& item, int footerTop)
{
    const bool footer = item.GetSection() == LayoutSection::Footer;
    row.left = item.Left();
    // The item's top is measured on the page: with the footer at 650, a footer item at 700 is
    // stored as 50.
    row.top = footer ? item.Top() - footerTop : item.Top();
    // Never narrower or lower than a point.
    row.width = std::max(1, item.Width());
    row.height = std::max(1, item.Height());
    row.section = SectionLetter(item.GetSection());
    row.fillColor = ColorNumber(item.FillColor);
    row.filled = item.Filled ? 1 : 0;
    row.lineWidth = item.LineWidth;
    row.lineColor = ColorNumber(item.LineColor);
    row.typeName = SceneItemKindName(item.Kind);
}

} // namespace DrawItemTemplates
