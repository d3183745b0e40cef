// A saved invoice's layout put back from its InvoiceTable row: number,
// client, balance, page layout values, title box, logo and background,
// page setup, the layout tables, grand totals, labels and the place of the
// amount due. Each value is read only when the row has its column, so a row
// of an older table layout leaves the rest as they were.

#include "invoices/Invoice.h"

#include "core/Globals.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/Trail.h"
#include "core/UtilitiesNumbers.h"
#include "data/RecordSet.h"
#include "invoices/InvoiceSpecText.h"
#include "reports/engine/ReportSubTotals.h"
#include "reports/engine/ReportTemplateFile.h"

#include <QFile>
#include <QImageReader>

#include <cmath>

namespace {

// The readers of one typed column of the row; each leaves its target alone
// when the row has no column of that name. NULL reads as 0, false or "".
class SavedInvoiceRow {
public:
    explicit SavedInvoiceRow(const RecordSet& row) : m_row(row) {}

    [[nodiscard]] int Index(const char* column) const { return m_row.ColumnIndex(QString::fromLatin1(column)); }

    // The column's value; nothing when the row has no such column.
    [[nodiscard]] std::optional<int> IntegerValue(const char* column) const
    {
        if (const int i = Index(column); i >= 0)
            return static_cast<int>(m_row.Int(i));
        return std::nullopt;
    }
    [[nodiscard]] std::optional<double> RealValue(const char* column) const
    {
        if (const int i = Index(column); i >= 0)
            return m_row.Double(i);
        return std::nullopt;
    }
    [[nodiscard]] std::optional<QString> TextValue(const char* column) const
    {
        if (const int i = Index(column); i >= 0)
            return m_row.Text(i);
        return std::nullopt;
    }

    void Integer(const char* column, int& target) const
    {
        if (const int i = Index(column); i >= 0)
            target = static_cast<int>(m_row.Int(i));
    }
    void Real(const char* column, double& target) const
    {
        if (const int i = Index(column); i >= 0)
            target = m_row.Double(i);
    }
    void Text(const char* column, QString& target) const
    {
        if (const int i = Index(column); i >= 0)
            target = m_row.Text(i);
    }
    // True for a non-zero number or the text "true" (older files hold the
    // texts "true" and "false").
    void Boolean(const char* column, bool& target) const
    {
        const int i = Index(column);
        if (i < 0)
            return;
        const QVariant value = m_row.Value(i);
        if (value.isNull()) {
            target = false;
            return;
        }
        if (value.typeId() == QMetaType::QString) {
            const QString text = value.toString().trimmed();
            target = text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || text.toDouble() != 0;
            return;
        }
        target = value.toDouble() != 0;
    }
    void Colour(const char* column, QColor& target) const
    {
        if (const int i = Index(column); i >= 0)
            target = Utilities::NumToColor(m_row.Value(i));
    }

private:
    const RecordSet& m_row;
};

// The path a stored file reference names, when it is a regular file of
// bounded size of one of the kinds wanted; empty otherwise. The reference
// comes from the invoice file, which may come from anywhere.
QString savedInvoiceAcceptedFile(const QString& reference, bool pdfToo)
{
    if (reference.isEmpty())
        return {};
    const QString path = ReportTemplateFile::ResolveReference(ReportTemplateFile::DecodeReference(reference));
    if (path.isEmpty() || !ReportTemplateFile::IsAcceptableFile(path))
        return {};
    if (!QImageReader::imageFormat(path).isEmpty())
        return path;
    if (pdfToo) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly) && file.read(5) == "%PDF-")
            return path;
    }
    return {};
}

// A stored font name or text size, when one was stored.
void savedInvoiceSetText(const std::optional<QString>& stored, QString& target)
{
    if (stored && !stored->trimmed().isEmpty())
        target = *stored;
}
void savedInvoiceSetSize(const std::optional<int>& stored, int& target)
{
    if (stored && *stored > 0)
        target = *stored;
}

} // namespace

