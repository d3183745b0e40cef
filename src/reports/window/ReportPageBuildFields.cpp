// Header and footer fields and their labels, fonts, and the sections under
// a point.
#include "reports/window/ReportPageBuild.h"
#include "reports/engine/FieldId.h"

#include "core/Trail.h"
#include "data/CurrencyFormat.h"
#include "reports/engine/ReportControl.h"
#include "reports/engine/modReport.h"
#include "reports/window/items/LabelText.h"
#include "reports/window/items/ReportFonts.h"
#include "reports/window/items/ReportPage.h"
#include "reports/window/items/ReportPoints.h"
#include "reports/window/items/TabMover.h"
#include "reports/window/items/TextRect.h"
#include "reports/engine/ReportGrid.h"

#include <QFontInfo>
#include <QRegularExpression>

namespace {

// Turns layout rows into the page's header and footer fields with their labels, and tells which
// section a point lies in. AddHeaderFooterFields picks the rows to build; AddField settles text,
// place, font and style for one row, makes the item through NewField and ends with AddFieldLabel,
// which goes through NewLabel. Rows keep a footer field's top relative to the footer while items
// use page coordinates, so the sections must be laid out before fields are added. When the report
// is gone, AddField and AddHeaderFooterFields make nothing.
int fieldBuildInt(const LayoutNumber& value)
{
    return ReportPoints::Whole(value.Number());
}

// Colours are stored as one number with red in the high byte: 16744448 is 0xFF8000 and gives red
// 255, green 128, blue 0.
QColor fieldBuildColor(const LayoutNumber& value)
{
    const int number = fieldBuildInt(value);
    return QColor((number >> 16) & 0xFF, (number >> 8) & 0xFF, number & 0xFF);
}

// The lines of a text separated by line ends; a line end at the very end
// starts no line of its own.
int fieldBuildLineCount(const QString& text)
{
    // The two-character line end stands first in the pattern, so "a\r\nb" splits once into 2
    // lines; with a lone \r first it would split twice and count 3.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = text.split(lineEnd);
    // Drops one empty part at most: "a\nb\n" counts 2 and "a\n\n" also counts 2. An empty text
    // keeps its single part and counts 1, so a height worked out from the count is never 0 lines.
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    return static_cast<int>(lines.size());
}

// The sections a page field may belong to. NewField refuses any other, such as the column heading,
// which takes labels only.
bool fieldBuildIsSection(LayoutSection section)
{
    return section == LayoutSection::Header || section == LayoutSection::Body || section == LayoutSection::Footer;
}

} // namespace

QString ReportPageBuild::GetATSUFontName(const QString& fontName)
{
    return Trail("ReportWin.GetATSUFontName", [&] {
        if (const auto found = m_atsFontDict.constFind(fontName); found != m_atsFontDict.constEnd())
            return *found;
        ++m_fontLookups;
        // QFontInfo reports the family the font system really matched, which can differ from the
        // name asked for. The cache key is the name alone, so the answer found at size 12 serves
        // every size.
        const QString name = QFontInfo(ReportFonts::Font(fontName, 12)).family();
        m_atsFontDict.insert(fontName, name);
        return name;
    });
}

TextRect* ReportPageBuild::NewField(const QString& text, int id, int left, int top, LayoutSection section,
                                    QString font, int size)
{
    return Trail("ReportWin.NewField", [&]() -> TextRect* {
        if (text.isEmpty() || !fieldBuildIsSection(section))
            return nullptr;
        // font and size are passed by value so that the report's defaults can be filled in here.
        // Without a report the values go on as they came.
        if (const std::shared_ptr<ReportControl> report = Report()) {
            if (font.isEmpty())
                font = report->Page.TextFont;
            if (size == 0)
                size = report->Page.FontSize;
        }
        // Called to fill the name cache, after the default font has been settled; the returned
        // name is not needed here.
        GetATSUFontName(font);
        TextRect* field = m_page.NewField(text, id, left, top, section, font, size);
        if (!field)
            return nullptr;
        field->Closable = true;
        if (section != LayoutSection::Body)
            Overlay(field);
        return field;
    });
}

