#include "reports/engine/ReportControl.h"
#include "reports/engine/ReportConstants.h"

#include "core/Globals.h"
#include "core/Trail.h"
#include "core/WriteFailure.h"
#include "core/UtilitiesNumbers.h"
#include "platform/SafeFile.h"
#include "reports/engine/ReportTemplateFile.h"

#include <QBuffer>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QLocale>
#include <QXmlStreamWriter>

#include <algorithm>


namespace {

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
    // The value's text as it stands.
    void Value(const char* name, const LayoutNumber& value) { Text(name, value.Text()); }
    // The value read as a number, in the plain form the reader reads whole:
    // digits and a period, never an exponent (the reader stops at an "e"),
    // with the fewest digits that give the same number back, so whole
    // numbers have no decimal point and 1e20 is written out in full.
    void Number(const char* name, const LayoutNumber& value) { Text(name, numberText(value)); }

    // The same for the attributes of a column, field or drawn item, of
    // which a template holds thousands: an attribute whose value is empty
    // (the default of each) is left out, as the reader reads a missing
    // attribute as the empty value (a column's width, alignment, wrap and
    // subtotal as the numbers an empty one gives).
    void SomeText(const char* name, const QString& value)
    {
        if (!value.isEmpty())
            Text(name, value);
    }
    void SomeValue(const char* name, const LayoutNumber& value) { SomeText(name, value.Text()); }
    void SomeNumber(const char* name, const LayoutNumber& value)
    {
        if (!value.IsEmpty())
            Number(name, value);
    }

private:
    static QString numberText(const LayoutNumber& value)
    {
        const double number = value.Number();
        return number == 0 ? QStringLiteral("0") : QString::number(number, 'f', QLocale::FloatingPointShortest);
    }

    QXmlStreamWriter& m_out;
};

void writeColumns(QXmlStreamWriter& out, const QList<GridColumnSpec>& columns)
{
    TemplateWriter w(out);
    for (const GridColumnSpec& c : columns) {
        out.writeEmptyElement(QStringLiteral("column"));
        w.Value("id", c.id);
        w.SomeText("name", c.name);
        w.SomeValue("width", c.width);
        w.SomeValue("align", c.align);
        w.SomeNumber("wrap", c.wrap);
        w.SomeNumber("subtotal", c.subtotal);
    }
}

// Fields whose ids are written as one number (5, "5.0" and "5.9"; "x" and
// "-0") are written once, with the last such field's values at that
// field's place: the reader keeps the first element of an id, so each id is
// written once, and a saved template reads back with every field written.
void writeFields(QXmlStreamWriter& out, const QList<FieldSpec>& fields)
{
    TemplateWriter w(out);
    // Each written id's first field, the one the window finds by the id
    // and the reader keeps: ids are written as whole numbers, and fields
    // whose ids are one number are one field.
    QSet<int> written;
    written.reserve(fields.size());
    for (qsizetype r = 0; r < fields.size(); ++r) {
        const FieldSpec& f = fields.at(r);
        const int id = ReportTemplateFile::WholePoints(f.id.Number());
        if (written.contains(id))
            continue;
        written.insert(id);
        out.writeEmptyElement(QStringLiteral("field"));
        w.Integer("id", id);
        w.SomeText("label", f.label);
        w.SomeValue("left", f.left);
        w.SomeValue("top", f.top);
        w.SomeValue("width", f.width);
        w.SomeValue("height", f.height);
        w.SomeText("font", f.font);
        w.SomeValue("size", f.size);
        w.SomeNumber("bold", f.bold);
        w.SomeNumber("italic", f.italic);
        w.SomeNumber("underline", f.underline);
        w.SomeText("part", f.part);
        w.SomeNumber("showlabel", f.showLabel);
        // The due-date message's text is made when the page is built; a
        // field without height shows no text of its own.
        if (id != Id(FieldId::DueDateMessage) && f.height.Number() > 0)
            w.SomeText("fieldtext", f.fieldText);
        w.SomeValue("valign", f.vAlign);
        w.SomeValue("textcolor", f.textColor);
        w.SomeValue("fillcolor", f.fillColor);
        w.SomeValue("filled", f.filled);
        w.SomeValue("textalign", f.textAlign);
        w.SomeValue("linewidth", f.lineWidth);
        w.SomeValue("linecolor", f.lineColor);
        w.SomeValue("horztextoffset", f.horzTextOffset);
        w.SomeValue("verttextoffset", f.vertTextOffset);
        w.SomeValue("linespacing", f.lineSpacing);
        w.SomeValue("labelalign", f.labelAlign);
        if (f.plainLabel)
            w.SomeValue("plainlabel", *f.plainLabel);
    }
}

