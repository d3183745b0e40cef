// Field printing of PDFReportPrinter: single text items, filled items, text
// flowing down to the page bottom, and a grid's body fields.
#include "reports/output/PDFReportPrinter.h"

#include "core/Prefs.h"
#include "core/Trail.h"

#include <QPainter>

namespace {

int sizeOf(const QFont& font)
{
    return font.pixelSize() > 0 ? font.pixelSize() : int(font.pointSizeF());
}

bool hasLineEnd(const QString& text)
{
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

} // namespace

int PDFReportPrinter::labelGap(const PrintText& label) const
{
    return text->StringWidth(label.text, label.style.font)
           + label.marginSpace * Prefs::BytePrefs(Prefs::kLabelMarginSpaces);
}

QRectF PDFReportPrinter::ItemRectangle(const QRect& item) const
{
    return QRectF(item.left() + pdfRect.left(), item.top(), item.width(), item.height());
}

int PDFReportPrinter::DrawTextBlock(const QString& block, int width, int x, int y, const ReportTextStyle& style,
                                   int lineSpacing, bool body, int lineLimit, int heightLimit, int* fitted)
{
    const ReportTextLines lines = text->BreakLines(block, style.font, width, lineSpacing, lineLimit, heightLimit);
    const int baseline = y + sizeOf(style.font);
    int stopped = -1;
    int drawn = 0;
    const int height =
        text->DrawLines(lines, 0, lines.Count(), x, baseline, style.color, body ? &BodyBottom : nullptr, &stopped, &drawn);
    if (body && stopped >= 0)
        LastV = stopped;
    // Only the lines drawn count as fitted: the rest goes on the next page.
    if (fitted)
        *fitted = lines.Covered(drawn);
    return height;
}

void PDFReportPrinter::PrintField(int item, int y, int x)
{
    Trail("PDFReportPrinter.PrintField", [&] {
        if (item < 0 || item >= Page.texts.size())
            return;
        PrintText& field = Page.texts[item];
        const QFont& font = field.style.font;
        if (x <= 0) {
            const int w = text->StringWidth(field.text, font);
            const QRect& r = field.rect;
            if (field.align == 2 && (!field.isLabel || field.section == QLatin1String("C")))
                x = r.left() + r.width() - w - 4 - field.leftOffset;
            else if (field.align == 1)
                x = Whole(r.left() + (r.width() - w) / 2.0);
            else
                x = r.left();
        }
        if (field.lineSpacing == 0)
            field.lineSpacing = text->StringHeight(QStringLiteral("My"), 2000, font);
        x = Whole(x + Page.hScroll + pdfRect.left());
        if (field.filled || hasLineEnd(field.text)) {
            PrintFilledField(field, y);
            return;
        }
        QString shown = field.text;
        if (field.id == 32 && CurrentPageNum <= TotalPages) {
            shown = GetPageCountString();
            if (shown.isEmpty())
                shown = QStringLiteral("%1/%2").arg(CurrentPageNum).arg(TotalPages);
        }
        const int top = y + field.topOffset;
        const bool body = field.section == QLatin1String("B");
        if (field.wrap) {
            const int h = text->StringHeight(shown, field.rect.width(), font);
            if (BodyBottom < top + h) {
                LastV = top;
                PrintFieldToBottom(field, shown, x);
            } else {
                LastV = top + DrawTextBlock(shown, field.rect.width(), x, top, field.style, field.lineSpacing, body, -1, -1);
            }
        } else if (field.canResize) {
            LastV = top + DrawTextBlock(shown, field.rect.width(), x, top, field.style, field.lineSpacing, body, -1, -1);
        } else {
            LastV = top + text->DrawLine(shown, x, top, field.style);
        }
    });
}

void PDFReportPrinter::PrintFilledField(const PrintText& field, int y)
{
    Trail("PDFReportPrinter.PrintFilledField", [&] {
        if (field.rect.width() == 0 || field.rect.height() == 0)
            return;
        QRectF r = ItemRectangle(field.rect);
        // Cut at the body bottom; an item below it (a footer item) keeps
        // its own height.
        if (BodyBottom < r.height() + y && BodyBottom - y > 0)
            r.setHeight(BodyBottom - y);
        const int x0 = Whole(r.left());
        if (painter) {
            if (field.filled)
                painter->fillRect(r, field.fillColor);
            if (!field.noLine) {
                QPen pen(field.lineColor);
                pen.setWidth(std::max(0, field.lineWidth));
                painter->setPen(pen);
                painter->setBrush(Qt::NoBrush);
                painter->drawRect(r);
            }
        }
        const int offset = field.allowOffset ? field.leftOffset : 0;
        const bool body = field.section == QLatin1String("B");
        const int spacing = field.lineSpacing > 0 ? field.lineSpacing
                                                   : text->StringHeight(QStringLiteral("My"), 2000, field.style.font);
        if (field.wrap) {
            // Every alignment wraps as a left-aligned block inside the item.
            y += DrawTextBlock(field.text, field.rect.width(), x0 + offset, y, field.style, spacing, body, -1,
                               field.rect.height() - field.topOffset);
        } else {
            for (const QString& line : ReportText::Normalized(field.text).split(QLatin1Char('\n'))) {
                int x = x0;
                if (field.align == 1)
                    x = Whole(r.left() + (r.width() - text->StringWidth(line, field.style.font)) / 2.0);
                else if (field.align != 0)
                    x = Whole(r.left() + r.width() - text->StringWidth(line, field.style.font) - 4);
                y += DrawTextBlock(line, field.rect.width(), x, y, field.style, spacing, body, 1, -1);
            }
        }
        LastV = y;
    });
}

void PDFReportPrinter::PrintFieldToBottom(const PrintText& field, const QString& flowed, int x)
{
    Trail("PDFReportPrinter.PrintFieldToBottom", [&] {
        const ReportTextLines lines =
            text->BreakLines(flowed, field.style.font, field.rect.width(), field.lineSpacing);
        PrintLinesToFitToBottom(lines, field, x);
    });
}

void PDFReportPrinter::PrintLinesToFitToBottom(const ReportTextLines& lines, const PrintText& field, int x)
{
    Trail("PDFReportPrinter.PrintLinesToFitToBottom", [&] {
        const int room = printLineHeight();
        const bool body = field.section == QLatin1String("B");
        int first = 0;
        bool freshPage = false;
        while (first < lines.Count() && !Done && !bail) {
            int v = LastV;
            int taken = 0;
            while (first + taken < lines.Count() && v + room < BodyBottom) {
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
                const int baseline = LastV + sizeOf(field.style.font);
                LastV += text->DrawLines(lines, first, taken, x, baseline, field.style.color,
                                         body ? &BodyBottom : nullptr, &stopped, &drawn);
                first += drawn;
                ++placedSinceTurn;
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
        int y = LastV;
        for (int index : grid.bodyFields) {
            if (index < 0 || index >= Page.texts.size() || Page.texts[index].isLabel)
                continue;
            const PrintText& field = Page.texts[index];
            if (field.label >= 0 && field.label < Page.texts.size())
                PrintField(field.label, y, field.rect.left() - labelGap(Page.texts[field.label]));
            PrintField(index, y, 0);
            y = LastV + sizeOf(Page.texts[index].style.font);
            LastV = y;
        }
        ++placedSinceTurn;
    });
}
