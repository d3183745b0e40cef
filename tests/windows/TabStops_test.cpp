// Tab through every dialog and preference page as the user does: a group of
// radio buttons is reached on its checked button, and every control Tab
// stops at shows that it has the focus (its pixels differ from the same
// control without the focus).
#include "windows/ShownWindows.h"

#include "reports/dialogs/ReportOptionsDlg.h"
#include "ui/UndoableEditfield.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QImage>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>
#include <QTest>
#include <QWindow>

namespace {

class TabStopsTest : public ShownWindowsTest {};

// The shared list and a dialog with radio buttons beyond it.
std::vector<ShownWindow> tabbedWindows()
{
    std::vector<ShownWindow> windows = shownWindows();
    windows.push_back({"Report Options", [](ShownWindowsTest& test) -> QWidget* {
                           ReportWin* report = test.OpenReport(ReportType::MultiProject);
                           EXPECT_NE(report, nullptr);
                           return report ? new ReportOptionsDlg(*report->Controller().Report()) : nullptr;
                       }});
    return windows;
}

bool activate(QWidget& window)
{
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

// The controls Tab stops at, in order, from the first one on: each visited
// once, until Tab comes back to one seen.
std::vector<QWidget*> tabStops(QWidget& window)
{
    std::vector<QWidget*> stops;
    QWidget* first = window.focusWidget();
    if (!first || !window.isAncestorOf(first)) {
        window.setFocus(Qt::TabFocusReason);
        QTest::keyClick(&window, Qt::Key_Tab);
        first = QApplication::focusWidget();
    }
    for (QWidget* at = first; at && window.isAncestorOf(at) && stops.size() < 300;) {
        if (std::find(stops.begin(), stops.end(), at) != stops.end())
            break;
        stops.push_back(at);
        QTest::keyClick(at, Qt::Key_Tab);
        at = QApplication::focusWidget();
    }
    return stops;
}

// The radio buttons that check one another with the button: its exclusive
// group, or its auto-exclusive siblings.
QList<QAbstractButton*> exclusivePeers(QAbstractButton* button)
{
    if (QButtonGroup* group = button->group())
        return group->exclusive() ? group->buttons() : QList<QAbstractButton*>{button};
    QList<QAbstractButton*> peers;
    if (!button->autoExclusive() || !button->parentWidget())
        return {button};
    for (QAbstractButton* sibling :
         button->parentWidget()->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly)) {
        if (sibling->autoExclusive() && sibling->isCheckable())
            peers << sibling;
    }
    return peers;
}

// What is wrong with Tab's way into the radio groups of the window shown now:
// each group of two or more shown buttons gets its last one checked, and Tab
// must stop at that one and at no other of the group.
QStringList radioFaults(QWidget& window)
{
    QStringList faults;
    QList<QList<QAbstractButton*>> groups;
    for (QRadioButton* radio : window.findChildren<QRadioButton*>()) {
        if (!radio->isVisibleTo(&window) || !radio->isEnabled() || radio->window() != &window)
            continue;
        QList<QAbstractButton*> shown;
        bool tabbed = false;
        for (QAbstractButton* peer : exclusivePeers(radio)) {
            if (peer->isVisibleTo(&window) && peer->isEnabled())
                shown << peer;
            tabbed = tabbed || (peer->focusPolicy() & Qt::TabFocus);
        }
        // A group that Tab never stops at (a palette's tools) is no Tab stop.
        if (!tabbed)
            continue;
        if (shown.size() < 2 || std::any_of(groups.cbegin(), groups.cend(), [&](const auto& g) { return g.contains(radio); }))
            continue;
        groups << shown;
    }
    for (const QList<QAbstractButton*>& group : std::as_const(groups))
        group.last()->click();
    QApplication::processEvents();
    const std::vector<QWidget*> stops = tabStops(window);
    for (const QList<QAbstractButton*>& group : std::as_const(groups)) {
        QAbstractButton* checked = nullptr;
        for (QAbstractButton* b : group)
            checked = b->isChecked() ? b : checked;
        if (!checked)
            continue;
        QStringList reached;
        for (QWidget* stop : stops) {
            if (auto* b = qobject_cast<QAbstractButton*>(stop); b && group.contains(b))
                reached << b->text();
        }
        if (reached != QStringList{checked->text()})
            faults << QStringLiteral("the group of \"%1\" is reached on %2").arg(checked->text(), reached.isEmpty() ? QStringLiteral("nothing") : QLatin1Char('"') + reached.join(QStringLiteral("\", \"")) + QLatin1Char('"'));
    }
    return faults;
}

// The pixels around the control, as the window draws them now.
QImage around(QWidget& window, QWidget* control)
{
    const QRect rect(control->mapTo(&window, QPoint(0, 0)), control->size());
    return window.grab(rect.adjusted(-3, -3, 3, 3)).toImage();
}

// The Tab stops of the window shown now that look the same with and
// without the focus.
QStringList unmarkedStops(QWidget& window)
{
    QStringList faults;
    for (QWidget* stop : tabStops(window)) {
        stop->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        const QImage focused = around(window, stop);
        stop->clearFocus();
        QApplication::processEvents();
        const QImage unfocused = around(window, stop);
        if (focused == unfocused) {
            const auto* button = qobject_cast<QAbstractButton*>(stop);
            faults << QStringLiteral("%1 \"%2\" (%3) shows no focus")
                          .arg(QString::fromLatin1(stop->metaObject()->className()),
                               button ? button->text() : stop->accessibleName(), stop->objectName());
        }
    }
    return faults;
}

} // namespace

