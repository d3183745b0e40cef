#include "invoices/InvoiceSetupWin.h"
#include "app/InvoiceNumbers.h"
#include "ui/WindowPlacement.h"
#include "core/ErrorHandler.h"
#include "core/HoursAndMoney.h"

#include "InvoiceSetupWinFixture.h"
#include "reports/engine/modReport.h"
#include "support/FirmNames.h"
#include "support/ScriptedPrompter.h"
#include "support/WindowBeneath.h"
#include "data/ListModel.h"
#include "data/QMDFiles.h"
#include "ui/CalendarBtn.h"
#include "ui/DateFieldAids.h"
#include "ui/WindowHabits.h"

#include "ui/DateEntryRules.h"
#include "ui/NumberFieldHint.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QSet>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QWindow>
#include <tuple>

namespace {

// Adds what several tests share: focus events delivered by hand, the state of the OK button, and a
// field's text turned into a date by the setup's own reader.
class InvoiceSetupWinTest : public InvoiceSetupWinFixture {
protected:
    // The event goes straight to the widget and is handled before this returns, so no active
    // window is needed. The application's real focus does not move; tests that depend on
    // hasFocus() call setFocus() instead.
    static void FocusIn(QWidget* widget)
    {
        QFocusEvent in(QEvent::FocusIn);
        QApplication::sendEvent(widget, &in);
    }
    // Delivers the leaving of a field in the same direct way, so whatever the window does with the
    // text at that point has run when this returns.
    static void FocusOut(QWidget* widget)
    {
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(widget, &out);
    }
    [[nodiscard]] bool OkEnabled() const
    {
        return Control<QDialogButtonBox>("btns")->button(QDialogButtonBox::Ok)->isEnabled();
    }
    // Text that cannot be read gives a null QDate, so a comparison with a real date fails with a
    // message instead of reading an empty optional.
    static QDate Read(const QLineEdit* field) { return InvoiceSetup::ReadDate(field->text()).value_or(QDate()); }
};

} // namespace

// Follows the conditions for OK one at a time: a project alone is not enough, a retainer kind does
// not help, and the first time or expense kind enables it. Changing the client then takes OK away
// again.
TEST_F(InvoiceSetupWinTest, OpensOnTheFirstPageWithTheFirstClientAndOkDisabled)
{
    OpenWindow();
    EXPECT_TRUE(win->isVisible());
    EXPECT_EQ(win->windowTitle(), QStringLiteral("Invoice Setup"));
    EXPECT_EQ(Control<QTabWidget>("tp")->currentIndex(), 0);
    EXPECT_EQ(Control<QTabWidget>("tp")->tabText(1), QStringLiteral("How to show it"));
    ASSERT_EQ(Control<QListView>("ClientList")->model()->rowCount(), 2);
    EXPECT_TRUE(Control<QListView>("ClientList")->selectionModel()->isRowSelected(0));
    // Asserted rather than expected, because item(0) on an empty list is null and the next line
    // reads through it.
    ASSERT_EQ(Control<QListWidget>("ProjectList")->count(), 1);
    EXPECT_EQ(Control<QListWidget>("ProjectList")->item(0)->text(), QStringLiteral("Audit - 1007"));
    EXPECT_FALSE(Control<QLineEdit>("InvDateFld")->text().isEmpty());
    EXPECT_TRUE(Control<QLineEdit>("InvoiceNumFld")->text().isEmpty());
    EXPECT_FALSE(OkEnabled());
    EXPECT_FALSE(Control<QGroupBox>("BFControls")->isVisible());
    // An invoice is already held before anything has been chosen; the choices that follow are made
    // on it.
    EXPECT_NE(win->Setup().GetInvoice(), nullptr);

    ClickRow(Control<QListWidget>("ProjectList"), 0);
    // Choosing a project is what proposes the number; the field was empty until this click.
    EXPECT_EQ(Control<QLineEdit>("InvoiceNumFld")->text(), QStringLiteral("1001"));
    EXPECT_EQ(Control<QPlainTextEdit>("InvoiceDescriptionFld")->toPlainText(), QStringLiteral("Acme\u20141007"));
    EXPECT_FALSE(OkEnabled()); // no kind yet
    Click(KindBox(4));
    EXPECT_FALSE(OkEnabled()); // retainer kinds do not count
    // Box 4 stays ticked here, so a retainer kind beside a kind that counts does not hold OK back.
    Click(KindBox(0));
    EXPECT_TRUE(OkEnabled());

    // Another client: its own projects, the number emptied.
    ClickRow(Control<QListView>("ClientList"), 1);
    EXPECT_EQ(Control<QListWidget>("ProjectList")->item(0)->text(), QStringLiteral("Review - 2001"));
    EXPECT_TRUE(Control<QLineEdit>("InvoiceNumFld")->text().isEmpty());
    // Nothing has unticked box 0, so it is the lost project choice and the emptied number that
    // turn OK off.
    EXPECT_FALSE(OkEnabled());
}

// The clients come from the program's client list, every one of them in
// the engine's order of names (capitals first); with several chosen, by
// mouse or by keys, the first in the list is the invoice's client.
TEST_F(InvoiceSetupWinTest, ClientsAreListedCapitalsFirstAndTheFirstChosenCounts)
{
    // The two are added in the order Zeta, apple, and must be listed so too: a capital Z sorts
    // before a small a, where an order that ignores case would put apple second.
    const int zeta = AddClient(QStringLiteral("Zeta"));
    AddProject(21, zeta, QStringLiteral("3001"), QStringLiteral("Deeds"));
    const int apple = AddClient(QStringLiteral("apple"));
    AddProject(22, apple, QStringLiteral("4001"), QStringLiteral("Orchard"));
    // Stands before the window opens and lives to the end of the test, so the shared lists last
    // through all the mouse and key steps below.
    QMDFiles sharedLists;
    OpenWindow();
    win->activateWindow();
    // Key presses and focus changes need an active window, so the test stops here if it does not
    // become one.
    ASSERT_TRUE(QTest::qWaitForWindowActive(win));
    QListView* clients = Control<QListView>("ClientList");
    // Reads the model anew on each call, so the same helper can be used after any step.
    const auto listed = [clients] {
        QStringList names;
        for (int row = 0; row < clients->model()->rowCount(); ++row)
            names << clients->model()->index(row, 0).data().toString();
        return names;
    };
    // Rows come out in ascending order whatever order they were clicked in. Clicking row 3 and
    // then row 2 therefore gives {2, 3}.
    const auto chosen = [clients] {
        QList<int> rows;
        for (int row = 0; row < clients->model()->rowCount(); ++row) {
            if (clients->selectionModel()->isRowSelected(row))
                rows << row;
        }
        return rows;
    };
    // Project rows are read as shown, name before number, to tell whose projects are listed.
    const auto projects = [this] {
        QStringList texts;
        for (int row = 0; row < Control<QListWidget>("ProjectList")->count(); ++row)
            texts << Control<QListWidget>("ProjectList")->item(row)->text();
        return texts;
    };
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("Acme"), QStringLiteral("Baker"), QStringLiteral("Zeta"),
                                     QStringLiteral("apple")}));
    EXPECT_EQ(chosen(), QList<int>{0});

    // By mouse: a click, then Ctrl with a click adds a client before it.
    ClickRow(clients, 3);
    EXPECT_EQ(projects(), QStringList{QStringLiteral("Orchard - 4001")});
    EXPECT_EQ(win->Setup().Client, apple);
    ClickRow(clients, 2, Qt::ControlModifier);
    EXPECT_EQ(chosen(), (QList<int>{2, 3}));
    // Zeta counts although apple was chosen first: the order in the list decides, not the order of
    // the clicks.
    EXPECT_EQ(win->Setup().Client, zeta);
    EXPECT_EQ(projects(), QStringList{QStringLiteral("Deeds - 3001")});

    // By keys: Up moves to one client, Shift with Up adds the one above.
    clients->setFocus(Qt::TabFocusReason);
    QTest::keyClick(clients, Qt::Key_Up);
    // Up starts from the current row, which is row 2 after the last click, and replaces both
    // selected rows with row 1.
    EXPECT_EQ(chosen(), QList<int>{1});
    EXPECT_EQ(projects(), QStringList{QStringLiteral("Review - 2001")});
    QTest::keyClick(clients, Qt::Key_Up, Qt::ShiftModifier);
    // The range now runs from row 1 up to row 0, so Acme becomes the first chosen and its projects
    // replace Baker's.
    EXPECT_EQ(chosen(), (QList<int>{0, 1}));
    EXPECT_EQ(win->Setup().Client, acme);
    EXPECT_EQ(projects(), QStringList{QStringLiteral("Audit - 1007")});
    // Typing a name's first letter goes to it.
    QTest::keyClicks(clients, QStringLiteral("z"));
    // A small z finds Zeta, so the search ignores case, and the two selected rows give way to the
    // one found.
    EXPECT_EQ(chosen(), QList<int>{2});
    EXPECT_EQ(win->Setup().Client, zeta);
}