LabelText* ReportPageBuild::NewLabel(const QString& text, int id, LayoutSection section, int left, int top,
                                     TextRect* field, const QString& font, int size)
{
    return Trail("ReportWin.NewLabel", [&] {
        GetATSUFontName(font);
        LabelText* label = m_page.NewLabel(text, id, section, left, top, field, font, size);
        label->Closable = true;
        // A new label is bold.
        label->Bold = true;
        label->SetWidthAndHeight();
        // A label tied to a field takes the field's place and id, so left, top and id passed in
        // decide only for a label that stands alone.
        if (field) {
            label->PositionWithTextFld(field, false);
            label->ID = field->ID;
        }
        if (label->GetSection() != LayoutSection::Body)
            Overlay(label);
        return label;
    });
}

TextRect* ReportPageBuild::AddField(FieldId id, const FieldSpec& spec)
{
    return Trail("ReportWin.AddField", [&]() -> TextRect* {
        const std::shared_ptr<ReportControl> report = Report();
        if (!report)
            return nullptr;
        QString text = spec.fieldText;
        if (id == FieldId::BusinessInfo && text.isEmpty())
            text = GetBusinessInfo();
        // The amount due is the invoice's balance as it stands now, moved by
        // every line added since the layout's values were loaded.
        if (id == FieldId::AmountDue && report->IsInvoice() && !text.isEmpty())
            text = CurrencyFormat::FormatCurr(report->GetInvoiceBalance(), true);
        // Tested after the business information fallback, so an empty row of that id can still be
        // built while other empty rows make no field.
        if (text.isEmpty())
            return nullptr;
        int left = fieldBuildInt(spec.left);
        int top = fieldBuildInt(spec.top);
        int width = fieldBuildInt(spec.width);
        int height = fieldBuildInt(spec.height);
        LayoutSection section = SectionOfFirstLetter(spec.part);
        // A stored position below 1 counts as not set: 0 or -5 becomes 100, while 1 stays.
        if (left < 1)
            left = 100;
        if (top < 1)
            top = 100;
        QString font = spec.font;
        int size = fieldBuildInt(spec.size);
        // The field font and size of the page come before its text font and size. They must be
        // settled here, because NewField falls back to the text font and size only.
        if (font.isEmpty())
            font = report->Page.FieldFont.isEmpty() ? report->Page.TextFont : report->Page.FieldFont;
        if (size == 0)
            size = report->Page.FieldSize != 0 ? report->Page.FieldSize : report->Page.FontSize;
        const InvoiceLayoutOptions* invoice = report->IsInvoice() ? report->InvoiceOptions() : nullptr;
        const bool amountDue = invoice && id == FieldId::AmountDue;
        // The invoice option overrides the section stored in the row: 0 puts the amount due in the
        // header, any other value in the footer. Decided before the footer test below, so that the
        // top is converted for the section really used.
        if (amountDue)
            section = invoice->AmountDueLocation != 0 ? LayoutSection::Footer : LayoutSection::Header;
        if (section == LayoutSection::Footer) {
            // Converts the footer-relative top to page coordinates. With a footer at 700 and 80
            // high, a stored 30 becomes 730; a stored 120 lies past the footer, is reset to 10 and
            // becomes 710.
            if (top > report->GetFooterHeight())
                top = 10;
            top += m_page.footer.Top;
        }
        TextRect* field = NewField(text, Id(id), left, top, section, font, size);
        if (!field)
            return nullptr;
        field->SetAlign(fieldBuildInt(spec.textAlign));
        field->VerticalAlign = fieldBuildInt(spec.vAlign);
        if (id == FieldId::Address || id == FieldId::Description || id == FieldId::BusinessInfo
            || Id(id) > Id(FieldId::FirstFreeText)) {
            field->AllowLineSpacing = true;
            field->LineSpacing = fieldBuildInt(spec.lineSpacing);
            // Remembers the highest id per section, from which the next custom field id is taken:
            // after a header field 103 the next one is 104.
            if (section == LayoutSection::Header)
                LastHeaderFldID = qMax(LastHeaderFldID, Id(id));
            else if (section == LayoutSection::Footer)
                LastFooterFldID = qMax(LastFooterFldID, Id(id));
            field->CanResize = true;
        }
        // Stored width and height matter only for a resizable field; others are sized by their
        // text further down.
        if (field->IsResizable()) {
            if (id == FieldId::Description)
                field->WrapText = true;
            if (width == 0)
                width = id == FieldId::BusinessInfo ? 195 : 120;
            // Without a stored height the field gets one text size per line: size 12 with 3 lines
            // gives 36.
            if (height == 0)
                height = field->TextSize * fieldBuildLineCount(text);
            field->SetWidth(width);
            field->Height(height);
        }
        field->Bold = fieldBuildInt(spec.bold) != 0;
        field->Italic = fieldBuildInt(spec.italic) != 0;
        field->UnderLine = fieldBuildInt(spec.underline) != 0;
        if (IsFreeText(id) || id == FieldId::BusinessInfo) {
            field->AllowDoubleClick = true;
            field->AllowOffset = true;
            field->AllowLineSpacing = true;
            field->LineSpacing = fieldBuildInt(spec.lineSpacing);
            // Business information is edited like free text but cannot be deleted.
            field->Deletable = id != FieldId::BusinessInfo;
            field->AllowFill = true;
        }
        if (amountDue) {
            field->SetSection(section);
            field->SetText(CurrencyFormat::FormatCurr(report->GetInvoiceBalance(), true), true);
        } else {
            // Sized to its text in its own style (a resizable field keeps its
            // size).
            field->SetText(text, true);
        }
        field->SetShowLabel(fieldBuildInt(spec.showLabel) != 0);
        field->TextColor = fieldBuildColor(spec.textColor);
        field->FillColor = fieldBuildColor(spec.fillColor);
        field->Filled = fieldBuildInt(spec.filled) != 0;
        // The outline goes with the fill: an unfilled field gets no line, though its line width
        // and colour are still kept on the item.
        field->NoLine = !field->Filled;
        field->LineWidth = fieldBuildInt(spec.lineWidth);
        field->LineColor = fieldBuildColor(spec.lineColor);
        field->LeftOffset = fieldBuildInt(spec.horzTextOffset);
        field->TopOffset = fieldBuildInt(spec.vertTextOffset);
        field->LabelAlign = fieldBuildInt(spec.labelAlign);
        // A right-aligned field stores its right edge.
        if (field->GetAlignment() == TextRect::kRight) {
            if (left - field->Width() < 0)
                field->SetAlign(TextRect::kLeft);
            else
                field->Left(left - field->Width());
        }
        // Framed when made, before its stored size and place were known.
        field->AdjustOverlay();
        // left is still the stored value here, even for a right-aligned field that was moved;
        // NewLabel places the label from the field itself.
        AddFieldLabel(*report, field, id, spec, section, left, top, font, size);
        return field;
    });
}

