/*
 * Drives the real setup window through its named controls and checks what reaches the invoice, the
 * preferences, the prompts and the files on disk. A test first writes its templates, entries and
 * preferences, because the window reads them as it opens, and then calls OpenWindow. Answers to
 * prompts are queued before the click that asks for them, since the prompt runs inside that click.
 * Choosing a row of the layout pop-up is the main path: it sets the invoice's template file,
 * presets the Options page and stores the row for the next opening. Hooks on the window and on
 * static classes stand in for the deletion list, the subset chooser and the help viewer.
 */
#include "invoices/InvoiceSetupWin.h"

#include "InvoiceSetupWinFixture.h"
#include "core/SupportFolders.h"
#include "reports/engine/ReportTemplateFile.h"
#include "reports/engine/modReport.h"
#include "support/ScriptedPrompter.h"
#include "ui/HelpLink.h"
#include "ui/ShowHelpBtn.h"
#include "ui/WindowPlacement.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

// The setup window over the data file of Acme (project 7, job 1007) and
// Baker, with templates written into the support folder's template folder.
class InvoiceSetupTemplatesTest : public InvoiceSetupWinFixture {
protected:
    // The base fixture is complete before this body runs, so the folder is asked for after the
    // base has done its own setting up.
    InvoiceSetupTemplatesTest() { templates = Globals::GetReportTemplateFolder(); }

    // A template file of the type with the root's further attributes.
    QString WriteTemplate(const QString& fileName, int type, const QString& attributes = {}) const
    {
        const QString path = QDir(templates).filePath(fileName);
        // The attributes go into the root element as raw XML, so a caller must pass them well
        // formed and already escaped. They are filled in last, so a percent sign inside them is
        // not taken for a placeholder.
        const QString xml =
            QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ReportTemplate filetype=\"QM 7.0 Report "
                           "Template\" reporttype=\"%1\" %2/>\n")
                .arg(type)
                .arg(attributes);
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and cannot
        // be used in a function that returns one.
        EXPECT_TRUE(TempFolders::WriteAll(path, xml.toUtf8()));
        return path;
    }

    [[nodiscard]] QStringList LayoutItems() const
    {
        // An item without text comes out as an empty string, which shows up as two bars in a row
        // once the list is joined.
        QStringList items;
        for (int i = 0; i < Control<QComboBox>("LayoutPM")->count(); ++i)
            items << Control<QComboBox>("LayoutPM")->itemText(i);
        return items;
    }
    // The alerts shown, without the questions asked.
    [[nodiscard]] QStringList Alerts()
    {
        // Saving also logs its name prompts and its questions, so the log is filtered by kind
        // before a test looks for complaints.
        QStringList alerts;
        for (const auto& asked : prompter->Log()) {
            if (asked.kind == QLatin1String("Alert"))
                alerts << asked.message;
        }
        return alerts;
    }
    // Goes through the window to the setup's current invoice at the time of the call, so
    // OpenWindow must have run first.
    [[nodiscard]] QString TemplateFile() const { return win->Setup().GetInvoice()->TemplateFile; }

    QString templates;
};

// Rows 0 to 5: the built-in default, then Default.xml, Delete template.xml and Monthly.XML by file
// name, an empty row, and the delete command. Two pairs of rows read the same, so the tests choose
// by index and not by text.
const QString kItemised = QStringLiteral("Default|Default|Delete template|Monthly||Delete template");

} // namespace

TEST_F(InvoiceSetupTemplatesTest, WithoutTemplatesThePopUpOffersTheDefaultAlone)
{
    // Row 2 does not exist when the pop-up holds a single item, so opening falls back on row 0 and
    // also writes 0 over the stored row.
    Prefs::BytePrefs(Prefs::kInvoiceLayoutRow) = 2;
    OpenWindow();
    EXPECT_EQ(LayoutItems(), QStringList{QStringLiteral("Default")});
    EXPECT_EQ(Control<QComboBox>("LayoutPM")->currentIndex(), 0);
    EXPECT_TRUE(TemplateFile().isEmpty());
    EXPECT_EQ(Prefs::BytePrefs(Prefs::kInvoiceLayoutRow), 0);
}

