#pragma once

#include <QColor>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QRect>
#include <QString>

// PDFs for the preview tests: each page shows its number in large black text
// ("1", "2", ...) whose top left lies at (72, 72 * page) points, on a page of
// 300 by 400 points without margins.
namespace PreviewTestFiles {

inline constexpr int kPageWidth = 300;
inline constexpr int kPageHeight = 400;

// Where page n's text lies, in page points (generous: the glyph sits inside).
inline QRect TextArea(int page)
{
    return QRect(72, 72 * page, 60, 60);
}

inline bool WritePdf(const QString& path, int pages)
{
    QPdfWriter writer(path);
    writer.setResolution(72);
    writer.setPageLayout(QPageLayout(QPageSize(QSizeF(kPageWidth, kPageHeight), QPageSize::Point),
                                     QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Point));
    QPainter painter(&writer);
    if (!painter.isActive())
        return false;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(48);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::black);
    for (int page = 1; page <= pages; ++page) {
        if (page > 1)
            writer.newPage();
        painter.drawText(TextArea(page), Qt::AlignLeft | Qt::AlignTop, QString::number(page));
    }
    return painter.end();
}

inline bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// The number of dark pixels (every channel below 100) in the area of the image.
inline int DarkPixels(const QImage& image, const QRect& area)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    int dark = 0;
    const QRect inside = area.intersected(rgb.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor c = rgb.pixelColor(x, y);
            dark += c.red() < 100 && c.green() < 100 && c.blue() < 100;
        }
    }
    return dark;
}

} // namespace PreviewTestFiles
