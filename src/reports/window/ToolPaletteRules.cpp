#include "reports/window/ToolPaletteRules.h"

#include "reports/window/items/DrawRect.h"
#include "reports/window/items/TextRect.h"

#include <algorithm>

namespace ToolPaletteRules {

bool IsLine(const DrawRect& item)
{
    return IsLineKind(item.Kind);
}

bool ColourControlsAvailable(const DrawRect& item)
{
    if (qobject_cast<const TextRect*>(&item))
        return item.AllowFill && (!item.NoLine || IsLine(item));
    return IsLine(item) || item.AllowFill;
}

bool ColourControlsAvailableAfterToggle(const DrawRect& item, bool transparent)
{
    return !transparent && (IsLine(item) || item.AllowFill);
}

bool TransparentBoxEnabled(const DrawRect* item)
{
    if (!item)
        return false;
    if (qobject_cast<const TextRect*>(item))
        return item->AllowFill;
    return true;
}

bool NoFillMarkerShown(const DrawRect* item, bool fillMode)
{
    return item && fillMode && (IsLine(*item) || !item->Filled);
}

bool AssureTextSize(int size)
{
    return size >= 4 && size <= 60;
}

int WholeNumber(const QString& text)
{
    const QString trimmed = text.trimmed();
    qsizetype digits = 0;
    while (digits < trimmed.size() && digits < 9 && trimmed.at(digits).isDigit() && trimmed.at(digits).unicode() < 128)
        ++digits;
    return digits == 0 ? 0 : trimmed.left(digits).toInt();
}

KeyAction FilterKey(int key, const QString& text, bool readOnly, bool inCycle, bool minusAllowed)
{
    if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && inCycle)
        return KeyAction::NextField;
    switch (key) {
    case Qt::Key_Backspace:
    case Qt::Key_Escape:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        return KeyAction::Pass;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return KeyAction::Commit;
    default:
        break;
    }
    if (readOnly)
        return KeyAction::Swallow;
    if (text.size() == 1 && text.at(0) >= QLatin1Char('0') && text.at(0) <= QLatin1Char('9'))
        return KeyAction::Digit;
    if (minusAllowed && text == QLatin1String("-"))
        return KeyAction::Digit;
    return KeyAction::Beep;
}

int NextInCycle(int position, int count)
{
    if (count <= 0 || position < 0 || position >= count)
        return -1;
    return position + 1 < count ? position + 1 : 0;
}

bool TypedTextReadable(const QString& text)
{
    QString trimmed = text.trimmed();
    if (trimmed.startsWith(QLatin1Char('-')))
        trimmed.remove(0, 1);
    return std::all_of(trimmed.begin(), trimmed.end(),
                       [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

QRect TypedBounds(const DrawRect& item, int field, int n, QSize page)
{
    n = qMax(0, n);
    QRect bounds = item.Rect();
    if (page.width() > 0 && page.height() > 0) {
        // The whole item stays on the page: a place leaves room for its
        // size, a size for the room left from its place.
        switch (field) {
        case 0:
            n = qMin(n, qMax(0, page.width() - bounds.width()));
            break;
        case 1:
            n = qMin(n, qMax(0, page.height() - bounds.height()));
            break;
        case 2:
            n = qMin(n, page.width() - bounds.left());
            break;
        case 3:
            n = qMin(n, page.height() - bounds.top());
            break;
        default:
            break;
        }
    }
    switch (field) {
    case 0:
        bounds.moveLeft(n);
        break;
    case 1:
        bounds.moveTop(n);
        break;
    case 2:
        if (item.Kind != SceneItemKind::VerticalLine)
            bounds.setWidth(qMax(item.MinimumWidth(), n));
        break;
    case 3:
        if (item.Kind != SceneItemKind::HorizontalLine)
            bounds.setHeight(qMax(item.MinimumHeight(), n));
        break;
    default:
        break;
    }
    return bounds;
}

} // namespace ToolPaletteRules