// With several clients selected, the description names the client whose
// projects are listed, whichever row is current; a client or project
// deleted while the setup is open is told and the setup comes back.
TEST_F(InvoiceSetupWinTest, TheDescriptionNamesTheChosenClientAndAGoneChoiceIsTold)
{
    // With an entry inside the period, a refusal below can come from the deleted record and not
    // from a lack of entries.
    Add({.project = Alpha, .day = kDay, .hours = 1, .net = 150.0});
    OpenWindow();
    QListView* clients = Control<QListView>("ClientList");
    ClickRow(clients, 0);
    ClickRow(clients, 1, Qt::ControlModifier); // Baker is current, Acme first
    ASSERT_EQ(clients->currentIndex().row(), 1);
    EXPECT_EQ(win->Setup().Client, acme);
    // No project is chosen yet, so the description is the client's name alone; the dash and the
    // project number join it after the next click.
    EXPECT_EQ(Control<QPlainTextEdit>("InvoiceDescriptionFld")->toPlainText(), QStringLiteral("Acme"));
    ClickRow(Control<QListWidget>("ProjectList"), 0);
    EXPECT_EQ(Control<QPlainTextEdit>("InvoiceDescriptionFld")->toPlainText(), QStringLiteral("Acme\u20141007"));

    ClickRow(clients, 0);
    FillIn();
    // The order of the cases matters. The project goes first, while its client still exists, so
    // the alert can name both; after that the client is deleted and its alert takes precedence.
    // Both rounds use the same window.
    const struct {
        QString sql;
        QString told;
    } gone[] = {
        {QStringLiteral("DELETE FROM ProjectTable WHERE pr_ID = 7"),
         QStringLiteral("The project \"Audit - 1007\" of Acme is no longer in the project list, so no invoice was "
                        "made. Please choose the projects again.")},
        {QStringLiteral("DELETE FROM ClientTable WHERE cl_Name = 'Acme'"),
         QStringLiteral("The client \"Acme\" is no longer in the client list, so no invoice was made for it. Please "
                        "choose the client again.")},
    };
    for (const auto& c : gone) {
        Exec(c.sql);
        // The messages gathered so far are counted so that mid(before) holds just those of this
        // press. Comparing it with a list of one also proves that no second alert followed.
        const qsizetype before = prompter->Messages().size();
        Click(Control<QDialogButtonBox>("btns")->button(QDialogButtonBox::Ok));
        EXPECT_EQ(prompter->Messages().mid(before), QStringList{c.told});
        EXPECT_TRUE(win->isVisible()) << c.told.toStdString();
        EXPECT_EQ(presenter->opened, 0);
        // A refusal must leave an invoice in the setup, or the next press of OK would have nothing
        // to work on.
        EXPECT_NE(win->Setup().GetInvoice(), nullptr);
    }
    win->reject();
    // The window is hidden at once but leaves Current() later, so the check is retried while
    // events run.
    QTRY_VERIFY(InvoiceSetupWin::Current() == nullptr);
}

TEST_F(InvoiceSetupWinTest, EachIncludeChoiceWritesItsPreference)
{
    OpenWindow();
    // Preference slot of each kind box, by position: box 3 writes 57 but box 4 writes 60. Because
    // of that gap the slot cannot be worked out as 54 plus the box.
    const int prefSlots[] = {54, 55, 56, 57, 60, 61};
    for (int box = 0; box < 6; ++box) {
        // The first click must tick the box and the second untick it, so this relies on every box
        // starting unticked.
        Click(KindBox(box));
        EXPECT_TRUE(Prefs::BoolPrefs(prefSlots[box])) << box;
        Click(KindBox(box));
        EXPECT_FALSE(Prefs::BoolPrefs(prefSlots[box])) << box;
    }
    Click(Control<QCheckBox>("SelectAllCB"));
    EXPECT_TRUE(Prefs::BoolPrefs(106));
    // Ticking the box selects the projects in the list at once, besides storing the choice.
    EXPECT_TRUE(Control<QListWidget>("ProjectList")->item(0)->isSelected());
    Click(Control<QCheckBox>("SelectAllCB")); // unticking keeps the selection
    EXPECT_FALSE(Prefs::BoolPrefs(106));
    EXPECT_TRUE(Control<QListWidget>("ProjectList")->item(0)->isSelected());

    Click(Control<QCheckBox>("RetainerTotalCB"));
    EXPECT_TRUE(Prefs::BoolPrefs(67));
    // This choice goes to two places, the stored preference and the invoice already held by the
    // setup.
    EXPECT_TRUE(win->Setup().GetInvoice()->IncludeRetainerActivity);
}

// No key is dropped: the fields keep the text as typed, and a stray key is answered with a beep
// and a hint beside the field. Text set by code is taken without a beep.
TEST_F(InvoiceSetupWinTest, TypedKeysAreFilteredWithABeepAndCodeTextIsNot)
{
    OpenWindow();
    // The number keeps its stray keys, told as they are typed: "12a-3" is
    // never invoice 123.
    QTest::keyClicks(Control<QLineEdit>("InvoiceNumFld"), QStringLiteral("12a-3"));
    EXPECT_EQ(Control<QLineEdit>("InvoiceNumFld")->text(), QStringLiteral("12a-3"));
    // One beep for the letter and one for the minus sign; the digits 1, 2 and 3 give none.
    EXPECT_EQ(prompter->Beeps(), 2);
    EXPECT_EQ(NumberFieldHint::Shown(Control<QLineEdit>("InvoiceNumFld")), QStringLiteral("Type a whole number, such as 1234."));
    // Emptied first so that the text compared below holds nothing but the keys typed here.
    Control<QLineEdit>("startDateFld")->clear();
    // A date keeps every key too: a letter is told as it is typed.
    QTest::keyClicks(Control<QLineEdit>("startDateFld"), QStringLiteral("1x/5"));
    EXPECT_EQ(Control<QLineEdit>("startDateFld")->text(), QStringLiteral("1x/5"));
    // The count runs on from 2: the x adds one, while the slash belongs in a date and adds none.
    EXPECT_EQ(prompter->Beeps(), 3);
    EXPECT_EQ(NumberFieldHint::Shown(Control<QLineEdit>("startDateFld")), DateEntryRules::Takes());
    Control<QLineEdit>("InvoiceTitleFld")->setText(QStringLiteral("Statement #4"));
    EXPECT_EQ(Control<QLineEdit>("InvoiceTitleFld")->text(), QStringLiteral("Statement #4"));
    // The invoice label is untouched.
    EXPECT_EQ(Prefs::StringPrefs(Prefs::kInvoiceLabel), QStringLiteral("Invoice"));
}

// Focus events are sent by hand here, so the period field becomes the one acted on without an
// active window.
TEST_F(InvoiceSetupWinTest, PlusMinusAndQuickDatesActOnThePeriodField)
{
    OpenWindow();
    // No period field has had the focus yet, so there is no date for the button to step.
    EXPECT_FALSE(Control<QPushButton>("PlusBtn")->isEnabled());
    FocusIn(Control<QLineEdit>("startDateFld"));
    EXPECT_TRUE(Control<QPushButton>("PlusBtn")->isEnabled());
    // The last day of a month is used so that one step has to cross into the next: 1/31 becomes
    // 2/1, and two steps back give 1/30.
    Control<QLineEdit>("startDateFld")->setText(QStringLiteral("1/31/2008"));
    Click(Control<QPushButton>("PlusBtn"));
    EXPECT_EQ(Read(Control<QLineEdit>("startDateFld")), QDate(2008, 2, 1));
    Click(Control<QPushButton>("MinusBtn"));
    Click(Control<QPushButton>("MinusBtn"));
    EXPECT_EQ(Read(Control<QLineEdit>("startDateFld")), QDate(2008, 1, 30));
    // Leaving the field with a readable date keeps it as the start date.
    FocusOut(Control<QLineEdit>("startDateFld"));
    // Until the field is left, a step changes its text; this checks that leaving it carries the
    // date into the window's own start date.
    EXPECT_EQ(win->StartDate(), QDate(2008, 1, 30));

    win->ChooseQuickRange(1);
    // The range runs from the first to the last day of the current month, so the expected dates
    // are derived from today, with daysInMonth() giving 28 to 31.
    const QDate today = QDate::currentDate();
    EXPECT_EQ(Read(Control<QLineEdit>("startDateFld")), QDate(today.year(), today.month(), 1));
    EXPECT_EQ(Read(Control<QLineEdit>("endDateFld")), QDate(today.year(), today.month(), today.daysInMonth()));
}

