// Field printing of PDFReportPrinter: single text items, filled items, text
// flowing down to the page bottom, and a grid's body fields.
#include "reports/output/PDFReportPrinter.h"
#include "reports/engine/FieldId.h"

#include "core/DistinctCut.h"
#include "core/Prefs.h"
#include "core/Trail.h"
#include "reports/engine/ReportControl.h"
#include "reports/window/items/ReportFonts.h"

#include <QPainter>
#include <optional>

namespace {

int sizeOf(const QFont& font)
{
    return font.pixelSize() > 0 ? font.pixelSize() : int(font.pointSizeF());
}

} // namespace

int PDFReportPrinter::labelGap(const PrintText& label) const
{
    return m_text->StringWidth(label.Text(), styleOf(label).font)
           + label.Look().marginSpace * m_rptSet.LabelMarginSpaces;
}

QRectF PDFReportPrinter::ItemRectangle(const QRect& item) const
{
    return QRectF(item.left() + m_pdfRect.left(), item.top(), item.width(), item.height());
}

int PDFReportPrinter::DrawTextBlock(const QString& block, int width, int x, int y, const ReportTextStyle& style,
                                   int lineSpacing, bool body, int lineLimit, int heightLimit, int* fitted)
{
    return DrawLaidOut(m_text->BreakLines(block, style.font, width, lineSpacing, lineLimit, heightLimit), x, y, style,
                       body, fitted);
}

int PDFReportPrinter::DrawLaidOut(const ReportTextLines& lines, int x, int y, const ReportTextStyle& style, bool body,
                                  int* fitted)
{
    const int baseline = y + sizeOf(style.font);
    int stopped = -1;
    int drawn = 0;
    const int height =
        m_text->DrawLines(lines, 0, lines.Count(), x, baseline, style.color, body ? &m_cursor.BodyBottom : nullptr,
                        &stopped, &drawn);
    if (body && stopped >= 0)
        m_cursor.LastV = stopped;
    // Only the lines drawn count as fitted: the rest goes on the next page.
    if (fitted)
        *fitted = lines.Covered(drawn);
    return height;
}

void PDFReportPrinter::PrintLabelBefore(int label, int y, int fieldLeft)
{
    if (label < 0 || label >= texts().size())
        return;
    const int x = fieldLeft - labelGap(texts()[label]);
    if (x >= 0) {
        PrintField(label, y, x);
        return;
    }
    // The report's left margin while there is room between it and the
    // field, else the page's edge.
    const PrintText& item = texts()[label];
    const int end = fieldLeft - item.Look().marginSpace * m_rptSet.LabelMarginSpaces;
    const int start = m_rptSet.Page.LeftMargin > 0 && m_rptSet.Page.LeftMargin < end ? m_rptSet.Page.LeftMargin : 0;
    const int room = std::max(1, end - start);
    if (item.HasLineEnds() || item.Look().filled || m_text->StringWidth(item.Text(), styleOf(item).font) <= room) {
        PrintField(label, y, start);
        return;
    }
    // A label keeps the size of its field's text: one too long for the room
    // goes on over a second line, which shows where it is cut. The lines
    // below a label are at least two lines lower.
    const ReportTextLines lines = m_text->BreakLines(item.Text(), styleOf(item).font, room, 0, 1);
    const QString first = lines.text.left(lines.Covered(1)).trimmed();
    const QString rest = lines.text.mid(lines.Covered(1)).trimmed();
    const int left = Whole(start + m_page.hScroll + m_pdfRect.left());
    const int top = y + item.Look().topOffset;
    m_text->DrawLine(first, left, top, styleOf(item));
    if (rest.isEmpty())
        return;
    // Cut before the kept end, which stays whole after the sign, and among
    // the names of the other groups.
    const QString second = labelRest(item, rest, room);
    m_text->DrawLine(second, left, top + lineStep(), styleOf(item));
}