// Items carry their role: files named like the default or the delete item
// are ordinary templates; the remembered position applies one on opening.
TEST_F(InvoiceSetupTemplatesTest, TemplatesOfTheKindAreOfferedAndTheRememberedOneApplied)
{
    WriteTemplate(QStringLiteral("Default.xml"), 6, QStringLiteral("reporttitle=\"House style\""));
    // The title is padded with spaces on both sides; the title field is expected to show it
    // trimmed, as "Statement".
    const QString deleteNamed =
        WriteTemplate(QStringLiteral("Delete template.xml"), 6, QStringLiteral("reporttitle=\"  Statement  \""));
    // The upper-case extension must be accepted as well. List.xml, of type 9, must be left out,
    // since the pop-up offers type 6 here.
    WriteTemplate(QStringLiteral("Monthly.XML"), 6);
    WriteTemplate(QStringLiteral("List.xml"), 9);
    WriteTemplate(QStringLiteral("Other.xml"), 6).clear();
    // The file now holds text that does not parse as XML, so Other has to be missing from the
    // pop-up in spite of its extension.
    ASSERT_TRUE(TempFolders::WriteAll(QDir(templates).filePath(QStringLiteral("Other.xml")), "<broken"));
    // Row 2 is the template file called "Delete template". The command with the same text sits at
    // row 5, so a lookup by text could mistake one for the other.
    Prefs::BytePrefs(Prefs::kInvoiceLayoutRow) = 2;
    OpenWindow();
    EXPECT_EQ(LayoutItems().join(u'|'), kItemised);
    EXPECT_EQ(Control<QComboBox>("LayoutPM")->currentIndex(), 2);
    EXPECT_EQ(QFileInfo(TemplateFile()).fileName(), QStringLiteral("Delete template.xml"));
    EXPECT_EQ(TemplateFile(), QFileInfo(deleteNamed).absoluteFilePath());
    EXPECT_EQ(Control<QLineEdit>("InvoiceTitleFld")->text(), QStringLiteral("Statement"));
    EXPECT_TRUE(win->isVisible());

    // "Default" clears the layout and keeps the title.
    Control<QComboBox>("LayoutPM")->setCurrentIndex(0);
    EXPECT_TRUE(TemplateFile().isEmpty());
    EXPECT_EQ(Control<QLineEdit>("InvoiceTitleFld")->text(), QStringLiteral("Statement"));
    // Row 1 is the file Default.xml and not the built-in default of row 0, so it does set a
    // template file and brings its own title.
    Control<QComboBox>("LayoutPM")->setCurrentIndex(1);
    EXPECT_EQ(QFileInfo(TemplateFile()).fileName(), QStringLiteral("Default.xml"));
    EXPECT_EQ(Control<QLineEdit>("InvoiceTitleFld")->text(), QStringLiteral("House style"));
    Control<QComboBox>("LayoutPM")->setCurrentIndex(3);
    EXPECT_EQ(QFileInfo(TemplateFile()).fileName(), QStringLiteral("Monthly.XML"));
    EXPECT_EQ(Prefs::BytePrefs(Prefs::kInvoiceLayoutRow), 3);

    // No summary template: the remembered position falls back on "Default".
    Click(Control<QCheckBox>("SumCB"));
    // Ticking SumCB asks for another kind of template and the folder holds none, so the list
    // shrinks to row 0 and the invoice loses its template. Unticking it builds the full list
    // again.
    EXPECT_EQ(LayoutItems(), QStringList{QStringLiteral("Default")});
    EXPECT_TRUE(TemplateFile().isEmpty());
    Click(Control<QCheckBox>("SumCB"));
    EXPECT_EQ(LayoutItems().join(u'|'), kItemised);
}

