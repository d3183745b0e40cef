// The inspector's decisions: what each kind of item allows, the key filter,
// the Tab cycle, the text size range and typed bounds.
#include "core/PinnedLocale.h"
#include "reports/window/ToolPaletteRules.h"

#include "reports/window/items/DrawRect.h"
#include "reports/window/items/TextRect.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// An item as the page build makes it.
std::unique_ptr<DrawRect> toolPaletteItem(SceneItemKind kind, bool allowFill, bool filled, bool noLine)
{
    // TextRect converts to its base pointer, so both arms yield one type. Lines and rectangles are
    // plain DrawRect objects here, told apart by Kind alone.
    std::unique_ptr<DrawRect> item = kind == SceneItemKind::Text ? std::make_unique<TextRect>()
                                                                 : std::make_unique<DrawRect>();
    item->Kind = kind;
    item->AllowFill = allowFill;
    item->Filled = filled;
    item->NoLine = noLine;
    return item;
}

} // namespace

TEST(ToolPaletteRules, WhatEachKindOfItemAllows)
{
    // The last three columns are expected answers: box for TransparentBoxEnabled, colours for
    // ColourControlsAvailable, markerInFill for NoFillMarkerShown when its second argument is
    // true.
    struct Case {
        const char* name;
        SceneItemKind kind;
        bool allowFill, filled, noLine;
        bool box, colours, markerInFill;
    };
    // Text offers the box only when it allows a fill; lines and rectangles offer it in every row.
    // Colours need an item that is not transparent (unfilled and without a line) and that is a
    // line or allows a fill, so the outlined, unfilled rectangle keeps them. The marker shows on
    // an unfilled item, and on a line even when Filled is true, as the vertical line row shows.
    const Case cases[] = {
        {"free text, opaque", SceneItemKind::Text, true, true, false, true, true, false},
        {"free text, transparent", SceneItemKind::Text, true, false, true, true, false, true},
        {"data field or label", SceneItemKind::Text, false, false, true, false, false, true},
        {"data field filled", SceneItemKind::Text, false, true, false, false, false, false},
        {"horizontal line", SceneItemKind::HorizontalLine, false, false, false, true, true, true},
        {"vertical line, filled", SceneItemKind::VerticalLine, false, true, false, true, true, true},
        {"rectangle that may be filled", SceneItemKind::Rectangle, true, false, false, true, true, true},
        {"filled rectangle", SceneItemKind::Rectangle, true, true, false, true, true, false},
        {"rectangle that may not be filled", SceneItemKind::Rectangle, false, true, false, true, false, false},
    };
    for (const Case& k : cases) {
        const auto item = toolPaletteItem(k.kind, k.allowFill, k.filled, k.noLine);
        EXPECT_EQ(ToolPaletteRules::TransparentBoxEnabled(item.get()), k.box) << k.name;
        EXPECT_EQ(ToolPaletteRules::ColourControlsAvailable(*item), k.colours) << k.name;
        EXPECT_EQ(ToolPaletteRules::NoFillMarkerShown(item.get(), true), k.markerInFill) << k.name;
        EXPECT_FALSE(ToolPaletteRules::NoFillMarkerShown(item.get(), false)) << k.name << ": never in Line mode";
    }
    // The two functions that take a pointer answer false for null. ColourControlsAvailable takes a
    // reference, so its caller must already have an item.
    EXPECT_FALSE(ToolPaletteRules::TransparentBoxEnabled(nullptr));
    EXPECT_FALSE(ToolPaletteRules::NoFillMarkerShown(nullptr, true));

    // After the box changed: clear and a line or fillable.
    const auto text = toolPaletteItem(SceneItemKind::Text, true, true, false);
    const auto field = toolPaletteItem(SceneItemKind::Text, false, false, true);
    // The second argument is the box's new state and wins over what the item stores: text is still
    // opaque, yet true takes its colours away. The field gets none either way, being neither a
    // line nor fillable.
    EXPECT_TRUE(ToolPaletteRules::ColourControlsAvailableAfterToggle(*text, false));
    EXPECT_FALSE(ToolPaletteRules::ColourControlsAvailableAfterToggle(*text, true));
    EXPECT_FALSE(ToolPaletteRules::ColourControlsAvailableAfterToggle(*field, false));
}

