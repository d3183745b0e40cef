// Every dialog and preference page, as the program shows it: each button,
// check box, radio button and caption of a field carries an Alt letter, no
// two controls shown together (nor a control and a menu title) share one,
// and the letter works: pressed, it reaches its control. The letters are
// read as Qt reads them (QKeySequence::mnemonic).
#include "windows/ShownWindows.h"

#include "analysis/AnalysisReportSetupDlg.h"
#include "core/Prefs.h"
#include "core/StringUtils.h"
#include "core/UtilitiesDates.h"
#include "data/DBOps.h"
#include "data/DataEntry.h"
#include "data/OBDataBase.h"
#include "data/RecordSet.h"
#include "entries/DataViewWin.h"
#include "entries/EntryEditDlg.h"
#include "invoices/InvoicePrintDlg.h"
#include "lists/ListChooserDlg.h"
#include "lists/ProjEditWin.h"
#include "lists/ProjectChooserWin.h"
#include "preferences/PrefsPage.h"
#include "preferences/PrefsWin.h"
#include "reports/dialogs/ReportSetupDlg.h"
#include "transfer/DataExportOptionsDlg.h"
#include "transfer/DataExporter.h"
#include "transfer/ImportWin.h"
#include "transfer/LEDESInfoWin.h"
#include "transfer/ListImportOptionsDlg.h"
#include "transfer/TabDelimPrefsCC.h"
#include "ui/ControlLetters.h"
#include "ui/WindowHabits.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMap>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QLineEdit>
#include <QShortcutEvent>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>

namespace {

QString plainCaption(const QString& caption) { return StringUtils::FromMenuText(caption); }

bool hasLetterOrDigit(const QString& caption)
{
    return std::any_of(caption.cbegin(), caption.cend(), [](QChar ch) { return ch.isLetterOrNumber(); });
}

// The buttons of the window shown now whose caption can take no letter
// ("+", "<<") and that Tab stops at: each has a key of its own instead. A
// button Tab passes by (a date field's step buttons) is an aid to a field
// whose own keys do what it does.
QList<QAbstractButton*> unletterableButtons(QWidget* window)
{
    QList<QAbstractButton*> buttons;
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (button->window() == window && button->isVisibleTo(window) && !qobject_cast<QToolButton*>(button)
            && (button->focusPolicy() & Qt::TabFocus) && !button->text().isEmpty()
            && !hasLetterOrDigit(button->text()))
            buttons << button;
    }
    return buttons;
}

// The LEDES export's window, on its invoice page and on a page of codes.
class ShownLEDESExporter final : public DataExporter {
public:
    [[nodiscard]] bool IsLEDES() const override { return true; }
};

std::vector<ShownWindow> letteredWindows()
{
    static ShownLEDESExporter exporter;
    static std::unique_ptr<RecordSet> missing;
    std::vector<ShownWindow> windows = shownWindows();
    windows.push_back({"LEDES Info, invoice page", [](ShownWindowsTest&) -> QWidget* {
                           exporter.FirstDate = QDate::currentDate().addDays(-30);
                           exporter.LastDate = QDate::currentDate();
                           LEDESInfoWin* win = LEDESInfoWin::Get();
                           win->Setup(DataExporter::kInvoicePage, exporter, nullptr);
                           return win;
                       }});
    windows.push_back({"LEDES Info, client codes", [](ShownWindowsTest&) -> QWidget* {
                           missing = DBOps::DataDB()->DBSelect(
                               QStringLiteral("SELECT cl_Name, cl_ID, cl_Code FROM ClientTable ORDER BY cl_ID"));
                           EXPECT_TRUE(missing);
                           LEDESInfoWin* win = LEDESInfoWin::Get();
                           win->Setup(DataExporter::kClientPage, exporter, missing.get());
                           return win;
                       }});
    return windows;
}

// A control that can carry a letter, as the user meets it, and its caption.
struct Captioned {
    QWidget* control;
    QString caption;
};

// The field a caption without a buddy stands over or beside, as the window
// shows them: a field that starts on the caption's line just after it, or
// just below it where the caption starts. Null when none does.
QWidget* fieldBy(QLabel* label, QWidget* window)
{
    const QRect caption(label->mapTo(window, QPoint(0, 0)), label->size());
    const int line = label->fontMetrics().height();
    for (QWidget* field : window->findChildren<QWidget*>()) {
        if (field->window() != window || !field->isVisibleTo(window) || !(field->focusPolicy() & Qt::TabFocus)
            || qobject_cast<QAbstractButton*>(field) || qobject_cast<QLabel*>(field) || field->focusProxy())
            continue;
        if (!qobject_cast<QLineEdit*>(field) && !qobject_cast<QComboBox*>(field)
            && !qobject_cast<QAbstractItemView*>(field) && !qobject_cast<QAbstractSpinBox*>(field)
            && !qobject_cast<QPlainTextEdit*>(field) && !qobject_cast<QTextEdit*>(field))
            continue;
        const QRect at(field->mapTo(window, QPoint(0, 0)), field->size());
        const bool beside = at.left() >= caption.right() && at.left() - caption.right() < 2 * line
                            && at.top() < caption.bottom() && at.bottom() > caption.top();
        const bool below = at.top() >= caption.bottom() && at.top() - caption.bottom() < 2 * line
                           && std::abs(at.left() - caption.left()) < 2 * line;
        if (beside || below)
            return field;
    }
    return nullptr;
}