// A template presets the Options page as it was when the template was
// saved; the invoice and the recorded changes are left alone.
TEST_F(InvoiceSetupTemplatesTest, ATemplatePresetsTheOptionsAndTellsWhetherThereIsABackground)
{
    const QString picture = folders.DataFile(QStringLiteral("Letterhead.pdf"));
    ASSERT_TRUE(TempFolders::WriteAll(picture, "%PDF-1.4"));
    // A folder is made under this name, so the path exists but is no file. C.xml refers to it to
    // show that existence alone does not make a background.
    const QString folderPicture = folders.DataFile(QStringLiteral("Not a picture"));
    ASSERT_TRUE(QDir().mkpath(folderPicture));
    // The date attribute says "yes" and the table below expects the box unticked, so that word
    // does not switch the option on, while "1" does for the others.
    WriteTemplate(QStringLiteral("A.xml"), 6,
                  QStringLiteral("headeronfirstpageonly=\"1\" omitinvoicenumber=\"1\" omitinvoicedate=\"yes\" "
                                 "AmountDueLocation=\"1\" backgroundonfirstpageonly=\"1\" backgroundfile=\"%1\"")
                      .arg(ReportTemplateFile::BackgroundReference(picture)));
    // 7 is no row of the amount due pop-up, and the table expects row 0 for it.
    WriteTemplate(QStringLiteral("B.xml"), 6, QStringLiteral("omitprojectotals=\"1\" AmountDueLocation=\"7\""));
    WriteTemplate(QStringLiteral("C.xml"), 6,
                  QStringLiteral("backgroundfile=\"%1\"").arg(ReportTemplateFile::BackgroundReference(folderPicture)));
    // The default for omitting the date is on, yet the table expects the box unticked for A, B and
    // C. A template therefore sets the flags it does not turn on to off, instead of leaving the
    // defaults in place.
    Prefs::BoolPrefs(Prefs::kInvoiceOmitDateDefault) = true;
    OpenWindow();
    const auto invoice = win->Setup().GetInvoice();
    EXPECT_FALSE(Control<QCheckBox>("BackgroundOnFirstPageOnlyCB")->isEnabled());

    // One entry is a pop-up row and the control states expected after choosing it. Row 1 comes
    // twice, so A's presets and background must return after B has cleared them.
    struct Case {
        int row;
        bool header, omitNumber, omitDate, omitTotals, backgroundFirst;
        int amountDue;
        bool backgroundOffered;
    } cases[] = {
        {1, true, true, false, false, true, 1, true},
        {2, false, false, false, true, false, 0, false},   // no background: the last one is forgotten
        {1, true, true, false, false, true, 1, true},
        {3, false, false, false, false, false, 0, false},  // a folder is no background
    };
    for (const Case& c : cases) {
        Control<QComboBox>("LayoutPM")->setCurrentIndex(c.row);
        EXPECT_EQ(Control<QCheckBox>("HeaderOnFirstPgCB")->isChecked(), c.header) << c.row;
        EXPECT_EQ(Control<QCheckBox>("OmitInvNum")->isChecked(), c.omitNumber) << c.row;
        EXPECT_EQ(Control<QCheckBox>("OmitInvDateCB")->isChecked(), c.omitDate) << c.row;
        EXPECT_EQ(Control<QCheckBox>("OmitProjTotals")->isChecked(), c.omitTotals) << c.row;
        EXPECT_EQ(Control<QCheckBox>("BackgroundOnFirstPageOnlyCB")->isChecked(), c.backgroundFirst) << c.row;
        EXPECT_EQ(Control<QComboBox>("AmountDueChoicePM")->currentIndex(), c.amountDue) << c.row;
        EXPECT_EQ(Control<QCheckBox>("BackgroundOnFirstPageOnlyCB")->isEnabled(), c.backgroundOffered) << c.row;
    }
    // The presets went into the controls alone: the invoice keeps its own values, nothing is
    // recorded as a layout change, and Ignore is down again so that the next click counts.
    EXPECT_FALSE(invoice->InvoiceOptions()->OmitInvoiceNumber);
    EXPECT_FALSE(invoice->Page.HeaderOnFirstPageOnly);
    EXPECT_TRUE(win->Setup().LayoutUpdates.isEmpty());
    EXPECT_FALSE(win->Setup().DirtyLayout);
    EXPECT_FALSE(win->Setup().Ignore);

    // The default layout has a background when invoices have one; the
    // options stay as the last template left them.
    Control<QComboBox>("LayoutPM")->setCurrentIndex(1);
    // The preference changes while row 1 is chosen, because a combo box sends no change signal
    // when it is set to the row it already has. Moving to row 0 afterwards makes the window look
    // at the background again; the step over row 2 below does the same.
    Prefs::StringPrefs(Prefs::kInvoiceBackground) = picture;
    Control<QComboBox>("LayoutPM")->setCurrentIndex(0);
    EXPECT_TRUE(Control<QCheckBox>("BackgroundOnFirstPageOnlyCB")->isEnabled());
    EXPECT_TRUE(Control<QCheckBox>("OmitInvNum")->isChecked());
    Prefs::StringPrefs(Prefs::kInvoiceBackground).clear();
    Control<QComboBox>("LayoutPM")->setCurrentIndex(2);
    Control<QComboBox>("LayoutPM")->setCurrentIndex(0);
    EXPECT_FALSE(Control<QCheckBox>("BackgroundOnFirstPageOnlyCB")->isEnabled());
    // A change the user makes afterwards is the invoice's.
    Click(Control<QCheckBox>("OmitInvNum"));
    // Row 2 left the number box unticked and row 0 kept it so. The click therefore ticks it, and
    // this time the change goes to the invoice and marks the layout dirty.
    EXPECT_TRUE(invoice->InvoiceOptions()->OmitInvoiceNumber);
    EXPECT_TRUE(win->Setup().DirtyLayout);
}