LabelText* ReportPageBuild::AddFieldLabel(const ReportControl& report, TextRect* field, FieldId id,
                                          const FieldSpec& spec,
                                          LayoutSection section, int left, int top, const QString& font, int size)
{
    if (IsFreeText(id) || id == FieldId::PageCount || id == FieldId::PrintDate || id == FieldId::BusinessInfo)
        return nullptr;
    QString labelText = spec.label;
    // Takes off all closing colons, since the colon is switched on separately by SetColon.
    // "Date::" becomes "Date", and a label of colons alone becomes empty and is not made.
    while (labelText.endsWith(QLatin1Char(':')))
        labelText.chop(1);
    if (labelText.isEmpty())
        return nullptr;
    LabelText* label = NewLabel(labelText, Id(id), section, left, top, field, font, size);
    label->ID = Id(id);
    // Replaces the bold set by NewLabel. Only a stored "1" makes the label plain; a row without
    // the value stays bold.
    label->Bold = !(spec.plainLabel && spec.plainLabel->Text() == QLatin1String("1"));
    label->SetColon(true, field);
    // A hidden label is still made and returned, only without the placing below.
    const bool visible = report.Page.ShowLabels && field->GetShowLabel();
    label->Visible(visible);
    label->CanBeToRightOfField = true;
    if (visible) {
        label->PositionWithTextFld(field, false);
        if (section == LayoutSection::Footer)
            label->Top(field->Top());
        // The pairing stored for the field lines the two up as the editor
        // did when it was chosen.
        if (field->LabelAlign >= TextRect::kTopsLevel && field->LabelAlign <= TextRect::kFirstLinesLevel) {
            field->VAlign(field->LabelAlign);
            field->PositionWithLabel(label);
        }
    }
    return label;
}

