// The invoice printing page: each box stores its setting, captions say the
// user's word for a project, and the default background is set by Browse
// or a drop, cleared by None, kept by a cancelled choice and, when its
// volume is not mounted, shown as such and kept.
#include "PrefsPageTest.h"

#include "support/ScriptedChooser.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolders.h"
#include "app/StoredLocations.h"
#include "core/AppFileTypes.h"
#include "core/FileChooser.h"
#include "core/Prefs.h"
#include "core/PrefsNotifier.h"
#include "preferences/InvoicePrintingPage.h"
#include "ui/FilePathContainer.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Runs the page against small files in temporary folders, with a scripted chooser in place of the
// file dialogue. SetUp installs that chooser and keeps the former one, which TearDown puts back. A
// test queues paths in script->answers, clicks Browse or emits the drop signal, then compares the
// stored location, the path display and the first-page box, which is enabled while a background is
// set.
class InvoicePrintingPageTest : public PrefsPageTest {
protected:
    void SetUp() override
    {
        AppFileTypes::Initialize();
        auto chooser = std::make_unique<ScriptedChooser>();
        // Taken before the move, which leaves the local pointer empty. The installed chooser is
        // owned elsewhere, so script may be used only until TearDown.
        script = chooser.get();
        previous = Utilities::SetFileChooser(std::move(chooser));
    }
    void TearDown() override { Utilities::SetFileChooser(std::move(previous)); }

    // The content is the same whatever the name, so "Notes.txt" starts like a PDF too and its
    // refusal below has to come from the name.
    QString makeFile(const QString& name) const
    {
        const QString path = folders.DataFile(name);
        // The file closes when this object goes out of scope, so the content is written out before
        // the caller uses the path.
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("%PDF-1.4\n");
        return path;
    }

    TempFolders folders;
    ScriptedChooser* script = nullptr;
    // Holds the chooser that was in place before the test, so that it outlives the scripted one.
    std::unique_ptr<FileChooser> previous;
};

TEST_F(InvoicePrintingPageTest, EachBoxStoresItsSettingAndCaptionsSayTheProjectTerm)
{
    // Set before the page is built, as the captions below expect Matter for a project.
    Prefs::BoolPrefs(Prefs::kLegalTerms) = true;
    InvoicePrintingPage page;
    // An empty tip means that the box must have none.
    const struct {
        QCheckBox* box;
        Prefs::BoolPref pref;
        const char* caption;
        const char* tip;
    } cases[] = {
        {page.OmitDateBox(), Prefs::kInvoiceOmitDateDefault, "Omit Invoice date", ""},
        {page.OmitNumberBox(), Prefs::kInvoiceOmitNumberDefault, "Omit Invoice number", ""},
        {page.HeaderFirstPageBox(), Prefs::kInvoiceHeaderFirstPageDefault, "Header on first page only",
         "Include header only on first page of invoice"},
        {page.OmitProjectTotalsBox(), Prefs::kInvoiceOmitProjectTotalsDefault, "Omit Matter totals",
         "Don't show Matter totals in invoices"},
        {page.ProjectWordBox(), Prefs::kInvoiceSubtotalProjectWord, "Use \"Matter\" for Matter total label", ""},
        {page.IncludeClientNamesBox(), Prefs::kInvoiceClientNamesDefault, "Display client in Matter names", ""},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(row.box->text(), QString::fromLatin1(row.caption));
        EXPECT_EQ(row.box->toolTip(), QString::fromLatin1(row.tip));
        // The first click must store true and the second false, so each setting has to start
        // false.
        QTest::mouseClick(row.box, Qt::LeftButton);
        EXPECT_TRUE(Prefs::BoolPrefs(row.pref)) << row.caption;
        QTest::mouseClick(row.box, Qt::LeftButton);
        EXPECT_FALSE(Prefs::BoolPrefs(row.pref)) << row.caption;
    }
}

