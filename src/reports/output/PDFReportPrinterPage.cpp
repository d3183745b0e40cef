// Page furniture of PDFReportPrinter: drawn items, footer, header, title
// and logo, drawn at the start of every page.
#include "reports/output/PDFReportPrinter.h"
#include "reports/engine/FieldId.h"

#include "core/Trail.h"
#include "reports/engine/ReportControl.h"

#include <QPainter>

// A return inside the block leaves the lambda, so on a page without a header LastV keeps the value
// it had on entry.
void PDFReportPrinter::PrintHeader()
{
    Trail("PDFReportPrinter.PrintHeader", [&] {
        // A page measured only needs no furniture: it moves nothing below.
        if (!m_painter || (m_rptSet.Page.HeaderOnFirstPageOnly && m_cursor.CurrentPageNum > 1))
            return;
        if (m_page.title >= 0 && m_page.title < texts().size()) {
            const PrintText& title = texts()[m_page.title];
            // The title has to end above the header's lower edge, and the comparison is strict:
            // top 10 and height 20 pass with a headerHeight of 31, not with 30.
            if (!title.Text().isEmpty() && title.rect.top() + title.rect.height() < m_page.headerHeight)
                PrintTitle();
        }
        for (int index : m_page.headerFields) {
            const PrintText& field = texts()[index];
            PrintField(index, field.rect.top());
            if (field.label >= 0 && field.Look().showLabel)
                PrintLabelBefore(field.label, texts()[field.label].rect.top(), field.rect.left());
        }
        if (m_rptSet.Page.IncludeColumnLabels) {
            for (int index : m_page.labels)
                if (texts()[index].Look().section == LayoutSection::ColumnHeading)
                    PrintField(index, texts()[index].rect.top());
        }
        if (m_rptSet.Page.ShowHeaderLine) {
            const int y = m_page.headerHeight + m_rptSet.Page.HeaderLineWidth;
            m_text->DrawLineToPage(Whole(m_pdfRect.left()), y, Whole(m_pdfRect.left() + m_pdfRect.width()), y,
                                 m_rptSet.Page.HeaderLineWidth, m_rptSet.Page.HeaderLineColor);
        }
        PrintLogo();
        // Set last, so whatever the calls above did to LastV does not count: a bodyTop of 100 and
        // an offset of 12 start the body at 112.
        m_cursor.LastV = m_page.bodyTop + m_rptSet.Page.FirstGroupOffset;
    });
}

void PDFReportPrinter::PrintTitle()
{
    Trail("PDFReportPrinter.PrintTitle", [&] {
        const PrintText& title = texts()[m_page.title];
        const int x = Whole(title.rect.left() + m_pdfRect.left() + m_page.hScroll);
        m_text->DrawLine(title.Text(), x, title.rect.top(), styleOf(title));
    });
}

void PDFReportPrinter::PrintLogo()
{
    Trail("PDFReportPrinter.PrintLogo", [&] {
        if (m_page.logo.isNull() || !m_painter || m_rptSet.Page.LogoScale <= 0)
            return;
        // LogoScale is a percentage: at 50, a picture of 300 by 100 is drawn 150 wide and 50 high.
        const double scale = m_rptSet.Page.LogoScale / 100.0;
        const QRectF target(m_page.logoPos.x() + m_pdfRect.left(), m_page.logoPos.y(), scale * m_page.logo.width(),
                            scale * m_page.logo.height());
        // The picture's own alpha decides what shows through.
        m_painter->drawImage(target, m_page.logo);
    });
}

