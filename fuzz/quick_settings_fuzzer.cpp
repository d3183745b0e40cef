// A saved QuickInvoice or QuickReport settings file, read by both readers
// (each refuses what is not its own) as the menus and the setup windows
// read them, and applied as a replay applies it: a QuickInvoice setting to
// an invoice, whose entries are then selected by the query it makes; a
// QuickReport setting to a new report, its layout template looked up in
// the template folder, and the report made from the data file's entries.
// What a setting writes, read again, is the setting it was.
#include "FuzzReports.h"

#include "core/QuickSettingsFile.h"
#include "invoices/Invoice.h"
#include "invoices/QuickInvoice.h"
#include "invoices/QuickInvoiceSettings.h"
#include "reports/dialogs/QuickReportSettings.h"
#include "reports/engine/modReport.h"

#include <QDomDocument>
#include <QDomElement>

namespace {

QuickInvoiceSettings writtenAndRead(const QuickInvoiceSettings& settings)
{
    QDomDocument doc;
    if (!doc.setContent(settings.ToXml()))
        __builtin_trap();
    return QuickInvoiceSettings::FromElement(doc.documentElement());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::Setup();
    OBDataBase* db = FuzzSupport::DataFile();
    FuzzReports::AddEntries();
    const QString path =
        FuzzSupport::WriteInput(FuzzSupport::Folder(QStringLiteral("quick")), QStringLiteral("Saved.xml"), data, size);
    const QString templates = FuzzSupport::Folder(QStringLiteral("quick-templates"));
    QuickSettingsFile::LoadError error = QuickSettingsFile::LoadError::None;
    if (const auto doc = QuickSettingsFile::Load(path, &error)) {
        for (QDomElement e = doc->documentElement(); !e.isNull(); e = e.firstChildElement()) {
            for (int i = 0; i < e.attributes().size(); ++i) {
                const QString value = e.attributes().item(i).nodeValue();
                (void)QuickSettingsFile::LeadingNumber(value);
                (void)QuickSettingsFile::Flag(value);
            }
        }
    }
    if (const auto invoice = QuickInvoiceSettings::Load(path)) {
        for (int kind = 0; kind < 6; ++kind)
            (void)invoice->Include(kind);
        // Once written, a setting reads back as itself.
        const QuickInvoiceSettings once = writtenAndRead(*invoice);
        if (!(writtenAndRead(once) == once))
            __builtin_trap();
        Invoice target(1);
        FuzzReports::TakeInAll(target);
        QuickInvoice::ApplySettings(*invoice, target);
        (void)QuickReportSettings::LayoutTemplate(templates, invoice->Layout);
        const ReportStatement statement =
            target.BuildQueryWhereClause(target.IncludeRetainerActivity).Statement(target.BuildReportSelectClause());
        if (auto rows = db->DBSelect(statement.sql, statement.values)) {
            for (int n = 0; !rows->AtEnd() && n < 100; ++n)
                rows->MoveNext();
        }
    }
    if (const auto setting = QuickReportSettings::Load(path)) {
        const std::shared_ptr<ReportControl> report = modReport::NewReportControl();
        if (!report)
            std::abort();
        const int id = report->ReportID;
        FuzzReports::TakeInAll(*report);
        setting->ApplyTo(*report);
        const QuickReportSettings::LayoutFile layout = QuickReportSettings::LayoutTemplate(templates, setting->Layout);
        if (layout.kind == QuickReportSettings::LayoutKind::Found)
            report->TemplateFile = layout.path;
        report->MakeReport(false, true);
        (void)report->ShownGroups();
        modReport::RemoveReportDictEntry(id);
    }
    return 0;
}
