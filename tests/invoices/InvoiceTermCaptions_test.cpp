// The invoice windows name projects with the word of the mode in use.
#include "InvoiceSetupWinFixture.h"

#include "core/PrefsIndex.h"
#include "invoices/QuickInvoiceDlg.h"
#include "support/ShownTexts.h"
#include "support/NamedControl.h"

#include <QPointer>

namespace {

class InvoiceTermCaptionsTest : public InvoiceSetupWinFixture {
protected:
    // A failed ASSERT leaves the test before its own delete, so a dialog still open is removed
    // here, ahead of the base fixture's teardown. With none open, the delete does nothing.
    ~InvoiceTermCaptionsTest() override { delete QuickInvoiceDlg::Current(); }
};

} // namespace

TEST_F(InvoiceTermCaptionsTest, TheSetupWindowAndQuickInvoiceSayTheWordOfTheMode)
{
    const QString settings = folders.DataFile(QStringLiteral("Monthly.xml"));
    ASSERT_TRUE(TempFolders::WriteAll(settings, "<Settings checks=\"1001\" Layout=\"Default\"/>"));
    const struct {
        const char* name;
        bool legal;
        const char* shown;
        const char* other;
    } cases[] = {{"plain", false, "project", "matter"}, {"legal", true, "matter", "project"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The mode and its word are set before either window opens, and both windows are deleted
        // within the pass, so the second case cannot read captions left from the first.
        Prefs::BoolPrefs(Prefs::kLegalTerms) = c.legal;
        Prefs::StringPrefs(Prefs::kProjectTerm) = c.legal ? QStringLiteral("Matter") : QStringLiteral("Project");

        InvoiceSetupWin& setup = OpenWindow();
        QStringList texts = ShownTexts(setup);
        EXPECT_EQ(Naming(texts, QString::fromLatin1(c.other)), QStringList());
        const QString selectAll = NamedControl<QCheckBox>(&setup, "SelectAllCB")->text();
        // The caption must end in the plural, "projects" or "matters".
        EXPECT_TRUE(selectAll.endsWith(QString::fromLatin1(c.shown) + QStringLiteral("s"))) << selectAll.toStdString();
        delete InvoiceSetupWin::Current();

        // The pointer clears itself if the dialog is destroyed early, which keeps the delete at
        // the end of the pass harmless.
        QPointer<QuickInvoiceDlg> quick = QuickInvoiceDlg::Get();
        ASSERT_TRUE(quick->init(settings));
        texts = ShownTexts(*quick);
        EXPECT_EQ(Naming(texts, QString::fromLatin1(c.other)), QStringList());
        EXPECT_NE(Naming(texts, QString::fromLatin1(c.shown)), QStringList());
        delete quick.data();
    }
}
