/*
 * Builds the common pieces of dialogs and handles how they open, where they stand, how large they
 * are and which field gets the focus. The functions keep no state between calls: they work on the
 * widgets handed to them, and PlaceEditor on the caller's two kept coordinates. OpenModal falls
 * back on OpeningWindow when it gets no opener. The sizing helpers read minimum sizes, so a
 * label's minimum width has to be set before FitWrappedLabel, and that call belongs before
 * FitToLayout.
 */
#include "ui/DialogParts.h"

#include "core/Trail.h"

#include "ui/WindowPlacement.h"

#include <QApplication>
#include <QKeyEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFont>
#include <QIcon>
#include <QLabel>
#include <QBoxLayout>
#include <QLayout>
#include <QPalette>
#include <QPushButton>
#include <QStyle>

namespace DialogParts {

QLabel* MakeIcon(QWidget* parent, const QSize& box)
{
    auto* icon = new QLabel(parent);
    icon->setFixedSize(box);
    icon->setAlignment(Qt::AlignCenter);
    QIcon art = QApplication::windowIcon();
    if (art.isNull())
        art = QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation);
    // A box of 84 x 78 gives an icon of 64 pixels.
    const int side = std::min(box.width(), box.height()) - 14;
    icon->setPixmap(art.pixmap(side, side));
    return icon;
}

QPushButton* MakeButton(QWidget* parent, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    // Not a minimum width: an explicit minimum would override the width a
    // longer caption or a larger font asks for.
    button->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    return button;
}

void AttachModalTo(QDialog* dialog, QWidget* parent)
{
    if (parent) {
        // The flags are passed along because setParent without them would turn the dialog into a
        // plain child drawn inside the parent.
        dialog->setParent(parent, dialog->windowFlags() | Qt::Dialog);
        dialog->setWindowModality(Qt::WindowModal);
    } else {
        dialog->setWindowModality(Qt::ApplicationModal);
    }
}

void OpenModal(QDialog* dialog, QWidget* opener)
{
    Trail("DialogParts.OpenModal", [&] {
        QWidget* over = opener ? opener->window() : OpeningWindow();
        // The dialog may itself be the active window, and a widget cannot be its own parent.
        if (over == dialog)
            over = nullptr;
        // Reparenting hides a widget and resets its place, so it is done only when the parent
        // really changes.
        if (over && dialog->parentWidget() != over)
            dialog->setParent(over, dialog->windowFlags() | Qt::Dialog);
        if (!over) {
            // A window-modal dialog without a window under it would block
            // nothing.
            dialog->setWindowModality(Qt::ApplicationModal);
            dialog->show();
            return;
        }
        // open() makes the dialog window-modal itself and returns at once; the result comes later
        // through the dialog's signals.
        dialog->open();
    });
}

void UseSmallFont(QWidget* widget, bool blackInk)
{
    // A pixel-sized font has no point size to scale; it is left as it is.
    QFont small = widget->font();
    if (small.pointSizeF() > 0) {
        // 10 points become 8.5.
        small.setPointSizeF(small.pointSizeF() * 0.85);
        widget->setFont(small);
    }
    if (blackInk) {
        QPalette ink = widget->palette();
        ink.setColor(QPalette::WindowText, Qt::black);
        widget->setPalette(ink);
    }
}

void FitWrappedLabel(QLabel* label, int floor)
{
    // With no minimum width set, the height is worked out for a width of 1 pixel.
    const int width = std::max(label->minimumWidth(), 1);
    label->setMinimumHeight(std::max(floor, label->heightForWidth(width)));
}

void FitToLayout(QWidget* window)
{
    QLayout* layout = window->layout();
    if (layout) {
        // Drops the cached size hints, so the size below is measured from the present content and
        // fonts.
        layout->invalidate();
        layout->activate();
    }
    // The larger value wins in each direction: a hint of 300 x 180 and a minimum of 320 x 150 give
    // 320 x 180.
    window->resize(window->minimumSizeHint().expandedTo(window->minimumSize()));
    // A hidden window lays its children out at once too, not when shown.
    if (layout) {
        layout->invalidate();
        layout->activate();
    }
}

QBoxLayout* IconAndPromptRow(QWidget* icon, QWidget* prompt, int promptTop)
{
    // The row is made without a parent; the caller has to add it to a layout, which then owns it.
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 20, 0);
    row->setSpacing(12);
    row->addWidget(icon, 0, Qt::AlignTop);
    auto* promptColumn = new QVBoxLayout;
    promptColumn->setContentsMargins(0, promptTop, 0, 0);
    promptColumn->addWidget(prompt);
    row->addLayout(promptColumn, 1);
    return row;
}

QDialogButtonBox* OkCancelButtons(QDialog* dialog)
{
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

} // namespace DialogParts

namespace DialogParts {

void MarkRequired(QLabel* label, bool required)
{
    static const QString mark = QStringLiteral(" *");
    QString text = label->text();
    // An old mark comes off first, so marking "Name *" again leaves one mark, not two.
    if (text.endsWith(mark))
        text.chop(mark.size());
    label->setText(required ? text + mark : text);
    label->setToolTip(required ? QStringLiteral("Required") : QString());
}

bool RefusedByDigitsOnly(const QKeyEvent& event)
{
    const QString typed = event.text();
    if (typed.isEmpty() || typed.at(0).unicode() < 32 || typed.at(0).unicode() == 127)
        return false;
    // One keystroke may carry several characters, and a single non-digit among them refuses it
    // all.
    for (const QChar c : typed) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return true;
    }
    return false;
}

QWidget* OpeningWindow()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

void PlaceEditor(QWidget* editor, int& keptLeft, int& keptTop, int firstPlace)
{
    const QWidget* opener = editor->parentWidget() ? editor->parentWidget()->window() : nullptr;
    // Both coordinates at 0 mean no kept place. They stay 0 in this branch, so the editor is
    // centred again next time unless the caller stores a place.
    if (keptLeft == 0 && keptTop == 0 && opener && opener->isVisible()) {
        // An editor that was never given a size has to get its natural one first, or the centring
        // would use the wrong frame.
        if (!editor->testAttribute(Qt::WA_Resized))
            editor->adjustSize();
        WindowPlacement::PlaceAt(*editor, WindowPlacement::CentredOver(WindowPlacement::CurrentScreens(),
                                                                        WindowPlacement::KeptFrame(*opener),
                                                                        WindowPlacement::KeptFrame(*editor).size()));
        return;
    }
    // Each coordinate is judged alone: a kept (0, 300) with firstPlace 40 opens at (40, 300).
    if (keptLeft == 0)
        keptLeft = firstPlace;
    if (keptTop == 0)
        keptTop = firstPlace;
    WindowPlacement::PlaceAt(*editor, QPoint(keptLeft, keptTop));
}

void FocusFirstEmpty(const std::vector<std::pair<QWidget*, bool>>& fields)
{
    QWidget* first = nullptr;
    for (const auto& [field, empty] : fields) {
        // isVisibleTo also holds for fields of a window that is not shown yet, so this works
        // before the window opens.
        if (!field || !field->isEnabled() || !field->isVisibleTo(field->window()))
            continue;
        if (empty) {
            field->setFocus(Qt::OtherFocusReason);
            return;
        }
        // Remembered as the fallback for when no usable field is empty.
        if (!first)
            first = field;
    }
    if (first)
        first->setFocus(Qt::OtherFocusReason);
}

} // namespace DialogParts
