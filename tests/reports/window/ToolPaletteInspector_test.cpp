// The tool palette's inspector against the items of a report window in
// layout editing: what it shows for each kind of item, and every change
// made in it written into the report's layout as one undo step.
#include "reports/window/ReportWinTestFixture.h"

#include "core/PinnedLocale.h"
#include "ui/NumberFieldHint.h"

#include "reports/engine/ReportControl.h"
#include "reports/window/DrawItemTemplates.h"
#include "reports/window/FontPopupMenu.h"
#include "reports/window/LayoutHistory.h"
#include "reports/window/LineCanvas.h"
#include "reports/window/LineMenu.h"
#include "reports/window/ToolPaletteWin.h"
#include "reports/window/items/TextRect.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QRadioButton>

namespace {

class ToolPaletteInspectorTest : public ReportWinTest {
protected:
    static constexpr FieldId kClientField = FieldIdOf(60);

    // A report in layout editing with a labelled header field, a free text
    // item, a rectangle and a horizontal and a vertical line in its header;
    // the layout clean and the palette open.
    ReportWinController& Editing()
    {
        Prefs::BoolPrefs(Prefs::kToolPaletteWanted) = false;
        AddEntries(5);
        window = Open(ReportType::MultiProject);
        EXPECT_NE(window, nullptr);
        ReportWinController& c = window->Controller();
        report = c.Report();
        AddLabelledHeaderField(*report, kClientField);
        window->SetEditMode(true);
        for (const char* tool : {"TextItem", "Rect", "HLine", "VLine"})
            EXPECT_TRUE(c.LayoutEditor().Selection().DropTool(QString::fromLatin1(tool), QPointF(300, 40))) << tool;
        c.MakeClean();
        c.Palette().ShowToolPalette(true);
        palette = c.Palette().ToolWin();
        EXPECT_NE(palette, nullptr);
        palette->ColorPicker = [this](const QColor& initial, const QString& prompt) {
            pickerPrompts << prompt;
            pickerStarts << initial;
            return picked;
        };
        steps = c.History().Count();
        return c;
    }

    ReportWinController& C() const { return window->Controller(); }

    // The page's items by kind.
    TextRect* Field(FieldId id) const
    {
        for (TextRect* field : C().Page().HeaderFields())
            if (field && field->ID == Id(id))
                return field;
        return nullptr;
    }
    TextRect* FreeText() const { return Field(report->Layout().fields.last().Field()); }
    DrawRect* Drawn(SceneItemKind kind) const
    {
        for (int n = 0; n < C().Page().GetDrawItemCount(); ++n)
            if (DrawRect* item = C().Page().GetNthDrawItem(n); item && item->Kind == kind)
                return item;
        return nullptr;
    }
    DrawRect* DrawnIn(SceneItemKind kind, LayoutSection section) const
    {
        for (int n = 0; n < C().Page().GetDrawItemCount(); ++n)
            if (DrawRect* item = C().Page().GetNthDrawItem(n);
                item && item->Kind == kind && item->GetSection() == section)
                return item;
        return nullptr;
    }
    DrawItemSpec& Row(const DrawRect* item) const
    {
        for (DrawItemSpec& row : report->Layout().drawItems)
            if (row.id.Is(item->ID))
                return row;
        ADD_FAILURE() << "no row for " << item->ID;
        static DrawItemSpec none;
        return none;
    }
    FieldSpec& FieldRow(const DrawRect* item) const { return *report->Layout().Field(FieldIdOf(item->ID)); }

    // The layout editor passes the item's overlay to the palette.
    void Show(DrawRect* item)
    {
        ASSERT_NE(item, nullptr);
        ASSERT_NE(item->MyOverlay(), nullptr);
        emit C().Editor().ShowCoordinates(item->MyOverlay());
    }

