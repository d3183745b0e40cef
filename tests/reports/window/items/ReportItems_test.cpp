// The report page items: texts with colons, labels beside fields, grid
// column rows, the page's factories and lists.
#include "core/Prefs.h"
#include "reports/window/items/LabelText.h"
#include "reports/window/items/ReportFonts.h"
#include "reports/window/items/ReportPage.h"
#include "reports/window/items/ReportPoints.h"
#include "reports/window/items/TextColumn.h"
#include "reports/window/items/TextRect.h"

#include <QFontMetricsF>
#include <QGraphicsScene>
#include <gtest/gtest.h>

namespace {

// Builds a fresh report page for each test and puts the preferences that the items read into a
// known state, so expected texts and positions can be worked out from one font, Helvetica at size
// 10. The tests make labels, fields and columns through the page's factories, then check text,
// geometry and list membership. Preferences are reached by reference and outlive the page, so a
// test may change them midway, and the destructor turns the two switches off again for whatever
// runs next.
class ReportItemsTest : public testing::Test {
protected:
    ReportItemsTest()
    {
        Prefs::BoolPrefs(Prefs::kHideLabelColons) = false;
        Prefs::BoolPrefs(Prefs::kReportRightToLeft) = false;
        // One margin space is the baseline; every test gets it again here, whatever the one before
        // left stored.
        Prefs::BytePrefs(Prefs::kLabelMarginSpaces) = 1;
        page.TextFont = QStringLiteral("Helvetica");
        page.FontSize = 10;
    }
    ~ReportItemsTest() override
    {
        Prefs::BoolPrefs(Prefs::kHideLabelColons) = false;
        Prefs::BoolPrefs(Prefs::kReportRightToLeft) = false;
    }

