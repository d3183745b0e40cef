#pragma once

#include "core/KeptUpTo.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <utility>

namespace DistinctCut {
class Names;
struct Among;
}

class QPaintDevice;
class QPainter;
class QTextLayout;

// How a text is set: its font (family, pixel size, bold, italic,
// underline), its colour, and the least height a line takes (0: none).
struct ReportTextStyle {
    QFont font;
    QColor color{Qt::black};
    int lineSpacing = 0;
};

// A text broken into lines. Line i covers text[ends[i-1] .. ends[i]) (line 0
// from 0) and is heights[i] whole points tall. The text is the caller's text
// with every line end (CR LF, CR, LF) made one LF.
struct ReportTextLines {
    QString text;
    QList<int> ends;
    QList<int> heights;
    std::shared_ptr<QTextLayout> layout;
    // The width of the text set as one line, in whole points (SingleLine).
    int width = 0;

    [[nodiscard]] int Count() const { return int(ends.size()); }
    [[nodiscard]] int Start(int line) const { return line <= 0 ? 0 : ends[line - 1]; }
    // The length of text covered by the first n lines.
    [[nodiscard]] int Covered(int n) const { return n <= 0 ? 0 : ends[std::min(n, Count()) - 1]; }
};

// Text measurement, line breaking and drawing for report pages. Text is
// laid out with QTextLayout on the device that draws it, so what fits when
// measured is what is drawn. Positions are page points, origin top left;
// every Double becomes whole points by truncation toward zero.
//
// Without a painter the object measures and breaks as usual and draws
// nothing: the counting pass runs the same routine that draws.
class ReportText {
public:
    explicit ReportText(QPaintDevice* device);

    // The font as this object sets it on its device. Texts measured and
    // drawn in a font given in this form share one lookup of the font's
    // letters, not one each; any other font gives the same lines.
    [[nodiscard]] QFont DeviceFont(const QFont& font) const;

    // The painter that draws onto the device; null draws nothing.
    void SetPainter(QPainter* painter) { m_painter = painter; }
    [[nodiscard]] QPainter* Painter() const { return m_painter; }

    // The height of the text broken at width: the sum of its lines' whole
    // ascent + descent; 0 for an empty text. Line spacing plays no part.
    [[nodiscard]] int StringHeight(const QString& text, int width, const QFont& font) const;
    // The width of the text set as one line, in whole points.
    [[nodiscard]] int StringWidth(const QString& text, const QFont& font) const;
    // The text set as one unbroken line, laid out once: its width (as
    // StringWidth measures it), its one line's height (as BreakLines gives
    // it) and the layout DrawLines draws it from. A text of no line end is
    // meant; an empty text gives no line.
    [[nodiscard]] ReportTextLines SingleLine(const QString& text, const QFont& font) const;
    // The height of a line of text in the font, as SingleLine sets a text
    // of the font's own letters: a one-line cell's height, whatever letters
    // it shows (one drawn from another font stands on the same line).
    [[nodiscard]] int LineHeight(const QFont& font) const;

    // Breaks the text at width. A line is as tall as its ascent + descent,
    // raised to lineSpacing. With heightLimit >= 0 a line is taken only while
    // the heights taken plus its own stay within the limit; with
    // lineLimit >= 0 breaking stops once that many lines are taken (a limit
    // of 0 still takes one line).
    [[nodiscard]] ReportTextLines BreakLines(const QString& text, const QFont& font, int width, int lineSpacing,
                                             int lineLimit = -1, int heightLimit = -1) const;

    // Draws lines first .. first + count - 1 of lines at x, the first
    // baseline at y, each further baseline one line height lower. With
    // bodyBottom set (body text), drawing stops after the line whose running
    // y passes it, and *stoppedAt receives that y. Returns the sum of the
    // heights of the lines drawn; *drawn the number of lines drawn.
    int DrawLines(const ReportTextLines& lines, int first, int count, int x, int y, const QColor& color,
                  const int* bodyBottom = nullptr, int* stoppedAt = nullptr, int* drawn = nullptr);