void Invoice::BuildInvoiceTemplateFromSavedRecord(RecordSet& set)
{
    Trail("Invoice.BuildInvoiceTemplateFromSavedRecord", [&] {
        const SavedInvoiceRow row(set);

        // Plain columns.
        row.Integer("in_Number", InvoiceNum);
        row.Integer("in_Client", ClientID);
        row.Real("in_Balance", m_balance);
        row.Integer("in_BodyLabelLeft", Page.BodyLabelLeft);
        if (const auto height = row.IntegerValue("in_HeaderHeight"))
            SetHeaderHeight(*height);
        if (const auto height = row.IntegerValue("in_FooterHeight"))
            SetFooterHeight(*height);
        row.Boolean("in_ShowHeaderLine", Page.ShowHeaderLine);
        row.Integer("in_HeaderLineWidth", Page.HeaderLineWidth);
        row.Colour("in_HeaderLineColor", Page.HeaderLineColor);
        row.Integer("in_FirstGroupOffset", Page.FirstGroupOffset);
        row.Integer("in_ColumnTextLeading", Page.ColumnTextLeading);
        row.Integer("in_InterProjectOffset", Page.InterProjectOffset);
        row.Boolean("in_IncludeColumnLabels", Page.IncludeColumnLabels);
        row.Colour("in_ColumnLabelTextColor", Page.ColumnLabelTextColor);
        // An empty font or a size of 0 is one the invoice never set: the
        // value it has stands, as a new invoice keeps its defaults.
        savedInvoiceSetText(row.TextValue("in_TextFont"), Page.TextFont);
        savedInvoiceSetSize(row.IntegerValue("in_FontSize"), Page.FontSize);
        row.Integer("in_LeftMargin", Page.LeftMargin);
        if (const auto title = row.TextValue("in_Title"))
            Title(*title);
        savedInvoiceSetText(row.TextValue("in_TitleFont"), Page.TitleFont);
        savedInvoiceSetSize(row.IntegerValue("in_TitleSize"), Page.TitleSize);
        row.Integer("in_TitleLeft", Page.TitleLeft);
        row.Integer("in_TitleTop", Page.TitleTop);
        row.Boolean("in_TitleBold", Page.TitleBold);
        row.Boolean("in_TitleItalic", Page.TitleItalic);
        row.Boolean("in_TitleUnderline", Page.TitleUnderline);
        row.Colour("in_TitleTextColor", Page.TitleTextColor);
        row.Colour("in_TitleFillColor", Page.TitleFillColor);
        row.Boolean("in_TitleBackFill", Page.TitleBackFill);
        row.Colour("in_TitleLineColor", Page.TitleLineColor);
        row.Integer("in_TitleLineWidth", Page.TitleLineWidth);
        row.Integer("in_TitleAlign", Page.TitleAlign);
        row.Integer("in_TitleLineSpacing", Page.TitleLineSpacing);
        row.Integer("in_TitleWidth", Page.TitleWidth);
        row.Integer("in_TitleHeight", Page.TitleHeight);
        row.Integer("in_LogoLeft", Page.LogoLeft);
        row.Integer("in_LogoTop", Page.LogoTop);
        row.Integer("in_LogoLayer", Page.LogoLayer);
        if (const auto scale = row.RealValue("in_LogoScale"))
            Page.LogoScale = static_cast<int>(std::lround(*scale));
        if (const auto encoded = row.TextValue("in_PageSetup")) {
            const auto decoded = QByteArray::fromBase64Encoding(encoded->toLatin1(),
                                                                QByteArray::AbortOnBase64DecodingErrors);
            if (decoded)
                Page.PageSetupString = QString::fromUtf8(*decoded);
        }
        row.Boolean("in_ShowLabels", Page.ShowLabels);
        row.Integer("in_PageCountType", Page.PageCountType);
        row.Integer("in_PrintDateType", Page.PrintDateType);

        // Grand totals: always a fresh accumulator.
        auto totals = std::make_shared<ReportSubTotals>();
        row.Real("in_TotalHours", totals->hours);
        row.Real("in_TotalCharges", totals->Total);
        row.Real("in_TotalNet", totals->Net);
        row.Real("in_TotalMarkup", totals->Markup);
        row.Real("in_TotalWriteoff", totals->Writeoff);
        row.Real("in_TotalTax1", totals->Tax1);
        row.Real("in_TotalTax2", totals->Tax2);
        row.Real("in_TotalTax3", totals->Tax3);
        ReportTotals = std::move(totals);

        QString logo;
        row.Text("in_LogoFile", logo);
        if (const QString path = savedInvoiceAcceptedFile(logo, false); !path.isEmpty())
            Page.LogoFile = path;

        // Layout tables: invoices saved from the escaped version on escape
        // their cells; older ones are read as they were written.
        int version = m_options.InvoiceVersion;
        row.Integer("in_Version", version);
        const bool escaped = version >= InvoiceSpecText::kEscapedVersion;
        bool anyRefused = false;
        const auto table = [&](const char* column) -> std::optional<InvoiceSpecText::Table> {
            const auto text = row.TextValue(column);
            if (!text)
                return std::nullopt;
            // A table larger than any layout keeps the layout's own.
            bool refused = false;
            auto read = InvoiceSpecText::StringToSpecArray(*text, escaped, &refused);
            if (refused) {
                anyRefused = true;
                return std::nullopt;
            }
            // A text without a row is an empty table.
            return std::move(read).value_or(InvoiceSpecText::Table{});
        };
        if (const auto draw = table("in_DrawInfo"))
            InvoiceSpecText::SetDrawItemTable(*draw, Layout());
        const auto fields = table("in_FieldInfo");
        if (fields)
            InvoiceSpecText::SetFieldTable(*fields, Layout());
        if (const auto columns = table("in_ColumnInfo"))
            InvoiceSpecText::SetColumnTable(*columns, Layout());
        m_options.InvoiceVersion = version;
        if (anyRefused)
            Globals::MyAlert(QStringLiteral("Part of the saved layout of invoice ") + QString::number(InvoiceNum) +
                                 QStringLiteral(" is larger than any layout and was not read; the invoice is shown "
                                                "with the layout's own columns, fields or drawn items there."),
                             true);
        row.Text("in_ProjDescriptions", m_options.DescriptionLabelStr);
        row.Text("in_ProjIdentifierLabel", m_options.ProjLabelText);
        row.Text("in_TotalLabel", TotalLabel);

        QString background;
        row.Text("in_BackgroundFile", background);
        if (const QString path = savedInvoiceAcceptedFile(background, true); !path.isEmpty())
            Page.BackgroundFile = path;

        // An invoice file may come from anywhere: its values are held to the
        // page as a template's are. A text size still unset means the page's
        // own default (the field size follows the text size, the title has
        // its own), as on the invoice before it was saved; held to 1 it
        // would print the header a point high.
        if (Page.FontSize <= 0)
            Page.FontSize = Prefs::BytePrefs(Prefs::kReportTextSize) > 0 ? Prefs::BytePrefs(Prefs::kReportTextSize)
                                                                    : Prefs::BytePrefs(Prefs::kReportFallbackFontSize);
        const bool fieldSizeUnset = Page.FieldSize <= 0;
        const bool titleSizeUnset = Page.TitleSize <= 0;
        ReportTemplateFile::ClampLayout(*this);
        if (fieldSizeUnset)
            Page.FieldSize = 0;
        if (titleSizeUnset)
            Page.TitleSize = 0;

        // The amount due stands where the restored layout has its field.
        if (fields || !Layout().fields.isEmpty()) {
            const FieldSpec* amountDue = Layout().Field(FieldId::AmountDue);
            if (!amountDue)
                m_options.AmountDueLocation = 3;
            else
                m_options.AmountDueLocation = amountDue->Section() == LayoutSection::Header ? 0 : 1;
        }
    });
}
