#include "ui/ControlLetters.h"

#include "ui/MenuMnemonics.h"
#include "ui/OKCC.h"
#include "ui/OKCancelCC.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QStackedWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVariant>

#include <algorithm>

namespace {

// The layout (inside layout) that holds widget, and the widget's index in it.
QLayout* holderOf(QLayout* layout, const QWidget* widget, int& index)
{
    if (!layout)
        return nullptr;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == widget) {
            index = i;
            return layout;
        }
        if (QLayout* inner = item->layout()) {
            if (QLayout* found = holderOf(inner, widget, index))
                return found;
        }
    }
    return nullptr;
}

// A control that takes typing or a choice, the kind a caption names.
bool isField(const QWidget* widget)
{
    return widget && !qobject_cast<const QLabel*>(widget) && !qobject_cast<const QAbstractButton*>(widget)
        && (widget->focusPolicy() & Qt::TabFocus) && !widget->isWindow();
}

// The first field of an item: the field itself, or the first of a row.
QWidget* firstField(QLayoutItem* item)
{
    if (!item)
        return nullptr;
    if (QWidget* widget = item->widget())
        return isField(widget) ? widget : nullptr;
    if (QLayout* layout = item->layout()) {
        for (int i = 0; i < layout->count(); ++i) {
            if (QWidget* found = firstField(layout->itemAt(i)))
                return found;
        }
    }
    return nullptr;
}

// The field a caption stands beside: the field of its form row, the next
// cell of its grid row (or the cell below), the next item of its box.
QWidget* captionedField(QLabel* label)
{
    QWidget* parent = label->parentWidget();
    if (!parent)
        return nullptr;
    int index = -1;
    QLayout* holder = holderOf(parent->layout(), label, index);
    if (!holder)
        return nullptr;
    if (auto* form = qobject_cast<QFormLayout*>(holder)) {
        int row = -1;
        QFormLayout::ItemRole role{};
        form->getItemPosition(index, &row, &role);
        return role == QFormLayout::LabelRole ? firstField(form->itemAt(row, QFormLayout::FieldRole)) : nullptr;
    }
    if (auto* grid = qobject_cast<QGridLayout*>(holder)) {
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(index, &row, &column, &rows, &columns);
        if (QWidget* beside = firstField(grid->itemAtPosition(row, column + columns)))
            return beside;
        return firstField(grid->itemAtPosition(row + rows, column));
    }
    if (qobject_cast<QBoxLayout*>(holder))
        return firstField(holder->itemAt(index + 1));
    return nullptr;
}

// A caption of the field beside it ends in ":", or in ": *" when the field
// must be filled in (DialogParts::MarkRequired).
bool endsAsCaption(const QString& text)
{
    QString caption = text.trimmed();
    if (caption.endsWith(QLatin1Char('*')))
        caption = caption.chopped(1).trimmed();
    return caption.endsWith(QLatin1Char(':'));
}

bool isPlainCaption(const QLabel* label)
{
    return label->textFormat() == Qt::PlainText
        || (label->textFormat() == Qt::AutoText && !Qt::mightBeRichText(label->text()));
}

// The captions a control can take (ControlLetters::SetCaptions).
const char* const kCaptions = "qmLetterCaptions";

bool hasCaptions(const QWidget* control)
{
    return !control->property(kCaptions).toStringList().isEmpty();
}

// A control of the program's own that carries a caption a letter can go in.
bool canCarry(QWidget* widget)
{
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        // Tool buttons show icons or act for a menu item; buttons of bars
        // and of Qt's composite controls are theirs.
        if (qobject_cast<QToolButton*>(button) || (button->text().isEmpty() && !hasCaptions(button)))
            return false;
        for (QWidget* up = button->parentWidget(); up && !up->isWindow(); up = up->parentWidget()) {
            if (qobject_cast<QToolBar*>(up) || qobject_cast<QMenuBar*>(up))
                return false;
        }
        return true;
    }
    if (auto* group = qobject_cast<QGroupBox*>(widget))
        return group->isCheckable() && !group->title().isEmpty();
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        if (!isPlainCaption(label) || label->text().isEmpty())
            return false;
        if (!label->buddy() && endsAsCaption(label->text())) {
            if (QWidget* field = captionedField(label))
                label->setBuddy(field);
        }
        return label->buddy() != nullptr;
    }
    return false;
}