// The calendar and the one-day steps act on the period field that has the
// focus, and only while one has it.
TEST_F(InvoiceSetupWinTest, TheCalendarAndTheStepsActOnTheFocusedPeriodField)
{
    OpenWindow();
    win->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(win));
    QDate asked;
    Control<DateFieldAids>("DateAids")->SetCalendarPicker([&asked](const QDate& from, const QPoint&) {
        asked = from;
        return QDate(2008, 3, 15);
    });
    // Kept to prove at the end that the calendar and the steps left the other period field alone.
    const QString startText = Control<QLineEdit>("startDateFld")->text();
    // Real focus is moved here, and events are run before the buttons are checked.
    Control<QLineEdit>("endDateFld")->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_TRUE(Control<QLineEdit>("endDateFld")->hasFocus());
    EXPECT_TRUE(Control<CalendarBtn>("calBtn")->isEnabled());
    // 2008 is a leap year, so this is a real date and must reach the picker unchanged.
    Control<QLineEdit>("endDateFld")->setText(QStringLiteral("2/29/2008"));
    Click(Control<CalendarBtn>("calBtn"));
    EXPECT_EQ(asked, QDate(2008, 2, 29));
    EXPECT_EQ(Read(Control<QLineEdit>("endDateFld")), QDate(2008, 3, 15));
    Click(Control<QPushButton>("PlusBtn"));
    // The step starts from the date just picked, 3/15, and not from the 2/29 typed earlier.
    EXPECT_EQ(Read(Control<QLineEdit>("endDateFld")), QDate(2008, 3, 16));
    EXPECT_EQ(Control<QLineEdit>("startDateFld")->text(), startText);
    // An empty field steps from today.
    Control<QLineEdit>("endDateFld")->clear();
    Click(Control<QPushButton>("MinusBtn"));
    EXPECT_EQ(Read(Control<QLineEdit>("endDateFld")), QDate::currentDate().addDays(-1));

    Control<QListView>("ClientList")->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    // Once the focus is on a widget outside the period fields, all three buttons are off, so no
    // step can land on a field the user has left.
    EXPECT_FALSE(Control<CalendarBtn>("calBtn")->isEnabled());
    EXPECT_FALSE(Control<QPushButton>("PlusBtn")->isEnabled());
    EXPECT_FALSE(Control<QPushButton>("MinusBtn")->isEnabled());
}

TEST_F(InvoiceSetupWinTest, RefusedOkKeepsTheChoicesAndTellsWhy)
{
    OpenWindow();
    // Everything is filled in validly first, so each case fails for the one value it spoils.
    FillIn();
    // Each case sets all three texts, so no bad value carries over into the next. The upper bound
    // in the alert, 2147483647, is the largest signed 32-bit integer. The number in the third case
    // ends in a letter o, not a zero.
    struct Case {
        const char* number;
        const char* from;
        const char* to;
        const char* alert;
    } cases[] = {
        {"0", "1/1/2008", "1/31/2008", "The invoice number must be a whole number from 1 to 2147483647."},
        {"-4", "1/1/2008", "1/31/2008", "The invoice number must be a whole number from 1 to 2147483647."},
        {"104o", "1/1/2008", "1/31/2008", "The invoice number must be a whole number from 1 to 2147483647."},
        {"", "1/1/2008", "1/31/2008", "A unique invoice number is required."},
        {"1001", "13/45/2008", "1/31/2008", "There is a problem interpreting the date in the \"From\" field"},
        {"1001", "1/1/2008", "x", "There is a problem interpreting the date in the \"To\" field"},
    };
    for (const Case& c : cases) {
        Control<QLineEdit>("InvoiceNumFld")->setText(QString::fromLatin1(c.number));
        Control<QLineEdit>("startDateFld")->setText(QString::fromLatin1(c.from));
        Control<QLineEdit>("endDateFld")->setText(QString::fromLatin1(c.to));
        // The box's accepted signal is raised directly, so the checks behind OK run whether or not
        // the button itself is enabled.
        QMetaObject::invokeMethod(Control<QDialogButtonBox>("btns"), "accepted");
        // last() may not be called on an empty list, so the test stops here if nothing was told.
        ASSERT_FALSE(prompter->Messages().isEmpty());
        EXPECT_EQ(prompter->Messages().last(), QString::fromLatin1(c.alert));
        EXPECT_TRUE(win->isVisible()) << c.number;
        // The refused text stays in the field as typed, for the user to correct.
        EXPECT_EQ(Control<QLineEdit>("InvoiceNumFld")->text(), QString::fromLatin1(c.number));
        EXPECT_TRUE(Control<QListWidget>("ProjectList")->item(0)->isSelected());
        EXPECT_NE(win->Setup().GetInvoice(), nullptr);
    }
    // Slot 47 takes the period's start when OK succeeds. It is still 0 even after the last case,
    // where "From" was readable and "To" was not: a period is stored whole or not at all.
    EXPECT_EQ(Prefs::DoublePrefs(47), 0.0); // no period stored by a refusal
}

// Covers the path on which OK succeeds, from the fields to the stored period, the invoice's own
// values and the report being opened.
TEST_F(InvoiceSetupWinTest, OkStoresThePeriodAndMakesTheInvoice)
{
    Add({.project = Alpha, .day = kDay, .hours = 1, .net = 150.0});
    OpenWindow();
    FillIn();
    Click(Control<QCheckBox>("OmitInvNum"));
    // A title made of blanks counts as no title; the invoice then bears the word "Invoice",
    // checked below.
    Control<QLineEdit>("InvoiceTitleFld")->setText(QStringLiteral("  "));
    // Taken before OK so that the invoice can still be examined when the setup is finished with
    // it.
    const auto invoice = win->Setup().GetInvoice();
    // Return in the number field does the work of the OK button.
    QTest::keyClick(Control<QLineEdit>("InvoiceNumFld"), Qt::Key_Return);
    EXPECT_FALSE(win->isVisible());
    // The period is kept as day numbers, so the expected dates go through the same conversion
    // before they are compared.
    EXPECT_EQ(Prefs::DoublePrefs(47), Utilities::DateInteger(QDate(2008, 1, 1)));
    EXPECT_EQ(Prefs::DoublePrefs(48), Utilities::DateInteger(QDate(2008, 1, 31)));
    // On failure the messages told so far are printed, which shows why OK was refused.
    EXPECT_EQ(presenter->opened, 1) << prompter->Messages().join(u'|').toStdString();
    EXPECT_EQ(invoice->InvoiceNum, 1001);
    EXPECT_EQ(invoice->InvoiceDateNum, Utilities::DateInteger(QDate(2008, 2, 1)));
    EXPECT_TRUE(invoice->IncludeTime);
    EXPECT_TRUE(invoice->InvoiceOptions()->OmitInvoiceNumber);
    EXPECT_EQ(invoice->Title(), QStringLiteral("Invoice"));
    // Omitting the number is the one such option clicked in this test, hence one entry.
    EXPECT_EQ(presenter->markedChanged.size(), 1); // an option changed by hand
    QTRY_VERIFY(InvoiceSetupWin::Current() == nullptr);
}

TEST_F(InvoiceSetupWinTest, EscapeCancelsDropsTheInvoiceAndBringsBackTheInvoicesWindow)
{
    int returned = 0;
    InvoiceSetup::InvoicesWindowReturn = [&] { ++returned; };
    OpenWindow();
    // The id is copied while the setup is open, because it is needed for the lookup after the
    // cancel.
    const double id = win->Setup().rptID;
    // The invoice is in the registry as soon as the window opens. Without this check, finding
    // nothing after Escape would prove little.
    ASSERT_NE(modReport::Find(id), nullptr);
    QTest::keyClick(Control<QListView>("ClientList"), Qt::Key_Escape);
    EXPECT_FALSE(win->isVisible());
    // The invoice is out of the registry when the key press returns, before the window itself is
    // gone from Current().
    EXPECT_EQ(modReport::Find(id), nullptr);
    EXPECT_EQ(returned, 1);
    QTRY_VERIFY(InvoiceSetupWin::Current() == nullptr);
}