// The captioned controls of the window shown now: buttons other than tool
// buttons, checkable groups, and captions (ending in ":") of a field.
std::vector<Captioned> captionedControls(QWidget* window, QStringList& faults)
{
    std::vector<Captioned> found;
    for (QWidget* child : window->findChildren<QWidget*>()) {
        if (child->window() != window || !child->isVisibleTo(window))
            continue;
        if (auto* button = qobject_cast<QAbstractButton*>(child)) {
            if (!qobject_cast<QToolButton*>(button) && !button->text().isEmpty())
                found.push_back({button, button->text()});
        } else if (auto* group = qobject_cast<QGroupBox*>(child)) {
            if (group->isCheckable())
                found.push_back({group, group->title()});
        } else if (auto* label = qobject_cast<QLabel*>(child)) {
            if (label->buddy()) {
                found.push_back({label, label->text()});
            } else if (plainCaption(label->text()).trimmed().endsWith(QLatin1Char(':'))) {
                // A caption over or beside a field reaches it.
                if (QWidget* field = fieldBy(label, window))
                    faults << plainCaption(label->text()) + QStringLiteral(": a caption that reaches no field (")
                                  + QString::fromLatin1(field->metaObject()->className()) + QLatin1Char(')');
                // A caption of a field in a form row reaches its field.
                auto* form = qobject_cast<QFormLayout*>(label->parentWidget() ? label->parentWidget()->layout() : nullptr);
                int row = -1;
                QFormLayout::ItemRole role{};
                if (form && form->indexOf(label) >= 0) {
                    form->getItemPosition(form->indexOf(label), &row, &role);
                    QLayoutItem* field = form->itemAt(row, QFormLayout::FieldRole);
                    if (role == QFormLayout::LabelRole && field && field->widget()
                        && (field->widget()->focusPolicy() & Qt::TabFocus))
                        faults << plainCaption(label->text()) + QStringLiteral(": a caption that reaches no field");
                }
            }
        }
    }
    return found;
}

// What is wrong with the letters of the window as shown now.
QStringList letterFaults(QWidget* window)
{
    QStringList faults;
    QHash<QKeySequence, QString> letters;
    for (const QMenuBar* bar : window->findChildren<QMenuBar*>()) {
        for (const QAction* title : bar->actions()) {
            const QKeySequence letter = QKeySequence::mnemonic(title->text());
            if (!letter.isEmpty())
                letters.insert(letter, QStringLiteral("the menu ") + plainCaption(title->text()));
        }
    }
    const std::vector<Captioned> controls = captionedControls(window, faults);
    std::vector<Captioned> unlettered;
    for (const Captioned& c : controls) {
        // A caption without a letter or digit ("+", "<<") can take none:
        // such a button has a key, which its tooltip names.
        if (!hasLetterOrDigit(c.caption))
            continue;
        const QKeySequence letter = QKeySequence::mnemonic(c.caption);
        if (letter.isEmpty())
            unlettered.push_back(c);
        else if (letters.contains(letter))
            faults << plainCaption(c.caption) + QStringLiteral(": its letter is also the letter of ") + letters.value(letter);
        else
            letters.insert(letter, plainCaption(c.caption));
    }
    for (const QAbstractButton* button : unletterableButtons(window)) {
        const QString key = button->shortcut().toString(QKeySequence::NativeText);
        if (key.isEmpty())
            faults << button->text() + QStringLiteral(": a button with no letter to take and no key");
        else if (!button->toolTip().contains(key))
            faults << button->text() + QStringLiteral(": its tooltip does not name its key ") + key;
    }
    // Without a letter only when every letter of its caption is another's.
    for (const Captioned& c : unlettered) {
        for (const QChar ch : plainCaption(c.caption)) {
            if (ch.isLetterOrNumber() && !letters.contains(QKeySequence::mnemonic(QStringLiteral("&") + ch))) {
                faults << plainCaption(c.caption) + QStringLiteral(": no Alt letter, though ") + ch +
                              QStringLiteral(" is free");
                break;
            }
        }
    }
    if (!faults.isEmpty()) {
        QStringList all;
        for (const Captioned& c : controls)
            all << c.caption;
        faults << QStringLiteral("(shown: ") + all.join(QStringLiteral(" | ")) + QLatin1Char(')');
    }
    return faults;
}

