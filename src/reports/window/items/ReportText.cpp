#include "reports/window/items/ReportText.h"

#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/DistinctCut.h"
#include "reports/window/items/ReportPoints.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <array>
#include <cmath>

namespace {

int wholePoints(double value)
{
    return ReportPoints::Whole(value);
}

// One LF for every line end, so that offsets into the text are offsets into
// what the layout holds.
QString oneLineEnd(const QString& text)
{
    if (!text.contains(QLatin1Char('\r')))
        return text;
    QString out = text;
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return out;
}

// The font as text is set on report pages: glyph for letter, so that "fi"
// stays two letters for whoever searches or copies the text, and widths are
// those of the letters drawn.
QFont unshaped(const QFont& font)
{
    QFont out = font;
    out.setStyleStrategy(QFont::StyleStrategy(out.styleStrategy() | QFont::PreferNoShaping));
    return out;
}

// A tab inside a value shows as a space: it has no stop to go to in a cell.
QString tabsAsSpaces(const QString& text)
{
    if (!text.contains(QLatin1Char('\t')))
        return text;
    QString out = text;
    out.replace(QLatin1Char('\t'), QLatin1Char(' '));
    return out;
}

} // namespace

struct ReportText::WidthsInFont {
    // As many widths as a few pages' cuts measure.
    static constexpr qsizetype kKept = 2048;
    QTextLayout layout;
    QFontMetricsF metrics;
    // The advances of the letters below 128 asked for so far (none: below 0).
    std::array<double, 128> asciiAdvances;
    QHash<QString, int> widths;

    WidthsInFont(const QFont& font, QPaintDevice* device)
        : layout(QString(), unshaped(font), device), metrics(unshaped(font), device)
    {
        asciiAdvances.fill(-1);
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        option.setUseDesignMetrics(true);
        layout.setTextOption(option);
    }

    // The text's width as SingleLine sets it: the same layout, made anew
    // for the text.
    int Of(const QString& text)
    {
        const QString line = oneLineEnd(text);
        if (line.isEmpty())
            return 0;
        if (const auto known = widths.constFind(line); known != widths.cend())
            return *known;
        if (widths.size() >= kKept)
            widths.clear();
        layout.setText(tabsAsSpaces(line));
        layout.beginLayout();
        QTextLine set = layout.createLine();
        int width = 0;
        if (set.isValid()) {
            set.setNumColumns(int(line.size()));
            set.setPosition(QPointF(0, 0));
            width = wholePoints(set.naturalTextWidth());
        }
        layout.endLayout();
        widths.insert(line, width);
        return width;
    }

    double advanceOf(QChar c)
    {
        if (c.unicode() >= asciiAdvances.size())
            return metrics.horizontalAdvance(c);
        double& advance = asciiAdvances[c.unicode()];
        if (advance < 0)
            advance = metrics.horizontalAdvance(c);
        return advance;
    }

    // About where the text's letters end as Of sets it, from its start: the
    // font's advance of each letter added up, which leaves out how letters
    // set beside each other move. None for a text that is not set left to
    // right, or that Of would set otherwise than as it is (tabs or line ends
    // in it).
    QList<double> Places(const QString& text)
    {
        QList<double> places;
        if (text.isEmpty())
            return places;
        places.reserve(text.size() + 1);
        places.append(0);
        double x = 0;
        for (qsizetype at = 0; at < text.size(); ++at) {
            const QChar c = text.at(at);
            switch (c.direction()) {
            case QChar::DirR:
            case QChar::DirAL:
            case QChar::DirAN:
            case QChar::DirRLE:
            case QChar::DirRLO:
            case QChar::DirRLI:
            case QChar::DirLRE:
            case QChar::DirLRO:
            case QChar::DirLRI:
            case QChar::DirFSI:
            case QChar::DirPDF:
            case QChar::DirPDI:
                return {};
            default:
                break;
            }
            if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
                return {};
            // A letter written as two code units ends after its second.
            if (c.isHighSurrogate() && at + 1 < text.size()) {
                places.append(x);
                x += metrics.horizontalAdvance(text.mid(at, 2));
                places.append(x);
                ++at;
                continue;
            }
            x += advanceOf(c);
            places.append(x);
        }
        return places;
    }
};

ReportText::ReportText(QPaintDevice* device) : m_device(device) {}

ReportText::WidthsInFont& ReportText::widthsIn(const QFont& font) const
{
    auto found = m_widths.find(font);
    if (found == m_widths.end())
        found = m_widths.insert(font, std::make_shared<WidthsInFont>(font, m_device));
    return **found;
}

