/*
 * Turns the log's text into a text file or printed pages. Both ways of saving go through writeLog,
 * which converts the text with SavedText and writes it as UTF-8; WriteFile reduces the outcome to
 * true or false, while SaveFailure builds a message from the cause. Print measures the lines
 * first, lets PlaceLines settle pages and baselines from the heights, and then draws the lines in
 * order.
 */
#include "ui/LogOutput.h"

#include "core/Trail.h"
#include "core/WriteFailure.h"

#include <QFontMetrics>
#include <QLocale>
#include <QPainter>
#include <QPrinter>
#include <QSaveFile>
#include <QStringList>
#include <climits>
#include <cstdlib>

namespace LogOutput {

QString SavedText(const QString& logText)
{
    QString saved = logText;
    // Seven spaces in a row become two tabs and one space.
    saved.replace(QStringLiteral("   "), QStringLiteral("\t"));
    return saved;
}

QString SuggestedName(const QString& title, const QDate& date)
{
    QString name = title + QStringLiteral(" (") + QLocale::system().toString(date, QLocale::ShortFormat)
        + QStringLiteral(").txt");
    // The title "Log" with the short date 3/4/25 gives "Log (3-4-25).txt".
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    return name;
}

namespace {

// Writes the file; the cause of a failure, empty when it was written.
QString writeLog(const QString& path, const QString& logText)
{
    // QSaveFile writes to a temporary file and replaces the target at commit, so each early return
    // leaves a file already at path as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return WriteFailure::CauseOfFile(file);
    const QByteArray bytes = SavedText(logText).toUtf8();
    if (file.write(bytes) != bytes.size()) {
        // Read before cancelling, so that the cause describes the failed write itself.
        const QString cause = WriteFailure::CauseOfFile(file);
        file.cancelWriting();
        return cause;
    }
    return WriteFailure::Commit(file);
}

} // namespace

bool WriteFile(const QString& path, const QString& logText)
{
    return Trail("LogWindow.SaveLog", [&] { return writeLog(path, logText).isEmpty(); });
}

QString SaveFailure(const QString& path, const QString& logText)
{
    return Trail("LogWindow.SaveLog", [&] {
        const QString cause = writeLog(path, logText);
        if (cause.isEmpty())
            return QString();
        return WriteFailure::Text(QStringLiteral("There is a problem saving the file."),
                                  {{QStringLiteral("log file"), path}}, cause, QStringLiteral("Nothing was saved."));
    });
}

QVector<Placement> PlaceLines(const QVector<int>& heights, int ascent, int printableHeight, int top)
{
    QVector<Placement> placed;
    placed.reserve(heights.size());
    int page = 1;
    int y = top;
    for (const int height : heights) {
        const int advance = height + ascent;
        // With heights of 10, an ascent of 8, a page height of 50 and a top of 5, each line
        // advances 18: baselines 5 and 23 fit, but at 41 only 9 remain, so the third line goes to
        // page 2 at 5. The test runs once per line, so a line taller than a page is still placed
        // and cannot loop.
        if (printableHeight - y < advance) {
            ++page;
            y = top;
        }
        placed.append({page, y});
        y += advance;
    }
    return placed;
}

bool Print(QPrinter& printer, const QString& logText)
{
    return Trail("LogWindow.PrintLog", [&] {
        QPainter painter;
        if (!painter.begin(&printer))
            return false;
        // The painter's origin is the printable area's top left; the margins
        // stand in for the distance from the paper's edge.
        const QRect paint = printer.pageLayout().paintRectPixels(printer.resolution());
        const int width = paint.width();
        const int height = paint.height();
        const int left = std::abs(paint.left());
        const int top = std::abs(paint.top());
        const QFontMetrics metrics = painter.fontMetrics();
        const int ascent = metrics.ascent();
        const int wrapWidth = std::max(1, width - 2 * left);

        const QStringList lines = logText.split(QLatin1Char('\n'));
        QVector<int> heights;
        heights.reserve(lines.size());
        for (const QString& line : lines)
            heights.append(metrics.boundingRect(QRect(0, 0, width, INT_MAX / 2), Qt::TextWordWrap, line).height());
        const QVector<Placement> placed = PlaceLines(heights, ascent, height, top);

        auto pageNumber = [&](int page) {
            painter.drawText(QPoint(width - left, height), QString::number(page));
        };
        int page = 1;
        pageNumber(page);
        for (int i = 0; i < lines.size(); ++i) {
            // Pages in placed never go down, so one pass forward is enough; a new page gets its
            // number before its first line.
            while (page < placed[i].page) {
                printer.newPage();
                pageNumber(++page);
            }
            // The box starts at the top of the text, hence the ascent taken off the baseline. Half
            // of INT_MAX leaves room to add the top without overflow.
            const QRect box(left, placed[i].baseline - ascent, wrapWidth, INT_MAX / 2);
            painter.drawText(box, Qt::TextWordWrap, lines[i]);
        }
        return painter.end();
    });
}

} // namespace LogOutput