class ControlLettersTest : public ShownWindowsTest {};

} // namespace

TEST_F(ControlLettersTest, EveryDialogGivesEachControlALetterOfItsOwn)
{
    for (const ShownWindow& row : letteredWindows()) {
        SCOPED_TRACE(row.name);
        QPointer<QWidget> window = showWindow(*this, row);
        ASSERT_TRUE(window);
        const QStringList faults = letterFaults(window);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
        putAway(window);
    }
}

TEST_F(ControlLettersTest, EachExportPanelAndEachPreferencePageHasItsOwnLetters)
{
    DataExportOptionsDlg dialog;
    dialog.show();
    auto* type = dialog.findChild<QComboBox*>(QStringLiteral("SaveAsPM"));
    ASSERT_NE(type, nullptr);
    for (int panel = 0; panel < type->count(); ++panel) {
        SCOPED_TRACE(type->itemText(panel).toStdString());
        type->setCurrentIndex(panel);
        settle();
        const QStringList faults = letterFaults(&dialog);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    }
    dialog.close();

    PrefsWin::ShowPrefs();
    QPointer<PrefsWin> prefs = PrefsWin::Existing();
    ASSERT_TRUE(prefs);
    QCoreApplication::processEvents();
    for (int page = 1; page <= 20; ++page) {
        prefs->ShowPage(page);
        settle();
        SCOPED_TRACE(prefs->list()->currentItem() ? prefs->list()->currentItem()->text().toStdString() : "?");
        const QStringList faults = letterFaults(prefs);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    }
    prefs->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(ControlLettersTest, ALetterPressedReachesItsControl)
{
    Prefs::ShortPrefs(Prefs::kTimeExportFormat) = 0;
    DataExportOptionsDlg dialog;
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QCoreApplication::processEvents();
    auto* headings = dialog.findChild<QCheckBox*>();
    ASSERT_NE(headings, nullptr);
    const QKeySequence boxLetter = QKeySequence::mnemonic(headings->text());
    ASSERT_FALSE(boxLetter.isEmpty()) << headings->text().toStdString();
    const bool was = headings->isChecked();
    QTest::keySequence(dialog.windowHandle(), boxLetter);
    // The box is clicked as a button shows a press: a moment later.
    EXPECT_TRUE(QTest::qWaitFor([&] { return headings->isChecked() != was; }, 2000)) << "the check box turns over";

    // A caption's letter takes the focus to its field.
    QLabel* caption = nullptr;
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
        if (plainCaption(label->text()) == QLatin1String("Text encoding:"))
            caption = label;
    }
    ASSERT_NE(caption, nullptr);
    ASSERT_NE(caption->buddy(), nullptr);
    QTest::keySequence(dialog.windowHandle(), QKeySequence::mnemonic(caption->text()));
    EXPECT_EQ(QApplication::focusWidget(), caption->buddy());
    dialog.close();
}

