#include "ui/DialogParts.h"

#include <QApplication>
#include <QDialog>
#include <QFont>
#include <QIcon>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QStyle>

namespace DialogParts {

QLabel* MakeIcon(QWidget* parent, const QRect& place)
{
    auto* icon = new QLabel(parent);
    icon->setGeometry(place);
    icon->setAlignment(Qt::AlignCenter);
    QIcon art = QApplication::windowIcon();
    if (art.isNull())
        art = QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation);
    const int side = std::min(place.width(), place.height()) - 14;
    icon->setPixmap(art.pixmap(side, side));
    return icon;
}

QPushButton* MakeButton(QWidget* parent, const QString& caption, int right, int top)
{
    auto* button = new QPushButton(caption, parent);
    constexpr int width = 82;
    constexpr int height = 26;
    button->setGeometry(right - width, top, width, height);
    return button;
}

void AttachModalTo(QDialog* dialog, QWidget* parent)
{
    if (parent) {
        dialog->setParent(parent, dialog->windowFlags() | Qt::Dialog);
        dialog->setWindowModality(Qt::WindowModal);
    } else {
        dialog->setWindowModality(Qt::ApplicationModal);
    }
}

void UseSmallFont(QWidget* widget, bool blackInk)
{
    // A pixel-sized font has no point size to scale; it is left as it is.
    QFont small = widget->font();
    if (small.pointSizeF() > 0) {
        small.setPointSizeF(small.pointSizeF() * 0.85);
        widget->setFont(small);
    }
    if (blackInk) {
        QPalette ink = widget->palette();
        ink.setColor(QPalette::WindowText, Qt::black);
        widget->setPalette(ink);
    }
}

} // namespace DialogParts
