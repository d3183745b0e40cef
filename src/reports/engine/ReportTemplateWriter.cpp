#include "reports/engine/ReportControl.h"

#include "core/Trail.h"
#include "core/UtilitiesNumbers.h"
#include "platform/SafeFile.h"
#include "reports/engine/ReportTemplateFile.h"

#include <QBuffer>
#include <QFileInfo>
#include <QXmlStreamWriter>

namespace {

constexpr int kDailyLogType = 501;
constexpr int kDueDateMessageField = 82;

// The text without the characters XML 1.0 cannot hold (control characters
// other than tab and line ends, lone surrogates, U+FFFE and U+FFFF), so a
// stray one never makes the file unreadable.
QString xmlText(const QString& text)
{
    QString kept;
    kept.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            kept += c;
            kept += text.at(++i);
            continue;
        }
        const char16_t u = c.unicode();
        const bool allowed = (u >= 0x20 || u == 0x09 || u == 0x0A || u == 0x0D) && !c.isSurrogate() && u != 0xFFFE
            && u != 0xFFFF;
        if (allowed)
            kept += c;
    }
    return kept;
}

class TemplateWriter {
public:
    explicit TemplateWriter(QXmlStreamWriter& out) : m_out(out) {}

    void Text(const char* name, const QString& value) { m_out.writeAttribute(QLatin1String(name), xmlText(value)); }
    void Integer(const char* name, qint64 value) { Text(name, QString::number(value)); }
    void Flag(const char* name, bool value) { Text(name, Utilities::BoolToString(value)); }
    void Colour(const char* name, const QColor& value)
    {
        Integer(name, static_cast<qint64>(Utilities::ColorToNum(value)));
    }
    void Cell(const char* name, const MDArray& table, int row, int column)
    {
        Text(name, table.Cell(row, column));
    }
    // The cell read as a number, whole numbers without a decimal point.
    void CellNumber(const char* name, const MDArray& table, int row, int column)
    {
        const double value = table.GetVal(row, column);
        Text(name, value == 0 ? QStringLiteral("0") : QString::number(value, 'g', 15));
    }

private:
    QXmlStreamWriter& m_out;
};

void writeColumns(QXmlStreamWriter& out, const MDArray& grid)
{
    TemplateWriter w(out);
    for (int r = 1; r <= grid.RowCount(); ++r) {
        out.writeEmptyElement(QStringLiteral("column"));
        w.Cell("id", grid, r, ReportControl::kGridID);
        w.Cell("name", grid, r, ReportControl::kGridName);
        w.Cell("width", grid, r, ReportControl::kGridWidth);
        w.Cell("align", grid, r, ReportControl::kGridAlign);
        w.CellNumber("wrap", grid, r, ReportControl::kGridWrap);
        w.CellNumber("subtotal", grid, r, ReportControl::kGridSubtotal);
    }
}

// A field id that occurs in several rows is written once, with its last
// row's values at that row's place.
void writeFields(QXmlStreamWriter& out, const MDArray& fields)
{
    TemplateWriter w(out);
    const bool hasPlainLabel = fields.ColumnCount() >= ReportControl::kFldPlainLabel;
    for (int r = 1; r <= fields.RowCount(); ++r) {
        const int id = ReportTemplateFile::WholePoints(fields.GetVal(r, ReportControl::kFldID));
        if (fields.ItemFind(QString::number(id), ReportControl::kFldID, r + 1) > 0)
            continue;
        out.writeEmptyElement(QStringLiteral("field"));
        w.Integer("id", id);
        w.Cell("label", fields, r, ReportControl::kFldLabel);
        w.Cell("left", fields, r, ReportControl::kFldLeft);
        w.Cell("top", fields, r, ReportControl::kFldTop);
        w.Cell("width", fields, r, ReportControl::kFldWidth);
        w.Cell("height", fields, r, ReportControl::kFldHeight);
        w.Cell("font", fields, r, ReportControl::kFldFont);
        w.Cell("size", fields, r, ReportControl::kFldSize);
        w.CellNumber("bold", fields, r, ReportControl::kFldBold);
        w.CellNumber("italic", fields, r, ReportControl::kFldItalic);
        w.CellNumber("underline", fields, r, ReportControl::kFldUnderline);
        w.Cell("part", fields, r, ReportControl::kFldPart);
        w.CellNumber("showlabel", fields, r, ReportControl::kFldShowLabel);
        // The due-date message's text is made when the page is built; a
        // field without height shows no text of its own.
        if (id != kDueDateMessageField && fields.GetVal(r, ReportControl::kFldHeight) > 0)
            w.Cell("fieldtext", fields, r, ReportControl::kFldFieldText);
        w.Cell("valign", fields, r, ReportControl::kFldVAlign);
        w.Cell("textcolor", fields, r, ReportControl::kFldTextColor);
        w.Cell("fillcolor", fields, r, ReportControl::kFldFillColor);
        w.Cell("filled", fields, r, ReportControl::kFldFilled);
        w.Cell("textalign", fields, r, ReportControl::kFldTextAlign);
        w.Cell("linewidth", fields, r, ReportControl::kFldLineWidth);
        w.Cell("linecolor", fields, r, ReportControl::kFldLineColor);
        w.Cell("horztextoffset", fields, r, ReportControl::kFldHorzTextOffset);
        w.Cell("verttextoffset", fields, r, ReportControl::kFldVertTextOffset);
        w.Cell("linespacing", fields, r, ReportControl::kFldLineSpacing);
        w.Cell("labelalign", fields, r, ReportControl::kFldLabelAlign);
        if (hasPlainLabel)
            w.Cell("plainlabel", fields, r, ReportControl::kFldPlainLabel);
    }
}

