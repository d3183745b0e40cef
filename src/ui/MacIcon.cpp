/*
 * Finds an icon for a file or a type code when constructed and shows it in a square of m_size
 * pixels. Draw, ContainsPoint and ToPicture all rely on shape for the picture, so what is drawn
 * and what can be hit agree. ToPicture keeps its result in m_icon, where a null pixmap means that
 * none is ready; a setter that changes a value must clear it, or the old picture would come back.
 */
#include "ui/MacIcon.h"

#include "core/RuntimeException.h"
#include "core/Trail.h"

#include <QApplication>
#include <QFileIconProvider>
#include <QImage>
#include <QPainter>
#include <QStyle>

MacIcon::MacIcon(const QFileInfo& item)
{
    Trail("MacIcon.MacIcon", [&] {
        // Only an empty path throws; a path at which nothing exists gives an empty icon.
        if (item.filePath().isEmpty())
            throw NilObjectException(QStringLiteral("MacIcon: no file item"));
        m_iconRef = GetIconRef(item);
    });
}

MacIcon::MacIcon(const QString& type)
{
    Trail("MacIcon.MacIcon", [&] { m_iconRef = GetIconRef(QStringLiteral("macs"), type); });
}

MacIcon::MacIcon(const QString& creator, const QString& type)
{
    Trail("MacIcon.MacIcon", [&] { m_iconRef = GetIconRef(creator, type); });
}

QIcon MacIcon::GetIconRef(const QFileInfo& item)
{
    return Trail("MacIcon.GetIconRef", [&] {
        if (!item.exists())
            return QIcon();
        // The program's own file is shown with the window icon, if one is set, instead of the icon
        // the system gives the file.
        if (item.absoluteFilePath() == QFileInfo(QCoreApplication::applicationFilePath()).absoluteFilePath()
            && !QApplication::windowIcon().isNull())
            return QApplication::windowIcon();
        return QFileIconProvider().icon(item);
    });
}

QIcon MacIcon::GetIconRef(const QString& creator, const QString& type)
{
    return Trail("MacIcon.GetIconRef", [&] {
        // The creator matches in any case, so "MACS" works, but "Note" as a type finds nothing.
        if (QString::compare(creator, QLatin1String("macs"), Qt::CaseInsensitive) != 0 || !QApplication::style())
            return QIcon();
        // Four-character codes are exact, as the system compares them.
        static const struct {
            const char* code;
            QStyle::StandardPixmap pixmap;
        } kTypes[] = {
            {"note", QStyle::SP_MessageBoxInformation},
            {"caut", QStyle::SP_MessageBoxWarning},
            {"stop", QStyle::SP_MessageBoxCritical},
            {"ques", QStyle::SP_MessageBoxQuestion},
            {"fldr", QStyle::SP_DirIcon},
            {"docu", QStyle::SP_FileIcon},
        };
        for (const auto& known : kTypes) {
            if (type == QLatin1String(known.code))
                return QApplication::style()->standardIcon(known.pixmap);
        }
        return QIcon();
    });
}

void MacIcon::Alignment(int value)
{
    Trail("MacIcon.Alignment", [&] {
        if (value == m_alignment)
            return;
        m_alignment = value;
        m_icon = QPixmap();
    });
}

void MacIcon::Background(int value)
{
    Trail("MacIcon.Background", [&] {
        if (value == m_background)
            return;
        m_background = value;
        m_icon = QPixmap();
    });
}

void MacIcon::Size(int value)
{
    Trail("MacIcon.Size", [&] {
        if (value == m_size)
            return;
        // Sizes below 1 become 1, so the square and the pixmaps never have a zero or negative
        // side.
        m_size = qMax(value, 1);
        m_icon = QPixmap();
    });
}

void MacIcon::Transform(int value)
{
    Trail("MacIcon.Transform", [&] {
        if (value == m_transform)
            return;
        m_transform = value;
        m_icon = QPixmap();
    });
}

QRect MacIcon::GetRect(int x, int y) const
{
    // Both corners belong to a QRect, hence the minus one: x = 10 with a size of 32 gives a right
    // edge of 41 and a width of 32.
    return QRect(QPoint(x, y), QPoint(x + m_size - 1, y + m_size - 1));
}

QPixmap MacIcon::shape() const
{
    // Just the selected bit is tested; other bits in m_transform do not alter the picture.
    const QIcon::Mode mode = (m_transform & kTransformSelected) ? QIcon::Selected : QIcon::Normal;
    QPixmap picture = m_iconRef.pixmap(QSize(m_size, m_size), 1.0, mode);
    // QIcon may return a smaller picture than asked for. At size 64, one of 32 x 16 is scaled to
    // 64 x 32, keeping its proportions.
    if (!picture.isNull() && picture.size() != QSize(m_size, m_size))
        picture = picture.scaled(m_size, m_size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return picture;
}

void MacIcon::Draw(QPainter& g, int x, int y) const
{
    Trail("MacIcon.Draw", [&] {
        if (!IsValid())
            return;
        const QPixmap picture = shape();
        const QRect square = GetRect(x, y);
        // Smaller pictures sit in the middle of the square.
        g.drawPixmap(square.x() + (square.width() - picture.width()) / 2,
                     square.y() + (square.height() - picture.height()) / 2, picture);
    });
}

bool MacIcon::ContainsPoint(int x, int y) const
{
    // Takes the icon as standing at 0, 0.
    return Trail("MacIcon.ContainsPoint", [&] { return ContainsPoint(0, 0, x, y); });
}

bool MacIcon::ContainsPoint(int left, int top, int x, int y) const
{
    return Trail("MacIcon.ContainsPoint", [&] {
        const QRect square = GetRect(left, top);
        if (!IsValid() || !square.contains(x, y))
            return false;
        const QImage image = shape().toImage();
        // Must centre exactly as Draw does. For a 64 x 32 picture in a square of 64 the offset is
        // 0, 16, so a point 10 below the top falls at -6 in the image and misses. Inside the
        // image, a fully transparent pixel misses too.
        const QPoint offset((square.width() - image.width()) / 2, (square.height() - image.height()) / 2);
        const QPoint inImage = QPoint(x - left, y - top) - offset;
        return image.valid(inImage) && qAlpha(image.pixel(inImage)) > 0;
    });
}

QPixmap MacIcon::ToPicture()
{
    return Trail("MacIcon.Operator_Convert", [&] {
        if (!m_icon.isNull())
            return m_icon;
        QPixmap picture(m_size, m_size);
        // Any background other than kWhiteBrush takes the palette's window colour.
        const QColor brush = m_background == kWhiteBrush ? QColor(Qt::white) : QApplication::palette().window().color();
        picture.fill(brush);
        {
            // The inner block ends the painter before the pixmap is copied into m_icon. An icon
            // that is not valid draws nothing, so the plain square is kept.
            QPainter g(&picture);
            Draw(g, 0, 0);
        }
        m_icon = picture;
        return m_icon;
    });
}
