// A saved QuickInvoice or QuickReport settings file, read by both readers
// (each refuses what is not its own) as the menus and the setup windows
// read them.
#include "FuzzSupport.h"

#include "core/QuickSettingsFile.h"
#include "invoices/QuickInvoiceSettings.h"
#include "reports/dialogs/QuickReportSettings.h"

#include <QDomElement>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::Setup();
    const QString path =
        FuzzSupport::WriteInput(FuzzSupport::Folder(QStringLiteral("quick")), QStringLiteral("Saved.xml"), data, size);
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
    }
    (void)QuickReportSettings::Load(path);
    return 0;
}
