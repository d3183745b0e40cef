#include "ui/DialogParts.h"

#include <QApplication>
#include <QIcon>
#include <QLabel>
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

} // namespace DialogParts
