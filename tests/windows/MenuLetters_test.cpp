// Every menu bar of the program, as each window shows it: every title has
// an Alt letter of its own in its bar, and every item of every menu and
// submenu has a shortcut or an Alt letter, no two items of one menu sharing
// a letter. The letters are read as Qt reads them (QKeySequence::mnemonic).
#include "reports/window/InvoiceWinTestFixture.h"

#include "analysis/AnalysisDetailsWin.h"
#include "core/StringUtils.h"
#include "analysis/ChartWin.h"
#include "app/MainWindow.h"
#include "entries/DataViewWin.h"
#include "invoices/InvoiceWin.h"
#include "lists/ListManager.h"
#include "preferences/PrefsWin.h"
#include "ui/AppMenuBar.h"
#include "ui/ControlLetters.h"
#include "ui/MenuMnemonics.h"
#include "ui/LogWindow.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSet>
#include <functional>

namespace {

QString shown(const QString& caption) { return StringUtils::FromMenuText(caption); }

// The menu opened as a user opens it, so that items set up on opening are
// seen as the user sees them.
void openAndClose(QMenu* menu)
{
    menu->popup(QPoint(0, 0));
    QApplication::processEvents();
    menu->hide();
}

// Whether the caption marks a small "j", whose mark its own descender hides
// (the clerk sees no letter), while a letter of the caption no other item of
// the menu holds could carry the mark.
bool marksAHiddenJ(const QString& caption, const QSet<QChar>& held)
{
    const qsizetype at = caption.indexOf(QLatin1Char('&'));
    if (at < 0 || at + 1 >= caption.size() || caption.at(at + 1) != QLatin1Char('j'))
        return false;
    for (const QChar c : MenuMnemonics::WithoutLetter(caption))
        if (c.isLetterOrNumber() && c.toLower() != QLatin1Char('j') && !held.contains(c.toLower()))
            return true;
    return false;
}

// What is wrong with the items of the menu and its submenus ("" when nothing).
void checkMenu(QMenu* menu, const QString& path, QStringList& faults)
{
    openAndClose(menu);
    QSet<QChar> held;
    for (QAction* item : menu->actions())
        if (!item->isSeparator())
            held.insert(MenuMnemonics::Letter(item->text()));
    QHash<QKeySequence, QString> letters;
    for (QAction* item : menu->actions()) {
        if (!item->isSeparator() && marksAHiddenJ(item->text(), held))
            faults << path + QStringLiteral(" > ") + shown(item->text()) + QStringLiteral(": its letter is a j, whose mark cannot be seen");
        if (item->isSeparator() || item->text().isEmpty())
            continue;
        const QString where = path + QStringLiteral(" > ") + shown(item->text());
        const QKeySequence letter = QKeySequence::mnemonic(item->text());
        if (letter.isEmpty() && item->shortcut().isEmpty())
            faults << where + QStringLiteral(": neither a shortcut nor an Alt letter");
        if (!letter.isEmpty()) {
            if (letters.contains(letter))
                faults << where + QStringLiteral(": its letter is also the letter of ") + letters.value(letter);
            else
                letters.insert(letter, shown(item->text()));
        }
        if (QMenu* submenu = item->menu())
            checkMenu(submenu, where, faults);
    }
}

QStringList barFaults(QMenuBar* bar)
{
    QStringList faults;
    if (!bar) {
        faults << QStringLiteral("no menu bar");
        return faults;
    }
    QHash<QKeySequence, QString> letters;
    for (QAction* title : bar->actions()) {
        const QKeySequence letter = QKeySequence::mnemonic(title->text());
        if (letter.isEmpty())
            faults << shown(title->text()) + QStringLiteral(": no Alt letter");
        else if (letters.contains(letter))
            faults << shown(title->text()) + QStringLiteral(": its letter is also the letter of ") +
                          letters.value(letter);
        else
            letters.insert(letter, shown(title->text()));
        if (QMenu* menu = title->menu())
            checkMenu(menu, shown(title->text()), faults);
    }
    if (bar->actions().isEmpty())
        faults << QStringLiteral("an empty menu bar");
    return faults;
}

QMenuBar* barOf(QWidget* window)
{
    return window ? window->findChild<QMenuBar*>() : nullptr;
}

class MenuLettersTest : public InvoiceWinTest {
protected:
    ~MenuLettersTest() override
    {
        for (const QPointer<QWidget>& window : std::as_const(owned))
            delete window.data();
        AppMenuBar::SetSubmenuItems(QStringLiteral("ViewQuickReports"), {});
        AppMenuBar::SetSubmenuItems(QStringLiteral("ViewQuickInvoices"), {});
    }

    QWidget* Own(QWidget* window)
    {
        owned.append(window);
        return window;
    }

    QList<QPointer<QWidget>> owned;
};

} // namespace

