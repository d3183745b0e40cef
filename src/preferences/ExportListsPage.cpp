#include "preferences/ExportListsPage.h"

#include "core/PrefsIndex.h"
#include "core/Trail.h"
#include "preferences/PrefBinding.h"
#include "preferences/StoredFile.h"
#include "transfer/ListExportPrefsCC.h"
#include "ui/FilePathContainer.h"

#include <QCheckBox>
#include <QVBoxLayout>
#include <iterator>

ExportListsPage::ExportListsPage(QWidget* parent) : PrefsPage(1, parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_panel = new ListExportPrefsCC(this);
    m_panel->setObjectName(QStringLiteral("listXportPanel"));
    layout->addWidget(m_panel);
    layout->addStretch(1);

    // The panel loads its boxes once; bound, they also follow a change made
    // on another page or in the list export's own dialog.
    const Prefs::BoolPref lists[] = {Prefs::kListExportClients, Prefs::kListExportProjects,
                                     Prefs::kListExportCategories, Prefs::kListExportMarkups};
    for (int i = 0; i < static_cast<int>(std::size(lists)); ++i)
        PrefBinding::Check(m_panel->ListExportCB(i), lists[i]);
    PrefBinding::Check(m_panel->NoRatesCB(), Prefs::kObscureRates);
    PrefBinding::Check(m_panel->PreventUserChangesCB(), Prefs::kListExportLock);
    PrefBinding::Check(m_panel->IncludeHiddenChk(), Prefs::kListExportHidden);
    Fill();
}

void ExportListsPage::Fill()
{
    Trail("ExportListsPage.Fill", [&] {
        // A folder that cannot be reached now is shown as such; the panel
        // keeps the stored one until the user chooses another or None.
        StoredFile::Of(Prefs::kExportFolder).ShowIn(*m_panel->ExportFolder());
    });
}
