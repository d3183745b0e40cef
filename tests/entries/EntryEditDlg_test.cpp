// The entry editor as a window over a real data file, driven headless: its
// controls set and its handlers called, and once through its modal Edit.
#include "EntryEditTestFile.h"

#include "core/UtilitiesDates.h"
#include "data/EntryType.h"
#include "entries/EntryEditDlg.h"
#include "entries/ExportedChange.h"
#include "ui/NoteEditField.h"
#include "ui/NumsOnlyEditField.h"
#include "ui/OKCancelCC.h"
#include "ui/SelfAdjustingCheckBox.h"
#include "ui/UiTestSupport.h"
#include "support/StoredEntryMoney.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cmath>
#include <functional>

namespace {

class EntryEditDlgTest : public EntryEditTestFile {
protected:
    // Opens the editor on the stored entry, works its controls, clicks OK
    // and saves what OK gives back, as the data viewer does; false when OK
    // gave nothing (the editor then stays open).
    bool EditAndSave(int id, const std::function<void(EntryEditDlg&)>& steps)
    {
        EntryEditDlg dialog(*Load(id));
        dialog.show();
        steps(dialog);
        QTest::mouseClick(dialog.btns()->OKBtn(), Qt::LeftButton);
        if (!dialog.Result()) {
            EXPECT_TRUE(dialog.isVisible());
            return false;
        }
        EXPECT_TRUE(dialog.TakeResult()->Save());
        return true;
    }

    // The entry's row as an outside reader finds it.
    [[nodiscard]] StoredEntryMoney::Row ReadBack(int id) const
    {
        const auto rows = StoredEntryMoney::Read(db->FilePath());
        const auto found = rows.find(id);
        EXPECT_NE(found, rows.end()) << id;
        return found == rows.end() ? StoredEntryMoney::Row{} : found->second;
    }

    // An expense entered as an amount, Tax 1 ticked and its tax never
    // figured, as an older program left such entries.
    [[nodiscard]] Stored FilingFee() const
    {
        return {.category = fees, .type = EntryType::Expense, .charges = 38, .total = 38, .tax1 = true};
    }

    int activity = Store({.category = research, .hours = 1.5, .rate = 50, .charges = 75, .total = 75});
};

} // namespace

TEST_F(EntryEditDlgTest, OpensOnTheEntryAndEnablesOKWithTheFirstChange)
{
    Prefs::DoublePrefs(Prefs::kTax1Rate) = 5;
    Prefs::DoublePrefs(Prefs::kTax3Rate) = 8;
    Prefs::StringPrefs(Prefs::kTax1Name) = QStringLiteral("Federal sales tax");
    Prefs::StringPrefs(Prefs::kTax3Name) = QStringLiteral("City tax");
    EntryEditDlg dialog(*Load(activity));
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Edit Entry"));
    EXPECT_EQ(dialog.ProjectPop()->currentText(), QStringLiteral("Acme:Audit"));
    EXPECT_EQ(dialog.EmployeePop()->currentData().toInt(), pat);
    EXPECT_EQ(dialog.CategoryPop()->currentData().toInt(), research);
    EXPECT_EQ(dialog.MarkupMenu()->currentText(), QStringLiteral("No markup"));
    EXPECT_EQ(dialog.HoursLabel()->text(), QStringLiteral("Hours:"));
    EXPECT_EQ(dialog.HrsFld()->Text(), QStringLiteral("1.50"));
    EXPECT_EQ(dialog.DateFld()->textCursor().selectedText(), QStringLiteral("3/16/27"));
    EXPECT_TRUE(dialog.ApplyToRetainerChk()->isEnabled());
    EXPECT_EQ(dialog.TaxCB(0)->text(), QStringLiteral("Federal sales tax"));
    EXPECT_FALSE(dialog.TaxCB(1)->isVisible());
    EXPECT_TRUE(dialog.TaxCB(2)->isVisible());
    EXPECT_FALSE(dialog.btns()->OKBtn()->isEnabled());
    EXPECT_EQ(UiTest::Pictures(dialog, QStringLiteral("EntryEditDlg")), QStringList());

    // A retainer category: its caption fits, and the retainer box goes off.
    dialog.ApplyToRetainerChk()->setChecked(true);
    EntryEditDlg::SelectID(dialog.CategoryPop(), retainer);
    EXPECT_EQ(dialog.HoursLabel()->text(), QStringLiteral("Retainer:"));
    EXPECT_FALSE(dialog.ApplyToRetainerChk()->isEnabled());
    EXPECT_FALSE(dialog.ApplyToRetainerChk()->isChecked());
    EXPECT_TRUE(dialog.btns()->OKBtn()->isEnabled());
    EXPECT_EQ(UiTest::Pictures(dialog, QStringLiteral("EntryEditDlg-retainer")), QStringList());
}

