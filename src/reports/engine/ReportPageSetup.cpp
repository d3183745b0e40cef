#include "reports/engine/ReportControl.h"

#include "app/StoredLocations.h"
#include "core/PageSetupText.h"
#include "core/Prefs.h"
#include "core/Trail.h"
#include "core/PageSetupRequest.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QRectF>

namespace {

// A page setup text can be used when it describes a page of some height.
// No text at all is the platform's own page, the locale's paper, which is
// always known; anything else this program did not write counts as no page
// at all.
bool UsablePageSetup(const QString& text)
{
    if (text.trimmed().isEmpty())
        return true;
    QPageLayout layout;
    return PageSetupText::ToLayout(text, layout) && layout.fullRect(QPageLayout::Point).height() > 0;
}

} // namespace

void ReportControl::HandlePrintSetupString()
{
    Trail("ReportControl.HandlePrintSetupString", [&] {
        QString& stored = Prefs::StringPrefs(Prefs::kPageSetup);
        Page.PageSetupString = stored;
        if (UsablePageSetup(Page.PageSetupString))
            return;
        // Without an application object (a headless run) there is nobody to
        // ask: the report takes the default page and the stored text stays.
        if (!PageSetupRequest::Installed()) {
            Page.PageSetupString.clear();
            return;
        }
        // A cancelled dialog leaves both empty, so the next default layout
        // asks again.
        const QString chosen = PageSetupRequest::Run(QString());
        stored = chosen;
        Page.PageSetupString = chosen;
    });
}

void ReportControl::LoadDefaultBackgroundFile()
{
    Trail("ReportControl.LoadDefaultBackgroundFile", [&] {
        const Prefs::StringPref index = IsInvoice() ? Prefs::kInvoiceBackground : Prefs::kReportBackground;
        // A reference on a volume that is not mounted resolves to nothing;
        // a missing file, a folder or a device is no background either.
        const QString file = StoredLocations::GetFileAlias(index);
        if (!file.isEmpty() && QFileInfo(file).isFile())
            Page.BackgroundFile = file;
    });
}
