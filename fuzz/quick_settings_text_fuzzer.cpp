// A saved QuickInvoice or QuickReport settings file read in memory as a
// replay reads it, without the files and the data file around it: the
// document built from the bytes by the file's rules, its numbers and flags
// read, the setting taken by both readers; a QuickInvoice setting applied
// to an invoice, a template read after it (the options the setting chose
// must hold over the template's), and the invoice's entry query made; a
// QuickReport setting applied to a report and its query made, the report
// taken back as a setting that applies the same. What a setting writes,
// read again, is the setting it was. Nothing is written or queried, so a
// core runs thousands of inputs a second; the whole replay is
// quick_settings's.
#include "FuzzReports.h"

#include "core/QuickSettingsFile.h"
#include "invoices/Invoice.h"
#include "invoices/QuickInvoice.h"
#include "invoices/QuickInvoiceSettings.h"
#include "reports/dialogs/QuickReportSettings.h"
#include "reports/engine/ReportControl.h"
#include "reports/engine/ReportCriteria.h"
#include "reports/engine/ReportTemplateFile.h"

#include <QDomDocument>
#include <QDomElement>
#include <QDomNamedNodeMap>

#include <optional>

namespace {

template <typename Setting> Setting writtenAndRead(const Setting& setting)
{
    const std::optional<QDomDocument> doc = QuickSettingsFile::Parse(setting.ToXml());
    if (!doc)
        __builtin_trap();
    return Setting::FromElement(doc->documentElement());
}

// Once written, a setting reads back as itself.
template <typename Setting> void readsBack(const Setting& setting)
{
    const Setting once = writtenAndRead(setting);
    if (!(writtenAndRead(once) == once))
        __builtin_trap();
}

// A template that sets every invoice option the other way from the ones a
// setting may choose.
const ReportTemplateFile::Document& optionsTemplate()
{
    static const ReportTemplateFile::Document document = [] {
        const auto parsed = ReportTemplateFile::Parse(
            "<root filetype=\"QM 7.0 Report Template\" reporttype=\"0\" fontsize=\"10\" AmountDueLocation=\"3\" "
            "omitinvoicedate=\"2\" omitinvoicenumber=\"2\" omitprojectotals=\"2\" headeronfirstpageonly=\"2\" "
            "backgroundonfirstpageonly=\"2\" IncludeClientNamesInProjects=\"2\"><column id=\"1\"/></root>");
        if (!parsed)
            std::abort();
        return *parsed;
    }();
    return document;
}

void entryQuery(const ReportControl& report, bool retainerActivity)
{
    const ReportStatement statement =
        report.BuildQueryWhereClause(retainerActivity).Statement(report.BuildReportSelectClause());
    if (statement.sql.isEmpty())
        __builtin_trap();
}

void replayInvoice(const QuickInvoiceSettings& setting)
{
    for (int kind = 0; kind < 6; ++kind)
        (void)setting.Include(kind);
    readsBack(setting);
    Invoice invoice(1);
    FuzzReports::TakeInAll(invoice);
    QuickInvoice::ApplySettings(setting, invoice);
    (void)QuickReportSettings::LayoutTemplate(QString(), setting.Layout);
    entryQuery(invoice, invoice.IncludeRetainerActivity);
    // The choices the setting recorded win over the template read after.
    invoice.ApplyTemplateDocument(optionsTemplate());
    if (invoice.Page.BackgroundOnFirstPageOnly != setting.BackgroundFirstPageOnly)
        __builtin_trap();
    if (setting.HasInvoiceOptions) {
        const InvoiceLayoutOptions* options = invoice.InvoiceOptions();
        if (options->OmitInvoiceNumber != setting.OmitInvNumber || options->OmitInvoiceDate != setting.OmitInvDate ||
            options->OmitProjectTotals != setting.OmitProjectTotals ||
            invoice.Page.HeaderOnFirstPageOnly != setting.HeaderOnFirstPageOnly ||
            invoice.DisplayClientInProjectNames != setting.IncludeClient)
            __builtin_trap();
    }
}

void replayReport(const QuickReportSettings& setting)
{
    (void)setting.IncludeArchives();
    readsBack(setting);
    ReportControl report(1);
    FuzzReports::TakeInAll(report);
    setting.ApplyTo(report);
    (void)QuickReportSettings::LayoutTemplate(QString(), setting.Layout);
    entryQuery(report, false);
    // The report as set up, saved as a setting, sets a report up the same.
    const QuickReportSettings taken = QuickReportSettings::FromReport(report);
    ReportControl again(1);
    FuzzReports::TakeInAll(again);
    taken.ApplyTo(again);
    if (!(QuickReportSettings::FromReport(again) == taken))
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::Setup();
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QuickSettingsFile::LoadError error = QuickSettingsFile::LoadError::None;
    const std::optional<QDomDocument> doc = QuickSettingsFile::Parse(bytes, &error);
    if (!doc) {
        if (error == QuickSettingsFile::LoadError::None)
            __builtin_trap();
        return 0;
    }
    const QDomElement element = doc->documentElement();
    const QDomNamedNodeMap attributes = element.attributes();
    for (int i = 0; i < attributes.size(); ++i) {
        const QString value = attributes.item(i).nodeValue();
        (void)QuickSettingsFile::LeadingNumber(value);
        (void)QuickSettingsFile::Flag(value);
    }
    replayInvoice(QuickInvoiceSettings::FromElement(element));
    replayReport(QuickReportSettings::FromElement(element));
    return 0;
}
