#include "ui/WindowHabits.h"

#include "ui/ControlLetters.h"
#include "ui/HelpLink.h"
#include "ui/TabStops.h"
#include "ui/UndoableEditfield.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

namespace {

// An open pop-up takes Escape for itself: the key is claimed before any
// window shortcut (a dialog's Cancel) is looked for, and then goes to the
// pop-up, which closes.
class PopupEscape : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ShortcutOverride && QApplication::activePopupWidget()) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Escape || key->matches(QKeySequence::Cancel)) {
                key->accept();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

// A field of many lines tabbed into is ready to be added to at its end,
// nothing selected: Return then starts a new last line, never a blank first
// one. The program's own text fields keep this rule themselves.
class ManyLineArrival : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::FocusIn)
            return QObject::eventFilter(watched, event);
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason && reason != Qt::ShortcutFocusReason)
            return QObject::eventFilter(watched, event);
        const auto toEnd = [](auto* field) {
            QTextCursor caret = field->textCursor();
            caret.movePosition(QTextCursor::End);
            field->setTextCursor(caret);
        };
        if (auto* plain = qobject_cast<QPlainTextEdit*>(watched)) {
            if (!plain->isReadOnly() && !qobject_cast<UndoableEditfield*>(plain))
                toEnd(plain);
        } else if (auto* rich = qobject_cast<QTextEdit*>(watched)) {
            if (!rich->isReadOnly())
                toEnd(rich);
        }
        return QObject::eventFilter(watched, event);
    }
};

// The system's help key opens the help of the window it is pressed in,
// whatever control has the focus; a pop-up passes it to the window it
// belongs to.
class HelpKey : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return QObject::eventFilter(watched, event);
        auto* key = static_cast<QKeyEvent*>(event);
        const bool helpKey = key->matches(QKeySequence::HelpContents)
                             || (key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier);
        if (!helpKey)
            return QObject::eventFilter(watched, event);
        QWidget* window = static_cast<QWidget*>(watched)->window();
        if (window && window->windowType() == Qt::Popup) {
            QWidget* popup = window;
            window = popup->parentWidget() ? popup->parentWidget()->window() : QApplication::activeWindow();
            popup->close();
        }
        key->accept();
        HelpLink::ShowWindowHelp(window);
        return true;
    }
};

} // namespace

namespace WindowHabits {

void Install()
{
    static QPointer<PopupEscape> popupEscape;
    static QPointer<ManyLineArrival> manyLineArrival;
    static QPointer<HelpKey> helpKey;
    if (!qApp)
        return;
    ControlLetters::KeepAll();
    TabStops::Install();
    if (!popupEscape) {
        popupEscape = new PopupEscape(qApp);
        qApp->installEventFilter(popupEscape);
    }
    if (!manyLineArrival) {
        manyLineArrival = new ManyLineArrival(qApp);
        qApp->installEventFilter(manyLineArrival);
    }
    if (!helpKey) {
        helpKey = new HelpKey(qApp);
        qApp->installEventFilter(helpKey);
    }
}

} // namespace WindowHabits
