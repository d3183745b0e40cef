// Every dialog of the program with a date field, driven as a user drives
// it: its dates show in the short form the lists and reports show, a date
// it was given keeps its century however few digits of the year it shows,
// and a text that is no date is told once (when the field is left, or at
// OK), never on Cancel or Escape.
#include "reports/window/InvoiceWinTestFixture.h"

#include "analysis/AnalysisReportSetupDlg.h"
#include "core/UtilitiesDates.h"
#include "data/DataEntry.h"
#include "entries/DViewSetup.h"
#include "entries/EntryEditDlg.h"
#include "invoices/InvoicePrintDlg.h"
#include "invoices/InvoiceSetupWin.h"
#include "invoices/QuickInvoiceDlg.h"
#include "reports/dialogs/QuickReportDlg.h"
#include "reports/dialogs/QuickReportSettings.h"
#include "reports/dialogs/ReportSetupDlg.h"
#include "core/Globals.h"
#include "support/ScriptedPrompter.h"
#include "transfer/DataExporter.h"
#include "transfer/LEDESInfoWin.h"
#include "transfer/LEDESInvoiceInfoContainer.h"
#include "ui/DateEntryCC.h"
#include "ui/DateFieldMemory.h"
#include "ui/KeyList.h"
#include "ui/NoCREditField.h"
#include "ui/OKCancelCC.h"
#include "ui/QtPrompter.h"
#include "ui/SelectAllEditField.h"
#include "ui/StartEndDateCC.h"
#include "ui/TextControl.h"
#include "ui/dateDlgWin.h"
#include "support/NamedControl.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

// One dialog as the table drives it.
struct DateDialog {
    // Goes null by itself when the dialog is deleted, so a test can ask whether the window is gone
    // without touching freed memory.
    QPointer<QWidget> window;
    // Plain pointers, good only while the window lives. The tests type into the first one, so the
    // order given in the table matters.
    QList<QWidget*> fields; // its date fields, the first one first
    QAbstractButton* ok = nullptr;
    QAbstractButton* cancel = nullptr;
};

QAbstractButton* okOf(QDialogButtonBox* box) { return box->button(QDialogButtonBox::Ok); }
QAbstractButton* cancelOf(QDialogButtonBox* box) { return box->button(QDialogButtonBox::Cancel); }

// The LEDES export, whose invoice page asks for the invoice's dates.
class LEDESExporter final : public DataExporter {
public:
    [[nodiscard]] bool IsLEDES() const override { return true; }
};

// The locales the table runs in: the plain C locale and the United States
// form, whose short date has a two-digit year.
class Locale {
public:
    // The old default is taken in the initialiser, before the body replaces it. The new default is
    // set before the two Forget calls, so whatever is worked out again after them comes from the
    // new locale.
    explicit Locale(const QLocale& locale) : m_previous(QLocale())
    {
        QLocale::setDefault(locale);
        Utilities::ForgetLocaleSymbols();
        Utilities::ForgetDateFieldOrder();
    }
    // Runs at the end of each round of the locale loop, and also when a failed ASSERT leaves the
    // test early, so later tests get the former default back.
    ~Locale()
    {
        QLocale::setDefault(m_previous);
        Utilities::ForgetLocaleSymbols();
        Utilities::ForgetDateFieldOrder();
    }
    // A copy would put the former locale back a second time, perhaps while another one is in use.
    Locale(const Locale&) = delete;
    Locale& operator=(const Locale&) = delete;

private:
    QLocale m_previous;
};

class DateFieldsTest : public InvoiceWinTest {
protected:
    // Writes the settings files that two of the dialogs open from and adds one entry for the
    // editor to show. The checks are EXPECT because GoogleTest's ASSERT macros return from the
    // function, which a constructor does not allow.
    DateFieldsTest()
    {
        m_settings = folders.DataFile(QStringLiteral("Quick.xml"));
        QuickReportSettings quick;
        quick.Type = 1;
        EXPECT_TRUE(quick.Save(m_settings));
        m_invoiceSettings = folders.DataFile(QStringLiteral("Monthly.xml"));
        EXPECT_TRUE(TempFolders::WriteAll(m_invoiceSettings, "<Settings checks=\"1001\" Layout=\"Default\"/>"));
        m_entry = Add({.hours = 1, .net = 100});
    }
    // Closes what is still open when an ASSERT ended a test before its own closeAll().
    ~DateFieldsTest() override { closeAll(); }