// The delete item hides the window behind the deletion list; when the list
// closes, the pop-up shows the folder as it is then, on "Default".
TEST_F(InvoiceSetupTemplatesTest, TheDeleteItemOpensTheDeletionListThenRebuildsThePopUp)
{
    const QString monthly = WriteTemplate(QStringLiteral("Monthly.xml"), 6);
    WriteTemplate(QStringLiteral("Weekly.xml"), 6);
    WriteTemplate(QStringLiteral("Summary.xml"), 7);
    Prefs::BytePrefs(Prefs::kInvoiceLayoutRow) = 1;
    OpenWindow();
    ASSERT_EQ(LayoutItems().join(u'|'), QStringLiteral("Default|Monthly|Weekly||Delete template"));
    QStringList offered;
    QPointer<QObject> list;
    // Stands in for the deletion list: it notes the files it is handed and returns an object whose
    // destruction tells the window that the list has closed. The test owns that object and deletes
    // it further down.
    win->TemplateDeleter = [&](const QStringList& names) {
        for (const QString& file : names)
            offered << QFileInfo(file).fileName();
        list = new QObject;
        return list.data();
    };
    // Row 4 is the delete command: Default, Monthly, Weekly and the empty row come before it.
    Control<QComboBox>("LayoutPM")->setCurrentIndex(4);
    // Summary.xml, of type 7, is not handed over, so the list gets the same templates the pop-up
    // offers.
    EXPECT_EQ(offered, (QStringList{QStringLiteral("Monthly.xml"), QStringLiteral("Weekly.xml")}));
    EXPECT_FALSE(win->isVisible());
    EXPECT_TRUE(TemplateFile().isEmpty());
    EXPECT_EQ(Prefs::BytePrefs(Prefs::kInvoiceLayoutRow), 0);

    // The file goes while the list is still open, so Monthly can disappear from the pop-up only if
    // the folder is read again on closing.
    ASSERT_TRUE(QFile::remove(monthly));
    delete list.data();
    EXPECT_TRUE(win->isVisible());
    EXPECT_EQ(LayoutItems().join(u'|'), QStringLiteral("Default|Weekly||Delete template"));
    EXPECT_EQ(Control<QComboBox>("LayoutPM")->currentIndex(), 0);
    EXPECT_TRUE(TemplateFile().isEmpty());
    // Hiding the window must not end the setup: its report is still registered and can be used
    // once the window is back.
    EXPECT_NE(modReport::Find(win->Setup().rptID), nullptr);

    // Cancelled at once: the same pop-up comes back.
    win->TemplateDeleter = [](const QStringList&) -> QObject* { return nullptr; };
    // With Monthly gone the delete command has moved up from row 4 to row 3. A null result means
    // that no list was opened, so the window must not wait for one to close.
    Control<QComboBox>("LayoutPM")->setCurrentIndex(3);
    EXPECT_TRUE(win->isVisible());
    EXPECT_EQ(LayoutItems().join(u'|'), QStringLiteral("Default|Weekly||Delete template"));
    EXPECT_EQ(Control<QComboBox>("LayoutPM")->currentIndex(), 0);
}

