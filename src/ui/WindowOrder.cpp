#include "ui/WindowOrder.h"

#include <QApplication>
#include <QEvent>

WindowOrder& WindowOrder::Instance()
{
    static QPointer<WindowOrder> tracker;
    static WindowOrder* orphan = nullptr; // only while no application exists
    if (!tracker) {
        if (QCoreApplication::instance()) {
            tracker = new WindowOrder(QCoreApplication::instance());
            QCoreApplication::instance()->installEventFilter(tracker);
        } else {
            if (!orphan)
                orphan = new WindowOrder(nullptr);
            return *orphan;
        }
    }
    return *tracker;
}

bool WindowOrder::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if ((type == QEvent::WindowActivate || type == QEvent::Show) && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->isWindow()) {
            m_recent.removeIf([widget](const QPointer<QWidget>& w) { return w.isNull() || w == widget; });
            m_recent.prepend(widget);
        }
    }
    return QObject::eventFilter(watched, event);
}

QList<QWidget*> WindowOrder::FrontToBack() const
{
    QList<QWidget*> order;
    const auto take = [&order](QWidget* w) {
        if (w && w->isWindow() && w->isVisible() && !order.contains(w))
            order.append(w);
    };
    take(QApplication::activeWindow());
    for (const QPointer<QWidget>& w : m_recent)
        take(w.data());
    for (QWidget* w : QApplication::topLevelWidgets())
        take(w);
    return order;
}