TEST_F(EntryEditDlgTest, DateStepsCalendarAndHoursRewrite)
{
    Prefs::BytePrefs(Prefs::kBillingIncrement) = 15;
    EntryEditDlg dialog(*Load(activity));
    dialog.NextBtn_Action();
    EXPECT_EQ(dialog.DateFld()->Text(), QStringLiteral("3/17/27"));
    EXPECT_TRUE(dialog.btns()->OKBtn()->isEnabled());
    dialog.DateFld()->SetText(QStringLiteral("3/1/2028"));
    dialog.PrevBtn_Action();
    EXPECT_EQ(dialog.DateFld()->Text(), QStringLiteral("2/29/28"));
    dialog.DateFld()->SetText(QStringLiteral("no date"));
    dialog.NextBtn_Action();
    EXPECT_EQ(dialog.DateFld()->Text(), QStringLiteral("no date"));

    QDate offered;
    dialog.SetCalendarPicker([&](const QDate& start) {
        offered = start;
        return QDate(2027, 4, 1);
    });
    dialog.calBtn_Action();
    EXPECT_FALSE(offered.isValid());
    EXPECT_EQ(dialog.DateFld()->Text(), QStringLiteral("4/1/27"));
    dialog.SetCalendarPicker([](const QDate&) { return QDate(); });
    dialog.calBtn_Action();
    EXPECT_EQ(dialog.DateFld()->Text(), QStringLiteral("4/1/27"));

    dialog.HrsFld()->SetText(QStringLiteral("1.333"));
    dialog.HrsFld_LostFocus();
    EXPECT_EQ(dialog.HrsFld()->Text(), QStringLiteral("1.25"));
    // The rewrite follows the category chosen now: an amount stays as typed.
    EntryEditDlg::SelectID(dialog.CategoryPop(), fees);
    dialog.HrsFld()->SetText(QStringLiteral("12.345"));
    dialog.HrsFld_LostFocus();
    EXPECT_EQ(dialog.HrsFld()->Text(), QStringLiteral("12.345"));
    EXPECT_EQ(dialog.HoursLabel()->text(), QStringLiteral("Charges:"));
}

TEST_F(EntryEditDlgTest, OKWithoutAResultSaysWhyAndKeepsTheEdits)
{
    EntryEditDlg dialog(*Load(activity));
    dialog.open();
    dialog.NoteFld()->SetText(QStringLiteral("Kept while the project is missing"));
    dialog.ProjectPop()->setCurrentIndex(-1);
    dialog.accept();
    EXPECT_EQ(prompter->Messages(), QStringList{QStringLiteral("Please choose a project.")});
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.Result(), nullptr);
    EXPECT_EQ(dialog.NoteFld()->Text(), QStringLiteral("Kept while the project is missing"));

    EntryEditDlg::SelectID(dialog.ProjectPop(), 2);
    dialog.accept();
    EXPECT_FALSE(dialog.isVisible());
    ASSERT_NE(dialog.Result(), nullptr);
    EXPECT_EQ(dialog.Result()->GetSerial(), activity);
    EXPECT_EQ(dialog.Result()->JobID, 2);
    EXPECT_EQ(dialog.Result()->Client, beta);
    EXPECT_EQ(dialog.Result()->Note, QStringLiteral("Kept while the project is missing"));
}

TEST_F(EntryEditDlgTest, EditReturnsTheEntryAfterOKAndNothingAfterCancel)
{
    const auto drive = [](const std::function<void(EntryEditDlg&)>& steps) {
        QTimer::singleShot(0, [steps] {
            auto* dialog = qobject_cast<EntryEditDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            steps(*dialog);
        });
    };
    drive([](EntryEditDlg& dialog) {
        dialog.NoteFld()->SetText(QStringLiteral("Changed"));
        dialog.btns()->OKBtn()->click();
    });
    const std::unique_ptr<DataEntry> edited = EntryEditDlg::Edit(*Load(activity));
    ASSERT_NE(edited, nullptr);
    EXPECT_EQ(edited->Note, QStringLiteral("Changed"));
    // The editor stores nothing; its caller saves.
    EXPECT_EQ(Column(activity, "de_Note").toString(), QStringLiteral("Drafted the memo"));
    ASSERT_TRUE(edited->Save());
    EXPECT_EQ(Column(activity, "de_Note").toString(), QStringLiteral("Changed"));
    EXPECT_DOUBLE_EQ(Column(activity, "de_Charges").toDouble(), 75);
    // The place it closed at is where the next one opens.
    EXPECT_EQ(Prefs::ShortPrefs(Prefs::kEntryEditorLeft), 100);
    EXPECT_EQ(Prefs::ShortPrefs(Prefs::kEntryEditorTop), 100);

    drive([](EntryEditDlg& dialog) {
        dialog.NoteFld()->SetText(QStringLiteral("Dropped"));
        dialog.btns()->CancelBtn()->click();
    });
    EXPECT_EQ(EntryEditDlg::Edit(*Load(activity)), nullptr);
    EXPECT_EQ(Column(activity, "de_Note").toString(), QStringLiteral("Changed"));
}

