#include "ui/WindowHabits.h"

#include "ui/ControlLetters.h"
#include "ui/TabStops.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPointer>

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

} // namespace

namespace WindowHabits {

void Install()
{
    static QPointer<PopupEscape> popupEscape;
    if (!qApp)
        return;
    ControlLetters::KeepAll();
    TabStops::Install();
    if (!popupEscape) {
        popupEscape = new PopupEscape(qApp);
        qApp->installEventFilter(popupEscape);
    }
}

} // namespace WindowHabits