TEST_F(InvoiceSetupTemplatesTest, SaveSettingsWritesTheChoicesUnderTheNameGiven)
{
    OpenWindow();
    // Box 2 is skipped, so the file should hold 110111, one digit per box from 0 to 5.
    for (int box : {0, 1, 3, 4, 5})
        Click(KindBox(box));
    Control<QLineEdit>("InvoiceTitleFld")->setText(QStringLiteral("Statement"));
    Control<QComboBox>("SubSortPop")->setCurrentIndex(0); // Billing Category
    // A click toggles the box, so it is made only when the box is still off. The sort is chosen
    // first, because it decides which subtotal is offered.
    if (!Control<QCheckBox>("SubTotalCB")->isChecked())
        Click(Control<QCheckBox>("SubTotalCB"));
    Click(Control<QCheckBox>("OmitProjTotals"));
    Control<QComboBox>("AmountDueChoicePM")->setCurrentIndex(2);
    ASSERT_TRUE(Control<QPushButton>("SaveBtn")->isEnabled());

    const QString folder = Globals::GetQuickInvoicesFolder();
    const QString file = QDir(folder).filePath(QStringLiteral("Untitled QuickInvoice.xml"));
    prompter->AnswerText(QStringLiteral("Untitled QuickInvoice"));
    Click(Control<QPushButton>("SaveBtn"));
    ASSERT_TRUE(Alerts().isEmpty()) << Alerts().join(u'|').toStdString();
    const auto saved = QuickInvoiceSettings::Load(file);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->Checks, QStringLiteral("110111"));
    EXPECT_EQ(saved->Title, QStringLiteral("Statement"));
    EXPECT_EQ(saved->SortBy, QStringLiteral("Billing Category"));
    EXPECT_EQ(saved->Layout, QStringLiteral("Default"));
    // This sort offers its own subtotal and no time and expense subtotal, so the first value is
    // stored and the second is absent rather than false.
    EXPECT_EQ(saved->SubsortSubtotal, std::optional<bool>(true));
    EXPECT_FALSE(saved->TimeExpenseSubtotal.has_value());
    EXPECT_TRUE(saved->HasInvoiceOptions);
    EXPECT_TRUE(saved->OmitProjectTotals);
    EXPECT_EQ(saved->AmountDueLocation, 2);
    EXPECT_TRUE(win->isVisible());
    ASSERT_FALSE(prompter->Log().empty());
    EXPECT_EQ(prompter->Log().front().kind, QStringLiteral("Ask"));
    EXPECT_EQ(prompter->Log().front().request.limit, 32);
    EXPECT_EQ(prompter->Log().front().request.defaultText, QStringLiteral("Untitled QuickInvoice"));

    // The same name again: "No" keeps the file, "Yes" replaces it.
    const QByteArray first = TempFolders::ReadAll(file);
    // The sort is changed so that the settings differ from the file on disk; without that, a
    // replaced file would look the same as a kept one.
    Control<QComboBox>("SubSortPop")->setCurrentIndex(5); // Show Time entries first
    // "No" comes first, while the file still equals the bytes read above. Each pass queues two
    // answers, the name and then the reply to the overwrite question.
    for (bool overwrite : {false, true}) {
        prompter->AnswerText(QStringLiteral("Untitled QuickInvoice"));
        prompter->AnswerBool(overwrite);
        Click(Control<QPushButton>("SaveBtn"));
        EXPECT_EQ(TempFolders::ReadAll(file) == first, !overwrite);
    }
    EXPECT_EQ(prompter->Log().back().message, QStringLiteral("Overwrite?"));
    const auto again = QuickInvoiceSettings::Load(file);
    ASSERT_TRUE(again);
    EXPECT_FALSE(again->SubsortSubtotal.has_value());
    EXPECT_TRUE(again->TimeExpenseSubtotal.has_value());

    // A name a file name cannot hold as typed is told before anything is
    // saved, with the name it would be saved under; Cancel there brings
    // the name back (here cancelled too) and writes nothing, so no name
    // leaves the folder. A cancelled prompt says nothing.
    const auto before = QDir(folder).entryList(QDir::Files);
    for (const char* name : {"../Report Templates/Monthly", ".hidden", ""}) {
        // The log keeps growing through the test, so the entries of one click are counted from its
        // size just before that click.
        const auto asked = prompter->Log().size();
        prompter->AnswerText(QString::fromLatin1(name));
        if (*name)
            prompter->AnswerBool(false);
        Click(Control<QPushButton>("SaveBtn"));
        if (*name) {
            ASSERT_EQ(prompter->Log().size(), asked + 3) << name; // the name, the question, the name again
            EXPECT_EQ(prompter->Log().at(asked + 1).kind, QStringLiteral("MessageConfirm"));
            EXPECT_EQ(prompter->Log().at(asked + 2).request.defaultText, QString::fromLatin1(name))
                << "the name typed comes back to be edited";
        } else {
            EXPECT_EQ(prompter->Log().size(), asked + 1);
        }
    }
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), before);
    // Taken as a path, the first name would lead out of the QuickInvoices folder to a Monthly.xml
    // among the templates, so that place is checked too.
    EXPECT_FALSE(QFileInfo::exists(QDir(templates).filePath(QStringLiteral("Monthly.xml"))));

    // A name with a colon and a slash: told, and saved under the file name
    // the user agreed to, every other character as typed.
    const QString typed = QStringLiteral("Adams: \"Std\" & Co/2026");
    prompter->AnswerText(typed);
    prompter->AnswerBool(true);
    const auto asked = prompter->Log().size();
    Click(Control<QPushButton>("SaveBtn"));
    // Fatal, because the next lines index into the log and need the name prompt and the question
    // to be there.
    ASSERT_GE(prompter->Log().size(), asked + 2);
    const auto& question = prompter->Log().at(asked + 1);
    EXPECT_EQ(question.kind, QStringLiteral("MessageConfirm"));
    // The colon and the slash each turn into a hyphen, so "Adams: " becomes "Adams- " and
    // "Co/2026" becomes "Co-2026". The quotes, the ampersand and the spaces stay.
    EXPECT_EQ(question.message,
              QStringLiteral("Save the QuickInvoice \"Adams: \"Std\" & Co/2026\" as \"Adams- \"Std\" & Co-2026\"?"));
    EXPECT_TRUE(QuickInvoiceSettings::Load(QDir(folder).filePath(QStringLiteral("Adams- \"Std\" & Co-2026.xml"))));
    EXPECT_FALSE(QFileInfo::exists(QDir(folder).filePath(QStringLiteral("Adams: \"Std\" & Co2026.xml"))));
}

