#include "reports/window/items/TextRect.h"

#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "reports/window/items/LabelText.h"
#include "reports/window/items/ReportFonts.h"
#include "reports/window/items/ReportPoints.h"
#include "reports/window/items/ReportText.h"
#include "reports/window/items/TextColumn.h"

#include "core/KeptUpTo.h"
#include "core/Trail.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QtMath>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <cmath>
#include <memory>


namespace {

int textPixelSize(const QFont& font)
{
    return font.pixelSize() > 0 ? font.pixelSize() : ReportPoints::Whole(font.pointSizeF());
}

// A text broken at a width, as a self-resizing item sizes itself to it.
struct WrapKey {
    QFont font;
    QString text;
    int width = 0;
    bool operator==(const WrapKey&) const = default;
};
size_t qHash(const WrapKey& key, size_t seed = 0) noexcept
{
    return qHashMulti(seed, key.font, key.text, key.width);
}

int countWrappedLines(const QString& text, const QFont& font, int width)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    int lines = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        ++lines;
    }
    layout.endLayout();
    return lines;
}

// The number of lines the text breaks into at width. Laying a text out
// takes the font database's lock; the grids of a report, laid out side by
// side, size many captions alike, so a thread keeps the counts of the texts
// it broke lately (for fonts of a pixel size, whose lines do not depend on
// the device).
int wrappedLineCount(const QString& text, const QFont& font, int width)
{
    if (font.pixelSize() <= 0)
        return countWrappedLines(text, font, width);
    thread_local KeptUpTo<WrapKey, int, 2048> counted;
    return counted.Of({font, text, width}, [&] { return countWrappedLines(text, font, width); });
}

// A one-line item's height in the font: its line and the room about it.
int lineBoxOf(const QFont& font)
{
    return ReportPoints::Whole(ReportFonts::LineHeightOf(font) * 1.3);
}

} // namespace

TextRect::TextRect(QGraphicsItem* parent) : DrawRect(parent)
{
    Kind = SceneItemKind::Text;
}

TextRect::~TextRect() = default;

void TextRect::SetText(const QString& text, bool resize)
{
    QString shown = text;
    if (ShowColon && !shown.endsWith(QLatin1Char(':')) && !Prefs::BoolPrefs(Prefs::kHideLabelColons))
        shown += QLatin1Char(':');
    // The text may reach past the item's rectangle.
    prepareGeometryChange();
    Text = shown;
    update();
    if (resize)
        SetWidthAndHeight();
}

void TextRect::SetAlign(int alignment)
{
    prepareGeometryChange();
    m_align = (alignment == kCentre || alignment == kRight) ? alignment : kLeft;
    update();
}

LabelText* TextRect::GetFieldLabel() const
{
    return m_label.data();
}

void TextRect::MyLabel(LabelText* label)
{
    m_label = label;
}

void TextRect::SelfResizable(bool on)
{
    if (!on)
        return;
    Multiline = true;
    SelfResizing = true;
}

int TextRect::LineBox() const
{
    return lineBoxOf(GetQFont());
}

void TextRect::SetWidth(int width)
{
    Width(width < 0 ? 10 : width);
}

double TextRect::LineHeight() const
{
    return ReportFonts::LineHeightOf(GetQFont());
}

void TextRect::SetWidthAndHeight()
{
    if (CanResize)
        return;
    // The font is found once for both measures.
    const QFont font = GetQFont();
    if (!SelfResizing) {
        Width(ReportPoints::Whole(ReportFonts::AdvanceOf(font, Text)));
        Height(lineBoxOf(font));
        return;
    }
    // Lines as the text breaks at the item's width, each one line high.
    const int lines = wrappedLineCount(Text, font, qMax(1, Width()));
    Height(ReportPoints::Whole(qMax(1, lines) * ReportFonts::LineHeightOf(font)));
}

int TextRect::GetTextWidth(const QString& text) const
{
    return ReportPoints::Whole(ReportFonts::AdvanceOf(GetQFont(), text));
}

void TextRect::PositionWithLabel(LabelText* label)
{
    Trail("TextRect.PositionWithLabel", [&] {
        if (!label)
            return;
        const int gap = label->MarginWidth();
        if (Prefs::BoolPrefs(Prefs::kReportRightToLeft))
            Left(label->Left() - Width() - gap);
        else
            Left(label->Left() + label->Width() + gap);
        switch (VerticalAlign) {
        case kBottomsLevel:
            label->Top(Top() + Height() - label->Height());
            break;
        case kFirstLinesLevel:
            label->Top(Top() + LineSpacing - label->LineSpacing);
            label->AdjustOverlay();
            label->update();
            break;
        default:
            Top(label->Top());
            break;
        }
    });
}

void TextRect::Magnetize()
{
    Trail("TextRect.Magnetize", [&] {
        LabelText* label = GetFieldLabel();
        if (label && label->Visible() && !label->Selected)
            label->PositionWithTextFld(this, true);
    });
}

void TextRect::ShowFldLabel(bool show)
{
    if (LabelText* label = GetFieldLabel())
        label->Visible(show);
}

QString TextRect::GetATSFontName() const
{
    return ReportFonts::FullName(TextFont, Bold);
}

void TextRect::SetFont(const QString& font, int size)
{
    Trail("TextRect:SetFont", [&] {
        if (FontReset)
            return;
        prepareGeometryChange();
        TextFont = font;
        TextSize = size;
        update();
        if (CanResize)
            return;
        Height(LineBox());
        emit FontChange();
        FontReset = true;
    });
}

bool TextRect::RaiseMouseDown(int x, int y)
{
    FontReset = false;
    return DrawRect::RaiseMouseDown(x, y);
}

