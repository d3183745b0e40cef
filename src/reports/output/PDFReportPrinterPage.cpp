// Page furniture of PDFReportPrinter: drawn items, footer, header, title
// and logo, drawn at the start of every page.
#include "reports/output/PDFReportPrinter.h"
#include "reports/engine/FieldId.h"

#include "core/Trail.h"
#include "reports/engine/ReportControl.h"

#include <QPainter>

void PDFReportPrinter::PrintHeader()
{
    Trail("PDFReportPrinter.PrintHeader", [&] {
        if (Cursor.IsCounting || (RptSet.Page.HeaderOnFirstPageOnly && Cursor.CurrentPageNum > 1))
            return;
        if (Page.title >= 0 && Page.title < Page.texts.size()) {
            const PrintText& title = Page.texts[Page.title];
            if (!title.text.isEmpty() && title.rect.top() + title.rect.height() < Page.headerHeight)
                PrintTitle();
        }
        for (int index : Page.headerFields) {
            const PrintText& field = Page.texts[index];
            PrintField(index, field.rect.top());
            if (field.label >= 0 && field.showLabel)
                PrintLabelBefore(field.label, Page.texts[field.label].rect.top(), field.rect.left());
        }
        if (RptSet.Page.IncludeColumnLabels) {
            for (int index : Page.labels)
                if (Page.texts[index].section == LayoutSection::ColumnHeading)
                    PrintField(index, Page.texts[index].rect.top());
        }
        if (RptSet.Page.ShowHeaderLine) {
            const int y = Page.headerHeight + RptSet.Page.HeaderLineWidth;
            text->DrawLineToPage(Whole(pdfRect.left()), y, Whole(pdfRect.left() + pdfRect.width()), y,
                                 RptSet.Page.HeaderLineWidth, RptSet.Page.HeaderLineColor);
        }
        PrintLogo();
        Cursor.LastV = Page.bodyTop + RptSet.Page.FirstGroupOffset;
    });
}

void PDFReportPrinter::PrintTitle()
{
    Trail("PDFReportPrinter.PrintTitle", [&] {
        const PrintText& title = Page.texts[Page.title];
        const int x = Whole(title.rect.left() + pdfRect.left() + Page.hScroll);
        text->DrawLine(title.text, x, title.rect.top(), title.style);
    });
}

void PDFReportPrinter::PrintLogo()
{
    Trail("PDFReportPrinter.PrintLogo", [&] {
        if (Page.logo.isNull() || !painter || RptSet.Page.LogoScale <= 0)
            return;
        const double scale = RptSet.Page.LogoScale / 100.0;
        const QRectF target(Page.logoPos.x() + pdfRect.left(), Page.logoPos.y(), scale * Page.logo.width(),
                            scale * Page.logo.height());
        // The picture's own alpha decides what shows through.
        painter->drawImage(target, Page.logo);
    });
}

void PDFReportPrinter::PrintDrawItems()
{
    Trail("PDFReportPrinter.PrintDrawItems", [&] {
        if (Cursor.IsCounting)
            return;
        const int b = Whole(pdfRect.left() + Page.hScroll);
        for (const PrintDrawItem& item : Page.drawItems) {
            const QRect& r = item.rect;
            int d = r.top();
            if (item.section == LayoutSection::Footer)
                d = Cursor.BodyBottom + (r.top() - Page.footerTop);
            if (item.kind == SceneItemKind::HorizontalLine) {
                text->DrawLineToPage(b + r.left(), d + r.height(), b + r.left() + r.width(), d + r.height(),
                                     item.lineWidth, item.lineColor);
            } else if (item.kind == SceneItemKind::VerticalLine) {
                text->DrawLineToPage(b + r.left(), d, b + r.left(), d + r.height(), item.lineWidth, item.lineColor);
            } else if (painter) {
                const QRectF rect = ItemRectangle(r);
                if (item.filled)
                    painter->fillRect(rect, item.fillColor);
                QPen pen(item.lineColor);
                pen.setWidth(std::max(0, item.lineWidth));
                painter->setPen(pen);
                painter->setBrush(Qt::NoBrush);
                painter->drawRect(rect);
            }
        }
    });
}

void PDFReportPrinter::PrintFooter()
{
    Trail("PDFReportPrinter.PrintFooter", [&] {
        if (Cursor.IsCounting)
            return;
        const int saved = Cursor.LastV;
        QList<int> fields = Page.footerFields;
        if (Cursor.Done)
            fields += Page.totals;
        for (int index : fields) {
            const PrintText& field = Page.texts[index];
            const bool amountDue = field.id == FieldId::AmountDue;
            // Totals and the amount due belong to the last page only.
            if (!Cursor.Done && (field.isTotal || amountDue))
                continue;
            if (Cursor.LastFooterPageNum == Cursor.CurrentPageNum && !amountDue && !field.isTotal)
                continue;
            const int y = field.rect.top() + Cursor.BodyBottom - Page.footerTop;
            PrintField(index, y);
            if (field.label >= 0 && Page.texts[field.label].visible)
                PrintLabelBefore(field.label, y, field.rect.left());
        }
        Cursor.LastFooterPageNum = Cursor.CurrentPageNum;
        Cursor.LastV = saved;
    });
}
