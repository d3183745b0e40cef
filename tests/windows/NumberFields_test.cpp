// Every window with the program's number field, typed into as a clerk
// types: the field keeps every key, a key outside the number's form is
// told by a tip by the field (and the alert sound), and the text never
// becomes another number on the way ("5,000.00x" stays as typed, to be
// refused whole when it is read).
#include "reports/window/InvoiceWinTestFixture.h"

#include "core/PinnedLocale.h"
#include "data/DataEntry.h"
#include "entries/EntryEditDlg.h"
#include "invoices/QuickInvoiceDlg.h"
#include "lists/ClientInfo.h"
#include "lists/ListManager.h"
#include "lists/ListManagerRows.h"
#include "lists/ProjEditWin.h"
#include "support/ScriptedPrompter.h"
#include "ui/AskerSheet.h"
#include "ui/NumberFieldHint.h"
#include "ui/NumsOnlyEditField.h"

#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <functional>

namespace {

// Cases() pairs a way of opening each window with two texts to type, and the test runs every pair
// in a window of its own. The constructor prepares the settings file and the entry that some of
// those windows need. Windows opened through own() are kept in m_owned, and closeAll() deletes
// them after each round and again on destruction, so a round cut short by a failed assertion is
// still cleaned up.
class NumberFieldsTest : public InvoiceWinTest {
protected:
    NumberFieldsTest()
    {
        m_invoiceSettings = folders.DataFile(QStringLiteral("Monthly.xml"));
        // EXPECT and not ASSERT, since a fatal assertion returns from its function and cannot be
        // used in a constructor.
        EXPECT_TRUE(TempFolders::WriteAll(m_invoiceSettings, "<Settings checks=\"1001\" Layout=\"Default\"/>"));
        m_entry = Add({.hours = 1, .net = 100});
    }
    ~NumberFieldsTest() override { closeAll(); }

    void closeAll()
    {
        // A QPointer turns null when its window is deleted elsewhere, so such a window is not
        // deleted twice.
        for (const QPointer<QWidget>& window : std::as_const(m_owned))
            delete window.data();
        m_owned.clear();
        // The quick invoice dialog is never passed to own(), so it is deleted here by way of
        // Current().
        delete QuickInvoiceDlg::Current();
        QApplication::processEvents();
    }

    template <typename W>
    W* own(W* window)
    {
        m_owned.append(window);
        return window;
    }

    // The test calls open once for each text, so it must work again after closeAll() has deleted
    // the window of the round before.
    struct Case {
        const char* name;
        // Opens the window and gives its number field, ready for typing.
        std::function<NumsOnlyEditField*()> open;
        // A text in the field's form, and one with a key outside it.
        const char* number;
        // Some put the wrong key in the middle: in "1,5x0" a good key follows it, and the tip must
        // still be there after the 0.
        const char* stray;
    };
    std::vector<Case> Cases()
    {
        return {
            {"entry editor, hours",
             [this] {
                 auto* dlg = own(new EntryEditDlg(*DataEntry::NewDataEntry(m_entry)));
                 dlg->show();
                 return dlg->HrsFld();
             },
             "1:30", "1:3x"},
            {"entry editor, write-off",
             [this] {
                 auto* dlg = own(new EntryEditDlg(*DataEntry::NewDataEntry(m_entry)));
                 dlg->show();
                 return dlg->WriteoffFld();
             },
             "1,234.50", "1,5x0"},
            {"quick invoice, number",
             [this] {
                 QuickInvoiceDlg* dlg = QuickInvoiceDlg::Get();
                 // The lambda returns a field, which rules out ASSERT_TRUE here as well.
                 EXPECT_TRUE(dlg->init(m_invoiceSettings));
                 dlg->show();
                 return dlg->numFld();
             },
             "1040", "104o"},
            {"project editor, rate",
             [this] {
                 auto* win = own(new ProjEditWin(nullptr, acme, {}));
                 win->show();
                 return win->rateFld();
             },
             "5,000.00", "5,000.00x"},
            {"project editor, estimate",
             [this] {
                 auto* win = own(new ProjEditWin(nullptr, acme, {}));
                 win->show();
                 return win->est();
             },
             "12", "1e3"},
            {"client editor, rate",
             [this] {
                 auto* win = own(new ClientInfo(static_cast<const ClientListing*>(nullptr), {}, 0));
                 win->show();
                 return win->RateFld();
             },
             "150.00", "4oo.00"},
            {"list manager, client rate",
             [this] {
                 Prefs::BytePrefs(Prefs::kStandardRateMode) = 1;
                 // The shared window is deleted by closeAll() too, so the next round relies on
                 // Shared() to give a live one.
                 ListManager* window = own(ListManager::Shared());
                 window->init();
                 window->show();
                 window->SelectRow(ListManagerLists::kClients, 0);
                 // The row is selected and its rate button clicked before the field is handed over
                 // for typing.
                 window->RateButton(ListManagerLists::kClients)->click();
                 return window->RateField(ListManagerLists::kClients);
             },
             "150.00", "15o.00"},
            {"Add Retainer Entry's amount",
             [this] {
                 AskerSheet* sheet = own(AskerSheet::Shared());
                 sheet->PrepareNumber({}, QStringLiteral("Retainer amount"), true, nullptr);
                 sheet->show();
                 return sheet->NumberFld();
             },
             "5,000.00", "5,000.00x"},
        };
    }

    QString m_invoiceSettings;
    int m_entry = 0;
    QList<QPointer<QWidget>> m_owned;
};

} // namespace

TEST_F(NumberFieldsTest, EveryNumberFieldKeepsEveryKeyAndTellsOneOutsideItsForm)
{
    // The texts group thousands with a comma and use a point for decimals, so the locale is held
    // until the test ends.
    const PinnedLocale locale("en_US");
    Prefs::BytePrefs(Prefs::kHoursDisplay) = 0;
    for (const Case& c : Cases()) {
        for (const bool stray : {false, true}) {
            const QString typed = QString::fromLatin1(stray ? c.stray : c.number);
            SCOPED_TRACE(testing::Message() << c.name << ", \"" << typed.toStdString() << '"');
            NumsOnlyEditField* field = c.open();
            ASSERT_NE(field, nullptr);
            ASSERT_FALSE(field->isReadOnly());
            // Counted after the window is open, so only beeps from the typing below matter.
            const int beeps = prompter->Beeps();
            field->setFocus();
            // Selecting all and pressing Backspace clears any value the window filled in, so the
            // text can be compared with the typed keys alone.
            field->selectAll();
            QTest::keyClick(field, Qt::Key_Backspace);
            QTest::keyClicks(field, typed);
            EXPECT_EQ(field->Text(), typed);
            EXPECT_EQ(NumberFieldHint::Shown(field), stray ? field->Takes() : QString());
            // More beeps, not exactly one more, because a text can hold several wrong keys, as
            // "4oo.00" does.
            EXPECT_EQ(prompter->Beeps() > beeps, stray);
            EXPECT_TRUE(prompter->Messages().isEmpty()) << prompter->Messages().join(QLatin1Char('|')).toStdString();
            // The field goes with its window here, so the pointer must not be used after this.
            closeAll();
        }
    }
}