    // Draws the text as one line whose top is y, its baseline one font size
    // lower. Returns the height of the text set 5 points wider than itself.
    int DrawLine(const QString& text, int x, int top, const ReportTextStyle& style);
    // The line DrawLine draws: the text's first line, unbroken however wide.
    [[nodiscard]] ReportTextLines DrawnLine(const QString& text, const QFont& font) const;

    // A grid cell that wraps keeps this many points of its column clear.
    static constexpr int kCellClearance = 4;
    // A wrapping grid cell broken into the lines it prints as, within the
    // column's width less kCellClearance.
    [[nodiscard]] ReportTextLines WrappedCell(const QString& cell, const QFont& font, int columnWidth) const;
    // The height of the lines together.
    [[nodiscard]] static int LinesHeight(const ReportTextLines& lines);
    // The room below a grid row, before the next, for the report's column
    // text leading (0: none set) and font size.
    [[nodiscard]] static int GridRowGap(int leading, int fontSize);
    // The height a grid row takes, from its top to the next row's top: its
    // tallest cell, never less than lineHeight, and then the gap.
    [[nodiscard]] static int GridRowHeight(int tallestCell, int lineHeight, int gap);

    // Strokes a straight line of the width and colour.
    void DrawLineToPage(int x1, int y1, int x2, int y2, int width, const QColor& color);

    // The text with every line end (CR LF, CR, LF) made one LF.
    [[nodiscard]] static QString Normalized(const QString& text);

    // Whether the text is a number as reports show them (an amount, hours,
    // a quantity): a digit, and no letter but those of the currency symbol.
    // Such a text is never broken: a wrong part of it reads as another
    // number.
    [[nodiscard]] static bool IsNumber(const QString& text);
    // The same with the currency symbol given (trimmed), for a rendering
    // that took its preferences once.
    [[nodiscard]] static bool IsNumber(const QString& text, const QString& currencySymbol);
    // The text as a cell that shows one line shows it: its first line, tabs
    // as spaces. A line wider than width is cut inside (DistinctCut), "…"
    // where letters are left out and its end kept; a first line that more
    // lines follow ends in "…", so a cut never passes for the whole text.
    [[nodiscard]] QString OneLine(const QString& text, const QFont& font, int width) const;
    // That text set as SingleLine sets it. A text that fits is laid out
    // once, for its measure and its drawing.
    [[nodiscard]] ReportTextLines OneLineLaidOut(const QString& text, const QFont& font, int width) const;
    // The same for a text of one line ending in keptEnd, what tells it from
    // others that read alike (a code, or a matter's name after its
    // client's): the cut falls inside the text before keptEnd, which stays
    // whole after it while it leaves a third of the width or more to the
    // text before it; beyond that, that text keeps a third and keptEnd is
    // cut at its own end. An empty keptEnd, or one the text does not end
    // in, cuts the text as a whole.
    [[nodiscard]] QString OneLine(const QString& text, const QFont& font, int width, const QString& keptEnd) const;
    [[nodiscard]] ReportTextLines OneLineLaidOut(const QString& text, const QFont& font, int width,
                                                 const QString& keptEnd) const;
    // The same with kept ends each one the end of the one before (a
    // subtotal line's code and term, then its term): the longest the text
    // ends in that leaves the name its third, else the shortest it ends in.
    [[nodiscard]] QString OneLine(const QString& text, const QFont& font, int width,
                                  const QStringList& keptEnds) const;
    // The same cut among names (DistinctCut::CutAmong, with what stands
    // around the name in the text): it reads as no other of them.
    [[nodiscard]] QString OneLineAmong(const QString& text, const QFont& font, int width, const QStringList& keptEnds,
                                       const DistinctCut::Among& among) const;
    // One cell of cells cut together (OneLinesApart).
    struct OneLineCell {
        QString text;
        QFont font;
        int width = 0;
        QString keptEnd;
    };
    // The cells of a column shown together (the rows of a page), each set
    // as OneLineLaidOut sets it, except that cells whose texts differ never
    // read the same where their room lets them differ: each keeps more of
    // what tells it from the others (DistinctCut::CutApart).
    [[nodiscard]] QList<ReportTextLines> OneLinesApart(const QList<OneLineCell>& cells) const;
    // The same, each cell cut among names (DistinctCut::CutAmong): the
    // names the column can show anywhere (its list's, its grid's own) and
    // the cells' own texts, so a cell reads as no other name on any page
    // and a name is cut the same on every page. Without names, as
    // OneLinesApart.
    [[nodiscard]] QList<ReportTextLines> OneLinesAmong(const QList<OneLineCell>& cells,
                                                       const QList<const DistinctCut::Names*>& names) const;
    // The texts of cells (one list of a column's rows) a column's name
    // cuts are made among: those that are neither blank nor a number.
    [[nodiscard]] static std::shared_ptr<const DistinctCut::Names> NamesOfCells(const QStringList& cells);
    // The font, made smaller when needed, in which the text set as one line
    // is at most width wide; the font itself when it fits or width is not
    // above 0. naturalWidth, when known (not below 0), is the text's width
    // in font, so it is not measured again.
    [[nodiscard]] QFont FittedFont(const QString& text, const QFont& font, int width, int naturalWidth = -1) const;

private:
    // Of keptEnds, the one OneLine keeps for the text.
    [[nodiscard]] QString keptEndOf(const QString& text, const QFont& font, int width,
                                    const QStringList& keptEnds) const;
    // A text's width in whole points as SingleLine sets it in the font.
    [[nodiscard]] std::function<double(const QString&, qsizetype)> measureIn(const QFont& font) const;
    // Where a text's letters end as SingleLine sets it in the font
    // (DistinctCut::Positions).
    [[nodiscard]] std::function<QList<double>(const QString&, qsizetype)> placesIn(const QFont& font) const;
    // The widths of texts set as one line in one font, as SingleLine gives
    // them: measured on one layout kept for the font and set again for each
    // text, and kept by text. A cut measures many starts and ends of a text
    // that are never drawn: they neither take a layout each nor push the
    // page's drawn texts out of the texts kept.
    struct WidthsInFont;
    [[nodiscard]] WidthsInFont& widthsIn(const QFont& font) const;
    [[nodiscard]] std::shared_ptr<QTextLayout> layoutFor(const QString& text, const QFont& font) const;
    // The start of first (one line, set as line) that fits width with the
    // sign that shows it is cut, set as SingleLine sets it.
    [[nodiscard]] ReportTextLines cutToWidth(const QString& first, const ReportTextLines& line, const QFont& font,
                                             int width) const;
    // The unrounded width of a short text set as one line (as SingleLine
    // sets and keeps it).
    [[nodiscard]] double naturalWidth(const QString& text, const QFont& font) const;