TEST_F(InvoiceSetupTemplatesTest, HelpOpensTheTopicOfThePageShown)
{
    QStringList asked;
    QStringList opened;
    // The topic is added before the size is read, so the first lookup answers invoices-1, the
    // second invoices-2 and so on. The ids opened thus show which lookup they came from.
    HelpLink::SetTopicLookup([&](const QString& topic) {
        asked << topic;
        return QStringLiteral("invoices-") + QString::number(asked.size());
    });
    HelpLink::SetOpener([&](const QString& id, const QString&, const QString&) { opened << id; });
    OpenWindow();
    EXPECT_TRUE(Control<ShowHelpBtn>("Help")->isEnabled());
    // The pages are visited out of order, so the topics must follow the page shown and not the
    // number of clicks.
    for (int page : {1, 0, 2}) {
        Control<QTabWidget>("tp")->setCurrentIndex(page);
        Click(Control<ShowHelpBtn>("Help"));
    }
    // Both hooks are static and hold references to this test's local lists, so they are cleared
    // before those lists go away.
    HelpLink::SetTopicLookup(nullptr);
    HelpLink::SetOpener(nullptr);
    EXPECT_EQ(asked, (QStringList{QStringLiteral("Setting display options"), QStringLiteral("Setting the invoice content"),
                                  QStringLiteral("Setting other invoice options")}));
    EXPECT_EQ(opened, (QStringList{QStringLiteral("invoices-1"), QStringLiteral("invoices-2"), QStringLiteral("invoices-3")}));
}

// Cancelling a chooser leaves the earlier choice; sorts without a choice
// clear it without asking.
TEST_F(InvoiceSetupTemplatesTest, ACancelledChooserKeepsTheEarlierSubset)
{
    OpenWindow();
    Control<QComboBox>("SubSortPop")->setCurrentIndex(2); // Timekeeper
    if (!Control<QCheckBox>("SubTotalCB")->isChecked())
        Click(Control<QCheckBox>("SubTotalCB"));
    int asked = 0;
    // The chooser returns this variable by reference to its current value: a list is a choice
    // made, and the empty optional after reset() is a cancelled chooser.
    std::optional<QList<int>> answer = QList<int>{3, 5};
    win->SubsetChooser = [&](const QString&) {
        ++asked;
        return answer;
    };
    const auto invoice = win->Setup().GetInvoice();
    Click(Control<QPushButton>("SubsetSelectBtn"));
    EXPECT_EQ(invoice->subSetIDs, (QList<int>{3, 5}));
    answer.reset();
    Click(Control<QPushButton>("SubsetSelectBtn"));
    EXPECT_EQ(invoice->subSetIDs, (QList<int>{3, 5}));
    EXPECT_EQ(asked, 2);
    Control<QComboBox>("SubSortPop")->setCurrentIndex(1); // Date: the button is off; its handler asks nothing
    // A mouse click on a disabled button does nothing, so the signal is sent directly to reach the
    // handler. It must clear the subset, and the count staying at 2 shows that the chooser was not
    // called.
    QMetaObject::invokeMethod(Control<QPushButton>("SubsetSelectBtn"), "clicked");
    EXPECT_TRUE(invoice->subSetIDs.isEmpty());
    EXPECT_EQ(asked, 2);
}

