#pragma once

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDropEvent>
#include <QEvent>
#include <QFont>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QString>
#include <QStringList>
#include <QTextEdit>
#include <QWidget>
#include <QDate>

#include "ui/HelpLink.h"
#include "ui/Ticks.h"

namespace UiTest {

// Drops text into the text field at its end, as a drag from another program
// would.
inline void DropText(QPlainTextEdit& field, const QString& text)
{
    QMimeData data;
    data.setText(text);
    const QPointF end(field.viewport()->width() - 2, 4);
    QDragEnterEvent enter(end.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(field.viewport(), &enter);
    QDropEvent drop(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(field.viewport(), &drop);
}

// Saves a picture of the widget beside the test program (not compared).
inline void Picture(QWidget& widget, const QString& name)
{
    widget.grab().save(QCoreApplication::applicationDirPath() + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// Runs every layout of the window now, outermost first, as the event loop
// would once it ran: a font change or a resize is then laid out at once.
inline void ApplyLayouts(QWidget& window)
{
    if (QLayout* layout = window.layout()) {
        layout->invalidate();
        layout->activate();
    }
    const auto children = window.findChildren<QWidget*>();
    for (QWidget* child : children) {
        if (child->layout() && child->window() == &window) {
            child->layout()->invalidate();
            child->layout()->activate();
        }
    }
}

// Sets the application's font and hands it to every window at once; Qt
// itself passes a new application font on only while its event loop runs.
inline void SetApplicationFont(const QFont& font)
{
    QApplication::setFont(font);
    QEvent change(QEvent::ApplicationFontChange);
    const auto widgets = QApplication::allWidgets();
    for (QWidget* widget : widgets) {
        if (widget->isWindow())
            QCoreApplication::sendEvent(widget, &change);
    }
}

// The window's smallest size: what its layout needs, and never below a
// minimum the window set itself.
inline QSize MinimumSize(const QWidget& window)
{
    return window.minimumSizeHint().expandedTo(window.minimumSize());
}

namespace detail {

inline bool isControl(const QWidget* w)
{
    return qobject_cast<const QLabel*>(w) || qobject_cast<const QLineEdit*>(w)
        || qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QTextEdit*>(w)
        || qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QComboBox*>(w)
        || qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QProgressBar*>(w);
}

// A control that is a part of another control (a combo box's line edit, a
// view's header) is laid out by its owner, not by the window.
inline bool isPartOfAControl(const QWidget* w, const QWidget* window)
{
    for (const QWidget* up = w->parentWidget(); up && up != window; up = up->parentWidget()) {
        if (isControl(up))
            return true;
    }
    return false;
}

inline QString nameOf(const QWidget* w)
{
    QString name = QString::fromLatin1(w->metaObject()->className());
    if (!w->objectName().isEmpty())
        name += QLatin1Char(' ') + w->objectName();
    if (const auto* label = qobject_cast<const QLabel*>(w); label && !label->text().isEmpty())
        name += QStringLiteral(" \"") + label->text().left(30) + QLatin1Char('"');
    if (const auto* button = qobject_cast<const QAbstractButton*>(w); button && !button->text().isEmpty())
        name += QStringLiteral(" \"") + button->text() + QLatin1Char('"');
    return name;
}

} // namespace detail

// What is wrong with the window's layout as it stands: a visible control
// that lies partly outside the window or overlaps another control, and a
// label whose text does not fit its place. Empty when all is well.
inline QStringList LayoutProblems(const QWidget& window)
{
    QStringList problems;
    struct Placed {
        const QWidget* widget;
        QRect rect;
    };
    QList<Placed> controls;
    const auto children = window.findChildren<QWidget*>();
    for (const QWidget* child : children) {
        if (!child->isVisibleTo(&window) || child->window() != &window || !detail::isControl(child)
            || detail::isPartOfAControl(child, &window))
            continue;
        const QRect rect(child->mapTo(&window, QPoint(0, 0)), child->size());
        if (!window.rect().contains(rect))
            problems << detail::nameOf(child) + QStringLiteral(" lies outside the window");
        for (const Placed& other : controls) {
            if (other.rect.intersects(rect))
                problems << detail::nameOf(child) + QStringLiteral(" overlaps ") + detail::nameOf(other.widget);
        }
        controls.append({child, rect});
        const auto* label = qobject_cast<const QLabel*>(child);
        if (!label || label->text().isEmpty())
            continue;
        const QSize hint = label->sizeHint();
        const bool cut = label->wordWrap() ? label->heightForWidth(label->width()) > label->height()
                                           : hint.width() > label->width() || hint.height() > label->height();
        if (cut)
            problems << detail::nameOf(child) + QStringLiteral(" is cut");
    }
    return problems;
}

// Pictures of the window with a large application font: at its smallest
// size (name-min.png) and half as large again (name-large.png). Returns the
// layout problems found at either size; the font and size are restored.
inline QStringList Pictures(QWidget& window, const QString& name)
{
    const QFont previousFont = QApplication::font();
    const QSize previousSize = window.size();
    QFont large = previousFont;
    large.setPointSize(18);
    SetApplicationFont(large);
    // Shown again, so that a window sizing itself as it opens (Qt's message
    // boxes) does so with the large font.
    if (window.isVisible()) {
        window.hide();
        window.show();
    }
    ApplyLayouts(window);

    QStringList problems;
    const QSize smallest = MinimumSize(window);
    window.resize(smallest);
    ApplyLayouts(window);
    for (const QString& problem : LayoutProblems(window))
        problems << QStringLiteral("smallest size: ") + problem;
    Picture(window, name + QStringLiteral("-min"));

    window.resize(smallest * 1.5);
    ApplyLayouts(window);
    for (const QString& problem : LayoutProblems(window))
        problems << QStringLiteral("larger size: ") + problem;
    Picture(window, name + QStringLiteral("-large"));

    SetApplicationFont(previousFont);
    window.resize(previousSize);
    ApplyLayouts(window);
    return problems;
}

} // namespace UiTest

// A date written shortly in the tables of cases.
inline QDate d(int y, int m, int day)
{
    return QDate(y, m, day);
}

// Stands in for the tick clock while it lives; tests move `now` by hand.
class FakeTicks {
public:
    FakeTicks() { Ticks::SetClockForTesting([this] { return now; }); }
    ~FakeTicks() { Ticks::SetClockForTesting({}); }
    FakeTicks(const FakeTicks&) = delete;
    FakeTicks& operator=(const FakeTicks&) = delete;
    double now = 1000;
};

// Records what the help buttons ask the help book for.
class HelpRequests {
public:
    HelpRequests()
    {
        HelpLink::SetOpener([this](const QString& id, const QString& anchor, const QString& third) {
            asked << (id + QLatin1Char('|') + anchor + QLatin1Char('|') + third);
        });
    }
    ~HelpRequests() { HelpLink::SetOpener({}); }
    HelpRequests(const HelpRequests&) = delete;
    HelpRequests& operator=(const HelpRequests&) = delete;
    QStringList asked;
};
