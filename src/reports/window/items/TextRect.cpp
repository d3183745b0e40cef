#include "reports/window/items/TextRect.h"

#include "core/Prefs.h"
#include "reports/window/items/LabelText.h"
#include "reports/window/items/ReportFonts.h"
#include "reports/window/items/ReportPoints.h"

#include "core/Trail.h"

#include <QFontMetricsF>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QtMath>
#include <QTextLayout>
#include <QTextOption>

TextRect::TextRect(QGraphicsItem* parent) : DrawRect(parent)
{
    TypeName = QStringLiteral("TextRect");
}

TextRect::~TextRect() = default;

void TextRect::SetText(const QString& text, bool resize)
{
    QString shown = text;
    if (ShowColon && !shown.endsWith(QLatin1Char(':')) && !Prefs::BoolPrefs(Prefs::kHideLabelColons))
        shown += QLatin1Char(':');
    Text = shown;
    update();
    if (resize)
        SetWidthAndHeight();
}

void TextRect::SetAlign(int alignment)
{
    mAlign = (alignment == kCentre || alignment == kRight) ? alignment : kLeft;
    update();
}

LabelText* TextRect::GetFieldLabel() const
{
    return mLabel.data();
}

void TextRect::MyLabel(LabelText* label)
{
    mLabel = label;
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
    return ReportPoints::Whole(QFontMetricsF(GetQFont()).height() * 1.3);
}

void TextRect::SetWidth(int width)
{
    Width(width < 0 ? 10 : width);
}

double TextRect::LineHeight() const
{
    return QFontMetricsF(GetQFont()).height();
}

void TextRect::SetWidthAndHeight()
{
    if (CanResize)
        return;
    const QFont font = GetQFont();
    const QFontMetricsF metrics(font);
    if (!SelfResizing) {
        Width(GetTextWidth(Text));
        Height(LineBox());
        return;
    }
    // Lines as the text breaks at the item's width, each one line high.
    QTextLayout layout(Text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    int lines = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(qMax(1, Width()));
        ++lines;
    }
    layout.endLayout();
    Height(ReportPoints::Whole(qMax(1, lines) * metrics.height()));
}

int TextRect::GetTextWidth(const QString& text) const
{
    return ReportPoints::Whole(QFontMetricsF(GetQFont()).horizontalAdvance(text));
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

void TextRect::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    DrawRect::paint(painter, option, widget);
    painter->setFont(GetQFont());
    painter->setPen(TextColor);
    int flags = mAlign == kRight ? Qt::AlignRight : (mAlign == kCentre ? Qt::AlignHCenter : Qt::AlignLeft);
    flags |= Qt::AlignTop;
    if (WrapText || SelfResizing)
        flags |= Qt::TextWordWrap;
    painter->drawText(QRectF(0, 0, Width(), Height()), flags, Text);
}