void ReportPageBuild::AddHeaderFooterFields()
{
    Trail("ReportWin:AddHeaderFooterFields", [&] {
        const std::shared_ptr<ReportControl> report = Report();
        if (!report)
            return;
        // A copy: making a field never changes the rows it is made from.
        const QList<FieldSpec> specs = report->Layout().fields;
        QList<FieldId> ids;
        // Collects each id once, in row order. Empty rows are passed over except business
        // information, for which AddField can supply the text.
        for (const FieldSpec& spec : specs) {
            const FieldId id = FieldIdOf(fieldBuildInt(spec.id));
            if (Id(id) != 0 && id != FieldId::Timekeeper && !ids.contains(id)
                && (id == FieldId::BusinessInfo || !spec.fieldText.isEmpty()))
                ids.append(id);
        }
        const InvoiceLayoutOptions* invoice = report->IsInvoice() ? report->InvoiceOptions() : nullptr;
        for (const FieldId id : ids) {
            qsizetype row = -1;
            for (qsizetype i = 0; i < specs.size(); ++i) {
                if (specs.at(i).id.Is(id)) {
                    row = i;
                    // The first row with the id is the one built.
                    break;
                }
            }
            if (row < 0)
                continue;
            // The amount due needs an invoice with options, and location 2 leaves it out; 0 and 1
            // reach AddField, which picks header or footer.
            if (id == FieldId::AmountDue && !(invoice && invoice->AmountDueLocation != 2))
                continue;
            if (id == FieldId::InvoiceNumber || id == FieldId::InvoiceDate) {
                if (!invoice)
                    continue;
                const bool omit =
                    id == FieldId::InvoiceNumber ? invoice->OmitInvoiceNumber : invoice->OmitInvoiceDate;
                // The omit options hold for new invoices only; an invoice reopened from the file
                // shows its number and date regardless.
                if (!isExistingInvoice && omit)
                    continue;
            }
            AddField(id, specs.at(row));
        }
    });
}

ReportPageBuild::FieldLists ReportPageBuild::FieldDict() const
{
    return {m_page.HeaderFields(), m_page.FooterFields()};
}

int ReportPageBuild::GetFooterElementHeight()
{
    return Trail("ReportWin:GetFooterElementHeight", [&] {
        FtrElementHeight = 0;
        for (int n = 0; n < m_page.GetFieldCount(); ++n) {
            const TextRect* field = m_page.GetNthField(n);
            // Field tops are page coordinates, so the footer's top is taken off: a field at 730,
            // 20 high, in a footer at 700 reaches depth 50. Starting from 0 keeps the result from
            // going negative.
            if (field && field->GetSection() == LayoutSection::Footer)
                FtrElementHeight = qMax(FtrElementHeight, field->Top() + field->Height() - m_page.footer.Top);
        }
        return FtrElementHeight;
    });
}

LayoutSection ReportPageBuild::GetPageSection(int x, int y, int, int) const
{
    const int width = Specs[0] > 0 ? Specs[0] : m_page.WindowWidth;
    const int headerHeight = m_page.header.Height;
    // With width 612, header 200 and body 500, the point (100, 100) is header. The width is the
    // page setup's, or the window's while no page setup is given.
    if (y < headerHeight && x < width)
        return LayoutSection::Header;
    // Has no test on x, so a point beside the page and above the footer counts as body; Other is
    // left for points beside the page below the body.
    if (y < headerHeight + m_page.body.Height)
        return LayoutSection::Body;
    if (x < width)
        return LayoutSection::Footer;
    return LayoutSection::Other;
}

LayoutSection ReportPageBuild::GetItemParent(int x, int y) const
{
    const int width = Specs[0] > 0 ? Specs[0] : m_page.WindowWidth;
    const int headerHeight = m_page.header.Height;
    if (x < 0)
        return LayoutSection::Other;
    if (y < headerHeight && x < width)
        return LayoutSection::Header;
    if (y < headerHeight + m_page.body.Height && x < width)
        return LayoutSection::Body;
    // Unlike GetPageSection, a point right of the page is footer here at any height, as both tests
    // above need x inside the width.
    return LayoutSection::Footer;
}