TEST_F(InvoiceSetupWinTest, SortingFollowsSummarizeAndEnablesTheMatchingSubtotal)
{
    OpenWindow();
    // Six ways to sort while the invoice is not summarised; the count falls to two when it is.
    EXPECT_EQ(Control<QComboBox>("SubSortPop")->count(), 6);
    // The two subtotal boxes are never enabled together in these rows: 0, 1 and 2 allow the plain
    // subtotal, 5 the one for time and expenses. An empty caption means that the sort has nothing
    // to choose from.
    struct Case {
        int row;
        bool subtotal;
        bool timeExpense;
        const char* caption;
    } cases[] = {
        {0, true, false, "Choose Billing Categories"},
        {1, true, false, ""},
        {2, true, false, "Choose Timekeepers"},
        {5, false, true, ""},
    };
    for (const Case& c : cases) {
        Control<QComboBox>("SubSortPop")->setCurrentIndex(c.row);
        // The slot keeps the row's index itself, so the order of the rows in the pop-up is part of
        // what is stored.
        EXPECT_EQ(Prefs::BytePrefs(8), c.row);
        EXPECT_EQ(Control<QCheckBox>("SubTotalCB")->isEnabled(), c.subtotal) << c.row;
        EXPECT_EQ(Control<QCheckBox>("TimeExpenseSubtotalCB")->isEnabled(), c.timeExpense) << c.row;
        EXPECT_EQ(Control<QPushButton>("SubsetSelectBtn")->text(), QString::fromLatin1(c.caption));
        // With nothing to choose the button is not shown blank.
        EXPECT_EQ(Control<QPushButton>("SubsetSelectBtn")->isHidden(), QString::fromLatin1(c.caption).isEmpty()) << c.row;
    }
    // Row 5 has no place in the summary list: its first row is chosen.
    Click(Control<QCheckBox>("SumCB"));
    EXPECT_EQ(Control<QComboBox>("SubSortPop")->count(), 2);
    EXPECT_EQ(Control<QComboBox>("SubSortPop")->currentText(), QStringLiteral("Show Expense entries first"));
    // The stored row moves with the list: 5 was kept before, and 0 is written when the shorter
    // list falls back to its first row.
    EXPECT_EQ(Prefs::BytePrefs(8), 0);

    Click(Control<QCheckBox>("SubTotalCB")); // disabled by the kind choice: nothing changes
    Click(Control<QCheckBox>("SumCB"));
    // Row 2 exists again because summarising has just been turned off; it is the row whose button
    // offers the timekeepers.
    Control<QComboBox>("SubSortPop")->setCurrentIndex(2);
    Click(Control<QCheckBox>("SubTotalCB"));
    EXPECT_TRUE(Prefs::BoolPrefs(24));
    EXPECT_TRUE(Control<QPushButton>("SubsetSelectBtn")->isEnabled());
    // The timekeepers chosen are the ones whose subtotals the invoice shows.
    QString askedFor;
    // Takes the place of the choosing dialog. It notes which kind of list was asked for and
    // answers with two ids.
    win->SubsetChooser = [&](const QString& sortText) {
        askedFor = sortText;
        return QList<int>{3, 5};
    };
    Click(Control<QPushButton>("SubsetSelectBtn"));
    // Cleared because the function refers to askedFor, a local of this test, while the window can
    // outlast it.
    win->SubsetChooser = nullptr;
    EXPECT_EQ(askedFor, QStringLiteral("Timekeeper"));
    ASSERT_TRUE(win->Setup().GetInvoice());
    // The chosen ids arrive on the invoice unchanged and in the order given.
    EXPECT_EQ(win->Setup().GetInvoice()->subSetIDs, (QList<int>{3, 5}));
    Click(Control<QCheckBox>("PageBreakChk"));
    EXPECT_TRUE(Prefs::BoolPrefs(95));
}

// Tells apart three fates of a choice: written to the preferences at once, put on the invoice as a
// layout change, or made a default by the button alone.
TEST_F(InvoiceSetupWinTest, HeaderPopUpsAndOptionsWriteTheirChoices)
{
    OpenWindow();
    EXPECT_FALSE(Control<QComboBox>("JobPOPositionPop")->isEnabled()); // "None"
    // Any row other than "None" gives the header something to place, which is what enables the
    // position pop-up.
    Control<QComboBox>("JobPOPop")->setCurrentIndex(3);
    EXPECT_EQ(Prefs::BytePrefs(54), 3);
    EXPECT_TRUE(Control<QComboBox>("JobPOPositionPop")->isEnabled());
    Control<QComboBox>("JobPOPositionPop")->setCurrentIndex(1);
    EXPECT_EQ(Prefs::BytePrefs(88), 1);

    const auto invoice = win->Setup().GetInvoice();
    // The two header pop-ups above have been changed by now, yet the layout is not marked: those
    // choices go to the preferences and leave no layout update.
    EXPECT_FALSE(win->Setup().DirtyLayout);
    Click(Control<QCheckBox>("OmitInvDateCB"));
    Click(Control<QCheckBox>("IncludeClientNamesCB"));
    // The third layout change, after the two boxes; each of the three is counted in LayoutUpdates
    // below.
    Control<QComboBox>("AmountDueChoicePM")->setCurrentIndex(1);
    EXPECT_TRUE(invoice->InvoiceOptions()->OmitInvoiceDate);
    EXPECT_TRUE(invoice->DisplayClientInProjectNames);
    EXPECT_EQ(invoice->AmountDueLocation(), 1);
    EXPECT_TRUE(win->Setup().DirtyLayout);
    EXPECT_EQ(win->Setup().LayoutUpdates.size(), 3);
    // Already stored before the defaults button is pressed, unlike slot 110 on the next line.
    EXPECT_TRUE(Prefs::BoolPrefs(108));
    EXPECT_FALSE(Prefs::BoolPrefs(110)); // a default only through "Set As Defaults"
    Click(Control<QPushButton>("SetDefaultsBtn"));
    EXPECT_TRUE(Prefs::BoolPrefs(110));
    // The button also stores the place chosen for the amount due, row 1 of its pop-up.
    EXPECT_EQ(Prefs::BytePrefs(30), 1);
}

// Guards the order in which Tab goes through the first page. A widget added there has to be placed
// in this list and in the chain.
TEST_F(InvoiceSetupWinTest, TabOrderFollowsTheLayout)
{
    OpenWindow();
    QList<QWidget*> order;
    QWidget* const clients = Control<QListView>("ClientList");
    QWidget* widget = clients;
    // The focus chain is a ring, so the walk ends when it comes back to its start. The test stands
    // at the bottom because it would already be true before the first step.
    do {
        // The chain also links widgets that Tab passes over, such as labels, disabled buttons and
        // those on other pages. These conditions leave the stops a user meets on the first page.
        if ((widget->focusPolicy() & Qt::TabFocus) && widget->isVisibleTo(win) && widget->isEnabled() &&
            Control<QTabWidget>("tp")->widget(0)->isAncestorOf(widget))
            order << widget;
        widget = widget->nextInFocusChain();
    } while (widget != clients);
    // The kind boxes are expected in the order of their numbers, after the projects and before the
    // period.
    const QList<QWidget*> expected{clients,    Control<QListWidget>("ProjectList"), Control<QCheckBox>("SelectAllCB"),
                                   KindBox(0), KindBox(1),
                                   KindBox(2), KindBox(3),
                                   KindBox(4), KindBox(5),
                                   Control<QLineEdit>("startDateFld"), Control<QLineEdit>("endDateFld")};
    EXPECT_EQ(order, expected);
}

TEST_F(InvoiceSetupWinTest, BalanceForwardShowsTheBalanceAndInterestWithoutAZeroDayDivision)
{
    // This row ties earlier invoice 118 to a project, and through it to a client. The opening
    // needs that link to choose them.
    ASSERT_TRUE(invoices->Execute(QStringLiteral("INSERT INTO InvoiceTotalsTable (int_InvoiceNumber, int_JobID, "
                                                 "int_NetTotal) VALUES (118, ?, 75.5)"),
                                  {int(Alpha)}));
    const int prevDate = Utilities::DateInteger(QDate::currentDate()) - 65;
    // Interest counts whole periods. At 1.5% a period, 1000 bears 15.00, and 65 days hold two full
    // periods of 30, so 30.00 is shown and the 5 days left over add nothing. With a period of 0
    // days the interest is 0.00.
    struct Case {
        int periodDays;
        const char* interest;
    } cases[] = {{30, "30.00"}, {0, "0.00"}};
    for (const Case& c : cases) {
        // The rate and period are set before the window opens, because the interest is worked out
        // on opening.
        Prefs::ShortPrefs(Prefs::kInterestPeriodDays) = c.periodDays;
        Prefs::DoublePrefs(Prefs::kInterestRate) = 1.5;
        win = InvoiceSetupWin::OpenBalanceForward(1000, 118, prevDate);
        EXPECT_TRUE(Control<QGroupBox>("BFControls")->isVisible());
        // A balance forward opens on the second page, where its balance and interest are shown.
        EXPECT_EQ(Control<QTabWidget>("tp")->currentIndex(), 1);
        EXPECT_EQ(Control<QLineEdit>("BalanceFld")->text(), QStringLiteral("1000.00"));
        EXPECT_EQ(Control<QLineEdit>("InterestFld")->text(), QString::fromLatin1(c.interest));
        // The project was found from the earlier invoice; nobody clicked it.
        EXPECT_TRUE(Control<QListWidget>("ProjectList")->item(0)->isSelected());
        EXPECT_TRUE(win->Setup().GetInvoice()->IsBalanceForwardInvoice);
        // Deleted outright, so that the next round opens a new window with the other period
        // length.
        delete win;
    }
    // The pointer is shared with the fixture and must not go on pointing at a deleted window.
    win = nullptr;
}