void setCaption(QWidget* control, const QString& caption)
{
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setText(caption);
    else if (auto* group = qobject_cast<QGroupBox*>(control))
        group->setTitle(caption);
    else if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(caption);
}

// A control and the pages (of stacks and tab widgets) it lies on, the
// outermost first.
struct Placed {
    QWidget* control;
    QList<QWidget*> pages;
};

// The pages of stacks (a tab widget's pages are those of its stack) between
// the control and its window, the outermost first. Controls on two pages of
// one stack are never shown together, so they may share a letter.
QList<QWidget*> pagesOf(QWidget* control, QWidget* window)
{
    QList<QWidget*> pages;
    for (QWidget* up = control; up && up != window; up = up->parentWidget()) {
        if (qobject_cast<QStackedWidget*>(up->parentWidget()))
            pages.prepend(up);
    }
    return pages;
}

// A part hidden and taken out of its parent's layout (a panel replaced by
// another, on its way out) is no part of the window any more.
bool isPutAway(QWidget* control, QWidget* window)
{
    for (QWidget* up = control; up && up != window; up = up->parentWidget()) {
        QWidget* parent = up->parentWidget();
        if (!up->isHidden() || !parent || !parent->layout() || qobject_cast<QStackedWidget*>(parent))
            continue;
        int index = -1;
        if (!holderOf(parent->layout(), up, index))
            return true;
    }
    return false;
}

// A button of a window's row of OK and Cancel.
bool isInButtonRow(const QWidget* control)
{
    for (const QWidget* up = control->parentWidget(); up && !up->isWindow(); up = up->parentWidget()) {
        if (qobject_cast<const QDialogButtonBox*>(up) || qobject_cast<const OKCancelCC*>(up) || qobject_cast<const OKCC*>(up))
            return true;
    }
    return false;
}

// The caption a control kept when no letter was left for it.
const char* const kUnlettered = "qmUnletteredCaption";

