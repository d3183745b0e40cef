// The report printing page: its boxes, the default background file (chosen,
// dropped, cleared, out of reach) and the PDF author.
#include "PrefsPageTest.h"

#include "support/ScriptedChooser.h"
#include "support/TempFolders.h"
#include "app/StoredLocations.h"
#include "core/AppFileTypes.h"
#include "core/FileChooser.h"
#include "core/Prefs.h"
#include "core/PrefsNotifier.h"
#include "preferences/ReportPrintingPage.h"
#include "ui/FilePathContainer.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class ReportPrintingPageTest : public PrefsPageTest {
protected:
    void SetUp() override
    {
        AppFileTypes::Initialize();
        auto chooser = std::make_unique<ScriptedChooser>();
        // Ownership goes to Utilities below; this plain pointer lets the tests queue answers and
        // read prompts. It is good only until TearDown puts the former chooser back.
        m_chooser = chooser.get();
        m_oldChooser = Utilities::SetFileChooser(std::move(chooser));
        m_pdf = m_folders.DataFile(QStringLiteral("Letterhead.pdf"));
        // The file must really exist, since the page marks a stored file that it cannot reach. It
        // closes when the local object goes out of scope.
        QFile file(m_pdf);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("%PDF-1.4\n%%EOF\n");
    }
    void TearDown() override { Utilities::SetFileChooser(std::move(m_oldChooser)); }

    TempFolders m_folders;
    ScriptedChooser* m_chooser = nullptr;
    std::unique_ptr<FileChooser> m_oldChooser;
    QString m_pdf;
};

TEST_F(ReportPrintingPageTest, TheBoxesShowAndStoreTheirSettings)
{
    // Pairs each box's accessor, as a pointer to a member function, with its setting, so one loop
    // can run the same check on all four.
    const struct {
        QCheckBox* (ReportPrintingPage::*box)() const;
        Prefs::BoolPref pref;
    } boxes[] = {
        {&ReportPrintingPage::HeaderFirstPageCB, Prefs::kReportHeaderFirstPageOnly},
        {&ReportPrintingPage::WrapNotesCB, Prefs::kWrapNotesByDefault},
        {&ReportPrintingPage::ProjectWordCB, Prefs::kReportSubtotalProjectWord},
        {&ReportPrintingPage::BusinessInfoChk, Prefs::kIncludeBusinessInfo},
    };
    for (const auto& row : boxes) {
        // Starts from true, so the click has to clear both the setting and the box on the second
        // page.
        Prefs::BoolPrefs(row.pref) = true;
        ReportPrintingPage page;
        ReportPrintingPage twin;
        EXPECT_TRUE((page.*row.box)()->isChecked()) << row.pref.index;
        (page.*row.box)()->click();
        EXPECT_FALSE(Prefs::BoolPrefs(row.pref)) << row.pref.index;
        EXPECT_FALSE((twin.*row.box)()->isChecked()) << row.pref.index;
    }
    // Set before the page is built, as the wording of the label depends on it.
    Prefs::BoolPrefs(Prefs::kLegalTerms) = true;
    ReportPrintingPage legal;
    EXPECT_EQ(legal.ProjectWordCB()->text(), QStringLiteral("Use \"Matter\" for Matter total label"));
    EXPECT_EQ(legal.HeaderFirstPageCB()->toolTip(), QStringLiteral("Show header only on first page of reports"));
}

