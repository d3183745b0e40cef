#pragma once

#include <QColor>
#include <QFile>
#include <QFont>
#include <QList>
#include <QImage>
#include <QPainter>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QRect>
#include <QString>
#include <cstdio>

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

// A PDF written by hand whose page tree lists `pages` blank pages in one
// list of kids, with a cross-reference table; its /Count claims `claimed`
// pages (the true number when negative).
inline QByteArray ManyPagePdf(int pages, int claimed = -1)
{
    QByteArray out;
    out.reserve(qsizetype(pages) * 100 + 1024);
    out += "%PDF-1.4\n";
    QList<qsizetype> offsets;
    offsets.reserve(pages + 2);
    auto object = [&](const QByteArray& body) {
        offsets.append(out.size());
        out += QByteArray::number(offsets.size());
        out += " 0 obj\n";
        out += body;
        out += "\nendobj\n";
    };
    object("<< /Type /Catalog /Pages 2 0 R >>");
    QByteArray tree = "<< /Type /Pages /Count " + QByteArray::number(claimed < 0 ? pages : claimed) + " /Kids [";
    tree.reserve(qsizetype(pages) * 12 + 64);
    for (int i = 0; i < pages; ++i) {
        tree += QByteArray::number(3 + i);
        tree += " 0 R ";
    }
    tree += "] >>";
    object(tree);
    const QByteArray page = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 400] >>";
    for (int i = 0; i < pages; ++i)
        object(page);
    const qsizetype xref = out.size();
    out += "xref\n0 " + QByteArray::number(offsets.size() + 1) + "\n0000000000 65535 f \n";
    char entry[32];
    for (qsizetype at : offsets) {
        std::snprintf(entry, sizeof entry, "%010lld 00000 n \n", static_cast<long long>(at));
        out += entry;
    }
    out += "trailer\n<< /Size " + QByteArray::number(offsets.size() + 1) + " /Root 1 0 R >>\nstartxref\n"
           + QByteArray::number(xref) + "\n%%EOF\n";
    return out;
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