QFont ReportText::DeviceFont(const QFont& font) const
{
    // A layout takes its font for its device's resolution, as a font of its
    // own unless the font already is for that resolution.
    return m_device ? QFont(unshaped(font), m_device) : unshaped(font);
}

QString ReportText::Normalized(const QString& text)
{
    return oneLineEnd(text);
}

std::shared_ptr<QTextLayout> ReportText::layoutFor(const QString& text, const QFont& font) const
{
    // The layout shows a line end as a forced break; the LF itself stays in
    // the text so that offsets match the caller's text.
    QString shown = tabsAsSpaces(text);
    shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
    auto layout = std::make_shared<QTextLayout>(shown, unshaped(font), m_device);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setUseDesignMetrics(true);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    return layout;
}

ReportTextLines ReportText::BreakLines(const QString& text, const QFont& font, int width, int lineSpacing,
                                       int lineLimit, int heightLimit) const
{
    ReportTextLines lines;
    lines.text = oneLineEnd(text);
    if (lines.text.isEmpty())
        return lines;
    lines.layout = layoutFor(lines.text, font);
    QTextLayout& layout = *lines.layout;
    double total = 0;
    layout.beginLayout();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(std::max(0, width));
        const int end = line.textStart() + line.textLength();
        if (end <= line.textStart())
            break;
        const double height = std::max(line.ascent() + line.descent(), double(lineSpacing));
        if (heightLimit >= 0 && heightLimit < total + height)
            break;
        line.setPosition(QPointF(0, 0));
        lines.ends.append(end);
        lines.heights.append(wholePoints(height));
        total += wholePoints(height);
        if (lineLimit >= 0 && lines.Count() >= std::max(1, lineLimit))
            break;
    }
    layout.endLayout();
    return lines;
}

int ReportText::StringHeight(const QString& text, int width, const QFont& font) const
{
    if (text.isEmpty())
        return 0;
    return m_heights.Of({text, width, font}, [&] { return LinesHeight(BreakLines(text, font, width, 0)); });
}

int ReportText::StringWidth(const QString& text, const QFont& font) const
{
    return keptSingleLine(text, font).width;
}

ReportTextLines ReportText::SingleLine(const QString& text, const QFont& font) const
{
    if (text.isEmpty()) {
        ReportTextLines none;
        none.text = text;
        return none;
    }
    return keptSingleLine(text, font);
}

const ReportTextLines& ReportText::keptSingleLine(const QString& text, const QFont& font) const
{
    static const ReportTextLines kNoLine;
    if (text.isEmpty())
        return kNoLine;
    // A page sets the same texts many times over (a category, a name, an
    // amount): each is laid out once and drawn from that layout wherever it
    // shows, a page's worth of them kept at a time.
    const QString oneLine = oneLineEnd(text);
    return m_singleLines.Of({oneLine, font}, [&] { return singleLineOf(oneLine, font); });
}

ReportTextLines ReportText::singleLineOf(const QString& text, const QFont& font) const
{
    ReportTextLines lines;
    lines.text = text;
    auto layout = std::make_shared<QTextLayout>(tabsAsSpaces(lines.text), unshaped(font), m_device);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setUseDesignMetrics(true);
    layout->setTextOption(option);
    // Kept after the layout ends: the line is drawn from it.
    layout->setCacheEnabled(true);
    layout->beginLayout();
    QTextLine line = layout->createLine();
    if (line.isValid()) {
        line.setNumColumns(int(lines.text.size()));
        line.setPosition(QPointF(0, 0));
        lines.width = wholePoints(line.naturalTextWidth());
        lines.ends.append(int(lines.text.size()));
        lines.heights.append(wholePoints(line.ascent() + line.descent()));
    }
    layout->endLayout();
    lines.layout = std::move(layout);
    return lines;
}

int ReportText::DrawLines(const ReportTextLines& lines, int first, int count, int x, int y, const QColor& color,
                          const int* bodyBottom, int* stoppedAt, int* drawn)
{
    int sum = 0;
    int n = 0;
    int baseline = y;
    const int last = std::min(lines.Count(), first + count);
    if (m_painter)
        m_painter->setPen(color);
    for (int i = std::max(0, first); i < last; ++i) {
        const int height = lines.heights[i];
        if (m_painter && lines.layout) {
            const QTextLine line = lines.layout->lineAt(i);
            line.draw(m_painter, QPointF(x, baseline - line.ascent()));
        }
        sum += height;
        ++n;
        baseline += height;
        if (bodyBottom && *bodyBottom < baseline) {
            if (stoppedAt)
                *stoppedAt = baseline;
            break;
        }
    }
    if (drawn)
        *drawn = n;
    return sum;
}