    // Types into a field as the user would, then Return.
    void Type(int field, const QString& text)
    {
        QLineEdit* edit = palette->ef(field);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    // Undo steps recorded since the palette opened; the window's mark.
    int NewSteps() const { return C().History().Count() - steps; }

    ReportWin* window = nullptr;
    std::shared_ptr<ReportControl> report;
    ToolPaletteWin* palette = nullptr;
    int steps = 0;
    QColor picked;
    QStringList pickerPrompts;
    QList<QColor> pickerStarts;
};

} // namespace

TEST_F(ToolPaletteInspectorTest, ShowingAnItemLoadsTheControlsAndChangesNothing)
{
    Editing();
    TextRect* field = Field(kClientField);
    ASSERT_NE(field, nullptr);
    struct Case {
        const char* name;
        DrawRect* item;
        bool text, transparentBox, colours, sizeEditable;
        int cycle;  // fields that can be typed into
    };
    const Case cases[] = {
        {"title (resizable, with line spacing)", C().Page().TitleText(), true, false, false, true, 6},
        {"field", field, true, false, false, false, 3},
        {"label", field->GetFieldLabel(), true, false, false, false, 3},
        {"free text", FreeText(), true, true, false, true, 8},
        {"rectangle", Drawn(SceneItemKind::Rectangle), false, true, true, true, 4},
        // A line's thickness is its line width: that field is greyed.
        {"horizontal line", Drawn(SceneItemKind::HorizontalLine), false, true, true, true, 3},
        {"vertical line", Drawn(SceneItemKind::VerticalLine), false, true, true, false, 3},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Show(k.item);
        EXPECT_EQ(palette->ShownItem(), k.item);
        EXPECT_EQ(!palette->TextControlGrouper()->isHidden(), k.text);
        EXPECT_EQ(palette->ef(4)->isReadOnly(), !k.text);
        EXPECT_EQ(palette->TransparentCB()->isEnabled(), k.transparentBox);
        EXPECT_EQ(palette->ColorRect()->isEnabled(), k.colours);
        EXPECT_EQ(palette->rb(1)->isEnabled(), k.colours);
        EXPECT_EQ(palette->st(5)->isEnabled(), k.colours);
        EXPECT_EQ(!palette->ef(2)->isReadOnly(), k.sizeEditable);
        // A field that cannot change looks so: greyed, out of the cycle.
        EXPECT_EQ(palette->ef(2)->isEnabled(), k.sizeEditable);
        EXPECT_EQ(palette->ef(3)->isEnabled(), k.cycle == 8 || k.cycle == 6 || k.cycle == 4
                                                     || k.item->Kind == SceneItemKind::VerticalLine);
        EXPECT_EQ(palette->FieldArr.size(), k.cycle);
        EXPECT_EQ(palette->ef(0)->text(), QString::number(k.item->Left()));
        EXPECT_EQ(palette->ef(3)->text(), QString::number(k.item->Height()));
        EXPECT_EQ(palette->LineDisplay()->LineWidth(), k.item->LineWidth);
        EXPECT_FALSE(palette->Ignore);
        if (auto* text = qobject_cast<TextRect*>(k.item)) {
            EXPECT_EQ(palette->ef(4)->text(), QString::number(text->TextSize));
            EXPECT_EQ(palette->StyleCB(0)->isChecked(), text->Bold);
            EXPECT_EQ(palette->AlignPop()->currentIndex(), text->GetAlignment());
            EXPECT_EQ(ToolPaletteWin::SwatchColor(palette->TextColorRect()), text->TextColor);
            EXPECT_EQ(palette->TransparentCB()->isChecked(), text->NoLine);
        }
    }
    // Nothing loaded went back into an item or the layout.
    EXPECT_EQ(NewSteps(), 0);
    EXPECT_FALSE(C().Dirty());

    // Clearing the selection: empty, read-only position fields, no text
    // attributes, a white swatch, nothing to Tab to; digits are swallowed.
    emit C().Editor().ShowCoordinates(nullptr);
    EXPECT_EQ(palette->ShownItem(), nullptr);
    EXPECT_TRUE(palette->ef(0)->text().isEmpty());
    EXPECT_TRUE(palette->ef(0)->isReadOnly());
    EXPECT_FALSE(palette->ef(0)->isEnabled());
    EXPECT_TRUE(palette->TextControlGrouper()->isHidden());
    EXPECT_EQ(ToolPaletteWin::SwatchColor(palette->ColorRect()), QColor(Qt::white));
    EXPECT_TRUE(palette->FieldArr.isEmpty());
    QTest::keyClicks(palette->ef(0), QStringLiteral("12"));
    EXPECT_TRUE(palette->ef(0)->text().isEmpty());
    EXPECT_EQ(prompter->Beeps(), 0);
}

TEST_F(ToolPaletteInspectorTest, TypedPlacesAndSizesAreRecordedInPagePointsOneStepEach)
{
    Editing();
    DrawRect* rect = Drawn(SceneItemKind::Rectangle);
    DrawRect* hline = Drawn(SceneItemKind::HorizontalLine);
    DrawRect* vline = Drawn(SceneItemKind::VerticalLine);
    ASSERT_TRUE(rect && hline && vline);
    struct Case {
        const char* name;
        DrawRect* item;
        int field;
        const char* typed;
        QRect bounds;  // from the item's bounds before: -1 keeps
    };
    const QRect r = rect->Rect();
    const QRect h = hline->Rect();
    const QRect v = vline->Rect();
    const Case cases[] = {
        {"left", rect, 0, "150", {150, r.top(), r.width(), r.height()}},
        {"top", rect, 1, "20", {150, 20, r.width(), r.height()}},
        {"width", rect, 2, "80", {150, 20, 80, r.height()}},
        // Below the least size: told, and the item keeps its size.
        {"height emptied: refused", rect, 3, "", {150, 20, 80, r.height()}},
        {"width 0: refused", rect, 2, "0", {150, 20, 80, r.height()}},
        {"a horizontal line's height is its line width", hline, 3, "30", h},
        {"a horizontal line's length", hline, 2, "240", {h.left(), h.top(), 240, h.height()}},
        {"a vertical line's width is its line width", vline, 2, "30", v},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Show(k.item);
        Type(k.field, QString::fromLatin1(k.typed));
        EXPECT_EQ(k.item->Rect(), k.bounds);
        const DrawItemSpec& row = Row(k.item);
        EXPECT_TRUE(row.left.Is(k.bounds.left())) << row.left.Text().toStdString();
        EXPECT_TRUE(row.top.Is(k.bounds.top())) << row.top.Text().toStdString();
        EXPECT_TRUE(row.width.Is(k.bounds.width())) << row.width.Text().toStdString();
        EXPECT_TRUE(row.height.Is(k.bounds.height())) << row.height.Text().toStdString();
        // The overlay follows the item.
        EXPECT_EQ(k.item->MyOverlay()->Rect(), k.bounds.adjusted(-5, -5, 5, 5));
    }
    EXPECT_TRUE(C().Dirty());
    // One step for each typed value that changed the layout.
    EXPECT_EQ(NewSteps(), 4);
    ASSERT_EQ(Told().size(), 2);
    EXPECT_TRUE(Told().at(0).startsWith(QStringLiteral("Height can be from 1 to "))) << Told().at(0).toStdString();
    EXPECT_TRUE(Told().at(1).startsWith(QStringLiteral("Width can be from 1 to "))) << Told().at(1).toStdString();

    // A field passed through without typing changes nothing.
    const int before = C().History().Count();
    Show(rect);
    QTest::keyClick(palette->ef(0), Qt::Key_Return);
    EXPECT_EQ(C().History().Count(), before);

    // Undo puts the last typed value back into the layout.
    Show(rect);
    Type(0, QStringLiteral("200"));
    EXPECT_TRUE(Row(rect).left.Is(200));
    C().Undo();
    EXPECT_TRUE(Row(Drawn(SceneItemKind::Rectangle)).left.Is(150));

    // A footer item: its fields show page points; its row keeps its top
    // below the footer's top.
    const int footerTop = C().Page().footer.Top;
    ASSERT_TRUE(C().LayoutEditor().Selection().DropTool(QStringLiteral("Rect"), QPointF(100, footerTop + 10)));
    DrawRect* footerRect = DrawnIn(SceneItemKind::Rectangle, LayoutSection::Footer);
    ASSERT_NE(footerRect, nullptr);
    Show(footerRect);
    EXPECT_EQ(palette->ef(1)->text(), QString::number(footerTop + 10));
    Type(1, QString::number(footerTop + 15));
    EXPECT_EQ(footerRect->Top(), footerTop + 15);
    EXPECT_TRUE(Row(footerRect).top.Is(15)) << Row(footerRect).top.Text().toStdString();

    // A place or size that would take the item off the page is told, not
    // held to the page: the item keeps what it had.
    const int pageWidth = C().Page().Specs.at(0);
    ASSERT_GT(pageWidth, 0);
    Show(rect);
    const int left = rect->Left();
    const int width = rect->Width();
    Type(2, QStringLiteral("60120"));
    EXPECT_EQ(rect->Width(), width);
    EXPECT_EQ(Told().last(), QStringLiteral("Width can be from 1 to %1 for this item, so that it stays on the page: "
                                            "\u201C60120\u201D is too large. It stays at %2.")
                                 .arg(QLocale().toString(pageWidth - left))
                                 .arg(width));
    EXPECT_EQ(palette->ef(2)->text(), QString::number(width));
    Type(2, QString::number(pageWidth - left));
    EXPECT_EQ(rect->Width(), pageWidth - left);
    Type(2, QStringLiteral("100"));
    Type(0, QStringLiteral("99999"));
    EXPECT_EQ(rect->Left(), left);
    EXPECT_TRUE(Told().last().startsWith(QStringLiteral("Left can be from 0 to %1 ").arg(pageWidth - 100)));
    Type(0, QString::number(pageWidth - 100));
    EXPECT_EQ(rect->Left(), pageWidth - 100);
}

// A key the field's number cannot hold is kept and told; the text is read
// whole in the user's locale when it is committed, or refused with a
// message quoting it: never cut to its digits.
TEST_F(ToolPaletteInspectorTest, TypedTextsAreReadWholeInTheLocaleOrRefusedWithAMessage)
{
    struct Case {
        const char* locale;
        const char* typed;
        int left;         // -1: refused, the item keeps its left
        const char* told; // the start of the message; "" for none
    };
    const Case cases[] = {
        {"C", "12,5", -1, "\u201C12,5\u201D is not a whole number from 0 to "},
        {"C", "1 234", -1, "\u201C1 234\u201D is not a whole number from 0 to "},
        {"C", "12", 12, ""},
        {"de_DE", "12,5", -1, "\u201C12,5\u201D is not a whole number"},
        {"de_DE", "1.234", -1, "Left can be from 0 to "},
        {"fr_FR", "1 234", -1, "Left can be from 0 to "},
        {"fr_FR", "1 00", -1, "\u201C1 00\u201D is not a whole number"},
        {"fr_FR", "40", 40, ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.locale) + " " + k.typed);
        const PinnedLocale pinned(k.locale);
        if (!window)
            Editing();
        DrawRect* rect = Drawn(SceneItemKind::Rectangle);
        ASSERT_NE(rect, nullptr);
        Show(rect);
        const int before = rect->Left();
        const int told = int(Told().size());
        QLineEdit* left = palette->ef(0);
        left->selectAll();
        QTest::keyClick(left, Qt::Key_Backspace);
        QTest::keyClicks(left, QString::fromUtf8(k.typed));
        // What was typed stays in the field as typed.
        EXPECT_EQ(left->text(), QString::fromUtf8(k.typed));
        QTest::keyClick(left, Qt::Key_Return);
        EXPECT_EQ(rect->Left(), k.left < 0 ? before : k.left);
        EXPECT_EQ(left->text(), QString::number(rect->Left()));
        EXPECT_TRUE(NumberFieldHint::Shown(left).isEmpty());
        if (*k.told) {
            ASSERT_EQ(int(Told().size()), told + 1);
            EXPECT_TRUE(Told().last().startsWith(QString::fromUtf8(k.told))) << Told().last().toStdString();
        } else {
            EXPECT_EQ(int(Told().size()), told);
        }
    }
}

