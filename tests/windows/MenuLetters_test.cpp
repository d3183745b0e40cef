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
#include "ui/LogWindow.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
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

// What is wrong with the items of the menu and its submenus ("" when nothing).
void checkMenu(QMenu* menu, const QString& path, QStringList& faults)
{
    openAndClose(menu);
    QHash<QKeySequence, QString> letters;
    for (QAction* item : menu->actions()) {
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