namespace {

// Takes the shortcut events a window's controls are sent, and keeps buttons
// and checkable groups from acting on them (a button could close the window
// or open another): what the letter reached is what is recorded.
class ShortcutCatcher : public QObject {
public:
    QObject* reached = nullptr;
    bool ambiguous = false;
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Shortcut) {
            ++count;
            reached = watched;
            ambiguous = static_cast<QShortcutEvent*>(event)->isAmbiguous();
            if (!qobject_cast<QLabel*>(watched))
                return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

// The field a caption's letter reaches: the buddy or the control it hands
// its focus to.
bool holdsFocusFor(const QWidget* buddy)
{
    const QWidget* focus = QApplication::focusWidget();
    return focus && buddy && (focus == buddy || buddy->isAncestorOf(focus) || buddy->focusProxy() == focus);
}

// Each letter shown in the window as it is now, pressed: it reaches the
// control it is shown on, and only that one.
QStringList unreachedLetters(QWidget* window)
{
    QStringList faults;
    ShortcutCatcher catcher;
    for (QWidget* child : window->findChildren<QWidget*>())
        child->installEventFilter(&catcher);
    for (QWidget* control : ControlLetters::Lettered(window)) {
        const QString caption = ControlLetters::Caption(control);
        const QKeySequence letter = QKeySequence::mnemonic(caption);
        if (letter.isEmpty() || !control->isEnabled())
            continue;
        auto* label = qobject_cast<QLabel*>(control);
        QWidget* buddy = label ? label->buddy() : nullptr;
        if (label && (!buddy || !buddy->isEnabled() || !buddy->isVisible()))
            continue;
        // Start from another control, so a focus that does not move shows.
        if (buddy) {
            for (QWidget* other : window->findChildren<QWidget*>()) {
                if (other != buddy && !buddy->isAncestorOf(other) && other->isVisible() && other->isEnabled()
                    && (other->focusPolicy() & Qt::TabFocus) && !qobject_cast<QAbstractButton*>(other)) {
                    other->setFocus(Qt::OtherFocusReason);
                    break;
                }
            }
        }
        catcher.reached = nullptr;
        catcher.ambiguous = false;
        catcher.count = 0;
        QTest::keySequence(window->windowHandle(), letter);
        QCoreApplication::processEvents();
        const QString name = plainCaption(caption) + QStringLiteral(" (") + letter.toString(QKeySequence::NativeText) +
                             QStringLiteral(")");
        if (catcher.reached != control)
            faults << name + QStringLiteral(": the letter reaches ") +
                          (catcher.reached ? QString::fromLatin1(catcher.reached->metaObject()->className()) + QLatin1Char(' ') +
                                                 ControlLetters::Caption(qobject_cast<QWidget*>(catcher.reached))
                                           : QStringLiteral("nothing"));
        else if (catcher.ambiguous)
            faults << name + QStringLiteral(": another control has the letter too");
        else if (buddy && !holdsFocusFor(buddy))
            faults << name + QStringLiteral(": the focus stays in ") +
                          (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() +
                                                             QLatin1Char(' ') +
                                                             QString::fromLatin1(QApplication::focusWidget()->metaObject()->className())
                                                       : QStringLiteral("nothing"));
    }
    // The key of a button with no letter reaches that button (one not open
    // now is opened for the press: the catcher keeps it from acting).
    for (QAbstractButton* button : unletterableButtons(window)) {
        const QKeySequence key = button->shortcut();
        if (key.isEmpty())
            continue;
        const bool wasEnabled = button->isEnabled();
        button->setEnabled(true);
        catcher.reached = nullptr;
        catcher.ambiguous = false;
        QTest::keySequence(window->windowHandle(), key);
        QCoreApplication::processEvents();
        const QString name = button->text() + QStringLiteral(" (") + key.toString(QKeySequence::NativeText) +
                             QLatin1Char(')');
        if (catcher.reached != button)
            faults << name + QStringLiteral(": the key does not reach its button");
        else if (catcher.ambiguous)
            faults << name + QStringLiteral(": another control has the key too");
        button->setEnabled(wasEnabled);
    }
    // The letter of a control not open now reaches nothing: it is not typed
    // into the field with the focus either.
    QLineEdit* field = nullptr;
    for (QLineEdit* line : window->findChildren<QLineEdit*>()) {
        if (line->isVisible() && line->isEnabled() && !line->isReadOnly() && line->window() == window) {
            field = line;
            break;
        }
    }
    for (QWidget* control : ControlLetters::Lettered(window)) {
        const QKeySequence letter = QKeySequence::mnemonic(ControlLetters::Caption(control));
        if (!field || control->isEnabled() || letter.isEmpty())
            continue;
        field->setFocus(Qt::OtherFocusReason);
        const QString was = field->text();
        QTest::keySequence(window->windowHandle(), letter);
        QCoreApplication::processEvents();
        if (field->text() != was)
            faults << plainCaption(ControlLetters::Caption(control)) + QStringLiteral(": its letter was typed into ") +
                          field->objectName();
        field->setText(was);
    }
    return faults;
}

// The window as shown now, then with each other page of each of its tab
// widgets shown in turn.
void forEachTab(QWidget* window, const std::function<void(const QString& tab)>& check)
{
    check(QString());
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
        if (!tabs->isVisible())
            continue;
        const int was = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            if (i == was || !tabs->isTabEnabled(i))
                continue;
            tabs->setCurrentIndex(i);
            settle();
            check(tabs->tabText(i));
        }
        tabs->setCurrentIndex(was);
        settle();
    }
}

} // namespace

TEST_F(ControlLettersTest, EveryLetterShownInEveryDialogReachesItsControl)
{
    for (const ShownWindow& row : letteredWindows()) {
        SCOPED_TRACE(row.name);
        QPointer<QWidget> window = showWindow(*this, row);
        ASSERT_TRUE(window);
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        settle();
        forEachTab(window, [&](const QString& tab) {
            SCOPED_TRACE(tab.toStdString());
            const QStringList faults = unreachedLetters(window);
            EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
        });
        putAway(window);
    }
    forEachPanelAndPage([](QWidget& window, const std::string& what) {
        SCOPED_TRACE(what);
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        const QStringList faults = unreachedLetters(&window);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    });
}

