// The importing page: five boxes, each showing its setting, storing the
// user's change and following a change made elsewhere; showing stores
// nothing.
#include "PrefsPageTest.h"

#include "core/Prefs.h"
#include "core/PrefsNotifier.h"
#include "preferences/ImportDataPage.h"
#include "ui/SelfAdjustingCheckBox.h"

#include <QCheckBox>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Checks five import boxes from one table that ties a box's accessor to its setting and caption.
// The settings are seeded before two pages are built, so both must show them without announcing a
// change. Each box is then clicked once on the first page, and the new value must reach both the
// preferences and the second page.
struct ImportDataPageBox {
    QCheckBox* (*box)(const ImportDataPage&);
    Prefs::BoolPref pref;
    const char* caption;
};

// A lambda converts to the function pointer only if its return type matches exactly, so the
// TrashCheck entry spells out QCheckBox*.
const ImportDataPageBox kImportDataPageBoxes[] = {
    {[](const ImportDataPage& p) { return p.ImportOnLaunchChk(); }, Prefs::kImportOnLaunch, "Import data on launch"},
    {[](const ImportDataPage& p) -> QCheckBox* { return p.TrashCheck(); }, Prefs::kMoveImportedToTrash,
     "Move source files to Trash"},
    {[](const ImportDataPage& p) { return p.ImmediateExportCB(); }, Prefs::kExportAfterImport,
     "Export data immediately after import"},
    {[](const ImportDataPage& p) { return p.SkipDuplicatesCB(); }, Prefs::kSkipDuplicates, "Skip duplicates"},
    {[](const ImportDataPage& p) { return p.ShowLogChk(); }, Prefs::kShowImportLog, "Show log after import"},
};

using ImportDataPageTest = PrefsPageTest;

} // namespace

TEST_F(ImportDataPageTest, EachBoxShowsStoresAndFollowsItsSetting)
{
    // Alternating values (on, off, on, off, on) test both directions of a click and would expose
    // two neighbouring boxes with swapped settings.
    for (std::size_t i = 0; i < std::size(kImportDataPageBoxes); ++i)
        Prefs::BoolPrefs(kImportDataPageBoxes[i].pref) = i % 2 == 0;
    QSignalSpy announced(&Prefs::Notifier::Instance(), &Prefs::Notifier::Changed);
    ImportDataPage page;
    ImportDataPage twin;
    EXPECT_EQ(page.Number(), 2);
    EXPECT_EQ(page.Title(), QStringLiteral("Importing data"));
    EXPECT_EQ(announced.count(), 0);

    for (std::size_t i = 0; i < std::size(kImportDataPageBoxes); ++i) {
        const ImportDataPageBox& row = kImportDataPageBoxes[i];
        QCheckBox* box = row.box(page);
        const bool was = i % 2 == 0;
        EXPECT_EQ(box->text(), QString::fromUtf8(row.caption));
        EXPECT_EQ(box->isChecked(), was) << row.caption;
        box->click();
        EXPECT_EQ(Prefs::BoolPrefs(row.pref), !was) << row.caption;
        EXPECT_EQ(row.box(twin)->isChecked(), !was) << row.caption;
    }
}
