// What the layout editor needs of the page items: labels beside their
// fields, colons, the labels' double click, the font guard, grid column
// rows with their italic flags and line spacing, and the logo's drag.
#include "core/Prefs.h"
#include "reports/window/items/LabelText.h"
#include "reports/window/items/LayoutClicks.h"
#include "reports/window/items/LogoCanvas.h"
#include "reports/window/items/ReportPage.h"
#include "reports/window/items/ReportPoints.h"
#include "reports/window/items/TextColumn.h"
#include "reports/window/items/TextRect.h"

#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Tests hold raw pointers to items made by the page and do not delete them. Each test gets a fresh
// page and clock.
class LayoutItemsTest : public testing::Test {
protected:
    LayoutItemsTest()
    {
        // Preferences are shared by the whole process and tests here change them, so each test
        // starts from known values. One margin space makes the gap equal to a single MarginSpace.
        Prefs::BoolPrefs(Prefs::kHideLabelColons) = false;
        Prefs::BoolPrefs(Prefs::kReportRightToLeft) = false;
        Prefs::BytePrefs(Prefs::kLabelMarginSpaces) = 1;
        LayoutClicks::SetClock([this] { return now; });
    }
    ~LayoutItemsTest() override
    {
        // The clock function captures this fixture, so it must be taken out before the fixture is
        // gone; a later call would read a destroyed object.
        LayoutClicks::SetClock({});
        Prefs::BoolPrefs(Prefs::kHideLabelColons) = false;
        Prefs::BoolPrefs(Prefs::kReportRightToLeft) = false;
    }

    // A label whose MarginSpace is exactly margin, at the size that gives it.
    LabelText* LabelWithMargin(int margin)
    {
        // The margin depends on the font's measurements, which differ between machines, so a size
        // is searched for instead of written down. Labels that miss are closed before the next
        // try. If no size from 4 to 59 fits, the result is null and callers must assert on it.
        for (int size = 4; size < 60; ++size) {
            LabelText* label = page.NewLabel(QStringLiteral("Client"), 1, LayoutSection::Header, 0, 0, nullptr,
                                             QStringLiteral("Helvetica"), size);
            if (label->MarginSpace() == margin)
                return label;
            label->Close();
        }
        return nullptr;
    }

    TextRect* Field(int left, int top, int width, int height)
    {
        TextRect* field = page.NewField(QStringLiteral("Acme"), 1, left, top, LayoutSection::Header, {}, 0);
        field->Width(width);
        field->Height(height);
        return field;
    }

    ReportPage page;
    qint64 now = 100000;
};

TEST_F(LayoutItemsTest, FieldsAndLabelsPlaceEachOtherByTheNumbers)
{
    LabelText* label = LabelWithMargin(3);
    ASSERT_NE(label, nullptr);
    label->Left(50);
    label->Top(40);
    label->Width(40);
    TextRect* field = Field(0, 0, 100, 20);
    Prefs::BytePrefs(Prefs::kLabelMarginSpaces) = 2;
    // The gap is MarginSpace times the preference, 3 * 2 = 6. Left to right the field starts after
    // the label, at 50 + 40 + 6 = 96; right to left it ends before it, at 50 - 6 - 100 = -56.
    field->PositionWithLabel(label);
    EXPECT_EQ(field->Left(), 96);
    EXPECT_EQ(field->Top(), 40) << "tops level: the field moves to the label";
    Prefs::BoolPrefs(Prefs::kReportRightToLeft) = true;
    field->PositionWithLabel(label);
    EXPECT_EQ(field->Left(), -56);
    Prefs::BoolPrefs(Prefs::kReportRightToLeft) = false;

    // First lines level: the label moves.
    field->Top(100);
    field->LineSpacing = 14;
    label->LineSpacing = 12;
    // In this alignment and the next the field keeps its top and the label gives way. The label
    // drops by the difference in line spacing, 100 + 14 - 12 = 102.
    field->VAlign(TextRect::kFirstLinesLevel);
    field->PositionWithLabel(label);
    EXPECT_EQ(label->Top(), 102);
    EXPECT_EQ(field->Top(), 100);
    field->VAlign(TextRect::kBottomsLevel);
    field->PositionWithLabel(label);
    EXPECT_EQ(label->Top(), 100 + 20 - label->Height());

    // Margin spaces of 0 count as 1 and are stored so.
    Prefs::BytePrefs(Prefs::kLabelMarginSpaces) = 0;
    // The stored 0 is corrected as a side effect of placing, and the gap becomes 3 * 1, so left is
    // 50 + 40 + 3 = 93.
    field->PositionWithLabel(label);
    EXPECT_EQ(Prefs::BytePrefs(Prefs::kLabelMarginSpaces), 1);
    EXPECT_EQ(field->Left(), 93);
}