// Invoice Setup's second page as a clerk fills it in: from the number field
// the Title's letter takes the typing to the title; the letter of a check
// box not open now reaches nothing and types nothing into the number.
TEST_F(ControlLettersTest, InvoiceSetupsTitleLetterTakesTheTypingToTheTitle)
{
    QPointer<QWidget> win = InvoiceSetupWin::Open();
    ASSERT_TRUE(win);
    settle();
    win->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(win));
    auto* tabs = win->findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    tabs->setCurrentIndex(1);
    settle();
    auto* number = win->findChild<QLineEdit*>(QStringLiteral("InvoiceNumFld"));
    auto* title = win->findChild<QLineEdit*>(QStringLiteral("InvoiceTitleFld"));
    ASSERT_TRUE(number && title);
    number->setText(QStringLiteral("118"));
    QLabel* caption = nullptr;
    QWidget* closed = nullptr;
    for (QWidget* control : ControlLetters::Lettered(win)) {
        if (auto* label = qobject_cast<QLabel*>(control); label && label->buddy() == title)
            caption = label;
        if (!control->isEnabled() && !QKeySequence::mnemonic(ControlLetters::Caption(control)).isEmpty())
            closed = control;
    }
    ASSERT_NE(caption, nullptr);
    ASSERT_NE(closed, nullptr) << "a check box not open on this page";

    number->setFocus();
    settle();
    QTest::keySequence(win->windowHandle(), QKeySequence::mnemonic(ControlLetters::Caption(closed)));
    settle();
    EXPECT_EQ(QApplication::focusWidget(), number);
    EXPECT_EQ(number->text(), QStringLiteral("118")) << ControlLetters::Caption(closed).toStdString();

    QTest::keySequence(win->windowHandle(), QKeySequence::mnemonic(caption->text()));
    settle();
    ASSERT_EQ(QApplication::focusWidget(), title) << caption->text().toStdString();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2026"));
    EXPECT_EQ(title->text(), QStringLiteral("2026"));
    EXPECT_EQ(number->text(), QStringLiteral("118"));
    putAway(win);
}
// Project info with every row the preferences can ask for, a term named
// without a colon and one left empty: each field has its caption, each
// caption (a required one marked " *" too) a letter that takes the focus
// to its field.
TEST_F(ControlLettersTest, ProjectInfoGivesEveryFieldACaptionWithALetter)
{
    Prefs::BoolPrefs(Prefs::kPromptForEstimate) = true;
    Prefs::BoolPrefs(Prefs::kPromptForPONumber) = true;
    Prefs::BoolPrefs(Prefs::kPromptForUserField) = true;
    Prefs::StringPrefs(Prefs::kPONumberTerm) = QStringLiteral("PO #");
    Prefs::StringPrefs(Prefs::kUserFieldPrompt) = QString();
    QPointer<QWidget> window = new ProjEditWin(nullptr, acme, {});
    window->show();
    settle();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    settle();
    QHash<QWidget*, QString> captions;
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (label->isVisibleTo(window) && label->buddy())
            captions.insert(label->buddy(), plainCaption(label->text()));
    }
    int fields = 0;
    for (const char* name : {"ef0", "ef1", "ef2", "ef3", "rateFld", "est"}) {
        auto* field = window->findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(field, nullptr) << name;
        if (!field->isVisibleTo(window))
            continue;
        ++fields;
        const QString caption = captions.value(field);
        EXPECT_FALSE(caption.trimmed().isEmpty()) << field->objectName().toStdString() << ": a field without a caption";
    }
    EXPECT_GE(fields, 5);
    for (const char* named : {"Project name: *", "Job number: *", "Estimate amount:", "PO #", "Custom prompt:"}) {
        SCOPED_TRACE(named);
        QLabel* found = nullptr;
        for (QLabel* label : window->findChildren<QLabel*>()) {
            if (plainCaption(label->text()).endsWith(QString::fromLatin1(named).mid(1)) && label->isVisibleTo(window))
                found = label;
        }
        ASSERT_NE(found, nullptr);
        EXPECT_FALSE(QKeySequence::mnemonic(found->text()).isEmpty()) << found->text().toStdString();
    }
    const QStringList faults = unreachedLetters(window);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    putAway(window);
}

namespace {

// A control known across openings of its window: its kind, its caption and
// how many controls of that kind and caption come before it in the window
// (its pages and parts shown or not).
QHash<QWidget*, QString> controlNames(QWidget* window)
{
    QHash<QWidget*, QString> names;
    QHash<QString, int> seen;
    for (QWidget* child : window->findChildren<QWidget*>()) {
        if (child->window() != window)
            continue;
        const QString caption = plainCaption(ControlLetters::Caption(child));
        const bool candidate = (qobject_cast<QAbstractButton*>(child) && !qobject_cast<QToolButton*>(child))
                               || qobject_cast<QGroupBox*>(child) || qobject_cast<QLabel*>(child);
        if (!candidate || caption.isEmpty())
            continue;
        // The pages it lies on, by their places in their stacks: pages may
        // be built in any order.
        QString pages;
        for (QWidget* up = child; up && up != window; up = up->parentWidget()) {
            if (auto* stack = qobject_cast<QStackedWidget*>(up->parentWidget()))
                pages.prepend(QStringLiteral("page %1 > ").arg(stack->indexOf(up)));
        }
        const QString name =
            pages + QString::fromLatin1(child->metaObject()->className()) + QLatin1Char(' ') + caption;
        names.insert(child, name + QStringLiteral(" #") + QString::number(seen[name]++));
    }
    return names;
}

// The letters seen on each control, in every view of every opening, with
// where each was seen.
class LettersSeen {
public:
    void Look(QWidget* window, const QString& view)
    {
        const QHash<QWidget*, QString> names = controlNames(window);
        for (QWidget* control : ControlLetters::Lettered(window)) {
            const QKeySequence letter = QKeySequence::mnemonic(ControlLetters::Caption(control));
            if (letter.isEmpty() || !names.contains(control))
                continue;
            m_seen[names.value(control)][letter.toString(QKeySequence::NativeText)] << view;
        }
    }