    // Called at the end of every round, so each case starts with no window left from the one
    // before. It can be called again with nothing open, as the destructor does after a test that
    // passed.
    void closeAll()
    {
        // The sheet is cancelled through its logic before it is deleted. m_print is null when no
        // sheet was opened or it is already gone, and then both steps are skipped.
        if (InvoicePrintDlg* sheet = m_print) {
            sheet->Logic().Cancel();
            delete sheet;
        }
        // A dialog that deleted itself on closing has left a null here, and deleting null does
        // nothing.
        for (const QPointer<QWidget>& window : std::as_const(m_owned))
            delete window.data();
        m_owned.clear();
        // These three windows are reached through their classes and were not given to own(), so
        // they are deleted through Current().
        delete QuickInvoiceDlg::Current();
        delete InvoiceSetupWin::Current();
        delete LEDESInfoWin::Current();
        // Lets events still queued run now, before the next dialog opens.
        QApplication::processEvents();
    }

    // Hands the pointer straight back, so it can be wrapped round a new expression. From then on
    // closeAll() deletes the window.
    template <typename W>
    W* own(W* window)
    {
        m_owned.append(window);
        return window;
    }

    // The dialogs, each opened anew.
    struct Case {
        const char* name;
        // A function, so building the table opens nothing; the dialog is made when Opened() calls
        // it, under the locale and prompter then in force.
        std::function<DateDialog()> open;
    };
    // Ten dialogs. Most of the functions capture this fixture, so the list must not outlive it.
    std::vector<Case> Cases()
    {
        return {
            {"report setup",
             [this] {
                 auto* dlg = own(new ReportSetupDlg());
                 dlg->init(ReportType::DateRange, 0);
                 dlg->show();
                 return DateDialog{dlg, {dlg->FromDateFld(), dlg->ToDateFld()}, dlg->btns()->OKBtn(),
                                   dlg->btns()->CancelBtn()};
             }},
            {"quick report",
             [this] {
                 auto* dlg = own(QuickReportDlg::ShowNew(m_settings));
                 return DateDialog{dlg, {dlg->FromDateFld(), dlg->ToDateFld()}, dlg->btns()->OKBtn(),
                                   dlg->btns()->CancelBtn()};
             }},
            {"analysis setup",
             [this] {
                 auto* dlg = own(new AnalysisReportSetupDlg());
                 dlg->init();
                 dlg->show();
                 return DateDialog{dlg, {dlg->fromDateFld(), dlg->ToDateFld()}, dlg->btns()->OKBtn(),
                                   dlg->btns()->CancelBtn()};
             }},
            {"quick invoice",
             [this] {
                 QuickInvoiceDlg* dlg = QuickInvoiceDlg::Get();
                 EXPECT_TRUE(dlg->init(m_invoiceSettings));
                 dlg->show();
                 // A client and a project chosen, so OK can be pressed.
                 for (KeyList* list : {dlg->clientList(), dlg->ProjectList()}) {
                     // The count is read just before each click, so projects that appear on the
                     // client's click are seen. With an empty list there is no row to click, and
                     // the step is skipped.
                     if (list->topLevelItemCount() > 0)
                         QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                           list->visualItemRect(list->topLevelItem(0)).center());
                 }
                 return DateDialog{dlg, {dlg->FromDateFld(), dlg->ToDateFld()}, dlg->btns()->OKBtn(),
                                   dlg->btns()->CancelBtn()};
             }},
            {"invoice print",
             [this] {
                 InvoicePrintDlg* dlg = InvoicePrintDlg::Instance();
                 // Kept so closeAll() can cancel the sheet before deleting it.
                 m_print = dlg;
                 dlg->init();
                 return DateDialog{dlg, {dlg->FromDateFld, dlg->ToDateFld}, okOf(dlg->btns), cancelOf(dlg->btns)};
             }},
            {"invoice setup",
             [] {
                 InvoiceSetupWin* win = InvoiceSetupWin::Open();
                 // A project and the unmarked time chosen, so OK can be pressed.
                 auto* projects = NamedControl<QListWidget>(win, "ProjectList");
                 if (projects->count() > 0)
                     QTest::mouseClick(projects->viewport(), Qt::LeftButton, {},
                                       projects->visualItemRect(projects->item(0)).center());
                 for (int box : {0, 3}) {
                     // A click toggles, so a box already checked is left alone; clicking it would
                     // switch it off.
                     if (!NamedControl<QCheckBox>(win, "cb", box)->isChecked())
                         QTest::mouseClick(NamedControl<QCheckBox>(win, "cb", box), Qt::LeftButton);
                 }
                 auto* buttons = NamedControl<QDialogButtonBox>(win, "btns");
                 return DateDialog{win,
                                   {NamedControl<QLineEdit>(win, "startDateFld"),
                                    NamedControl<QLineEdit>(win, "endDateFld"),
                                    NamedControl<QLineEdit>(win, "InvDateFld")},
                                   okOf(buttons), cancelOf(buttons)};
             }},
            {"entry editor",
             [this] {
                 auto entry = DataEntry::NewDataEntry(m_entry);
                 EXPECT_NE(entry, nullptr);
                 auto* dlg = own(new EntryEditDlg(*entry));
                 dlg->show();
                 return DateDialog{dlg, {dlg->DateFld()}, dlg->btns()->OKBtn(), dlg->btns()->CancelBtn()};
             }},
            {"data viewer setup",
             [this] {
                 auto* dlg = own(new DViewSetup());
                 dlg->show();
                 return DateDialog{dlg, {dlg->Dates()->dFld(0), dlg->Dates()->dFld(1)}, dlg->btns()->OKBtn(),
                                   dlg->btns()->CancelBtn()};
             }},
            {"LEDES invoice page",
             [this] {
                 LEDESInfoWin* win = LEDESInfoWin::Get();
                 // The dates are put in the exporter before Setup() is given it. The exporter
                 // belongs to the fixture, so it outlives this function.
                 m_exporter.FirstDate = QDate::currentDate().addDays(-30);
                 m_exporter.LastDate = QDate::currentDate();
                 win->Setup(DataExporter::kInvoicePage, m_exporter, nullptr);
                 // Every other field filled, so OK can be pressed.
                 LEDESInvoiceInfoContainer* info = win->iic();
                 for (int field : {LEDESInvoiceInfoContainer::kInvoiceNumber, LEDESInvoiceInfoContainer::kDescription,
                                   LEDESInvoiceInfoContainer::kFirstNumber}) {
                     // What Setup() filled in stays as it is; only an empty field gets the 7.
                     if (info->ef(field)->Text().isEmpty())
                         info->ef(field)->SetText(QStringLiteral("7"));
                 }
                 win->show();
                 return DateDialog{win,
                                   {info->ef(LEDESInvoiceInfoContainer::kInvoiceDate), info->FromToDates()->dFld(0),
                                    info->FromToDates()->dFld(1)},
                                   win->pb(0),
                                   win->pb(1)};
             }},
            {"date prompt",
             [this] {
                 auto* dlg = own(new dateDlgWin());
                 // The text is made with the C locale even while the United States one is in use,
                 // so the field must still show the date in the form of the current locale.
                 dlg->Prepare(Utilities::ShortDateText(QDate(2026, 3, 16), QLocale::c()));
                 // open() returns at once, where exec() would hold the test until the dialog
                 // closed.
                 dlg->open();
                 return DateDialog{dlg, {dlg->dateEntry()->ef()}, dlg->dateEntry()->btns()->OKBtn(),
                                   dlg->dateEntry()->btns()->CancelBtn()};
             }},
        };
    }

    // Opens the case's dialog, active and ready for typing.
    static DateDialog Opened(const Case& c)
    {
        DateDialog shown = c.open();
        // EXPECT and a plain return, because ASSERT cannot be used in a function that returns a
        // value. Callers assert the window again before they use it.
        EXPECT_TRUE(shown.window);
        if (!shown.window)
            return shown;
        // Keyboard focus, and with it the leaving of a field, works as for a user only in the
        // active window.
        shown.window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(shown.window));
        return shown;
    }

    // Replaces the field's text by typing, key by key, so its key handling runs as for a user. The
    // focus stays in the field, and the caller decides how it is left.
    static void TypeInto(QWidget* field, const QString& text)
    {
        field->setFocus(Qt::TabFocusReason);
        TextControl::SetText(field, QString());
        QTest::keyClicks(field, text);
    }

    QPointer<InvoicePrintDlg> m_print;
    LEDESExporter m_exporter;
    QList<QPointer<QWidget>> m_owned;
    QString m_settings;
    QString m_invoiceSettings;
    int m_entry = 0;
};