TEST_F(LayoutItemsTest, LabelsPlaceThemselvesBesideTheirFields)
{
    LabelText* label = LabelWithMargin(4);
    ASSERT_NE(label, nullptr);
    label->Width(60);
    TextRect* field = Field(200, 100, 80, 20);
    Prefs::BytePrefs(Prefs::kLabelMarginSpaces) = 3;
    // The label ends one gap before the field: 200 - 60 - 4 * 3 = 128.
    label->PositionWithTextFld(field, false);
    EXPECT_EQ(label->Left(), 128);
    EXPECT_EQ(label->Top(), 100);

    // Right to left moves only a label that may stand to the right.
    Prefs::BoolPrefs(Prefs::kReportRightToLeft) = true;
    label->PositionWithTextFld(field, false);
    EXPECT_EQ(label->Left(), 128);
    label->CanBeToRightOfField = true;
    label->PositionWithTextFld(field, false);
    EXPECT_EQ(label->Left(), 200 + 80 + 12);
    Prefs::BoolPrefs(Prefs::kReportRightToLeft) = false;

    // Bottoms level: the label's top at the field's bottom less its text
    // size, unless magnetizing.
    field->VAlign(TextRect::kBottomsLevel);
    // The top is set to 0 first so that a move would show. With true the top stays; with false it
    // becomes 100 + 20 less the text size, not less the label's height as in PositionWithLabel.
    label->Top(0);
    label->PositionWithTextFld(field, true);
    EXPECT_EQ(label->Top(), 0);
    label->PositionWithTextFld(field, false);
    EXPECT_EQ(label->Top(), 120 - label->TextSize);

    // A selected label stays where the user put it.
    label->Selected = true;
    // Were the label free to move, this field would put it at 400 - 60 - 12 = 328.
    label->PositionWithTextFld(Field(400, 300, 10, 10), false);
    EXPECT_EQ(label->Left(), 128);
}

TEST_F(LayoutItemsTest, MagnetizeMovesOnlyAnUnselectedVisiblePartner)
{
    LabelText* label = LabelWithMargin(3);
    ASSERT_NE(label, nullptr);
    TextRect* field = Field(200, 100, 80, 20);
    // The link is set in both directions because each item's Magnetize moves its own partner: the
    // field moves the label, and the label moves the field.
    label->myField(field);
    field->MyLabel(label);
    label->Left(0);

    label->Visible(false);
    field->Magnetize();
    EXPECT_EQ(label->Left(), 0);
    label->Visible(true);
    label->Selected = true;
    field->Magnetize();
    EXPECT_EQ(label->Left(), 0);
    label->Selected = false;
    field->Magnetize();
    EXPECT_EQ(label->Left(), 200 - label->Width() - 3);

    // A moved label pulls its field, unless the field is selected too.
    label->Left(10);
    field->Selected = true;
    label->Magnetize();
    EXPECT_EQ(field->Left(), 200);
    field->Selected = false;
    label->Magnetize();
    EXPECT_EQ(field->Left(), 10 + label->Width() + 3);
}

TEST_F(LayoutItemsTest, ColonsComeAndGoWithTheirWidth)
{
    LabelText* label = page.NewLabel(QStringLiteral("Client"), 1, LayoutSection::Header, 0, 0, nullptr, {}, 12);
    const int plain = label->Width();
    label->SetColon(true, nullptr);
    EXPECT_EQ(label->GetText(), QStringLiteral("Client:"));
    EXPECT_EQ(label->Width(), label->GetTextWidth(QStringLiteral("Client:")));
    EXPECT_GT(label->Width(), plain);
    label->SetColon(true, nullptr);
    EXPECT_EQ(label->GetText(), QStringLiteral("Client:"));

    // All trailing colons go, not just one, and the width shrinks back with them. The hiding
    // preference below even overrides a request for a colon.
    label->SetText(QStringLiteral("Client::"), false);
    label->SetColon(false, nullptr);
    EXPECT_EQ(label->GetText(), QStringLiteral("Client"));
    EXPECT_EQ(label->Width(), plain);

    Prefs::BoolPrefs(Prefs::kHideLabelColons) = true;
    label->SetText(QStringLiteral("Client:::"), false);
    label->SetColon(true, nullptr);
    EXPECT_EQ(label->GetText(), QStringLiteral("Client"));
}