QString PDFReportPrinter::labelRest(const PrintText& item, const QString& rest, int room) const
{
    static const PrintLabelCut kNone;
    const PrintLabelCut& cut = item.labelCut ? *item.labelCut : kNone;
    const QString whole = ReportText::Normalized(item.Text()).trimmed();
    const qsizetype at = cut.groupName.isEmpty() ? -1 : whole.indexOf(cut.groupName);
    if (!cut.groupNames || at < 0 || !whole.endsWith(rest))
        return m_text->OneLine(rest, styleOf(item).font, room, cut.keptEnds);
    // The label's first line holds what stands before its rest: of the
    // name, its start, which the other names that start alike share.
    const qsizetype restAt = whole.size() - rest.size();
    const qsizetype nameEnd = at + cut.groupName.size();
    if (restAt >= nameEnd)
        return m_text->OneLine(rest, styleOf(item).font, room, cut.keptEnds);
    DistinctCut::Among among;
    among.after = whole.mid(nameEnd);
    DistinctCut::Names alike;
    if (restAt <= at) {
        among.names << cut.groupNames.get();
        among.before = whole.mid(restAt, at - restAt);
    } else {
        alike = cut.groupNames->After(whole.mid(at, restAt - at));
        among.names << &alike;
    }
    return m_text->OneLineAmong(rest, styleOf(item).font, room, cut.keptEnds, among);
}

bool PDFReportPrinter::setOnOneLine(const PrintText& field) const
{
    // As PrintField sets it: a page count's text is its page's.
    if (field.Look().id == FieldId::PageCount || field.Look().filled || field.HasLineEnds())
        return false;
    return (!field.Look().wrap && !field.Look().canResize) || ReportText::IsNumber(field.Text(), m_rptSet.CurrencySymbol);
}

