#include "reports/window/items/LabelText.h"

#include "core/Prefs.h"
#include "reports/window/items/ReportPoints.h"

#include <QFontMetricsF>

LabelText::LabelText(QGraphicsItem* parent) : TextRect(parent)
{
    TypeName = QStringLiteral("LabelText");
}

LabelText::~LabelText() = default;

void LabelText::myField(TextRect* field)
{
    mField = field;
}

int LabelText::MarginSpace() const
{
    const double half = QFontMetricsF(GetQFont()).horizontalAdvance(QStringLiteral("N")) / 2.0;
    return qMax(1, ReportPoints::Whole(half));
}

int LabelText::MarginWidth() const
{
    int& spaces = Prefs::BytePrefs(Prefs::kLabelMarginSpaces);
    if (spaces == 0)
        spaces = 1;
    return MarginSpace() * spaces;
}

void LabelText::PositionWithTextFld(TextRect* field, bool)
{
    if (!field)
        return;
    Left(field->Left() - MarginWidth() - Width());
    Top(AlignedTop(field->Top(), field->Height(), field->VerticalAlign));
}

void LabelText::SetColon(bool show, TextRect*)
{
    ShowColon = show;
    if (show && !Prefs::BoolPrefs(Prefs::kHideLabelColons)) {
        if (!Text.endsWith(QLatin1Char(':')))
            Text += QLatin1Char(':');
    } else if (Text.endsWith(QLatin1Char(':'))) {
        Text.chop(1);
    }
    update();
    SetWidthAndHeight();
}