TEST_F(InvoiceSetupWinTest, UsedNumbersAreRefusedBeforeTheWindowHides)
{
    // The two numbers are recorded in different places, 1500 as an invoice and 1600 only on an
    // entry line. Either is enough for a number to count as used.
    ASSERT_TRUE(invoices->Execute(QStringLiteral("INSERT INTO InvoiceTable (in_Date, in_Number, in_Client, in_Balance, "
                                                 "in_HeaderHeight, in_FooterHeight, in_FieldInfo, in_ColumnInfo) "
                                                 "VALUES (38000, 1500, 1, 0, 72, 36, '', '')")));
    ASSERT_TRUE(invoices->Execute(
        QStringLiteral("INSERT INTO InvoiceDataTable (ind_EntryID, ind_InvoiceNum, ind_JobID, ind_GridNum) "
                       "VALUES (1, 1600, 7, 1)")));
    OpenWindow();
    FillIn();
    for (const char* number : {"1500", "1600"}) {
        const auto before = prompter->Messages().size();
        Control<QLineEdit>("InvoiceNumFld")->setText(QString::fromLatin1(number));
        QTest::keyClick(Control<QLineEdit>("InvoiceNumFld"), Qt::Key_Return);
        // Exactly one alert for each number; the window stays open, so the second is tried in the
        // same setup.
        EXPECT_EQ(prompter->Messages().size(), before + 1) << number;
        EXPECT_TRUE(win->isVisible()) << number;
        EXPECT_NE(win->Setup().GetInvoice(), nullptr);
    }
    // first() looks at the whole test's messages, so it also shows that nothing was told before
    // the first refusal.
    EXPECT_EQ(prompter->Messages().first(),
              QStringLiteral("There is already an invoice with number 1500. Please enter a unique invoice number."));
    EXPECT_EQ(presenter->opened, 0);
}

// Printed and LEDES invoices share one sequence: after a LEDES file numbered
// its clients 1007 to 1018 the setup proposes 1019, and refuses 1008,
// saying which client's LEDES invoice bears it.
TEST_F(InvoiceSetupWinTest, TheNumberProposedAndTakenIsOneNoLEDESFileGave)
{
    QList<InvoiceNumbers::LEDESNumber> ledes;
    // Twelve numbers, of which one belongs to another client, so the refusal below has to look up
    // who bears 1008 and not just that it is taken.
    for (int n = 1007; n <= 1018; ++n)
        ledes.append({n, n == 1008 ? QStringLiteral("Adams & Sons") : QStringLiteral("Patel LLP"), QDate(2008, 1, 31)});
    ASSERT_TRUE(InvoiceNumbers::RecordLEDESNumbers(DBOps::DataDB(), ledes, "test"));
    Add({.project = Alpha, .day = kDay, .hours = 1, .net = 150.0});
    OpenWindow();
    FillIn();
    // One more than the highest number recorded, 1018. Without these records the number proposed
    // elsewhere in these tests is 1001.
    EXPECT_EQ(Control<QLineEdit>("InvoiceNumFld")->text(), QStringLiteral("1019"));
    Control<QLineEdit>("InvoiceNumFld")->setText(QStringLiteral("1008"));
    const auto before = prompter->Messages().size();
    Click(Control<QDialogButtonBox>("btns")->button(QDialogButtonBox::Ok));
    ASSERT_EQ(prompter->Messages().size(), before + 1);
    // The date is written by the program's own short form, so the expected text does not depend on
    // one date format.
    EXPECT_EQ(prompter->Messages().last(),
              QStringLiteral("Invoice number 1008 was given to Adams & Sons in a LEDES file dated ") +
                  Utilities::ShortDateText(QDate(2008, 1, 31)) +
                  QStringLiteral(". Please enter a different invoice number."));
    EXPECT_TRUE(win->isVisible());
    EXPECT_EQ(presenter->opened, 0);

    // The number first proposed is still free after the refusal, and the same window accepts it.
    Control<QLineEdit>("InvoiceNumFld")->setText(QStringLiteral("1019"));
    Click(Control<QDialogButtonBox>("btns")->button(QDialogButtonBox::Ok));
    EXPECT_FALSE(win->isVisible()) << prompter->Messages().join(u'|').toStdString();
    EXPECT_EQ(presenter->opened, 1);
}

// A period without entries is told and the setup comes back with every
// choice, so the dates can be changed; the invoice given up leaves no
// report behind.
TEST_F(InvoiceSetupWinTest, ASetupThatFindsNoEntriesComesBackWithItsChoices)
{
    // Forty days on puts the entry after January, the period filled in, but before the end of
    // March, which is tried later.
    Add({.project = Alpha, .day = kDay + 40, .hours = 1, .net = 150.0});
    int returned = 0;
    InvoiceSetup::InvoicesWindowReturn = [&] { ++returned; };
    OpenWindow();
    FillIn(); // the entry lies after the period
    Control<QLineEdit>("InvoiceTitleFld")->setText(QStringLiteral("Statement"));
    Click(Control<QCheckBox>("OmitInvNum"));
    // This chooser refers to no local variable, so it can stay in place for the rest of the
    // window's life.
    win->SubsetChooser = [](const QString&) { return QList<int>{3}; };
    Control<QComboBox>("SubSortPop")->setCurrentIndex(2);
    Click(Control<QPushButton>("SubsetSelectBtn"));
    const double id = win->Setup().rptID;
    // Id and count are checked together below. The old id must be gone while the count stays the
    // same, which means that the given-up invoice was replaced by one new one.
    const int count = modReport::Count();
    QTest::keyClick(Control<QLineEdit>("InvoiceNumFld"), Qt::Key_Return);
    EXPECT_EQ(prompter->Messages(), QStringList{QStringLiteral("There were no entries that met your criteria.")});
    ASSERT_TRUE(win->isVisible());
    EXPECT_EQ(InvoiceSetupWin::Current(), win);
    EXPECT_EQ(presenter->opened, 0);
    // The setup goes on, so the Invoices window must not be brought back yet.
    EXPECT_EQ(returned, 0);
    EXPECT_EQ(modReport::Find(id), nullptr);
    EXPECT_EQ(modReport::Count(), count);
    ASSERT_NE(win->Setup().GetInvoice(), nullptr);
    // The ids were chosen on the invoice that was given up, so finding them here shows that they
    // were carried over to the new one.
    EXPECT_EQ(win->Setup().GetInvoice()->subSetIDs, QList<int>{3});
    EXPECT_TRUE(Control<QListWidget>("ProjectList")->item(0)->isSelected());
    EXPECT_EQ(Control<QLineEdit>("InvoiceNumFld")->text(), QStringLiteral("1001"));
    EXPECT_EQ(Control<QLineEdit>("InvoiceTitleFld")->text(), QStringLiteral("Statement"));
    EXPECT_TRUE(Control<QCheckBox>("OmitInvNum")->isChecked());

    // Later dates find the entry.
    Control<QLineEdit>("endDateFld")->setText(QStringLiteral("3/31/2008"));
    // Fetched again, since the invoice held before the first attempt is no longer the one being
    // made.
    const auto invoice = win->Setup().GetInvoice();
    Click(Control<QDialogButtonBox>("btns")->button(QDialogButtonBox::Ok));
    EXPECT_FALSE(win->isVisible());
    EXPECT_EQ(presenter->opened, 1);
    EXPECT_EQ(invoice->InvoiceNum, 1001);
    EXPECT_TRUE(invoice->InvoiceOptions()->OmitInvoiceNumber);
    EXPECT_EQ(invoice->Title(), QStringLiteral("Statement"));
    // After success the invoice stays registered under its id, where a cancel would have removed
    // it.
    EXPECT_EQ(modReport::Find(invoice->ReportID), invoice);
    EXPECT_EQ(returned, 0);
    QTRY_VERIFY(InvoiceSetupWin::Current() == nullptr);
}

namespace {

// A presenter whose report window fails to open.
class FailingPresenter : public InvoicePresenterStandIn {
public:
    // The exception starts inside the OK handling, after the checks on the fields have passed, so
    // the window has to catch it and clean up.
    int NewReportWin(int) override { throw std::runtime_error("no window"); }
};

} // namespace