    // The controls that showed two letters.
    [[nodiscard]] QStringList Moved() const
    {
        QStringList faults;
        for (auto it = m_seen.cbegin(); it != m_seen.cend(); ++it) {
            if (it.value().size() < 2)
                continue;
            QStringList letters;
            for (auto letter = it.value().cbegin(); letter != it.value().cend(); ++letter)
                letters << letter.key() + QStringLiteral(" in ") + letter.value().join(QStringLiteral(", "));
            faults << it.key() + QStringLiteral(": ") + letters.join(QStringLiteral("; "));
        }
        return faults;
    }

private:
    QMap<QString, QMap<QString, QStringList>> m_seen;
};

// A window opened in a state of its own, and the views of it a user goes
// through: each handed to look with its name.
struct OpenedInState {
    const char* state;
    std::function<QWidget*(ShownWindowsTest&)> open;
    // Null: the window as it opens, then each page of its tab widgets.
    std::function<void(QWidget* window, const std::function<void(const QString&)>& look)> views;
};

struct TwoOpenings {
    const char* window;
    OpenedInState first;
    OpenedInState second;
};

void eachExportPanel(QWidget* window, bool backwards, const std::function<void(const QString&)>& look)
{
    look(QStringLiteral("as opened"));
    auto* type = window->findChild<QComboBox*>(QStringLiteral("SaveAsPM"));
    ASSERT_NE(type, nullptr);
    for (int i = 0; i < type->count(); ++i) {
        const int panel = backwards ? type->count() - 1 - i : i;
        type->setCurrentIndex(panel);
        settle();
        look(type->itemText(panel));
    }
}

void eachPrefsPage(QWidget* window, bool backwards, const std::function<void(const QString&)>& look)
{
    auto* prefs = qobject_cast<PrefsWin*>(window);
    ASSERT_NE(prefs, nullptr);
    look(QStringLiteral("as opened"));
    for (int i = 1; i <= 20; ++i) {
        prefs->ShowPage(backwards ? 21 - i : i);
        settle();
        look(prefs->list()->currentItem() ? prefs->list()->currentItem()->text() : QStringLiteral("?"));
    }
}

QWidget* openPrefsOn(int page)
{
    PrefsWin::ShowPrefs();
    PrefsWin* prefs = PrefsWin::Existing();
    if (prefs) {
        prefs->ShowPage(page);
        settle();
    }
    return prefs;
}

// An earlier invoice 118 of project Alpha whose balance a new one carries.
void carryInvoice118(ShownWindowsTest& test)
{
    if (!DBOps::InvoiceDB())
        ASSERT_TRUE(DBOps::NewInvoiceFile(test.Folder() + QStringLiteral("/Invoices.qmmi")));
    ASSERT_TRUE(DBOps::InvoiceDB()->Execute(QStringLiteral("INSERT INTO InvoiceTotalsTable (int_InvoiceNumber, "
                                                           "int_JobID, int_NetTotal) VALUES (118, ?, 75.5)"),
                                            {int(ShownWindowsTest::Alpha)}));
}

QWidget* openEntry(ShownWindowsTest& test, double taxRate)
{
    for (const Prefs::DoublePref rate : {Prefs::kTax1Rate, Prefs::kTax2Rate, Prefs::kTax3Rate})
        Prefs::DoublePrefs(rate) = taxRate;
    auto entry = DataEntry::NewDataEntry(test.AnEntry());
    EXPECT_NE(entry, nullptr);
    return entry ? new EntryEditDlg(*entry) : nullptr;
}

QWidget* openReportSetup(ReportType type)
{
    auto* dialog = new ReportSetupDlg(ReportSetup::Services::Defaults());
    dialog->init(type, 0);
    return dialog;
}

QWidget* openProjectInfo(ShownWindowsTest& test, bool askAll)
{
    Prefs::BoolPrefs(Prefs::kPromptForEstimate) = askAll;
    Prefs::BoolPrefs(Prefs::kPromptForPONumber) = askAll;
    Prefs::BoolPrefs(Prefs::kPromptForUserField) = askAll;
    return new ProjEditWin(nullptr, test.acme, {});
}

QWidget* openLEDES(int page)
{
    static ShownLEDESExporter exporter;
    static std::unique_ptr<RecordSet> missing;
    exporter.FirstDate = QDate::currentDate().addDays(-30);
    exporter.LastDate = QDate::currentDate();
    missing = DBOps::DataDB()->DBSelect(QStringLiteral("SELECT cl_Name, cl_ID, cl_Code FROM ClientTable ORDER BY cl_ID"));
    LEDESInfoWin* win = LEDESInfoWin::Get();
    win->Setup(page, exporter, page == DataExporter::kInvoicePage ? nullptr : missing.get());
    return win;
}

// Each dialog, opened twice in states that show other controls (or in the
// same state, where nothing changes what it shows).
std::vector<TwoOpenings> twoOpenings()
{
    std::vector<TwoOpenings> rows;
    const auto same = [](const ShownWindow& shown) {
        return TwoOpenings{shown.name, {"first opening", shown.open, {}}, {"second opening", shown.open, {}}};
    };
    for (const ShownWindow& shown : shownWindows()) {
        const std::string name = shown.name;
        if (name == "Invoice Setup") {
            rows.push_back({shown.name,
                            {"a new invoice", [](ShownWindowsTest&) -> QWidget* { return InvoiceSetupWin::Open(); }, {}},
                            {"a balance forward",
                             [](ShownWindowsTest& test) -> QWidget* {
                                 carryInvoice118(test);
                                 return InvoiceSetupWin::OpenBalanceForward(
                                     1000, 118, Utilities::DateInteger(QDate::currentDate()) - 40);
                             },
                             {}}});
        } else if (name == "Data Export Options") {
            rows.push_back({shown.name,
                            {"tab-delimited text",
                             [](ShownWindowsTest&) -> QWidget* {
                                 Prefs::ShortPrefs(Prefs::kTimeExportFormat) = 0;
                                 return new DataExportOptionsDlg;
                             },
                             [](QWidget* window, const auto& look) { eachExportPanel(window, false, look); }},
                            {"LEDES",
                             [](ShownWindowsTest&) -> QWidget* {
                                 Prefs::ShortPrefs(Prefs::kTimeExportFormat) = 1;
                                 return new DataExportOptionsDlg;
                             },
                             [](QWidget* window, const auto& look) { eachExportPanel(window, true, look); }}});
        } else if (name == "Edit Entry") {
            rows.push_back({shown.name,
                            {"no taxes", [](ShownWindowsTest& test) { return openEntry(test, 0); }, {}},
                            {"three taxes", [](ShownWindowsTest& test) { return openEntry(test, 5); }, {}}});
        } else if (name == "Report Setup") {
            rows.push_back({shown.name,
                            {"a date range report", [](ShownWindowsTest&) { return openReportSetup(ReportType::DateRange); }, {}},
                            {"a project report", [](ShownWindowsTest&) { return openReportSetup(ReportType::Project); }, {}}});
            // One day's caption ("Date:") where a range has "From:", and a
            // sort whose subset button is shown.
            rows.push_back({shown.name,
                            {"a date report", [](ShownWindowsTest&) { return openReportSetup(ReportType::Date); }, {}},
                            {"a timekeeper report", [](ShownWindowsTest&) { return openReportSetup(ReportType::Timekeeper); }, {}}});
        } else if (name == "Project info") {
            rows.push_back({shown.name,
                            {"the fields asked always", [](ShownWindowsTest& test) { return openProjectInfo(test, false); }, {}},
                            {"every field", [](ShownWindowsTest& test) { return openProjectInfo(test, true); }, {}}});
        } else if (name == "List chooser") {
            rows.push_back(
                {shown.name,
                 {"clients", [](ShownWindowsTest&) -> QWidget* { return new ListChooserDlg(ListKind::Clients, QString(), QString()); }, {}},
                 {"projects", [](ShownWindowsTest&) -> QWidget* { return new ListChooserDlg(ListKind::Projects, QString(), QString()); }, {}}});
        } else {
            rows.push_back(same(shown));
        }
    }
    rows.push_back({"LEDES Info",
                    {"the invoice page", [](ShownWindowsTest&) { return openLEDES(DataExporter::kInvoicePage); }, {}},
                    {"client codes", [](ShownWindowsTest&) { return openLEDES(DataExporter::kClientPage); }, {}}});
    rows.push_back({"Preferences",
                    {"on its first page", [](ShownWindowsTest&) { return openPrefsOn(1); },
                     [](QWidget* window, const auto& look) { eachPrefsPage(window, false, look); }},
                    {"on its last page", [](ShownWindowsTest&) { return openPrefsOn(20); },
                     [](QWidget* window, const auto& look) { eachPrefsPage(window, true, look); }}});
    return rows;
}

} // namespace