    // The text set as one line, as SingleLine gives it, from the texts
    // kept: valid until the next text is set.
    [[nodiscard]] const ReportTextLines& keptSingleLine(const QString& text, const QFont& font) const;
    // A text of one line (ended where it shows) laid out as one line.
    [[nodiscard]] ReportTextLines singleLineOf(const QString& text, const QFont& font) const;

    QPaintDevice* m_device;
    QPainter* m_painter = nullptr;
    mutable QHash<QFont, int> m_lineHeights;
    // The texts set as one line lately, by text and font (SingleLine).
    mutable KeptUpTo<std::pair<QString, QFont>, ReportTextLines, 512> m_singleLines;
    // The heights StringHeight gave lately, by text, width and font: a
    // page's labels and fields, and the line of "My" every item's spacing
    // is measured by, are measured again and again in the same fonts.
    struct HeightKey {
        QString text;
        int width = 0;
        QFont font;
        bool operator==(const HeightKey&) const = default;
        friend size_t qHash(const HeightKey& key, size_t seed = 0) noexcept
        {
            return qHashMulti(seed, key.text, key.width, key.font);
        }
    };
    mutable KeptUpTo<HeightKey, int, 1024> m_heights;
    // The lines DrawnLine set lately, by text and font, drawn from the same
    // layouts wherever the text shows again.
    mutable KeptUpTo<std::pair<QString, QFont>, ReportTextLines, 512> m_drawnLines;
    mutable QHash<QFont, std::shared_ptr<WidthsInFont>> m_widths;
};