const QLocale kLocales[] = {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates)};

} // namespace

// Runs each dialog in both locales, twenty openings in all. In each it checks the proposed dates,
// then an old date shown by the program, then a two-digit year typed by hand.
TEST_F(DateFieldsTest, EveryDateFieldShowsTheShortDateAndKeepsTheCenturyOfItsDate)
{
    for (const QLocale& locale : kLocales) {
        // Set before Cases() opens anything, so the dialogs are built under this locale.
        Locale inUse(locale);
        for (const Case& c : Cases()) {
            SCOPED_TRACE(std::string(c.name) + " " + locale.name().toStdString());
            ScriptedPrompter::Scope asked;
            DateDialog shown = Opened(c);
            ASSERT_TRUE(shown.window);
            // What the dialog proposed is written as the lists write dates.
            for (QWidget* field : shown.fields) {
                QDate date;
                const QString text = TextControl::Text(field);
                // A dialog may propose no date, and an empty field has nothing to compare.
                if (text.isEmpty())
                    continue;
                ASSERT_TRUE(DateFieldMemory::Read(field, date)) << text.toStdString();
                // The date read from the field, written out again, must give the same text.
                EXPECT_EQ(text, Utilities::ShortDateText(date));
            }
            // A date 80 years back, shown and left untouched, stays that date
            // when its field is left and come back to.
            const QDate old = QDate::currentDate().addYears(-80);
            // In 2026 the date is in 1946. A two-digit form shows it as 46, which read as typed
            // text would be 2046, so the century has to be remembered apart from the text.
            QWidget* first = shown.fields.first();
            first->setFocus(Qt::TabFocusReason);
            DateFieldMemory::Show(first, old);
            QTest::keyClick(first, Qt::Key_Tab);
            // The field is left a second time, to show that the first leaving did not use up the
            // remembered date.
            first->setFocus(Qt::BacktabFocusReason);
            QTest::keyClick(first, Qt::Key_Tab);
            QApplication::processEvents();
            EXPECT_EQ(TextControl::Text(first), Utilities::ShortDateText(old));
            QDate read;
            EXPECT_TRUE(DateFieldMemory::Read(first, read));
            EXPECT_EQ(read, old);
            QDate handedOn;
            // Here the date goes through text alone, as when it is handed to code that parses it,
            // so ReadableText() must carry the full year.
            EXPECT_TRUE(Utilities::validDate(DateFieldMemory::ReadableText(first), handedOn, 0));
            EXPECT_EQ(handedOn, old);
            // A two-digit year typed is one of today's century.
            TypeInto(first, QLocale::c().toString(old, QStringLiteral("M/d/yy")));
            QTest::keyClick(first, Qt::Key_Tab);
            QApplication::processEvents();
            EXPECT_TRUE(DateFieldMemory::Read(first, read));
            EXPECT_EQ(read.year() / 100, QDate::currentDate().year() / 100) << read.toString().toStdString();
            // Good dates must raise no message at any step above.
            EXPECT_EQ(asked->Messages(), QStringList());
            closeAll();
        }
    }
}