// An invoice that could not be made, or a failure inside OK, is told, the
// invoice leaves the registry and the Invoices window comes back; a failure
// reaches the error report with the window's own label.
TEST_F(InvoiceSetupWinTest, AnInvoiceThatCouldNotBeMadeIsToldAndBringsBackTheInvoicesWindow)
{
    Add({.project = Alpha, .day = kDay, .hours = 1, .net = 150.0});
    QStringList errors;
    // Collects what reaches the error report. The former presenter is kept, because this one
    // refers to a local list and has to be taken out before the test ends.
    const auto previousErrors = Globals::SetErrorPresenter([&](const QString& text) { errors << text; });
    // Two ways to fail: first a report window that does not become visible, then one whose opening
    // throws. The user is told the same in both.
    for (const bool throws : {false, true}) {
        // Empty in the first round. In the second it owns the presenter that was replaced, until
        // that is put back at the end of the round.
        std::unique_ptr<ReportPresenter> previous;
        if (throws)
            previous = ReportPresenter::Install(std::make_unique<FailingPresenter>());
        else
            presenter->visible = false;
        int returned = 0;
        InvoiceSetup::InvoicesWindowReturn = [&] { ++returned; };
        // Counted before the window opens, so the invoice registered by the opening has to be gone
        // again for the counts to match.
        const int count = modReport::Count();
        OpenWindow();
        FillIn();
        const auto messages = prompter->Messages().size();
        Click(Control<QDialogButtonBox>("btns")->button(QDialogButtonBox::Ok));
        EXPECT_FALSE(win->isVisible()) << throws;
        // One message in either case, so a failure by exception is not told to the user twice.
        ASSERT_EQ(prompter->Messages().size(), messages + 1) << throws;
        EXPECT_EQ(prompter->Messages().last(), QStringLiteral("There was a problem creating the invoice."));
        EXPECT_EQ(returned, 1) << throws;
        EXPECT_EQ(modReport::Count(), count) << throws;
        // The second round has to start with a new window, so the first must be gone before it.
        QTRY_VERIFY(InvoiceSetupWin::Current() == nullptr);
        if (throws)
            ReportPresenter::Install(std::move(previous));
    }
    Globals::SetErrorPresenter(previousErrors);
    // One error from two failures: the round without an exception is told to the user but does not
    // reach the error report.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.front().contains(QStringLiteral("InvoiceSetupWin.btns.HandleOKPress")))
        << errors.front().toStdString();
}

TEST_F(InvoiceSetupWinTest, NotesAreTrimmedAndACancelledPromptClearsThem)
{
    // Opened as a balance forward, the kind of setup that shows the balance and interest controls.
    win = InvoiceSetupWin::OpenBalanceForward(100, 118, Utilities::DateInteger(QDate::currentDate()));
    // The answer is queued before the click, because the prompt is answered while the click is
    // being handled.
    prompter->AnswerText(QStringLiteral("  Thank you  "));
    Click(Control<QPushButton>("BalanceNoteBtn"));
    // The blanks at both ends are gone from the stored note and from the label alike.
    EXPECT_EQ(Prefs::StringPrefs(80), QStringLiteral("Thank you"));
    EXPECT_EQ(Control<QLabel>("BalanceNoteST")->text(), QStringLiteral("Thank you"));
    prompter->AnswerText(QStringLiteral("1.5% a month"));
    Click(Control<QPushButton>("InterestNoteBtn"));
    EXPECT_EQ(Prefs::StringPrefs(81), QStringLiteral("1.5% a month"));
    Click(Control<QPushButton>("BalanceNoteBtn")); // unscripted: cancelled
    // A cancelled prompt does not keep the former note: the stored text and the label are both
    // emptied.
    EXPECT_TRUE(Prefs::StringPrefs(80).isEmpty());
    EXPECT_TRUE(Control<QLabel>("BalanceNoteST")->text().isEmpty());
}

TEST_F(InvoiceSetupWinTest, CtrlTabSwitchesPagesAndWraps)
{
    OpenWindow();
    // The steps build on one another from page 0: forward to 1 and 2, round to 0, and then
    // backward from 0 to 2.
    struct Case {
        Qt::KeyboardModifiers modifiers;
        int page;
    } cases[] = {
        {Qt::ControlModifier, 1},
        {Qt::ControlModifier, 2},
        {Qt::ControlModifier, 0},
        {Qt::ControlModifier | Qt::ShiftModifier, 2},
    };
    for (const Case& c : cases) {
        // Looked up in each round, because the key has to go to the page now in front.
        QWidget* target = Control<QTabWidget>("tp")->currentWidget();
        // Qt reports Shift with Tab as the separate key Backtab, so sending Key_Tab with Shift
        // would not be the key a user produces.
        QTest::keyClick(target, c.modifiers & Qt::ShiftModifier ? Qt::Key_Backtab : Qt::Key_Tab, c.modifiers);
        EXPECT_EQ(Control<QTabWidget>("tp")->currentIndex(), c.page);
    }
}

// The window opens where it stood when it last closed; a place never kept
// is 100, 100.
TEST_F(InvoiceSetupWinTest, TheWindowKeepsItsPlace)
{
    // Two zeros stand for a place never kept, which gives 100, 100 on opening.
    Prefs::ShortPrefs(Prefs::kInvoiceSetupWindowLeft) = 0;
    Prefs::ShortPrefs(Prefs::kInvoiceSetupWindowTop) = 0;
    OpenWindow();
    EXPECT_EQ(WindowPlacement::KeptPlace(*win), QPoint(100, 100));
    // Moved relative to where it stands, so the expected place is the default plus the move: 100 +
    // 40 and 100 + 30.
    win->move(win->pos() + QPoint(40, 30));
    win->reject();
    // The place is written while the window closes, so it can be read directly after reject().
    EXPECT_EQ(Prefs::ShortPrefs(Prefs::kInvoiceSetupWindowLeft), 140);
    EXPECT_EQ(Prefs::ShortPrefs(Prefs::kInvoiceSetupWindowTop), 130);
    OpenWindow();
    EXPECT_EQ(WindowPlacement::KeptPlace(*win), QPoint(140, 130));
}

// The interest shown is what a balance-forward invoice bills, whichever
// page is in front when OK is pressed; a text that is no amount is refused
// before the window hides.
TEST_F(InvoiceSetupWinTest, TheInterestShownIsBilledWhateverPageIsInFront)
{
    Prefs::StringPrefs(Prefs::kCurrencySymbol) = QStringLiteral("$");
    // One period bears 1.5% of 500, which is 7.50. The earlier invoice lies 75 days back, which
    // makes two whole periods of 30 and so the 15.00 proposed.
    Prefs::ShortPrefs(Prefs::kInterestPeriodDays) = 30;
    Prefs::DoublePrefs(Prefs::kInterestRate) = 1.5;
    ASSERT_TRUE(invoices->Execute(QStringLiteral("INSERT INTO InvoiceTotalsTable (int_InvoiceNumber, int_JobID, "
                                                 "int_NetTotal) VALUES (118, ?, 500)"),
                                  {int(Alpha)}));
    Add({.project = Alpha, .day = kDay, .hours = 1, .net = 150.0});
    // A null text leaves the field alone, while an empty one clears it and bills nothing. An
    // amount may carry the currency sign, and 17.675 is rounded to 17.68. For the refused text the
    // billed value is not looked at.
    struct Case {
        const char* typed; // null: the interest proposed
        int page;
        bool refused;
        double billed;
    } cases[] = {
        {nullptr, 0, false, 15.0}, {nullptr, 2, false, 15.0}, {"$15", 0, false, 15.0},
        {"17.675", 1, false, 17.68}, {"", 0, false, 0.0},     {"15abc", 0, true, 0.0},
    };
    for (const Case& c : cases) {
        win = InvoiceSetupWin::OpenBalanceForward(500, 118, Utilities::DateInteger(QDate::currentDate()) - 75);
        ASSERT_EQ(Control<QLineEdit>("InterestFld")->text(), QStringLiteral("15.00"));
        if (c.typed) {
            Control<QLineEdit>("InterestFld")->clear();
            // Typed key by key, so the field's own handling of keys takes part.
            QTest::keyClicks(Control<QLineEdit>("InterestFld"), QString::fromLatin1(c.typed));
        }
        FillIn();
        QTabBar* tabs = Control<QTabWidget>("tp")->tabBar();
        // The page is changed after all fields are filled, so it is the one in front when OK is
        // pressed.
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(c.page).center());
        ASSERT_EQ(Control<QTabWidget>("tp")->currentIndex(), c.page);
        const auto invoice = win->Setup().GetInvoice();
        const auto alerts = prompter->Messages().size();
        Click(Control<QDialogButtonBox>("btns")->button(QDialogButtonBox::Ok));
        if (c.refused) {
            ASSERT_EQ(prompter->Messages().size(), alerts + 1);
            EXPECT_EQ(prompter->Messages().last(), Globals::TypedAmountRefusal(QString::fromLatin1(c.typed),
                                                                               QStringLiteral("interest")));
            EXPECT_TRUE(win->isVisible());
            // The very same invoice object is still held, so the refusal came before anything was
            // given up or replaced.
            EXPECT_EQ(win->Setup().GetInvoice(), invoice);
        } else {
            EXPECT_FALSE(win->isVisible()) << prompter->Messages().join(u'|').toStdString();
            // The comparison is exact, so the amount must have been rounded to cents and not
            // merely lie close to them.
            EXPECT_EQ(invoice->InterestCharges, c.billed) << (c.typed ? c.typed : "proposed") << " page " << c.page;
        }
        delete win;
        // Cleared for the next round, which stores a new window here.
        win = nullptr;
    }
}