// An entry of 80 years ago shows a two-digit year; OK on it untouched, or
// after a step of a day, keeps its century.
TEST_F(EntryEditDlgTest, AnOldEntryKeepsItsCenturyWhenItsShortDateIsNotTyped)
{
    const QDate old = QDate::currentDate().addYears(-80);
    Exec(QStringLiteral("UPDATE DataEntryTable SET de_EntryDate = ? WHERE de_ID = ?"),
         {Utilities::DateInteger(old), activity});
    const struct {
        const char* name;
        int steps;
    } cases[] = {{"untouched", 0}, {"a day later", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTimer::singleShot(0, [&c] {
            auto* dialog = qobject_cast<EntryEditDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->DateFld()->Text(), Utilities::ShortDateText(QDate::currentDate().addYears(-80)));
            for (int i = 0; i < c.steps; ++i)
                dialog->NextBtn_Action();
            QTest::keyClicks(dialog->NoteFld(), QStringLiteral(" more"));
            QTest::mouseClick(dialog->btns()->OKBtn(), Qt::LeftButton);
        });
        const std::unique_ptr<DataEntry> edited = EntryEditDlg::Edit(*Load(activity));
        ASSERT_NE(edited, nullptr);
        const QDate shown = Utilities::DateFromInteger(static_cast<qint32>(std::floor(edited->DateSecs / 86400.0)));
        EXPECT_EQ(shown, old.addDays(c.steps));
    }
}

// An amount entered without a rate carries the tax its box calls for after
// any OK, as a charge from a rate does: the same entry holds one figure
// whatever was changed. Money that has left the program keeps its figure.
TEST_F(EntryEditDlgTest, AnAmountWithoutARateCarriesItsTaxAfterAnyEdit)
{
    Prefs::DoublePrefs(Prefs::kTax1Rate) = 5;
    const struct {
        const char* name;
        bool invoiced;
        std::function<void(EntryEditDlg&)> steps;
        // Expected, in cents.
        std::int64_t net, tax1, total;
    } cases[] = {
        {"the note changed", false, [](EntryEditDlg& d) { QTest::keyClicks(d.NoteFld(), QStringLiteral(" again")); },
         3800, 190, 3990},
        {"the box unticked and ticked", false,
         [](EntryEditDlg& d) {
             d.TaxCB(0)->click();
             d.TaxCB(0)->click();
         },
         3800, 190, 3990},
        {"the date stepped", false, [](EntryEditDlg& d) { d.NextBtn()->click(); }, 3800, 190, 3990},
        {"the amount changed", false,
         [](EntryEditDlg& d) {
             d.HrsFld()->selectAll();
             QTest::keyClicks(d.HrsFld(), QStringLiteral("40"));
         },
         4000, 200, 4200},
        {"invoiced, the note changed", true,
         [](EntryEditDlg& d) { QTest::keyClicks(d.NoteFld(), QStringLiteral(" again")); }, 3800, 0, 3800},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Stored stored = FilingFee();
        stored.invoice = c.invoiced ? 31 : 0;
        const int id = Store(stored);
        ASSERT_TRUE(EditAndSave(id, c.steps)) << prompter->Messages().join(QLatin1Char('|')).toStdString();
        const StoredEntryMoney::Row row = ReadBack(id);
        EXPECT_EQ(StoredEntryMoney::Cents(row.net), c.net);
        EXPECT_EQ(StoredEntryMoney::Cents(row.tax1), c.tax1);
        EXPECT_EQ(StoredEntryMoney::Cents(row.total), c.total);
        EXPECT_TRUE(row.hasTax1);
    }
    EXPECT_EQ(prompter->Log().size(), 0u);
}