void PDFReportPrinter::PrintDrawItems()
{
    Trail("PDFReportPrinter.PrintDrawItems", [&] {
        if (!m_painter)
            return;
        const int b = Whole(m_pdfRect.left() + m_page.hScroll);
        for (const PrintDrawItem& item : m_page.drawItems) {
            const QRect& r = item.rect;
            int d = r.top();
            // Footer items hang from BodyBottom and keep their distance from footerTop: with
            // footerTop 700 and BodyBottom 740, a top of 710 becomes 750.
            if (item.section == LayoutSection::Footer)
                d = m_cursor.BodyBottom + (r.top() - m_page.footerTop);
            if (item.kind == SceneItemKind::HorizontalLine) {
                m_text->DrawLineToPage(b + r.left(), d + r.height(), b + r.left() + r.width(), d + r.height(),
                                     item.lineWidth, item.lineColor);
            } else if (item.kind == SceneItemKind::VerticalLine) {
                m_text->DrawLineToPage(b + r.left(), d, b + r.left(), d + r.height(), item.lineWidth, item.lineColor);
            } else if (m_painter) {
                const QRectF rect = ItemRectangle(r);
                if (item.filled)
                    m_painter->fillRect(rect, item.fillColor);
                QPen pen(item.lineColor);
                pen.setWidth(std::max(0, item.lineWidth));
                m_painter->setPen(pen);
                // A brush left on the painter would make drawRect fill the box as well, over the
                // colour laid down above.
                m_painter->setBrush(Qt::NoBrush);
                m_painter->drawRect(rect);
            }
        }
    });
}

// Finds how wide a field may grow along its line. The edge starts at the page margin and is pulled
// in by each neighbour on the growing side; fields that PrintFooter skips on this page count too,
// since they are in the list.
int PDFReportPrinter::footerRoom(int index, const QList<int>& fields) const
{
    const PrintText& field = texts()[index];
    const QRect& r = field.rect;
    const int margin = std::max(0, m_rptSet.Page.LeftMargin);
    const bool toTheLeft = field.Look().align == 2;
    int edge = toTheLeft ? margin : Whole(m_pdfRect.width()) - margin;
    for (int other : fields) {
        if (other == index)
            continue;
        const QRect& o = texts()[other].rect;
        // QRect's bottom() is top plus height less 1, so a field of top 10 and height 10 ends at
        // 19, and one starting at 20 is on another line.
        if (o.bottom() < r.top() || o.top() > r.bottom())
            continue;
        if (toTheLeft && o.right() < r.right())
            edge = std::max(edge, o.right() + 1);
        else if (!toTheLeft && o.left() > r.left())
            edge = std::min(edge, o.left());
    }
    // right() is the last column inside, hence the 1 added. A field covering 400 to 499 with a
    // neighbour ending at 299 gets an edge of 300 and a room of 200.
    const int room = toTheLeft ? r.right() + 1 - edge : edge - r.left();
    // An overlapping neighbour, or a field reaching into the margin, can make the room smaller
    // than the field; the field's own width is the floor.
    return std::max(r.width(), room);
}

void PDFReportPrinter::PrintFooter()
{
    Trail("PDFReportPrinter.PrintFooter", [&] {
        if (!m_painter)
            return;
        const int saved = m_cursor.LastV;
        QList<int> fields = m_page.footerFields;
        if (m_cursor.Done)
            fields += m_page.totals;
        for (int index : fields) {
            const PrintText& field = texts()[index];
            const bool amountDue = field.Look().id == FieldId::AmountDue;
            // Totals and the amount due belong to the last page only.
            if (!m_cursor.Done && (field.Look().isTotal || amountDue))
                continue;
            // A second call on the same page passes over the plain fields. Once Done is set, such
            // a call can still add the totals and the amount due to a footer already drawn.
            if (m_cursor.LastFooterPageNum == m_cursor.CurrentPageNum && !amountDue && !field.Look().isTotal)
                continue;
            const int y = field.rect.top() + m_cursor.BodyBottom - m_page.footerTop;
            // The page count's numbers may be wider than the layout's
            // sample: they take the room beside the field up to the next
            // footer field (or the page's edge, kept as far from it as the
            // left margin), in the field's own size where that room holds
            // them.
            PrintField(index, y, std::nullopt, field.Look().id == FieldId::PageCount ? footerRoom(index, fields) : 0);
            if (field.label >= 0 && texts()[field.label].visible)
                PrintLabelBefore(field.label, y, field.rect.left());
        }
        m_cursor.LastFooterPageNum = m_cursor.CurrentPageNum;
        m_cursor.LastV = saved;
    });
}