TEST(ToolPaletteRules, TheKeyFilterAndTheTabCycle)
{
    struct Case {
        int key;
        const char* text;
        bool readOnly, inCycle;
        ToolPaletteRules::KeyAction action;
    };
    // Escape passes and Enter commits even when read-only, so those keys must not be swallowed the
    // way 5 is. In an editable field, keys without text such as Delete and the arrows pass;
    // Backspace passes too although it carries a character, so empty text cannot be the only test
    // for passing.
    const Case cases[] = {
        {Qt::Key_Tab, "\t", false, true, ToolPaletteRules::KeyAction::NextField},
        {Qt::Key_Backtab, "", false, true, ToolPaletteRules::KeyAction::NextField},
        {Qt::Key_Tab, "\t", true, false, ToolPaletteRules::KeyAction::Swallow},  // not in the cycle: read-only
        {Qt::Key_Tab, "\t", false, false, ToolPaletteRules::KeyAction::Pass},
        {Qt::Key_Backspace, "\b", false, true, ToolPaletteRules::KeyAction::Pass},
        {Qt::Key_Escape, "", true, false, ToolPaletteRules::KeyAction::Pass},
        {Qt::Key_Left, "", false, true, ToolPaletteRules::KeyAction::Pass},
        {Qt::Key_Down, "", false, true, ToolPaletteRules::KeyAction::Pass},
        {Qt::Key_Return, "\r", false, true, ToolPaletteRules::KeyAction::Commit},
        {Qt::Key_Enter, "\r", true, false, ToolPaletteRules::KeyAction::Commit},
        {Qt::Key_5, "5", true, false, ToolPaletteRules::KeyAction::Swallow},
        {Qt::Key_0, "0", false, true, ToolPaletteRules::KeyAction::Digit},
        {Qt::Key_9, "9", false, true, ToolPaletteRules::KeyAction::Digit},
        // Kept and told: the commit reads the text whole.
        {Qt::Key_Minus, "-", false, true, ToolPaletteRules::KeyAction::Tell},
        {Qt::Key_Period, ".", false, true, ToolPaletteRules::KeyAction::Tell},
        {Qt::Key_Comma, ",", false, true, ToolPaletteRules::KeyAction::Tell},
        {Qt::Key_Space, " ", false, true, ToolPaletteRules::KeyAction::Tell},
        {Qt::Key_A, "a", false, true, ToolPaletteRules::KeyAction::Tell},
        {Qt::Key_Delete, "", false, true, ToolPaletteRules::KeyAction::Pass},
    };
    for (const Case& k : cases)
        EXPECT_EQ(ToolPaletteRules::FilterKey(k.key, QString::fromLatin1(k.text), k.readOnly, k.inCycle), k.action)
            << k.key << " " << k.text;

    // The position moves on by one and wraps at the count, so 3 of 4 leads to 0 and a cycle of one
    // leads back to itself. A position of -1 stays -1 rather than becoming 0, and an empty cycle
    // gives -1.
    EXPECT_EQ(ToolPaletteRules::NextInCycle(0, 4), 1);
    EXPECT_EQ(ToolPaletteRules::NextInCycle(3, 4), 0);
    EXPECT_EQ(ToolPaletteRules::NextInCycle(0, 1), 0);
    EXPECT_EQ(ToolPaletteRules::NextInCycle(-1, 4), -1);
    EXPECT_EQ(ToolPaletteRules::NextInCycle(0, 0), -1);
}