// Each dialog opened twice, in states that show other controls, and gone
// through page by page: every control shows the same letter in every view
// of both openings, and no two controls shown together share one.
TEST_F(ControlLettersTest, EveryControlKeepsItsLetterInEveryOpeningOfItsWindow)
{
    for (const TwoOpenings& row : twoOpenings()) {
        SCOPED_TRACE(row.window);
        LettersSeen seen;
        for (const OpenedInState* opening : {&row.first, &row.second}) {
            SCOPED_TRACE(opening->state);
            QPointer<QWidget> window = showWindow(*this, {row.window, opening->open});
            ASSERT_TRUE(window);
            const auto look = [&](const QString& view) {
                SCOPED_TRACE(view.toStdString());
                seen.Look(window, QString::fromLatin1(opening->state) + QStringLiteral(": ") + view);
                const QStringList faults = letterFaults(window);
                EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
            };
            if (opening->views)
                opening->views(window, look);
            else
                forEachTab(window, look);
            putAway(window);
        }
        const QStringList moved = seen.Moved();
        EXPECT_TRUE(moved.isEmpty()) << moved.join(QLatin1Char('\n')).toStdString();
    }
}

namespace {

// The caption of the field named, on the window's pages.
QLabel* captionOf(QWidget* window, const char* field)
{
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (label->buddy() && label->buddy()->objectName() == QLatin1String(field))
            return label;
    }
    return nullptr;
}