// The layout chosen stays the setup's when it comes back after finding no
// entries.
TEST_F(InvoiceSetupTemplatesTest, AnInvoiceMatchingNoEntrySaysSoAndKeepsItsLayout)
{
    WriteTemplate(QStringLiteral("Monthly.xml"), 6);
    Prefs::BytePrefs(Prefs::kInvoiceLayoutRow) = 1;
    OpenWindow();
    ASSERT_EQ(QFileInfo(TemplateFile()).fileName(), QStringLiteral("Monthly.xml"));
    FillIn();
    // The id is read before confirming, because the failed attempt takes its report out of the
    // registry and the setup carries on with an invoice that can be looked up no more by this id.
    const double id = win->Setup().rptID;
    // No entry was added, so the filled-in setup is complete but matches nothing. Return in the
    // number field confirms it.
    QTest::keyClick(Control<QLineEdit>("InvoiceNumFld"), Qt::Key_Return);
    EXPECT_EQ(prompter->Messages(), QStringList{QStringLiteral("There were no entries that met your criteria.")});
    EXPECT_EQ(modReport::Find(id), nullptr);
    ASSERT_TRUE(win->isVisible());
    ASSERT_NE(win->Setup().GetInvoice(), nullptr);
    EXPECT_EQ(Control<QComboBox>("LayoutPM")->currentText(), QStringLiteral("Monthly"));
    EXPECT_EQ(QFileInfo(TemplateFile()).fileName(), QStringLiteral("Monthly.xml"));
}

// The project period comes from the entries' days; entries without a day
// never start it at the beginning of the day count.
TEST_F(InvoiceSetupTemplatesTest, TheProjectPeriodRunsFromTheFirstToTheLastEntry)
{
    // The days are kDay - 3, kDay + 9 and 0, where 0 stands for an entry without a day. A plain
    // minimum would give 0, so that entry has to be left out for the period to start at kDay - 3.
    Add({.project = Alpha, .day = kDay - 3, .hours = 1, .net = 10});
    Add({.project = Alpha, .day = kDay + 9, .hours = 1, .net = 10});
    Add({.project = Alpha, .day = 0, .hours = 1, .net = 10});
    Prefs::BytePrefs(Prefs::kInvoiceDefaultPeriod) = 4;
    OpenWindow();
    ClickRow(Control<QListWidget>("ProjectList"), 0);
    // The field's text is read back into a date, so the comparison does not depend on how the date
    // is written.
    EXPECT_EQ(InvoiceSetup::ReadDate(Control<QLineEdit>("startDateFld")->text()), Utilities::DateFromInteger(kDay - 3));
    EXPECT_EQ(InvoiceSetup::ReadDate(Control<QLineEdit>("endDateFld")->text()), Utilities::DateFromInteger(kDay + 9));
    EXPECT_TRUE(SQLErrorLog().isEmpty()) << SQLErrorLog().toStdString();
}

TEST_F(InvoiceSetupTemplatesTest, APlaceOffEveryScreenIsBroughtOnScreen)
{
    // The stored place lies far to the left of and below ordinary screens, and is set before
    // opening because the window is placed then.
    Prefs::ShortPrefs(Prefs::kInvoiceSetupWindowLeft) = -4000;
    Prefs::ShortPrefs(Prefs::kInvoiceSetupWindowTop) = 9000;
    OpenWindow();
    // An empty rectangle joined with another gives the other, so the union starts from nothing and
    // ends up enclosing the available area of the screens.
    QRect screens;
    for (const auto& screen : WindowPlacement::CurrentScreens())
        screens |= screen.available;
    EXPECT_TRUE(screens.intersects(win->frameGeometry())) << win->x() << "," << win->y();
}

// An invoice made but not shown in a window is not left in the registry.
TEST_F(InvoiceSetupTemplatesTest, AnInvoiceWhoseWindowDoesNotShowLeavesNoReportBehind)
{
    // This entry falls within the period FillIn types, so the invoice does get made and the
    // failure comes from the presenter alone.
    Add({.project = Alpha, .day = kDay, .hours = 1, .net = 150.0});
    presenter->visible = false;
    int returned = 0;
    // The static hook refers to a local counter; the base fixture's destructor sets it back to
    // null after the test body ends.
    InvoiceSetup::InvoicesWindowReturn = [&] { ++returned; };
    OpenWindow();
    FillIn();
    const double id = win->Setup().rptID;
    QTest::keyClick(Control<QLineEdit>("InvoiceNumFld"), Qt::Key_Return);
    EXPECT_EQ(presenter->opened, 1);
    // The presenter was asked once and showed nothing, so the report must be gone from the
    // registry and control handed back exactly once.
    EXPECT_EQ(modReport::Find(id), nullptr);
    EXPECT_EQ(returned, 1);
    EXPECT_EQ(prompter->Messages(), QStringList{QStringLiteral("There was a problem creating the invoice.")});
}