void writeDrawItems(QXmlStreamWriter& out, const MDArray& items)
{
    TemplateWriter w(out);
    for (int r = 1; r <= items.RowCount(); ++r) {
        out.writeEmptyElement(QStringLiteral("drawitem"));
        w.Cell("id", items, r, ReportControl::kDrawID);
        w.Cell("left", items, r, ReportControl::kDrawLeft);
        w.Cell("top", items, r, ReportControl::kDrawTop);
        w.Cell("width", items, r, ReportControl::kDrawWidth);
        w.Cell("height", items, r, ReportControl::kDrawHeight);
        w.Cell("section", items, r, ReportControl::kDrawSection);
        w.Cell("fillcolor", items, r, ReportControl::kDrawFillColor);
        w.Cell("filled", items, r, ReportControl::kDrawFilled);
        w.Cell("linewidth", items, r, ReportControl::kDrawLineWidth);
        w.Cell("linecolor", items, r, ReportControl::kDrawLineColor);
        w.Cell("typename", items, r, ReportControl::kDrawTypeName);
    }
}

bool logoUsable(const QString& logo)
{
    if (logo.isEmpty())
        return false;
    const QFileInfo info(logo);
    return info.exists() && !info.isDir();
}

} // namespace

bool ReportControl::SaveReportTemplate(const QString& file, QString* savedPath)
{
    return Trail("ReportControl.SaveReportTemplate", [&] {
        if (file.isEmpty())
            return false;

        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QXmlStreamWriter out(&buffer);
        out.setAutoFormatting(true);
        out.setAutoFormattingIndent(2);
        out.writeStartDocument(QStringLiteral("1.0"));
        out.writeStartElement(QStringLiteral("root"));

        TemplateWriter w(out);
        w.Text("filetype", ReportTemplateFile::kFileType);
        w.Integer("reporttype", RType == kDailyLogType ? 0 : RType);
        if (!BackgroundFile.isEmpty())
            w.Text("backgroundfile", ReportTemplateFile::BackgroundReference(BackgroundFile));
        w.Text("textfont", TextFont);
        w.Integer("fontsize", FontSize);
        w.Integer("textlinespacing", ColumnTextLeading);
        w.Text("fieldfont", FieldFont);
        w.Integer("fieldsize", FieldSize);
        w.Integer("leftmargin", LeftMargin);
        w.Integer("bodylabelleft", BodyLabelLeft);
        w.Integer("footerheight", FooterHeight);
        w.Integer("headerheight", HeaderHeight);
        w.Flag("showheaderline", ShowHeaderLine);
        w.Integer("headerlinewidth", HeaderLineWidth);
        w.Colour("headerlinecolor", HeaderLineColor);
        w.Integer("firstgroupoffset", FirstGroupOffset);
        w.Integer("interprojectoffset", InterProjectOffset);
        w.Integer("pagecounttype", PageCountType);
        w.Integer("printdatetype", PrintDateType);
        w.Flag("headeronfirstpageonly", HeaderOnFirstPageOnly);
        w.Flag("backgroundonfirstpageonly", BackgroundOnFirstPageOnly);
        w.Flag("IncludeClientNamesInProjects", DisplayClientInProjectNames);
        w.Flag("omitcolumnlabels", !IncludeColumnLabels);
        w.Colour("columnlabeltextcolor", ColumnLabelTextColor);
        if (const InvoiceLayoutOptions* invoice = IsInvoice() ? InvoiceOptions() : nullptr) {
            w.Integer("AmountDueLocation", invoice->AmountDueLocation);
            w.Flag("omitinvoicedate", invoice->OmitInvoiceDate);
            w.Flag("omitinvoicenumber", invoice->OmitInvoiceNumber);
            // The attribute is spelt with one "t" fewer than the option.
            w.Flag("omitprojectotals", invoice->OmitProjectTotals);
        }
        w.Integer("titleleft", TitleLeft);
        w.Integer("titletop", TitleTop);
        w.Integer("titlewidth", TitleWidth);
        w.Integer("titleheight", TitleHeight);
        w.Integer("titlesize", TitleSize);
        w.Text("titlefont", TitleFont);
        w.Text("reporttitle", ReportTitle);
        w.Flag("titlebold", TitleBold);
        w.Flag("titleitalic", TitleItalic);
        w.Flag("titleunderline", TitleUnderline);
        w.Colour("titletextcolor", TitleTextColor);
        w.Integer("titlelinespacing", TitleLineSpacing);
        w.Flag("showlabels", ShowLabels);
        if (logoUsable(LogoFile)) {
            w.Integer("logolayer", LogoLayer);
            w.Integer("logoscale", LogoScale);
            w.Integer("logotop", LogoTop);
            w.Integer("logoleft", LogoLeft);
            w.Text("logofile", ReportTemplateFile::LogoReference(LogoFile));
        }
        if (!PageSetupString.isEmpty())
            w.Text("pagesetup", QString::fromLatin1(PageSetupString.toUtf8().toBase64()));

        writeColumns(out, *GridSpecs);
        writeFields(out, *FldSpecs);
        writeDrawItems(out, *DrawItemSpecs);
        out.writeEndElement();
        out.writeEndDocument();
        buffer.close();

        QString path = file;
        if (!path.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive))
            path += QLatin1String(".xml");
        // The old template is replaced only once the new one is whole, and
        // the snapshot follows only a template that was written.
        if (!SafeFile::SaveWhole(path, bytes))
            return false;
        SaveSettings();
        if (savedPath)
            *savedPath = path;
        return true;
    });
}