TEST_F(InvoicePrintingPageTest, BrowseNoneAndADropSetTheBackgroundAndCancelKeepsIt)
{
    const QString pdf = makeFile(QStringLiteral("Letterhead.pdf"));
    // The ending is in capitals on purpose: "Other.PDF" must be accepted as a PDF.
    const QString other = makeFile(QStringLiteral("Other.PDF"));
    const QString text = makeFile(QStringLiteral("Notes.txt"));
    InvoicePrintingPage page;
    EXPECT_FALSE(page.BackgroundFirstPageBox()->isEnabled());

    // One answer is queued for two Browse clicks; the second finds none left and counts as
    // cancelled.
    script->answers.push_back(pdf);
    QTest::mouseClick(page.BrowseButton(), Qt::LeftButton);
    EXPECT_EQ(script->prompts.value(0), QStringLiteral("Choose a default PDF file for invoice backgrounds"));
    EXPECT_EQ(StoredLocations::GetFileAlias(Prefs::kInvoiceBackground), pdf);
    EXPECT_EQ(page.BackgroundDisplay()->file(), pdf);
    EXPECT_TRUE(page.BackgroundFirstPageBox()->isEnabled());
    QTest::mouseClick(page.BackgroundFirstPageBox(), Qt::LeftButton);
    EXPECT_TRUE(Prefs::BoolPrefs(Prefs::kInvoiceBackgroundFirstPageDefault));

    // Cancelled: the file stays.
    QTest::mouseClick(page.BrowseButton(), Qt::LeftButton);
    EXPECT_EQ(StoredLocations::GetFileAlias(Prefs::kInvoiceBackground), pdf);

    // The signal is emitted directly in place of a real drag and drop.
    Q_EMIT page.BackgroundDisplay()->HandleFileDrop(other);
    EXPECT_EQ(StoredLocations::GetFileAlias(Prefs::kInvoiceBackground), other);
    // What is no PDF is refused and told.
    Q_EMIT page.BackgroundDisplay()->HandleFileDrop(text);
    EXPECT_EQ(StoredLocations::GetFileAlias(Prefs::kInvoiceBackground), other);
    // One message in the whole test: browsing, cancelling and the accepted drop told nothing.
    EXPECT_EQ(prompter->Messages().size(), 1);

    QTest::mouseClick(page.NoneButton(), Qt::LeftButton);
    // The preference itself must be empty, not merely a location that no longer resolves.
    EXPECT_TRUE(Prefs::StringPrefs(Prefs::kInvoiceBackground).isEmpty());
    EXPECT_TRUE(page.BackgroundDisplay()->file().isEmpty());
    EXPECT_FALSE(page.BackgroundFirstPageBox()->isEnabled());
    // The report background is another setting.
    EXPECT_TRUE(Prefs::StringPrefs(Prefs::kReportBackground).isEmpty());
}

TEST_F(InvoicePrintingPageTest, ABackgroundOnAnAbsentVolumeIsShownAsSuchAndKept)
{
    // The stored text is "Volumes/" and the mount point, a null character, then the full path. The
    // null cannot occur in a path, so it parts the two; what follows it is what the page shows.
    const QString stored = QStringLiteral("Volumes/") + QStringLiteral("/media/nowhere") + QChar(0) +
                           QStringLiteral("/media/nowhere/Letterhead.pdf");
    Prefs::StringPrefs(Prefs::kInvoiceBackground) = stored;
    QSignalSpy announced(&Prefs::Notifier::Instance(), &Prefs::Notifier::Changed);
    InvoicePrintingPage page;
    // Filling once more must not write either, so the stored text and the count below cover both
    // the opening and a refill.
    page.Fill();
    EXPECT_EQ(page.BackgroundDisplay()->pathtext()->text(),
              QStringLiteral("/media/nowhere/Letterhead.pdf (not available now)"));
    // A background is still set, although its file cannot be reached, so its option stays
    // available.
    EXPECT_TRUE(page.BackgroundFirstPageBox()->isEnabled());
    EXPECT_EQ(Prefs::StringPrefs(Prefs::kInvoiceBackground), stored);
    EXPECT_EQ(announced.count(), 0);
}

} // namespace