int ReportText::LineHeight(const QFont& font) const
{
    if (const auto known = m_lineHeights.constFind(font); known != m_lineHeights.cend())
        return known.value();
    const ReportTextLines line = SingleLine(QStringLiteral("My"), font);
    const int height = line.heights.value(0);
    m_lineHeights.insert(font, height);
    return height;
}

ReportTextLines ReportText::DrawnLine(const QString& text, const QFont& font) const
{
    // A page's labels and the fields of its groups' headings are set again
    // and again in the same fonts: each is laid out once.
    return m_drawnLines.Of({text, font}, [&] {
        return BreakLines(oneLineEnd(text).section(QLatin1Char('\n'), 0, 0), font, 1 << 20, 0, 1);
    });
}

ReportTextLines ReportText::WrappedCell(const QString& cell, const QFont& font, int columnWidth) const
{
    return BreakLines(cell, font, columnWidth - kCellClearance, 0);
}

int ReportText::LinesHeight(const ReportTextLines& lines)
{
    int height = 0;
    for (const int h : lines.heights)
        height += h;
    return height;
}

int ReportText::GridRowGap(int leading, int fontSize)
{
    return leading == 0 ? wholePoints(fontSize * 1.2) : leading - fontSize;
}

int ReportText::GridRowHeight(int tallestCell, int lineHeight, int gap)
{
    return std::max(tallestCell, lineHeight) + gap;
}