// Only the number and date fields are for digits: the title takes any text.
// Tabbed into, the description is added to at its end; a line break typed
// before or after it is not stored.
TEST_F(InvoiceSetupWinTest, TheDescriptionTabbedIntoIsAddedToAtItsEndAndStoredWithoutBlankEdges)
{
    WindowHabits::Install();
    Add({.project = Alpha, .day = kDay, .hours = 1, .net = 150.0});
    OpenWindow();
    FillIn();
    Control<QTabWidget>("tp")->setCurrentIndex(1);
    auto* description = Control<QPlainTextEdit>("InvoiceDescriptionFld");
    ASSERT_EQ(description->toPlainText(), QStringLiteral("Acme\u20141007"));
    win->activateWindow();
    // Without an active window the focus cannot be followed, so on such a platform the test is
    // skipped and not failed.
    if (!QTest::qWaitForWindowActive(win))
        GTEST_SKIP() << "the platform activates no window";
    // Looks backward for the widget from which a single Tab leads to the description, passing over
    // those that are hidden, disabled or not reached by Tab.
    QWidget* before = description->previousInFocusChain();
    while (before && !((before->focusPolicy() & Qt::TabFocus) && before->isVisible() && before->isEnabled()))
        before = before->previousInFocusChain();
    ASSERT_NE(before, nullptr);
    before->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(before, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), description);
    // A selection would let the first key typed replace the proposed text; with the caret at the
    // end and nothing selected, typing adds to it.
    EXPECT_FALSE(description->textCursor().hasSelection());
    EXPECT_EQ(description->textCursor().position(), description->toPlainText().size());
    QTest::keyClick(description, Qt::Key_Return);
    QTest::keyClicks(description, QStringLiteral("March work"));
    QTest::keyClick(description, Qt::Key_Return);
    // The box keeps the last line break as typed; it is dropped when the invoice takes the text,
    // while the break between the two lines stays.
    EXPECT_EQ(description->toPlainText(), QStringLiteral("Acme\u20141007\nMarch work\n"));

    // OK makes the invoice with the description as typed, its blank last
    // line left out.
    const auto invoice = win->Setup().GetInvoice();
    // Sent to the number field, because Return in the description is a line break and does not
    // confirm the setup.
    QTest::keyClick(Control<QLineEdit>("InvoiceNumFld"), Qt::Key_Return);
    EXPECT_FALSE(win->isVisible());
    EXPECT_EQ(invoice->GetDescription(), QStringLiteral("Acme\u20141007\nMarch work"));
    QTRY_VERIFY(InvoiceSetupWin::Current() == nullptr);
}

// The counterpart to the number and date fields: the same kind of typing, with no beep for letters
// or blanks.
TEST_F(InvoiceSetupWinTest, TheTitleTakesLettersTyped)
{
    OpenWindow();
    Control<QLineEdit>("InvoiceTitleFld")->clear();
    QTest::keyClicks(Control<QLineEdit>("InvoiceTitleFld"), QStringLiteral("Statement for March"));
    EXPECT_EQ(Control<QLineEdit>("InvoiceTitleFld")->text(), QStringLiteral("Statement for March"));
    EXPECT_EQ(prompter->Beeps(), 0);
}

// The project list taking the focus with nothing chosen chooses its first
// project, which proposes the number.
TEST_F(InvoiceSetupWinTest, TheProjectListChoosesItsFirstRowWhenItTakesTheFocus)
{
    OpenWindow();
    win->activateWindow();
    // Has to hold first, since the list chooses a row by itself when nothing is selected.
    ASSERT_TRUE(Control<QListWidget>("ProjectList")->selectedItems().isEmpty());
    Control<QListWidget>("ProjectList")->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_TRUE(Control<QListWidget>("ProjectList")->hasFocus());
    EXPECT_TRUE(Control<QListWidget>("ProjectList")->item(0)->isSelected());
    // The row chosen by focus has the same effect as a clicked one, down to the proposed number.
    EXPECT_EQ(Control<QLineEdit>("InvoiceNumFld")->text(), QStringLiteral("1001"));
}

// An earlier invoice the invoice file tells nothing of names no client to
// carry its balance to: the balance forward is refused and told, and no
// invoice is made for whichever client the list shows first.
TEST_F(InvoiceSetupWinTest, ABalanceForwardWhoseClientCannotBeChosenIsRefused)
{
    // No row for invoice 4711 is put into the invoice file, so there is no project from which its
    // client could be found.
    win = InvoiceSetupWin::OpenBalanceForward(250, 4711, Utilities::DateInteger(QDate::currentDate()));
    // value() returns an empty string for an index outside the list, so if nothing was told this
    // fails as a mismatch and does not read past the end.
    EXPECT_EQ(prompter->Messages().value(prompter->Messages().size() - 1), InvoiceSetup::CarriedClientRefusal(4711));
    EXPECT_EQ(win->Setup().GetInvoice(), nullptr);
    EXPECT_FALSE(win->isVisible());
    // The window goes away without being closed by the test.
    EXPECT_TRUE(QTest::qWaitFor([] { return InvoiceSetupWin::Current() == nullptr; }));
    win = nullptr;
    EXPECT_EQ(presenter->opened, 0);
}

// Each balance forward proposes its balance and interest notes naming the
// invoice it carries, and bills them as the box shows them; a note typed
// for one invoice is not replayed on the next.
TEST_F(InvoiceSetupWinTest, ABalanceForwardNoteNamesTheInvoiceItCarries)
{
    // With a rate of 0 no interest is worked out; the amount to bill is typed into the field
    // further down.
    Prefs::DoublePrefs(Prefs::kInterestRate) = 0;
    // Three earlier invoices on the same project, so the client is the same throughout and the
    // notes can differ by invoice number alone.
    for (int earlier : {1001, 1002, 1003})
        ASSERT_TRUE(invoices->Execute(QStringLiteral("INSERT INTO InvoiceTotalsTable (int_InvoiceNumber, int_JobID, "
                                                     "int_NetTotal) VALUES (?, ?, 80)"),
                                      {earlier, int(Alpha)}));
    struct Note {
        const char* typed; // null: the note proposed is kept
        const char* shown;
    };
    // The order of the cases carries the test. A typed balance note on 2003 and a typed interest
    // note on 2005 are each followed by a case that must show its own proposal again. The new
    // numbers all differ, since a used number is refused.
    struct Case {
        int carried;
        int number;
        Note balance;
        Note interest;
    } cases[] = {
        {1001, 2001, {nullptr, "Balance forward from invoice 1001"}, {nullptr, "Interest on invoice 1001"}},
        {1002, 2002, {nullptr, "Balance forward from invoice 1002"}, {nullptr, "Interest on invoice 1002"}},
        {1001, 2003, {"Carried from March", "Balance forward from invoice 1001"}, {nullptr, "Interest on invoice 1001"}},
        {1002, 2004, {nullptr, "Balance forward from invoice 1002"}, {nullptr, "Interest on invoice 1002"}},
        {1003, 2005, {nullptr, "Balance forward from invoice 1003"},
         {"Late interest 1.5% on 1003", "Interest on invoice 1003"}},
        {1002, 2006, {nullptr, "Balance forward from invoice 1002"}, {nullptr, "Interest on invoice 1002"}},
    };
    for (const Case& c : cases) {
        win = InvoiceSetupWin::OpenBalanceForward(80, c.carried, Utilities::DateInteger(QDate::currentDate()));
        // Gathers the notes as the labels show them, balance before interest, for comparison with
        // the lines stored.
        QVariantList billed;
        // Runs the same steps for both notes, each tied to its own button and label. The widgets
        // are looked up here because they belong to the window just opened.
        for (const auto& [note, button, label] :
             {std::tuple{c.balance, Control<QPushButton>("BalanceNoteBtn"), Control<QLabel>("BalanceNoteST")},
              std::tuple{c.interest, Control<QPushButton>("InterestNoteBtn"), Control<QLabel>("InterestNoteST")}}) {
            EXPECT_EQ(label->text(), QString::fromLatin1(note.shown)) << c.number;
            if (note.typed) {
                prompter->AnswerText(QString::fromLatin1(note.typed));
                Click(button);
                // The prompt starts from the note shown, so a user can change the proposal without
                // typing it all again.
                ASSERT_EQ(prompter->Log().back().request.defaultText, QString::fromLatin1(note.shown));
                EXPECT_EQ(label->text(), QString::fromLatin1(note.typed));
            }
            billed << label->text();
        }
        FillIn();
        Control<QLineEdit>("InterestFld")->setText(QStringLiteral("5.00"));
        Control<QLineEdit>("InvoiceNumFld")->setText(QString::number(c.number));
        Click(Control<QDialogButtonBox>("btns")->button(QDialogButtonBox::Ok));
        EXPECT_FALSE(win->isVisible()) << prompter->Messages().join(u'|').toStdString();
        // The whole column is compared, so the invoice must have exactly these two notes, in this
        // order.
        EXPECT_EQ(LineColumn("ind_Note", c.number), billed) << c.number;
        delete win;
        win = nullptr;
    }
}