QAbstractButton* buttonCaptioned(QWidget* window, const QString& caption)
{
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (plainCaption(button->text()) == caption)
            return button;
    }
    return nullptr;
}

} // namespace

// A clerk learns the letters on a new invoice and uses them on a balance
// forward: the invoice date's letter takes the typed date to the invoice
// date, never to the number, and the letter of "Items applied to retainer"
// turns that box over and never saves the settings as a QuickInvoice.
TEST_F(ControlLettersTest, InvoiceSetupsLettersLearntOnANewInvoiceServeABalanceForward)
{
    QPointer<QWidget> win = InvoiceSetupWin::Open();
    ASSERT_TRUE(win);
    settle();
    auto* tabs = win->findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    tabs->setCurrentIndex(1);
    settle();
    QLabel* dateCaption = captionOf(win, "InvDateFld");
    ASSERT_NE(dateCaption, nullptr);
    const QKeySequence dateLetter = QKeySequence::mnemonic(dateCaption->text());
    tabs->setCurrentIndex(0);
    settle();
    QAbstractButton* applied = buttonCaptioned(win, QStringLiteral("Items applied to retainer"));
    ASSERT_NE(applied, nullptr);
    const QKeySequence appliedLetter = QKeySequence::mnemonic(applied->text());
    ASSERT_FALSE(dateLetter.isEmpty());
    ASSERT_FALSE(appliedLetter.isEmpty());
    putAway(win);

    carryInvoice118(*this);
    win = InvoiceSetupWin::OpenBalanceForward(1000, 118, Utilities::DateInteger(QDate::currentDate()) - 40);
    ASSERT_TRUE(win);
    settle();
    win->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(win));
    tabs = win->findChild<QTabWidget*>();
    ASSERT_EQ(tabs->currentIndex(), 1);
    auto* number = win->findChild<QLineEdit*>(QStringLiteral("InvoiceNumFld"));
    auto* date = win->findChild<QLineEdit*>(QStringLiteral("InvDateFld"));
    ASSERT_TRUE(number && date);
    number->setFocus();
    settle();
    const QString numberWas = number->text();
    QTest::keySequence(win->windowHandle(), dateLetter);
    settle();
    ASSERT_EQ(QApplication::focusWidget(), date) << dateLetter.toString().toStdString();
    date->selectAll();
    // The field takes the digits (its separator is the locale's).
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("03012027"));
    EXPECT_TRUE(date->text().contains(QStringLiteral("2027"))) << date->text().toStdString();
    EXPECT_EQ(number->text(), numberWas);

    tabs->setCurrentIndex(0);
    settle();
    applied = buttonCaptioned(win, QStringLiteral("Items applied to retainer"));
    ASSERT_NE(applied, nullptr);
    const bool was = applied->isChecked();
    const auto asked = prompter->Log().size();
    QTest::keySequence(win->windowHandle(), appliedLetter);
    EXPECT_TRUE(QTest::qWaitFor([&] { return applied->isChecked() != was; }, 2000)) << appliedLetter.toString().toStdString();
    EXPECT_EQ(prompter->Log().size(), asked) << "nothing asked: the settings were not saved";
    EXPECT_TRUE(win->isVisible());
    putAway(win);
}