void PDFReportPrinter::PrintField(int item, int y, std::optional<int> at, int room)
{
    Trail("PDFReportPrinter.PrintField", [&] {
        if (item < 0 || item >= texts().size())
            return;
        const PrintText& field = texts()[item];
        const PrintTextLook& look = field.Look();
        QString shown = field.Text();
        bool ownText = true;
        if (look.id == FieldId::PageCount && (m_cursor.CurrentPageNum <= m_cursor.TotalPages || m_countCutShort)) {
            ownText = false;
            shown = GetPageCountString();
            if (shown.isEmpty())
                shown = PageCountString(3, m_rptSet.PageWord, m_cursor.CurrentPageNum, m_cursor.TotalPages);
            // The page numbers may be wider than the layout's sample: they
            // stay within the field's rectangle, clear of the field beside
            // it.
            if (room <= 0)
                room = field.rect.width();
        }
        // A number is never broken. One of a subtotal line or a total, or of
        // an item that wraps or grows, stays whole within the item's own
        // rectangle, so that it never runs into its neighbours.
        const bool shownLineEnds = ownText ? field.HasLineEnds() : PrintText::HasLineEnd(shown);
        const bool oneLine = !look.filled && !shownLineEnds;
        const bool number = oneLine && ReportText::IsNumber(shown, m_rptSet.CurrencySymbol);
        if (room <= 0 && number && (field.fitWidth || look.wrap || look.canResize))
            room = field.rect.width() - 4;
        const bool plainLine = oneLine && (number || (!look.wrap && !look.canResize));
        // The item's own style, in its device font.
        const ReportTextStyle own = styleOf(field);
        ReportTextStyle style = own;
        // The text's width in its own font, measured once for fitting it
        // and for placing it.
        std::optional<int> ownWidth;
        const auto widthIn = [&](const QFont& font) {
            if (font != own.font)
                return m_text->StringWidth(shown, font);
            if (!ownWidth)
                ownWidth = m_text->StringWidth(shown, own.font);
            return *ownWidth;
        };
        if (room > 0 && plainLine && !shown.isEmpty())
            style.font = m_text->FittedFont(shown, style.font, room, widthIn(own.font));
        // A sum in the size of the numbers of the column above it.
        if (const auto common = m_sumFonts.constFind(item); number && common != m_sumFonts.cend()) {
            if (ReportFonts::SizeOf(*common) < ReportFonts::SizeOf(style.font))
                ReportFonts::TakeSize(style.font, *common);
        }
        const QFont& font = style.font;
        int x = 0;
        // Where the text goes across matters only to a drawing: a count
        // measures heights alone.
        if (at) {
            x = *at;
        } else if (!m_cursor.IsCounting) {
            const QRect& r = field.rect;
            if (look.align == 2 && (!look.isLabel || look.section == LayoutSection::ColumnHeading))
                x = r.left() + r.width() - widthIn(font) - 4 - look.leftOffset;
            else if (look.align == 1)
                x = Whole(r.left() + (r.width() - widthIn(font)) / 2.0);
            else
                x = r.left();
        }
        // The spacing of lines broken over; a text set on one line takes
        // none.
        const auto lineSpacing = [&] {
            return field.lineSpacing == 0 ? m_text->StringHeight(QStringLiteral("My"), 2000, own.font)
                                          : field.lineSpacing;
        };
        x = Whole(x + m_page.hScroll + m_pdfRect.left());
        if (look.filled || (ownText ? shownLineEnds : field.HasLineEnds())) {
            PrintFilledField(field, y);
            return;
        }
        const int top = y + look.topOffset;
        const bool body = look.section == LayoutSection::Body;
        if (plainLine) {
            // On the item's baseline, however much smaller.
            const int lower = sizeOf(own.font) - sizeOf(style.font);
            m_cursor.LastV = top + lower + m_text->DrawLine(shown, x, top + lower, style);
        } else if (look.wrap) {
            const int h = m_text->StringHeight(shown, field.rect.width(), font);
            if (m_cursor.BodyBottom < top + h) {
                m_cursor.LastV = top;
                PrintFieldToBottom(field, shown, x, lineSpacing());
            } else {
                m_cursor.LastV = top + DrawTextBlock(shown, field.rect.width(), x, top, own, lineSpacing(),
                                                   body, -1, -1);
            }
        } else {
            m_cursor.LastV = top + DrawTextBlock(shown, field.rect.width(), x, top, own, lineSpacing(),
                                               body, -1, -1);
        }
    });
}

void PDFReportPrinter::PrintFilledField(const PrintText& field, int y)
{
    Trail("PDFReportPrinter.PrintFilledField", [&] {
        if (field.rect.width() == 0 || field.rect.height() == 0)
            return;
        const PrintTextLook& look = field.Look();
        QRectF r = ItemRectangle(field.rect);
        // Cut at the body bottom; an item below it (a footer item) keeps
        // its own height.
        if (m_cursor.BodyBottom < r.height() + y && m_cursor.BodyBottom - y > 0)
            r.setHeight(m_cursor.BodyBottom - y);
        const int x0 = Whole(r.left());
        if (m_painter) {
            if (look.filled)
                m_painter->fillRect(r, look.fillColor);
            if (!look.noLine) {
                QPen pen(look.lineColor);
                pen.setWidth(std::max(0, look.lineWidth));
                m_painter->setPen(pen);
                m_painter->setBrush(Qt::NoBrush);
                m_painter->drawRect(r);
            }
        }
        const int offset = look.allowOffset ? look.leftOffset : 0;
        const bool body = look.section == LayoutSection::Body;
        const int spacing = field.lineSpacing > 0 ? field.lineSpacing
                                                   : m_text->StringHeight(QStringLiteral("My"), 2000, styleOf(field).font);
        if (look.wrap) {
            // Every alignment wraps as a left-aligned block inside the item.
            y += DrawTextBlock(field.Text(), field.rect.width(), x0 + offset, y, styleOf(field), spacing, body, -1,
                               field.rect.height() - look.topOffset);
        } else {
            for (const QString& line : ReportText::Normalized(field.Text()).split(QLatin1Char('\n'))) {
                // Each line is drawn whole on its own line: a line wider
                // than the item runs past its right edge rather than lose
                // its last words. A number is drawn smaller when the item is
                // too narrow for it.
                const bool number = ReportText::IsNumber(line, m_rptSet.CurrencySymbol);
                ReportTextStyle style = styleOf(field);
                if (number)
                    style.font = m_text->FittedFont(line, style.font, field.rect.width() - 4);
                int x = x0;
                if (look.align == 1)
                    x = Whole(r.left() + (r.width() - m_text->StringWidth(line, style.font)) / 2.0);
                else if (look.align != 0)
                    x = Whole(r.left() + r.width() - m_text->StringWidth(line, style.font) - 4);
                const int lower = sizeOf(styleOf(field).font) - sizeOf(style.font);
                y += DrawTextBlock(line, 1 << 20, x, y + lower, style, spacing, body, 1, -1);
            }
        }
        m_cursor.LastV = y;
    });
}

