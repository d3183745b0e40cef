// A report-layout template read in memory as a report or an invoice reads
// its layout, without the files around it: the document parsed from the
// bytes by the file's rules, its values taken into an invoice (an input of
// even length) or a report (odd length), clamped to the page and items
// dropped; the values then used: every item checked inside the page it was
// held to, the page laid out in its sections as the layout editor lays it
// out, an invoice's layout made into the text a saved invoice keeps and set
// into a layout again, and the template written back as a save writes it,
// read again as what was read (every field where it lay, none lost), and
// written the same. Nothing is written to disk, so a core
// runs thousands of inputs a second; the files and the folder listing are
// report_template's.
#include "FuzzSupport.h"

#include "invoices/Invoice.h"
#include "invoices/InvoiceSpecText.h"
#include "reports/engine/ReportControl.h"
#include "reports/engine/ReportLayout.h"
#include "reports/engine/ReportTemplateFile.h"
#include "reports/window/ReportPageGeometry.h"

#include <QByteArray>
#include <QSize>
#include <QStringList>

#include <algorithm>
#include <memory>
#include <optional>

namespace {

void inside(const LayoutNumber& value, int low, int high)
{
    if (value.IsEmpty())
        return;
    const double number = value.Number();
    if (number < low || number > std::max(low, high))
        __builtin_trap();
}

// The values read lie on the page they were held to.
void checkHeld(const ReportControl& report)
{
    const QSize page = ReportTemplateFile::PageSize(report.Page.PageSetupString);
    const int w = page.width();
    const int h = page.height();
    if (report.Page.FontSize < 1 || report.Page.FontSize > std::min(ReportTemplateFile::kMaxTextSize, h))
        __builtin_trap();
    if (report.Page.HeaderHeight + report.Page.FooterHeight > h - 1 && h > 1)
        __builtin_trap();
    const ReportLayout& layout = report.Layout();
    for (const GridColumnSpec& column : layout.columns)
        inside(column.width, 0, w);
    for (const FieldSpec& field : layout.fields) {
        inside(field.left, 0, w);
        inside(field.top, 0, h);
        inside(field.width, 0, w);
        inside(field.height, 0, h);
    }
    for (const DrawItemSpec& item : layout.drawItems) {
        inside(item.left, 0, w);
        inside(item.top, 0, h);
        inside(item.width, 0, w);
        inside(item.height, 0, h);
    }
    const ReportPageGeometry::Sections sections =
        ReportPageGeometry::LayOut(h, report.Page.HeaderHeight, report.Page.FooterHeight);
    if (sections.headerHeight != report.Page.HeaderHeight || sections.footerHeight != report.Page.FooterHeight ||
        sections.bodyHeight < 0 || sections.footerTop + sections.footerHeight != h)
        __builtin_trap();
}

// The layout as a saved invoice keeps it in its row, read back into a layout.
void savedAsInvoiceText(const ReportLayout& layout)
{
    ReportLayout again;
    bool refused = false;
    if (const auto columns =
            InvoiceSpecText::StringToSpecArray(InvoiceSpecText::SpecArrayToString(InvoiceSpecText::ColumnTable(layout)),
                                               true, &refused))
        InvoiceSpecText::SetColumnTable(*columns, again);
    if (const auto fields =
            InvoiceSpecText::StringToSpecArray(InvoiceSpecText::SpecArrayToString(InvoiceSpecText::FieldTable(layout)),
                                               true, &refused))
        InvoiceSpecText::SetFieldTable(*fields, again);
    if (const auto items = InvoiceSpecText::StringToSpecArray(
            InvoiceSpecText::SpecArrayToString(InvoiceSpecText::DrawItemTable(layout)), true, &refused))
        InvoiceSpecText::SetDrawItemTable(*items, again);
}

template <typename Report> std::unique_ptr<Report> reading(const ReportTemplateFile::Document& document)
{
    auto report = std::make_unique<Report>(1);
    report->isPrintJob = true;
    report->ApplyTemplateDocument(document);
    return report;
}

// The fields of a layout as a save keeps them: each by the whole number
// it is written and found by, where it lies, and its label.
QStringList fieldsOf(const ReportLayout& layout)
{
    QStringList fields;
    fields.reserve(layout.fields.size());
    for (const FieldSpec& f : layout.fields)
        fields << QStringLiteral("%1 %2 %3 %4 %5 %6")
                      .arg(ReportTemplateFile::WholePoints(f.id.Number()))
                      .arg(f.left.Number())
                      .arg(f.top.Number())
                      .arg(f.width.Number())
                      .arg(f.height.Number())
                      .arg(f.label);
    return fields;
}

// The template a report writes, read into a report of the same kind.
template <typename Report> std::unique_ptr<Report> writtenAndRead(const QByteArray& written)
{
    const std::optional<ReportTemplateFile::Document> again = ReportTemplateFile::Parse(written);
    if (!again)
        __builtin_trap();
    return reading<Report>(*again);
}

template <typename Report> void readUsedAndWritten(const ReportTemplateFile::Document& document)
{
    const std::unique_ptr<Report> report = reading<Report>(document);
    checkHeld(*report);
    if (report->IsInvoice())
        savedAsInvoiceText(report->Layout());
    // What a save writes reads back as what was read: every field, where it
    // lay, none lost or merged; and the save of that is the same save. A
    // save larger than the reader reads is refused, and writes nothing.
    const QByteArray first = report->ReportTemplateBytes();
    if (first.size() > ReportTemplateFile::kMaxTemplateBytes)
        return;
    const std::unique_ptr<Report> again = writtenAndRead<Report>(first);
    if (fieldsOf(again->Layout()) != fieldsOf(report->Layout()) ||
        again->Layout().columns.size() != report->Layout().columns.size() ||
        again->Layout().drawItems.size() != report->Layout().drawItems.size())
        __builtin_trap();
    if (again->ReportTemplateBytes() != first)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::Setup();
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::optional<ReportTemplateFile::Document> document = ReportTemplateFile::Parse(bytes);
    if (!document)
        return 0;
    // Read into an invoice or a report, as the length falls, so that each
    // input costs one reading.
    if (size % 2 == 0)
        readUsedAndWritten<Invoice>(*document);
    else
        readUsedAndWritten<ReportControl>(*document);
    return 0;
}