TEST_F(LayoutItemsTest, LabelsTellADoubleClickFromTwoClicks)
{
    const int interval = LayoutClicks::Interval();
    LabelText* label = page.NewLabel(QStringLiteral("Client"), 1, LayoutSection::Header, 0, 0, nullptr, {}, 12);
    QSignalSpy doubles(label, &LabelText::HandleDoubleClick);
    QSignalSpy ups(label, &TextRect::MouseUp);
    // A double click needs a release within the interval and at most 5 away on both axes, limits
    // included. A double does not replace the remembered click: the third release, at x 15, is
    // measured from 20 and not from 25. At x 26 the distance is 6, so that release is single and
    // becomes the new reference. The last one comes a millisecond too late. The five singles send
    // MouseUp; the three doubles do not.
    const struct {
        qint64 at;
        int x, y;
        bool isDouble;
    } releases[] = {
        {1000, 20, 5, false},
        {1000 + interval, 25, 10, true},
        {1000 + interval, 15, 0, true},
        {9000, 20, 5, false},
        {9000 + interval, 26, 5, false},
        {9000 + interval + 10, 26, 5, true},
        {30000, 26, 5, false},
        {30001 + interval, 26, 5, false},
    };
    for (const auto& r : releases) {
        now = r.at;
        const qsizetype before = doubles.count();
        label->ReleaseAt(r.x, r.y);
        EXPECT_EQ(doubles.count() - before, r.isDouble ? 1 : 0) << r.at << " " << r.x;
    }
    EXPECT_EQ(ups.count(), 5);
    EXPECT_EQ(label->LastClickX, 26);
}

TEST_F(LayoutItemsTest, AFixedSizeItemKeepsItsFirstFontUntilPressed)
{
    TextRect* field = Field(10, 10, 80, 20);
    QSignalSpy changed(field, &TextRect::FontChange);
    // The first font on a fixed-size item refits its height and sets FontReset, which makes later
    // calls do nothing, not even signal, until a press clears it. A resizable item, further down,
    // keeps its height of 33 and takes each font.
    field->SetFont(QStringLiteral("Helvetica"), 18);
    EXPECT_EQ(field->TextSize, 18);
    EXPECT_EQ(field->Height(), field->LineBox());
    EXPECT_TRUE(field->FontReset);
    field->SetFont(QStringLiteral("Helvetica"), 9);
    EXPECT_EQ(field->TextSize, 18);
    EXPECT_EQ(changed.count(), 1);
    field->RaiseMouseDown(1, 1);
    EXPECT_FALSE(field->FontReset);
    field->SetFont(QStringLiteral("Helvetica"), 9);
    EXPECT_EQ(field->TextSize, 9);

    TextRect* free = Field(10, 50, 80, 33);
    free->IsResizable(true);
    free->SetFont(QStringLiteral("Helvetica"), 20);
    free->SetFont(QStringLiteral("Helvetica"), 22);
    EXPECT_EQ(free->TextSize, 22);
    EXPECT_EQ(free->Height(), 33);
    EXPECT_FALSE(free->FontReset);
}