// Four ways out of ten dialogs, forty openings. Tab and OK must give exactly one message and leave
// the dialog open; Cancel and Escape must give none and close it.
TEST_F(DateFieldsTest, ABadDateIsToldOnceWhenLeftOrAtOKAndNeverOnCancel)
{
    // Neither 13 nor 45 can be a month, so this is no date with the month first or with the day
    // first.
    const QString bad = QStringLiteral("13/45/2099");
    enum class Way { Tab, OK, Cancel, Escape };
    const struct {
        const char* name;
        Way way;
    } ways[] = {{"Tab", Way::Tab}, {"OK", Way::OK}, {"Cancel", Way::Cancel}, {"Escape", Way::Escape}};
    for (const auto& w : ways) {
        for (const Case& c : Cases()) {
            SCOPED_TRACE(std::string(c.name) + " by " + w.name);
            ScriptedPrompter::Scope asked;
            DateDialog shown = Opened(c);
            ASSERT_TRUE(shown.window);
            QWidget* field = shown.fields.first();
            // The other dates are good ones, so OK can be pressed.
            for (QWidget* other : shown.fields) {
                // Dates the dialog proposed are kept. With only the first field bad, a second
                // message would mean the same date was told twice.
                if (other != field && TextControl::Text(other).isEmpty())
                    DateFieldMemory::Show(other, QDate::currentDate());
            }
            TypeInto(field, bad);
            // If the field refused or changed some of the keys, the message counts below would
            // prove nothing.
            ASSERT_EQ(TextControl::Text(field), bad);
            switch (w.way) {
            case Way::Tab:
                QTest::keyClick(field, Qt::Key_Tab);
                break;
            case Way::OK:
                // A click on a disabled button does nothing and would look like a missing message.
                ASSERT_TRUE(shown.ok->isEnabled());
                // The click can also take the focus from the field, so the check on leaving and
                // the check at OK may both see the bad date; together they may tell it once.
                QTest::mouseClick(shown.ok, Qt::LeftButton);
                break;
            case Way::Cancel:
                // This click can move the focus too, yet the bad date must go unmentioned.
                QTest::mouseClick(shown.cancel, Qt::LeftButton);
                break;
            case Way::Escape:
                QTest::keyClick(field, Qt::Key_Escape);
                break;
            }
            // Gives a message raised from the event loop time to arrive, so a late or second one
            // is counted.
            QTest::qWait(50);
            const bool told = w.way == Way::Tab || w.way == Way::OK;
            EXPECT_EQ(asked->Messages().size(), told ? 1 : 0) << asked->Messages().join(u'|').toStdString();
            if (told)
                EXPECT_TRUE(shown.window && shown.window->isVisible());
            else
                EXPECT_TRUE(QTest::qWaitFor([&] { return !shown.window || !shown.window->isVisible(); }, 2000));
            closeAll();
        }
    }
}