TEST_F(ReportPrintingPageTest, BrowseDropAndNoneSetTheBackgroundAndCancelKeepsIt)
{
    Prefs::BoolPrefs(Prefs::kReportBackgroundFirstPageOnly) = true;
    ReportPrintingPage page;
    // Without a background file the box cannot be used, yet it still shows its stored tick.
    EXPECT_FALSE(page.BackgroundFirstPageCB()->isEnabled());
    EXPECT_TRUE(page.BackgroundFirstPageCB()->isChecked());

    // Only one answer is queued, so the second Browse below finds none and stands for Cancel.
    m_chooser->answers.push_back(m_pdf);
    page.BrowseBtn()->click();
    EXPECT_EQ(m_chooser->prompts.value(0), QStringLiteral("Choose a default PDF file for report backgrounds"));
    // The setting holds a location record, not necessarily a bare path, so it is resolved before
    // comparing.
    EXPECT_EQ(StoredLocations::Resolve(Prefs::StringPrefs(Prefs::kReportBackground)), m_pdf);
    EXPECT_EQ(page.RptBkgdPDFFile()->file(), m_pdf);
    EXPECT_TRUE(page.BackgroundFirstPageCB()->isEnabled());

    // Cancel in the dialog keeps the file; the export column order is
    // another setting and never touched.
    Prefs::StringPrefs(Prefs::kExportColumnOrder) = QStringLiteral("3\t1\t2");
    page.BrowseBtn()->click();
    EXPECT_EQ(StoredLocations::Resolve(Prefs::StringPrefs(Prefs::kReportBackground)), m_pdf);

    // None empties the file and disables the box, but the tick and its setting survive for the
    // next file that is chosen.
    page.NoneBtn()->click();
    EXPECT_TRUE(Prefs::StringPrefs(Prefs::kReportBackground).isEmpty());
    EXPECT_TRUE(page.RptBkgdPDFFile()->file().isEmpty());
    EXPECT_FALSE(page.BackgroundFirstPageCB()->isEnabled());
    EXPECT_TRUE(page.BackgroundFirstPageCB()->isChecked());
    EXPECT_TRUE(Prefs::BoolPrefs(Prefs::kReportBackgroundFirstPageOnly));

    // The signal is emitted directly, without a real drag; which files a drop may bring is checked
    // apart, through Accepts.
    Q_EMIT page.RptBkgdPDFFile()->HandleFileDrop(m_pdf);
    EXPECT_EQ(StoredLocations::Resolve(Prefs::StringPrefs(Prefs::kReportBackground)), m_pdf);
    EXPECT_TRUE(page.RptBkgdPDFFile()->Accepts(m_pdf));
    EXPECT_FALSE(page.RptBkgdPDFFile()->Accepts(m_folders.DataFile(QStringLiteral("notes.txt"))));
    EXPECT_EQ(Prefs::StringPrefs(Prefs::kExportColumnOrder), QStringLiteral("3\t1\t2"));
}

TEST_F(ReportPrintingPageTest, AFileOutOfReachIsShownAsSuchAndKept)
{
    // A stored location in two parts with a null character between them. The part after it is the
    // path that the page shows when the file is out of reach.
    const QString unmounted = QStringLiteral("Volumes/media/gone") + QChar(0) + QStringLiteral("/media/gone/Bg.pdf");
    // Moved.pdf is never created, so its location is well formed but leads to no file. The page
    // then shows the path with a note, and the note must not get into the setting.
    const struct {
        QString stored;
        QString shown;
    } cases[] = {
        {QString(), QString()},
        {StoredLocations::SaveInfo(m_pdf), m_pdf},
        {StoredLocations::SaveInfo(m_folders.DataFile(QStringLiteral("Moved.pdf"))),
         m_folders.DataFile(QStringLiteral("Moved.pdf")) + QStringLiteral(" (not available now)")},
        {unmounted, QStringLiteral("/media/gone/Bg.pdf (not available now)")},
    };
    for (const auto& row : cases) {
        Prefs::StringPrefs(Prefs::kReportBackground) = row.stored;
        QSignalSpy announced(&Prefs::Notifier::Instance(), &Prefs::Notifier::Changed);
        ReportPrintingPage page;
        // Fills a second time on top of the building, so showing again must not add the note twice
        // or store anything.
        page.Fill();
        EXPECT_EQ(page.RptBkgdPDFFile()->file(), row.shown);
        // The box depends on a file being stored, not on its being within reach.
        EXPECT_EQ(page.BackgroundFirstPageCB()->isEnabled(), !row.stored.isEmpty());
        EXPECT_EQ(Prefs::StringPrefs(Prefs::kReportBackground), row.stored);
        EXPECT_EQ(announced.count(), 0);
    }
}

TEST_F(ReportPrintingPageTest, TheAuthorIsStoredAsTyped)
{
    Prefs::StringPrefs(Prefs::kReportPDFAuthor) = QStringLiteral("Ann");
    ReportPrintingPage page;
    EXPECT_EQ(page.AuthorFld()->text(), QStringLiteral("Ann"));
    page.AuthorFld()->selectAll();
    QTest::keyClicks(page.AuthorFld(), QStringLiteral("Smith & Co"));
    // Stored as the keys arrive, without finishing the edit, and with the single ampersand kept as
    // typed.
    EXPECT_EQ(Prefs::StringPrefs(Prefs::kReportPDFAuthor), QStringLiteral("Smith & Co"));
}

} // namespace