TEST_F(TabStopsTest, TabReachesEachRadioGroupOnItsCheckedButton)
{
    for (const ShownWindow& row : tabbedWindows()) {
        SCOPED_TRACE(row.name);
        QPointer<QWidget> window = showWindow(*this, row);
        ASSERT_TRUE(window);
        ASSERT_TRUE(activate(*window));
        const QStringList faults = radioFaults(*window);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
        putAway(window);
    }
    forEachPanelAndPage([](QWidget& window, const std::string& what) {
        SCOPED_TRACE(what);
        ASSERT_TRUE(activate(window));
        const QStringList faults = radioFaults(window);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    });
}

TEST_F(TabStopsTest, EveryTabStopShowsItsFocus)
{
    for (const ShownWindow& row : tabbedWindows()) {
        SCOPED_TRACE(row.name);
        QPointer<QWidget> window = showWindow(*this, row);
        ASSERT_TRUE(window);
        ASSERT_TRUE(activate(*window));
        const QStringList faults = unmarkedStops(*window);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
        putAway(window);
    }
    forEachPanelAndPage([](QWidget& window, const std::string& what) {
        SCOPED_TRACE(what);
        ASSERT_TRUE(activate(window));
        const QStringList faults = unmarkedStops(window);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    });
}

namespace {

// The fields of many lines that Tab reaches, each given text and tabbed
// into: the ones whose caret is not at the end of their text, or that
// select some of it.
QStringList manyLineFaults(QWidget& window)
{
    QStringList faults;
    QList<QWidget*> fields;
    for (QPlainTextEdit* plain : window.findChildren<QPlainTextEdit*>()) {
        const auto* own = qobject_cast<UndoableEditfield*>(plain);
        if (!plain->isReadOnly() && (!own || own->IsMultiLine()))
            fields << plain;
    }
    for (QTextEdit* rich : window.findChildren<QTextEdit*>()) {
        if (!rich->isReadOnly())
            fields << rich;
    }
    for (QWidget* field : std::as_const(fields)) {
        if (!field->isVisible() || !field->isEnabled() || !(field->focusPolicy() & Qt::TabFocus))
            continue;
        auto* plain = qobject_cast<QPlainTextEdit*>(field);
        auto* rich = qobject_cast<QTextEdit*>(field);
        const QString text = QStringLiteral("First line\nSecond line");
        if (plain)
            plain->setPlainText(text);
        else
            rich->setPlainText(text);
        window.setFocus(Qt::OtherFocusReason);
        field->setFocus(Qt::TabFocusReason);
        const QTextCursor caret = plain ? plain->textCursor() : rich->textCursor();
        if (caret.hasSelection() || caret.position() != text.size())
            faults << QStringLiteral("%1 (%2) tabbed into puts its caret at %3 of %4%5")
                          .arg(QString::fromLatin1(field->metaObject()->className()), field->objectName())
                          .arg(caret.position())
                          .arg(text.size())
                          .arg(caret.hasSelection() ? QStringLiteral(", with a selection") : QString());
    }
    return faults;
}

} // namespace

TEST_F(TabStopsTest, AFieldOfManyLinesTabbedIntoIsAddedToAtItsEnd)
{
    for (const ShownWindow& row : tabbedWindows()) {
        SCOPED_TRACE(row.name);
        QPointer<QWidget> window = showWindow(*this, row);
        ASSERT_TRUE(window);
        ASSERT_TRUE(activate(*window));
        const QStringList faults = manyLineFaults(*window);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
        putAway(window);
    }
    forEachPanelAndPage([](QWidget& window, const std::string& what) {
        SCOPED_TRACE(what);
        ASSERT_TRUE(activate(window));
        const QStringList faults = manyLineFaults(window);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    });
}

namespace {

// The fields of one line that show some of their text selected as the
// window opens, as a field does that waits for the user's typing: each must
// have the keyboard, so that what is typed first goes there and not to a
// page's tab or a button.
QStringList selectedWithoutFocus(QWidget& window)
{
    QStringList faults;
    QWidget* focused = QApplication::focusWidget();
    const auto check = [&](QWidget* field, const QString& selected) {
        if (!field->isVisible() || !field->isEnabled() || selected.isEmpty() || field == focused)
            return;
        faults << QStringLiteral("%1 (%2) shows \"%3\" selected while %4 (%5) has the keyboard")
                      .arg(QString::fromLatin1(field->metaObject()->className()), field->objectName(), selected,
                           focused ? QString::fromLatin1(focused->metaObject()->className()) : QStringLiteral("nothing"),
                           focused ? focused->objectName() : QString());
    };
    for (QLineEdit* field : window.findChildren<QLineEdit*>()) {
        // A pop-up's own field shows its choice selected with the pop-up.
        if (!field->isReadOnly() && !qobject_cast<QComboBox*>(field->parentWidget()))
            check(field, field->selectedText());
    }
    for (UndoableEditfield* field : window.findChildren<UndoableEditfield*>()) {
        if (!field->isReadOnly() && !field->IsMultiLine())
            check(field, field->textCursor().selectedText());
    }
    return faults;
}

} // namespace

TEST_F(TabStopsTest, AFieldShownSelectedAsTheWindowOpensHasTheKeyboard)
{
    for (const ShownWindow& row : tabbedWindows()) {
        SCOPED_TRACE(row.name);
        QPointer<QWidget> window = showWindow(*this, row);
        ASSERT_TRUE(window);
        ASSERT_TRUE(activate(*window));
        QApplication::processEvents();
        const QStringList faults = selectedWithoutFocus(*window);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
        putAway(window);
    }
}
