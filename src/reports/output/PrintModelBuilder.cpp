/*
 * Copies a report page's items into a plain-value print model. The constructor walks the page's
 * lists in turn and passes each text item to indexOf, which appends it to the model's texts and
 * returns its position; the lists hold those positions, not the items. An item met in several
 * lists keeps one entry, because positions are remembered by the item's address. Drawn items and
 * the logo are copied by value, without positions.
 */
#include "reports/output/PrintModelBuilder.h"

#include "reports/engine/ReportTemplateFile.h"
#include "reports/window/items/DrawRect.h"
#include "reports/window/items/LabelText.h"
#include "reports/window/items/LogoCanvas.h"
#include "reports/window/items/ReportFonts.h"
#include "reports/window/items/ReportPage.h"
#include "reports/window/items/TextColumn.h"
#include "reports/window/items/TextRect.h"

#include <QFile>
#include <algorithm>
#include <utility>

PrintModelBuilder::PrintModelBuilder(const ReportPage& page, const QString& windowTitle)
{
    m_model.windowTitle = windowTitle;
    m_model.headerHeight = page.header.Height;
    m_model.bodyTop = page.body.Top;
    m_model.footerTop = page.footer.Top;
    m_model.footerHeight = page.footer.Height;
    m_model.hScroll = page.GetHScroll();
    // A null field is skipped, so places in the list can differ from n: with the second of three
    // fields null, the list holds two entries.
    for (int n = 0; n < page.GetFieldCount(); ++n)
        if (const TextRect* field = page.GetNthField(n))
            m_model.pageFields << indexOf(field);
    // A label already added along with its field gets the same position here, not a second text.
    for (int n = 0; n < page.GetLabelCount(); ++n)
        if (const LabelText* label = page.GetNthLabel(n))
            m_model.labels << indexOf(label);
    for (const TextRect* field : page.HeaderFields())
        m_model.headerFields << indexOf(field);
    for (const TextRect* field : page.FooterFields())
        m_model.footerFields << indexOf(field);
    // The width setting goes on the shared text, so it also holds where another list names the
    // same item. A null total still takes its place in the list, as -1.
    for (const TextRect* field : page.ReportTotals()) {
        const int index = indexOf(field);
        m_model.totals << index;
        if (index >= 0)
            m_model.texts[index].fitWidth = true;
    }
    if (const TextRect* title = page.TitleText())
        m_model.title = indexOf(title);
    for (int n = 0; n < page.GetDrawItemCount(); ++n) {
        const DrawRect* item = page.GetNthDrawItem(n);
        if (!item)
            continue;
        PrintDrawItem drawn;
        drawn.kind = item->Kind;
        drawn.section = item->GetSection();
        drawn.rect = item->Rect();
        drawn.filled = item->Filled;
        drawn.fillColor = item->FillColor;
        drawn.lineColor = item->LineColor;
        drawn.lineWidth = item->LineWidth;
        m_model.drawItems << drawn;
    }
    if (const LogoCanvas* logo = page.GetLogo(); logo && logo->HasPicture()) {
        m_model.logo = logo->Picture();
        m_model.logoPos = QPoint(logo->Left(), logo->Top());
    }
}

// Returns the item's position in the model's texts, adding it on first sight. A null item gives
// -1, which is also what a field without a label stores.
int PrintModelBuilder::indexOf(const TextRect* item)
{
    if (!item)
        return -1;
    if (const auto found = m_index.constFind(item); found != m_index.constEnd())
        return *found;
    // The look is made with its font given: a font made empty first would
    // take the application's, under a lock the grids laid out side by side
    // queue on.
    const auto* label = qobject_cast<const LabelText*>(item);
    const PrintTextLook look{
        .id = FieldIdOf(item->ID),
        .section = item->GetSection(),
        .align = item->GetAlignment(),
        .topOffset = item->TopOffset,
        .leftOffset = item->LeftOffset,
        .style = {.font = ReportFonts::Font(item->TextFont, item->TextSize, item->Bold, item->Italic, item->UnderLine),
                  .color = item->TextColor,
                  .lineSpacing = 0},
        .fillColor = item->FillColor,
        .lineColor = item->LineColor,
        .lineWidth = item->LineWidth,
        .marginSpace = label ? label->MarginSpace() : PrintTextLook::Blank()->marginSpace,
        .isLabel = label != nullptr,
        .allowOffset = item->AllowOffset,
        .wrap = item->WrapText,
        .canResize = item->IsResizable() || item->SelfResizing,
        .filled = item->Filled,
        .noLine = item->NoLine,
        .isTotal = item->IsTotalFld,
        .showLabel = item->GetShowLabel(),
    };
    PrintText text;
    text.SetLook(look);
    text.rect = item->Rect();
    text.SetText(item->Text);
    // A negative spacing becomes 0, and one above the limit becomes the limit.
    text.lineSpacing = std::clamp(item->LineSpacing, 0, PrintText::kMostLineSpacing);
    text.visible = item->Visible();
    const bool isLabel = look.isLabel;
    // Moved in: a report of many groups adds several texts a group.
    m_model.texts.append(std::move(text));
    // Taken before the label is added, which lengthens the list: a field added first gets 0, its
    // label 1. The label's position is worked out before the field's entry is looked up again, so
    // no reference outlives a reallocation.
    const int index = static_cast<int>(m_model.texts.size()) - 1;
    m_index.insert(item, index);
    if (m_passing)
        m_passing->append(item);
    // The label after its field, so that the field can name it.
    if (!isLabel)
        m_model.texts[index].label = indexOf(item->GetFieldLabel());
    return index;
}

QImage PrintModelBuilder::LoadLogo(const QString& path, QString* error)
{
    QImage picture;
    const SafeFile::BoundedRead read = ReportTemplateFile::ReadReferencedFile(path);
    if (read.Ok())
        picture.loadFromData(read.bytes);
    // An unread file and bytes that are no picture end alike, in a null image. On success the
    // caller's error text is left as it was.
    if (picture.isNull() && error)
        *error = QStringLiteral("The logo picture could not be read.");
    return picture;
}