TEST_F(LayoutItemsTest, ItalicFlagsMoveWithTheirRows)
{
    TextColumn* column = page.GetNewTextColumn();
    column->Init({QString(), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, QStringLiteral("System"),
                 10, 0, QStringLiteral("DejaVu Sans"));
    // Rows count from 1, so entry 0 of both the texts and the flags is a placeholder; the third
    // flag belongs to row 2, "b".
    column->Italics = {false, false, true, false};
    const auto rows = [column] {
        QString out;
        for (int row = 1; row <= column->RowCount(); ++row)
            out += column->Cell(row) + (column->RowItalic(row) ? QStringLiteral("/ ") : QStringLiteral(" "));
        return out.trimmed();
    };
    EXPECT_EQ(rows(), QStringLiteral("a b/ c"));
    // Inserting shifts the flags along with the texts, so "b" stays italic as row 3. Row 5 is one
    // past the four rows and appends; row 9 lies further out and is ignored. Deleting row 3 takes
    // its flag too, so "c" does not inherit it.
    column->Insert(QStringLiteral("n"), 1);
    EXPECT_EQ(rows(), QStringLiteral("n a b/ c"));
    column->Insert(QStringLiteral("z"), 5);
    EXPECT_EQ(rows(), QStringLiteral("n a b/ c z"));
    column->Insert(QStringLiteral("ignored"), 9);
    column->DeleteRow(3);
    EXPECT_EQ(rows(), QStringLiteral("n a c z"));
    column->SetCell(2, QStringLiteral("A"));
    EXPECT_EQ(column->Cell(2), QStringLiteral("A"));

    // Flags left over from deleted rows never reach a new one.
    column->Italics = {false, true, true, true, true, true, true};
    column->ClearAll();
    EXPECT_EQ(column->RowCount(), 0);
    column->AddRow(QStringLiteral("x"));
    EXPECT_EQ(rows(), QStringLiteral("x"));

    // A row without a flag is upright, and painting it is no failure.
    column->SetColumn({QString(), QStringLiteral("p"), QStringLiteral("q"), QStringLiteral("r")});
    // Only row 1 has a flag here; rows 2 and 3 lie past the end of the list, and both RowItalic
    // and painting must cope with that.
    column->Italics = {false, true};
    EXPECT_EQ(rows(), QStringLiteral("p/ q r"));
    column->Width(60);
    column->Height(60);
    QImage image(80, 80, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    page.Scene().render(&painter, QRectF(0, 0, 80, 80), QRectF(0, 0, 80, 80));
}

TEST_F(LayoutItemsTest, TheFirstPaintFillsInTheLineSpacing)
{
    TextColumn* column = page.GetNewTextColumn();
    column->Init({QString(), QStringLiteral("1.50"), QStringLiteral("2.00"), QStringLiteral("12.25")},
                 QStringLiteral("System"), 10, 2, QStringLiteral("DejaVu Sans"));
    column->Width(60);
    column->Height(60);
    const QFontMetricsF metrics(column->GetQFont());
    EXPECT_EQ(column->LineSpacing, 0);
    // Before any paint the spacing is 0, so the three rows add nothing and only the last line's
    // part below its ascent remains.
    EXPECT_DOUBLE_EQ(column->GetHeight(), metrics.height() - metrics.ascent());
    QImage image(80, 80, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the image's pixels are read.
        QPainter painter(&image);
        page.Scene().render(&painter, QRectF(0, 0, 80, 80), QRectF(0, 0, 80, 80));
    }
    const int spacing = ReportPoints::Whole(metrics.height());
    EXPECT_EQ(column->LineSpacing, spacing);
    EXPECT_DOUBLE_EQ(column->GetHeight(), 3 * spacing + metrics.height() - metrics.ascent());
    // Right-aligned rows end at the column's right edge: ink near x 59, none
    // past the last baseline's descent.
    bool inkAtRight = false;
    for (int y = 0; y < 80; ++y)
        inkAtRight = inkAtRight || image.pixelColor(58, y) != QColor(Qt::white);
    EXPECT_TRUE(inkAtRight);
}

TEST_F(LayoutItemsTest, TheLogoIsDraggedAndKeptInsideTheHeader)
{
    LogoCanvas& logo = page.Logo();
    QImage art(150, 80, QImage::Format_ARGB32);
    art.fill(Qt::red);
    // The second argument is a percentage and fractions are dropped: 150 * 0.33 = 49.5 gives 49,
    // and 80 * 0.33 = 26.4 gives 26.
    logo.SetPicture(art, 33);
    EXPECT_EQ(logo.Rect().size(), QSize(49, 26));
    logo.HeaderBounds = QRect(0, 2, 400, 100);
    QSignalSpy moved(&logo, &LogoCanvas::MoveArt);

    // Outside editing a press moves nothing.
    logo.Left(30);
    logo.Top(15);
    EXPECT_FALSE(logo.PressAt(QPointF(40, 20)));
    logo.DragTo(QPointF(60, 20));
    logo.ReleaseAt(QPointF(60, 20));
    EXPECT_EQ(QPoint(logo.Left(), logo.Top()), QPoint(30, 15));
    EXPECT_EQ(moved.count(), 0);

    logo.SetEditMode(true);
    // Each press is 10 right of and 5 below the logo's corner, and the drag keeps that offset:
    // dropping at (50, 15) gives (40, 10). Left and top are pulled back to the header's edge, but
    // an overrun at the right or bottom returns that coordinate to its value at the press. For
    // (400, 100) the corner would be (390, 95); 390 + 49 passes 400 and 95 + 26 passes the height,
    // so both return.
    const struct {
        QPointF to;
        QPoint at;
    } drags[] = {
        {{50, 15}, {40, 10}},     // 10 right and 5 up of the press
        {{10, 10}, {0, 5}},       // pulled back to the header's left
        {{40, 18}, {30, 13}},
        {{40, 0}, {30, 2}},       // pulled down to the header's top
        {{40, 100}, {30, 15}},    // bottom past the header's height: back to the top at the press
        {{400, 100}, {30, 15}},   // both fail: back where it began
    };
    int expected = 0;
    for (const auto& d : drags) {
        logo.Left(30);
        logo.Top(15);
        ASSERT_TRUE(logo.PressAt(QPointF(40, 20)));
        logo.DragTo(d.to);
        EXPECT_TRUE(logo.Dragging());
        logo.ReleaseAt(d.to);
        EXPECT_FALSE(logo.Dragging());
        ++expected;
        // The signal comes once per release, even when the logo ends where it began. This check
        // must stop the test on failure, as reading the last signal needs one to exist.
        ASSERT_EQ(moved.count(), expected);
        const QPoint reported(moved.last().at(0).toInt(), moved.last().at(1).toInt());
        EXPECT_EQ(QPoint(logo.Left(), logo.Top()), reported);
        EXPECT_EQ(reported, d.at) << d.to.x() << "," << d.to.y();
    }
}

} // namespace
