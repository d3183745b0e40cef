#include "reports/window/items/TextRect.h"

#include "core/Prefs.h"
#include "reports/window/items/LabelText.h"
#include "reports/window/items/ReportFonts.h"
#include "reports/window/items/ReportPoints.h"

#include <QFontMetricsF>
#include <QPainter>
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
        Height(ReportPoints::Whole(metrics.height() * 1.3));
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

int TextRect::AlignedTop(int partnerTop, int partnerHeight, int vAlign) const
{
    switch (vAlign) {
    case kMiddle:
        return partnerTop + ReportPoints::Whole((partnerHeight - Height()) / 2.0);
    case kBottom:
        return partnerTop + partnerHeight - Height();
    default:
        return partnerTop;
    }
}

void TextRect::PositionWithLabel(LabelText* label)
{
    if (!label)
        return;
    const int margin = label->MarginWidth();
    if (Prefs::BoolPrefs(Prefs::kReportRightToLeft))
        Left(label->Left() - Width() - margin);
    else
        Left(label->Left() + label->Width() + margin);
    Top(AlignedTop(label->Top(), label->Height(), VerticalAlign));
}

QString TextRect::GetATSFontName() const
{
    return ReportFonts::FullName(TextFont, Bold);
}

void TextRect::SetFont(const QString& font, int size)
{
    prepareGeometryChange();
    TextFont = font;
    TextSize = size;
    update();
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
