/*
 * Answers the inspector's questions from an item, a field number and a page size, keeping no state
 * and changing no item. Fields go by the numbers FieldName lists: 0 to 3 are the bounds, 4 the
 * text size, 5 to 7 the spacing and offsets. RangeOf sets the limits, and ReadTyped turns text
 * into a number inside them or a refusal. TypedBounds works out the new rectangle and applies its
 * own limits, so it also copes with a number that never went through ReadTyped.
 */
#include "reports/window/ToolPaletteRules.h"

#include "reports/window/items/DrawRect.h"
#include "reports/window/items/TextRect.h"

#include "core/TypedNumber.h"

#include <QLocale>
#include <algorithm>

namespace ToolPaletteRules {

bool IsLine(const DrawRect& item)
{
    return IsLineKind(item.Kind);
}

bool ColourControlsAvailable(const DrawRect& item)
{
    // With AllowFill and NoLine both set, a text item that is no line gets false here, while any
    // other item gets true from the return below.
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
    // The null test comes first, as the rest dereferences the item. A line shows the marker even
    // with Filled set.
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
    // Nine digits at most keep the number inside an int, and the test below 128 drops the digits
    // of other scripts, which isDigit accepts. "12pt" gives 12; "-5" gives 0.
    while (digits < trimmed.size() && digits < 9 && trimmed.at(digits).isDigit() && trimmed.at(digits).unicode() < 128)
        ++digits;
    return digits == 0 ? 0 : trimmed.left(digits).toInt();
}

KeyAction FilterKey(int key, const QString& text, bool readOnly, bool inCycle)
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
    // Tested after the switch, so the arrows, Escape and Return still work in a read-only field.
    if (readOnly)
        return KeyAction::Swallow;
    if (text.size() == 1 && text.at(0) >= QLatin1Char('0') && text.at(0) <= QLatin1Char('9'))
        return KeyAction::Digit;
    // Keys without text, such as the function keys, and control characters, such as Ctrl+C, go to
    // the field. A Tab outside the cycle ends here too.
    if (text.isEmpty() || text.at(0).unicode() < 32 || text.at(0).unicode() == 127)
        return KeyAction::Pass;
    return KeyAction::Tell;
}

int NextInCycle(int position, int count)
{
    // With three fields, 0 leads to 1 and 2 back to 0, while 3 gives -1.
    if (count <= 0 || position < 0 || position >= count)
        return -1;
    return position + 1 < count ? position + 1 : 0;
}

bool FieldChangeable(const DrawRect& item, int field)
{
    switch (field) {
    case 2:
        return item.IsResizable() && item.Kind != SceneItemKind::VerticalLine;
    case 3:
        return item.IsResizable() && item.Kind != SceneItemKind::HorizontalLine;
    default:
        return true;
    }
}

namespace {

// The most a place, size, spacing or offset may be when no page bounds it.
constexpr int kLargest = 32767;

} // namespace

FieldRange RangeOf(const DrawRect& item, int field, QSize page)
{
    const bool paged = page.width() > 0 && page.height() > 0;
    const QRect bounds = item.Rect();
    switch (field) {
    case 0:
        // On a page 600 wide, an item 150 wide can start at 0 to 450. One wider than the page can
        // only start at 0.
        return {0, paged ? qMax(0, page.width() - bounds.width()) : kLargest};
    case 1:
        return {0, paged ? qMax(0, page.height() - bounds.height()) : kLargest};
    case 2:
        // The minimum also holds up the upper limit, so most never drops below least: 10 points of
        // room and a minimum of 20 give 20 to 20.
        return {item.MinimumWidth(), paged ? qMax(item.MinimumWidth(), page.width() - bounds.left()) : kLargest};
    case 3:
        return {item.MinimumHeight(), paged ? qMax(item.MinimumHeight(), page.height() - bounds.top()) : kLargest};
    case 4:
        return {4, 60};
    default:
        return {0, kLargest};
    }
}

QString FieldName(int field)
{
    static const char* const names[] = {"Left", "Top", "Width", "Height", "Text size", "Spacing",
                                        "The horizontal offset", "The vertical offset"};
    return field >= 0 && field < 8 ? QString::fromLatin1(names[field]) : QString();
}

TypedValue ReadTyped(const DrawRect& item, int field, const QString& text, int shown, QSize page)
{
    const FieldRange range = RangeOf(item, field, page);
    const QLocale locale;
    const QString from = locale.toString(range.least);
    const QString to = locale.toString(range.most);
    const std::optional<qint64> n = TypedNumber::Whole(text);
    if (!n)
        return {std::nullopt, TypedNumber::Refusal(text, false, QStringLiteral("from %1 to %2").arg(from, to))};
    // Compared as 64-bit numbers, so the cast to int below cannot cut a huge entry down to a valid
    // one.
    if (*n < range.least || *n > range.most) {
        const bool paged = field < 4 && page.width() > 0 && page.height() > 0;
        // One arg call fills all the markers in a single pass, so a "%1" inside the typed text is
        // shown as typed.
        return {std::nullopt,
                QStringLiteral("%1 can be from %2 to %3%4: \u201C%5\u201D is too %6. It stays at %7.")
                    .arg(FieldName(field), from, to,
                         paged ? QStringLiteral(" for this item, so that it stays on the page") : QString(),
                         text.trimmed(), *n < range.least ? QStringLiteral("small") : QStringLiteral("large"),
                         locale.toString(shown))};
    }
    return {int(*n), QString()};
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
            // With the left edge at 500 on a page 600 wide, a typed 250 becomes 100. The item's
            // minimum is applied later and has the last word.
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
        // moveLeft keeps the width, where setLeft would move one edge and resize the item.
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