// Letters the controls lying on depth pages or more (all on the same pages
// up to depth): those directly there first, in the window's order, each
// keeping the letter it has unless an earlier one or one of taken has it;
// then each page below, taking none of theirs. A letter new to a control
// is one no control below holds either, so no letter moves once given.
void letterScope(const QList<Placed>& controls, qsizetype depth, const QSet<QChar>& taken)
{
    QList<QWidget*> direct;
    QList<QWidget*> pages;
    QHash<QWidget*, QList<Placed>> onPage;
    QSet<QChar> heldBelow;
    for (const Placed& placed : controls) {
        if (placed.pages.size() == depth) {
            direct.append(placed.control);
            continue;
        }
        QWidget* page = placed.pages.at(depth);
        if (!onPage.contains(page))
            pages.append(page);
        onPage[page].append(placed);
        const QChar letter = MenuMnemonics::Letter(ControlLetters::Caption(placed.control));
        if (!letter.isNull())
            heldBelow.insert(letter);
    }
    // Push buttons last: a button's caption may name what it does for the
    // choice made ("Choose Timekeepers..."), and a caption that comes and
    // goes with a choice must not move the letters of the captions and
    // boxes beside it, whose words stay.
    // The window's own button row (OK, Cancel) first: it is there in
    // every state of the window, whatever panel is shown beside it.
    std::stable_partition(direct.begin(), direct.end(),
                          [](const QWidget* control) { return !qobject_cast<const QPushButton*>(control); });
    std::stable_partition(direct.begin(), direct.end(), isInButtonRow);
    QSet<QChar> kept;
    for (const QWidget* control : std::as_const(direct)) {
        const QChar letter = MenuMnemonics::Letter(ControlLetters::Caption(control));
        if (!letter.isNull() && !taken.contains(letter))
            kept.insert(letter);
    }
    // Each control stands for its caption, or for every caption it can
    // take in their fixed order (the one shown with its letter, if any):
    // the letters of the others are held for it.
    QStringList captions;
    QList<qsizetype> shownAt;
    for (const QWidget* control : std::as_const(direct)) {
        const QString caption = ControlLetters::Caption(control);
        const QStringList all = control->property(kCaptions).toStringList();
        if (all.isEmpty()) {
            shownAt.append(captions.size());
            captions.append(caption);
            continue;
        }
        const QString plain = MenuMnemonics::WithoutLetter(caption);
        qsizetype at = -1;
        for (const QString& one : all) {
            if (at < 0 && !plain.isEmpty() && one == plain) {
                at = captions.size();
                captions.append(caption);
            } else {
                captions.append(one);
            }
        }
        if (at < 0) {
            // A caption not declared (or none now) takes its letter after them.
            at = captions.size();
            captions.append(caption);
        }
        shownAt.append(at);
    }
    const QStringList lettered = MenuMnemonics::WithLetters(captions, taken | (heldBelow - kept));
    QSet<QChar> inner = taken;
    for (const QString& one : lettered) {
        const QChar letter = MenuMnemonics::Letter(one);
        if (!letter.isNull())
            inner.insert(letter);
    }
    for (qsizetype i = 0; i < direct.size(); ++i) {
        const qsizetype at = shownAt.at(i);
        if (lettered.at(at) != captions.at(at))
            setCaption(direct.at(i), lettered.at(at));
        const QChar letter = MenuMnemonics::Letter(lettered.at(at));
        direct.at(i)->setProperty(kUnlettered, letter.isNull() ? QVariant(lettered.at(at)) : QVariant());
    }
    for (QWidget* page : std::as_const(pages))
        letterScope(onPage.value(page), depth + 1, inner);
}

// Windows of Qt's own keep their own letters.
bool isLettered(const QWidget* window)
{
    if (!window || !window->isWindow() || qobject_cast<const QFileDialog*>(window))
        return false;
    const Qt::WindowType type = window->windowType();
    return type != Qt::Popup && type != Qt::ToolTip && type != Qt::SplashScreen;
}