void TextRect::ReleaseAt(int x, int y)
{
    emit MouseUp(x, y);
}

void TextRect::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    const QPointF p = event->pos();
    if (RaiseMouseDown(qFloor(p.x()), qFloor(p.y())))
        event->accept();
    else
        event->ignore();
}

void TextRect::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    const QPointF p = event->pos();
    emit MouseDrag(qFloor(p.x()), qFloor(p.y()));
}

void TextRect::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    const QPointF p = event->pos();
    ReleaseAt(qFloor(p.x()), qFloor(p.y()));
}

QFont TextRect::GetQFont() const
{
    return ReportFonts::Font(TextFont, TextSize, Bold, Italic, UnderLine);
}

QRectF TextRect::boundingRect() const
{
    // Measured again only when something that places the text changed:
    // the scene asks for the bounds far more often than they change.
    const BoundsKey key{Text,      GetQFont(), Rect().size(), m_align,   LeftOffset, TopOffset,
                        LineSpacing, WrapText, Filled,        AllowOffset, IsResizable() || SelfResizing,
                        IsTotalFld, LineWidth,  PrintsOneLine};
    if (m_boundsKey && *m_boundsKey == key)
        return m_bounds;
    QRectF bounds = DrawRect::boundingRect();
    for (const PlacedLine& placed : placedLines(nullptr)) {
        const QTextLine line = placed.layout->lineAt(placed.line);
        bounds |= QRectF(placed.at.x() + line.x(), placed.at.y() + line.y(), line.naturalTextWidth(), line.height());
    }
    m_boundsKey = key;
    m_bounds = bounds;
    return bounds;
}

void TextRect::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    DrawRect::paint(painter, option, widget);
    painter->setPen(TextColor);
    for (const PlacedLine& placed : placedLines(painter->device()))
        placed.layout->lineAt(placed.line).draw(painter, placed.at);
}

// The text is set as the page renderer sets it, so that it wraps, clips and
// sits on the editing page as it prints: a plain line on its baseline one
// font size below the top offset, shifted by the left offset when right
// aligned; a wrapping or resizable item broken at its width, each line at
// least the line spacing high; a filled item or one of several lines from
// its own top, line by line, within its height when it wraps; an item that
// prints as one line as the renderer draws that line.
QList<TextRect::PlacedLine> TextRect::placedLines(QPaintDevice* device) const
{
    QList<PlacedLine> placed;
    if (Text.isEmpty())
        return placed;
    // The renderer's own measuring and breaking, on the device drawn on.
    const ReportText text(device);
    const QFont font = GetQFont();
    const int size = textPixelSize(font);
    const QString shown = ReportText::Normalized(Text);
    const bool lineEnds = shown.contains(QLatin1Char('\n'));
    const int width = Width();
    const int spacing = LineSpacing > 0 ? LineSpacing : text.StringHeight(QStringLiteral("My"), 2000, font);
    const auto add = [&](const ReportTextLines& lines, double x, double baseline, int heightLimit) {
        double used = 0;
        for (int i = 0; i < lines.Count(); ++i) {
            if (heightLimit >= 0 && heightLimit < used + lines.heights[i])
                break;
            const QTextLine line = lines.layout->lineAt(i);
            placed.append({lines.layout, i, QPointF(x, baseline - line.ascent())});
            baseline += lines.heights[i];
            used += lines.heights[i];
        }
    };
    if (PrintsOneLine) {
        add(text.DrawnLine(shown, font), 0, size, -1);
        return placed;
    }
    if (Filled || lineEnds) {
        const int x0 = AllowOffset ? LeftOffset : 0;
        double y = 0;
        if (WrapText) {
            add(text.BreakLines(shown, font, width, spacing), x0, y + size, Height() - TopOffset);
            return placed;
        }
        for (const QString& part : shown.split(QLatin1Char('\n'))) {
            QFont partFont = font;
            if (ReportText::IsNumber(part))
                partFont = text.FittedFont(part, font, width - 4);
            const int w = text.StringWidth(part, partFont);
            double x = x0;
            if (m_align == kCentre)
                x = ReportPoints::Whole((width - w) / 2.0);
            else if (m_align != kLeft)
                x = width - w - 4;
            const ReportTextLines line = text.BreakLines(part, partFont, 1 << 20, spacing, 1);
            const int lower = size - textPixelSize(partFont);
            add(line, x, y + lower + textPixelSize(partFont), -1);
            for (int h : line.heights)
                y += h;
            if (line.heights.isEmpty())
                y += spacing;
        }
        return placed;
    }
    const bool number = ReportText::IsNumber(shown);
    const bool canResize = IsResizable() || SelfResizing;
    const bool plainLine = number || (!WrapText && !canResize);
    QFont drawn = font;
    // A sum of a column stands in the size of the numbers above it.
    const auto* column = qobject_cast<const TextColumn*>(SumColumn.data());
    if (number && column)
        drawn = column->SumFont(*this, device);
    else if (number && (IsTotalFld || WrapText || canResize))
        drawn = text.FittedFont(shown, font, width - 4);
    const int w = text.StringWidth(shown, drawn);
    double x = 0;
    const bool label = qobject_cast<const LabelText*>(this) != nullptr;
    if (m_align == kRight && (!label || GetSection() == LayoutSection::ColumnHeading))
        x = width - w - 4 - LeftOffset;
    else if (m_align == kCentre)
        x = ReportPoints::Whole((width - w) / 2.0);
    const double top = TopOffset;
    if (plainLine) {
        add(text.BreakLines(shown, drawn, 1 << 20, 0, 1), x, top + size, -1);
        return placed;
    }
    add(text.BreakLines(shown, font, width, spacing), x, top + size, -1);
    return placed;
}
