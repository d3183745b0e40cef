/*
 * Keeps each radio group's Tab stop on its checked button and draws one shared ring around a
 * focused control that needs it. Install hooks both into the application: an event filter that
 * calls SetRadioStops when Tab is pressed, before the focused widget handles the key, and a
 * focusChanged handler that asks NeedsRing and then points the ring at the new control or hides
 * it. The ring becomes a sibling of the control it marks and watches that control's events to stay
 * on its edge.
 */
#include "ui/TabStops.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegion>
#include <QWidget>

namespace {

constexpr int kRingWidth = 2;

// The buttons that check one another with the radio button: its exclusive
// button group, or the auto-exclusive buttons beside it in its parent.
QList<QAbstractButton*> exclusivePeers(QAbstractButton* button)
{
    // An explicit button group decides alone: a non-exclusive one gives an empty list, even when
    // its buttons are auto-exclusive.
    if (QButtonGroup* group = button->group())
        return group->exclusive() ? group->buttons() : QList<QAbstractButton*>{};
    if (!button->autoExclusive() || !button->parentWidget())
        return {};
    QList<QAbstractButton*> peers;
    for (QAbstractButton* sibling :
         button->parentWidget()->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly)) {
        if (sibling->autoExclusive() && sibling->isCheckable())
            peers << sibling;
    }
    return peers;
}

// Changes the Tab bit alone, so a button that loses its Tab stop can still take the focus by a
// click. A policy that is already right is not set again.
void setTabStop(QWidget* widget, bool stop)
{
    const Qt::FocusPolicy policy = widget->focusPolicy();
    const Qt::FocusPolicy wanted =
        stop ? Qt::FocusPolicy(policy | Qt::TabFocus) : Qt::FocusPolicy(policy & ~Qt::TabFocus);
    if (wanted != policy)
        widget->setFocusPolicy(wanted);
}

// Drawn on the edge of the control that has the focus; it takes no clicks
// and no focus, and lets everything inside the edge show through.
class FocusRing : public QWidget {
public:
    FocusRing()
    {
        // Clicks must reach the control underneath, since the ring lies over the whole of it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        setObjectName(QStringLiteral("FocusRing"));
    }

    // Follows the control: on its edge while it shows, hidden otherwise.
    void Follow(QWidget* control)
    {
        // The filter leaves the former control first; otherwise its moves and resizes would go on
        // arriving here.
        if (m_control && m_control != control)
            m_control->removeEventFilter(this);
        m_control = control;
        if (!control) {
            hide();
            return;
        }
        control->installEventFilter(this);
        // When the control is destroyed, no Hide event may reach the filter, so the signal hides
        // the ring. The connection is unique because the same control can be followed many times.
        connect(control, &QObject::destroyed, this, &QWidget::hide, Qt::UniqueConnection);
        place();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Anything that can shift, resize, show, hide or reparent the control leads to place(),
        // which works out the ring afresh. The event itself goes on to the control.
        if (watched == m_control) {
            switch (event->type()) {
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::Show:
            case QEvent::Hide:
            case QEvent::ParentChange:
                place();
                break;
            default:
                break;
            }
        }
        return QWidget::eventFilter(watched, event);
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // The control's own palette comes first, so a control with its own highlight colour gets a
        // ring to match.
        const QColor colour = m_control ? m_control->palette().color(QPalette::Highlight)
                                        : palette().color(QPalette::Highlight);
        const QRect all = rect();
        painter.fillRect(QRect(all.left(), all.top(), all.width(), kRingWidth), colour);
        // QRect::bottom() is the last row inside the rectangle, hence the + 1: at height 20 it is
        // 19, and the band starts at 18 and covers rows 18 and 19. The right edge works the same
        // way.
        painter.fillRect(QRect(all.left(), all.bottom() - kRingWidth + 1, all.width(), kRingWidth), colour);
        painter.fillRect(QRect(all.left(), all.top(), kRingWidth, all.height()), colour);
        painter.fillRect(QRect(all.right() - kRingWidth + 1, all.top(), kRingWidth, all.height()), colour);
    }

private:
    // Puts the ring over the control, or hides it when the control is gone, hidden or has no
    // parent to draw in.
    void place()
    {
        QWidget* parent = m_control ? m_control->parentWidget() : nullptr;
        if (!parent || !m_control->isVisible()) {
            hide();
            return;
        }
        // The ring must share the control's parent, because geometry() is given in the parent's
        // coordinates. Changing the parent hides a widget, so show() has to come later.
        if (parentWidget() != parent)
            setParent(parent);
        setGeometry(m_control->geometry());
        const QRect all = rect();
        // The mask leaves just the frame: for a control of 100 by 20, the inner 96 by 16 is cut
        // out and the control shows through.
        setMask(QRegion(all).subtracted(QRegion(all.adjusted(kRingWidth, kRingWidth, -kRingWidth, -kRingWidth))));
        // Among siblings the later one lies on top, so without this the control could cover its
        // ring.
        raise();
        show();
        update();
    }

    QPointer<QWidget> m_control;
};

// Sets the radio groups' Tab stops just before Tab moves the focus.
class RadioTab : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // An application filter sees the key again for each parent it is passed on to; the
            // test for the focus widget keeps the work to the first delivery.
            if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && watched->isWidgetType()
                && watched == QApplication::focusWidget())
                TabStops::SetRadioStops(static_cast<QWidget*>(watched)->window());
        }
        // The key is not consumed, so Qt moves the focus next, by the stops just set.
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

namespace TabStops {

bool NeedsRing(const QWidget* control)
{
    // A window has no parent widget for the ring to be placed in.
    if (!control || control->isWindow())
        return false;
    if (qobject_cast<const QAbstractItemView*>(control))
        return true;
    const auto* button = qobject_cast<const QPushButton*>(control);
    return button && button->isDefault() && !button->isFlat();
}

void SetRadioStops(QWidget* window)
{
    if (!window)
        return;
    // Buttons whose group has been dealt with, so that a group of five radio buttons is worked
    // through once and not five times.
    QList<QAbstractButton*> done;
    for (QRadioButton* radio : window->findChildren<QRadioButton*>()) {
        if (done.contains(radio))
            continue;
        const QList<QAbstractButton*> peers = exclusivePeers(radio);
        done << peers;
        QAbstractButton* checked = nullptr;
        bool tabbed = false;
        for (QAbstractButton* peer : peers) {
            if (peer->isChecked())
                checked = peer;
            tabbed = tabbed || (peer->focusPolicy() & Qt::TabFocus);
        }
        // A group none of whose buttons Tab stops at stays so.
        if (!checked || !tabbed || !checked->isVisibleTo(window) || !checked->isEnabled())
            continue;
        for (QAbstractButton* peer : peers)
            setTabStop(peer, peer == checked);
    }
}

void Install()
{
    // Guarded pointers: the filter belongs to the application object and goes with it, after which
    // Install can run again. The ring goes with the parent it was last placed in, and the next
    // control that needs one gets a new ring.
    static QPointer<RadioTab> radioTab;
    static QPointer<FocusRing> ring;
    if (!qApp || radioTab)
        return;
    radioTab = new RadioTab(qApp);
    qApp->installEventFilter(radioTab);
    // The filter object is the connection's context, so the handler ends when the filter does.
    QObject::connect(qApp, &QApplication::focusChanged, radioTab, [](QWidget*, QWidget* now) {
        if (!NeedsRing(now)) {
            if (ring)
                ring->Follow(nullptr);
            return;
        }
        if (!ring)
            ring = new FocusRing;
        ring->Follow(now);
    });
}

} // namespace TabStops