TEST_F(MenuLettersTest, EveryMenuBarGivesEveryTitleAndItemAnAltLetterOrAShortcut)
{
    // Quick reports and invoices saved under names that start alike.
    AppMenuBar::SetSubmenuItems(QStringLiteral("ViewQuickReports"),
                                {QStringLiteral("Fees & Costs"), QStringLiteral("Fees"), QStringLiteral("-"),
                                 QStringLiteral("Delete Quick Report")});
    AppMenuBar::SetSubmenuItems(QStringLiteral("ViewQuickInvoices"),
                                {QStringLiteral("Monthly"), QStringLiteral("Monthly 2")});

    const struct {
        const char* window;
        std::function<QWidget*()> open;
    } cases[] = {
        {"main window", [this] { return Own(new MainWindow()); }},
        {"log window", [this] { return Own(new LogWindow()); }},
        {"data viewer", [this] { return Own(new DataViewWin()); }},
        {"list manager", [] { return static_cast<QWidget*>(ListManager::Shared()); }},
        {"preferences", [] { return static_cast<QWidget*>(PrefsWin::Get()); }},
        {"analysis chart", [this] { return Own(new ChartWin()); }},
        {"analysis details", [this] { return Own(new AnalysisDetailsWin()); }},
        {"invoice list", [this] { return Own(new InvoiceWin()); }},
        {"report window", [this] { return static_cast<QWidget*>(Open(ReportType::DateRange)); }},
        {"report window with an invoice",
         [this] {
             ReportWin* shownInvoice = nullptr;
             MakeInvoiceShown(57, &shownInvoice);
             return static_cast<QWidget*>(shownInvoice);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        QWidget* window = c.open();
        ASSERT_NE(window, nullptr);
        const QStringList faults = barFaults(barOf(window));
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
        if (auto* prefs = qobject_cast<PrefsWin*>(window))
            prefs->close();
    }
}

namespace {

// Every item of the menu and its submenus, the menus opened as a user opens
// them.
void eachItem(QMenu* menu, const std::function<void(QAction*)>& visit)
{
    openAndClose(menu);
    for (QAction* item : menu->actions()) {
        if (item->isSeparator())
            continue;
        visit(item);
        if (QMenu* submenu = item->menu())
            eachItem(submenu, visit);
    }
}

} // namespace

// An invoice's window, new and with a payment and an adjustment on it: Add
// Adjustment has a letter of its own, Save Invoice has Ctrl+S (the greyed
// Save Template gives it up there), and no two items share a shortcut.
// The Invoice menu's letter is the invoice window's own: no button of the
// window (the preview's Print among them) carries it, so Alt with it opens
// the menu.
TEST_F(MenuLettersTest, NoControlOfAnInvoicesWindowTakesItsInvoiceMenusLetter)
{
    ReportWin* shownInvoice = nullptr;
    MakeInvoiceShown(57, &shownInvoice);
    ASSERT_NE(shownInvoice, nullptr);
    shownInvoice->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(shownInvoice));
    QApplication::processEvents();
    QMenuBar* bar = barOf(shownInvoice);
    ASSERT_NE(bar, nullptr);
    QSet<QChar> titles;
    for (QAction* title : bar->actions())
        titles.insert(MenuMnemonics::Letter(title->text()));
    ASSERT_TRUE(titles.contains(QLatin1Char('i'))) << "no Invoice menu lettered I";
    for (QWidget* control : ControlLetters::Lettered(shownInvoice)) {
        const QChar letter = MenuMnemonics::Letter(ControlLetters::Caption(control));
        EXPECT_FALSE(!letter.isNull() && titles.contains(letter))
            << ControlLetters::Caption(control).toStdString() << " takes a menu's letter";
    }
}

TEST_F(MenuLettersTest, AnInvoicesWindowLettersItsCommandsAndSavesTheInvoiceWithCtrlS)
{
    ReportWin* shownInvoice = nullptr;
    const auto invoice = MakeInvoiceShown(57, &shownInvoice);
    ASSERT_NE(shownInvoice, nullptr);
    shownInvoice->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(shownInvoice));
    for (const char* state : {"new", "with a payment and an adjustment"}) {
        SCOPED_TRACE(state);
        if (QByteArray(state) != "new") {
            AddPayment(*invoice, 20);
            shownInvoice->Controller().InvoiceCommands().ShowInvoiceMenu(true);
        }
        QMenuBar* bar = barOf(shownInvoice);
        ASSERT_NE(bar, nullptr);
        const QStringList faults = barFaults(bar);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
        QHash<QKeySequence, QString> keys;
        QString adjustment;
        QAction* saveInvoice = nullptr;
        for (QAction* title : bar->actions()) {
            if (!title->menu())
                continue;
            eachItem(title->menu(), [&](QAction* item) {
                if (shown(item->text()) == QLatin1String("Add Adjustment"))
                    adjustment = item->text();
                if (item->objectName() == QLatin1String("FileSaveInvoice"))
                    saveInvoice = item;
                for (const QKeySequence& key : item->shortcuts()) {
                    EXPECT_FALSE(keys.contains(key)) << key.toString().toStdString() << ": " << shown(item->text()).toStdString()
                                                     << " and " << keys.value(key).toStdString();
                    keys.insert(key, shown(item->text()));
                }
            });
        }
        EXPECT_FALSE(QKeySequence::mnemonic(adjustment).isEmpty()) << adjustment.toStdString();
        ASSERT_NE(saveInvoice, nullptr);
        EXPECT_EQ(saveInvoice->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
    }
}