void writeDrawItems(QXmlStreamWriter& out, const QList<DrawItemSpec>& items)
{
    TemplateWriter w(out);
    for (const DrawItemSpec& d : items) {
        out.writeEmptyElement(QStringLiteral("drawitem"));
        w.Value("id", d.id);
        w.SomeValue("left", d.left);
        w.SomeValue("top", d.top);
        w.SomeValue("width", d.width);
        w.SomeValue("height", d.height);
        w.SomeText("section", d.section);
        w.SomeValue("fillcolor", d.fillColor);
        w.SomeValue("filled", d.filled);
        w.SomeValue("linewidth", d.lineWidth);
        w.SomeValue("linecolor", d.lineColor);
        w.SomeText("typename", d.typeName);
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

QByteArray ReportControl::ReportTemplateBytes() const
{
    return Trail("ReportControl.ReportTemplateBytes", [&] {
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
        w.Integer("reporttype", RType == ReportType::DailyLog ? 0 : StoredNumber(RType));
        if (!Page.BackgroundFile.isEmpty())
            w.Text("backgroundfile", ReportTemplateFile::BackgroundReference(Page.BackgroundFile));
        w.Text("textfont", Page.TextFont);
        w.Integer("fontsize", Page.FontSize);
        w.Integer("textlinespacing", Page.ColumnTextLeading);
        w.Text("fieldfont", Page.FieldFont);
        w.Integer("fieldsize", Page.FieldSize);
        w.Integer("leftmargin", Page.LeftMargin);
        w.Integer("bodylabelleft", Page.BodyLabelLeft);
        w.Integer("footerheight", Page.FooterHeight);
        w.Integer("headerheight", Page.HeaderHeight);
        w.Flag("showheaderline", Page.ShowHeaderLine);
        w.Integer("headerlinewidth", Page.HeaderLineWidth);
        w.Colour("headerlinecolor", Page.HeaderLineColor);
        w.Integer("firstgroupoffset", Page.FirstGroupOffset);
        w.Integer("interprojectoffset", Page.InterProjectOffset);
        w.Integer("pagecounttype", Page.PageCountType);
        w.Integer("printdatetype", Page.PrintDateType);
        w.Flag("headeronfirstpageonly", Page.HeaderOnFirstPageOnly);
        w.Flag("backgroundonfirstpageonly", Page.BackgroundOnFirstPageOnly);
        w.Flag("IncludeClientNamesInProjects", DisplayClientInProjectNames);
        w.Flag("omitcolumnlabels", !Page.IncludeColumnLabels);
        w.Colour("columnlabeltextcolor", Page.ColumnLabelTextColor);
        if (const InvoiceLayoutOptions* invoice = IsInvoice() ? InvoiceOptions() : nullptr) {
            w.Integer("AmountDueLocation", invoice->AmountDueLocation);
            w.Flag("omitinvoicedate", invoice->OmitInvoiceDate);
            w.Flag("omitinvoicenumber", invoice->OmitInvoiceNumber);
            // The attribute is spelt with one "t" fewer than the option.
            w.Flag("omitprojectotals", invoice->OmitProjectTotals);
        }
        w.Integer("titleleft", Page.TitleLeft);
        w.Integer("titletop", Page.TitleTop);
        w.Integer("titlewidth", Page.TitleWidth);
        w.Integer("titleheight", Page.TitleHeight);
        w.Integer("titlesize", Page.TitleSize);
        w.Text("titlefont", Page.TitleFont);
        w.Text("reporttitle", Page.ReportTitle);
        w.Flag("titlebold", Page.TitleBold);
        w.Flag("titleitalic", Page.TitleItalic);
        w.Flag("titleunderline", Page.TitleUnderline);
        w.Colour("titletextcolor", Page.TitleTextColor);
        w.Integer("titlelinespacing", Page.TitleLineSpacing);
        w.Flag("showlabels", Page.ShowLabels);
        if (logoUsable(Page.LogoFile)) {
            w.Integer("logolayer", Page.LogoLayer);
            w.Integer("logoscale", Page.LogoScale);
            w.Integer("logotop", Page.LogoTop);
            w.Integer("logoleft", Page.LogoLeft);
            w.Text("logofile", ReportTemplateFile::LogoReference(Page.LogoFile));
        }
        if (!Page.PageSetupString.isEmpty())
            w.Text("pagesetup", QString::fromLatin1(Page.PageSetupString.toUtf8().toBase64()));

        writeColumns(out, m_layout->columns);
        writeFields(out, m_layout->fields);
        writeDrawItems(out, m_layout->drawItems);
        out.writeEndElement();
        out.writeEndDocument();
        buffer.close();
        return bytes;
    });
}

bool ReportControl::SaveReportTemplate(const QString& file, QString* savedPath, bool* told)
{
    return Trail("ReportControl.SaveReportTemplate", [&] {
        if (told)
            *told = false;
        if (file.isEmpty())
            return false;
        const QByteArray bytes = ReportTemplateBytes();
        QString path = file;
        if (!path.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive))
            path += QLatin1String(".xml");
        // A file the reader refuses is never written: the template that is
        // there stays, and the user hears why.
        if (bytes.size() > ReportTemplateFile::kMaxTemplateBytes) {
            Globals::MyAlert(ReportTemplateFile::TooLargeToSave(path, bytes.size()), true);
            if (told)
                *told = true;
            return false;
        }
        // The old template is replaced only once the new one is whole, and
        // the snapshot follows only a template that was written.
        const bool existed = QFileInfo::exists(path);
        SafeFile::SaveError error;
        if (!SafeFile::SaveWhole(path, bytes, error)) {
            WriteFailure::Tell(QStringLiteral("There was a problem saving this file."),
                               {{QStringLiteral("report layout template"), path}},
                               WriteFailure::CauseOfFile(error.error, error.text),
                               existed ? QStringLiteral("Nothing was saved: the file keeps the layout it held before.")
                                       : QStringLiteral("Nothing was saved."));
            if (told)
                *told = true;
            return false;
        }
        SaveSettings();
        if (savedPath)
            *savedPath = path;
        return true;
    });
}