    ReportPage page;
};

TEST_F(ReportItemsTest, WholePointsDropTheFraction)
{
    // The fraction is cut toward zero, not rounded down: -3.7 gives -3, where a floor would give
    // -4. A value too large for an int stops at the largest int, so 1e12 gives 2147483647.
    const struct {
        double value;
        int whole;
    } cases[] = {{26.9, 26}, {27.0, 27}, {-3.7, -3}, {0.99, 0}, {1e12, 2147483647}};
    for (const auto& c : cases)
        EXPECT_EQ(ReportPoints::Whole(c.value), c.whole) << c.value;
}

TEST_F(ReportItemsTest, MissingFaceNamesMapToOneInstalledFamily)
{
    // Lower case and an empty name are in the list because neither may fall through to another
    // family.
    for (const char* name : {"Lucida Grande", "helvetica", "Geneva", "System", ""})
        EXPECT_EQ(ReportFonts::Family(QString::fromLatin1(name)), QStringLiteral("DejaVu Sans")) << name;
    EXPECT_EQ(ReportFonts::FullName(QStringLiteral("Helvetica"), true), QStringLiteral("DejaVu Sans Bold"));
    // A size of 0 is replaced by 12 pixels rather than passed on to the font.
    const QFont font = ReportFonts::Font(QStringLiteral("Geneva"), 0);
    EXPECT_EQ(font.pixelSize(), 12);
}

TEST_F(ReportItemsTest, ColonsFollowTheLabelAndThePreference)
{
    // A colon shows only when the label asks for it and the preference does not hide it. One
    // already in the text is not doubled, and it is removed when none should show: "Project:" with
    // show and hide both true gives "Project".
    const struct {
        bool show;
        bool hide;
        const char* text;
        const char* shown;
    } cases[] = {
        {true, false, "Project", "Project:"},  {true, false, "Project:", "Project:"},
        {false, false, "Project:", "Project"}, {true, true, "Project:", "Project"},
        {true, true, "Project", "Project"},
    };
    for (const auto& c : cases) {
        Prefs::BoolPrefs(Prefs::kHideLabelColons) = c.hide;
        LabelText* label = page.NewLabel(QString::fromLatin1(c.text), 1, LayoutSection::Body, 0, 0, nullptr, {}, 0);
        label->SetColon(c.show, nullptr);
        EXPECT_EQ(label->GetText(), QString::fromLatin1(c.shown)) << c.text << c.show << c.hide;
        // The width must follow the text as shown, colon included, since fields are placed from
        // the label's right edge.
        EXPECT_EQ(label->Width(), label->GetTextWidth(label->GetText()));
        label->Close();
    }
    // SetText adds the colon to a label that shows one, unless hidden.
    Prefs::BoolPrefs(Prefs::kHideLabelColons) = false;
    LabelText* label = page.NewLabel(QStringLiteral("Date"), 1, LayoutSection::Body, 0, 0, nullptr, {}, 0);
    label->SetColon(true, nullptr);
    label->SetText(QStringLiteral("Client"), false);
    EXPECT_EQ(label->GetText(), QStringLiteral("Client:"));
    label->SetText(QStringLiteral("Client:"), false);
    EXPECT_EQ(label->GetText(), QStringLiteral("Client:"));
}

TEST_F(ReportItemsTest, FieldStandsBesideItsLabelEitherWay)
{
    LabelText* label = page.NewLabel(QStringLiteral("Project"), -1, LayoutSection::Body, 100, 50, nullptr, {}, 0);
    TextRect* field = page.NewField(QStringLiteral("Acme"), -1, 0, 0, LayoutSection::Body, {}, 0);
    // One margin space is half the width of an "N" in the label's own font, cut to whole points
    // and at least 1.
    const int margin = std::max(
        1, ReportPoints::Whole(QFontMetricsF(label->GetQFont()).horizontalAdvance(QStringLiteral("N")) / 2.0));
    EXPECT_EQ(label->MarginSpace(), margin);

    // Margin spaces of 0 count as 1 and are stored so.
    Prefs::BytePrefs(Prefs::kLabelMarginSpaces) = 0;
    field->PositionWithLabel(label);
    EXPECT_EQ(Prefs::BytePrefs(Prefs::kLabelMarginSpaces), 1);
    EXPECT_EQ(field->Left(), 100 + label->Width() + margin);
    EXPECT_EQ(field->Top(), 50);

    Prefs::BytePrefs(Prefs::kLabelMarginSpaces) = 3;
    Prefs::BoolPrefs(Prefs::kReportRightToLeft) = true;
    field->Width(200);
    field->VerticalAlign = TextRect::kBottomsLevel;
    // The field is made 6 taller than the label, so levelling their bottoms has a visible effect:
    // the label's top goes from 50 to 56.
    field->Height(label->Height() + 6);
    field->PositionWithLabel(label);
    // Right to left, the field's right edge stands three margins before the label's left edge at
    // 100, so its own width of 200 is subtracted too.
    EXPECT_EQ(field->Left(), 100 - 200 - 3 * margin);
    // Bottoms level: the label moves down to the field's bottom.
    EXPECT_EQ(field->Top(), 50);
    EXPECT_EQ(label->Top(), 50 + 6);

    // The label places itself to its field's left.
    field->Left(300);
    field->VerticalAlign = TextRect::kTopsLevel;
    // The right-to-left preference is still on and the margin still three spaces; the label
    // nevertheless goes to the field's left, and its top returns from 56 to the field's.
    label->PositionWithTextFld(field, false);
    EXPECT_EQ(label->Left(), 300 - 3 * margin - label->Width());
    EXPECT_EQ(label->Top(), field->Top());
}

TEST_F(ReportItemsTest, ColumnRowsStartAtOne)
{
    TextColumn* column = page.GetNewTextColumn();
    EXPECT_EQ(column->GetTextSize(), 10);
    EXPECT_EQ(column->GetATSFontName(), QStringLiteral("DejaVu Sans"));
    // Entry 0 is a placeholder, so four strings make three rows and row numbers match list
    // indexes.
    column->Init({QString(), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, QStringLiteral("System"),
                 12, 2, QStringLiteral("DejaVu Sans"));
    // The italics carry the same unused first entry, so the true value belongs to row 2.
    column->Italics = {false, false, true, false};
    column->LineSpacing = 14;
    EXPECT_EQ(column->RowCount(), 3);
    EXPECT_EQ(column->Cell(1), QStringLiteral("a"));
    EXPECT_EQ(column->Cell(0), QString());
    EXPECT_EQ(column->Cell(4), QString());
    EXPECT_EQ(column->GetAlign(), 2);
    const QFontMetricsF metrics(column->GetQFont());
    // Three rows at a spacing of 14 make 42, to which the font's height less its ascent is added.
    EXPECT_DOUBLE_EQ(column->GetHeight(), metrics.height() + 3 * 14 - metrics.ascent());

    // Texts and italics must shift together: "b" becomes row 1 and brings its italic with it.
    column->DeleteRow(1);
    EXPECT_EQ(column->RowCount(), 2);
    EXPECT_EQ(column->Cell(1), QStringLiteral("b"));
    EXPECT_TRUE(column->RowItalic(1));
    EXPECT_FALSE(column->RowItalic(2));
    // A row number past the end is ignored.
    column->DeleteRow(7);
    EXPECT_EQ(column->RowCount(), 2);

    // With no placeholder either, the count is 0, not -1.
    column->SetColumn({});
    EXPECT_EQ(column->RowCount(), 0);
}

TEST_F(ReportItemsTest, PageListsFollowTheItems)
{
    // The scene is compared with its own starting count, so items it may already hold do not
    // matter.
    const qsizetype before = page.Scene().items().size();
    // An empty text, or a section that takes no fields, gives null and adds nothing to the counts
    // below.
    EXPECT_EQ(page.NewField(QString(), 1, 0, 0, LayoutSection::Header, {}, 0), nullptr);
    EXPECT_EQ(page.NewField(QStringLiteral("x"), 1, 0, 0, LayoutSection::Other, {}, 0), nullptr);

    TextRect* header = page.NewField(QStringLiteral("Invoice"), 5, 10, 10, LayoutSection::Header, {}, 0);
    TextRect* footer = page.NewField(QStringLiteral("Page"), 32, 10, 700, LayoutSection::Footer, {}, 0);
    TextRect* body = page.NewField(QStringLiteral("Acme"), -1, 10, 200, LayoutSection::Body, {}, 0);
    EXPECT_EQ(header->GetSection(), LayoutSection::Header);
    EXPECT_EQ(header->TextSize, 10);
    EXPECT_TRUE(body->SelfResizing);
    EXPECT_FALSE(header->SelfResizing);
    EXPECT_EQ(page.GetFieldCount(), 3);
    EXPECT_EQ(page.HeaderFields(), QList<TextRect*>{header});
    EXPECT_EQ(page.FooterFields(), QList<TextRect*>{footer});
    // Handing the field to the factory links the pair both ways.
    LabelText* label = page.NewLabel(QStringLiteral("Project"), -1, LayoutSection::Body, 0, 200, body, {}, 0);
    EXPECT_EQ(label->GetAlignment(), TextRect::kRight);
    EXPECT_EQ(body->GetFieldLabel(), label);
    EXPECT_EQ(label->myField(), body);

    header->Close();
    label->Close();
    EXPECT_EQ(page.GetFieldCount(), 2);
    // Fields are numbered from 0, so with two left, index 2 is past the end.
    EXPECT_EQ(page.GetNthField(2), nullptr);
    EXPECT_TRUE(page.HeaderFields().isEmpty());
    EXPECT_EQ(page.GetLabelCount(), 0);
    // Closing the label also clears the field's pointer to it, which would otherwise dangle.
    EXPECT_EQ(body->GetFieldLabel(), nullptr);
    footer->Close();
    body->Close();
    EXPECT_EQ(page.Scene().items().size(), before);
}

TEST_F(ReportItemsTest, SubtotalItemsNeedARegisteredReport)
{
    // Labels are switched off first, so that the caption's visibility below proves it ignores this
    // setting.
    page.ShowLabels = false;
    TextRect* field = page.MakeSubTotalField(QStringLiteral("ST: 12"), 12);
    LabelText* label = page.MakeSubTotalLabel(QStringLiteral("STL: 12"), 12);
    ASSERT_NE(field, nullptr);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(field->GetSection(), LayoutSection::Subtotal);
    EXPECT_EQ(field->GetAlignment(), TextRect::kRight);
    EXPECT_TRUE(field->Closable);
    // A subtotal line's caption shows whether or not field labels do.
    EXPECT_TRUE(label->Visible());
    page.Registered = false;
    EXPECT_EQ(page.MakeSubTotalField(QStringLiteral("ST: 12"), 12), nullptr);
    EXPECT_EQ(page.MakeSubTotalLabel(QStringLiteral("STL: 12"), 12), nullptr);
}

} // namespace