void PDFReportPrinter::PrintFieldToBottom(const PrintText& field, const QString& flowed, int x, int lineSpacing)
{
    Trail("PDFReportPrinter.PrintFieldToBottom", [&] {
        const ReportTextLines lines =
            m_text->BreakLines(flowed, styleOf(field).font, field.rect.width(), lineSpacing);
        PrintLinesToFitToBottom(lines, field, x);
    });
}

void PDFReportPrinter::PrintLinesToFitToBottom(const ReportTextLines& lines, const PrintText& field, int x)
{
    Trail("PDFReportPrinter.PrintLinesToFitToBottom", [&] {
        const int room = printLineHeight();
        const bool body = field.Look().section == LayoutSection::Body;
        int first = 0;
        bool freshPage = false;
        while (first < lines.Count() && !m_cursor.Done && !m_cursor.bail) {
            int v = m_cursor.LastV;
            int taken = 0;
            while (first + taken < lines.Count() && v + room < m_cursor.BodyBottom) {
                v += lines.heights[first + taken];
                ++taken;
            }
            // A fresh page always takes a line, so the flow ends.
            if (taken == 0 && freshPage)
                taken = 1;
            if (taken > 0) {
                int drawn = 0;
                int stopped = -1;
                // The first baseline lies one font size below the top, as
                // in every other block.
                const int baseline = m_cursor.LastV + sizeOf(styleOf(field).font);
                m_cursor.LastV += m_text->DrawLines(lines, first, taken, x, baseline, styleOf(field).color,
                                         body ? &m_cursor.BodyBottom : nullptr, &stopped, &drawn);
                first += drawn;
                ++m_cursor.placedSinceTurn;
            }
            if (first < lines.Count()) {
                MakeNewPage();
                freshPage = true;
            }
        }
    });
}

void PDFReportPrinter::PrintBodyFlds(const ::PrintGrid& grid)
{
    Trail("PDFReportPrinter.PrintBodyFlds", [&] {
        if (PageOneProgress* one = pageOneAt(grid)) {
            one->headed = true;
            // A heading alone is whole once it is out.
            one->whole = grid.bodyFldOnly;
        }
        int y = m_cursor.LastV;
        for (int index : grid.items.Body()) {
            if (index < 0 || index >= texts().size() || texts()[index].Look().isLabel)
                continue;
            const PrintText& field = texts()[index];
            // The field sets where the next goes: on a page measured only, a
            // label set on one line beside it is not laid out.
            if (field.label >= 0 && field.label < texts().size()
                && (m_painter || !setOnOneLine(texts()[field.label])))
                PrintLabelBefore(field.label, y, field.rect.left());
            PrintField(index, y);
            y = m_cursor.LastV + sizeOf(styleOf(texts()[index]).font);
            m_cursor.LastV = y;
        }
        ++m_cursor.placedSinceTurn;
    });
}
