// The list-export page: its panel is made once, its boxes follow settings
// changed elsewhere (two of them are also on the admin tools page), and an
// export folder that cannot be reached now is shown as such and kept.
#include "PrefsPageTest.h"

#include "core/Prefs.h"
#include "core/PrefsNotifier.h"
#include "preferences/AdminToolsPage.h"
#include "preferences/ExportListsPage.h"
#include "transfer/ListExportPrefsCC.h"
#include "ui/FilePathContainer.h"

#include <QCheckBox>
#include <QLabel>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

using ExportListsPageTest = PrefsPageTest;

} // namespace

TEST_F(ExportListsPageTest, TheListBoxesOfBothPagesFollowEachOther)
{
    const struct {
        QCheckBox* (ListExportPrefsCC::*onList)() const;
        QCheckBox* (AdminToolsPage::*onAdmin)() const;
        Prefs::BoolPref pref;
    } shared[] = {
        {&ListExportPrefsCC::NoRatesCB, &AdminToolsPage::ObscureBillingRatesChk, Prefs::kObscureRates},
        {&ListExportPrefsCC::PreventUserChangesCB, &AdminToolsPage::PreventUserChangesChk, Prefs::kListExportLock},
    };
    ExportListsPage lists;
    AdminToolsPage admin;
    ListExportPrefsCC* panel = lists.listXportPanel();
    for (const auto& row : shared) {
        QCheckBox* onList = (panel->*row.onList)();
        QCheckBox* onAdmin = (admin.*row.onAdmin)();
        onList->click();
        EXPECT_TRUE(Prefs::BoolPrefs(row.pref));
        EXPECT_TRUE(onAdmin->isChecked());
        onAdmin->click();
        EXPECT_FALSE(Prefs::BoolPrefs(row.pref));
        EXPECT_FALSE(onList->isChecked());
    }

    // A list box set in another host of the panel (the list export's own
    // dialog) shows here too.
    ListExportPrefsCC elsewhere;
    elsewhere.ListExportCB(2)->click();
    EXPECT_TRUE(Prefs::BoolPrefs(Prefs::kListExportCategories));
    EXPECT_TRUE(panel->ListExportCB(2)->isChecked());
}

TEST_F(ExportListsPageTest, FillingAgainKeepsThePanelAndAnUnreachableFolderIsShownAndKept)
{
    const QString unmounted = QStringLiteral("Volumes//no-such-volume") + QChar(0)
                              + QStringLiteral("/no-such-volume/Lists");
    Prefs::StringPrefs(Prefs::kExportFolder) = unmounted;
    QSignalSpy announced(&Prefs::Notifier::Instance(), &Prefs::Notifier::Changed);
    ExportListsPage page;
    ListExportPrefsCC* panel = page.listXportPanel();
    page.Fill();
    page.Fill();
    EXPECT_EQ(page.listXportPanel(), panel);
    EXPECT_EQ(page.findChildren<ListExportPrefsCC*>().size(), 1);
    EXPECT_EQ(panel->ExportFolder()->pathtext()->text(),
              QStringLiteral("/no-such-volume/Lists (not available now)"));
    EXPECT_EQ(Prefs::StringPrefs(Prefs::kExportFolder), unmounted);
    EXPECT_EQ(announced.count(), 0);
}