TEST(ToolPaletteRules, SizesNumbersAndTypedBounds)
{
    for (int size : {4, 12, 60})
        EXPECT_TRUE(ToolPaletteRules::AssureTextSize(size)) << size;
    for (int size : {0, 3, 61, -4})
        EXPECT_FALSE(ToolPaletteRules::AssureTextSize(size)) << size;
    // Unlike ReadTyped, this reading is lenient: it skips leading blanks, stops at the first
    // character that is no digit, and gives 0 when no number leads. Eleven nines would overflow a
    // 32-bit int and come back as nine nines, which fit.
    EXPECT_EQ(ToolPaletteRules::WholeNumber(QStringLiteral("120")), 120);
    EXPECT_EQ(ToolPaletteRules::WholeNumber(QString()), 0);
    EXPECT_EQ(ToolPaletteRules::WholeNumber(QStringLiteral(" 12ab")), 12);
    EXPECT_EQ(ToolPaletteRules::WholeNumber(QStringLiteral("-5")), 0);
    EXPECT_EQ(ToolPaletteRules::WholeNumber(QStringLiteral("99999999999")), 999999999);

    DrawRect rect;
    rect.Kind = SceneItemKind::Rectangle;
    rect.SetRect({10, 20, 30, 40});
    DrawRect hline;
    hline.Kind = SceneItemKind::HorizontalLine;
    // The fixed dimension of a line is its thickness, here equal to LineWidth, so only the length
    // may follow a typed number.
    hline.ResizeConstraint(FixedDimension::Height);
    hline.LineWidth = 3;
    hline.SetRect({10, 20, 100, 3});
    DrawRect vline;
    vline.Kind = SceneItemKind::VerticalLine;
    vline.ResizeConstraint(FixedDimension::Width);
    vline.LineWidth = 2;
    vline.SetRect({10, 20, 2, 100});
    struct Case {
        const DrawRect* item;
        int field, n;
        QRect bounds;
    };
    // Fields 0 to 3 are left, top, width and height. A place may be 0 but a size is at least 1. A
    // typed thickness is dropped: height 9 leaves hline at 3, and width 9 leaves vline at 2. Field
    // 4 is no bound, so the rectangle comes back unchanged.
    const Case cases[] = {
        {&rect, 0, 0, {0, 20, 30, 40}},     {&rect, 1, 7, {10, 7, 30, 40}},
        {&rect, 2, 0, {10, 20, 1, 40}},     {&rect, 3, 0, {10, 20, 30, 1}},
        {&rect, 2, 55, {10, 20, 55, 40}},   {&hline, 3, 9, {10, 20, 100, 3}},
        {&hline, 2, 0, {10, 20, 1, 3}},     {&vline, 2, 9, {10, 20, 2, 100}},
        {&vline, 3, 50, {10, 20, 2, 50}},   {&rect, 4, 9, {10, 20, 30, 40}},
    };
    // On a page of 612 x 792 points the whole item stays on the page.
    EXPECT_EQ(ToolPaletteRules::TypedBounds(rect, 0, 5000, {612, 792}), QRect(582, 20, 30, 40));
    // Each limit leaves the item's other values alone: left stops at 612 - 30 = 582, width at 612
    // - 10 = 602, top at 792 - 40 = 752 and height at 792 - 20 = 772.
    EXPECT_EQ(ToolPaletteRules::TypedBounds(rect, 2, 5000, {612, 792}), QRect(10, 20, 602, 40));
    EXPECT_EQ(ToolPaletteRules::TypedBounds(rect, 1, 5000, {612, 792}), QRect(10, 752, 30, 40));
    EXPECT_EQ(ToolPaletteRules::TypedBounds(rect, 3, 5000, {612, 792}), QRect(10, 20, 30, 772));
    EXPECT_EQ(ToolPaletteRules::TypedBounds(rect, 3, -5, {612, 792}), QRect(10, 20, 30, 1));
    EXPECT_EQ(ToolPaletteRules::TypedBounds(rect, 0, -5, {612, 792}), QRect(0, 20, 30, 40));
    for (const Case& k : cases)
        EXPECT_EQ(ToolPaletteRules::TypedBounds(*k.item, k.field, k.n), k.bounds)
            << SceneItemKindName(k.item->Kind).toStdString() << " " << k.field;
}