// A change of the money of an entry that is on an invoice or was exported
// asks first, naming where the money went. Yes stores the change: an
// invoiced entry stays on its invoice; an exported entry is asked about
// next, and keeps its mark unless the clerk sends it again. No stores
// nothing, and the editor stays open with the edits. A change of anything
// else asks nothing.
TEST_F(EntryEditDlgTest, ChangingMoneyThatHasLeftAsksFirst)
{
    const QDate invoiced(2027, 3, 20);
    const int invoiceDay = Utilities::DateInteger(invoiced);
    const auto writeoff = [](EntryEditDlg& d) {
        d.WriteoffFld()->selectAll();
        QTest::keyClicks(d.WriteoffFld(), QStringLiteral("5"));
    };
    const auto markup = [this](EntryEditDlg& d) { EntryEditDlg::SelectID(d.MarkupMenu(), rushID); };
    const auto hours = [](EntryEditDlg& d) {
        d.HrsFld()->selectAll();
        QTest::keyClicks(d.HrsFld(), QStringLiteral("2"));
    };
    const auto note = [](EntryEditDlg& d) { QTest::keyClicks(d.NoteFld(), QStringLiteral(" again")); };
    const struct {
        const char* name;
        int invoice;
        bool exported;
        std::function<void(EntryEditDlg&)> steps;
        std::optional<bool> answer; // none: nothing is asked
        const char* names;          // what the question names
        // Expected after OK, in cents; the marks as stored.
        std::int64_t total;
        bool exportedAfter;
        // The answer to whether the next export sends it again; none: that
        // is not asked.
        std::optional<bool> sendAgain = std::nullopt;
    } cases[] = {
        {"exported, write-off, Yes, kept marked", 0, true, writeoff, true, "has been exported to another program",
         7000, true, false},
        {"exported, write-off, Yes, sent again", 0, true, writeoff, true, "has been exported to another program",
         7000, false, true},
        {"exported, hours, No", 0, true, hours, false, "has been exported to another program", 7500, true},
        {"invoiced, markup, Yes", 31, false, markup, true, "is on invoice 31 of 3/20/27", 8250, false},
        {"invoiced, write-off, No", 31, false, writeoff, false, "is on invoice 31 of 3/20/27", 7500, false},
        {"invoiced and exported, hours, Yes, sent again", 31, true, hours, true,
         "is on invoice 31 of 3/20/27 and has been exported to another program", 10000, false, true},
        {"exported, the note only", 0, true, note, std::nullopt, "", 7500, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int id = Store({.category = research, .hours = 1.5, .rate = 50, .charges = 75, .total = 75,
                              .invoice = c.invoice, .invoiceDate = c.invoice ? invoiceDay : 0, .exported = c.exported});
        const size_t asked = prompter->Log().size();
        if (c.answer)
            prompter->AnswerBool(*c.answer);
        if (c.sendAgain)
            prompter->AnswerBool(*c.sendAgain);
        const bool saved = EditAndSave(id, c.steps);
        EXPECT_EQ(saved, c.answer.value_or(true));
        ASSERT_EQ(prompter->Log().size(), asked + (c.answer ? 1 : 0) + (c.sendAgain ? 1 : 0));
        if (c.answer) {
            const ScriptedPrompter::Asked& question = prompter->Log().at(asked);
            EXPECT_EQ(question.kind, QStringLiteral("RealConfirm"));
            const QString named = QStringLiteral("This entry %1.").arg(QString::fromLatin1(c.names));
            EXPECT_TRUE(question.message.startsWith(named)) << question.message.toStdString();
            EXPECT_EQ(question.message.contains(QStringLiteral("The saved invoice stays as it was saved")),
                      c.invoice != 0);
            EXPECT_EQ(question.message.contains(QStringLiteral("whether the next export sends the entry again")),
                      c.exported);
        }
        if (c.sendAgain) {
            EXPECT_EQ(prompter->Log().back().kind, QStringLiteral("RealConfirm"));
            EXPECT_EQ(prompter->Log().back().message, ExportedChange::Question());
        }
        const StoredEntryMoney::Row row = ReadBack(id);
        EXPECT_EQ(StoredEntryMoney::Cents(row.total), c.total);
        EXPECT_EQ(row.exported, c.exportedAfter);
        // An invoiced entry stays on its invoice, whatever the answer.
        EXPECT_EQ(row.invoice, c.invoice);
        EXPECT_EQ(Column(id, "de_InvoiceDate").toInt(), c.invoice ? invoiceDay : 0);
    }
}

// A clerk tabs through the editor to the note and presses keys to move on:
// the note is never selected whole, so nothing the clerk presses replaces
// it; a note the clerk empties is stored empty, as an outside reader finds.
TEST_F(EntryEditDlgTest, TabbingIntoTheNoteKeepsItAndAnEmptiedNoteIsStoredEmpty)
{
    const QString note = QStringLiteral("motion filing brief filing call filing deposition");
    const int id = Store({.category = research, .hours = 1.5, .rate = 50, .charges = 75, .total = 75, .note = note});
    ASSERT_TRUE(EditAndSave(id, [&](EntryEditDlg& dialog) {
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        // Tab from a control before the note, as the clerk does.
        dialog.MarkupMenu()->setFocus(Qt::OtherFocusReason);
        for (int tabs = 0; tabs < 8 && QApplication::focusWidget() != dialog.NoteFld(); ++tabs)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), dialog.NoteFld());
        QCoreApplication::processEvents();
        EXPECT_FALSE(dialog.NoteFld()->textCursor().hasSelection()) << "nothing selected on arrival";
        EXPECT_EQ(dialog.NoteFld()->textCursor().position(), note.size()) << "the caret at its end";
        QTest::keyClick(dialog.NoteFld(), Qt::Key_Return);
        QTest::keyClicks(dialog.NoteFld(), QStringLiteral("x"));
    }));
    EXPECT_EQ(ReadBack(id).note, note + QStringLiteral("\nx"));

    // Emptied: stored as an empty text, not as a stand-in.
    ASSERT_TRUE(EditAndSave(id, [&](EntryEditDlg& dialog) {
        dialog.NoteFld()->setFocus();
        dialog.NoteFld()->selectAll();
        QTest::keyClick(dialog.NoteFld(), Qt::Key_Delete);
        ASSERT_TRUE(dialog.NoteFld()->Text().isEmpty());
    }));
    EXPECT_EQ(ReadBack(id).note, QString());
}