// Summarize, the project descriptions, the sort and the retainer choices of
// one setup, confirmed or cancelled, open the next one, whichever client it
// is for; only the title stays with its own invoice.
TEST_F(InvoiceSetupWinTest, OnlyTheTitleStartsAfreshTheOtherChoicesOpenTheNextInvoice)
{
    // Needed for the confirmed round, in which OK has to find something to bill.
    Add({.project = Alpha, .day = kDay, .hours = 1, .net = 150.0});
    // The cancelled round comes first. Each round undoes its choices at the end, so the second
    // cannot pass on what the first left behind.
    for (bool confirmed : {false, true}) {
        OpenWindow();
        FillIn();
        // Clicks toggle the box, so the steps below depend on it being unticked here.
        ASSERT_FALSE(Control<QCheckBox>("SumCB")->isChecked());
        Control<QLineEdit>("InvoiceTitleFld")->clear();
        QTest::keyClicks(Control<QLineEdit>("InvoiceTitleFld"), QStringLiteral("Statement"));
        Click(Control<QCheckBox>("SumCB"));
        Control<QComboBox>("SubSortPop")->setCurrentIndex(1);
        // The text is remembered and not the row, because the same row means another sort in the
        // summarised and the full list.
        const QString sortText = Control<QComboBox>("SubSortPop")->currentText();
        Control<QComboBox>("DescriptionPop")->setCurrentIndex(2);
        for (int box : {4, 5})
            Click(KindBox(box));
        Click(Control<QCheckBox>("RetainerTotalCB"));
        // Read back and not assumed, since the click turns the box over from whatever it was.
        const bool retainerTotal = Control<QCheckBox>("RetainerTotalCB")->isChecked();
        if (confirmed)
            Click(Control<QDialogButtonBox>("btns")->button(QDialogButtonBox::Ok));
        else
            Click(Control<QDialogButtonBox>("btns")->button(QDialogButtonBox::Cancel));
        ASSERT_FALSE(win->isVisible());
        QTRY_VERIFY(InvoiceSetupWin::Current() == nullptr);
        OpenWindow();
        // The second client is chosen, to show that the kept choices do not belong to the first.
        ClickRow(Control<QListView>("ClientList"), 1);
        EXPECT_TRUE(Control<QLineEdit>("InvoiceTitleFld")->text().isEmpty()) << confirmed;
        EXPECT_TRUE(Control<QCheckBox>("SumCB")->isChecked()) << confirmed;
        EXPECT_EQ(Control<QComboBox>("SubSortPop")->currentText(), sortText) << confirmed;
        EXPECT_EQ(Control<QComboBox>("DescriptionPop")->currentIndex(), 2) << confirmed;
        for (int box : {4, 5})
            EXPECT_TRUE(KindBox(box)->isChecked()) << confirmed << box;
        EXPECT_EQ(Control<QCheckBox>("RetainerTotalCB")->isChecked(), retainerTotal) << confirmed;
        // The next one starts unsummarised, "Don't show" and without the
        // retainer rows again.
        Click(Control<QCheckBox>("SumCB"));
        Control<QComboBox>("DescriptionPop")->setCurrentIndex(0);
        for (int box : {4, 5})
            Click(KindBox(box));
        Click(Control<QCheckBox>("RetainerTotalCB"));
        win->reject();
        QTRY_VERIFY(InvoiceSetupWin::Current() == nullptr);
    }
    // A kept descriptions value that names no row opens on "Don't show" and
    // stays kept.
    Prefs::BytePrefs(40) = 5;
    OpenWindow();
    EXPECT_EQ(Control<QComboBox>("DescriptionPop")->currentIndex(), 0);
    // Opening the window only reads the value: showing row 0 in its place must not write 0 over
    // it.
    EXPECT_EQ(Prefs::BytePrefs(40), 5);
    win->reject();
    QTRY_VERIFY(InvoiceSetupWin::Current() == nullptr);
}

// While the setup is open the windows beneath it take no click; once it
// has closed they do again.
TEST_F(InvoiceSetupWinTest, TheWindowBeneathTakesNoClickWhileTheSetupIsOpen)
{
    WindowBeneath beneath;
    // The window beneath has to be on screen first, or a click that does not arrive would prove
    // nothing.
    ASSERT_TRUE(beneath.Exposed());
    OpenWindow();
    // The block is tested when the setup is really shown, not merely created.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(win));
    beneath.Click();
    EXPECT_EQ(beneath.Clicks(), 0);
    win->reject();
    QTRY_VERIFY(InvoiceSetupWin::Current() == nullptr);
    beneath.Click();
    // One click, not two: the click refused earlier was dropped and is not delivered late.
    EXPECT_EQ(beneath.Clicks(), 1);
}

// A setup hidden for a while (behind the template deletion list) is the
// setup under way: opening again makes no second invoice.
TEST_F(InvoiceSetupWinTest, OpeningDuringAHiddenSetupKeepsItsInvoice)
{
    OpenWindow();
    // The id identifies the invoice, so comparing it after the second opening shows whether a new
    // one was made.
    const double first = win->Setup().rptID;
    win->hide();
    // The same window object comes back, so win stays valid.
    EXPECT_EQ(InvoiceSetupWin::Open(), win);
    EXPECT_EQ(win->Setup().rptID, first);
    const int count = modReport::Count();
    win->reject();
    // One invoice leaves the registry on closing, the same one registered by the first opening.
    EXPECT_EQ(modReport::Count(), count - 1);
    EXPECT_EQ(modReport::Find(first), nullptr);
}

// Long names that differ at their end, as a firm's are, in the program's
// shared client list: every row of both lists shows a text that fits the
// list, no two rows alike, the whole name in the row's tip; the shared list
// keeps its names whole, and the invoice names its projects whole.
TEST_F(InvoiceSetupWinTest, LongNamesThatDifferAtTheirEndAreCutApartAndShownWholeInTheirTips)
{
    // The helper adds its records through the two functions given here and returns the full client
    // names, which serve as the reference below.
    const QStringList clients = FirmNames::AddLongClientsAndMatters(
        [&](const QString& name) { return AddClient(name); },
        [&](int id, int client, const QString& number, const QString& name) { AddProject(id, client, number, name); });
    QMDFiles sharedLists;
    OpenWindow();
    // The lists have their real widths only when the window is laid out and shown, and the fit of
    // the texts is measured against them.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(win));
    auto* clientList = Control<QListView>("ClientList");
    for (int row = 0; row < clientList->model()->rowCount(); ++row) {
        const QModelIndex index = clientList->model()->index(row, 0);
        // A cut name is found by its tip, a name that fits by its text, since a row whose text is
        // whole may have no tip.
        if (index.data(Qt::ToolTipRole).toString() == clients.first() || index.data().toString() == clients.first())
            ClickRow(clientList, row);
    }
    QApplication::processEvents();
    auto* projectList = Control<QListWidget>("ProjectList");
    // Asserted so that a list with few rows, in which no two texts could clash, does not pass
    // unnoticed.
    ASSERT_GE(projectList->count(), 12);
    // The element type is written out because the two pointers have different types and meet only
    // in this base class.
    for (QAbstractItemView* list : std::initializer_list<QAbstractItemView*>{clientList, projectList}) {
        SCOPED_TRACE(list == clientList ? "clients" : "projects");
        // Measured with the list's own font, since the width of a text depends on it.
        const QFontMetrics metrics(list->font());
        QSet<QString> seen;
        for (int row = 0; row < list->model()->rowCount(); ++row) {
            const QModelIndex index = list->model()->index(row, 0);
            const QString shown = index.data().toString();
            EXPECT_LE(metrics.horizontalAdvance(shown), list->viewport()->width())
                << shown.toStdString() << " is cut at the list's edge";
            // Rows are compared as shown. Two long names cut at the same place would look alike
            // although their tips differ.
            EXPECT_FALSE(seen.contains(shown)) << shown.toStdString() << " reads as another row";
            seen.insert(shown);
            const QString whole = index.data(Qt::ToolTipRole).toString();
            // The part after the last ellipsis must be the real end of the name: a row reading
            // "Long…End" needs a tip that ends in "End". Without an ellipsis section() gives the
            // whole text, and a row without a tip passes.
            EXPECT_TRUE(whole.isEmpty() ? true : whole.endsWith(shown.section(QChar(0x2026), -1)))
                << whole.toStdString();
        }
    }
    // The program's own list of clients keeps every name whole.
    ListModel* shared = sharedLists.Model(ListKind::Clients);
    ASSERT_NE(shared, nullptr);
    // Cutting the texts for display must not reach the model the rest of the program reads; the
    // long names are picked out by their first word.
    for (int row = 0; row < shared->rowCount(); ++row) {
        const QString name = shared->index(row, 0).data().toString();
        if (name.startsWith(QStringLiteral("Compagnie")))
            EXPECT_TRUE(clients.contains(name)) << name.toStdString();
    }
    // The projects chosen are named whole.
    ClickRow(projectList, 0);
    QApplication::processEvents();
    ASSERT_FALSE(win->Setup().ProjNames.isEmpty());
    // An ellipsis here would mean that the shortened row text had been taken for the invoice in
    // place of the project's name.
    EXPECT_FALSE(win->Setup().ProjNames.first().contains(QChar(0x2026))) << win->Setup().ProjNames.first().toStdString();
}