int ReportText::DrawLine(const QString& text, int x, int top, const ReportTextStyle& style)
{
    const ReportTextLines lines = DrawnLine(text, style.font);
    if (m_painter && lines.layout && lines.Count() > 0) {
        m_painter->setPen(style.color);
        const QTextLine line = lines.layout->lineAt(0);
        const int size = style.font.pixelSize() > 0 ? style.font.pixelSize() : wholePoints(style.font.pointSizeF());
        const int baseline = top + size;
        line.draw(m_painter, QPointF(x, baseline - line.ascent()));
    }
    // A text of one line, set 5 points wider than itself, is that line.
    if (!text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return lines.Count() > 0 ? lines.heights[0] : 0;
    return StringHeight(text, StringWidth(text, style.font) + 5, style.font);
}

void ReportText::DrawLineToPage(int x1, int y1, int x2, int y2, int width, const QColor& color)
{
    if (!m_painter)
        return;
    QPen pen(color);
    pen.setWidth(std::max(0, width));
    pen.setCapStyle(Qt::FlatCap);
    m_painter->setPen(pen);
    m_painter->drawLine(QPoint(x1, y1), QPoint(x2, y2));
}

QString ReportText::OneLine(const QString& text, const QFont& font, int width) const
{
    return OneLineLaidOut(text, font, width).text;
}

ReportTextLines ReportText::OneLineLaidOut(const QString& text, const QFont& font, int width) const
{
    return OneLineLaidOut(text, font, width, QString());
}

QString ReportText::OneLine(const QString& text, const QFont& font, int width, const QString& keptEnd) const
{
    return OneLineLaidOut(text, font, width, keptEnd).text;
}

QString ReportText::keptEndOf(const QString& text, const QFont& font, int width, const QStringList& keptEnds) const
{
    const QString whole = tabsAsSpaces(oneLineEnd(text));
    QString last;
    for (const QString& keptEnd : keptEnds) {
        const QString end = tabsAsSpaces(keptEnd);
        if (end.isEmpty() || !whole.endsWith(end))
            continue;
        last = keptEnd;
        if (SingleLine(end, font).width <= width - std::max(1, width / 3))
            break;
    }
    return last;
}

QString ReportText::OneLine(const QString& text, const QFont& font, int width, const QStringList& keptEnds) const
{
    return OneLine(text, font, width, keptEndOf(text, font, width, keptEnds));
}

QString ReportText::OneLineAmong(const QString& text, const QFont& font, int width, const QStringList& keptEnds,
                                 const DistinctCut::Among& among) const
{
    const QString keptEnd = keptEndOf(text, font, width, keptEnds);
    const QString whole = tabsAsSpaces(oneLineEnd(text));
    const QString first = whole.section(QLatin1Char('\n'), 0, 0);
    const bool more = first.size() < whole.size() && !whole.mid(first.size()).trimmed().isEmpty();
    if (more || width <= 0 || SingleLine(first, font).width <= width)
        return OneLine(text, font, width, keptEnd);
    return DistinctCut::CutAmong({first, double(width), tabsAsSpaces(keptEnd)}, measureIn(font), among,
                                 placesIn(font));
}

ReportTextLines ReportText::OneLineLaidOut(const QString& text, const QFont& font, int width,
                                           const QString& keptEnd) const
{
    const QString whole = tabsAsSpaces(oneLineEnd(text));
    const QString first = whole.section(QLatin1Char('\n'), 0, 0);
    const bool more = first.size() < whole.size() && !whole.mid(first.size()).trimmed().isEmpty();
    ReportTextLines line = SingleLine(first, font);
    if (!more && (width <= 0 || line.width <= width))
        return line;
    // A cell of more lines shows its first, cut at its end: the sign tells
    // that more follows.
    if (more)
        return cutToWidth(first, line, font, width);
    return SingleLine(DistinctCut::Cut(first, width, measureIn(font), tabsAsSpaces(keptEnd), placesIn(font)), font);
}

QList<ReportTextLines> ReportText::OneLinesApart(const QList<OneLineCell>& cells) const
{
    QList<ReportTextLines> shown(cells.size());
    QList<DistinctCut::Item> items;
    QList<qsizetype> itemCell;
    QList<QFont> fonts;
    for (qsizetype i = 0; i < cells.size(); ++i) {
        const OneLineCell& cell = cells.at(i);
        const QString whole = tabsAsSpaces(oneLineEnd(cell.text));
        const QString first = whole.section(QLatin1Char('\n'), 0, 0);
        if (first.size() < whole.size() && !whole.mid(first.size()).trimmed().isEmpty()) {
            shown[i] = OneLineLaidOut(cell.text, cell.font, cell.width, cell.keptEnd);
            continue;
        }
        items.append({first, double(cell.width), tabsAsSpaces(cell.keptEnd)});
        itemCell << i;
        fonts << cell.font;
    }
    QList<WidthsInFont*> widths;
    widths.reserve(fonts.size());
    for (const QFont& font : std::as_const(fonts))
        widths << &widthsIn(font);
    const QStringList cut = DistinctCut::CutApart(
        items, [&](const QString& text, qsizetype item) { return double(widths.at(item)->Of(text)); },
        [&](const QString& text, qsizetype item) { return widths.at(item)->Places(text); });
    for (qsizetype k = 0; k < cut.size(); ++k)
        shown[itemCell.at(k)] = SingleLine(cut.at(k), fonts.at(k));
    return shown;
}

QList<ReportTextLines> ReportText::OneLinesAmong(const QList<OneLineCell>& cells,
                                                 const QList<const DistinctCut::Names*>& names) const
{
    if (std::none_of(names.cbegin(), names.cend(), [](const DistinctCut::Names* n) { return n && !n->IsEmpty(); }))
        return OneLinesApart(cells);
    QList<ReportTextLines> shown(cells.size());
    QStringList firsts;
    for (const OneLineCell& cell : cells)
        firsts << tabsAsSpaces(oneLineEnd(cell.text)).section(QLatin1Char('\n'), 0, 0);
    const DistinctCut::Names page(firsts);
    DistinctCut::Among among{names, {}, {}};
    among.names << &page;
    for (qsizetype i = 0; i < cells.size(); ++i) {
        const OneLineCell& cell = cells.at(i);
        const QString whole = tabsAsSpaces(oneLineEnd(cell.text));
        const QString& first = firsts.at(i);
        if (first.size() < whole.size() && !whole.mid(first.size()).trimmed().isEmpty()) {
            shown[i] = OneLineLaidOut(cell.text, cell.font, cell.width, cell.keptEnd);
            continue;
        }
        const QString cut = DistinctCut::CutAmong({first, double(cell.width), tabsAsSpaces(cell.keptEnd)},
                                                  measureIn(cell.font), among, placesIn(cell.font));
        shown[i] = SingleLine(cut, cell.font);
    }
    return shown;
}

std::shared_ptr<const DistinctCut::Names> ReportText::NamesOfCells(const QStringList& cells)
{
    QStringList names;
    for (const QString& cell : cells)
        if (!cell.trimmed().isEmpty() && !IsNumber(cell))
            names << cell;
    return std::make_shared<const DistinctCut::Names>(names);
}

DistinctCut::Measure ReportText::measureIn(const QFont& font) const
{
    WidthsInFont* widths = &widthsIn(font);
    return [widths](const QString& text, qsizetype) { return double(widths->Of(text)); };
}

DistinctCut::Positions ReportText::placesIn(const QFont& font) const
{
    WidthsInFont* widths = &widthsIn(font);
    return [widths](const QString& text, qsizetype) { return widths->Places(text); };
}

ReportTextLines ReportText::cutToWidth(const QString& first, const ReportTextLines& line, const QFont& font,
                                       int width) const
{
    // The longest start of the line that fits with the sign after it, cut
    // back to whole letters and without the spaces before the sign.
    const QString sign(QChar(0x2026));
    ReportTextLines kept;
    qsizetype keptLength = -1;
    const auto set = [&](qsizetype length) { return SingleLine(first.left(length).trimmed() + sign, font); };
    const auto fits = [&](qsizetype length) {
        ReportTextLines laid = set(length);
        if (width > 0 && laid.width > width)
            return false;
        kept = std::move(laid);
        keptLength = length;
        return true;
    };
    const auto result = [&](qsizetype length) {
        if (length > 0 && length < first.size() && first.at(length - 1).isHighSurrogate())
            --length;
        return length == keptLength ? kept : set(length);
    };
    if (width <= 0)
        return result(first.size());
    // The widths of the line's starts are read off the line's own layout,
    // with the sign's width added; the start found so is set to see that it
    // fits and the next longer one does not. Letters set closer or wider in
    // pairs than apart move the start found by a letter or two; further than
    // that, the starts are halved as they are set.
    if (line.layout && line.layout->lineCount() > 0) {
        const QTextLine laid = line.layout->lineAt(0);
        const double signWidth = naturalWidth(sign, font);
        qsizetype lead = 0;
        while (lead < first.size() && first.at(lead).isSpace())
            ++lead;
        const auto guessed = [&](qsizetype length) {
            qsizetype end = length;
            while (end > lead && first.at(end - 1).isSpace())
                --end;
            const double start = end > lead ? std::abs(laid.cursorToX(int(end)) - laid.cursorToX(int(lead))) : 0;
            return wholePoints(start + signWidth) <= width;
        };
        qsizetype low = 0;
        qsizetype high = first.size();
        while (low < high) {
            const qsizetype mid = (low + high + 1) / 2;
            if (guessed(mid))
                low = mid;
            else
                high = mid - 1;
        }
        constexpr int kSteps = 2;
        if (low == 0 || fits(low)) {
            for (int step = 0; step <= kSteps; ++step, ++low) {
                if (low >= first.size() || !fits(low + 1))
                    return result(low);
            }
        } else {
            for (int step = 0; step < kSteps && low > 0; ++step) {
                if (fits(--low))
                    return result(low);
            }
        }
    }
    qsizetype low = 0;
    qsizetype high = first.size();
    while (low < high) {
        const qsizetype mid = (low + high + 1) / 2;
        if (fits(mid))
            low = mid;
        else
            high = mid - 1;
    }
    return result(low);
}

double ReportText::naturalWidth(const QString& text, const QFont& font) const
{
    const ReportTextLines line = SingleLine(text, font);
    return line.layout && line.layout->lineCount() > 0 ? line.layout->lineAt(0).naturalTextWidth() : 0;
}

bool ReportText::IsNumber(const QString& text)
{
    return IsNumber(text, Prefs::StringPrefs(Prefs::kCurrencySymbol).trimmed());
}

bool ReportText::IsNumber(const QString& text, const QString& symbol)
{
    QString rest = text.trimmed();
    if (!symbol.isEmpty())
        rest.remove(symbol);
    bool digit = false;
    for (const QChar c : std::as_const(rest)) {
        if (c.isLetter())
            return false;
        digit = digit || c.isDigit();
    }
    return digit;
}

QFont ReportText::FittedFont(const QString& text, const QFont& font, int width, int naturalWidth) const
{
    if (width <= 0 || text.isEmpty())
        return font;
    const int natural = naturalWidth >= 0 ? naturalWidth : StringWidth(text, font);
    if (natural <= width)
        return font;
    // The size in the font's own unit, scaled down and then stepped down
    // until the text fits; one unit is the least.
    QFont fitted = font;
    const bool pixels = font.pixelSize() > 0;
    const double size = pixels ? font.pixelSize() : font.pointSizeF();
    double smaller = std::max(1.0, std::floor(size * width / natural * 10) / 10);
    for (;;) {
        if (pixels)
            fitted.setPixelSize(std::max(1, int(smaller)));
        else
            fitted.setPointSizeF(smaller);
        if (smaller <= 1 || StringWidth(text, fitted) <= width)
            return fitted;
        smaller = std::max(1.0, pixels ? smaller - 1 : smaller - 0.5);
    }
}
