#pragma once

// Reads rendered PDFs from outside, through the poppler and qpdf tools.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QList>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace PdfCheck {

inline QString run(const QString& program, const QStringList& args, int* exitCode = nullptr)
{
    QProcess process;
    process.start(program, args);
    process.waitForFinished(120000);
    if (exitCode)
        *exitCode = process.exitCode();
    return QString::fromUtf8(process.readAllStandardOutput());
}

inline bool QpdfCheckPasses(const QString& file)
{
    int code = -1;
    run(QStringLiteral("qpdf"), {QStringLiteral("--check"), file}, &code);
    return code == 0;
}

inline QString Text(const QString& file, bool layout = true)
{
    QStringList args;
    if (layout)
        args << QStringLiteral("-layout");
    return run(QStringLiteral("pdftotext"), args << file << QStringLiteral("-"));
}

inline QString Info(const QString& file, const QString& key)
{
    const QString info = run(QStringLiteral("pdfinfo"), {file});
    const QRegularExpression line(QStringLiteral("^%1:\\s*(.*)$").arg(key), QRegularExpression::MultilineOption);
    return line.match(info).captured(1).trimmed();
}

inline int Pages(const QString& file)
{
    return Info(file, QStringLiteral("Pages")).toInt();
}

// The text of each page in turn, laid out as printed (pdftotext ends each
// page with a form feed).
inline QStringList PageTexts(const QString& file)
{
    QStringList pages = Text(file).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.back().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// Page page of a PDF file as poppler draws it at pixels (in folder for a
// moment); a null image when it could not.
inline QImage PageImage(const QString& file, int page, const QSize& pixels, const QString& folder)
{
    const QString stem = QDir(folder).filePath(QStringLiteral("poppler-page-%1").arg(page));
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page),
         QStringLiteral("-scale-to-x"), QString::number(pixels.width()), QStringLiteral("-scale-to-y"),
         QString::number(pixels.height()), QStringLiteral("-singlefile"), QStringLiteral("-png"), file, stem});
    QImage image(stem + QStringLiteral(".png"));
    QFile::remove(stem + QStringLiteral(".png"));
    return image;
}

// Of the inked pixels of one picture (darker than mid grey), the share that
// the other inks too within a pixel of the same place; 0 for a picture of
// little ink.
inline double InkMet(const QImage& ours, const QImage& theirs)
{
    const QImage a = ours.convertToFormat(QImage::Format_Grayscale8);
    const QImage b = theirs.convertToFormat(QImage::Format_Grayscale8);
    const auto inked = [](const QImage& image, int x, int y) {
        return x >= 0 && y >= 0 && x < image.width() && y < image.height() && image.constScanLine(y)[x] < 128;
    };
    qint64 ink = 0;
    qint64 met = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (!inked(a, x, y))
                continue;
            ++ink;
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx)
                    near = inked(b, x + dx, y + dy);
            met += near ? 1 : 0;
        }
    }
    return ink > 1000 ? double(met) / double(ink) : 0.0;
}

struct Word {
    int page;
    double xMin, yMin, xMax, yMax;
    QString text;
};

// Every word with its page (from 1) and box, in reading order.
inline QList<Word> Words(const QString& file)
{
    const QString html = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), file, QStringLiteral("-")});
    QList<Word> words;
    int page = 0;
    static const QRegularExpression token(
        QStringLiteral("<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    auto it = token.globalMatch(html);
    while (it.hasNext()) {
        const auto m = it.next();
        if (m.captured(0).startsWith(QStringLiteral("<page"))) {
            ++page;
            continue;
        }
        words.append({page, m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                      m.captured(4).toDouble(), m.captured(5)});
    }
    return words;
}

} // namespace PdfCheck