TEST_F(ToolPaletteInspectorTest, OnlyDigitsAreTypedAndTabCyclesThroughTheTypableFields)
{
    Editing();
    DrawRect* rect = Drawn(SceneItemKind::Rectangle);
    Show(rect);
    QLineEdit* left = palette->ef(0);
    left->clear();
    QTest::keyClicks(left, QStringLiteral("1a-.2"));
    // Kept, each told by the beep and a tip by the field.
    EXPECT_EQ(left->text(), QStringLiteral("1a-.2"));
    EXPECT_EQ(prompter->Beeps(), 3);
    EXPECT_EQ(NumberFieldHint::Shown(left), NumberFieldHint::Takes(false, false));
    EXPECT_TRUE(rect->Dirty) << "a digit marks the item changed";
    for (int n = 0; n < 4; ++n)
        QTest::keyClick(left, Qt::Key_Backspace);
    EXPECT_EQ(left->text(), QStringLiteral("1"));
    EXPECT_EQ(prompter->Beeps(), 3);
    // Tab goes through the four fields and back to the first, each selected.
    QList<int> visited;
    QLineEdit* at = left;
    for (int n = 0; n < 4; ++n) {
        QTest::keyClick(at, Qt::Key_Tab);
        const int next = palette->FieldArr.indexOf(static_cast<QLineEdit*>(palette->focusWidget()));
        visited << next;
        if (next < 0)
            break;
        at = palette->FieldArr.at(next);
        EXPECT_EQ(at->selectedText(), at->text());
    }
    EXPECT_EQ(visited, (QList<int>{1, 2, 3, 0}));

    // Select All works as in any field; pasted text that is no number is
    // told and not applied, and the field shows the item's value again.
    QTest::keyClick(left, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(left->selectedText(), left->text());
    const QRect before = rect->Rect();
    const int stepsBefore = C().History().Count();
    left->setText(QStringLiteral("12 pt"));
    left->setModified(true);
    QTest::keyClick(left, Qt::Key_Return);
    EXPECT_EQ(rect->Rect(), before);
    EXPECT_EQ(left->text(), QString::number(before.left()));
    EXPECT_EQ(C().History().Count(), stepsBefore);
    ASSERT_FALSE(Told().isEmpty());
    EXPECT_TRUE(Told().last().startsWith(QStringLiteral("\u201C12 pt\u201D is not a whole number from 0 to ")))
        << Told().last().toStdString();
}

TEST_F(ToolPaletteInspectorTest, TextAttributesAreRecordedAndTheSizeStaysWithinFourToSixty)
{
    Editing();
    TextRect* text = FreeText();
    ASSERT_NE(text, nullptr);
    Show(text);

    // Keyboard-only: a style box toggled, a spacing typed.
    palette->StyleCB(0)->setChecked(!text->Bold);
    EXPECT_TRUE(FieldRow(text).bold.Is(text->Bold ? 1 : 0));
    EXPECT_TRUE(text->Bold);
    EXPECT_EQ(NewSteps(), 1);
    Type(5, QStringLiteral("14"));
    EXPECT_TRUE(FieldRow(text).lineSpacing.Is(14));
    Type(6, QStringLiteral("3"));
    EXPECT_TRUE(FieldRow(text).horzTextOffset.Is(3));
    palette->AlignPop()->setCurrentIndex(1);
    EXPECT_TRUE(FieldRow(text).textAlign.Is(1));
    EXPECT_EQ(NewSteps(), 4);
    // Another font from the pop-up.
    ASSERT_GT(palette->FontPop()->count(), 1);
    const int other = palette->FontPop()->currentIndex() == 0 ? 1 : 0;
    palette->FontPop()->setCurrentIndex(other);
    EXPECT_EQ(FieldRow(text).font, palette->FontPop()->itemText(other));
    EXPECT_EQ(NewSteps(), 5);

    // Sizes 4 and 60 apply; 3, 61 and an emptied field are told and show
    // the item's size again.
    struct SizeCase {
        const char* typed;
        int size;
        bool told;
    };
    const SizeCase sizes[] = {{"4", 4, false}, {"60", 60, false}, {"3", 60, true},
                              {"61", 60, true}, {"", 60, true}, {"18", 18, false}};
    for (const SizeCase& k : sizes) {
        SCOPED_TRACE(k.typed);
        const int told = int(Told().size());
        Type(4, QString::fromLatin1(k.typed));
        EXPECT_EQ(text->TextSize, k.size);
        EXPECT_TRUE(FieldRow(text).size.Is(k.size));
        EXPECT_EQ(palette->ef(4)->text(), QString::number(k.size));
        EXPECT_EQ(int(Told().size()) - told, k.told ? 1 : 0);
        if (k.told)
            EXPECT_TRUE(Told().last().startsWith(QStringLiteral("Text size can be from 4 to 60: ")));
    }
    // Another control committing first does not apply a typed 61 either.
    palette->ef(4)->setText(QStringLiteral("61"));
    palette->StyleCB(1)->setChecked(true);
    EXPECT_EQ(text->TextSize, 18);
    EXPECT_TRUE(FieldRow(text).italic.Is(1));
    EXPECT_EQ(palette->ef(4)->text(), QStringLiteral("18"));

    // The text colour from the picker; a cancelled picker changes nothing.
    picked = QColor(0x11, 0x22, 0x33);
    palette->TextColorRectMouseDown();
    EXPECT_EQ(pickerPrompts.last(), QStringLiteral("Choose a text color"));
    EXPECT_EQ(text->TextColor, picked);
    const int before = C().History().Count();
    picked = QColor();
    palette->TextColorRectMouseDown();
    EXPECT_EQ(text->TextColor, QColor(0x11, 0x22, 0x33));
    EXPECT_EQ(C().History().Count(), before);

    // The title's bold reaches the report's title values.
    TextRect* title = C().Page().TitleText();
    Show(title);
    const bool bold = report->Page.TitleBold;
    palette->StyleCB(0)->setChecked(!bold);
    EXPECT_EQ(report->Page.TitleBold, !bold);
    EXPECT_TRUE(C().Dirty());
}

TEST_F(ToolPaletteInspectorTest, TransparencyKeepsTheSizeAndIsRecorded)
{
    Editing();
    TextRect* text = FreeText();
    Show(text);
    const QRect bounds = text->Rect();
    ASSERT_TRUE(palette->TransparentCB()->isEnabled());
    const bool transparent = text->NoLine;
    palette->TransparentCB()->setChecked(!transparent);
    EXPECT_EQ(text->NoLine, !transparent);
    EXPECT_EQ(text->Filled, transparent);
    EXPECT_EQ(text->Rect(), bounds) << "no shrink";
    EXPECT_TRUE(FieldRow(text).filled.Is(transparent ? 1 : 0));
    EXPECT_EQ(palette->ColorRect()->isEnabled(), transparent);
    EXPECT_EQ(palette->rb(0)->isEnabled(), transparent);
    EXPECT_EQ(NewSteps(), 1);
    palette->TransparentCB()->setChecked(transparent);
    EXPECT_EQ(text->Rect(), bounds);
    EXPECT_EQ(palette->ColorRect()->isEnabled(), !transparent);
    EXPECT_TRUE(FieldRow(text).filled.Is(transparent ? 0 : 1));
    EXPECT_EQ(NewSteps(), 2);

    // A field that cannot be filled keeps its flags whatever the box says.
    TextRect* field = Field(kClientField);
    Show(field);
    EXPECT_FALSE(palette->TransparentCB()->isEnabled());
    const bool noLine = field->NoLine;
    const bool filled = field->Filled;
    palette->TransparentCB()->setChecked(!palette->TransparentCB()->isChecked());
    EXPECT_EQ(field->NoLine, noLine);
    EXPECT_EQ(field->Filled, filled);
}

TEST_F(ToolPaletteInspectorTest, ColoursAndLineWidthsAreRecordedAndALineRefusesZero)
{
    Editing();
    DrawRect* rect = Drawn(SceneItemKind::Rectangle);
    DrawRect* hline = Drawn(SceneItemKind::HorizontalLine);
    DrawRect* vline = Drawn(SceneItemKind::VerticalLine);

    // "Line" colour: a rectangle's outline only; a line's body too.
    picked = QColor(0xCC, 0, 0);
    Show(rect);
    const QColor fill = rect->FillColor;
    palette->ColorRectMouseDown();
    EXPECT_EQ(pickerPrompts.last(), QStringLiteral("Choose a color"));
    EXPECT_EQ(rect->LineColor, picked);
    EXPECT_EQ(rect->FillColor, fill);
    EXPECT_TRUE(Row(rect).lineColor.Is(DrawItemTemplates::ColorNumber(picked)));
    EXPECT_EQ(NewSteps(), 1);
    Show(hline);
    palette->ColorRectMouseDown();
    EXPECT_EQ(hline->FillColor, picked);
    EXPECT_EQ(NewSteps(), 2);

    // "Fill" mode: the marker covers the swatch of a line and of an
    // unfilled rectangle; its press picks nothing.
    palette->rb(1)->setChecked(true);
    EXPECT_FALSE(palette->TransparentCanv()->isHidden());
    const int asked = int(pickerPrompts.size());
    QTest::mouseClick(palette->TransparentCanv(), Qt::LeftButton);
    EXPECT_EQ(pickerPrompts.size(), asked);
    Show(rect);
    EXPECT_EQ(palette->TransparentCanv()->isHidden(), rect->Filled);
    palette->rb(0)->setChecked(true);
    EXPECT_TRUE(palette->TransparentCanv()->isHidden());

    // Widths: a line's thickness follows; a rectangle keeps its size.
    struct Case {
        const char* name;
        DrawRect* item;
        int width;
        QSize size;
    };
    const QSize rs = rect->Rect().size();
    const Case cases[] = {
        {"horizontal line", hline, 4, {hline->Width(), 4}},
        {"vertical line", vline, 6, {6, vline->Height()}},
        {"rectangle", rect, 3, rs},
        {"rectangle of no outline", rect, 0, rs},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Show(k.item);
        palette->LineWidthPop()->SetSize(k.width);
        EXPECT_EQ(k.item->LineWidth, k.width);
        EXPECT_EQ(k.item->Rect().size(), k.size);
        EXPECT_TRUE(Row(k.item).lineWidth.Is(k.width));
        EXPECT_EQ(palette->LineDisplay()->LineWidth(), k.width);
    }

    // 0 pixels for a line: beep, told, the row before, the thickness kept.
    Show(hline);
    const int count = C().History().Count();
    palette->LineWidthPop()->SetSize(0);
    EXPECT_EQ(prompter->Beeps(), 1);
    EXPECT_EQ(Told().last(), QStringLiteral("A line cannot have a width of 0 pixels."));
    EXPECT_EQ(palette->LineWidthPop()->Width(), 4);
    EXPECT_EQ(palette->LineWidthPop()->LastValue, palette->LineWidthPop()->currentIndex());
    EXPECT_EQ(hline->Height(), 4);
    EXPECT_TRUE(Row(hline).lineWidth.Is(4));
    EXPECT_FALSE(C().Ignore());
    EXPECT_EQ(C().History().Count(), count);

    // With nothing shown a width changes only the sample.
    emit C().Editor().ShowCoordinates(nullptr);
    palette->LineWidthPop()->SetSize(8);
    EXPECT_EQ(palette->LineWidth, 8);
    EXPECT_EQ(C().History().Count(), count);
}

TEST_F(ToolPaletteInspectorTest, AfterACommitTheFieldsShowWhatTheItemTook)
{
    Editing();
    DrawRect* rect = Drawn(SceneItemKind::Rectangle);
    TextRect* text = FreeText();
    ASSERT_TRUE(rect && text);
    const auto paste = [this](int field, const QString& value) {
        QLineEdit* edit = palette->ef(field);
        edit->setText(value);
        edit->setModified(true);
        QTest::keyClick(edit, Qt::Key_Return);
    };
    struct Case {
        const char* name;
        DrawRect* item;
        int field;
        const char* typed;
        bool pasted;
    };
    const Case cases[] = {
        {"a left held on the page", rect, 0, "99999", false},
        {"a top held on the page", rect, 1, "99999", false},
        {"a width held on the page", rect, 2, "60120", false},
        {"a negative height refused", rect, 3, "-5", true},
        {"a negative width refused", rect, 2, "-5", true},
        {"a negative left held at the edge", rect, 0, "-5", true},
        {"a text size refused", text, 4, "200", false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Show(k.item);
        const QRect before = k.item->Rect();
        if (k.pasted)
            paste(k.field, QString::fromLatin1(k.typed));
        else
            Type(k.field, QString::fromLatin1(k.typed));
        const QRect r = k.item->Rect();
        const int shown[] = {r.left(), r.top(), r.width(), r.height()};
        for (int n = 0; n < 4; ++n)
            EXPECT_EQ(palette->ef(n)->text(), QString::number(shown[n])) << n;
        if (k.field == 4) {
            EXPECT_EQ(palette->ef(4)->text(), QString::number(text->TextSize));
        }
        // A refused size leaves the item as it was, never a box of a point.
        if (k.field >= 2 && k.field <= 3 && k.pasted) {
            EXPECT_EQ(r.size(), before.size());
        }
    }
}