// Uses the real prompter, so a real alert window opens and its keyboard focus can be checked.
TEST_F(DateFieldsTest, TheBadDateAlertHasTheKeyboardSoReturnClosesIt)
{
    // The prompter in use before is held here and put back at the end of the test.
    auto kept = Globals::SetPrompter(std::make_unique<QtPrompter>());
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        DateDialog shown = Opened(c);
        ASSERT_TRUE(shown.window);
        QWidget* field = shown.fields.first();
        TypeInto(field, QStringLiteral("13/45/2099"));
        // The alert is answered by Return alone, sent to whatever has the
        // keyboard while it shows.
        bool alerted = false;
        // Set again on each tick that finds an alert, so the last one answered decides.
        bool buttonHadFocus = false;
        // A modal alert can hold the Tab key click below until it is closed. The timer still fires
        // inside the alert's own event loop, so it can answer from there.
        QTimer poll;
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            // A dialog of the table may itself be modal, as the date prompt is, and must not be
            // taken for the alert.
            if (!modal || modal == shown.window || !modal->isVisible())
                return;
            alerted = true;
            QWidget* focus = QApplication::focusWidget();
            // A focused button in the dialog underneath does not count; it must be in the alert's
            // own window.
            buttonHadFocus = qobject_cast<QAbstractButton*>(focus) && focus->window() == modal;
            // With no focus widget, Return goes to the alert itself, so it may still close and the
            // test can fail on buttonHadFocus instead of hanging.
            QTest::keyClick(focus ? focus : modal, Qt::Key_Return);
        });
        // Must be running before the Tab key is sent, since that call may not return until the
        // alert is answered.
        poll.start();
        QTest::keyClick(field, Qt::Key_Tab);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                // Done once an alert was seen and none is left: either nothing is modal, or the
                // modal window is the dialog itself.
                QWidget* modal = QApplication::activeModalWidget();
                return alerted && (!modal || modal == shown.window);
            },
            3000));
        // Stopped before closeAll() handles events, so no further Return is sent.
        poll.stop();
        EXPECT_TRUE(alerted);
        EXPECT_TRUE(buttonHadFocus);
        // Return must close the alert alone and leave the dialog under it open.
        EXPECT_TRUE(shown.window && shown.window->isVisible());
        closeAll();
    }
    Globals::SetPrompter(std::move(kept));
}