TEST_F(InvoiceSetupTemplatesTest, CtrlShiftArrowsSwitchPagesFromTheListsFieldsAndWindow)
{
    OpenWindow();
    const auto both = Qt::ControlModifier | Qt::ShiftModifier;
    // The window opens on page 0, so Left wraps round to page 2, and Right on the window itself
    // then wraps back to page 0.
    QTest::keyClick(Control<QListView>("ClientList"), Qt::Key_Left, both);
    EXPECT_EQ(Control<QTabWidget>("tp")->currentIndex(), 2);
    QTest::keyClick(win, Qt::Key_Right, both);
    EXPECT_EQ(Control<QTabWidget>("tp")->currentIndex(), 0);
    QTest::keyClick(Control<QListWidget>("ProjectList"), Qt::Key_Right, both);
    EXPECT_EQ(Control<QTabWidget>("tp")->currentIndex(), 1);
    Control<QLineEdit>("InvoiceTitleFld")->setText(QStringLiteral("Statement"));
    Control<QLineEdit>("InvoiceTitleFld")->setCursorPosition(9);
    // In a line edit these keys normally extend the selection by a word, so the window has to take
    // them before the field does.
    QTest::keyClick(Control<QLineEdit>("InvoiceTitleFld"), Qt::Key_Right, both);
    EXPECT_EQ(Control<QTabWidget>("tp")->currentIndex(), 2);
    EXPECT_FALSE(Control<QLineEdit>("InvoiceTitleFld")->hasSelectedText());
    QTest::keyClick(Control<QListView>("ClientList"), Qt::Key_A, both); // not a page key
    EXPECT_EQ(Control<QTabWidget>("tp")->currentIndex(), 2);
}

// A saved QuickInvoice holds the options the Options page shows, whether
// they came from the defaults, a template or the user, read back here from
// the file's own attributes.
TEST_F(InvoiceSetupTemplatesTest, SavedSettingsRecordTheOptionsTheSetupShows)
{
    WriteTemplate(QStringLiteral("Letter.xml"), 6,
                  QStringLiteral("headeronfirstpageonly=\"1\" omitprojectotals=\"1\" AmountDueLocation=\"1\""));
    Prefs::BoolPrefs(Prefs::kInvoiceOmitNumberDefault) = true;
    Prefs::BoolPrefs(Prefs::kInvoiceClientNamesDefault) = true;
    Prefs::BytePrefs(Prefs::kDefaultAmountDueLocation) = 2;
    Prefs::BytePrefs(Prefs::kInvoiceLayoutRow) = 0;
    OpenWindow();
    const QString folder = Globals::GetQuickInvoicesFolder();
    // Queues the name, saves, then reads the raw attributes from the file rather than through the
    // loader. Callers use a new name each time, so no overwrite question comes up. The result
    // lists number, client, header, project totals, date and amount due, in that order.
    const auto saved = [&](const QString& name) {
        prompter->AnswerText(name);
        Click(Control<QPushButton>("SaveBtn"));
        QFile file(QDir(folder).filePath(name + QStringLiteral(".xml")));
        QDomDocument document;
        EXPECT_TRUE(file.open(QIODevice::ReadOnly) && document.setContent(&file)) << name.toStdString();
        QStringList options;
        for (const char* attribute : {"OmitInvNumber", "IncludeClient", "HeaderOnFirstPageOnly", "OmitProjectTotals",
                                      "OmitInvDate", "AmountDueLocation"})
            options << document.documentElement().attribute(QString::fromLatin1(attribute));
        return options.join(u' ').toStdString();
    };
    // The defaults, never changed by hand.
    EXPECT_EQ(saved(QStringLiteral("Defaults")), "1 1 0 0 0 2");
    // A template's presets, which set each of its flags.
    Control<QComboBox>("LayoutPM")->setCurrentIndex(1);
    ASSERT_EQ(Control<QComboBox>("LayoutPM")->currentText(), QStringLiteral("Letter"));
    // Letter sets header, totals and amount due row 1. It does not mention the number, so that
    // flag drops from 1 to 0, while the client flag keeps its default of 1.
    EXPECT_EQ(saved(QStringLiteral("Template")), "0 1 1 1 0 1");
    // And a box the user ticks.
    Click(Control<QCheckBox>("OmitInvDateCB"));
    // The fifth value, the date, is the one that changes; the template's presets stay as they
    // were.
    EXPECT_EQ(saved(QStringLiteral("Ticked")), "0 1 1 1 1 1");
}
