/*
 * Places a label beside its field, keeps its trailing colon in step with the settings and tells
 * double clicks from single ones. PositionWithTextFld moves the label to the field, while
 * Magnetize goes the other way and has the field place itself by the label. In both, an item that
 * is selected stays where it is. The gap between the two follows the label's font and a shared
 * preference.
 */
#include "reports/window/items/LabelText.h"

#include "core/Prefs.h"
#include "core/Trail.h"
#include "core/UtilitiesNumbers.h"
#include "reports/window/items/ReportFonts.h"
#include "reports/window/items/ReportPoints.h"

#include <atomic>

LabelText::LabelText(QGraphicsItem* parent) : TextRect(parent)
{
    Kind = SceneItemKind::Label;
}

LabelText::~LabelText() = default;

void LabelText::myField(TextRect* field)
{
    m_field = field;
}

int LabelText::MarginSpace() const
{
    const double half = ReportFonts::AdvanceOf(GetQFont(), QStringLiteral("N")) / 2.0;
    return qMax(1, ReportPoints::Whole(half));
}

int LabelText::MarginWidth() const
{
    // No spaces are taken as one, and kept so; labels of grids laid out
    // side by side may ask at once.
    const std::atomic_ref<int> spaces(Prefs::BytePrefs(Prefs::kLabelMarginSpaces));
    int expected = 0;
    // Writes 1 only if the value is still 0, so labels asking at once agree and a chosen number is
    // never overwritten. A failed exchange changes only the local variable, hence the separate
    // load below.
    spaces.compare_exchange_strong(expected, 1, std::memory_order_relaxed);
    return MarginSpace() * spaces.load(std::memory_order_relaxed);
}

void LabelText::PositionWithTextFld(TextRect* field, bool skipBottomAlign)
{
    Trail("LabelText.PositionWithTextFld", [&] {
        if (!field || Selected)
            return;
        const int gap = MarginWidth();
        // The left placement uses the label's present width, so the label must be sized before:
        // field at 200, label 60 wide and gap 4 put it at 136. On the right of a field 80 wide it
        // goes to 284.
        if (Prefs::BoolPrefs(Prefs::kReportRightToLeft) && CanBeToRightOfField)
            Left(field->Left() + field->Width() + gap);
        else
            Left(field->Left() - Width() - gap);
        // With a field top of 100, height 30 and a TextSize of 10, bottoms level gives 120. With
        // line spacings of 14 for the field and 12 for the label, first lines level gives 102.
        switch (field->VerticalAlign) {
        case kBottomsLevel:
            if (!skipBottomAlign)
                Top(field->Top() + field->Height() - TextSize);
            break;
        case kFirstLinesLevel:
            Top(field->Top() + field->LineSpacing - LineSpacing);
            AdjustOverlay();
            update();
            break;
        default:
            Top(field->Top());
            break;
        }
    });
}

void LabelText::SetColon(bool show, TextRect*)
{
    Trail("LabelText.SetColon", [&] {
        ShowColon = show;
        SetText(Text, true);
        if (show && !Prefs::BoolPrefs(Prefs::kHideLabelColons)) {
            if (!Text.endsWith(QLatin1Char(':')))
                Text += QLatin1Char(':');
        } else {
            Text = Utilities::Decolonize(Text);
        }
        update();
        // Sizing comes last because adding or removing the colon changes the text's width.
        SetWidthAndHeight();
    });
}

void LabelText::Magnetize()
{
    Trail("TextRect.Magnetize", [&] {
        TextRect* field = myField();
        if (field && !field->Selected)
            field->PositionWithLabel(this);
    });
}

void LabelText::ReleaseAt(int x, int y)
{
    const qint64 now = LayoutClicks::Now();
    // A double click is not recorded as the last click. With an interval of 400, a single click at
    // 1000 makes releases on the same spot at 1200 and 1350 both double clicks.
    if (LayoutClicks::IsDoubleClick(now, LastClickTicks, x, y, LastClickX, LastClickY)) {
        emit HandleDoubleClick();
        return;
    }
    LastClickTicks = now;
    LastClickX = x;
    LastClickY = y;
    emit MouseUp(x, y);
}
