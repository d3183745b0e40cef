/*
 * Holds the layout editor's choices apart from the page and its items: each function works from
 * its arguments, and StoreLabelText alone changes something, the layout handed to it. A typed
 * label goes through NewLabelText first, and the text that comes out is what StoreLabelText writes
 * to a field row or a grid column. FieldMenu builds the entries of the field menu, and AlignmentOf
 * turns a chosen entry back into a number by comparing the same constants.
 */
#include "reports/window/LayoutEditRules.h"
#include "reports/engine/FieldId.h"

#include "core/UtilitiesNumbers.h"
#include "reports/engine/ReportLayout.h"

QString LayoutEditRules::Decolonized(const QString& text)
{
    return Utilities::Decolonize(text.trimmed()).trimmed();
}

std::optional<QString> LayoutEditRules::NewLabelText(const QString& current, const QString& answer)
{
    const QString typed = answer.trimmed();
    // With "Terms:" as the current text, typing "terms" counts as no change, while "Terms:"
    // differs from the bare "Terms", passes, and comes out below as "Terms".
    if (typed.isEmpty() || typed.compare(Decolonized(current), Qt::CaseInsensitive) == 0)
        return std::nullopt;
    const QString text = Decolonized(typed);
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

LayoutEditRules::Stored LayoutEditRules::StoreLabelText(ReportLayout& layout, FieldId id, const QString& text,
                                                       bool columnLabel)
{
    // An id of 0 is refused before any search, so a row that itself holds 0 cannot take the text.
    if (Id(id) == 0)
        return Stored::Nowhere;
    const auto inColumns = [&] {
        for (GridColumnSpec& column : layout.columns) {
            if (column.id.Is(id)) {
                column.name = text;
                return true;
            }
        }
        return false;
    };
    // The order matters for an id found both among the columns and the field rows: a column label
    // changes the column, any other label the field row.
    if (columnLabel && inColumns())
        return Stored::Column;
    if (FieldSpec* field = layout.Field(id)) {
        field->label = text;
        return Stored::Field;
    }
    if (!columnLabel && inColumns())
        return Stored::Column;
    return Stored::Nowhere;
}

QStringList LayoutEditRules::FieldMenu(bool hasLabel, bool showsLabel, bool labelVisible)
{
    QStringList entries{kShowToolPalette};
    if (!hasLabel)
        return entries;
    entries << QStringLiteral("-") << (showsLabel ? kHideLabel : kShowLabel);
    if (labelVisible)
        entries << kAlignTops << kAlignBottoms << kAlignTexts;
    return entries;
}

int LayoutEditRules::AlignmentOf(const QString& entry)
{
    if (entry == kAlignTops)
        return 0;
    if (entry == kAlignBottoms)
        return 1;
    if (entry == kAlignTexts)
        return 2;
    return -1;
}

LayoutEditRules::DoubleClickEdit LayoutEditRules::DoubleClickAction(bool textItem, bool allowDoubleClick,
                                                                    bool isLabel, FieldId id, bool invoice)
{
    if (!allowDoubleClick || !textItem)
        return DoubleClickEdit::Nothing;
    if (id == FieldId::Title)
        return DoubleClickEdit::Title;
    // Labels are settled before the computed fields, so the label of a page count can still be
    // edited though its value cannot.
    if (isLabel)
        return DoubleClickEdit::Label;
    // These fields show computed texts.
    if (id == FieldId::PageCount || id == FieldId::PrintDate || (invoice && id == FieldId::AmountDue))
        return DoubleClickEdit::Nothing;
    return DoubleClickEdit::Field;
}

QString LayoutEditRules::ResizeHint(bool selected, bool resizable, SceneItemKind kind, bool snapToGrid)
{
    if (!selected)
        return {};
    if (!resizable)
        return QStringLiteral("This object cannot be resized");
    if (kind == SceneItemKind::Rectangle && snapToGrid)
        return QStringLiteral("This object can be resized by holding down the Shift key or turning off grid snap "
                              "and dragging, or by changing Width and Height values in the toolbox");
    return {};
}
