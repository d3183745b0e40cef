/*
 * Paints the picture area and builds the version label for windows that show the application's
 * picture. Paint lays down the fill first, then either the installed picture or, when that image
 * is null, the application's name centred in bold.
 */
#include "ui/SplashArt.h"

#include "core/AppConstants.h"
#include "core/HoursAndMoney.h"
#include "core/SupportFolders.h"
#include "ui/DialogParts.h"

#include <QImage>
#include <QPainter>
#include <QVBoxLayout>

namespace SplashArt {

QColor Fill()
{
    return QColor(255, 255, 239);
}

QString Title(const QString& layoutTitle)
{
    QString title = layoutTitle;
    title.replace(QStringLiteral("Quillmark Manager"), AppConstants::kApplicationName());
    return title;
}

QLabel* MakeVersionLabel(QWidget* window)
{
    auto* label = new QLabel(window);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    DialogParts::UseSmallFont(label, true);
    label->setText(Globals::VersionString());
    // The top-right corner of the picture, 14 pixels in from its edges.
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 14, 14, 0);
    layout->addWidget(label, 0, Qt::AlignRight | Qt::AlignTop);
    // The stretch takes up the spare height below, which keeps the label at the top.
    layout->addStretch(1);
    return label;
}

void Paint(QPainter& painter, const QRect& area, int pictureHeight)
{
    painter.fillRect(area, Fill());
    const QImage art = Globals::AppSplashArt();
    if (!art.isNull()) {
        // A positive height crops: with 282 and an area 420 wide, the top-left 420 by 282 pixels
        // are copied one to one. Otherwise the whole picture is drawn at its own size.
        const int height = pictureHeight > 0 ? pictureHeight : art.height();
        const int width = pictureHeight > 0 ? area.width() : art.width();
        painter.drawImage(QPoint(0, 0), art, QRect(0, 0, width, height));
        return;
    }
    // No picture installed: the name stands in for it.
    QFont big = painter.font();
    big.setPointSize(22);
    big.setBold(true);
    painter.setFont(big);
    painter.setPen(QColor(60, 60, 90));
    painter.drawText(QRect(0, 0, painter.device()->width(), painter.device()->height()), Qt::AlignCenter,
                     AppConstants::kApplicationName());
}

} // namespace SplashArt