// A file made elsewhere may hold two clients, projects or timekeepers whose
// names read alike: the pop-ups show each with its code, and the one chosen
// is the one stored.
TEST_F(EntryEditDlgTest, PopUpsTellApartNamesThatReadAlikeAndStoreTheOneChosen)
{
    const auto items = [](const QComboBox* pop) {
        QStringList texts;
        for (int i = 0; i < pop->count(); ++i)
            texts << pop->itemText(i);
        return texts;
    };
    {
        // Without twins every name shows as stored.
        EntryEditDlg dialog(*Load(activity));
        EXPECT_EQ(items(dialog.ProjectPop()), (QStringList{QStringLiteral("Acme:Audit"), QStringLiteral("Beta:Plan")}));
        EXPECT_EQ(items(dialog.EmployeePop()), (QStringList{QStringLiteral("Pat Jones"), QStringLiteral("Sam Lee")}));
    }
    const int upperAcme = AddClient(QStringLiteral("ACME"));
    AddProject(4, upperAcme, QStringLiteral("J4"), QStringLiteral("Audit"));
    const int upperPat = AddUser(QStringLiteral("PAT JONES"));
    Exec(QStringLiteral("UPDATE UserTable SET us_ExtrnRef = 'PJ2' WHERE us_ID = ?"), {upperPat});
    files.ReloadModel(ListKind::Projects);
    files.ReloadModel(ListKind::Timekeepers);

    EXPECT_TRUE(EditAndSave(activity, [&](EntryEditDlg& dialog) {
        EXPECT_EQ(dialog.ProjectPop()->currentText(), QStringLiteral("Acme:Audit (J1)"));
        EXPECT_EQ(items(dialog.ProjectPop()),
                  (QStringList{QStringLiteral("Acme:Audit (J1)"), QStringLiteral("ACME:Audit (J4)"),
                               QStringLiteral("Beta:Plan")}));
        EXPECT_EQ(items(dialog.EmployeePop()),
                  (QStringList{QStringLiteral("Pat Jones (#%1)").arg(pat), QStringLiteral("PAT JONES (PJ2)"),
                               QStringLiteral("Sam Lee")}));
        dialog.ProjectPop()->setCurrentIndex(dialog.ProjectPop()->findText(QStringLiteral("ACME:Audit (J4)")));
        dialog.EmployeePop()->setCurrentIndex(dialog.EmployeePop()->findText(QStringLiteral("PAT JONES (PJ2)")));
    }));
    EXPECT_EQ(Column(activity, "de_JobID").toInt(), 4);
    EXPECT_EQ(Column(activity, "de_Client").toInt(), upperAcme);
    EXPECT_EQ(Column(activity, "de_Timekeeper").toInt(), upperPat);
}