// A typed place, size or text attribute is read whole in the user's locale
// or refused with a message; a number outside the field's range is told,
// never held to it.
TEST(ToolPaletteRules, TypedTextsAreReadWholeInTheLocaleOrRefused)
{
    DrawRect rect;
    rect.Kind = SceneItemKind::Rectangle;
    rect.SetRect({10, 20, 30, 40});
    const QSize page{280, 792};  // the largest left that fits is 250
    // An empty value means the text must be refused; refusal then holds a fragment to look for, so
    // a row may quote just part of the message.
    struct Case {
        const char* locale;
        int field;
        const char* typed;
        std::optional<int> value;
        const char* refusal;
    };
    // In C the comma groups thousands, so 1,234 is read as 1234 and is too large, while 12,5 is
    // wrongly grouped and no number at all; in de_DE the dot plays that part. Width ends at 280 -
    // 10 = 270. Empty text reads as 0, which is accepted for left and differs from no value.
    const Case cases[] = {
        {"C", 0, "120", 120, ""},
        {"C", 0, "", 0, ""},
        {"C", 0, "12,5", std::nullopt, "\u201C12,5\u201D is not a whole number from 0 to 250."},
        {"C", 0, "1 234", std::nullopt, "\u201C1 234\u201D is not a whole number from 0 to 250."},
        {"C", 0, "1,234", std::nullopt, "Left can be from 0 to 250 for this item, so that it stays on the page: "
                                         "\u201C1,234\u201D is too large. It stays at 10."},
        {"C", 0, "251", std::nullopt, "is too large. It stays at 10."},
        {"C", 0, "-5", std::nullopt, "\u201C-5\u201D is too small."},
        {"C", 2, "0", std::nullopt, "Width can be from 1 to 270"},
        {"C", 2, "270", 270, ""},
        {"C", 1, "1.5", std::nullopt, "is not a whole number"},
        {"de_DE", 0, "12,5", std::nullopt, "is not a whole number"},
        {"de_DE", 0, "1.234", std::nullopt, "\u201C1.234\u201D is too large"},
        {"de_DE", 0, "249", 249, ""},
        {"fr_FR", 0, "1 234", std::nullopt, "\u201C1 234\u201D is too large"},
        {"fr_FR", 2, "1 00", std::nullopt, "is not a whole number"},
        {"C", 4, "3", std::nullopt, "Text size can be from 4 to 60: \u201C3\u201D is too small. It stays at 12."},
        {"C", 4, "60", 60, ""},
        {"C", 5, "4", 4, ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.locale) + " " + k.typed);
        // The locale must be in place before ReadTyped runs. The object needs a name, since an
        // unnamed one would be destroyed at the end of this statement.
        const PinnedLocale pinned(k.locale);
        // A refusal names this number as the one the field stays at. Only rows for fields 0 and 4
        // look for it.
        const int shown = k.field == 4 ? 12 : 10;
        const ToolPaletteRules::TypedValue typed =
            ToolPaletteRules::ReadTyped(rect, k.field, QString::fromUtf8(k.typed), shown, page);
        EXPECT_EQ(typed.value, k.value);
        if (k.value)
            EXPECT_TRUE(typed.refusal.isEmpty()) << typed.refusal.toStdString();
        else
            EXPECT_TRUE(typed.refusal.contains(QString::fromUtf8(k.refusal))) << typed.refusal.toStdString();
    }
}

TEST(ToolPaletteRules, OnlyTheFieldsAnItemCanChangeAreChangeable)
{
    DrawRect rect;
    rect.Kind = SceneItemKind::Rectangle;
    rect.IsResizable(true);
    DrawRect fixed;
    fixed.Kind = SceneItemKind::Rectangle;
    fixed.IsResizable(false);
    DrawRect hline;
    hline.Kind = SceneItemKind::HorizontalLine;
    hline.IsResizable(true);
    DrawRect vline;
    vline.Kind = SceneItemKind::VerticalLine;
    vline.IsResizable(true);
    struct Case {
        const DrawRect* item;
        bool left, top, width, height;
    };
    // Left and top can change even on an item that is not resizable. Lines differ from the
    // rectangle in Kind alone, with no ResizeConstraint set, so their locked thickness must follow
    // from Kind.
    const Case cases[] = {
        {&rect, true, true, true, true},
        {&fixed, true, true, false, false},
        {&hline, true, true, true, false},
        {&vline, true, true, false, true},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(ToolPaletteRules::FieldChangeable(*k.item, 0), k.left);
        EXPECT_EQ(ToolPaletteRules::FieldChangeable(*k.item, 1), k.top);
        EXPECT_EQ(ToolPaletteRules::FieldChangeable(*k.item, 2), k.width);
        EXPECT_EQ(ToolPaletteRules::FieldChangeable(*k.item, 3), k.height);
    }
}