class LetterKeeper : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A caption set anew after the window was lettered (a setting's
        // name, a renamed term) is seen when it is painted.
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (lostItsLetter(widget) && isLettered(widget->window()) && widget->window()->isVisible())
                later(widget->window());
            return QObject::eventFilter(watched, event);
        }
        // An Alt letter no control of the window took (its control is
        // disabled, or none has it) is never typed into the field with the
        // focus: the letter would land in the number or name being edited.
        if (event->type() == QEvent::KeyPress && watched->isWidgetType() && isUntakenLetter(static_cast<QKeyEvent*>(event))) {
            auto* widget = static_cast<QWidget*>(watched);
            if (isLettered(widget->window()) && takesTyping(widget)) {
                event->accept();
                QApplication::beep();
                return true;
            }
        }
        // A menu title renamed after the window was lettered (a report
        // window's menu becoming the Invoice menu) takes its letter from the
        // controls: the window is lettered again.
        if (event->type() == QEvent::ActionChanged) {
            if (auto* bar = qobject_cast<QMenuBar*>(watched); bar && isLettered(bar->window()) && bar->window()->isVisible())
                later(bar->window());
            return QObject::eventFilter(watched, event);
        }
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            QWidget* window = widget->window();
            if (isLettered(window)) {
                if (widget == window)
                    ControlLetters::Assign(window);
                else if (window->isVisible())
                    later(window);
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // Alt and a letter or digit, without Ctrl or Meta: what a control's
    // letter is pressed with.
    static bool isUntakenLetter(const QKeyEvent* key)
    {
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
        if (modifiers != Qt::AltModifier || key->text().size() != 1)
            return false;
        return key->text().front().isLetterOrNumber();
    }

    // A control that would insert a typed letter.
    static bool takesTyping(const QWidget* widget)
    {
        if (const auto* line = qobject_cast<const QLineEdit*>(widget))
            return !line->isReadOnly();
        if (const auto* plain = qobject_cast<const QPlainTextEdit*>(widget))
            return !plain->isReadOnly();
        if (const auto* rich = qobject_cast<const QTextEdit*>(widget))
            return !rich->isReadOnly();
        if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(widget))
            return !spin->isReadOnly();
        return false;
    }

    static bool lostItsLetter(QWidget* widget)
    {
        if (!qobject_cast<QAbstractButton*>(widget) && !qobject_cast<QLabel*>(widget) && !qobject_cast<QGroupBox*>(widget))
            return false;
        const QString caption = ControlLetters::Caption(widget);
        if (caption.isEmpty() || !MenuMnemonics::Letter(caption).isNull())
            return false;
        // A caption no letter was left for is not tried again.
        if (widget->property(kUnlettered).toString() == caption)
            return false;
        return canCarry(widget);
    }

    // A part shown in an open window: once the showing is over, however
    // many parts it showed.
    void later(QWidget* window)
    {
        const bool first = m_pending.isEmpty();
        m_pending.append(window);
        if (first) {
            QMetaObject::invokeMethod(this, [this] {
                const QList<QPointer<QWidget>> pending = std::exchange(m_pending, {});
                QSet<QWidget*> done;
                for (const QPointer<QWidget>& shownWindow : pending) {
                    if (shownWindow && shownWindow->isVisible() && !done.contains(shownWindow.data())) {
                        done.insert(shownWindow.data());
                        ControlLetters::Assign(shownWindow);
                    }
                }
            }, Qt::QueuedConnection);
        }
    }

    QList<QPointer<QWidget>> m_pending;
};

} // namespace

namespace ControlLetters {

QList<QWidget*> Lettered(QWidget* window)
{
    QList<QWidget*> controls;
    if (!window)
        return controls;
    const QList<QWidget*> children = window->findChildren<QWidget*>();
    for (QWidget* child : children) {
        if (child->window() == window && child->isVisibleTo(window) && canCarry(child))
            controls.append(child);
    }
    return controls;
}

QString Caption(const QWidget* control)
{
    if (const auto* button = qobject_cast<const QAbstractButton*>(control))
        return button->text();
    if (const auto* group = qobject_cast<const QGroupBox*>(control))
        return group->title();
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    return {};
}

void Assign(QWidget* window)
{
    if (!window)
        return;
    QSet<QChar> titles;
    for (const QMenuBar* bar : window->findChildren<QMenuBar*>()) {
        if (bar->window() != window)
            continue;
        for (const QAction* title : bar->actions()) {
            const QChar letter = MenuMnemonics::Letter(title->text());
            if (!letter.isNull())
                titles.insert(letter);
        }
    }
    // Every control of the window, on every page, shown now or not: the
    // letters do not hang on the page shown first or the parts shown now.
    QList<Placed> controls;
    for (QWidget* child : window->findChildren<QWidget*>()) {
        if (child->window() == window && !isPutAway(child, window) && canCarry(child))
            controls.append({child, pagesOf(child, window)});
    }
    letterScope(controls, 0, titles);
}

void SetCaptions(QWidget* control, const QStringList& captions)
{
    if (!control)
        return;
    QStringList plain;
    for (const QString& caption : captions) {
        const QString one = MenuMnemonics::WithoutLetter(caption);
        if (!one.isEmpty() && !plain.contains(one))
            plain.append(one);
    }
    control->setProperty(kCaptions, plain);
}

void KeepAll()
{
    static QPointer<LetterKeeper> keeper;
    if (keeper || !qApp)
        return;
    keeper = new LetterKeeper(qApp);
    qApp->installEventFilter(keeper);
}

} // namespace ControlLetters
